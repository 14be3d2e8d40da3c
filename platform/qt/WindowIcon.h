// SPDX-License-Identifier: MIT
#pragma once
// For the platform's implementation files only: the window icon the
// program carries, decoded while the window is being built.

// Once the Qt application exists: starts decoding the icon's bitmaps on a
// thread of their own. Decoding them (and Qt's loading of its image format
// plugins on the way) takes as long as a good part of the window's own
// start, and nothing needs them until a window is shown.
void StartDecodingWindowIcon();

// Waits for the decoder, if any: no thread of it outlives a program that
// ends without showing a window.
void FinishDecodingWindowIcon();

// Makes the decoded bitmaps every window's icon (_NET_WM_ICON on X11),
// waiting for them if need be. Called before a window is shown; does
// nothing once the icon is set, or when it was never started.
void InstallWindowIcon();

// Waits for the decoder, if any, and drops what it made: the thread ends
// before Qt does.
void StopDecodingWindowIcon();
