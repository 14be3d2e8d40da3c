// SPDX-License-Identifier: MIT
// Building a form from its stored layout: a small form class of its own
// with a layout read from a fixture, so each fault has a file that shows it.
#include "platform/base/numbers/Exception.h"
#include "platform/qt/QtPeer.h"
#include "platform/base/text/LayoutReader.h"
#include "platform/forms/application/Application.h"
#include "platform/forms/objects/Button.h"
#include "platform/forms/objects/Form.h"
#include "platform/forms/objects/Image.h"
#include "platform/forms/objects/Label.h"
#include "platform/forms/objects/ScrollBar.h"
#include "tests/support/KubikTest.h"
#include "tests/support/TestForm.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QMessageBox>
#include <QRect>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>
#include <string_view>

namespace {

QByteArray Fixture(const QString& FileName)
{
    QFile file(QStringLiteral(KUBIK_UI_LAYOUTS "/") + FileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("layout fixture %s is missing", qPrintable(FileName));
    return file.readAll();
}


std::string_view View(const QByteArray& Bytes)
{
    return {Bytes.constData(), static_cast<std::size_t>(Bytes.size())};
}

QString FromUtf8(const std::string& S)
{
    return QString::fromStdString(S);
}

} // namespace

class TestLayoutLoading : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void goodLayoutBuildsAndBindsEveryName();
    void goodLayoutSetsEveryStoredProperty();
    void layoutTabOrderDecidesFocus();
    void errorInCreationHandlerIsShownAndFormStays();
    void badLayoutStopsTheBuildNamingLineAndCulprit_data();
    void badLayoutStopsTheBuildNamingLineAndCulprit();

private:
    // Made as the program makes its forms; freed after each test.
    TTestForm& Built(const QByteArray& Layout, bool ThrowInCreate = false);
    std::unique_ptr<TApplication> FApplication;
    TTestForm* FForm = nullptr;
};

void TestLayoutLoading::initTestCase()
{
    // Handlers are delivered through the application object.
    FApplication = std::make_unique<TApplication>();
    FApplication->Initialize();
}

void TestLayoutLoading::cleanupTestCase()
{
    FApplication.reset();
}

void TestLayoutLoading::cleanup()
{
    delete FForm;
}

TTestForm& TestLayoutLoading::Built(const QByteArray& Layout, bool ThrowInCreate)
{
    Application->CreateForm(FForm, View(Layout), ThrowInCreate);
    return *FForm;
}

void TestLayoutLoading::goodLayoutBuildsAndBindsEveryName()
{
    // Check that a good layout fills every field with the control of its name and wires every handler.
    const QByteArray layout = Fixture(QStringLiteral("good.dfm"));
    TTestForm& form = Built(layout);

    QVERIFY(form.Picture && form.Title && form.Bar && form.Button && form.Knob);
    QCOMPARE(FromUtf8(form.Picture->Name), QStringLiteral("Picture"));
    QCOMPARE(FromUtf8(form.Title->Name), QStringLiteral("Title"));
    QCOMPARE(FromUtf8(form.Bar->Name), QStringLiteral("Bar"));
    QCOMPARE(FromUtf8(form.Button->Name), QStringLiteral("Button"));
    QCOMPARE(FromUtf8(form.Knob->Name), QStringLiteral("Knob"));
    QCOMPARE(FromUtf8(form.Name), QStringLiteral("TestForm"));

    // Created in layout order and owned by the form.
    QCOMPARE(form.ComponentCount(), 5);
    QCOMPARE(form.Components(0), form.Picture);
    QCOMPARE(form.Components(1), form.Title);
    QCOMPARE(form.Components(2), form.Bar);
    QCOMPARE(form.Components(3), form.Button);
    QCOMPARE(form.Components(4), form.Knob);

    // OnCreate ran once, after every control existed and had its settings.
    QCOMPARE(form.CreateRuns, 1);
    QCOMPARE(form.CreateSender, &form);
    QVERIFY(form.ControlsAtCreate);
    QCOMPARE(form.PositionAtCreate, 7);

    // Loading the stored position is no change of the bar.
    QCOMPARE(form.BarChanges, 0);
    form.Bar->SetPosition(9);
    QCOMPARE(form.BarChanges, 1);
    QCOMPARE(form.BarSender, form.Bar);

    form.Button->Click();
    QCOMPARE(form.ButtonClicks, 1);
    QCOMPARE(form.ButtonSender, form.Button);
    QCOMPARE(form.CreateRuns, 1);
}

