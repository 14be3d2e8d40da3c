/*
 * Carries the program through its life with Qt: the constructor starts Qt unless it already runs,
 * Initialize sets the look, BuildForm builds forms and keeps the first as main form, and Run shows
 * that one and enters the event loop until Terminate. Qt's start-up messages gather in a shared
 * list, printed only once Qt is up. An error while building a form ends the process; one from a
 * delivered handler is shown in a box.
 */
#include "platform/Application.h"

#include "platform/Form.h"
#include "platform/Exception.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt wants a command line; ours is never read, so Qt gets only the name.
int QtArgc = 1;
char QtProgramName[] = "kubik";
char* QtArgv[] = {QtProgramName, nullptr};

[[noreturn]] void NoDisplay(const std::string& Why)
{
    // _Exit runs no destructors or exit handlers, which matters because this can be called from
    // inside QApplication's constructor.
    std::fprintf(stderr, "kubik: %s\n", Why.c_str());
    std::_Exit(EXIT_FAILURE);
}

// Qt aborts when it cannot reach the display; a desktop program should say
// so in one line and exit instead.
void CheckDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An unset platform counts as windowed; one such as offscreen skips the display test.
    const bool windowed = platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    if (windowed && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        NoDisplay("no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set");
}

// What Qt said while starting; shown only if it starts after all.
QStringList& StartMessages()
{
    static QStringList messages;
    return messages;
}

void OnStartMessage(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    // Keeps the first message about the display across calls, so that the later fatal one can
    // quote it.
    static QString reason;
    StartMessages().append(Message);
    if (reason.isEmpty() && Message.contains(QLatin1String("connect to display")))
        reason = Message.trimmed();
    // Qt aborts once the handler of a fatal message returns, so this branch must not return.
    if (Type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        NoDisplay(reason.isEmpty() ? "cannot open the display: " + Message.trimmed().section(QLatin1Char('\n'), 0, 0).toStdString()
                                   : "cannot open the display \"" + display.toStdString() + "\" (" +
                                         reason.toStdString() + ")");
    }
}

} // namespace

TApplication::TApplication() : TComponent(nullptr)
{
    if (!QCoreApplication::instance()) {
        // Must come before QApplication is made, since Qt reads it while starting.
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        CheckDisplay();
        const QtMessageHandler previous = qInstallMessageHandler(OnStartMessage);
        FQtApplication = std::make_unique<QApplication>(QtArgc, QtArgv);
        qInstallMessageHandler(previous);
        for (const QString& message : StartMessages())
            std::fprintf(stderr, "%s\n", qPrintable(message));
        StartMessages().clear();
    }
    // applicationFilePath needs a living Qt application object, so this follows the block above.
    FTitle = TitleFromFileName(QCoreApplication::applicationFilePath().toStdString());
    Application = this;
}

TApplication::~TApplication()
{
    DestroyComponents(); // forms and their widgets go before Qt does
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    // One look on every desktop, whatever theme plugin is installed.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Closing the last window therefore does not end Run; Terminate does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::BuildForm(TForm& Form)
{
    try {
        Form.Build();
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s: %s\n", FTitle.c_str(), E.what());
        MessageBox(E.what(), FTitle, mbStop);
        std::exit(EXIT_FAILURE);
    }
    if (!FMainForm)
        FMainForm = &Form;
}

void TApplication::Run()
{
    if (!FMainForm)
        return;
    FMainForm->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

// Exceptions must not unwind through Qt's event loop, so the handler's are caught here; one not
// derived from std::exception is shown as "Unknown error".
void TApplication::Deliver(const std::function<void()>& Handler)
{
    try {
        Handler();
    } catch (const std::exception& E) {
        HandleException(E);
    } catch (...) {
        HandleException(Exception("Unknown error"));
    }
}

void TApplication::HandleException(const std::exception& E)
{
    MessageBox(E.what(), FTitle, mbStop);
}
