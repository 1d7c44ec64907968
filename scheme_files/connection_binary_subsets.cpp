/*
 * Saves the connections attached to one bus or block as counted records and reads such records
 * back over existing connections. Both savers collect their matches first, because the count
 * precedes the records. The loader creates nothing and finds each target by runtime id, so the
 * connections must already be in the subsystem.
 */
#include "scheme_files/connection_binary_subsets.h"

#include <vector>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme_files/connection_binary_format.h"

namespace {

bool WriteConnectionRecords(TBaseIO* s, const std::vector<TConnection*>& conns,
                            int32_t saveOption) {
  if (!IOWriteInt(s, int32_t(conns.size()))) return false;
  for (TConnection* c : conns)
    if (!IOWriteInt(s, c->RuntimeId) || !IOWriteByte(s, uint8_t(c->GetKind())) ||
        !SaveBin(*c, s, saveOption))
      return false;
  return true;
}

}  // namespace

bool SaveSelectedConnsBin(TMacroBlock& subsystem, TBaseIO* stream, int32_t busId,
                               int32_t saveOption) {
  std::vector<TConnection*> chosen;
  for (TConnection* c = subsystem.FirstConn; c; c = c->Next)
    if (c->PointCount() >= 2 && c->AttachedToBus(busId)) chosen.push_back(c);
  return chosen.empty() || WriteConnectionRecords(stream, chosen, saveOption);
}

bool SaveConnsByTestBin(TMacroBlock& subsystem, TBaseIO* stream,
                                 const std::string& blockName, int32_t saveOption) {
  // The subsystem's name map gives every connection with an end naming the
  // block (and those that cannot list their names) in list order.
  std::vector<TConnection*> named;
  subsystem.ConnNames.ConnectionsAt(blockName, nullptr, named);
  std::vector<TConnection*> chosen;
  chosen.reserve(named.size());
  // The map may also return connections that merely cannot list their names, so AttachedToBlock
  // makes the final choice.
  for (TConnection* c : named)
    if (c->PointCount() >= 2 && c->AttachedToBlock(blockName)) chosen.push_back(c);
  return WriteConnectionRecords(stream, chosen, saveOption);
}

bool LoadConnsOverBin(TMacroBlock& subsystem, TBaseIO* stream, TLoadParameters& params) {
  int32_t count = 0;
  if (!IOReadInt(stream, count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    uint8_t kind = 0;
    if (!IOReadInt(stream, id) || !IOReadByte(stream, kind)) return false;
    TConnection* c = subsystem.FindConnById(id);
    // Option 0 keeps the stored runtime id. The kind is compared first because a bus body is
    // longer than a plain one, and a mismatch would misplace the next record.
    if (!c || c->GetKind() != kind || !LoadBin(*c, stream, 0, nullptr, params)) return false;
  }
  return true;
}
