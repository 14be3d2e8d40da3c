// SPDX-License-Identifier: MIT
#pragma once
// For the platform's implementation files only: why Qt could not start,
// in one line, from what its platform plugins said while they tried.
#include <string>
#include <vector>

struct TStartMessage {
    std::string Category; // Qt's logging category, "" or "default" for none
    std::string Text;
    bool Fatal = false;
    bool Warning = false; // a warning or a critical message; not Qt's debug or info
};

// The cause when Qt gave up on every platform plugin it tried, one part per
// plugin ("xcb: cannot open the X display \":97\""). Messages are in the
// order Qt gave them, its fatal one last.
std::string PluginFailure(const std::vector<TStartMessage>& Messages);

// The cause when the platform started but found no screen (linuxfb without
// a framebuffer, for one).
std::string NoScreenFailure(const std::string& Platform, const std::vector<TStartMessage>& Messages);

// Whether the platform, started and with a screen of Depth bits per pixel,
// may still be unable to show a widget's window, so that a window must be
// tried first. X11 paints on any screen of 16 or more; a plugin for Vulkan
// surfaces only, or one not known here, is tried.
bool MayNotShowWidgets(const std::string& Platform, int Depth);
