#pragma once
// The questions the scheme window's align and mirror commands ask: the
// align dialog (TGraphAlign) and the mirror dialog. The program installs
// its own; the defaults show the align dialog and answer the mirror
// question with Cancel until a mirror dialog is installed. Tests install
// fakes.

#include <cstdint>

#include "editor/block_arrange_commands.h"

class QWidget;

struct TMirrorChoice {
  bool Horizontal = true;
  bool AllObjects = true;
  bool Pictures = false;
};

class TSchemeArrangeDialogs {
 public:
  virtual ~TSchemeArrangeDialogs();
  // False when cancelled. `count`: the selected blocks; `hasReference`: a
  // reference block can be offered.
  virtual bool AskAlign(QWidget* owner, int32_t count, bool hasReference, TAlignChoice& choice);
  // `hasSelection`: the scope of the selected objects is offered (and
  // preset); otherwise only all objects. False when cancelled.
  virtual bool AskMirror(QWidget* owner, bool hasSelection, TMirrorChoice& choice);
};

// Never null: the installed dialogs or the defaults.
TSchemeArrangeDialogs& SchemeArrangeDialogs();
// Not owned; null restores the defaults.
TSchemeArrangeDialogs* InstallSchemeArrangeDialogs(TSchemeArrangeDialogs* dialogs);
