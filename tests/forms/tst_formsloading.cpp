// SPDX-License-Identifier: MIT
// Building a form from its stored layout on any backend: a small form class
// of its own with a layout from a fixture, so each fault has a file that
// shows it, and the steps of loading closed to everyone but the loader.
#include "platform/base/numbers/Exception.h"
#include "platform/base/text/LayoutReader.h"
#include "platform/forms/objects/Button.h"
#include "platform/forms/objects/Form.h"
#include "platform/forms/objects/Image.h"
#include "platform/forms/objects/Label.h"
#include "platform/forms/objects/ScrollBar.h"
#include "tests/forms/FormsFixture.h"
#include "tests/support/TestForm.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <type_traits>

namespace {

struct TLoading : TFormsFixture {
    ~TLoading() { delete Form; }
    TTestForm& Built(std::string_view Layout, bool ThrowInCreate = false)
    {
        Application->CreateForm(Form, Layout, ThrowInCreate);
        return *Form;
    }
    TTestForm* Form = nullptr;
};

// Whether Message names "line N", N a whole number and not the start of a longer one.
bool NamesLine(const std::string& Message, int Line)
{
    const std::string wanted = "line " + std::to_string(Line);
    for (auto at = Message.find(wanted); at != std::string::npos; at = Message.find(wanted, at + 1)) {
        const auto end = at + wanted.size();
        if ((at == 0 || !std::isalnum(static_cast<unsigned char>(Message[at - 1]))) &&
            (end == Message.size() || !std::isdigit(static_cast<unsigned char>(Message[end]))))
            return true;
    }
    return false;
}

THeadlessBounds BoundsOf(const TControl& Control)
{
    return {Control.Left(), Control.Top(), Control.Width(), Control.Height()};
}

// The steps of loading take a key only the loader makes.
template <class T> constexpr bool LoadableWithoutKey = requires(T& C) { C.Loaded(); };
template <class T> constexpr bool BeginsWithoutKey = requires(T& C) { C.BeginLoading(); };
template <class T> constexpr bool AsksLoading = requires(const T& C) { C.Loading(); };
template <class T> constexpr bool DesignSettableWithoutKey = requires(T& F) { F.SetPixelsPerInch(144); };
template <class T> constexpr bool FieldsReadableWithoutKey = requires(T& F) { F.FieldNames(); };
static_assert(!std::is_default_constructible_v<TLoadKey>, "only the loader makes a load key");
static_assert(!std::is_copy_constructible_v<TLoadKey>, "a key is not passed on");
static_assert(!LoadableWithoutKey<TScrollBar> && !LoadableWithoutKey<TForm> && !BeginsWithoutKey<TComponent>,
              "Loaded and BeginLoading need the loader's key");
static_assert(!AsksLoading<TScrollBar>, "whether a component is loading is its own business");
static_assert(!DesignSettableWithoutKey<TForm> && !FieldsReadableWithoutKey<TForm>,
              "a form's design and fields are the loader's");

} // namespace

TEST_CASE_FIXTURE(TLoading, "a good layout builds every control in order and binds every name")
{
    TTestForm& form = Built(LayoutFixture("good.dfm"));
    REQUIRE((form.Picture && form.Title && form.Bar && form.Button && form.Knob));
    CHECK(form.Picture->Name == "Picture");
    CHECK(form.Title->Name == "Title");
    CHECK(form.Bar->Name == "Bar");
    CHECK(form.Button->Name == "Button");
    CHECK(form.Knob->Name == "Knob");
    CHECK(form.Name == "TestForm");
    // Created in layout order and owned by the form.
    REQUIRE(form.ComponentCount() == 5);
    CHECK(form.Components(0) == form.Picture);
    CHECK(form.Components(1) == form.Title);
    CHECK(form.Components(2) == form.Bar);
    CHECK(form.Components(3) == form.Button);
    CHECK(form.Components(4) == form.Knob);
    // OnCreate ran once, after every control existed and had its settings.
    CHECK(form.CreateRuns == 1);
    CHECK(form.CreateSender == &form);
    CHECK(form.ControlsAtCreate);
    CHECK(form.PositionAtCreate == 7);
    // Loading the stored position is no change of the bar.
    CHECK(form.BarChanges == 0);
    form.Bar->SetPosition(9);
    CHECK(form.BarChanges == 1);
    CHECK(form.BarSender == form.Bar);
    // The user's click on the native button is the handler's click.
    HeadlessPeer<THeadlessButton>(*form.Button).Events.Clicked();
    CHECK(form.ButtonClicks == 1);
    CHECK(form.ButtonSender == form.Button);
    CHECK(form.CreateRuns == 1);
}

