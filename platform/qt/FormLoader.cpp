// SPDX-License-Identifier: MIT
#include "platform/qt/FormLoader.h"

#include "platform/qt/Button.h"
#include "platform/qt/DisplayScale.h"
#include "platform/qt/Form.h"
#include "platform/qt/Image.h"
#include "platform/qt/Label.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/ScrollBar.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {

// The window system's frame around the client area of the stored outer size.
constexpr int FrameWidth = 4;
// Counted once in the outer height, while FrameWidth is counted on both sides.
constexpr int CaptionHeight = 19;

// The three readers below check the kind of a value before using it, and their error carries the
// property's own line and name. Nothing is converted between kinds: a number written as a string
// is refused.
int AsInteger(const TLayoutProperty& P)
{
    if (P.Value.Kind != TLayoutValue::TKind::Integer)
        throw ELayoutError(P.Line, P.Name, "expected an integer");
    return static_cast<int>(P.Value.IntValue);
}

const std::string& AsString(const TLayoutProperty& P)
{
    if (P.Value.Kind != TLayoutValue::TKind::String)
        throw ELayoutError(P.Line, P.Name, "expected a string");
    return P.Value.Text;
}

const std::string& AsIdentifier(const TLayoutProperty& P)
{
    if (P.Value.Kind != TLayoutValue::TKind::Identifier)
        throw ELayoutError(P.Line, P.Name, "expected a name");
    return P.Value.Text;
}

// Takes a number or one of three names. A value of another kind ends in the error AsIdentifier
// raises.
TColor AsColor(const TLayoutProperty& P)
{
    if (P.Value.Kind == TLayoutValue::TKind::Integer) {
        if (P.Value.IntValue < 0 || P.Value.IntValue > 0xFFFFFF)
            throw ELayoutError(P.Line, P.Name, "colour out of range");
        // Stored colours are 0x00BBGGRR.
        const auto v = static_cast<TColor>(P.Value.IntValue);
        // Swaps the outer bytes and leaves green in place, giving the 0x00RRGGBB order ToQColor
        // splits: stored 0xFF8000 becomes 0x0080FF.
        return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    }
    const std::string& name = AsIdentifier(P);
    if (name == "clBtnFace")
        return clBtnFace;
    if (name == "clWhite")
        return clWhite;
    if (name == "clBlack")
        return clBlack;
    throw ELayoutError(P.Line, P.Name, "unknown colour '" + name + "'");
}

[[noreturn]] void UnknownProperty(const TLayoutProperty& P, const std::string& ClassName)
{
    throw ELayoutError(P.Line, P.Name, "unknown property of " + ClassName);
}

QColor ToQColor(TColor Color)
{
    // This value stands for the palette's button colour at the time of the call, so it must be
    // caught before the split into channels.
    if (Color == clBtnFace)
        return QApplication::palette().color(QPalette::Button);
    return QColor((Color >> 16) & 0xFF, (Color >> 8) & 0xFF, Color & 0xFF);
}

struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // Returns false for a property that is no place or size, so that the caller goes on to its own
    // names. What the layout leaves out stays 0.
    bool Take(const TLayoutProperty& P)
    {
        if (P.Name == "Left")
            Left = AsInteger(P);
        else if (P.Name == "Top")
            Top = AsInteger(P);
        else if (P.Name == "Width")
            Width = AsInteger(P);
        else if (P.Name == "Height")
            Height = AsInteger(P);
        else
            return false;
        // Zero is accepted, and Left and Top may be negative.
        if ((P.Name == "Width" || P.Name == "Height") && AsInteger(P) < 0)
            throw ELayoutError(P.Line, P.Name, "negative size");
        return true;
    }
};

} // namespace

// The order of the steps matters: references need every control to exist, Scale needs every
// control's stored bounds, and ApplyToWindow needs the ratio that scaling sets. An error leaves by
// exception at the step that met it, with the earlier steps' changes still in the form.
void TFormLoader::Load()
{
    const TLayoutObject root = ReadLayout(FForm.FLayout);
    // The furthest line reached so far. A field without an object has no line of its own, so its
    // error reports this one.
    FLastLine = root.Line;
    if (root.ClassName != FForm.FClassName)
        throw ELayoutError(root.Line, root.ClassName, "the layout is not of the form class " + FForm.FClassName);
    FForm.Name = root.Name;
    LoadForm(root);

    // LoadControl refuses an object without a field; this set serves the opposite check, for a
    // field without an object.
    std::set<std::string> bound;
    for (const TLayoutObject& child : root.Children) {
        LoadControl(child);
        bound.insert(child.Name);
    }
    ResolveReferences();
    for (const auto& [name, assign] : FForm.FFields)
        if (!bound.count(name))
            throw ELayoutError(FLastLine, name, "the form's field has no object in the layout");

    Scale();
    ApplyToWindow();
}

