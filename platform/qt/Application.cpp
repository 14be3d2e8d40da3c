// SPDX-License-Identifier: MIT
#include "platform/qt/Application.h"

#include "platform/base/Exception.h"
#include "platform/qt/DisplayScale.h"
#include "platform/qt/ErrorNet.h"
#include "platform/qt/Form.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtStartup.h"
#include "platform/qt/Translations.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>

// Starts Qt, builds forms, runs the message loop and shows errors in a stop box. The constructor
// makes Qt only if there is none, taking the scale factors first, because Qt reads them from the
// environment as it starts, and scaling the font afterwards, when there is a screen to measure.
// The first form that BuildForm completes becomes the main form, which Run shows before looping
// until Terminate.
TApplication::TApplication()
{
    if (Application)
        throw EInvalidOperation("There is an application object already; a program has only one");
    if (!QCoreApplication::instance()) {
        TakeScaleFactors();
        FQtApplication = StartQt();
        ScaleApplicationFont();
    }
    FTitle = TitleFromFileName(QCoreApplication::applicationFilePath().toStdString());
    Application = this;
}

TApplication::~TApplication()
{
    // The base class would free them only after the member FQtApplication is destroyed.
    DestroyComponents(); // forms and their widgets go before Qt does
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    // One look on every desktop, whatever theme plugin is installed.
    QApplication::setStyle(ScaledStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    // The main form's window calls Terminate when it closes; closing any other last window, such
    // as a message box, must not end the loop.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    InstallRussianTranslations();
}

void TApplication::BuildForm(TForm& Form, std::function<void()> ForgetReference)
{
    // Stored before Build, so that deleting a form that failed also clears the caller's reference.
    Form.FForgetReference = std::move(ForgetReference);
    try {
        Form.Build();
    } catch (...) {
        delete &Form;
        throw;
    }
    if (!FMainForm)
        FMainForm = &Form;
}

void TApplication::ShowStartError(const std::exception& E)
{
    std::fprintf(stderr, "%s: %s\n", FTitle.c_str(), E.what());
    MessageBox(E.what(), FTitle, mbStop);
}

void TApplication::Forget(const TForm* Form)
{
    if (FMainForm == Form)
        FMainForm = nullptr;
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

void TApplication::Deliver(const std::function<void()>& Handler)
{
    Contain(Handler);
}

void TApplication::HandleException(const std::exception& E)
{
    MessageBox(E.what(), FTitle, mbStop);
}
