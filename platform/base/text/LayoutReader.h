// SPDX-License-Identifier: MIT
#pragma once
// Reader of stored form layouts: the text form of the original designer's
// files, with strings in Windows-1251. Plain C++; knows no controls.
//
//   object Form1: TForm1
//     Left = 93
//     Caption = 'Кубик'          (bytes in Windows-1251; '' is a quote;
//     Font.Name = 'MS Sans Serif'  #NNN adds the character U+NNN)
//     OnCreate = FormCreate
//     object Label1: TLabel
//       ...
//     end
//   end
#include "platform/base/numbers/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TLayoutValue {
    enum class TKind { Integer, String, Identifier };
    TKind Kind = TKind::Integer;
    std::int64_t IntValue = 0; // Integer: fits in 32 bits
    std::string Text;          // String: decoded to UTF-8; Identifier: as written
};

struct TLayoutProperty {
    std::string Name; // dotted, as written: "Font.Height"
    TLayoutValue Value;
    int Line = 0;
};

struct TLayoutObject {
    std::string Name;
    std::string ClassName;
    int Line = 0;
    std::vector<TLayoutProperty> Properties; // in stored order
    std::vector<TLayoutObject> Children;     // in creation order
};

// A layout that cannot be read, or that names something the form does not
// have. Line is 1-based; What names the offending property, object or token.
class ELayoutError : public Exception {
public:
    ELayoutError(int Line, std::string What, const std::string& Problem);
    int Line() const { return FLine; }
    const std::string& What() const { return FWhat; }

private:
    int FLine;
    std::string FWhat;
};

// Parses one top-level object; anything after its "end" but blank space is
// an error. Raises ELayoutError.
TLayoutObject ReadLayout(std::string_view Bytes);

// Decodes Windows-1251 bytes to UTF-8 without the locale. Raises ERangeError
// for the one byte the code page leaves undefined (0x98).
std::string Cp1251ToUtf8(std::string_view Bytes);
