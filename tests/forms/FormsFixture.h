// SPDX-License-Identifier: MIT
#pragma once
// The shared window classes' tests: an application on a headless widget
// set, made afresh for each test, and the stored layouts the tests load.
#include "platform/forms/application/Application.h"
#include "tests/support/HeadlessWidgetSet.h"

#include <memory>
#include <string_view>

// A layout fixture of tests/forms/layouts, by its file name, as the build
// embeds it (the tests run where the source tree may not be at hand, as
// under an emulator).
std::string_view LayoutFixture(std::string_view FileName);

struct TFormsFixture {
    TFormsFixture() : Application(std::make_unique<TApplication>(WidgetSet)) {}
    ~TFormsFixture() { Application.reset(); }
    THeadlessWidgetSet WidgetSet;
    std::unique_ptr<TApplication> Application;
};
