// SPDX-License-Identifier: MIT
// A program whose form's stored layout is malformed, started the way the
// real entry starts: it must stop with the layout's error, not run.
#include "platform/forms/application/Application.h"
#include "platform/forms/objects/Form.h"
#include "tests/support/KubikTest.h"

#include <exception>

namespace {

class TBrokenForm : public TForm {
public:
    explicit TBrokenForm(const TOwnerKey& Key)
        : TForm(Key, "TBrokenForm", "object BrokenForm: TBrokenForm\n  Left = 10\n  Width = 'wide'\nend\n")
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
    try {
        Application->CreateForm(BrokenForm);
    } catch (const std::exception& E) {
        Application->ShowStartError(E);
        return 1;
    }
    Application->Run();
    return 0; // not reached: a form that cannot be built ends the program
}
