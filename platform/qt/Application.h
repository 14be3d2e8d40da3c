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
#include <utility>

class QApplication;
class TForm;

class TApplication : public TComponent {
public:
    // Makes the Qt application (unless one exists already, as in tests),
    // with Qt's own high-DPI scaling off and the user's scale factors taken
    // over: forms scale their stored layouts themselves, in device pixels.
    // The command line is not read. There is one application object at a
    // time: a second raises EInvalidOperation.
    TApplication();
    ~TApplication() override;

    // One look on every desktop, and Qt's own texts in Russian.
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
    friend class TForm;
    void BuildForm(TForm& Form, std::function<void()> ForgetReference);
    // A freed form is no longer the main form.
    void Forget(const TForm* Form);
    std::unique_ptr<QApplication> FQtApplication;
    std::string FTitle;
    TForm* FMainForm = nullptr;
};

inline TApplication* Application = nullptr;

// The title rule on its own, for any path.
std::string TitleFromFileName(const std::string& Path);
