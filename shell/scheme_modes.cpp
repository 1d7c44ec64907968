#include "shell/scheme_modes.h"

#include <QElapsedTimer>

#include <algorithm>

#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_tool_records.h"
#include "foundation/debug_log.h"
#include "scheme/macro_block.h"
#include "service_api/array_index_messages.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/compiler_module_steps.h"
#include "service_api/model_command_queue.h"
#include "service_api/model_window_host.h"
#include "service_api/scheme_update_switch.h"
#include "service_api/tool_modules.h"

TSchemeModesHost::~TSchemeModesHost() = default;

namespace {
// MB_ICONWARNING
constexpr int32_t kSchemeModesWarningFlags = 48;
}  // namespace

TMacroBlock* TSchemeModes::RootSubsystem() { return host_->Root(); }

void TSchemeModes::SchemeReplaced() {
  InitialTransfer = true;
  ResetBeforeStartAllowed = false;
  CalcModeOn = false;
  PendingAction = rpaNone;
  repeats_.clear();
}

void TSchemeModes::RunLoadTransfers() {
  if (!host_->Root()) return;
  try {
    host_->BuildCalcArrays();
    loadWave_ = true;
    host_->RunInitialWave();
  } catch (...) {
  }
  loadWave_ = false;
  host_->FreeCalcArrays();
  host_->RefreshChangedWindows();
}

void TSchemeModes::EnterEditMode(bool updateWindows) {
  if (!host_->Root()) return;
  if (host_->Running()) {
    // The end of the run carries the switch out.
    PendingAction = rpaLeaveCalcMode;
    host_->RequestStop();
    return;
  }
  // Links a model left pending while it held updates back.
  CompileMarkedSubsystems();
  if (!CalcModeOn) return;
  host_->FreeCalcArrays();
  CalcModeOn = false;
  // A refresh a model held back stays held no longer.
  host_->Root()->EnableAllWinRefresh();
  host_->ProcessHelperDeletions();
  host_->ModeChanged(updateWindows);
  host_->ResetPanelChoice();
  host_->CallModels(ZPX_BFM_EDITMODE);
  host_->NotifyController(kRemoteEventEditMode);
  host_->UpdateAutoSaveTimer();
}

bool TSchemeModes::CountRepeats(const std::vector<std::string>& names, std::string* over) {
  bool exceeded = false;
  for (const std::string& name : names) {
    auto found = std::find_if(repeats_.begin(), repeats_.end(),
                              [&](const TRepeat& r) { return r.FullName == name; });
    if (found == repeats_.end()) {
      repeats_.push_back({name, 1});
      found = repeats_.end() - 1;
    } else {
      ++found->Count;
    }
    if (found->Count > kMaxLeaveEditRepeats && !exceeded) {
      exceeded = true;
      *over = found->FullName;
    }
  }
  return exceeded;
}

namespace {

// Set for the life of the scope.
struct TPreparingMark {
  explicit TPreparingMark(bool& mark) : mark_(mark) { mark_ = true; }
  ~TPreparingMark() { mark_ = false; }
  TPreparingMark(const TPreparingMark&) = delete;
  TPreparingMark& operator=(const TPreparingMark&) = delete;

 private:
  bool& mark_;
};

}  // namespace

bool TSchemeModes::EnterCalcModeChecked() {
  QElapsedTimer started;
  started.start();
  repeats_.clear();
  if (!host_->Root()) return false;
  if (CalcModeOn) return true;
  host_->SetBusyCursor(true);
  // The blocks of compiled models calculate with what their modules
  // compiled: a model that is out of date is compiled first.
  CompileModelsForCalcMode();
  for (;;) {
    host_->ProcessHelperDeletions();
    CompileMarkedSubsystems();
    host_->BuildCalcArrays();
    std::vector<std::string> repeating;
    int32_t answer = 0;
    {
      // The wave and the models' leave of editing see the scheme as
      // calculating.
      const TPreparingMark preparing(preparing_);
      if (InitialTransfer) host_->RunInitialWave();
      answer = host_->CallLeavingEditMode(repeating);
    }
    if (answer == 0) break;
    host_->FreeCalcArrays();
    host_->CallModels(ZPX_BFM_EDITMODE);
    if (answer >= 2) {
      repeats_.clear();
      host_->SetBusyCursor(false);
      return false;
    }
    std::string over;
    if (CountRepeats(repeating, &over)) {
      // The cursor goes back before the box, which waits for the user.
      host_->SetBusyCursor(false);
      host_->Message(kSchemeModesWarningFlags, "RepeatEditExitErr",
                     u"Один из блоков схемы превысил разрешенное число повторов выхода из "
                     u"режима редактирования:\n%s",
                     over);
      repeats_.clear();
      host_->ProcessHelperDeletions();
      return false;
    }
  }
  repeats_.clear();
  CalcModeOn = true;
  host_->ModeChanged(true);
  host_->ResetPanelChoice();
  host_->BuildCalcArrays();
  if (InitialTransfer) host_->RunDataTransfers();
  ModeSwitchMs = static_cast<uint32_t>(started.elapsed());
  host_->CallModels(ZPX_BFM_CALCMODE);
  // The blocks' pictures are kept between refreshes, and the models change
  // their look (a mark, a hint) on hearing of the mode: the windows draw
  // them anew once every block has heard of it.
  RepaintSubsystemWindow(host_->Root(), true);
  host_->NotifyController(kRemoteEventCalcMode);
  host_->ProcessHelperDeletions();
  host_->SetBusyCursor(false);
  return true;
}

