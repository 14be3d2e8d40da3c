// SPDX-License-Identifier: MIT
#pragma once
// Builds a form's controls from its stored layout. Internal to the platform.
#include "platform/base/LayoutReader.h"

#include <string>
#include <vector>

class TForm;
class TControl;
class TLabel;

class TFormLoader {
public:
    explicit TFormLoader(TForm& AForm) : FForm(AForm) {}
    // Raises ELayoutError naming the line and what it chokes on.
    void Load();

private:
    void LoadForm(const TLayoutObject& Object);
    void LoadControl(const TLayoutObject& Object);
    void Scale();
    void ApplyToWindow();
    void ResolveReferences();
    TForm& FForm;
    int FLastLine = 0;
    // Names of controls that may stand later in the layout than the
    // property naming them.
    struct TReference {
        TLabel* Label;
        std::string Target;
        int Line;
    };
    std::vector<TReference> FReferences;
};
