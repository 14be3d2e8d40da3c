#include "platform/qt/QtStartup.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <string>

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

// Qt aborts when it cannot reach the display; a desktop program should say
// so in one line and exit instead.
void CheckDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool windowed = platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    if (windowed && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        NoDisplay("no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set");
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

void OnStartMessage(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    if (Type != QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(Message)); // held back with the rest
        return;
    }
    ReleaseStderr();
    const bool wayland = qgetenv("QT_QPA_PLATFORM").startsWith("wayland");
    const QByteArray display = qgetenv(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
    NoDisplay(std::string("cannot open the ") + (wayland ? "Wayland" : "X") + " display \"" +
              display.toStdString() + "\"");
}

} // namespace

std::unique_ptr<QApplication> StartQt()
{
    CheckDisplay();
    HoldStderr();
    const QtMessageHandler previous = qInstallMessageHandler(OnStartMessage);
    auto application = std::make_unique<QApplication>(QtArgc, QtArgv);
    qInstallMessageHandler(previous);
    ReplayStderr();
    // The launcher entry's icon, found in the icon theme: task bars and
    // window switchers take the window's own (_NET_WM_ICON on X11).
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("io.kubik.Kubik")));
    return application;
}