void TestLayoutLoading::goodLayoutSetsEveryStoredProperty()
{
    // Check that the form and each control take the stored places, sizes, texts and bar settings.
    const QByteArray layout = Fixture(QStringLiteral("good.dfm"));
    TTestForm& form = Built(layout);

    // The texts are Windows-1251 in the file.
    QCOMPARE(FromUtf8(form.Caption()), QStringLiteral("Проба"));
    QCOMPARE(QtWindow(form)->windowTitle(), QStringLiteral("Проба"));
    QCOMPARE(FromUtf8(form.Title->Caption()), QStringLiteral("Угол"));
    QCOMPARE(FromUtf8(form.Button->Caption()), QStringLiteral("Пуск"));

    QCOMPARE(form.Left(), 10);
    QCOMPARE(form.Top(), 20);
    // Outer 300 x 200 less the frame the main window's stored size implies
    // (529 x 467 outer, 521 x 440 client).
    QCOMPARE(form.ClientWidth(), 300 - (529 - 521));
    QCOMPARE(form.ClientHeight(), 200 - (467 - 440));
    QCOMPARE(form.Color(), clBtnFace);
    QCOMPARE(form.Font().Height, -11);
    QCOMPARE(form.PixelsPerInch(), 96);
    QVERIFY(!form.Visible());

    QCOMPARE(QRect(form.Picture->Left(), form.Picture->Top(), form.Picture->Width(), form.Picture->Height()),
             QRect(8, 40, 50, 30));
    QCOMPARE(QtWidget(*form.Picture)->geometry(), QRect(8, 40, 50, 30));
    QCOMPARE(QRect(form.Bar->Left(), form.Bar->Top(), form.Bar->Width(), form.Bar->Height()),
             QRect(60, 8, 200, 16));
    QCOMPARE(QRect(form.Button->Left(), form.Button->Top(), form.Button->Width(), form.Button->Height()),
             QRect(60, 40, 75, 25));
    QCOMPARE(form.Title->Left(), 8);
    QCOMPARE(form.Title->Top(), 8);
    QCOMPARE(form.Title->Height(), 13);

    QCOMPARE(form.Bar->Min(), 5);
    QCOMPARE(form.Bar->Max(), 50);
    QCOMPARE(form.Bar->Position(), 7);
    QCOMPARE(form.Bar->SmallChange(), 2);
    QCOMPARE(form.Bar->LargeChange(), 3);
    QCOMPARE(form.Bar->TabOrder(), 1);
    QCOMPARE(form.Button->TabOrder(), 0);
    QCOMPARE(form.Knob->TabOrder(), 2);
    // A bar the layout gives no range keeps the default 0..100.
    QCOMPARE(form.Knob->Min(), 0);
    QCOMPARE(form.Knob->Max(), 100);
    QCOMPARE(form.Knob->Position(), 0);
    QCOMPARE(form.Title->TabOrder(), -1);
    // The label names a bar made after it: its caption is the bar's name.
    QCOMPARE(form.Title->FocusControl(), form.Bar);
    QCOMPARE(QtWidget(*form.Bar)->accessibleName(), QStringLiteral("Угол"));
    QCOMPARE(form.Picture->Bitmap(), nullptr); // no picture until drawn on
}

void TestLayoutLoading::layoutTabOrderDecidesFocus()
{
    // Check that the stored tab order, not the creation order, decides the first focus and where Tab goes.
    // Created Bar, Button, Knob; tab order Button, Bar, Knob: the two chains differ from every control.
    const QByteArray layout = Fixture(QStringLiteral("good.dfm"));
    TTestForm& form = Built(layout);
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(QtWindow(form)));

    QCOMPARE(QApplication::focusWidget(), QtWidget(*form.Button));
    QTest::keyClick(QtWindow(form)->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), QtWidget(*form.Bar));
    QTest::keyClick(QtWindow(form)->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), QtWidget(*form.Knob));
    QTest::keyClick(QtWindow(form)->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), QtWidget(*form.Button));
    form.Close();
}

void TestLayoutLoading::errorInCreationHandlerIsShownAndFormStays()
{
    // Check that an error escaping OnCreate is shown in a stop box and the built form is kept.
    const QByteArray layout = Fixture(QStringLiteral("good.dfm"));
    TBoxWatcher watcher;
    TTestForm& form = Built(layout, true);

    QCOMPARE(form.CreateRuns, 1);
    QCOMPARE(watcher.Seen.size(), std::size_t{1});
    const TSeenBox& box = watcher.Seen.front();
    QCOMPARE(box.Text, QStringLiteral("create failed"));
    QCOMPARE(box.Title, FromUtf8(Application->Title()));
    QCOMPARE(box.Icon, int(QMessageBox::Critical));
    QCOMPARE(box.ButtonCount, 1);
    QVERIFY(form.Bar && form.Button);
    QCOMPARE(form.Bar->Position(), 7);
}

