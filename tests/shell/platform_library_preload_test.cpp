/*
 * Checks the decision whether a start will use X11, and the object that then loads Qt's X11
 * platform library ahead of need. The loading test compares the process before and after, so it
 * depends on the library not being loaded yet.
 */
#include "shell/platform_library_preload.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(PlatformLibraryPreload, OnlyAStartOnAnXServerPreloads) {
  struct Case {
    // The platform name is matched without regard to case, outer spaces or anything after a colon,
    // so " XCB:nograb " counts as xcb. An empty name counts as X11 too, but in every case a
    // display has to be named.
    const char* Platform;
    const char* Display;
    bool X11;
  };
  const Case cases[] = {
      {"", ":0", true},          {"xcb", ":1.0", true},      {" XCB:nograb ", ":0", true},
      {"", "", false},           {"xcb", "", false},         {"offscreen", ":0", false},
      {"wayland", ":0", false},  {"minimal", ":0", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StartUsesX11(c.Platform, c.Display), c.X11) << '"' << c.Platform << "\" \"" << c.Display << '"';
}

bool Loaded(const char* soname) {
  // RTLD_NOLOAD finds a library only if the process already holds it. A find adds a reference,
  // which dlclose gives back; otherwise the probe itself would keep the library loaded.
  void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// The test program runs off screen: nothing else loads the X11 library.
TEST(PlatformLibraryPreload, LoadsQtsX11LibraryWhenAsked) {
  // If either library were present already, the checks after the preload would prove nothing.
  ASSERT_FALSE(Loaded(X11PlatformLibraryName()));
  ASSERT_FALSE(Loaded("libXcursor.so.1"));
  {
    TPlatformLibraryPreload none(false);
    none.Wait();
    EXPECT_EQ(none.Handle(), nullptr);
  }
  EXPECT_FALSE(Loaded(X11PlatformLibraryName()));

  TPlatformLibraryPreload preload(true);
  preload.Wait();
  EXPECT_NE(preload.Handle(), nullptr) << dlerror();
  EXPECT_TRUE(Loaded(X11PlatformLibraryName()));
  EXPECT_TRUE(Loaded("libXcursor.so.1"));
  preload.Finish();
  EXPECT_EQ(preload.Handle(), nullptr);
  preload.Finish();  // once only
}

}  // namespace
