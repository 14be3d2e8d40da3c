// SPDX-License-Identifier: MIT
#include "platform/qt/QtStartup.h"

#include "platform/qt/FontWarmUp.h"
#include "platform/qt/SessionBus.h"
#include "platform/qt/StartupFailure.h"
#include "platform/qt/WindowIcon.h"

#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QPaintDevice>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Qt wants a command line; ours is never read, so Qt gets only the name.
int QtArgc = 1;
char QtProgramName[] = "kubik";
char* QtArgv[] = {QtProgramName, nullptr};

[[noreturn]] void NoDisplay(const std::string& Why)
{
    std::fprintf(stderr, "kubik: %s\n", Why.c_str());
    std::_Exit(EXIT_FAILURE);
}

// The first of Qt's own options that would name a display or a platform,
// with its value ("-display :1"), from the command line the program was
// started with; empty when there is none. Qt is never handed the command
// line, so these are not read, and a user who gave one must be told so.
std::string DisplayOption()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> words;
    for (std::string word; std::getline(file, word, '\0');)
        words.push_back(word);
    static const std::string spellings[] = {"-display", "--display", "-platform", "--platform"};
    for (std::size_t i = 1; i < words.size(); ++i)
        for (const std::string& spelled : spellings) {
            if (words[i] == spelled)
                return i + 1 < words.size() ? spelled + ' ' + words[i + 1] : spelled;
            if (words[i].size() > spelled.size() && words[i].compare(0, spelled.size(), spelled) == 0 &&
                words[i][spelled.size()] == '=')
                return words[i];
        }
    return {};
}

// Qt aborts when it cannot reach the display; a desktop program should say
// so in one line and exit instead. With no platform named, Qt would try
// the X display: say that there is none of either kind.
void CheckDisplay()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    std::string why = "no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (const std::string option = DisplayOption(); !option.empty())
        why += " (\"" + option + "\" on the command line is not read: Kubik reads no options, not even Qt's)";
    NoDisplay(why);
}

// Standard error while Qt starts: held back, so that a display that cannot
// be opened gives our one line instead of the plugins' several.
int HeldStderr = -1;

void ReleaseStderr()
{
    if (HeldStderr < 0)
        return;
    std::fflush(stderr);
    const int held = ::dup(STDERR_FILENO);
    ::dup2(HeldStderr, STDERR_FILENO);
    ::close(HeldStderr);
    HeldStderr = held; // now the captured output, to replay or drop
}

std::FILE* Capture = nullptr;

void HoldStderr()
{
    std::fflush(stderr);
    Capture = std::tmpfile();
    if (!Capture)
        return;
    HeldStderr = ::dup(STDERR_FILENO);
    ::dup2(::fileno(Capture), STDERR_FILENO);
}

void ReplayStderr()
{
    ReleaseStderr();
    if (HeldStderr < 0)
        return;
    ::lseek(HeldStderr, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n; (n = ::read(HeldStderr, buffer, sizeof buffer)) > 0;)
        if (::write(STDERR_FILENO, buffer, static_cast<std::size_t>(n)) < 0)
            break;
    ::close(HeldStderr);
    HeldStderr = -1;
    std::fclose(Capture);
    Capture = nullptr;
}

// What Qt said while starting: the cause, should it fail.
std::vector<TStartMessage> StartMessages;

// Qt's fatal error (a platform plugin that cannot start) would abort.
void OnStartMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    StartMessages.push_back({Context.category ? Context.category : "", Message.toStdString(), Type == QtFatalMsg,
                             Type == QtWarningMsg || Type == QtCriticalMsg});
    if (Type != QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(Message)); // held back with the rest
        return;
    }
    ReleaseStderr();
    NoDisplay(PluginFailure(StartMessages));
}

// Why the platform cannot show a widget's window, or empty when it can.
// Some platforms start and find a screen but cannot show a widget: a
// plugin for Vulkan surfaces only complains about a plain window and makes
// one that never shows, and on an X screen of fewer than 16 bits per pixel
// Qt has no image format to paint into. The window would never show and
// the program would wait for ever, its paints failing one warning at a
// time. A small window that is never shown tries what the first one would
// do; what the plugin says while making it is the cause.
std::string CannotShowWidgets()
{
    const QString platform = QGuiApplication::platformName();
    const std::size_t before = StartMessages.size();
    QWindow probe;
    probe.setSurfaceType(QSurface::RasterSurface);
    probe.resize(1, 1);
    probe.create();
    for (std::size_t i = before; i < StartMessages.size(); ++i)
        if (const std::string& text = StartMessages[i].Text; StartMessages[i].Warning && !text.empty())
            return QStringLiteral("the Qt platform \"%1\" cannot show a widget's window: %2")
                .arg(platform, QString::fromStdString(text.substr(0, text.find('\n'))))
                .toStdString();
    if (!probe.handle())
        return QStringLiteral("the Qt platform \"%1\" makes no window for widgets").arg(platform).toStdString();
    QBackingStore store(&probe);
    store.resize(QSize(1, 1));
    store.beginPaint(QRegion(0, 0, 1, 1));
    QPaintDevice* device = store.paintDevice();
    const bool paints = device && device->paintEngine();
    store.endPaint();
    if (paints)
        return {};
    QString why = QStringLiteral("the Qt platform \"%1\" cannot paint on this screen").arg(platform);
    if (const int depth = QGuiApplication::primaryScreen()->depth(); depth < 16)
        why += QStringLiteral(" of %1 bits per pixel (Qt paints at 16 or more)").arg(depth);
    return why.toStdString();
}

} // namespace

std::unique_ptr<QApplication> StartQt()
{
    CheckDisplay();
    HoldStderr();
    const QtMessageHandler previous = qInstallMessageHandler(OnStartMessage);
    auto application = std::make_unique<QApplication>(QtArgc, QtArgv);
    if (!QGuiApplication::primaryScreen()) { // the first window would abort
        ReleaseStderr();
        NoDisplay(NoScreenFailure(QGuiApplication::platformName().toStdString(), StartMessages));
    }
    // Tried only where it may fail: the try is a window and a paint buffer
    // made on the display, round trips the first real window makes anyway.
    const std::string cannotPaint =
        MayNotShowWidgets(QGuiApplication::platformName().toStdString(), QGuiApplication::primaryScreen()->depth())
            ? CannotShowWidgets() // with what the plugin says about it
            : std::string();
    qInstallMessageHandler(previous);
    if (!cannotPaint.empty()) {
        ReleaseStderr();
        NoDisplay(cannotPaint);
    }
    ReplayStderr();
    // The first question to Qt's accessibility connects it to the session
    // bus, which may fork a helper (D-Bus's autolaunch, a unixexec: address).
    // The child of a fork has only the forking thread, and must not need a
    // lock another one held at that moment: with the address sanitizer's
    // allocator, a child forked while the font reader allocates waits for
    // ever in its first allocation, and so does the connection, and the
    // program never shows its window. Where the connection may fork, it
    // comes before either thread; where it cannot (a desktop's bus socket),
    // the fonts are read while it connects.
    if (SessionBusMayFork()) {
        QAccessible::isActive();
        StartReadingFonts();
    } else {
        StartReadingFonts();
        QAccessible::isActive();
    }
    // Task bars and window switchers take the window's own icon
    // (_NET_WM_ICON on X11). The program carries the launcher icon's bitmaps:
    // a theme lookup would search every folder of the theme at each start,
    // and finds nothing when the program runs from where it was built.
    StartDecodingWindowIcon();
    StartMessages.clear();
    return application;
}
