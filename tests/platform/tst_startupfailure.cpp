// SPDX-License-Identifier: MIT
// Which started platforms must first try a window before Kubik trusts them
// to show its own: the ones that may start, find a screen and still never
// show a widget.
#include "platform/qt/StartupFailure.h"

#include <QObject>
#include <QTest>

#include <string>

class TestStartupFailure : public QObject {
    Q_OBJECT

private slots:
    void mayNotShowWidgets_data();
    void mayNotShowWidgets();
};

void TestStartupFailure::mayNotShowWidgets_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("tried");
    QTest::newRow("X11, true colour") << "xcb" << 24 << false;
    QTest::newRow("X11, with alpha") << "xcb" << 32 << false;
    QTest::newRow("X11, 16 bits, the least Qt paints at") << "xcb" << 16 << false;
    QTest::newRow("X11, 15 bits") << "xcb" << 15 << true;
    QTest::newRow("X11, 8-bit PseudoColor") << "xcb" << 8 << true;
    QTest::newRow("Vulkan surfaces only") << "vkkhrdisplay" << 32 << true;
    QTest::newRow("Wayland") << "wayland" << 32 << true;
    QTest::newRow("framebuffer") << "linuxfb" << 16 << true;
    QTest::newRow("a name X11's begins") << "xcbx" << 24 << true;
}

// Check that only X11 on a screen of 16 bits or more goes without the try.
void TestStartupFailure::mayNotShowWidgets()
{
    QFETCH(QString, platform);
    QFETCH(int, depth);
    QFETCH(bool, tried);
    QCOMPARE(MayNotShowWidgets(platform.toStdString(), depth), tried);
}

QTEST_APPLESS_MAIN(TestStartupFailure)
#include "tst_startupfailure.moc"
