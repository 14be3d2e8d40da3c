// SPDX-License-Identifier: MIT
#pragma once
// The modal box with one OK button, owned by Owner (null for none).
#include "platform/forms/objects/MessageBoxIcon.h"

#include <windows.h>

#include <string>

void ShowWin32MessageBox(HWND Owner, const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon);
