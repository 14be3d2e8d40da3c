// SPDX-License-Identifier: MIT
#include "platform/forms/application/Application.h"

#include "platform/base/numbers/Exception.h"
#include "platform/forms/loading/FormLoader.h"
#include "platform/forms/objects/Form.h"
#include "platform/forms/objects/WidgetSet.h"

#include <cstdio>

namespace {

// Ties the program-wide widget set, error reporter and Application pointer to the life of one
// object: construction installs them and destruction puts the earlier widget set and reporter
// back. A second application is refused while FWidgetSet is initialised, before anything is
// installed. Each form is hooked, loaded and given its OnCreate in BuildForm, and Run then shows
// the main form and enters the widget set's loop.
TWidgetSet& Refuse(TWidgetSet& Value)
{
    if (Application)
        throw EInvalidOperation("There is an application object already; a program has only one");
    return Value;
}

} // namespace

TApplication::TApplication(TWidgetSet& AWidgetSet) : FWidgetSet(Refuse(AWidgetSet))
{
    FPreviousWidgetSet = InstallWidgetSet(&FWidgetSet);
    FTitle = TitleFromFileName(FWidgetSet.ProgramPath());
    FPreviousReporter = InstallErrorReporter([this](const std::exception& E) { HandleException(E); });
    Application = this;
}

TApplication::TApplication(std::unique_ptr<TWidgetSet> AWidgetSet) : TApplication(*AWidgetSet)
{
    // FWidgetSet was bound to the object, not to the pointer, so it stays valid when ownership
    // moves here.
    FOwnedWidgetSet = std::move(AWidgetSet);
}

TApplication::~TApplication()
{
    DestroyComponents(); // forms and their peers go before the widget set does
    InstallErrorReporter(std::move(FPreviousReporter));
    InstallWidgetSet(FPreviousWidgetSet);
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    FWidgetSet.Initialize();
}

void TApplication::BuildForm(TForm& Form, std::function<void()> ForgetReference)
{
    // Both hooks are set before loading, so a form freed after a failed load also clears the
    // caller's reference.
    Form.FForgetReference = [this, &Form, Forget = std::move(ForgetReference)] {
        if (FMainForm == &Form)
            FMainForm = nullptr; // a freed form is no longer the main form
        Forget();
    };
    Form.FOnClosed = [this, &Form] {
        if (FMainForm == &Form)
            Terminate();
    };
    try {
        TFormLoader(Form).Load(Form.Layout());
    } catch (...) {
        delete &Form;
        throw;
    }
    if (Form.OnCreate)
        Deliver([&Form] { Form.OnCreate(&Form); });
    // Set after OnCreate, so an error box during the first form's OnCreate has no owner.
    if (!FMainForm)
        FMainForm = &Form;
}

void TApplication::ShowStartError(const std::exception& E)
{
    std::fprintf(stderr, "%s: %s\n", FTitle.c_str(), E.what());
    HandleException(E);
}

void TApplication::Run()
{
    // Closing the main form is what calls Terminate, so without one the loop is not entered.
    if (!FMainForm)
        return;
    Deliver([this] { FMainForm->Show(); });
    FWidgetSet.Run();
}

void TApplication::Terminate()
{
    FWidgetSet.Terminate();
}

void TApplication::Deliver(const std::function<void()>& Handler)
{
    Contain(Handler);
}

void TApplication::HandleException(const std::exception& E)
{
    TFormPeer* owner = FMainForm && FMainForm->Visible() ? &FMainForm->Peer() : nullptr;
    FWidgetSet.ShowMessageBox(E.what(), FTitle, mbStop, owner);
}
