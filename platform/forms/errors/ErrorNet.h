// SPDX-License-Identifier: MIT
#pragma once
// The one net under everything the platform runs for the program: event
// handlers, painting, accessibility questions, timers and queued calls. An
// error escaping any of them is reported and the program goes on; none
// reaches the native toolkit, which cannot unwind through its event loop
// (nor through a window procedure). It works before the application object
// exists and after it is gone.
#include <exception>
#include <functional>
#include <utility>

// Shows the error being handled; only inside a catch block.
void ShowEscapedError() noexcept;

template <class F> void Contain(F&& Callback) noexcept
{
    try {
        std::forward<F>(Callback)();
    } catch (...) {
        ShowEscapedError();
    }
}

// For a callback that answers: Failed is the answer when it fails.
template <class T, class F> T Contain(F&& Callback, T Failed) noexcept
{
    try {
        return std::forward<F>(Callback)();
    } catch (...) {
        ShowEscapedError();
    }
    return Failed;
}

// Who shows an error that stopped at the net: the application (a stop box
// with its title), the backend before there is one. Without any, its text
// goes to standard error. Returns the reporter installed before.
using TErrorReporter = std::function<void(const std::exception& E)>;
TErrorReporter InstallErrorReporter(TErrorReporter Reporter);
