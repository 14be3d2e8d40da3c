// SPDX-License-Identifier: MIT
#pragma once
// The application object: makes the forms, runs the message loop, and is
// the one place where an error escaping an event handler is caught and
// shown to the user.
#include "platform/forms/errors/ErrorNet.h"
#include "platform/forms/objects/Component.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class TForm;
class TWidgetSet;

class TApplication : public TComponent {
public:
    // On the native widget set of the backend the program is built with
    // (Qt on Linux, Win32 on Windows); that backend defines it. The
    // command line is not read. There is one application object at a
    // time: a second raises EInvalidOperation.
    TApplication();
    // On AWidgetSet, which must outlive the application (tests use their own).
    explicit TApplication(TWidgetSet& AWidgetSet);
    // On AWidgetSet, which goes when the application does: a toolkit
    // started for the program ends with it, not among the exit handlers.
    explicit TApplication(std::unique_ptr<TWidgetSet> AWidgetSet);
    ~TApplication() override;

    // The system's look and the language of its own texts.
    void Initialize();

    // Makes a form of class TFormClass (its constructor given Args) and
    // builds it from its stored layout. Reference is set before the layout
    // is loaded, so the form's own code (OnCreate included) can reach the
    // form through it, and cleared when the form is freed: it must outlive
    // the form, as a program-wide variable does. The first form made is the
    // main form. A form that cannot be built is freed and its error raised.
    template <class TFormClass, class... TArgs> void CreateForm(TFormClass*& Reference, TArgs&&... Args)
    {
        TFormClass& form = Make<TFormClass>(std::forward<TArgs>(Args)...);
        Reference = &form;
        BuildForm(form, [&Reference, &form] {
            if (Reference == &form)
                Reference = nullptr;
        });
    }
    // What the program does when its start fails: one line on standard
    // error ("kubik: <text>") and a stop box.
    void ShowStartError(const std::exception& E);

    // Shows the main form and runs the message loop until it is closed.
    void Run();
    void Terminate();

    // The program file's name without its folder, cut at the first full
    // stop, every letter after the first in lower case ("kubik").
    const std::string& Title() const { return FTitle; }
    TForm* MainForm() const { return FMainForm; }

    // Runs a handler for an event the platform delivers. An error escaping
    // it is shown by HandleException, and the program goes on.
    void Deliver(const std::function<void()>& Handler);
    // Shows E's text in a modal box: the title as caption, a stop icon and
    // one OK button.
    void HandleException(const std::exception& E);

private:
    void BuildForm(TForm& Form, std::function<void()> ForgetReference);
    std::unique_ptr<TWidgetSet> FOwnedWidgetSet; // declared first: freed last, after the forms
    TWidgetSet& FWidgetSet;
    TWidgetSet* FPreviousWidgetSet = nullptr;
    TErrorReporter FPreviousReporter;
    std::string FTitle;
    TForm* FMainForm = nullptr;
};

inline TApplication* Application = nullptr;

// The title rule on its own, for any path (either kind of slash).
std::string TitleFromFileName(const std::string& Path);
