// SPDX-License-Identifier: MIT
#include "platform/forms/objects/WidgetSet.h"

#include "platform/base/numbers/Exception.h"

namespace {

// Keeps the program's current backend as a plain pointer that nothing here deletes: whoever
// installs a set must keep it alive until another, or null, takes its place.
TWidgetSet* Installed = nullptr;

} // namespace

TWidgetSet& WidgetSet()
{
    if (!Installed)
        throw EInvalidOperation("No widget set is installed: make the application object first");
    return *Installed;
}

bool HasWidgetSet()
{
    return Installed != nullptr;
}

TWidgetSet* InstallWidgetSet(TWidgetSet* Value)
{
    TWidgetSet* before = Installed;
    Installed = Value;
    return before;
}
