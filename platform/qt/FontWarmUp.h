// SPDX-License-Identifier: MIT
#pragma once
// For the platform's implementation files only: Qt's font database, read
// while the window is being built.

// Once the Qt application exists: has Qt read the system's fonts (the
// fontconfig set-up and every font's entry, the largest part of a Qt
// window's start) on a thread of its own. The database is Qt's one for
// every thread, guarded by its own lock: the first measure of a text
// waits there for what is left, instead of doing it all itself.
void StartReadingFonts();

// Waits for that thread, if any.
void FinishReadingFonts();
