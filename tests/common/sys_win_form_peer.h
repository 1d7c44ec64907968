#pragma once
// TSysWinFormPeer: tests and benchmarks set a scheme window's state through
// it (a gesture half done, the object a press hit, the window made
// read-only), where driving the mouse to get there would hide what they
// check.

#include "editor/ui/sys_win_form.h"

class TSysWinFormPeer {
 public:
  static TSysWinState& State(TSysWinForm& form) { return form; }
  static TSysWinState& State(TSysWinForm* form) { return *form; }
};

// The window's state to change: SysWinState(form).MouseMode = ...
inline TSysWinState& SysWinState(TSysWinForm* form) { return TSysWinFormPeer::State(form); }
inline TSysWinState& SysWinState(TSysWinForm& form) { return TSysWinFormPeer::State(form); }