void TSchemeModes::StartCalc(bool continuous, bool notify) {
  if (LogLevel.load() != 0) DebugLogWrite(u"Запуск расчета", true);
  // A model that reports a bad array index once hears of it again on
  // every start.
  EnableArrayIndexMessages();
  if (host_->Running()) return;
  // A block still chosen on the block panel would be placed by the next
  // click into a window, which the calculation mode does not allow.
  host_->ResetPanelChoice();
  if (!CalcModeOn && !EnterCalcModeChecked()) return;
  host_->StartRun(continuous, notify);
  host_->UpdateAutoSaveTimer();
  host_->ProcessHelperDeletions();
}

void TSchemeModes::StopCalc() {
  if (!host_->Root()) return;
  if (LogLevel.load() != 0) DebugLogWrite(u"Остановка расчета", true);
  host_->RequestStop();
  host_->ProcessHelperDeletions();
}

void TSchemeModes::Reset() {
  ResetBeforeStartAllowed = false;
  EnableArrayIndexMessages();
  if (!host_->Root()) return;
  if (host_->Running()) {
    PendingAction = rpaReset;
    host_->RequestStop();
    return;
  }
  const bool wasCalc = CalcModeOn;
  if (wasCalc) EnterEditMode(false);
  InitialTransfer = true;
  host_->ResetBlocks();
  host_->RunDataTransfers();
  if (wasCalc) {
    EnterCalcModeChecked();
  } else {
    host_->ModeChanged(true);
    host_->ProcessHelperDeletions();
  }
  // The scheme windows draw the values the reset gave back (their pictures
  // are kept between refreshes, which only the run would bring).
  RepaintSubsystemWindow(host_->Root(), true);
}

void TSchemeModes::ShowRunning(bool running) {
  // The blocks that asked for their redraw in the last cycles after the
  // run's last refresh are drawn by the refresh pass of the idle program.
  if (!running) TMacroBlock::RefreshPassWanted().store(true, std::memory_order_relaxed);
  host_->ModeChanged(false);
  host_->UpdateAutoSaveTimer();
  // Commands the models queued during the run that wait for its end (the
  // queue stopped the run for them) run now: nothing else would wake the
  // queue again.
  if (!running && ModelCommandQueue().Count() > 0) ModelWindowHost()->PostCommandQueueRun();
}

void TSchemeModes::InvalidateWindows() { host_->ModeChanged(true); }

void TSchemeModes::ProcessHelperDeletions() { host_->ProcessHelperDeletions(); }

void TSchemeModes::PostCloseMainWindow() { host_->CloseMainWindow(); }

void TSchemeModes::BroadcastCompilerModules() { AutoCompHolder().BroadcastMode20(); }

void TSchemeModes::NotifyToolModules() {
  ServiceExtensions().NotifyAll(ZPX_TOOLM_MODECHANGE, nullptr);
}

void TSchemeModes::RepaintSubsystemWindow(TMacroBlock* subsystem, bool recursive) {
  if (subsystem) subsystem->RepaintWindows(recursive);
}

void TSchemeModes::NotifyCalcStart() { host_->NotifyController(kRemoteEventRunStarted); }

void TSchemeModes::NotifyCalcStop() { host_->NotifyController(kRemoteEventRunStopped); }
