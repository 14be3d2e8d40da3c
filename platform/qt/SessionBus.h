// SPDX-License-Identifier: MIT
#pragma once
// For the platform's implementation files only: how the D-Bus library
// reaches the session bus, which Qt's accessibility connects to at start.
#include <optional>
#include <string>

// Whether connecting may fork a helper, from the session's
// DBUS_SESSION_BUS_ADDRESS (none when unset) and whether the user's bus
// socket ($XDG_RUNTIME_DIR/bus) is there. The address is a list tried in
// turn; of its transports, autolaunch: (starting a bus through dbus-launch)
// and unixexec: (a program as the bus) fork. Unset, the library takes the
// user's socket if there is one, and autolaunches otherwise.
bool SessionBusMayFork(const std::optional<std::string>& Address, bool UserBusSocket);

// The same for this process's environment.
bool SessionBusMayFork();
