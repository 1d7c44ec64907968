#pragma once
// After a paste of the items format (scheme_files/clipboard_content.h):
// the ends kept aside in a TConnPointPasteAuxList go back onto the pasted
// connections when the items were pasted into the subsystem they were
// copied from (connections/conn_paste_rebinding.h).

#include <QByteArray>

#include <cstdint>
#include <string>

#include "connections/conn_paste_rebinding.h"

class TMacroBlock;

// After a paste into `target`: only when `source` (the clipboard's source
// identifier) names `target` itself, every descriptor with a connection is
// re-bound in list order, and when any was, the links of the target and of
// its parent are compiled again. The list is cleared in every case. The
// number of ends re-bound.
int32_t RebindPastedEnds(TMacroBlock* target, const std::string& source,
                         TConnPointPasteAuxList& list);

// A paste of the items format followed by the re-binding, as the scheme
// window pastes; `rebound` (may be null) gets
// the number of ends re-bound. False when the data could not be read
// (nothing is re-bound then).
bool PasteItemsRebinding(TMacroBlock* subsystem, const QByteArray& data, bool editableOnly,
                         std::string* source, bool* singleBlock, int32_t* rebound);

