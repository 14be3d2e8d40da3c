// SPDX-License-Identifier: MIT
#pragma once
// The core speaks UTF-8, the API UTF-16. Malformed UTF-8 comes out as
// U+FFFD rather than an error: a caption is never worth a failed start.
#include <string>

std::wstring Utf16(const std::string& Text);
std::string Utf8(const std::wstring& Text);
