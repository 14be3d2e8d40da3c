// SPDX-License-Identifier: MIT
#pragma once
// What the process needs before its first window: the x87 at full
// precision on this thread, per-monitor density awareness, the window
// classes. Idempotent.
void StartWin32();

// For any thread other than the main one that runs our arithmetic:
// Windows starts its own threads with the x87 at 53 bits.
void PrepareWin32Thread();
