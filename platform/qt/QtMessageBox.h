// SPDX-License-Identifier: MIT
#pragma once
// For the Qt backend's own files: Qt's message box, placed as the
// platform places its own.
#include "platform/forms/objects/MessageBoxIcon.h"

#include <string>

class QWidget;

// One OK button, text only. The box is a transient of the window the user
// works in, else of Fallback (kept above it), and its outer frame is centred
// on the screen where the platform lets a program place windows. The text
// stands on one line where the screen is wide enough, else it breaks at
// blanks only.
void ShowQtMessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon, QWidget* Fallback);
