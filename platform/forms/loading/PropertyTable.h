// SPDX-License-Identifier: MIT
#pragma once
// The stored properties of a class, as a stored layout names them: each
// with the type its value is read as and the setter it goes to. A class
// declares one table; the form loader reads every class through its table.
#include "platform/base/raster/Color.h"
#include "platform/base/text/LayoutReader.h"
#include "platform/forms/objects/Component.h"

#include <functional>
#include <map>
#include <string>

class TControl;

// What a value needs beyond itself while a form loads.
class TLoadContext {
public:
    virtual ~TLoadContext() = default;
    // What the steps only a loader may take need.
    virtual const TLoadKey& Key() const = 0;
    // The form's handler P's value names; ELayoutError if it has none.
    virtual TNotifyEvent HandlerFor(const TLayoutProperty& P) = 0;
    // Gives Resolve the control P's value names once every control of the
    // layout exists (it may stand later); ELayoutError if none has the name.
    virtual void Later(const TLayoutProperty& P, std::function<void(TControl&)> Resolve) = 0;
};

// The value read as its type; ELayoutError naming P otherwise.
int AsInteger(const TLayoutProperty& P);
const std::string& AsString(const TLayoutProperty& P);
const std::string& AsIdentifier(const TLayoutProperty& P);
TColor AsColor(const TLayoutProperty& P);

class TPropertyTable {
public:
    using TSetter = std::function<void(TComponent& Target, const TLayoutProperty& P, TLoadContext& Context)>;

    // A class's table starts with the properties of the class it derives from.
    explicit TPropertyTable(const TPropertyTable* AInherited = nullptr) : FInherited(AInherited) {}

    // The setter of a property of this class or an inherited one; null if neither has it.
    const TSetter* Find(const std::string& Name) const;

    TPropertyTable& Add(const std::string& Name, TSetter Setter);

    // An integer; Valid, if given, refuses a value with Problem.
    template <class T>
    TPropertyTable& Integer(const std::string& Name, void (T::*Set)(int), bool (*Valid)(int) = nullptr,
                            const char* Problem = nullptr)
    {
        return Add(Name, [Set, Valid, Problem](TComponent& Target, const TLayoutProperty& P, TLoadContext&) {
            const int value = AsInteger(P);
            if (Valid && !Valid(value))
                throw ELayoutError(P.Line, P.Name, Problem);
            (dynamic_cast<T&>(Target).*Set)(value);
        });
    }

    // A design value, which only the loader may set.
    template <class T>
    TPropertyTable& Integer(const std::string& Name, void (T::*Set)(const TLoadKey&, int),
                            bool (*Valid)(int) = nullptr, const char* Problem = nullptr)
    {
        return Add(Name, [Set, Valid, Problem](TComponent& Target, const TLayoutProperty& P, TLoadContext& Context) {
            const int value = AsInteger(P);
            if (Valid && !Valid(value))
                throw ELayoutError(P.Line, P.Name, Problem);
            (dynamic_cast<T&>(Target).*Set)(Context.Key(), value);
        });
    }

    template <class T>
    TPropertyTable& String(const std::string& Name, void (T::*Set)(const TLoadKey&, const std::string&))
    {
        return Add(Name, [Set](TComponent& Target, const TLayoutProperty& P, TLoadContext& Context) {
            (dynamic_cast<T&>(Target).*Set)(Context.Key(), AsString(P));
        });
    }

    template <class T> TPropertyTable& String(const std::string& Name, void (T::*Set)(const std::string&))
    {
        return Add(Name, [Set](TComponent& Target, const TLayoutProperty& P, TLoadContext&) {
            (dynamic_cast<T&>(Target).*Set)(AsString(P));
        });
    }

    template <class T> TPropertyTable& Color(const std::string& Name, void (T::*Set)(TColor))
    {
        return Add(Name, [Set](TComponent& Target, const TLayoutProperty& P, TLoadContext&) {
            (dynamic_cast<T&>(Target).*Set)(AsColor(P));
        });
    }

    // A handler of the form, by name.
    template <class T> TPropertyTable& Event(const std::string& Name, TNotifyEvent T::*Event)
    {
        return Add(Name, [Event](TComponent& Target, const TLayoutProperty& P, TLoadContext& Context) {
            dynamic_cast<T&>(Target).*Event = Context.HandlerFor(P);
        });
    }

    // Another control of the form, by name.
    template <class T> TPropertyTable& Reference(const std::string& Name, void (T::*Set)(TControl*))
    {
        return Add(Name, [Set](TComponent& Target, const TLayoutProperty& P, TLoadContext& Context) {
            T& target = dynamic_cast<T&>(Target);
            Context.Later(P, [&target, Set](TControl& Control) { (target.*Set)(&Control); });
        });
    }

    // Left, Top, Width and Height, the sizes not negative.
    template <class TSetter>
    TPropertyTable& Bounds(TSetter SetLeft, TSetter SetTop, TSetter SetWidth, TSetter SetHeight)
    {
        const auto size = [](int Value) { return Value >= 0; };
        return Integer("Left", SetLeft).Integer("Top", SetTop).Integer("Width", SetWidth, size, "negative size")
            .Integer("Height", SetHeight, size, "negative size");
    }

private:
    const TPropertyTable* FInherited;
    std::map<std::string, TSetter> FSetters;
};
