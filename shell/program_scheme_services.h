#pragma once
// What the scheme model reads of the program, with windows or without: the
// program options behind object classes, class filters and fixed layer
// configurations, the editor's values for new subsystems (made at the first
// question, once the application object exists) and the size of the screen that new
// subsystem windows are placed on.

#include "scheme/scheme_program_services.h"

class TProgramSchemeServices : public TSchemeProgramServices {
 public:
  const TEditorDefaults& EditorDefaults() override;
  // A fixed layer configuration forgets its changes only while the program
  // allows fixing ("AllowFixConfigFlag").
  bool AlwaysRememberLayerConfigChanges() override;
  bool ObjectClassesOn() override;
  bool ClassFiltersOn() override;
  // The primary screen's, where the program has one.
  void ScreenSize(int32_t& width, int32_t& height) override;

 private:
  TEditorDefaults newSubsystems_;
  bool taken_ = false;
};

// The one set of the program's start.
TProgramSchemeServices& ProgramSchemeServices();
