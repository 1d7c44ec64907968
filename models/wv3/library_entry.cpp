// The library's load-time entry: runs inside dlopen, so that the version
// report reaches the record the program keeps of the library being loaded.

#include <dlfcn.h>

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdlib>
#include <cstring>

#include "library_state.h"

namespace {

void* LookUpWv3ProgramService(const char* name, void* program) {
  return program ? dlsym(program, name) : nullptr;
}

// The full path of this library's own file.
QString Wv3OwnFilePath() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&LookUpWv3ProgramService), &info) || !info.dli_fname)
    return QString();
  char* real = realpath(info.dli_fname, nullptr);
  const QString path = QString::fromUtf8(real ? real : info.dli_fname);
  std::free(real);
  return path;
}

// Whether a box can be seen: an X or Wayland display, and no platform of
// Qt that draws nowhere.
bool Wv3HasScreen() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && (std::strncmp(platform, "offscreen", 9) == 0 ||
                   std::strncmp(platform, "minimal", 7) == 0))
    return false;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// The error box of a program that offers no service functions, shown by
// the library itself with no owner window, where there is a screen: under
// the program's own application when it has one, else under one made for
// the box alone.
void ShowWv3OwnBox(const QString& text, const QString& caption) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QMessageBox::critical(nullptr, caption, text);
    return;
  }
  if (QCoreApplication::instance() || !Wv3HasScreen()) return;
  int argc = 1;
  char name[] = "Wv3";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  QMessageBox::critical(nullptr, caption, text);
}

__attribute__((constructor)) void Wv3LibraryLoaded() {
  void* program = dlopen(nullptr, RTLD_NOW);
  wv3::LibraryProcessAttach(LookUpWv3ProgramService, program, Wv3OwnFilePath(), nullptr,
                            &ShowWv3OwnBox);
  if (program) dlclose(program);
}

__attribute__((destructor)) void Wv3LibraryUnloaded() { wv3::LibraryProcessDetach(); }

}  // namespace
