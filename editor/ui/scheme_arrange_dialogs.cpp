/*
 * Puts the align question through a modal dialog and routes callers to whichever set of dialogs is
 * installed, falling back to a built-in default object when the slot is empty.
 */
#include "editor/ui/scheme_arrange_dialogs.h"

#include "foundation/installed_slot.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/ui/graph_align.h"

namespace {

TSchemeArrangeDialogs gDefaultArrangeDialogs;
TInstalledSlot<TSchemeArrangeDialogs*> gArrangeDialogs;

}  // namespace

TSchemeArrangeDialogs::~TSchemeArrangeDialogs() = default;

bool TSchemeArrangeDialogs::AskAlign(QWidget* owner, int32_t count, bool hasReference,
                                     TAlignChoice& choice) {
  TGraphAlign dialog(owner, count, "m_BlockAlignWin", hasReference);
  // Any result but 1 counts as a cancel and returns before choice is touched, so the caller's
  // values survive; after OK all four fields are overwritten.
  if (ShowModalForm(&dialog) != 1) return false;
  const TAlignSettings settings = dialog.GetSettings();
  choice.Horizontal = settings.HorizontalMode;
  choice.Vertical = settings.VerticalMode;
  choice.Spacing = settings.Distance;
  choice.ToReference = settings.ByReference;
  return true;
}

bool TSchemeArrangeDialogs::AskMirror(QWidget*, bool, TMirrorChoice&) { return false; }

TSchemeArrangeDialogs& SchemeArrangeDialogs() {
  return gArrangeDialogs ? *gArrangeDialogs.Current() : gDefaultArrangeDialogs;
}

TSchemeArrangeDialogs* InstallSchemeArrangeDialogs(TSchemeArrangeDialogs* dialogs) { return gArrangeDialogs.Install(dialogs); }