void TFormLoader::LoadForm(const TLayoutObject& Object)
{
    // Collected apart from the form's members, because the client size can be worked out only when
    // the whole outer size is known.
    TBounds outer;
    for (const TLayoutProperty& p : Object.Properties) {
        FLastLine = std::max(FLastLine, p.Line);
        if (outer.Take(p))
            continue;
        if (p.Name == "Caption")
            FForm.FCaption = AsString(p);
        else if (p.Name == "Color")
            FForm.FColor = AsColor(p);
        else if (p.Name == "Font.Name")
            FForm.FFont.Name = AsString(p);
        else if (p.Name == "Font.Height") {
            FForm.FFont.Height = AsInteger(p);
            // Negative heights are valid, down to -1000; only zero and larger magnitudes are
            // refused.
            if (FForm.FFont.Height == 0 || FForm.FFont.Height < -1000 || FForm.FFont.Height > 1000)
                throw ELayoutError(p.Line, p.Name, "font height out of range");
        } else if (p.Name == "PixelsPerInch") {
            // Zero is allowed here and for TextHeight: either one makes ScaleTo keep the stored
            // sizes.
            FForm.FPixelsPerInch = AsInteger(p);
            if (FForm.FPixelsPerInch < 0)
                throw ELayoutError(p.Line, p.Name, "negative density");
        } else if (p.Name == "TextHeight") {
            FForm.FTextHeight = AsInteger(p);
            if (FForm.FTextHeight < 0)
                throw ELayoutError(p.Line, p.Name, "negative text height");
        } else if (p.Name == "OnCreate") {
            // Handlers are looked up at once, so the form must have registered them before the
            // load begins.
            const auto handler = FForm.FHandlers.find(AsIdentifier(p));
            if (handler == FForm.FHandlers.end())
                throw ELayoutError(p.Line, p.Name, "the form has no handler '" + p.Value.Text + "'");
            FForm.OnCreate = handler->second;
        } else
            UnknownProperty(p, FForm.FClassName);
    }
    FForm.FLeft = outer.Left;
    FForm.FTop = outer.Top;
    // An outer size of 408 by 327 leaves 400 by 300: 8 off the width, 8 and 19 off the height. An
    // outer size smaller than the frame gives 0, not a negative size.
    FForm.FClientWidth = std::max(0, outer.Width - 2 * FrameWidth);
    FForm.FClientHeight = std::max(0, outer.Height - 2 * FrameWidth - CaptionHeight);
}

