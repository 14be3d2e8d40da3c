// SPDX-License-Identifier: MIT
#pragma once
// Modal message boxes. They return when the user closes them.
#include "platform/forms/objects/MessageBoxIcon.h"

#include <string>

// One OK button, text only. The box belongs to the window the user works
// in, else the main form; the backend centres it on the screen where the
// platform lets a program place windows. The text stands on one line where
// the screen is wide enough, else it breaks at blanks only.
void MessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon);

// Text with the application's title as caption and no icon.
void ShowMessage(const std::string& Text);
