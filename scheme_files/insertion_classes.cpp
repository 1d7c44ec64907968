/*
 * Chooses who answers the insertion's class questions: the installed hooks, or the scheme's own
 * merge object when none are installed.
 */
#include "scheme_files/insertion_classes.h"

#include "foundation/installed_slot.h"
#include "scheme_files/insertion_class_merge.h"

namespace {

TInstalledSlot<TInsertionClassHooks*> gInsertionClassHooks;
TSchemeInsertionClasses gSchemeInsertionClasses;

}  // namespace

TInsertionClassHooks::~TInsertionClassHooks() = default;

TInsertionClassHooks* InstallInsertionClassHooks(TInsertionClassHooks* hooks) {
  return gInsertionClassHooks.Install(hooks);
}

// Asked anew at each call, so a later install takes effect at once.
TInsertionClassHooks* InsertionClassHooks() {
  return gInsertionClassHooks ? gInsertionClassHooks.Current() : &gSchemeInsertionClasses;
}
