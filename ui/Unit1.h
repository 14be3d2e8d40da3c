// SPDX-License-Identifier: MIT
#pragma once
// The main window: the cube's picture, a scroll bar with a caption and a
// value label for each of the three angles, the distance and the size, and
// the author button.
#include "platform/base/numbers/Extended.h"
#include "platform/forms/objects/Button.h"
#include "platform/forms/objects/Form.h"
#include "platform/forms/objects/Image.h"
#include "platform/forms/objects/Label.h"
#include "platform/forms/objects/ScrollBar.h"

#include <string>
#include <string_view>

class TForm1 : public TForm {
public:
    TImage* Image1 = nullptr;
    TScrollBar* ScrollBar1 = nullptr;
    TScrollBar* ScrollBar2 = nullptr;
    TScrollBar* ScrollBar3 = nullptr;
    TScrollBar* ScrollBar4 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TScrollBar* ScrollBar5 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TButton* Button1 = nullptr;

    void ScrollBar1Change(TObject* Sender);
    void ScrollBar2Change(TObject* Sender);
    void ScrollBar3Change(TObject* Sender);
    void FormCreate(TObject* Sender);
    void ScrollBar4Change(TObject* Sender);
    void ScrollBar5Change(TObject* Sender);
    void Button1Click(TObject* Sender);

    // Names the fields and handlers the stored layout binds.
    explicit TForm1(const TOwnerKey& Key);
};

inline TForm1* Form1 = nullptr;

// The distance the window starts with; the stored layout shows the same.
constexpr Integer StartDistance = 200;

extern const char* const AuthorText;

// Gives ScrollBar4 the range of distances that keeps a cube of half edge
// Size in front of the eye: from trunc(sqrt(3·Size²)) + 5 to 20·Size.
void ApplyDistanceRange(Integer Size);

// The view state in words: "Куб: размер 10, расстояние 200, поворот X 0°, …".
std::string DescribeView();

// The stored layout of TForm1, as the build embeds it.
std::string_view Unit1Layout();
