// SPDX-License-Identifier: MIT
#include "platform/qt/SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

// Judges from the bus address and the user's bus socket whether connecting may start a helper
// process. The overload without parameters reads both from the environment and hands them to this
// one.
bool SessionBusMayFork(const std::optional<std::string>& Address, bool UserBusSocket)
{
    if (!Address || Address->empty())
        return !UserBusSocket;
    std::string_view rest = *Address;
    while (!rest.empty()) {
        const std::string_view entry = rest.substr(0, rest.find(';'));
        // Drops the entry and its semicolon; the last entry has none, so only its own length goes.
        rest.remove_prefix(entry.size() < rest.size() ? entry.size() + 1 : entry.size());
        const std::string_view transport = entry.substr(0, entry.find(':'));
        // One forking entry is enough, even behind others that might connect first.
        if (transport == "autolaunch" || transport == "unixexec")
            return true;
    }
    return false;
}

bool SessionBusMayFork()
{
    std::optional<std::string> address;
    if (const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        address = named;
    bool socket = false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat bus {};
        // The library takes only a socket of this user's.
        socket = stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode) && bus.st_uid == getuid();
    }
    return SessionBusMayFork(address, socket);
}
