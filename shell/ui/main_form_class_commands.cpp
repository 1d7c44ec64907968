// The System menu's object classes and class filters commands: their
// editors over the whole scheme.
#include <memory>

#include "interface_texts/ui/modal_dialogs.h"
#include "scheme/macro_block.h"
#include "scheme_services/ui/class_filters_list_form.h"
#include "scheme_services/ui/object_classes_form.h"
#include "shell/ui/main_form.h"

void TMainForm::M_ClassesClick() {
  auto form = std::make_unique<TObjectClassesForm>(this, SchemeRoot, nullptr);
  form->Applied = [this] {
    SetModified(true);
    UpdateControls();
  };
  ShowModalForm(form.get());
}

void TMainForm::M_ClassFiltersClick() {
  auto form = std::make_unique<TClassFiltersListForm>(this, SchemeRoot);
  form->Applied = [this] {
    SetModified(true);
    UpdateControls();
  };
  try {
    ShowModalForm(form.get());
  } catch (...) {
    // A failure inside the filter dialogs leaves the scheme's filters as
    // they were; the program goes on.
  }
}
