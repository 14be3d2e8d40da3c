// SPDX-License-Identifier: MIT
#pragma once
// The one net under everything the platform runs for the program: event
// handlers, painting, accessibility questions, timers and queued calls. An
// error escaping any of them is shown in a stop box and the program goes
// on; none reaches Qt, which cannot unwind through its event loop. It works
// before the application object exists and after it is gone.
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
