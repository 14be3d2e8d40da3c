// SPDX-License-Identifier: MIT
#include "platform/qt/HelperThread.h"

#include <pthread.h>

#include <utility>

std::jthread StartHelperThread(const char* name, std::function<void()> work)
{
    std::jthread thread(std::move(work));
    // Named by the thread that made it, before it goes on: by the time
    // anything else happens on the GUI thread, the name is there.
    pthread_setname_np(thread.native_handle(), name);
    return thread;
}