TEST_CASE_FIXTURE(TLoading, "a good layout gives the form, each control and each peer its stored properties")
{
    TTestForm& form = Built(LayoutFixture("good.dfm"));
    const auto& window = HeadlessPeer<THeadlessForm>(form);
    // The texts are Windows-1251 in the file.
    CHECK(form.Caption() == "Проба");
    CHECK(window.Caption == "Проба");
    CHECK(form.Title->Caption() == "Угол");
    CHECK(HeadlessPeer<THeadlessLabel>(*form.Title).Caption == "Угол");
    CHECK(form.Button->Caption() == "Пуск");
    CHECK(HeadlessPeer<THeadlessButton>(*form.Button).Caption == "Пуск");
    CHECK(form.Left() == 10);
    CHECK(form.Top() == 20);
    CHECK((window.Left == 10 && window.Top == 20));
    // Outer 300 x 200 less the frame the main window's stored size implies
    // (529 x 467 outer, 521 x 440 client).
    CHECK(form.ClientWidth() == 300 - (529 - 521));
    CHECK(form.ClientHeight() == 200 - (467 - 440));
    CHECK((window.ClientWidth == form.ClientWidth() && window.ClientHeight == form.ClientHeight()));
    // Beyond the controls' far edges the window scrolls: the bar ends at 260, the picture at 70.
    CHECK((window.ExtentWidth == 260 && window.ExtentHeight == 70));
    CHECK(form.Color() == clBtnFace);
    CHECK(window.Color == clBtnFace);
    CHECK(form.Font().Height == -11);
    CHECK(window.Font.Name == "MS Sans Serif");
    CHECK(form.PixelsPerInch() == 96);
    CHECK_FALSE(form.Visible());
    CHECK(BoundsOf(*form.Picture) == THeadlessBounds{8, 40, 50, 30});
    CHECK(HeadlessPeer<THeadlessImage>(*form.Picture).Bounds == THeadlessBounds{8, 40, 50, 30});
    CHECK(BoundsOf(*form.Bar) == THeadlessBounds{60, 8, 200, 16});
    CHECK(HeadlessPeer<THeadlessScrollBar>(*form.Bar).Bounds == THeadlessBounds{60, 8, 200, 16});
    CHECK(BoundsOf(*form.Button) == THeadlessBounds{60, 40, 75, 25});
    // A label takes its caption's size in the form's font: 4 letters of 6 pixels.
    CHECK(BoundsOf(*form.Title) == THeadlessBounds{8, 8, 24, 13});
    CHECK(form.Bar->Min() == 5);
    CHECK(form.Bar->Max() == 50);
    CHECK(form.Bar->Position() == 7);
    CHECK(form.Bar->SmallChange() == 2);
    CHECK(form.Bar->LargeChange() == 3);
    const auto& bar = HeadlessPeer<THeadlessScrollBar>(*form.Bar);
    CHECK((bar.Min == 5 && bar.Max == 50 && bar.Position == 7 && bar.SmallChange == 2 && bar.LargeChange == 3));
    CHECK(form.Bar->TabOrder() == 1);
    CHECK(form.Button->TabOrder() == 0);
    CHECK(form.Knob->TabOrder() == 2);
    // A bar the layout gives no range keeps the default 0..100.
    CHECK((form.Knob->Min() == 0 && form.Knob->Max() == 100 && form.Knob->Position() == 0));
    CHECK(form.Title->TabOrder() == -1);
    // The tab chain is the stored order, not the order of creation.
    CHECK(window.TabChain == std::vector<TControlPeer*>{&form.Button->Peer(), &form.Bar->Peer(), &form.Knob->Peer()});
    // The label names a bar made after it: its caption is the bar's name.
    CHECK(form.Title->FocusControl() == form.Bar);
    CHECK(HeadlessPeer<THeadlessLabel>(*form.Title).Names == &form.Bar->Peer());
    CHECK(HeadlessPeer<THeadlessLabel>(*form.Title).NameGiven == "Угол");
    CHECK(form.Picture->Bitmap() == nullptr); // no picture until drawn on
}

TEST_CASE_FIXTURE(TLoading, "a label is measured only in its form's font, never while the form is loaded")
{
    TTestForm& form = Built(LayoutFixture("good.dfm"));
    const auto& label = HeadlessPeer<THeadlessLabel>(*form.Title);
    const auto& window = HeadlessPeer<THeadlessForm>(form);
    REQUIRE_FALSE(label.MeasuredInLayout.empty());
    // Each stored property of the label moves it; the form has its font only
    // in its Loaded, and a measure before that shapes the text in no font of the form's.
    CHECK(std::count(label.MeasuredInLayout.begin(), label.MeasuredInLayout.end(), 0) == 0);
    CHECK(BoundsOf(*form.Title) == THeadlessBounds{8, 8, 24, 13});
    // Once loaded, a new caption is measured at once, in the font there is.
    const std::size_t before = label.MeasuredInLayout.size();
    form.Title->SetCaption("Угол X");
    CHECK(label.MeasuredInLayout.size() > before);
    CHECK(label.MeasuredInLayout.back() == window.Layouts);
    CHECK(BoundsOf(*form.Title) == THeadlessBounds{8, 8, 36, 13});
}

