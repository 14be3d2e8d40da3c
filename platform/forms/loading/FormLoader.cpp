// SPDX-License-Identifier: MIT
#include "platform/forms/loading/FormLoader.h"

#include "platform/forms/loading/ControlClasses.h"
#include "platform/forms/objects/Control.h"
#include "platform/forms/objects/Form.h"

#include <algorithm>
#include <set>

namespace {

// Runs Step; a platform error it raises becomes the layout's, at Line and What.
template <class F> void AtLine(int Line, const std::string& What, F Step)
{
    try {
        Step();
    } catch (const ELayoutError&) {
        // Already carries its own line and name, so it passes unchanged.
        throw;
    } catch (const Exception& E) {
        throw ELayoutError(Line, What, E.Message());
    }
}

} // namespace

void TFormLoader::Load(std::string_view Layout)
{
    // Must live until ResolveReferences is done: the pending references point at properties inside
    // this tree.
    const TLayoutObject root = ReadLayout(Layout);
    FLastLine = root.Line;
    if (root.ClassName != FForm.ClassName())
        throw ELayoutError(root.Line, root.ClassName, "the layout is not of the form class " + FForm.ClassName());
    FForm.Name = root.Name;
    // Leaves the form in its loading state until its Loaded at the end, so the controls are made
    // and filled while the form is still loading.
    LoadProperties(FForm, TForm::Properties(), root.Properties, FForm.ClassName());

    std::set<std::string> bound;
    for (const TLayoutObject& child : root.Children) {
        LoadControl(child);
        bound.insert(child.Name);
    }
    // Waits until every control is made, so a label may name a control that stands after it.
    ResolveReferences();
    // The reverse of the check in LoadControl: a field without an object is an error too. It has
    // no line of its own, so the furthest line reached is reported.
    for (const std::string& name : FForm.FieldNames(FKey))
        if (!bound.count(name))
            throw ELayoutError(FLastLine, name, "the form's field has no object in the layout");
    FForm.Loaded(FKey);
}

void TFormLoader::LoadControl(const TLayoutObject& Object)
{
    FLastLine = std::max(FLastLine, Object.Line);
    // Layouts are one level deep: the form holds controls, and a control holds none.
    if (!Object.Children.empty())
        throw ELayoutError(Object.Children.front().Line, Object.Children.front().Name,
                           Object.ClassName + " cannot hold controls");

    // Refused before anything is made, so an unknown name leaves no control behind on the form.
    if (!FForm.HasField(FKey, Object.Name))
        throw ELayoutError(Object.Line, Object.Name, "the form has no field of this name");
    const TControlClass* controlClass = FindControlClass(Object.ClassName);
    if (!controlClass)
        throw ELayoutError(Object.Line, Object.ClassName, "unknown control class");
    TControl& control = controlClass->Make(FForm);
    // Set before binding, as BindField is handed only the control, and ResolveReferences later
    // finds it by this name.
    control.Name = Object.Name;
    if (!FForm.BindField(FKey, control))
        throw ELayoutError(Object.Line, Object.Name, "the form's field of this name is not a " + Object.ClassName);
    LoadProperties(control, controlClass->Properties, Object.Properties, Object.ClassName);
    // Runs once all stored properties are set, whatever their order. An error here belongs to no
    // single property, so it is reported at the object's line.
    AtLine(Object.Line, Object.Name, [&] { control.Loaded(FKey); });
}

void TFormLoader::LoadProperties(TComponent& Target, const TPropertyTable& Table,
                                 const std::vector<TLayoutProperty>& Properties, const std::string& ClassName)
{
    Target.BeginLoading(FKey);
    for (const TLayoutProperty& p : Properties) {
        FLastLine = std::max(FLastLine, p.Line);
        // Searches the class's own table, then the inherited ones.
        const TPropertyTable::TSetter* set = Table.Find(p.Name);
        if (!set)
            throw ELayoutError(p.Line, p.Name, "unknown property of " + ClassName);
        AtLine(p.Line, p.Name, [&] { (*set)(Target, p, *this); });
    }
}

TNotifyEvent TFormLoader::HandlerFor(const TLayoutProperty& P)
{
    // A value that is not a name already fails in AsIdentifier; a name the form does not know
    // gives null here.
    const TNotifyEvent* handler = FForm.FindHandler(FKey, AsIdentifier(P));
    if (!handler)
        throw ELayoutError(P.Line, P.Name, "the form has no handler '" + P.Value.Text + "'");
    return *handler;
}

void TFormLoader::Later(const TLayoutProperty& P, std::function<void(TControl&)> Resolve)
{
    // Called for its check alone: a value of the wrong kind fails now, not after all controls are
    // loaded.
    AsIdentifier(P);
    FReferences.push_back({&P, std::move(Resolve)});
}

void TFormLoader::ResolveReferences()
{
    for (const TReference& r : FReferences) {
        const TLayoutProperty& p = *r.Property;
        // Null both when no component has the name and when the one found is not a control; either
        // way the error is the same.
        auto* target = dynamic_cast<TControl*>(FForm.FindComponent(p.Value.Text));
        if (!target)
            throw ELayoutError(p.Line, p.Name, "no control named '" + p.Value.Text + "'");
        // An error from the setter is reported at the property that made the reference, not at the
        // control it names.
        AtLine(p.Line, p.Name, [&] { r.Resolve(*target); });
    }
}
