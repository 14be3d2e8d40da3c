// SPDX-License-Identifier: MIT
#include "platform/forms/loading/PropertyTable.h"

// Reads layout values as typed ones and keeps each class's setters by name. The readers check the
// value's kind first and raise an error with the property's line and name on a mismatch, so a
// setter never runs with a value of the wrong kind.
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

TColor AsColor(const TLayoutProperty& P)
{
    if (P.Value.Kind == TLayoutValue::TKind::Integer) {
        if (P.Value.IntValue < 0 || P.Value.IntValue > 0xFFFFFF)
            throw ELayoutError(P.Line, P.Name, "colour out of range");
        // Stored colours are 0x00BBGGRR.
        const auto v = static_cast<TColor>(P.Value.IntValue);
        // Swaps the outer bytes and keeps the middle one: a stored 0xFF8040 becomes 0x4080FF.
        return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    }
    // Anything but an integer must be a name, and only the three below are known.
    const std::string& name = AsIdentifier(P);
    if (name == "clBtnFace")
        return clBtnFace;
    if (name == "clWhite")
        return clWhite;
    if (name == "clBlack")
        return clBlack;
    throw ELayoutError(P.Line, P.Name, "unknown colour '" + name + "'");
}

const TPropertyTable::TSetter* TPropertyTable::Find(const std::string& Name) const
{
    // The class's own entry comes first, so it hides an inherited one of the same name.
    if (const auto found = FSetters.find(Name); found != FSetters.end())
        return &found->second;
    return FInherited ? FInherited->Find(Name) : nullptr;
}

TPropertyTable& TPropertyTable::Add(const std::string& Name, TSetter Setter)
{
    // Adding a name twice keeps the later setter.
    FSetters[Name] = std::move(Setter);
    return *this;
}
