// SPDX-License-Identifier: MIT
// A scroll bar's rules, the same on every backend: positions clamped into
// the range, the change handler run for every change and only then, in the
// caller for a change made by code, and the user's actions mapped onto
// steps exactly as the keys and the bar's parts ask.
#include "platform/base/numbers/Exception.h"
#include "platform/forms/objects/Form.h"
#include "platform/forms/objects/ScrollBar.h"
#include "tests/forms/FormsFixture.h"

#include <doctest/doctest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Names in this text have to match the ones TBarForm's constructor binds, "Bar" and "BarChange".
// The expected positions below are worked from Max = 359, SmallChange = 1 and LargeChange = 10;
// Min is left out, and the tests expect it to be 0.
const char* const BarLayout = R"(object BarForm: TBarForm
  Width = 200
  Height = 100
  PixelsPerInch = 96
  TextHeight = 13
  object Bar: TScrollBar
    Left = 8
    Top = 8
    Width = 150
    Height = 16
    Max = 359
    SmallChange = 1
    LargeChange = 10
    TabOrder = 0
    OnChange = BarChange
  end
end
)";

class TBarForm : public TForm {
public:
    TScrollBar* Bar = nullptr;
    std::vector<int> Changes; // the position each handler run saw
    // Empty unless a test sets it to look at the bar, or to throw, in the middle of a change.
    std::function<void()> DuringChange;

    void BarChange(TObject*)
    {
        // Recorded before the hook runs, so a hook that throws still leaves its position in the
        // list.
        Changes.push_back(Bar->Position());
        if (DuringChange)
            DuringChange();
    }

    explicit TBarForm(const TOwnerKey& Key) : TForm(Key, "TBarForm", BarLayout)
    {
        Field("Bar", Bar);
        Handler("BarChange", &TBarForm::BarChange);
    }
};

// doctest builds a new fixture for each test case, so each starts with the layout's bar and an
// empty Changes.
struct TBar : TFormsFixture {
    TBar() { Application->CreateForm(Form); }
    // Runs before the base fixture's destructor, so the form goes while what the base holds still
    // exists.
    ~TBar() { delete Form; }
    THeadlessScrollBar& Native() const { return HeadlessPeer<THeadlessScrollBar>(*Form->Bar); }
    // The native bar shows what the control holds.
    bool Shown() const
    {
        const THeadlessScrollBar& n = Native();
        const TScrollBar& b = *Form->Bar;
        return n.Position == b.Position() && n.Min == b.Min() && n.Max == b.Max() && n.SmallChange == b.SmallChange() &&
               n.LargeChange == b.LargeChange();
    }
    TBarForm* Form = nullptr;
};

} // namespace

TEST_CASE_FIXTURE(TBar, "a change made by code runs the handler inside the call, once, and only for a change")
{
    Form->Bar->SetPosition(30);
    CHECK(Form->Changes == std::vector<int>{30});
    Form->Bar->SetPosition(30);
    CHECK(Form->Changes == std::vector<int>{30});
    CHECK(Shown());
    // Clamped before it is stored, and the clamped position is the change.
    Form->Bar->SetPosition(1000);
    CHECK(Form->Bar->Position() == 359);
    // From 359, -5 is clamped to 0, which differs from the held position and so counts as a third
    // change.
    Form->Bar->SetPosition(-5);
    CHECK(Form->Bar->Position() == 0);
    CHECK(Form->Changes == std::vector<int>{30, 359, 0});
    CHECK(Shown());
}

TEST_CASE_FIXTURE(TBar, "a range change moves a position outside it to the nearer bound, as one change")
{
    struct TRow {
        const char* Name;
        int Start, Min, Max;
        int Position;
        bool Changed;
    };
    const TRow rows[] = {
        {"inside both ranges: nothing moves", 100, 22, 200, 100, false},
        {"below the new minimum: up to it", 10, 22, 200, 22, true},
        {"above the new maximum: down to it", 300, 22, 200, 200, true},
        {"a range wholly above the old one", 200, 871, 10000, 871, true},
        {"a range wholly below the old one", 300, 0, 5, 5, true},
        {"a one-position range", 50, 7, 7, 7, true},
    };
    for (const TRow& row : rows) {
        CAPTURE(row.Name);
        // Position and range are reset in one call because the last row's range may exclude Start:
        // within 871..10000 a plain SetPosition(300) could not reach 300. The reset can itself run
        // the handler, hence the clear after it.
        Form->Bar->SetParams(row.Start, 0, 359);
        Form->Changes.clear();
        // The handler sees the new range already: never the old minimum with the new maximum.
        int minSeen = -1, maxSeen = -1;
        Form->DuringChange = [&] {
            minSeen = Form->Bar->Min();
            maxSeen = Form->Bar->Max();
        };
        Form->Bar->SetRange(row.Min, row.Max);
        // The hook holds references to this row's locals, so it is removed before they go out of
        // scope.
        Form->DuringChange = nullptr;
        CHECK(Form->Bar->Min() == row.Min);
        CHECK(Form->Bar->Max() == row.Max);
        CHECK(Form->Bar->Position() == row.Position);
        CHECK(Form->Changes == (row.Changed ? std::vector<int>{row.Position} : std::vector<int>{}));
        // Without a change the handler never runs and both values stay at -1.
        if (row.Changed)
            CHECK((minSeen == row.Min && maxSeen == row.Max));
        CHECK(Shown());
    }
}

