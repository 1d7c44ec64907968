/*
 * Opens the two variable-set editors as modal forms that work on the structure of a TVarsHelper.
 * Each editor lends its form the address of a plain pointer, and the set afterwards takes over
 * what that pointer holds. InstallVarSetEditorDialogs registers one static object, which lives
 * until the program ends.
 */
#include "helper_objects/ui/var_set_editor_dialogs.h"

#include <memory>
#include <string>

#include "helper_objects/var_set_editor_windows.h"
#include "helper_objects/vars_helper.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "scheme/notify_holder.h"
#include "scheme/ui/var_edit_form.h"
#include "variables/struct_edit_services.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/ui/struct_edit_form.h"

namespace {

constexpr int kVarSetDialogOk = 1;

class TVarSetEditorDialogs : public TVarSetEditorWindows {
 public:
  bool EditVarList(TVarsHelper& set, int32_t option, int32_t mode, const char* caption,
                   const TVarSetNameChecks& checks) override {
    // The form replaces what the pointers hold when the user confirms.
    TStructVar* structure = set.Structure.release();
    TNotifyHolder* holder = set.AutoConns.release();
    int result = 0;
    {
      // The inner scope ends the form before the set takes the pointers back, as the form was
      // given the addresses of these locals.
      TVarEditForm form(nullptr, checks.VarName16, checks.VarName8, mode, option, caption,
                        &set.VarRenames, &holder, &structure);
      result = ShowModalForm(&form);
    }
    // Needed after a cancel too, since the release calls above left the set without structure and
    // connections.
    set.Structure.reset(structure);
    set.AutoConns.reset(holder);
    return result == kVarSetDialogOk;
  }

  bool EditStructType(TVarsHelper& set, int32_t option, int32_t mode, const char* caption,
                      const TVarSetNameChecks& checks) override {
    TStructVar* shown = set.Structure.get();
    TStructVar* target = shown;
    const std::string typeName = shown ? shown->TypeName.GetUtf8() : std::string();
    // False for a set without a structure or type name, and for a name the scheme has not
    // registered.
    const bool known = !typeName.empty() && SchemeStructTypes.FindByName(typeName) != nullptr;
    int result = 0;
    {
      TStructEditForm form(nullptr, checks.TypeName16, checks.VarName16, checks.TypeName8,
                           checks.VarName8, caption, mode, option, &target, false, known,
                           typeName);
      result = ShowModalForm(&form);
    }
    // The set kept its structure during the dialog. Resetting it to the pointer it already holds
    // would delete the structure and leave its dead address behind.
    if (target != shown) set.Structure.reset(target);
    if (result != kVarSetDialogOk) return false;
    if (TStructEditServices* services = StructEditServices()) services->CompileModelsIfNeeded();
    return true;
  }
};

}  // namespace

void InstallVarSetEditorDialogs() {
  static TVarSetEditorDialogs dialogs;
  InstallVarSetEditorWindows(&dialogs);
}
