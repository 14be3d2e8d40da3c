// SPDX-License-Identifier: MIT
// libFuzzer entry for the stored-layout reader. A layout it rejects must be
// rejected with ELayoutError; any other exception escapes on purpose, so the
// fuzzer reports it as a finding.
#include "platform/base/text/LayoutReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// What a successful read promises; a broken promise aborts as a finding.
void Check(const TLayoutObject& Object, int MinLine)
{
    if (Object.Line < MinLine || Object.Name.empty() || Object.ClassName.empty())
        std::abort();
    int line = Object.Line;
    for (const TLayoutProperty& p : Object.Properties) {
        if (p.Line <= line || p.Name.empty())
            std::abort();
        if (p.Value.Kind == TLayoutValue::TKind::Integer &&
            (p.Value.IntValue < INT32_MIN || p.Value.IntValue > INT32_MAX))
            std::abort();
        line = p.Line;
    }
    for (const TLayoutObject& child : Object.Children) {
        Check(child, line + 1);
        line = child.Line;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    try {
        Check(ReadLayout(std::string_view(reinterpret_cast<const char*>(Data), Size)), 1);
    } catch (const ELayoutError&) {
    }
    return 0;
}