TEST_CASE_FIXTURE(TBar, "an empty range is refused and changes nothing")
{
    Form->Bar->SetPosition(40);
    Form->Changes.clear();
    // The narrowest empty range, Max one below Min; 7..7 above is still accepted. Position 40 lies
    // outside both bounds, so a range applied in part would show in the checks that follow.
    CHECK_THROWS_AS(Form->Bar->SetRange(10, 9), EInvalidOperation);
    CHECK((Form->Bar->Min() == 0 && Form->Bar->Max() == 359 && Form->Bar->Position() == 40));
    CHECK(Form->Changes.empty());
    CHECK(Shown());
}

TEST_CASE_FIXTURE(TBar, "the user's actions step by the bar's changes and stop at its ends without a handler run")
{
    struct TRow {
        const char* Name;
        int Start;
        TScrollAction Action;
        int Track;
        int Position; // -1: no change
    };
    // The action names follow the value, not the key: PageUp raises the position and is what the
    // Page Down key asks for. Near the ends the step is cut short: 5 - 10 = -5 gives 0, and 355 +
    // 10 = 365 gives 359.
    const TRow rows[] = {
        {"Right steps up by SmallChange", 10, TScrollAction::LineUp, 0, 11},
        {"Left steps down", 10, TScrollAction::LineDown, 0, 9},
        {"Page Down steps up by LargeChange", 10, TScrollAction::PageUp, 0, 20},
        {"Page Up steps down by LargeChange", 15, TScrollAction::PageDown, 0, 5},
        {"Page Up near the start stops at Min", 5, TScrollAction::PageDown, 0, 0},
        {"Page Down near the end stops at Max", 355, TScrollAction::PageUp, 0, 359},
        {"Home goes to Min", 200, TScrollAction::ToMin, 0, 0},
        {"End goes to Max", 200, TScrollAction::ToMax, 0, 359},
        {"the thumb dragged", 0, TScrollAction::Track, 123, 123},
        {"the thumb dragged past the end", 0, TScrollAction::Track, 5000, 359},
        {"a step beyond 359 changes nothing", 359, TScrollAction::LineUp, 0, -1},
        {"a step below 0 changes nothing", 0, TScrollAction::LineDown, 0, -1},
        {"End at the end changes nothing", 359, TScrollAction::ToMax, 0, -1},
    };
    for (const TRow& row : rows) {
        CAPTURE(row.Name);
        Form->Bar->SetPosition(row.Start);
        Form->Changes.clear();
        Native().Events.Scrolled(row.Action, row.Track);
        // -1 can mark "no change" because the bar's range starts at 0.
        const int expected = row.Position < 0 ? row.Start : row.Position;
        CHECK(Form->Bar->Position() == expected);
        CHECK(Form->Changes == (row.Position < 0 ? std::vector<int>{} : std::vector<int>{row.Position}));
        CHECK(Shown());
    }
}

TEST_CASE_FIXTURE(TBar, "steps of the whole int range clamp instead of overflowing")
{
    // INT_MAX - 1 plus a step of INT_MAX is 4294967293, and INT_MIN + 1 less that step is
    // -4294967294. Neither fits an int, and signed overflow is undefined, so the clamp cannot come
    // after a plain int addition.
    Form->Bar->SetParams(INT_MAX - 1, INT_MIN, INT_MAX);
    Form->Bar->SetLargeChange(INT_MAX);
    Native().Events.Scrolled(TScrollAction::PageUp, 0);
    CHECK(Form->Bar->Position() == INT_MAX);
    Form->Bar->SetPosition(INT_MIN + 1);
    Native().Events.Scrolled(TScrollAction::PageDown, 0);
    CHECK(Form->Bar->Position() == INT_MIN);
}

TEST_CASE_FIXTURE(TBar, "a bar the native side moved itself reports that position once")
{
    // Moved carries a position already reached, where Scrolled asks for a step. The second 77
    // equals what the control holds, so no handler runs.
    Native().Events.Moved(77);
    Native().Events.Moved(77);
    CHECK(Form->Changes == std::vector<int>{77});
    Native().Events.Moved(-3);
    CHECK(Form->Bar->Position() == 0);
    CHECK(Form->Changes == std::vector<int>{77, 0});
    CHECK(Shown());
}

TEST_CASE_FIXTURE(TBar, "an error in a handler of a code-made change reaches the caller, the position kept")
{
    Form->DuringChange = [] { throw ERangeError("handler failed"); };
    // The new position is stored before the handler runs, so the exception passing through does
    // not undo it.
    CHECK_THROWS_AS(Form->Bar->SetPosition(5), ERangeError);
    CHECK(Form->Bar->Position() == 5);
    CHECK(WidgetSet.Boxes.empty()); // the caller's to report
    Form->DuringChange = nullptr;
    Form->Bar->SetPosition(6);
    CHECK(Form->Changes == std::vector<int>{5, 6});
}

TEST_CASE_FIXTURE(TBar, "a bar set again from inside the native update reports each change once and ends as the outer")
{
    bool once = true;
    Native().DuringSetParams = [&] {
        // The flag is cleared before the inner call, whose own native update would otherwise enter
        // this hook again without end.
        if (std::exchange(once, false))
            Form->Bar->SetPosition(50);
    };
    Form->Bar->SetParams(100, 0, 300);
    Native().DuringSetParams = nullptr;
    // The inner 50 is set while the outer call is still updating the native bar, so it is reported
    // first; the outer 100 follows and is what remains.
    CHECK(Form->Changes == std::vector<int>{50, 100});
    CHECK(Form->Bar->Position() == 100);
    CHECK(Form->Bar->Max() == 300);
    CHECK(Shown());
}
