// SPDX-License-Identifier: MIT
// The message boxes as the user sees them, on whatever screen the run has
// (CTest runs it on a wide, a narrow and a dense one): the credit on one
// line where it fits, lines broken only between words where it does not,
// the box in the middle of the screen, and an OK button with text only.
#include "platform/base/numbers/Exception.h"
#include "platform/forms/application/Application.h"
#include "tests/support/KubikTest.h"
#include "ui/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>

#include <functional>

namespace {

struct TLook {
    QStringList Lines;     // the label's lines as shown
    int LabelHeight = 0;   // in pixels
    int LineSpacing = 0;   // of the label's font
    QRect Frame;           // the box's outer frame
    QRect Area;            // the screen's free area
    bool ButtonHasIcon = true;
    QString ButtonText;
    int Icon = -1;
};

// Opens a box by Open, records how it looks, and closes it.
TLook Look(const std::function<void()>& Open)
{
    TLook look;
    TBoxWatcher watcher;
    watcher.Answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        look.Lines = label->text().split(QLatin1Char('\n'));
        look.LabelHeight = label->height();
        look.LineSpacing = label->fontMetrics().lineSpacing();
        look.Frame = box->frameGeometry();
        look.Area = box->screen()->availableGeometry();
        look.ButtonHasIcon = !box->button(QMessageBox::Ok)->icon().isNull();
        look.ButtonText = box->button(QMessageBox::Ok)->text();
        look.Icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    };
    Open();
    if (watcher.Seen.size() != 1)
        qFatal("%d boxes opened, not one", int(watcher.Seen.size()));
    return look;
}

// A desktop theme that puts icons on dialog buttons, as KDE's and the
// generic Unix one do (a green check mark on OK).
class TIconButtonStyle : public QProxyStyle {
public:
    TIconButtonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override
    {
        if (Hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

bool WebAddress(const QString& Word)
{
    return Word.startsWith(QLatin1String("https://"));
}

} // namespace

class TestMessageBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ShowKubik();
        QApplication::setStyle(new TIconButtonStyle);
    }
    void cleanupTestCase() { StopKubik(); }

    void credit()
    {
        // Check the credit's lines, the box's place and its button on this run's screen.
        const TLook look = Look([] { Form1->Button1Click(Form1->Button1); });
        const QString credit = QString::fromUtf8(AuthorText);
        const QStringList words = credit.split(QLatin1Char(' '));
        qInfo() << "screen" << look.Area << "box" << look.Frame << "lines" << look.Lines;

        // Lines are broken at blanks only, and every address stands whole on one line.
        QCOMPARE(look.Lines.join(QLatin1Char(' ')), credit);
        for (const QString& word : words)
            if (WebAddress(word)) {
                bool whole = false;
                for (const QString& line : look.Lines)
                    whole = whole || line.split(QLatin1Char(' ')).contains(word);
                QVERIFY2(whole, qPrintable(word + " is cut"));
            }
        // What the label holds is what it shows: Qt wraps no further.
        QCOMPARE(qRound(double(look.LabelHeight) / look.LineSpacing), int(look.Lines.size()));

        // One line wherever the screen has room for it; else no wider than the screen.
        QVERIFY2(look.Frame.width() <= look.Area.width(), "the box is wider than the screen");
        const bool wide = look.Area.width() >= 1000 * Form1->PixelsPerInch() / 96;
        const bool narrow = look.Area.width() <= 500 * Form1->PixelsPerInch() / 96;
        if (wide)
            QCOMPARE(look.Lines.size(), 1);
        if (narrow)
            QVERIFY2(look.Lines.size() > 1, "a screen too narrow for the credit shows it on one line");

        // The outer frame in the middle of the free area.
        const QPoint offset = look.Frame.center() - look.Area.center();
        QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
                 qPrintable(QStringLiteral("the box is (%1, %2) off the centre").arg(offset.x()).arg(offset.y())));

        QCOMPARE(look.Icon, int(QMessageBox::NoIcon));
        QVERIFY2(!look.ButtonHasIcon, "the OK button carries an icon");
        QCOMPARE(look.ButtonText, QCoreApplication::translate("QPlatformTheme", "OK"));
    }

    void errorBox()
    {
        // Check that an error's box keeps its stop icon, and its OK button shows text only.
        const TLook look = Look([] { Application->HandleException(Exception("Деление на ноль")); });
        QCOMPARE(look.Icon, int(QMessageBox::Critical));
        QCOMPARE(look.Lines, QStringList{QStringLiteral("Деление на ноль")});
        QVERIFY2(!look.ButtonHasIcon, "the OK button carries an icon");
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
