// SPDX-License-Identifier: MIT
// The density rule, the same on every backend: the font by the screen's
// pixels per inch over the layout's, rounded half away from zero, then
// every place and size by the new text height over the stored one; and a
// form that follows its window to screens of other densities.
#include "platform/forms/objects/Form.h"
#include "platform/forms/objects/Image.h"
#include "tests/forms/FormsFixture.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

namespace {

std::string DenseLayout(int PixelsPerInch)
{
    return "object DenseForm: TDenseForm\n"
           "  Left = 93\n  Top = 101\n  Width = 529\n  Height = 467\n"
           "  Font.Height = -11\n  PixelsPerInch = " +
           std::to_string(PixelsPerInch) +
           "\n  TextHeight = 13\n"
           "  object Picture: TImage\n    Left = 88\n    Top = 136\n    Width = 409\n    Height = 297\n  end\n"
           "end\n";
}

class TDenseForm : public TForm {
public:
    TImage* Picture = nullptr;
    std::vector<std::pair<int, int>> DensityChanges;

    TDenseForm(const TOwnerKey& Key, int PixelsPerInch) : TForm(Key, "TDenseForm", DenseLayout(PixelsPerInch))
    {
        Field("Picture", Picture);
        OnAfterMonitorDpiChanged = [this](TObject*, int Old, int New) { DensityChanges.emplace_back(Old, New); };
    }
};

struct TDensity : TFormsFixture {
    ~TDensity() { delete Form; }
    // A headless window opens on a 96-ppi screen.
    TDenseForm& Built(int LayoutDensity = 96)
    {
        Application->CreateForm(Form, LayoutDensity);
        return *Form;
    }
    TDenseForm* Form = nullptr;
};

} // namespace

TEST_CASE_FIXTURE(TDensity, "the layout scales to the screen's density by the font's text height")
{
    // The headless font measures |height| + 2, so each row's text height follows its font.
    struct TRow {
        int Density;
        int FontHeight, TextHeight;
        THeadlessBounds Picture;
        int ClientWidth, ClientHeight;
    };
    const TRow rows[] = {
        {96, -11, 13, {88, 136, 409, 297}, 521, 440},
        {72, -8, 10, {68, 105, 315, 228}, 401, 338},     // -8.25: towards zero is also nearest
        {120, -14, 16, {108, 167, 503, 366}, 641, 542},  // -13.75: to nearest, not towards zero
        {127, -15, 17, {115, 178, 535, 388}, 681, 575},  // a factor of 1.32: -14.55 rounds up
        {144, -17, 19, {129, 199, 598, 434}, 761, 643},  // -16.5: half away from zero
        {192, -22, 24, {162, 251, 755, 548}, 962, 812},
    };
    for (const TRow& row : rows) {
        CAPTURE(row.Density);
        delete Form;
        Form = nullptr;
        Built();
        HeadlessPeer<THeadlessForm>(*Form).MoveToScreen(row.Density);
        CHECK(Form->PixelsPerInch() == row.Density);
        CHECK(Form->Font().Height == row.FontHeight);
        CHECK(HeadlessPeer<THeadlessForm>(*Form).Font.Height == row.FontHeight);
        const THeadlessBounds picture{Form->Picture->Left(), Form->Picture->Top(), Form->Picture->Width(),
                                      Form->Picture->Height()};
        CHECK(picture == row.Picture);
        CHECK(HeadlessPeer<THeadlessImage>(*Form->Picture).Bounds == row.Picture);
        CHECK(Form->ClientWidth() == row.ClientWidth);
        CHECK(Form->ClientHeight() == row.ClientHeight);
        CHECK(HeadlessPeer<THeadlessForm>(*Form).ClientWidth == row.ClientWidth);
        // The window's stored place is device pixels whatever the density.
        CHECK((HeadlessPeer<THeadlessForm>(*Form).Left == 93 && HeadlessPeer<THeadlessForm>(*Form).Top == 101));
    }
}

TEST_CASE_FIXTURE(TDensity, "a move to a denser screen lays out again once, with a blank bitmap of the new size")
{
    TDenseForm& form = Built();
    form.Picture->Canvas(); // drawn on: a bitmap of 409 x 297
    REQUIRE(form.Picture->Bitmap() != nullptr);
    auto& window = HeadlessPeer<THeadlessForm>(form);
    const int layouts = window.Layouts;

    window.MoveToScreen(96); // the same density: nothing to do
    CHECK(window.Layouts == layouts);
    CHECK(form.DensityChanges.empty());

    window.MoveToScreen(144);
    CHECK(window.Layouts == layouts + 1);
    CHECK(form.DensityChanges == std::vector<std::pair<int, int>>{{96, 144}});
    CHECK(form.Picture->Width() == 598);
    CHECK(form.Picture->Bitmap() == nullptr); // blank until drawn at the new size
    CHECK(HeadlessPeer<THeadlessImage>(*form.Picture).Shown == nullptr);

    window.MoveToScreen(96);
    CHECK(form.DensityChanges == std::vector<std::pair<int, int>>{{96, 144}, {144, 96}});
    CHECK(form.Picture->Width() == 409);
}

TEST_CASE_FIXTURE(TDensity, "a native side that needs a new layout at the same density gets it, the sizes unchanged")
{
    // A device ratio that changed where the density did not (a Wayland
    // output of scale 2 beside one of scale 1 under a named factor).
    for (int layoutDensity : {96, 0}) {
        CAPTURE(layoutDensity);
        delete Form;
        Form = nullptr;
        TDenseForm& form = Built(layoutDensity);
        auto& window = HeadlessPeer<THeadlessForm>(form);
        const int layouts = window.Layouts;
        window.Stale = true;
        window.MoveToScreen(96);
        CHECK(window.Layouts == layouts + 1);
        CHECK(form.Picture->Width() == 409); // laid out again, not magnified again
        CHECK(form.Picture->Height() == 297);
        CHECK(form.Font().Height == -11);
    }
}

TEST_CASE_FIXTURE(TDensity, "a layout that names no density keeps its design on every screen")
{
    TDenseForm& form = Built(0);
    HeadlessPeer<THeadlessForm>(form).MoveToScreen(144);
    CHECK(form.Font().Height == -11);
    CHECK(form.Picture->Width() == 409);
    CHECK(form.DensityChanges.empty());
}
