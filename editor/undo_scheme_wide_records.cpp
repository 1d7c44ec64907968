/*
 * Puts back whole copies of data that no single object owns. Line styles are assigned to the
 * edited holder first and then passed on, one by one, to the connections of the loaded scheme
 * where the two copies differ; the windows refresh once at the end if anything was passed on.
 * Window configurations are simply copied to and from the workspace host.
 */
#include "editor/undo_scheme_wide_records.h"

#include "editor/undo_store_host.h"
#include "scheme/macro_block.h"

// ------------------------------------------------------------ line styles

TUndoLineStylesEdit::TUndoLineStylesEdit(TLineStyleHolder* styles)
    : styles_(styles ? styles : &SchemeLineStyles()) {}

void TUndoLineStylesEdit::SaveBefore() { StylesBefore.Assign(*styles_); }

void TUndoLineStylesEdit::SaveAfter() { StylesAfter.Assign(*styles_); }

void TUndoLineStylesEdit::Apply(const TLineStyleHolder& wanted, const TLineStyleHolder& other) {
  styles_->Assign(wanted);
  TUndoStoreHost& host = UndoStoreHost();
  TMacroBlock* root = host.SchemeRoot();
  // The holder has its styles back by now; without a scheme there are no connections to tell.
  if (!root) return;
  bool passedOn = false;
  for (int32_t i = 0; i < styles_->Count(); ++i) {
    const TLineStyleItem* style = styles_->Item(i);
    if (!style || style->Id == 0) continue;
    const TLineStyleItem* then = other.Item(other.IndexOfId(style->Id));
    // With styles 1, 2 and 3 wanted, and the other copy holding 1 unchanged and 2 with another
    // look, only 2 is passed on: 3 has no counterpart to differ from.
    if (!then || style->Style.SameAs(then->Style)) continue;
    root->LineStyleChanged(style, true);
    passedOn = true;
  }
  if (passedOn) host.RefreshAllWindows();
}

// ------------------------------------------------- window configurations

namespace {
// Null without a workspace host; saving and restoring then leave everything as it is.
TWindowConfigList* UndoWindowConfigs() {
  TWorkspaceHost* host = WorkspaceHost();
  return host ? &host->WindowConfigs() : nullptr;
}
}  // namespace

void TUndoWinConfigListEdit::SaveBefore() {
  if (TWindowConfigList* list = UndoWindowConfigs()) ListBefore = *list;
}

void TUndoWinConfigListEdit::SaveAfter() {
  if (TWindowConfigList* list = UndoWindowConfigs()) ListAfter = *list;
}

void TUndoWinConfigListEdit::Undo(bool) {
  if (TWindowConfigList* list = UndoWindowConfigs()) *list = ListBefore;
}

void TUndoWinConfigListEdit::Redo(bool) {
  if (TWindowConfigList* list = UndoWindowConfigs()) *list = ListAfter;
}
