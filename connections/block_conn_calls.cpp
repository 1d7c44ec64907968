// A block's calls to its model about one of its connections.

#include "connections/block_conn_calls.h"

#include "connections/conn_model_texts.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/model_call_gate.h"

namespace {

constexpr uint32_t kConnBusyWhileAsked = 0x4;

// The model's answer with the connection marked busy when `busy`.
int32_t CallAboutConnection(TBlock* block, TConnection* connection, int32_t mode,
                            ZPX_CONNSETUPDATA& record, bool busy) {
  const uint32_t before = connection->Flags & kConnBusyWhileAsked;
  if (busy) connection->Flags |= kConnBusyWhileAsked;
  int32_t answer = 0;
  block->CallModelInMode(mode, &record, bhlOthers, nullptr, &answer);
  connection->Flags = (connection->Flags & ~kConnBusyWhileAsked) | before;
  return answer;
}

}  // namespace

bool BlockCallConnSetup(TBlock* block, TConnection* connection, int32_t mode,
                        ZPX_CONNSETUPDATA& record) {
  if (!block || !connection) return false;
  const bool setup = mode == ZPX_BFM_CONNSETUP;
  if (!setup) ConnSetupMenuText().clear();
  const int32_t answer = CallAboutConnection(block, connection, mode, record, setup);
  // The setup may have changed what the connection links.
  if (setup && answer != 0) connection->CheckErrors();
  return answer != 0;
}

bool BlockCallConnHint(TBlock* block, TConnection* connection, ZPX_CONNSETUPDATA& record,
                       std::string& text) {
  if (!block || !connection) return false;
  ConnHintText().clear();
  const int32_t answer = CallAboutConnection(block, connection, ZPX_BFM_CONNHINT, record, true);
  if (answer == 0 || ConnHintText().empty()) return false;
  text = ConnHintText();
  return true;
}
