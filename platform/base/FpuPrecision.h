// SPDX-License-Identifier: MIT
#pragma once
// The x87 computes Extended at the precision and rounding its control word
// says, and that word belongs to the thread. Threads that Windows starts
// itself (CreateThread, the thread pool) run at 53 bits, where Extended
// loses its last eleven bits; the main thread and std::thread start at 64.
// A thread that runs our arithmetic calls this first.

// Sets this thread's x87 to 64-bit precision, rounding to nearest, every
// exception masked. Nothing to do where Extended is not the x87's.
void UseExtendedPrecisionOnThisThread();
