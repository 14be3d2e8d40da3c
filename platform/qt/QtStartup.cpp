// SPDX-License-Identifier: MIT
#include "platform/qt/QtStartup.h"

#include "platform/qt/StartupFailure.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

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
    StartMessages.push_back({Context.category ? Context.category : "", Message.toStdString(), Type == QtFatalMsg});
    if (Type != QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(Message)); // held back with the rest
        return;
    }
    ReleaseStderr();
    NoDisplay(PluginFailure(StartMessages));
}

} // namespace

std::unique_ptr<QApplication> StartQt()
{
    CheckDisplay();
    HoldStderr();
    const QtMessageHandler previous = qInstallMessageHandler(OnStartMessage);
    auto application = std::make_unique<QApplication>(QtArgc, QtArgv);
    qInstallMessageHandler(previous);
    if (!QGuiApplication::primaryScreen()) { // the first window would abort
        ReleaseStderr();
        NoDisplay(NoScreenFailure(QGuiApplication::platformName().toStdString(), StartMessages));
    }
    ReplayStderr();
    // Task bars and window switchers take the window's own icon
    // (_NET_WM_ICON on X11). The program carries the launcher icon's bitmaps:
    // a theme lookup would search every folder of the theme at each start,
    // and finds nothing when the program runs from where it was built.
    QIcon icon;
    for (QDirIterator bitmaps(QStringLiteral(":/kubik/icon"), {QStringLiteral("*.png")}, QDir::Files,
                              QDirIterator::Subdirectories);
         bitmaps.hasNext();)
        icon.addPixmap(QPixmap(bitmaps.next()));
    QGuiApplication::setWindowIcon(icon);
    // Qt empties its cache of named icons from the application object's
    // destructor, which runs among the exit handlers here: a cache first
    // made later (a message box's theme icon) would be gone by then. An
    // absolute name makes it now, with no theme search.
    QIcon::fromTheme(QStringLiteral(":/kubik/icon"));
    StartMessages.clear();
    return application;
}