void TestLayoutLoading::badLayoutStopsTheBuildNamingLineAndCulprit_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line"); // 0: a missing name has no line of its own; any line of the file
    QTest::addColumn<QString>("what");

    QTest::newRow("unknown control class") << "bad_unknown_class.dfm" << 3 << "TTrackBar";
    QTest::newRow("unknown property") << "bad_unknown_property.dfm" << 4 << "Colour";
    QTest::newRow("property of another class") << "bad_property_of_other_class.dfm" << 4 << "Caption";
    QTest::newRow("unknown form property") << "bad_unknown_form_property.dfm" << 3 << "Position";
    QTest::newRow("unknown handler") << "bad_unknown_handler.dfm" << 4 << "OnChange";
    QTest::newRow("unknown creation handler") << "bad_unknown_create_handler.dfm" << 3 << "OnCreate";
    QTest::newRow("field missing from layout") << "bad_missing_field.dfm" << 0 << "Button";
    QTest::newRow("object with no field") << "bad_object_without_field.dfm" << 5 << "Label2";
    QTest::newRow("field of another class") << "bad_field_of_other_class.dfm" << 2 << "Bar";
    QTest::newRow("string for an integer") << "bad_string_for_integer.dfm" << 4 << "Max";
    QTest::newRow("integer for a string") << "bad_integer_for_string.dfm" << 4 << "Caption";
    QTest::newRow("string for a handler") << "bad_string_for_handler.dfm" << 4 << "OnClick";
    QTest::newRow("unknown colour") << "bad_unknown_colour.dfm" << 3 << "Color";
    QTest::newRow("negative size") << "bad_negative_size.dfm" << 4 << "Height";
    QTest::newRow("empty scroll range") << "bad_empty_range.dfm" << 5 << "Bar";
    QTest::newRow("position outside range") << "bad_position_outside_range.dfm" << 2 << "Bar";
    QTest::newRow("control inside a label") << "bad_nested_control.dfm" << 4 << "Bar";
    QTest::newRow("layout of another form class") << "bad_form_class.dfm" << 1 << "TForm1";
    QTest::newRow("missing equals sign") << "bad_missing_equals.dfm" << 3 << "Left";
    QTest::newRow("missing colon") << "bad_missing_colon.dfm" << 2 << "Bar";
    QTest::newRow("unterminated string") << "bad_unterminated_string.dfm" << 3 << "Caption";
    QTest::newRow("missing end") << "bad_missing_end.dfm" << 1 << "TestForm";
    QTest::newRow("duplicate property") << "bad_duplicate_property.dfm" << 5 << "Max";
    QTest::newRow("page size other than 0") << "bad_page_size.dfm" << 4 << "PageSize";
    QTest::newRow("tab order on a label") << "bad_tab_order_on_label.dfm" << 4 << "TabOrder";
    QTest::newRow("focus control nobody has") << "bad_unknown_focus_control.dfm" << 4 << "FocusControl";
    QTest::newRow("font height 0") << "bad_font_height.dfm" << 2 << "Font.Height";
}

void TestLayoutLoading::badLayoutStopsTheBuildNamingLineAndCulprit()
{
    // Check that each faulty layout makes Build raise ELayoutError with the line and name of the fault.
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, what);

    const QByteArray layout = Fixture(file);
    const int createRuns = TTestForm::CreateRunsInAll;
    TBoxWatcher watcher; // a build error is the caller's to report, never a box
    std::optional<ELayoutError> error;
    try {
        Application->CreateForm(FForm, View(layout));
    } catch (const ELayoutError& e) {
        error = e;
    }
    QVERIFY2(error.has_value(), "Build accepted the layout");
    QCOMPARE(FromUtf8(error->What()), what);
    if (line > 0)
        QCOMPARE(error->Line(), line);
    else
        QVERIFY2(error->Line() >= 1 && error->Line() <= layout.count('\n'), qPrintable(QString::number(error->Line())));
    const QString message = QString::fromStdString(error->Message());
    QVERIFY2(message.contains(what), qPrintable(message));
    QVERIFY2(message.contains(QRegularExpression(QStringLiteral("\\bline %1\\b").arg(error->Line()))),
             qPrintable(message));
    QCOMPARE(TTestForm::CreateRunsInAll, createRuns);
    QVERIFY(watcher.Seen.empty());
    QCOMPARE(FForm, nullptr); // a half-built form is freed with what it made
}

QTEST_MAIN(TestLayoutLoading)
#include "tst_layoutloading.moc"
