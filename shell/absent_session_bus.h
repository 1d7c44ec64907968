#pragma once
// A desktop session has a session bus (its address in the environment, or
// the socket "bus" in the user's runtime folder). Without one the D-Bus
// library tries to start one with "dbus-launch": a fork of the whole
// program that Qt's accessibility bridge waits for on the main thread. Where
// no "dbus-launch" exists either, that attempt can only fail, and the
// program tells the library at once that there is no session bus.

#include <functional>
#include <string>

// Whether the session bus can surely not be reached: no
// DBUS_SESSION_BUS_ADDRESS (`env` gives nullptr for a variable that is not
// set), no "$XDG_RUNTIME_DIR/bus", and no executable "dbus-launch" in the
// D-Bus library's own folder (/usr/bin) nor in a folder of PATH. `exists`
// and `executable` answer for a path.
bool SessionBusSurelyAbsent(const std::function<const char*(const char*)>& env,
                            const std::function<bool(const std::string&)>& exists,
                            const std::function<bool(const std::string&)>& executable);

// At the program's entry, before any other thread runs: when the session
// bus is surely absent, sets DBUS_SESSION_BUS_ADDRESS to "disabled:", an
// address of no transport, so that connecting fails at once (as it would
// after the launcher's fruitless search) and nothing is started. A variable
// the user set is never touched.
void SkipAbsentSessionBus();
