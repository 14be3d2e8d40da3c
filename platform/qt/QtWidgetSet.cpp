// SPDX-License-Identifier: MIT
#include "platform/qt/QtWidgetSet.h"

#include "platform/forms/application/Application.h"
#include "platform/qt/DisplayScale.h"
#include "platform/qt/FontWarmUp.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtPeer.h"
#include "platform/qt/QtPeerMakers.h"
#include "platform/qt/QtStartup.h"
#include "platform/qt/Translations.h"
#include "platform/qt/WindowIcon.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>

namespace {

// Puts Qt behind the widget-set interface: the constructor brings up the application object and an
// error reporter, and each control is made inside the client area of its parent form. Parents must
// be this backend's own forms, since the reference casts throw std::bad_cast for other peers. The
// destructor stops the font and icon work and puts the earlier reporter back.
QWidget* ClientAreaOf(TFormPeer& Parent)
{
    return dynamic_cast<TQtFormWindows&>(Parent).ClientArea();
}

// An error that stops at the net while no application object is there to
// show it: its line on standard error, and the box once Qt can show one.
void ReportWithoutApplication(const std::exception& E)
{
    const std::string title = TitleFromFileName(QCoreApplication::applicationFilePath().toStdString());
    std::fprintf(stderr, "%s: %s\n", title.c_str(), E.what());
    // The cast gives null both without an application object and for a plain QCoreApplication,
    // which cannot show widgets.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        ShowQtMessageBox(E.what(), title, mbStop, nullptr);
}

} // namespace

TQtWidgetSet::TQtWidgetSet()
{
    // An application that already exists is left alone; FQtApplication then stays empty and this
    // object destroys nothing of it.
    if (!QCoreApplication::instance()) {
        // Qt reads its scaling settings while the application object is constructed, so this must
        // come first.
        TakeScaleFactors();
        FQtApplication = StartQt();
        ScaleApplicationFont();
    }
    FPreviousReporter = InstallErrorReporter(ReportWithoutApplication);
}

TQtWidgetSet::~TQtWidgetSet()
{
    // The body runs before the members are destroyed, so a QApplication held in FQtApplication
    // still exists here.
    FinishReadingFonts();
    StopDecodingWindowIcon();
    InstallErrorReporter(std::move(FPreviousReporter));
}

std::unique_ptr<TFormPeer> TQtWidgetSet::MakeForm(TFormEvents& Events)
{
    return MakeQtForm(Events);
}

std::unique_ptr<TScrollBarPeer> TQtWidgetSet::MakeScrollBar(TFormPeer& Parent, TScrollBarEvents& Events)
{
    return MakeQtScrollBar(ClientAreaOf(Parent), Events);
}

std::unique_ptr<TLabelPeer> TQtWidgetSet::MakeLabel(TFormPeer& Parent)
{
    return MakeQtLabel(ClientAreaOf(Parent));
}

std::unique_ptr<TButtonPeer> TQtWidgetSet::MakeButton(TFormPeer& Parent, TButtonEvents& Events)
{
    return MakeQtButton(ClientAreaOf(Parent), Events);
}

std::unique_ptr<TImagePeer> TQtWidgetSet::MakeImage(TFormPeer& Parent, TImageEvents& Events)
{
    return MakeQtImage(ClientAreaOf(Parent), Events);
}

void TQtWidgetSet::Initialize()
{
    QApplication::setStyle(ScaledStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    // Closing the last window does not end Run; Terminate does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    InstallRussianTranslations();
}

void TQtWidgetSet::Run()
{
    QApplication::exec();
}

void TQtWidgetSet::Terminate()
{
    QCoreApplication::quit();
}

std::string TQtWidgetSet::ProgramPath() const
{
    return QCoreApplication::applicationFilePath().toStdString();
}

void TQtWidgetSet::ShowMessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon,
                                  TFormPeer* Owner)
{
    // Without an owner the box gets no parent window.
    ShowQtMessageBox(Text, Caption, Icon, Owner ? dynamic_cast<TQtFormWindows&>(*Owner).Window() : nullptr);
}
