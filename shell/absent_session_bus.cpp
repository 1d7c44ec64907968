/*
 * Decides from the environment and the file system whether a D-Bus session bus can be reached or
 * launched, and if not, switches the attempt off through the environment. The test gets its
 * lookups as functions, and SkipAbsentSessionBus plugs in getenv and access.
 */
#include "shell/absent_session_bus.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

bool SessionBusSurelyAbsent(const std::function<const char*(const char*)>& env,
                            const std::function<bool(const std::string&)>& exists,
                            const std::function<bool(const std::string&)>& executable) {
  // Only null counts as not set; a variable set to empty text also ends the test here.
  if (env("DBUS_SESSION_BUS_ADDRESS")) return false;
  if (const char* runtime = env("XDG_RUNTIME_DIR"); runtime && *runtime) {
    if (exists(std::string(runtime) + "/bus")) return false;
  }
  if (executable("/usr/bin/dbus-launch")) return false;
  const char* path = env("PATH");
  std::string_view folders = path ? path : "";
  // "/a::/b" is tried as "/a", "." and "/b". An unset PATH acts as one empty entry.
  while (true) {
    const size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // An empty entry is the current folder.
    const std::string launcher = (folder.empty() ? std::string(".") : std::string(folder)) + "/dbus-launch";
    if (executable(launcher)) return false;
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return true;
}

void SkipAbsentSessionBus() {
  const bool absent = SessionBusSurelyAbsent(
      [](const char* name) -> const char* { return std::getenv(name); },
      [](const std::string& path) { return access(path.c_str(), F_OK) == 0; },
      [](const std::string& path) { return access(path.c_str(), X_OK) == 0; });
  // The last argument 0 keeps a value that is already there.
  if (absent) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}
