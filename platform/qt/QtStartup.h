// SPDX-License-Identifier: MIT
#pragma once
// For the platform's implementation files only: starting Qt.
#include <memory>

class QApplication;

// Makes the Qt application. Where no display can be opened, or the
// platform plugin is missing or finds no screen, it says why in one line on
// standard error and exits with status 1, instead of Qt's several lines
// and an abort.
std::unique_ptr<QApplication> StartQt();
