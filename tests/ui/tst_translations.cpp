// SPDX-License-Identifier: MIT
// Qt's own texts, which the user meets in a scroll bar's context menu, come
// in Russian whatever the locale (CTest runs this under a German and a C
// locale). The expected texts are read from Qt's Russian catalogue itself.
// (Its OK for the boxes' button is "OK", the same as Qt's own.)
#include "platform/forms/objects/Control.h"
#include "platform/qt/QtPeer.h"
#include "platform/forms/objects/ScrollBar.h"
#include "tests/support/KubikTest.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace {

// The entries of a horizontal scroll bar's context menu, as Qt writes them.
const char* const ScrollBarMenu[] = {"Scroll here", "Left edge", "Right edge", "Page left",
                                     "Page right",  "Scroll left", "Scroll right"};

// Right-clicks Bar and returns the texts of the menu that opens. Up to Qt
// 6.10 the bar runs its menu in an event loop of its own, so the menu is
// read from a timer while the click is being delivered; from 6.11 on the
// bar opens it and returns, and the same timer reads it afterwards.
QStringList MenuOf(QWidget* Bar)
{
    QStringList entries;
    bool opened = false;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || opened)
            return;
        opened = true;
        reader.stop();
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                entries += action->text();
        menu->close();
    });
    reader.start(0);
    const QPoint at = Bar->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Bar->mapToGlobal(at));
    QApplication::sendEvent(Bar, &event);
    if (!QTest::qWaitFor([&] { return opened; }, 5000))
        qFatal("no context menu opened");
    if (QApplication::activePopupWidget())
        qFatal("the context menu is still open after it was read");
    return entries;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(FCatalogue.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                 "Qt's Russian catalogue is not installed (package qt6-translations-l10n)");
        ShowKubik();
    }
    void cleanupTestCase() { StopKubik(); }

    void scrollBarMenu_data()
    {
        QTest::addColumn<int>("bar");
        for (int bar = 1; bar <= 5; ++bar)
            QTest::addRow("ScrollBar%d", bar) << bar;
    }

    void scrollBarMenu()
    {
        // Check that every bar's context menu reads in Russian, entry for entry.
        QFETCH(int, bar);
        QStringList expected;
        for (const char* english : ScrollBarMenu) {
            const QString russian = FCatalogue.translate("QScrollBar", english);
            QVERIFY2(!russian.isEmpty() && russian != QLatin1String(english),
                     qPrintable(QStringLiteral("the catalogue has no Russian for \"%1\"").arg(english)));
            expected += russian;
        }
        QCOMPARE(MenuOf(QtWidget(*Bar(bar))), expected);
    }

private:
    QTranslator FCatalogue;
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
