/*
 * Turns the state of the variable editor into objects the block can own. The new structure is
 * built before the old one is destroyed, so a failed build leaves the caller's pointers untouched.
 */
#include "scheme/block_var_edit.h"

#include <memory>

#include "foundation/message_services.h"
#include "scheme/notify_holder.h"
#include "scheme/var_edit_notify.h"
#include "variables/struct_var.h"
#include "variables/var_list_editing.h"

bool AcceptBlockVarEdit(TVarListEditing& editor, TStructVar** structure, TNotifyHolder** holder,
                        const std::u16string& caption) {
  if (editor.HasNoVariables()) {
    MessageServices()->MessageBox(nullptr, "NoVariablesDefined", u"Не задано ни одной переменной",
                                  caption.empty() ? nullptr : caption.c_str(), 48, nullptr);
    return false;
  }
  std::unique_ptr<TStructVar> built = editor.BuildStruct();
  if (!built || !structure) return false;
  // The structure stands for the block's whole list, so it carries neither a type name nor a name.
  built->TypeName.SetUtf8(std::string());
  built->Name.SetUtf8(std::string());
  delete *structure;
  *structure = built.release();
  if (holder) {
    TNotifyHolder* made = BuildNotifyHolder(editor.AutoConnList());
    delete *holder;
    *holder = made;
  }
  return true;
}
