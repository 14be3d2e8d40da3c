// SPDX-License-Identifier: MIT
// kubik_faulty: the program's own window on the Win32 backend, with one
// handler that fails: ScrollBar2's raises Exception("test fault") when the
// bar reaches 3, before it draws. For the real-window test of what an
// error escaping a handler does; never installed.
#include "platform/base/numbers/Exception.h"
#include "platform/forms/application/Application.h"
#include "ui/Unit1.h"

#include <exception>

int main()
{
    TApplication application;
    Application->Initialize();
    try {
        Application->CreateForm(Form1);
    } catch (const std::exception& E) {
        Application->ShowStartError(E);
        return 1;
    }
    // The layout's handler stays in charge of every other position, so the
    // bar goes on working past the fault.
    auto change = Form1->ScrollBar2->OnChange;
    Form1->ScrollBar2->OnChange = [change](TObject* Sender) {
        if (Form1->ScrollBar2->Position() == 3)
            throw Exception("test fault");
        change(Sender);
    };
    Application->Run();
    return 0;
}
