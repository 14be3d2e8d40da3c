// SPDX-License-Identifier: MIT
#pragma once
// For the platform's implementation files only: the threads start-up runs
// beside the GUI thread.

#include <functional>
#include <thread>

// A thread that runs WORK under NAME (at most 15 characters), the name a
// debugger's thread list and /proc/PID/task/TID/comm show: a dump of a
// program that hangs at start tells these threads from Qt's own.
std::jthread StartHelperThread(const char* name, std::function<void()> work);
