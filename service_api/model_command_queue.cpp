#include "service_api/model_command_queue.h"

#include <utility>

#include "execution/block_mode_call_core.h"
#include "execution/engine_host.h"
#include "execution/scheme_lock.h"
#include "foundation/installed_slot.h"
#include "interface_texts/modal_windows.h"
#include "scheme/block.h"
#include "service_api/calc_control_host.h"
#include "service_api/model_window_host.h"
#include "service_api/zpx_model_api.h"

namespace {

TModelWindowHost gDefaultModelWindowHost;
TInstalledSlot<TModelWindowHost*> gModelWindowHost;

// The scheme lock site of the delayed block call.
constexpr int32_t kSiteDelayedBlockCall = 92;

void CallBlockWithDelayedCommand(const TModelCommand& command) {
  auto* block = static_cast<TBlock*>(zpxBlockByFullNameA(command.Text1.c_str(), nullptr));
  if (!block) return;
  const QString wide = QString::fromUtf8(command.Text2.c_str());
  ZPX_BLOCKDELAYEDCALLDATA record{};
  record.Flags = command.Value;
  record.TextA = command.Text2.c_str();
  record.TextW = reinterpret_cast<const ZPX_WCHAR*>(wide.utf16());
  TSchemeLockHold hold(kSiteDelayedBlockCall);
  TBlockModeCall call;
  call.Mode = ZPX_BFM_DELAYEDCALLCOMMAND;
  call.Record = &record;
  int32_t answer = 0;
  CallBlockByMode(block, call, answer);
}

}  // namespace

TModelWindowHost::~TModelWindowHost() = default;

TModelWindowHost* ModelWindowHost() {
  return gModelWindowHost ? gModelWindowHost.Current() : &gDefaultModelWindowHost;
}

TModelWindowHost* InstallModelWindowHost(TModelWindowHost* host) {
  return gModelWindowHost.Install(host);
}

bool ModelCommandNeedsStop(int32_t code) {
  switch (code) {
    case 2: case 5: case 6: case 7: case 9: return true;
    default: return false;
  }
}

void TModelCommandQueue::Add(TModelCommand command) {
  if (command.Code < 0) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(command));
  }
  ModelWindowHost()->PostCommandQueueRun();
}

void TModelCommandQueue::Hold() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++holds_;
}

bool TModelCommandQueue::Release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (holds_ <= 0) return false;
    if (--holds_ > 0) return false;
  }
  ModelWindowHost()->PostCommandQueueRun();
  return true;
}

bool TModelCommandQueue::Held() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return holds_ > 0 || ModalWindowCount > 0;
}

int32_t TModelCommandQueue::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int32_t>(items_.size());
}

void TModelCommandQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  items_.clear();
}

int32_t TModelCommandQueue::Run() {
  if (running_) return 0;
  running_ = true;
  int32_t ran = 0;
  try {
    // While the main window waits for modal windows to close the commands
    // wait too; the end of that wait runs the queue again.
    while (!Held() && !ModelWindowHost()->ModalWindowsMustClose()) {
      TModelCommand command;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (items_.empty()) break;
        if (ModelCommandNeedsStop(items_.front().Code) && EngineHost()->CalcIsRunning()) {
          // Runs after the stop: the stop ends with a run of the queue.
          EngineHost()->StopCalc();
          break;
        }
        command = std::move(items_.front());
        items_.pop_front();
      }
      ++ran;
      switch (command.Code) {
        case kModelCommandStartCalc:
          if (!EngineHost()->CalcIsRunning()) CalcControlHost()->StartCalc();
          break;
        case kModelCommandDelayedBlockCall: CallBlockWithDelayedCommand(command); break;
        case 1: case 3: break;
        default:
          if (command.Code <= kModelCommandDelayedBlockCall) ModelWindowHost()->RunCommand(command);
          break;
      }
    }
  } catch (...) {
  }
  running_ = false;
  return ran;
}

TModelCommandQueue& ModelCommandQueue() {
  static TModelCommandQueue queue;
  return queue;
}
