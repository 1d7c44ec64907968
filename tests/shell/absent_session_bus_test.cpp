// The session bus that surely cannot be reached.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "shell/absent_session_bus.h"

namespace {

// One made-up environment and file system with the answer expected for it. A name missing from env
// counts as unset, which differs from a name set to an empty string.
struct TBusCase {
  const char* name;
  std::map<std::string, std::string> env;
  std::set<std::string> files;        // paths that exist
  std::set<std::string> executables;  // paths that can be run
  bool absent;
};

TEST(AbsentSessionBus, OnlyWithoutAddressSocketOrLauncher) {
  const std::map<std::string, std::string> plain = {{"PATH", "/opt/a:/opt/b"},
                                                    {"XDG_RUNTIME_DIR", "/run/user/7"}};
  // Works on a copy of plain, so one row's change never reaches another row.
  auto with = [&](const char* name, const char* value) {
    auto env = plain;
    env[name] = value;
    return env;
  };
  const TBusCase cases[] = {
      {"nothing there", plain, {}, {}, true},
      {"an address, even an empty one", with("DBUS_SESSION_BUS_ADDRESS", ""), {}, {}, false},
      {"the runtime folder's bus", plain, {"/run/user/7/bus"}, {}, false},
      {"a bus, but no runtime folder named", {{"PATH", "/opt/a"}}, {"/run/user/7/bus"}, {}, true},
      {"the library's own launcher", plain, {}, {"/usr/bin/dbus-launch"}, false},
      {"a launcher in the last folder of PATH", plain, {}, {"/opt/b/dbus-launch"}, false},
      {"a launcher that cannot be run", plain, {"/opt/a/dbus-launch"}, {}, true},
      {"an empty PATH entry: the current folder", with("PATH", "/opt/a::/opt/b"), {},
       {"./dbus-launch"}, false},
      {"no PATH at all", {}, {}, {"/opt/a/dbus-launch"}, true},
  };
  for (const TBusCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The three probes answer from the row alone, so the result does not depend on the machine
    // running the test. The second one also counts the executables as existing, so a launcher is
    // listed once. A path listed only under files exists but cannot be run.
    const bool absent = SessionBusSurelyAbsent(
        [&](const char* name) -> const char* {
          const auto found = c.env.find(name);
          // A null pointer stands for an unset variable, while an empty value gives a pointer to
          // an empty string.
          return found == c.env.end() ? nullptr : found->second.c_str();
        },
        [&](const std::string& path) { return c.files.count(path) || c.executables.count(path); },
        [&](const std::string& path) { return c.executables.count(path) > 0; });
    EXPECT_EQ(absent, c.absent);
  }
}

}  // namespace
