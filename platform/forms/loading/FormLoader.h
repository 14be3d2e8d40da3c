// SPDX-License-Identifier: MIT
#pragma once
// Builds a form's controls from its stored layout, each class's stored
// properties read through its table. Internal to the platform.
#include "platform/forms/loading/PropertyTable.h"

#include <string>
#include <string_view>
#include <vector>

class TForm;

class TFormLoader final : public TLoadContext {
public:
    explicit TFormLoader(TForm& AForm) : FForm(AForm) {}
    // Raises ELayoutError naming the line and what it chokes on.
    void Load(std::string_view Layout);

    const TLoadKey& Key() const override { return FKey; }
    TNotifyEvent HandlerFor(const TLayoutProperty& P) override;
    void Later(const TLayoutProperty& P, std::function<void(TControl&)> Resolve) override;

private:
    void LoadControl(const TLayoutObject& Object);
    // Sets each of Properties through Table; Loaded is the caller's to run.
    void LoadProperties(TComponent& Target, const TPropertyTable& Table,
                        const std::vector<TLayoutProperty>& Properties, const std::string& ClassName);
    void ResolveReferences();
    TForm& FForm;
    TLoadKey FKey;
    int FLastLine = 0;
    // Controls named by properties, which may stand later in the layout.
    struct TReference {
        const TLayoutProperty* Property;
        std::function<void(TControl&)> Resolve;
    };
    std::vector<TReference> FReferences;
};
