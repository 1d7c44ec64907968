/*
 * Keeps the installed class list page in one file-local slot, which the installer sets and the
 * getter reads.
 */
#include "scheme/ui/class_list_page.h"

#include "foundation/installed_slot.h"

namespace {

TInstalledSlot<TClassListPage*> gClassListPage;

}  // namespace

TClassListPage::~TClassListPage() = default;
TClassListPage* InstallClassListPage(TClassListPage* page) { return gClassListPage.Install(page); }
TClassListPage* ClassListPage() { return gClassListPage; }
