#pragma once
// Making the application object on X11 loads Qt's X11 platform library and
// the twenty-odd libraries it needs (the X protocol's extensions, the
// keyboard and session libraries), each mapped and its symbols bound at
// once, and then the X cursor library: milliseconds of the main thread's
// start. A windowed start that will
// use X11 has a thread of its own load them while the main thread begins
// making the application object; Qt's own load of its platform plugin then
// finds them loaded. Only the dynamic loader runs on that thread (no Qt
// object, no part of Qt's state), and the loader's own lock keeps it apart
// from the main thread's loads.

#include <QByteArray>

#include <thread>

// Whether the application object will connect to an X server: X11 asked
// for ("xcb", "xcb:<options>"), or nothing asked for with DISPLAY set.
// `platform` as RequestedQtPlatform() gives it.
bool StartUsesX11(const QByteArray& platform, const QByteArray& display);
// The soname of Qt's X11 platform library, for the Qt the program is built
// with.
const char* X11PlatformLibraryName();

class TPlatformLibraryPreload {
 public:
  // Starts loading when `x11`; else does nothing.
  explicit TPlatformLibraryPreload(bool x11);
  // Finish().
  ~TPlatformLibraryPreload();
  TPlatformLibraryPreload(const TPlatformLibraryPreload&) = delete;
  TPlatformLibraryPreload& operator=(const TPlatformLibraryPreload&) = delete;

  // Waits until the libraries are loaded.
  void Wait();
  // Wait(), then lets go of the hold on the libraries: what Qt loaded for
  // itself stays, what it did not use may go. Later calls do nothing.
  void Finish();
  // The loaded platform library while it is held (null: not started,
  // failed to load, or let go).
  void* Handle() const { return Library; }

 private:
  void* Library = nullptr;
  void* CursorLibrary = nullptr;
  std::thread Worker;
};
