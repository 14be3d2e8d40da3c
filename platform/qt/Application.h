// SPDX-License-Identifier: MIT
#pragma once
// The application object: makes the forms, runs the message loop, and is
// the one place where an error escaping an event handler is caught and
// shown to the user.
#include "platform/qt/Component.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

class QApplication;
class TForm;

class TApplication : public TComponent {
public:
    // Makes the Qt application (unless one exists already, as in tests),
    // with Qt's own high-DPI scaling off and the user's scale factors taken
    // over: forms scale their stored layouts themselves, in device pixels.
    // The command line is not read.
    TApplication();
    ~TApplication() override;

    // One look on every desktop, and Qt's own texts in Russian.
    void Initialize();

    // Makes a form of class TFormClass from its stored layout. Reference is
    // set before the layout is loaded, so the form's own code (OnCreate
    // included) can reach the form through it. The first form made is the
    // main form. A form that cannot be built stops the program: the error
    // goes to standard error and to a stop box, and the exit code is 1.
    template <class TFormClass> void CreateForm(TFormClass*& Reference)
    {
        auto* form = new TFormClass(this);
        Reference = form;
        BuildForm(*form);
    }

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
    friend class TForm;
    void BuildForm(TForm& Form);
    // A freed form is no longer the main form.
    void Forget(const TForm* Form);
    std::unique_ptr<QApplication> FQtApplication;
    std::string FTitle;
    TForm* FMainForm = nullptr;
};

inline TApplication* Application = nullptr;

// The title rule on its own, for any path.
std::string TitleFromFileName(const std::string& Path);
