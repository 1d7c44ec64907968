// Pasting the items format with the re-binding of the pasted connections'
// ends that the scheme window does.

#include "scheme_files/pasted_ends_rebinding.h"

#include <cstdint>
#include <string>

#include "scheme/macro_block.h"
#include "scheme_files/clipboard_content.h"

int32_t RebindPastedEnds(TMacroBlock* target, const std::string& source,
                         TConnPointPasteAuxList& list) {
  int32_t rebound = 0;
  // When the items came from another subsystem the whole step is skipped, although the list is
  // still cleared below.
  if (target && source == SubsystemClipboardId(target)) {
    for (int32_t i = 0; i < list.Count(); ++i) {
      TConnPointPasteAuxDescr& d = list.At(i);
      if (d.Connection && d.Connection->RebindPastedPoint(d)) ++rebound;
    }
    if (rebound > 0) {
      // Links are compiled once after the loop, not per end, and not at all when nothing was
      // re-bound.
      target->CompileAllLinks();
      if (target->Parent) target->Parent->CompileAllLinks();
    }
  }
  list.Clear();
  return rebound;
}

bool PasteItemsRebinding(TMacroBlock* subsystem, const QByteArray& data, bool editableOnly,
                         std::string* source, bool* singleBlock, int32_t* rebound) {
  // Zeroed first, so a failed paste reports 0 and not an old value.
  if (rebound) *rebound = 0;
  TConnPointPasteAuxList list;
  std::string id;
  const bool ok = PasteItemsData(subsystem, data, editableOnly, &id, list.Records(), singleBlock);
  // The source id is handed out even when the paste failed.
  if (source) *source = id;
  if (!ok) return false;
  const int32_t count = RebindPastedEnds(subsystem, id, list);
  if (rebound) *rebound = count;
  return true;
}
