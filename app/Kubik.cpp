// SPDX-License-Identifier: MIT
// Kubik: a wireframe cube in perspective, turned, moved and sized with
// five scroll bars.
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
    Application->Run();
    return 0;
}
