// Pasted connections refer to the pasted blocks and buses again: a pasted
// block may have taken another name and a pasted bus another runtime id.

#include <charconv>
#include <string>

#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "foundation/string_pairs_lookup.h"

namespace {

// The new runtime id of a pasted bus (pairs of decimal texts); the id
// itself when it is not in the list.
int32_t PastedBusNewId(const TStringPairsLookup& busIds, int32_t id) {
  std::string text = std::to_string(id);
  busIds.ValueOfKey(text);
  int32_t mapped = id;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), mapped);
  return parsed.ec == std::errc() ? mapped : id;
}

}  // namespace

void TPlainConnection::PastedObjectsRenamed(const TStringPairsLookup& blockRenames,
                                            const TStringPairsLookup& busIds) {
  for (auto& point : Points) {
    switch (point->GetKind()) {
      case cpkBlock:
      case cpkBusPort: {
        auto& end = static_cast<TConnBlockEndPoint&>(*point);
        std::string name = end.BlockName.Get();
        blockRenames.ValueOfKey(name);
        end.SetBlockName(name);
        break;
      }
      case cpkBus: {
        auto& end = static_cast<TConnBusPoint&>(*point);
        end.SetBusId(PastedBusNewId(busIds, end.BusId()));
        break;
      }
      default:
        break;
    }
  }
}