TEST_CASE_FIXTURE(TLoading, "the stored tab order decides the first focus when the window opens")
{
    TTestForm& form = Built(LayoutFixture("good.dfm"));
    form.Show();
    CHECK(form.Visible());
    CHECK(form.Button->Focused());
    CHECK_FALSE(form.Bar->Focused());
}

TEST_CASE_FIXTURE(TLoading, "an error escaping OnCreate is shown in one stop box and the built form stays")
{
    TTestForm& form = Built(LayoutFixture("good.dfm"), true);
    CHECK(form.CreateRuns == 1);
    REQUIRE(WidgetSet.Boxes.size() == 1);
    CHECK(WidgetSet.Boxes[0].Text == "create failed");
    CHECK(WidgetSet.Boxes[0].Caption == Application->Title());
    CHECK(WidgetSet.Boxes[0].Icon == mbStop);
    REQUIRE((form.Bar && form.Button));
    CHECK(form.Bar->Position() == 7);
}

TEST_CASE_FIXTURE(TLoading, "a faulty layout stops the build naming its line and culprit, and frees what it made")
{
    struct TRow {
        const char* Name;
        const char* File;
        int Line; // 0: a missing name has no line of its own; any line of the file
        const char* What;
    };
    const TRow rows[] = {
        {"unknown control class", "bad_unknown_class.dfm", 3, "TTrackBar"},
        {"unknown property", "bad_unknown_property.dfm", 4, "Colour"},
        {"property of another class", "bad_property_of_other_class.dfm", 4, "Caption"},
        {"unknown form property", "bad_unknown_form_property.dfm", 3, "Position"},
        {"unknown handler", "bad_unknown_handler.dfm", 4, "OnChange"},
        {"unknown creation handler", "bad_unknown_create_handler.dfm", 3, "OnCreate"},
        {"field missing from layout", "bad_missing_field.dfm", 0, "Button"},
        {"object with no field", "bad_object_without_field.dfm", 5, "Label2"},
        {"field of another class", "bad_field_of_other_class.dfm", 2, "Bar"},
        {"string for an integer", "bad_string_for_integer.dfm", 4, "Max"},
        {"integer for a string", "bad_integer_for_string.dfm", 4, "Caption"},
        {"string for a handler", "bad_string_for_handler.dfm", 4, "OnClick"},
        {"unknown colour", "bad_unknown_colour.dfm", 3, "Color"},
        {"negative size", "bad_negative_size.dfm", 4, "Height"},
        {"empty scroll range", "bad_empty_range.dfm", 5, "Bar"},
        {"position outside range", "bad_position_outside_range.dfm", 2, "Bar"},
        {"control inside a label", "bad_nested_control.dfm", 4, "Bar"},
        {"layout of another form class", "bad_form_class.dfm", 1, "TForm1"},
        {"missing equals sign", "bad_missing_equals.dfm", 3, "Left"},
        {"missing colon", "bad_missing_colon.dfm", 2, "Bar"},
        {"unterminated string", "bad_unterminated_string.dfm", 3, "Caption"},
        {"missing end", "bad_missing_end.dfm", 1, "TestForm"},
        {"duplicate property", "bad_duplicate_property.dfm", 5, "Max"},
        {"page size other than 0", "bad_page_size.dfm", 4, "PageSize"},
        {"tab order on a label", "bad_tab_order_on_label.dfm", 4, "TabOrder"},
        {"focus control nobody has", "bad_unknown_focus_control.dfm", 4, "FocusControl"},
        {"font height 0", "bad_font_height.dfm", 2, "Font.Height"},
    };
    for (const TRow& row : rows) {
        CAPTURE(row.Name);
        const std::string_view layout = LayoutFixture(row.File);
        const int createRuns = TTestForm::CreateRunsInAll;
        std::optional<ELayoutError> error;
        try {
            Application->CreateForm(Form, layout);
        } catch (const ELayoutError& E) {
            error = E;
        }
        REQUIRE_MESSAGE(error.has_value(), "the build accepted the layout");
        CHECK(error->What() == row.What);
        if (row.Line > 0)
            CHECK(error->Line() == row.Line);
        else
            CHECK((error->Line() >= 1 && error->Line() <= std::count(layout.begin(), layout.end(), '\n')));
        const std::string message = error->Message();
        CHECK_MESSAGE(message.find(row.What) != std::string::npos, message);
        CHECK_MESSAGE(NamesLine(message, error->Line()), message);
        CHECK(TTestForm::CreateRunsInAll == createRuns);
        CHECK(WidgetSet.Boxes.empty()); // a build error is the caller's to report, never a box
        CHECK(Form == nullptr); // a half-built form is freed with what it made
        CHECK(Application->ComponentCount() == 0);
    }
}
