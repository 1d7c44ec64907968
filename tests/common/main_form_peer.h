#pragma once
// TMainFormPeer: tests set the main window's state through it (a scheme
// root of their own, a start already done, a recorder in place of the end
// of the event loop), where reaching it through the menus would hide what
// they check.

#include "shell/ui/main_form.h"

class TMainFormPeer {
 public:
  static TMainFormState& State(TMainForm& form) { return form; }
  static TMainFormState& State(TMainForm* form) { return *form; }
};

// The window's state to change: MainFormState(form).SchemeRoot = ...
inline TMainFormState& MainFormState(TMainForm* form) { return TMainFormPeer::State(form); }
inline TMainFormState& MainFormState(TMainForm& form) { return TMainFormPeer::State(form); }
