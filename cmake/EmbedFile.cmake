# SPDX-License-Identifier: MIT
# Script mode: writes OUT, a C++ file defining FUNCTION() over IN's bytes.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n#include <string_view>\n\nnamespace {\nconst unsigned char Data[] = {\n${bytes}0x00};\n}\n\nstd::string_view ${FUNCTION}()\n{\n    return {reinterpret_cast<const char*>(Data), ${size}};\n}\n")
