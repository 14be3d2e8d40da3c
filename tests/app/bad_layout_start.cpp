// SPDX-License-Identifier: MIT
// A program whose form's stored layout is malformed, started the way the
// real entry starts: it must stop with the layout's error, not run.
#include "platform/qt/Application.h"
#include "platform/qt/Form.h"
#include "tests/support/KubikTest.h"

namespace {

class TBrokenForm : public TForm {
public:
    explicit TBrokenForm(TComponent* AOwner)
        : TForm(AOwner, "TBrokenForm", "object BrokenForm: TBrokenForm\n  Left = 10\n  Width = 'wide'\nend\n")
    {
    }
};

TBrokenForm* BrokenForm = nullptr;

} // namespace

int main()
{
    TApplication application;
    Application->Initialize();
    TBoxWatcher watcher; // answers the stop box the start shows
    Application->CreateForm(BrokenForm);
    Application->Run();
    return 0; // not reached: a form that cannot be built ends the program
}
