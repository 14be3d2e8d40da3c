// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include "geometry/TrigTables.h"
#include "geometry/ViewState.h"
#include "geometry/Viewport.h"
#include "platform/base/raster/Canvas.h"
#include "platform/forms/application/MessageBox.h"
#include "render/Cube.h"

#include <string>

// Connects the window's controls to a shared view state and has the cube redrawn from it. The
// constructor installs the viewport and binds the layout's names, and FormCreate then sets the
// starting size and distance and draws the first picture. After that, a scroll bar change stores
// its position in the view state, updates a value label and calls DrawCube. Form1 must point to
// the window before FormCreate runs, because the range helper and the viewport reach the controls
// through it.
const char* const AuthorText =
    "Кубик: программа команды Kubik https://kubik.example.org https://kubik.example.org/source";

namespace {

// The drawing's picture is always the current Form1's Image1.
class TImage1Viewport final : public TViewport {
public:
    // Form1 is looked up on every call, so this object can be constructed while Form1 is still
    // null.
    Integer Width() const override { return Form1->Image1->Width(); }
    Integer Height() const override { return Form1->Image1->Height(); }
    TCanvas* Canvas() override { return Form1->Image1->Canvas(); }
};

TImage1Viewport Image1Viewport;

} // namespace

TForm1::TForm1(const TOwnerKey& Key) : TForm(Key, "TForm1", std::string(Unit1Layout()))
{
    // The viewport has static storage, so this pointer stays valid after the constructor returns.
    Viewport = &Image1Viewport;
    Field("Image1", Image1);
    Field("ScrollBar1", ScrollBar1);
    Field("ScrollBar2", ScrollBar2);
    Field("ScrollBar3", ScrollBar3);
    Field("ScrollBar4", ScrollBar4);
    Field("Label1", Label1);
    Field("Label2", Label2);
    Field("Label3", Label3);
    Field("Label4", Label4);
    Field("ScrollBar5", ScrollBar5);
    Field("Label5", Label5);
    Field("Label6", Label6);
    Field("Label7", Label7);
    Field("Label8", Label8);
    Field("Label9", Label9);
    Field("Label10", Label10);
    Field("Button1", Button1);

    Handler("ScrollBar1Change", &TForm1::ScrollBar1Change);
    Handler("ScrollBar2Change", &TForm1::ScrollBar2Change);
    Handler("ScrollBar3Change", &TForm1::ScrollBar3Change);
    Handler("FormCreate", &TForm1::FormCreate);
    Handler("ScrollBar4Change", &TForm1::ScrollBar4Change);
    Handler("ScrollBar5Change", &TForm1::ScrollBar5Change);
    Handler("Button1Click", &TForm1::Button1Click);

    // On a screen of another density the image comes back blank at its new
    // size: the same view, drawn again.
    OnAfterMonitorDpiChanged = [](TObject*, int, int) { DrawCube(CubeSize); };
}

// For Size 10, sqrt(300) truncates to 17, giving a minimum of 22 and a maximum of 200. Size must
// be at least 1, since 0 would put the minimum at 5 and the maximum at 0.
void ApplyDistanceRange(Integer Size)
{
    const Integer minimum = IAdd(Trunc(FSqrt(IMul(IMul(3, Size), Size))), 5);
    const Integer maximum = IMul(20, Size);
    Form1->ScrollBar4->SetRange(minimum, maximum);
}

// What the picture shows, for assistive technology.
std::string DescribeView()
{
    return "Куб: размер " + std::to_string(CubeSize) + ", расстояние " + std::to_string(Distance) +
           ", поворот X " + std::to_string(AngleX) + "°, Y " + std::to_string(AngleY) + "°, Z " +
           std::to_string(AngleZ) + "°";
}

void TForm1::FormCreate(TObject*)
{
    Image1->OnDescribe = DescribeView;
    CubeSize = 10;
    // 200 is also the upper end of the range for size 10.
    Distance = StartDistance;
    ApplyDistanceRange(CubeSize);
    BuildTrigTables();
    DrawCube(CubeSize);
}

// The angle must be stored before drawing, as DrawCube is passed only the size.
void TForm1::ScrollBar1Change(TObject*)
{
    AngleX = ScrollBar1->Position();
    Label7->SetCaption(std::to_string(AngleX));
    DrawCube(CubeSize);
}

void TForm1::ScrollBar2Change(TObject*)
{
    AngleY = ScrollBar2->Position();
    Label8->SetCaption(std::to_string(AngleY));
    DrawCube(CubeSize);
}

void TForm1::ScrollBar3Change(TObject*)
{
    AngleZ = ScrollBar3->Position();
    Label9->SetCaption(std::to_string(AngleZ));
    DrawCube(CubeSize);
}

void TForm1::ScrollBar4Change(TObject*)
{
    Distance = ScrollBar4->Position();
    Label10->SetCaption(std::to_string(Distance));
    DrawCube(CubeSize);
}

void TForm1::ScrollBar5Change(TObject*)
{
    // Set before the range changes, because ScrollBar4's handler draws with CubeSize. Going from
    // size 10 to 5 lowers the maximum distance from 200 to 100.
    CubeSize = ScrollBar5->Position();
    Label6->SetCaption(std::to_string(CubeSize));
    // May move ScrollBar4, whose handler then draws at the new size first.
    ApplyDistanceRange(CubeSize);
    // Needed when the distance still fits the new range and ScrollBar4 does not move.
    DrawCube(CubeSize);
}

void TForm1::Button1Click(TObject*)
{
    ShowMessage(AuthorText);
}
