/*
 * Undoes or redoes an edit of the window configurations in the scheme's own list, then rebuilds
 * the menu from it. Without a window or a scheme, both do nothing.
 */
#include "shell/ui/win_config_undo.h"

#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"

TUndoWinConfigListEdit::TUndoWinConfigListEdit(TMainForm* form, const TWindowConfigEdit& edit)
    : form_(form), edit_(edit) {}

void TUndoWinConfigListEdit::Undo(bool) {
  if (!form_ || !form_->scheme_) return;
  edit_.Undo(form_->Scheme().WindowConfigs);
  form_->Scheme().RebuildWinConfigMenu();
}

void TUndoWinConfigListEdit::Redo(bool) {
  if (!form_ || !form_->scheme_) return;
  edit_.Redo(form_->Scheme().WindowConfigs);
  form_->Scheme().RebuildWinConfigMenu();
}
