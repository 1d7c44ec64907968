#pragma once
// TMainFormParts: the main window's own parts (its hosts, its scheme side,
// its bars) change the window's state through it; all other code reads the
// state through TMainForm::State().

#include "shell/ui/main_form.h"

class TMainFormParts {
 public:
  static TMainFormState& State(TMainForm& form) { return form; }
  static TMainFormState& State(TMainForm* form) { return *form; }
};
