// SPDX-License-Identifier: MIT
#include "platform/forms/loading/ControlClasses.h"

#include "platform/forms/objects/Button.h"
#include "platform/forms/objects/Form.h"
#include "platform/forms/objects/Image.h"
#include "platform/forms/objects/Label.h"
#include "platform/forms/objects/ScrollBar.h"

#include <map>

namespace {

// Ties the class names a layout may use to a maker and a property table. The maker captures
// nothing, so it converts to a plain function pointer, and the control it returns is owned by the
// form.
template <class T> TControlClass Registered()
{
    return {[](TForm& Owner) -> TControl& { return Owner.Make<T>(); }, T::Properties()};
}

} // namespace

const TControlClass* FindControlClass(const std::string& ClassName)
{
    // Built on the first lookup and never changed, so the pointers handed out stay good.
    static const std::map<std::string, TControlClass> classes = {
        {"TImage", Registered<TImage>()},
        {"TLabel", Registered<TLabel>()},
        {"TButton", Registered<TButton>()},
        {"TScrollBar", Registered<TScrollBar>()},
    };
    const auto found = classes.find(ClassName);
    return found == classes.end() ? nullptr : &found->second;
}
