/*
 * Forwards a block's request for its dynamic variable names to a listing object installed from
 * outside and held in one shared slot. TBlock first asks that object for its container, while
 * TDummyBlock passes BorrowedDynVars directly; both end in ListDynVarsOf.
 */
#include "scheme/dyn_var_listing.h"

#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/placeholder_block.h"

namespace {
TInstalledSlot<TDynVarListing*> gDynVarListing;
}  // namespace

TDynVarListing::~TDynVarListing() = default;
TDynVarListing* InstallDynVarListing(TDynVarListing* listing) {
  return gDynVarListing.Install(listing);
}
TDynVarListing* DynVarListing() { return gDynVarListing; }

void ListDynVarsOf(TDVRealContainer* container, QStringList& strings, const std::string& filter,
                   int32_t options) {
  if (!container || !gDynVarListing) return;
  gDynVarListing->ListReal(container, strings, filter, (options & 0x10) != 0,
                           (options & 0x20) != 0, "$DYN.");
}

void TBlock::ListDynVars(QStringList& strings, const std::string& filter, int32_t options) {
  // Tested here as well, because RealContainerOf is called on the listing before ListDynVarsOf
  // makes its own test.
  if (!gDynVarListing) return;
  ListDynVarsOf(gDynVarListing->RealContainerOf(this), strings, filter, options);
}

void TDummyBlock::ListDynVars(QStringList& strings, const std::string& filter, int32_t options) {
  ListDynVarsOf(BorrowedDynVars, strings, filter, options);
}
