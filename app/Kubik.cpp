// SPDX-License-Identifier: MIT
// Kubik: a wireframe cube in perspective, turned, moved and sized with
// five scroll bars.
#include "platform/qt/Application.h"
#include "ui/Unit1.h"

int main()
{
    TApplication application;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