// Makes one control, binds it to its field, then applies its properties. Bounds and scroll range
// are gathered along the way and set at the end, so the order of properties in the layout does not
// matter for them.
void TFormLoader::LoadControl(const TLayoutObject& Object)
{
    FLastLine = std::max(FLastLine, Object.Line);
    if (!Object.Children.empty())
        throw ELayoutError(Object.Children.front().Line, Object.Children.front().Name,
                           Object.ClassName + " cannot hold controls");

    // Looked up before the control is made, so an unknown name creates nothing.
    const auto field = FForm.FFields.find(Object.Name);
    if (field == FForm.FFields.end())
        throw ELayoutError(Object.Line, Object.Name, "the form has no field of this name");

    // At most one of the typed pointers gets set. The property tests below use them to tell which
    // class they deal with.
    TControl* control = nullptr;
    TLabel* label = nullptr;
    TButton* button = nullptr;
    TScrollBar* bar = nullptr;
    if (Object.ClassName == "TImage")
        control = &FForm.Make<TImage>();
    else if (Object.ClassName == "TLabel")
        control = label = &FForm.Make<TLabel>();
    else if (Object.ClassName == "TButton")
        control = button = &FForm.Make<TButton>();
    else if (Object.ClassName == "TScrollBar")
        control = bar = &FForm.Make<TScrollBar>();
    else
        throw ELayoutError(Object.Line, Object.ClassName, "unknown control class");
    control->Name = Object.Name;
    // The call runs the cast set up by TForm::Field. A field of another class is left null and the
    // build stops here.
    if (!field->second(control))
        throw ELayoutError(Object.Line, Object.Name, "the form's field of this name is not a " + Object.ClassName);

    auto handlerFor = [this](const TLayoutProperty& P) {
        const auto handler = FForm.FHandlers.find(AsIdentifier(P));
        if (handler == FForm.FHandlers.end())
            throw ELayoutError(P.Line, P.Name, "the form has no handler '" + P.Value.Text + "'");
        return handler->second;
    };

    TImage* image = dynamic_cast<TImage*>(control);
    TBounds bounds;
    // The range and position of a bar whose layout does not give them. They wait in locals because
    // a Position of 150 may come before the Max of 200 that permits it.
    int min = 0, max = 100, position = 0;
    for (const TLayoutProperty& p : Object.Properties) {
        FLastLine = std::max(FLastLine, p.Line);
        if (bounds.Take(p))
            continue;
        // Each test pairs a name with a class, so a name known for one class is still refused on
        // another: Hint on a TButton reaches UnknownProperty.
        if (p.Name == "Caption" && label)
            label->SetCaption(AsString(p));
        else if (p.Name == "FocusControl" && label)
            FReferences.push_back({label, AsIdentifier(p), p.Line});
        else if (p.Name == "Hint" && image)
            image->SetHint(AsString(p));
        else if (p.Name == "Caption" && button)
            button->SetCaption(AsString(p));
        else if (p.Name == "TabOrder" && (button || bar)) {
            // A negative order would drop the control from the chain built in ApplyToWindow, which
            // takes orders from 0 up.
            if (AsInteger(p) < 0)
                throw ELayoutError(p.Line, p.Name, "negative tab order");
            control->SetTabOrder(AsInteger(p));
        } else if (p.Name == "OnClick" && button)
            button->OnClick = handlerFor(p);
        else if (p.Name == "OnChange" && bar)
            bar->OnChange = handlerFor(p);
        else if (p.Name == "Min" && bar)
            min = AsInteger(p);
        else if (p.Name == "Max" && bar)
            max = AsInteger(p);
        else if (p.Name == "Position" && bar)
            position = AsInteger(p);
        else if (p.Name == "SmallChange" && bar)
            bar->SetSmallChange(AsInteger(p));
        else if (p.Name == "LargeChange" && bar)
            bar->SetLargeChange(AsInteger(p));
        else if (p.Name == "PageSize" && bar)
            bar->SetPageSize(AsInteger(p));
        else
            UnknownProperty(p, Object.ClassName);
    }
    if (bar) {
        // Equal ends pass, leaving a single valid position.
        if (max < min)
            throw ELayoutError(Object.Line, Object.Name, "scroll bar range is empty");
        if (position < min || position > max)
            throw ELayoutError(Object.Line, Object.Name, "scroll bar position outside its range");
        bar->LoadParams(position, min, max);
    }
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void TFormLoader::ResolveReferences()
{
    for (const TReference& r : FReferences) {
        // The cast gives null both for a name not found and for a component that is no control, so
        // one error covers both.
        auto* target = dynamic_cast<TControl*>(FForm.FindComponent(r.Target));
        if (!target)
            throw ELayoutError(r.Line, "FocusControl", "no control named '" + r.Target + "'");
        r.Label->SetFocusControl(target);
    }
}

// Records the design before ScaleTo overwrites the form's and the controls' sizes. Later changes
// of density start from this record too.
void TFormLoader::Scale()
{
    TForm& f = FForm;
    TForm::TDesign& d = f.FDesign;
    d.FontHeight = f.FFont.Height;
    d.PixelsPerInch = f.FPixelsPerInch;
    d.TextHeight = f.FTextHeight;
    d.ClientWidth = f.FClientWidth;
    d.ClientHeight = f.FClientHeight;
    d.Controls.clear();
    for (int i = 0; i < f.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(f.Components(i)))
            d.Controls.push_back({c, c->Left(), c->Top(), c->Width(), c->Height()});
    f.ScaleTo(PixelsPerInchOf(f.FWindow->screen(), DeviceRatioOf(f.FWindow)));
}

void TFormLoader::ApplyToWindow()
{
    TForm& f = FForm;
    f.FWindow->setWindowTitle(QString::fromStdString(f.FCaption));
    // Changes a copy of the palette, so the area's other colour roles stay as they are.
    QPalette palette = f.FClient->palette();
    palette.setColor(QPalette::Window, ToQColor(f.FColor));
    f.FClient->setPalette(palette);

    std::vector<TControl*> chain;
    for (int i = 0; i < f.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(f.Components(i)); c && c->TabOrder() >= 0)
            chain.push_back(c);

    // Controls of equal order keep the order they were made in: orders 1, 0, 1 give second, first,
    // third.
    std::stable_sort(chain.begin(), chain.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    // Qt links two widgets per call, so the pairs must run from front to back. A chain of fewer
    // than two needs no call.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1]->Widget(), chain[i]->Widget());

    // The stored place is in device pixels, whatever the density.
    f.FWindow->move(ToLogical(f.FLeft, f.FRatio), ToLogical(f.FTop, f.FRatio));
}
