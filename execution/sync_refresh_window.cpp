/*
 * Runs a queued window refresh as a repaint, a refresh for one timer, a refresh of a whole
 * subsystem tree or one of a single block, tested in that order.
 */
#include "execution/sync_refresh_window.h"

#include "execution/calc_timers.h"
#include "execution/engine_host.h"
#include "execution/run_control_host.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

void RefreshWindowsOfTree(TBlock* block, bool explicitCall) {
  block->CallWinRefresh(explicitCall, nullptr, false);
  if (block->GetKind() != bkSubsystem) return;
  for (TBlock* b = static_cast<TMacroBlock*>(block)->FirstChild; b; b = b->Next)
    RefreshWindowsOfTree(b, explicitCall);
}

}  // namespace

bool TSyncRefreshWindow::Execute(bool) {
  if (!Block) return true;
  TEngineHost* host = EngineHost();
  // False keeps the action queued, so the refresh is put off to a later run and not lost.
  if (host->CalcIsRunning() && host->RunWithoutEventsDepth() != 0) return false;
  if (RepaintOnly) {
    if (Block->GetKind() == bkSubsystem)
      RunControlHost()->RepaintSubsystemWindow(static_cast<TMacroBlock*>(Block), Recursive != 0);
    return true;
  }
  if (Timer) {
    Block->CallWinRefresh(false, Timer, false);
    return true;
  }
  if (Block->GetKind() == bkSubsystem && Recursive) {
    RefreshWindowsOfTree(Block, Mode != 0);
    return true;
  }
  Block->CallWinRefresh(Mode != 0, nullptr, false);
  return true;
}

bool TSyncRefreshWindow::SameAs(const TSyncAction& other) const {
  // The cast holds because the queue compares KindId before it calls SameAs.
  const auto& o = static_cast<const TSyncRefreshWindow&>(other);
  return o.Block == Block && o.Timer == Timer && o.Mode == Mode && o.Recursive == Recursive &&
         o.RepaintOnly == RepaintOnly;
}
