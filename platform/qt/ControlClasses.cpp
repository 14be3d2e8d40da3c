// SPDX-License-Identifier: MIT
#include "platform/qt/ControlClasses.h"

#include "platform/qt/Button.h"
#include "platform/qt/Form.h"
#include "platform/qt/Image.h"
#include "platform/qt/Label.h"
#include "platform/qt/ScrollBar.h"

#include <map>

namespace {

// Maps a stored class name to a function that makes such a control on a form, paired with the
// class's property table. A name outside the map gives null, which the caller must check for.
template <class T> TControlClass Registered()
{
    return {[](TForm& Owner) -> TControl& { return Owner.Make<T>(); }, T::Properties()};
}

} // namespace

const TControlClass* FindControlClass(const std::string& ClassName)
{
    // Built on the first call and never changed, so the pointers handed out stay valid until the
    // program ends.
    static const std::map<std::string, TControlClass> classes = {
        {"TImage", Registered<TImage>()},
        {"TLabel", Registered<TLabel>()},
        {"TButton", Registered<TButton>()},
        {"TScrollBar", Registered<TScrollBar>()},
    };
    const auto found = classes.find(ClassName);
    return found == classes.end() ? nullptr : &found->second;
}
