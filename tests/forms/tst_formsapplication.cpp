// SPDX-License-Identifier: MIT
// The application object on any backend: its title, one at a time, the
// forms it makes and frees, the main form's close ending the loop, and the
// error net's box while it lives.
#include "platform/base/numbers/Exception.h"
#include "platform/forms/application/MessageBox.h"
#include "platform/forms/errors/ErrorNet.h"
#include "platform/forms/objects/Form.h"
#include "platform/forms/objects/Label.h"
#include "platform/forms/objects/ScrollBar.h"
#include "tests/forms/FormsFixture.h"

#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The form has no controls, so loading it comes down to its few properties and one event. OnCreate
// is stored by name, which is why the class must have a handler registered under exactly
// "FormCreate".
const char* const PlainLayout = R"(object PlainForm: TPlainForm
  PixelsPerInch = 96
  TextHeight = 13
  OnCreate = FormCreate
end
)";

// Records what the caller's own pointer held while OnCreate ran, so a test can tell whether the
// reference was set before or after loading. Seen is static and keeps its value from one form to
// the next, so a test that reads it clears it first.
class TPlainForm : public TForm {
public:
    static inline TPlainForm* Seen = nullptr; // what Reference held while OnCreate ran
    // The address of the caller's variable, not the form itself; FormCreate reads through it at
    // the time of the event.
    TPlainForm** Reference = nullptr;
    void FormCreate(TObject*) { Seen = Reference ? *Reference : nullptr; }
    TPlainForm(const TOwnerKey& Key, TPlainForm** AReference) : TForm(Key, "TPlainForm", PlainLayout), Reference(AReference)
    {
        // Registered in the constructor because loading looks the layout's handler name up later;
        // a name it cannot find stops the build.
        Handler("FormCreate", &TPlainForm::FormCreate);
    }
};

} // namespace

TEST_CASE("the title is the program file's name without folder, cut at its first full stop, lowered after the first letter")
{
    struct TRow {
        const char* Path;
        const char* Title;
    };
    // Each row goes through all the steps: "/x/KubikDemo.tar.gz" loses its folder, is cut to
    // "KubikDemo" and lowered to "Kubikdemo". The first letter keeps its case, so "kUBIK" gives
    // "kubik". Backslashes end a folder too. The byte row is written as two literals because A and
    // B are hex digits and would otherwise join the \xfe escape.
    const TRow rows[] = {
        {"/usr/bin/kubik", "kubik"},
        {"/a/KUBIK.EXE", "Kubik"},
        {"/x/kUBIK", "kubik"},
        {"a.b.c", "a"},
        {"/x/KubikDemo.tar.gz", "Kubikdemo"},
        {"/opt/my.apps/Kubik", "Kubik"},
        {"Kubik", "Kubik"},
        {"/x/КУБИК.EXE", "Кубик"},
        {"/x/ЁЖИК", "Ёжик"},
        {"/x/K3D_V2", "K3d_v2"},
        {"C:\\Program Files\\Kubik\\KUBIK.EXE", "Kubik"},
        {"C:\\Users\\Ann\\AppData\\Local\\Programs\\Kubik\\kubik.exe", "kubik"},
        {"/x/\xff\xfe" "AB", "\xff\xfe" "ab"}, // bytes of no letter stay as they are
        {"", ""},
    };
    for (const TRow& row : rows) {
        CAPTURE(row.Path);
        CHECK(TitleFromFileName(row.Path) == row.Title);
    }
}

TEST_CASE("there is one application object at a time, and its widget set only while it lives")
{
    // Declared outside the inner block because the application only refers to it, and the same set
    // serves a second application further down.
    THeadlessWidgetSet widgetSet;
    {
        TApplication first(widgetSet);
        CHECK(Application == &first);
        CHECK(first.Title() == "Kubik");
        THeadlessWidgetSet other;
        // The refused constructor must leave the global pointer and the widget set of the first
        // application as they were, which the next two checks confirm.
        CHECK_THROWS_AS(TApplication second(other), EInvalidOperation);
        CHECK(Application == &first);
        CHECK(&WidgetSet() == &widgetSet);
        first.Initialize();
        CHECK(widgetSet.Initialized == 1);
    }
    CHECK(Application == nullptr);
    CHECK_FALSE(HasWidgetSet());
    CHECK_THROWS_AS(WidgetSet(), EInvalidOperation);
    // The end of the first application frees the place, so a new one is accepted on the same
    // widget set.
    TApplication again(widgetSet);
    CHECK(Application == &again);
}

TEST_CASE("a widget set given to the application goes with it, after its forms")
{
    // A toolkit started for the program must end with it, while the forms'
    // native windows are gone already and nothing of it runs at exit.
    struct TOwned : THeadlessWidgetSet {
        // Must be set before the set is destroyed, since the destructor writes through it without
        // a test for null.
        std::vector<std::string>* Events = nullptr;
        ~TOwned() override { Events->push_back("widget set freed"); }
    };
    // Both locals are declared before the block so that they outlive the application and can be
    // checked after it has gone.
    std::vector<std::string> events;
    TPlainForm* form = nullptr;
    {
        auto owned = std::make_unique<TOwned>();
        // Set before the move below, after which owned is null.
        owned->Events = &events;
        TApplication application(std::move(owned));
        application.CreateForm(form, &form);
        REQUIRE(form != nullptr);
        CHECK(events.empty());
    }
    CHECK(form == nullptr); // freed with the application, before its widget set
    CHECK(events == std::vector<std::string>{"widget set freed"});
    CHECK_FALSE(HasWidgetSet());
}

