/*
 * Checks by a table when a display counts as reachable for a given platform name and the two
 * display settings.
 */
#include <gtest/gtest.h>

#include "shell/display_check.h"

namespace {

// Without a platform name either display is enough; a named one needs its own, so xcb with only
// wayland-0 fails.
TEST(DisplayCheckTest, WindowingSystemReachable) {
  const struct {
    const char* Platform;
    const char* Display;
    const char* Wayland;
    bool Reachable;
  } cases[] = {
      {"", "", "", false},         {"", ":0", "", true},          {"", "", "wayland-0", true},
      {"xcb", "", "wayland-0", false}, {"XCB", ":1", "", true},  {"wayland", ":0", "", false},
      {"wayland-egl", "", "w", true},  {"offscreen", "", "", true}, {"minimal", "", "", true},
      {"xcb:foo=1", ":0", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Platform) + "|" + c.Display + "|" + c.Wayland);
    EXPECT_EQ(WindowingSystemReachable(c.Platform, c.Display, c.Wayland), c.Reachable);
  }
}

}  // namespace
