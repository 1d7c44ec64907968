// The debug listing of every state graph of the library: each subsystem's
// linked blocks, its positions and its arcs as the last graph build left
// them; and the block that shows it.

#include <cstdio>
#include <string>

#include "model_call_guard.h"
#include "chain_functions.h"
#include "chain_global_data.h"
#include "chain_records.h"
#include "service_table.h"

namespace stovik {

namespace {

// A block's full name as the listing shows it ("??" when there is none).
std::string ListingBlockName(void* block) {
  // The name comes as a buffer to be released with zpxFree, so it is copied into a string first.
  char* name = Svc.zpxCreateFullBlockNameStringA(block, nullptr);
  std::string text = name ? name : "??";
  Svc.zpxFree(name);
  return text;
}

const char* ListingNumberKind(bool automatic) { return automatic ? "авто" : "фикс."; }

// Formats in two passes: the first only measures, the second writes into a string of that length.
// The size + 1 leaves room for the terminator, which lands on the string's own. A failed or empty
// measurement gives an empty string. Arguments go through varargs, so strings must be passed as
// c_str().
template <typename... TArgs>
std::string ListingLine(const char* format, TArgs... args) {
  const int length = std::snprintf(nullptr, 0, format, args...);
  std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

}  // namespace

// Walks the subsystems in index order and prints an empty slot as NULL instead of skipping it, so
// the numbers in brackets remain the real indices. Linked blocks are asked for their number on the
// spot, whereas nodes and arcs come from the stored arrays; a difference between the two shows
// that a number has changed since the graph was built.
TStr TGlobalDataArray::DebugText() const {
  std::string text;
  auto line = [&text](const std::string& item) {
    // The break goes before an item, so the text neither starts nor ends with one.
    if (!text.empty()) text += '\n';
    text += item;
  };
  for (int32_t i = 0; i < Count; ++i) {
    const TSubSystemGlobalData* data = Data(i);
    if (!data) {
      line(ListingLine("[%d] - NULL", i));
      continue;
    }
    std::string head = ListingLine("[%d] = (%s)", i, ListingBlockName(data->Subsystem).c_str());
    if (data->Leader) head += ", лидер: " + ListingBlockName(data->Leader);
    line(head);
    int32_t count = 0;
    // The count stays 0 and the pointer null when the subsystem has no list, and the loop below
    // then does nothing.
    auto* blocks = data->LinkedBlocks
                       ? static_cast<void* const*>(
                             Svc.zpxGetObjectArray(data->LinkedBlocks, 0, 0, &count))
                       : nullptr;
    for (int32_t j = 0; blocks && j < count; ++j) {
      if (!blocks[j]) {
        line(ListingLine("  <%d> - NULL", j));
        continue;
      }
      std::string entry = ListingLine("  <%d> = (%s)", j, ListingBlockName(blocks[j]).c_str());
      if (blocks[j] == data->Leader) entry += " ЛИДЕР";
      TPositionRecord record{};
      // The size has to be set before the call, since the receiver checks it. A block that answers
      // 0 is listed without a number.
      record.Size = static_cast<int32_t>(sizeof record);
      if (Svc.zpxCallBlockFunction(blocks[j], ChainFn.GetParams, &record) != 0)
        entry += ListingLine(", #%d (%s)", record.Number, ListingNumberKind(record.Automatic != 0));
      line(entry);
    }
    line("-- Nodes ------");
    for (int32_t j = 0; j < data->Nodes.Count; ++j) {
      const TNodesArrayItem* node = data->Nodes.Node(j);
      if (!node) {
        line(ListingLine("[%d] - NULL", j));
        continue;
      }
      line(ListingLine("[%d] = (%s), #%d (%s)", j, ListingBlockName(node->Block).c_str(),
                       node->Number, ListingNumberKind(node->Automatic)));
    }
    line("-- Conns ------");
    for (int32_t j = 0; j < data->Arcs.Count; ++j) {
      const TConnectionsArrayItem* arc = data->Arcs.Arc(j);
      if (!arc) {
        line(ListingLine("[%d] - NULL", j));
        continue;
      }
      // From and To are printed as stored. Three decimals are shown, so an intensity of 0.0004
      // reads as 0.000.
      line(ListingLine("[%d] = %d->%d, %.3f", j, arc->From, arc->To, arc->Intensity));
    }
    line("===============");
  }
  // With no subsystems the result is an empty TStr, not a zero-length text.
  return TStr(text.empty() ? nullptr : StrNew(text.c_str()));
}

}  // namespace stovik

namespace {

int32_t GraphNodeDebugPrintCall(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  using namespace stovik;
  if (!ModelCallsAllowed() || !data) return 0;
  // Both opening the block's setup and clicking on it show the listing, built anew each time. The
  // block keeps no data of its own, so the other modes need no handling.
  if (mode == ZPX_BFM_SETUP || mode == ZPX_BFM_MOUSEDOWN) {
    const TStr text = GlobalDataArray().DebugText();
    Svc.zpxMessageBoxA(text.Text(), nullptr, 0);
  }
  return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t GraphNodeDebugPrint(int32_t mode,
                                                                              ZPX_BLOCKDATA* data,
                                                                              void* extra) {
  return stovik::GuardedModelCall<GraphNodeDebugPrintCall>(mode, data, extra);
}
