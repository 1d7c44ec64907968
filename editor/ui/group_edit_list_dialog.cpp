/*
 * Runs the group edit form modally over the caller's list and reduces its result to whether the
 * user accepted.
 */
#include "editor/ui/group_edit_list_dialog.h"

#include <memory>

#include "editor/ui/group_edit_form.h"
#include "interface_texts/ui/modal_dialogs.h"

bool RunGroupEditListDialog(QWidget* owner, TListHelper& list, uint32_t mask, const QString& caption,
                            bool recordUndo, TMacroBlock* root) {
  auto form = std::make_unique<TGroupEditForm>(owner, mask, &list, root);
  // Set before the form is shown.
  form->Editor().RecordUndoInListMode = recordUndo;
  if (!caption.isEmpty()) form->setWindowTitle(caption);
  return ShowModalForm(form.get()) == QDialog::Accepted;
}