TEST_CASE_FIXTURE(TFormsFixture, "a form's reference is set before its layout loads and cleared when it is freed")
{
    TPlainForm* main = nullptr;
    TPlainForm::Seen = nullptr;
    // The variable is passed twice: as the reference CreateForm fills in, and by address for the
    // form's constructor. Seen equals main only if the filling in came before OnCreate.
    Application->CreateForm(main, &main);
    REQUIRE(main != nullptr);
    CHECK(TPlainForm::Seen == main);
    CHECK(Application->MainForm() == main);

    TPlainForm* second = nullptr;
    Application->CreateForm(second, &second);
    CHECK(Application->MainForm() == main); // the first form made stays the main form

    delete main;
    CHECK(main == nullptr);
    // The second form still lives but is not promoted: without its main form the application has
    // none.
    CHECK(Application->MainForm() == nullptr);
    CHECK(Application->ComponentCount() == 1);
    delete second;
    CHECK(second == nullptr);
}

TEST_CASE_FIXTURE(TFormsFixture, "closing the main form ends the message loop; closing another does not")
{
    TPlainForm* main = nullptr;
    TPlainForm* other = nullptr;
    Application->CreateForm(main, &main);
    Application->CreateForm(other, &other);
    // Stands in for the toolkit's message loop; Run calls it, so the closes below happen while the
    // application is running.
    WidgetSet.Loop = [&] {
        CHECK(main->Visible()); // Run shows the main form before the loop
        HeadlessPeer<THeadlessForm>(*other).UserCloses();
        CHECK(WidgetSet.Terminated == 0);
        HeadlessPeer<THeadlessForm>(*main).UserCloses();
        CHECK(WidgetSet.Terminated == 1);
    };
    Application->Run();
    // Checked again outside the lambda, because the checks in it would pass unnoticed if Run never
    // called it.
    CHECK(WidgetSet.Terminated == 1);
    delete other;
    delete main;
}

TEST_CASE_FIXTURE(TFormsFixture, "an error stopped by the net is shown in one stop box with the title, owned by the main window")
{
    TPlainForm* main = nullptr;
    Application->CreateForm(main, &main);
    Contain([] { throw ERangeError("range refused"); });
    REQUIRE(WidgetSet.Boxes.size() == 1);
    CHECK(WidgetSet.Boxes[0].Text == "range refused");
    CHECK(WidgetSet.Boxes[0].Caption == "Kubik");
    CHECK(WidgetSet.Boxes[0].Icon == mbStop);
    CHECK(WidgetSet.Boxes[0].Owner == nullptr); // the window is not up yet

    main->Show();
    // An int carries no message, so the net falls back to a fixed text.
    Contain([] { throw 42; });
    REQUIRE(WidgetSet.Boxes.size() == 2);
    CHECK(WidgetSet.Boxes[1].Text == "Unknown error");
    CHECK(WidgetSet.Boxes[1].Owner == &main->Peer());
    // An answer that fails is the one asked for, and shown once too.
    CHECK(Contain([]() -> std::string { throw Exception("no description"); }, std::string("failed")) == "failed");
    // One box for each of the three errors: the fallback answer does not replace the report.
    CHECK(WidgetSet.Boxes.size() == 3);
    delete main;
}

TEST_CASE("without an application the net still stops every error and goes on")
{
    bool after = false;
    Contain([] { throw ERangeError("nobody to show it"); });
    // Reached only if Contain let nothing escape.
    after = true;
    CHECK(after);
    // A call that succeeds returns its own 7; the -1 is only for a failure.
    CHECK(Contain([] { return 7; }, -1) == 7);
}

TEST_CASE_FIXTURE(TFormsFixture, "ShowMessage has the title as caption and no icon")
{
    ShowMessage("Кубик: hello");
    REQUIRE(WidgetSet.Boxes.size() == 1);
    CHECK(WidgetSet.Boxes[0].Text == "Кубик: hello");
    CHECK(WidgetSet.Boxes[0].Caption == "Kubik");
    CHECK(WidgetSet.Boxes[0].Icon == mbNoIcon);
}

TEST_CASE_FIXTURE(TFormsFixture, "a control is made only by a form, and freed with it, last made first")
{
    CHECK_THROWS_AS(Application->Make<TScrollBar>(), EInvalidOperation);
    CHECK(Application->ComponentCount() == 0); // the refused control left nothing behind

    TPlainForm* form = nullptr;
    Application->CreateForm(form, &form);
    auto& window = HeadlessPeer<THeadlessForm>(*form);
    TLabel& label = form->Make<TLabel>();
    TScrollBar& bar = form->Make<TScrollBar>();
    // The native side and the owner keep separate lists, so both are counted here and again after
    // the delete.
    CHECK(window.Controls.size() == 2);
    CHECK(form->ComponentCount() == 2);
    delete &label; // freed directly: its owner forgets it
    CHECK(form->ComponentCount() == 1);
    // The bar was at index 1 and moves down to 0 once the label is gone.
    CHECK(form->Components(0) == &bar);
    CHECK(window.Controls.size() == 1);
    delete form;
}
