// SPDX-License-Identifier: MIT
#include "platform/forms/objects/ScrollBar.h"

#include "platform/base/numbers/Exception.h"
#include "platform/forms/objects/WidgetSet.h"

#include <algorithm>
#include <string>

TScrollBar::TScrollBar(const TOwnerKey& Key)
    : TControl(Key, [this](TFormPeer& Parent) { return WidgetSet().MakeScrollBar(Parent, *this); })
{
    // The peer was made in the base constructor, before these fields had their defaults, so it
    // gets them only now.
    Bar().SetParams(FPosition, FMin, FMax, FSmallChange, FLargeChange);
}

void TScrollBar::SetPosition(int Value)
{
    // Stored values may come in any order: position 150 set before maximum 200 would be clamped to
    // the default 100 and stay there.
    if (Loading())
        FStored.Position = Value;
    else
        SetParams(Value, Min(), Max());
}

void TScrollBar::SetMin(int Value)
{
    if (Loading())
        FStored.Min = Value;
    else
        SetParams(Position(), Value, Max());
}

void TScrollBar::SetMax(int Value)
{
    if (Loading())
        FStored.Max = Value;
    else
        SetParams(Position(), Min(), Value);
}

void TScrollBar::SetSmallChange(int Value)
{
    FSmallChange = Value;
    Bar().SetParams(FPosition, FMin, FMax, FSmallChange, FLargeChange);
}

void TScrollBar::SetLargeChange(int Value)
{
    FLargeChange = Value;
    Bar().SetParams(FPosition, FMin, FMax, FSmallChange, FLargeChange);
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax)
{
    // Compares positions after clamping: narrowing 0..100 to 0..50 moves 80 to 50 and runs
    // OnChange, while 30 stays and runs nothing.
    const int before = Position();
    LoadParams(APosition, AMin, AMax);
    if (Position() != before)
        Change();
}

void TScrollBar::Loaded(const TLoadKey& Key)
{
    if (FStored.Max < FStored.Min)
        throw EInvalidOperation("scroll bar range is empty");
    if (FStored.Position < FStored.Min || FStored.Position > FStored.Max)
        throw EInvalidOperation("scroll bar position outside its range");
    // LoadParams rather than SetParams, so loading runs no OnChange; the checks above raise where
    // LoadParams would clamp a stray position.
    LoadParams(FStored.Position, FStored.Min, FStored.Max);
    TControl::Loaded(Key);
}

void TScrollBar::LoadParams(int APosition, int AMin, int AMax)
{
    // Raised before anything is stored, so the old setting survives; std::clamp below also needs
    // ordered bounds.
    if (AMax < AMin)
        throw EInvalidOperation("Scroll bar range " + std::to_string(AMin) + ".." + std::to_string(AMax) +
                                " is empty");
    const int position = std::clamp(APosition, AMin, AMax);
    // If this call takes number 1 and a handler inside the bar's update sets again, the counter
    // reaches 2 and the mismatch below shows it.
    const unsigned setting = ++FSettings;
    FMin = AMin;
    FMax = AMax;
    FPosition = position;
    Bar().SetParams(FPosition, FMin, FMax, FSmallChange, FLargeChange);
    // Set again from inside the native bar's update (a handler it ran):
    // this setting began first but ends last, so its values stand.
    if (setting != FSettings) {
        FMin = AMin;
        FMax = AMax;
        FPosition = position;
        Bar().SetParams(FPosition, FMin, FMax, FSmallChange, FLargeChange);
    }
}

void TScrollBar::Scrolled(TScrollAction Action, int TrackPosition)
{
    // In 64 bits: a step past the end of int's range still clamps.
    const auto step = [this](long long Delta) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(FPosition) + Delta, FMin, FMax));
    };
    switch (Action) {
    // Down lowers the position. The step is widened before the minus, since negating the smallest
    // int would overflow.
    case TScrollAction::LineDown: Moved(step(-static_cast<long long>(FSmallChange))); break;
    case TScrollAction::LineUp: Moved(step(FSmallChange)); break;
    case TScrollAction::PageDown: Moved(step(-static_cast<long long>(FLargeChange))); break;
    case TScrollAction::PageUp: Moved(step(FLargeChange)); break;
    case TScrollAction::ToMin: Moved(FMin); break;
    case TScrollAction::ToMax: Moved(FMax); break;
    // The tracked position goes in as reported; Moved clamps it.
    case TScrollAction::Track: Moved(TrackPosition); break;
    }
}

void TScrollBar::Moved(int Value)
{
    const int position = std::clamp(Value, FMin, FMax);
    // FPosition is stored before the bar is updated, so a report of that same position from within
    // the update ends here without a second event.
    if (position == FPosition)
        return;
    FPosition = position;
    Bar().SetParams(FPosition, FMin, FMax, FSmallChange, FLargeChange);
    // Comes last, so the handler finds field and bar already agreeing, and an error it raises
    // leaves them so.
    Change();
}

void TScrollBar::Change()
{
    // Calling an empty std::function would throw.
    if (OnChange)
        OnChange(this);
}
