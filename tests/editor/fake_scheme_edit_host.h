#pragma once
// What the editing commands tell the main window, for the tests: the change
// kinds that marked the scheme modified and the clipboard notices are written
// down; edit mode is Editing. Installed for the fake's life.

#include <cstdint>
#include <vector>

#include "editor/scheme_edit_host.h"
#include "foundation/installed_slot.h"

class TRecordingEditHost : public TSchemeEditHost {
 public:
  void SetModified(TMacroBlock*, int32_t kind) override { Modified.push_back(kind); }
  bool EditMode() override { return Editing; }
  bool EnsureEditModeForAdding() override { return Editing; }
  void NotifyClipboardChanged() override { ++ClipboardNotices; }
  const TInstallScope<TSchemeEditHost*> Installed{InstallSchemeEditHost, this};
  std::vector<int32_t> Modified;
  bool Editing = true;
  int32_t ClipboardNotices = 0;
};
