/*
 * Maps the current selection to what a double click opens. ChooseDoubleClickAction counts the
 * selection first, hands a single block to DoubleClickBlockAction when editing is allowed, and
 * looks at a connection only when it is the whole selection. Both the editable and the read-only
 * path test BlockSetupOnDoubleClick first, so a setup takes precedence over a subsystem's window.
 */
#include "editor/double_click_action.h"

#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

bool BlockSetupOnDoubleClick(const TBlock* block) {
  return block && (block->ModelFlags & bmSetup) && (block->ModelFlags & bmAuto);
}

TDoubleClickAction DoubleClickBlockAction(TBlock* block) {
  if (!block) return TDoubleClickAction::Nothing;
  if (BlockSetupOnDoubleClick(block)) return TDoubleClickAction::ModelSetup;
  if (block->GetKind() == bkSubsystem) return TDoubleClickAction::OpenWindow;
  if (block->UsesAutoCompModel()) return TDoubleClickAction::ModelEditor;
  return TDoubleClickAction::Properties;
}

TDoubleClickChoice ChooseDoubleClickAction(TMacroBlock* system, bool editable) {
  TDoubleClickChoice choice;
  if (!system) return choice;
  int32_t blocks = 0, conns = 0;
  system->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  // A block counts only when selected alone; one block together with a connection leads to the
  // properties or, when not editable, to nothing.
  TBlock* block = blocks == 1 && conns == 0 ? system->NextSelectedBlock(nullptr) : nullptr;
  if (!editable) {
    if (!block) return choice;
    choice.Block = block;
    if (BlockSetupOnDoubleClick(block)) {
      choice.Action = TDoubleClickAction::BlockSetup;
    } else if (block->GetKind() == bkSubsystem) {
      choice.Action = TDoubleClickAction::OpenWindow;
    }
    return choice;
  }
  if (block) {
    choice.Block = block;
    choice.Action = DoubleClickBlockAction(block);
    return choice;
  }
  choice.Action = TDoubleClickAction::Properties;
  if (blocks != 0 || conns != 1) return choice;
  TConnection* connection = system->NextSelectedConn(nullptr);
  // The kind test makes the cast below valid; other kinds keep the properties.
  if (!connection || (connection->GetKind() != cnkPlain && connection->GetKind() != cnkBus)) return choice;
  int32_t changed = 0;
  if (TBlock* end = static_cast<TPlainConnection*>(connection)->ModelSetup(false, changed)) {
    choice.Action = TDoubleClickAction::ConnSetup;
    choice.Block = end;
    choice.Connection = connection;
  }
  return choice;
}
