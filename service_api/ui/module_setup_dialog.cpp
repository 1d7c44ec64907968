// The module setup form over a description list.

#include "service_api/ui/module_setup_dialog.h"

#include <vector>

#include "foundation/message_services.h"
#include "foundation/ui/form_helpers.h"
#include "service_api/module_setup_holders.h"

bool ExecModuleSetupForm(QWidget* owner, int32_t kind, TModulePropertiesFn properties,
                         const QString& orderFile) {
  TAvailableMethodsHolder* holder = ModuleSetupHolder(kind);
  if (!holder) return false;
  // The form takes `entries` by reference and its OK handler applies the edits there before exec()
  // returns, so StoreModuleSetup() gets the edited list. On cancel the function returns earlier
  // and the vector is simply dropped.
  std::vector<TModuleSetupEntry> entries = ModuleSetupEntries(*holder);
  TAutoCompSetupForm form(owner, kind, std::move(properties), entries);
  PlaceOnScreenWhenShown(&form);
  if (form.exec() != QDialog::Accepted) return false;
  if (!StoreModuleSetup(kind, entries, orderFile)) FileWriteErrorMsg(orderFile);
  return true;
}
