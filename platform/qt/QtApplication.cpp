// SPDX-License-Identifier: MIT
// The program's application object, on Qt.
#include "platform/forms/application/Application.h"
#include "platform/qt/QtWidgetSet.h"

TApplication::TApplication() : TApplication(std::make_unique<TQtWidgetSet>()) {}
