/*
 * Answers the scheme model from ProgramOptions at the time of each call, so a changed option shows
 * in the next answer. Only the editor defaults are kept, as they were at the first question.
 */
#include "shell/program_scheme_services.h"

#include <QGuiApplication>
#include <QScreen>

#include "shell/new_subsystem_defaults.h"
#include "shell/program_options.h"

const TEditorDefaults& TProgramSchemeServices::EditorDefaults() {
  if (!taken_) {
    newSubsystems_ = NewSubsystemDefaults();
    taken_ = true;
  }
  return newSubsystems_;
}

bool TProgramSchemeServices::AlwaysRememberLayerConfigChanges() {
  return !ProgramOptions.AllowFixConfigFlag;
}

bool TProgramSchemeServices::ObjectClassesOn() { return ProgramOptions.AllowClasses; }

bool TProgramSchemeServices::ClassFiltersOn() {
  // Filters need classes: with AllowClasses off the answer is false whatever AllowClassFilters
  // says.
  return ProgramOptions.AllowClasses && ProgramOptions.AllowClassFilters;
}

void TProgramSchemeServices::ScreenSize(int32_t& width, int32_t& height) {
  // The cast gives null for a plain QCoreApplication or none; the base class then supplies the
  // size.
  const QScreen* screen =
      qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                    : nullptr;
  if (!screen) return TSchemeProgramServices::ScreenSize(width, height);
  width = screen->geometry().width();
  height = screen->geometry().height();
}

TProgramSchemeServices& ProgramSchemeServices() {
  static TProgramSchemeServices services;
  return services;
}
