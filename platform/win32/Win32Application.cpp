// SPDX-License-Identifier: MIT
// The program's application object runs on Windows' own controls.
#include "platform/forms/application/Application.h"
#include "platform/win32/Win32WidgetSet.h"

TApplication::TApplication() : TApplication(Win32WidgetSet()) {}
