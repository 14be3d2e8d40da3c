// SPDX-License-Identifier: MIT
// The window through Qt's accessibility layer, as a screen reader sees it,
// and the keyboard paths to every function.
#include "geometry/ViewState.h"
#include "platform/forms/application/Application.h"
#include "platform/qt/QtPeer.h"
#include "tests/support/KubikTest.h"
#include "tests/support/TryChecks.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>


namespace {

QAccessibleInterface* Accessible(TControl* Control)
{
    return QAccessible::queryAccessibleInterface(QtWidget(*Control));
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void barsAreNamedByTheirCaptions_data();
    void barsAreNamedByTheirCaptions();
    void pictureIsNamedAndDescribesTheView();
    void windowIsAWindowNamedByItsCaption();
    void authorButtonIsNamedAndPressable();
    void authorButtonAndItsBoxWorkByKeyboard_data();
    void authorButtonAndItsBoxWorkByKeyboard();
};

void TestAccessibility::init()
{
    ShowKubik();
    QVERIFY(QTest::qWaitForWindowActive(QtWindow(*Form1)));
}

void TestAccessibility::cleanup()
{
    StopKubik();
}

void TestAccessibility::barsAreNamedByTheirCaptions_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("name");
    QTest::newRow("X") << 1 << QStringLiteral("Ось X");
    QTest::newRow("Y") << 2 << QStringLiteral("Ось Y");
    QTest::newRow("Z") << 3 << QStringLiteral("Ось Z");
    QTest::newRow("perspective") << 4 << QStringLiteral("Перспектива");
    QTest::newRow("size") << 5 << QStringLiteral("Размер");
}

// Check that each bar is a scroll bar named by its caption label, whose
// accessible value, minimum and maximum follow the bar through real keys.
void TestAccessibility::barsAreNamedByTheirCaptions()
{
    QFETCH(int, bar);
    QFETCH(QString, name);
    TScrollBar* b = Bar(bar);
    QAccessibleInterface* a = Accessible(b);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::ScrollBar);
    QCOMPARE(a->text(QAccessible::Name), name);
    QVERIFY(a->state().focusable);
    QAccessibleValueInterface* value = a->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), b->Min());
    QCOMPARE(value->maximumValue().toInt(), b->Max());
    QCOMPARE(value->currentValue().toInt(), b->Position());
    b->SetFocus();
    KUBIK_TRY_VERIFY(b->Focused());
    QTest::keyClick(QApplication::focusWidget(), bar == 4 ? Qt::Key_Left : Qt::Key_Right);
    QCOMPARE(value->currentValue().toInt(), b->Position());
    QCOMPARE(value->currentValue().toInt(), bar == 4 ? 199 : bar == 5 ? 11 : 1);
}

// Check that the picture has a fixed name and a description that tells the
// current size, distance and angles.
void TestAccessibility::pictureIsNamedAndDescribesTheView()
{
    QAccessibleInterface* a = Accessible(Form1->Image1);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Graphic);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Каркасный куб"));
    QCOMPARE(a->text(QAccessible::Description),
             QStringLiteral("Куб: размер 10, расстояние 200, поворот X 0°, Y 0°, Z 0°"));
    Form1->ScrollBar2->SetPosition(45);
    Form1->ScrollBar5->SetPosition(120);
    QCOMPARE(a->text(QAccessible::Description),
             QStringLiteral("Куб: размер 120, расстояние 212, поворот X 0°, Y 45°, Z 0°"));
}

// Check that the window is a window to assistive technology (a plain pane
// is not announced as one), named by its caption, and that it lists only
// the children on show: its own scroll bars once it is smaller than its
// controls.
void TestAccessibility::windowIsAWindowNamedByItsCaption()
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(QtWindow(*Form1));
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Window);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Кубик"));
    // The scroll bars among the children's children; -1 when a hidden
    // child is listed or a child's index does not lead back to it.
    const auto bars = [a] {
        int count = 0;
        for (int i = 0; i < a->childCount(); ++i) {
            QAccessibleInterface* child = a->child(i);
            if (!child || child->state().invisible || a->indexOfChild(child) != i)
                return -1;
            for (int j = 0; j < child->childCount(); ++j)
                count += child->child(j)->role() == QAccessible::ScrollBar;
        }
        return count;
    };
    QCOMPARE(a->childCount(), 1); // the area the controls stand in
    QCOMPARE(bars(), 0);
    QtWindow(*Form1)->resize(200, 150);
    KUBIK_TRY_VERIFY(static_cast<QScrollArea*>(QtWindow(*Form1))->horizontalScrollBar()->isVisible());
    QCOMPARE(bars(), 2);
}

// Check that the author button is a named, focusable push button whose
// accessible press action opens the author's box.
void TestAccessibility::authorButtonIsNamedAndPressable()
{
    QAccessibleInterface* a = Accessible(Form1->Button1);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Button);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Автор"));
    QVERIFY(a->state().focusable);
    QAccessibleActionInterface* action = a->actionInterface();
    QVERIFY(action);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    TBoxWatcher watcher;
    action->doAction(QAccessibleActionInterface::pressAction());
    KUBIK_TRY_COMPARE(watcher.Seen.size(), std::size_t{1});
    QCOMPARE(watcher.Seen.front().Text, QString::fromUtf8(AuthorText));
}

void TestAccessibility::authorButtonAndItsBoxWorkByKeyboard_data()
{
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("answer");
    QTest::newRow("Space, then Enter") << int(Qt::Key_Space) << int(Qt::Key_Return);
    QTest::newRow("Enter, then Escape") << int(Qt::Key_Return) << int(Qt::Key_Escape);
    QTest::newRow("keypad Enter, then Enter") << int(Qt::Key_Enter) << int(Qt::Key_Return);
}

// Check that the button, reached by Tab from the last bar, opens the box
// with Space or Enter, and that the box closes with Enter or Escape.
void TestAccessibility::authorButtonAndItsBoxWorkByKeyboard()
{
    QFETCH(int, press);
    QFETCH(int, answer);
    Form1->ScrollBar5->SetFocus();
    KUBIK_TRY_VERIFY(Form1->ScrollBar5->Focused());
    QTest::keyClick(QtWindow(*Form1)->windowHandle(), Qt::Key_Tab);
    KUBIK_TRY_VERIFY(Form1->Button1->Focused());

    TBoxWatcher watcher;
    bool closedByKey = false;
    watcher.Answer = [&] {
        QWidget* box = QApplication::activeModalWidget();
        QTest::keyClick(box, static_cast<Qt::Key>(answer));
        closedByKey = !box->isVisible();
        if (!closedByKey)
            box->close();
    };
    const Qt::KeyboardModifiers modifiers = press == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(press), modifiers);
    KUBIK_TRY_COMPARE(watcher.Seen.size(), std::size_t{1});
    QVERIFY2(closedByKey, "the box did not close on the key");
    QCOMPARE(watcher.Seen.front().Icon, int(QMessageBox::NoIcon));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
