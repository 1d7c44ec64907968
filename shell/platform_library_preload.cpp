#include "shell/platform_library_preload.h"

#include <QByteArrayList>
#include <QtGlobal>

#include <dlfcn.h>

bool StartUsesX11(const QByteArray& platform, const QByteArray& display) {
  const QByteArray name = platform.split(':').value(0).trimmed().toLower();
  return !display.isEmpty() && (name.isEmpty() || name == "xcb");
}

// The plugin Qt loads ("platforms/libqxcb.so") is a small shell around it.
const char* X11PlatformLibraryName() {
  return "libQt" QT_STRINGIFY(QT_VERSION_MAJOR) "XcbQpa.so." QT_STRINGIFY(QT_VERSION_MAJOR);
}

TPlatformLibraryPreload::TPlatformLibraryPreload(bool x11) {
  if (!x11) return;
  Worker = std::thread([this] {
    Library = dlopen(X11PlatformLibraryName(), RTLD_NOW | RTLD_LOCAL);
    // Qt loads it by this name for the screens' cursors.
    CursorLibrary = dlopen("libXcursor.so.1", RTLD_NOW | RTLD_LOCAL);
  });
}

TPlatformLibraryPreload::~TPlatformLibraryPreload() { Finish(); }

void TPlatformLibraryPreload::Wait() {
  if (Worker.joinable()) Worker.join();
}

void TPlatformLibraryPreload::Finish() {
  Wait();
  for (void** library : {&Library, &CursorLibrary}) {
    if (*library) dlclose(*library);
    *library = nullptr;
  }
}
