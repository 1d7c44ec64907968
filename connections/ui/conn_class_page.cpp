/*
 * Keeps the currently installed classes page in one file-local slot, which two functions set and
 * read.
 */
#include "connections/ui/conn_class_page.h"

#include "foundation/installed_slot.h"

namespace {

TInstalledSlot<TConnClassPage*> gConnClassPage;

}  // namespace

TConnClassPage::~TConnClassPage() = default;
TConnClassPage* InstallConnClassPage(TConnClassPage* page) { return gConnClassPage.Install(page); }
TConnClassPage* ConnClassPage() { return gConnClassPage; }
