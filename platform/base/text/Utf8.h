// SPDX-License-Identifier: MIT
#pragma once
// UTF-8, the program's text inside: one code point at a time.
#include <cstddef>
#include <string>

// Appends C's bytes to Out.
void AppendUtf8(std::string& Out, char32_t C);

// The code point of Text at I, I moved past it; false, with I moved one
// byte and C that byte, where no valid sequence starts.
bool NextUtf8(const std::string& Text, std::size_t& I, char32_t& C);
