/*
 * Commands wait in a list under a mutex and run one per queue message. QueueCommand appends and
 * posts; ProcessCommandQueue copies the front item, runs it with the lock released, then removes
 * it or leaves it in front and posts again, so a command that must wait is retried by message
 * instead of blocking the thread. The message's two words carry a load's wait state from pass to
 * pass. lock_ guards the list, the serials and the holds; busy_, ownModalWait_ and budget_ are
 * used outside it, by the message handling side.
 */
#include "shell/command_queue.h"

#include <utility>

namespace {

// Commands that wait while the calculation runs.
bool CommandWaitsForCalculation(int32_t kind) {
  switch (kind) {
    case cqLoadScheme:
    case cqSaveScheme:
    case cqLoadTemplate:
    case cqEditMode:
    case cqCalcMode:
    case cqResetCalc:
    case cqCompile:
      return true;
    default:
      return false;
  }
}

// A settling delay of this many passes follows the last modal window.
constexpr intptr_t kLoadSettlingPasses = 10;
constexpr int32_t kModalWaitSteps = 500;

}  // namespace

// A missing reference (-1) must yield self in modes 2 and 3: passed through, it would mean the
// front in mode 2 and become -2 in mode 3. With reference 5, mode 2 gives 5 and mode 3 gives 4.
int32_t ReorderReferencePosition(int32_t mode, int32_t self, int32_t last, int32_t reference) {
  switch (mode) {
    case 0:
      return -1;
    case 1:
      return last;
    case 2:
      return reference < 0 ? self : reference;
    case 3:
      // The block drawn just before the reference; none before the first.
      return reference < 0 ? self : reference - 1;
    default:
      return self;
  }
}

void RunQueuedCommandEffect(TCommandQueueHost& host, const TCmdQueueItem& item) {
  switch (item.Kind) {
    case cqReorderBlock:
      host.ReorderBlock(item.Number, item.Text1, item.Text2);
      break;
    case cqStartCalc:
      if (!host.CalcIsRunning()) host.StartCalc();
      break;
    case cqLoadScheme:
    case cqLoadTemplate:
      host.LoadScheme(item.Text1, item.Kind == cqLoadTemplate, item.Text2, item.Number);
      break;
    case cqSaveScheme:
      host.SaveScheme(item.Text1, item.Number);
      break;
    case cqMessageBox:
      host.ShowMessageBox(item.Text1, item.Text2, item.Number);
      break;
    case cqEditMode:
      if (host.EnableEdit() && host.CalcMode()) host.EnterEditMode();
      break;
    case cqCalcMode:
      if (host.EnableEdit() && !host.CalcMode()) host.EnterCalcMode();
      break;
    case cqResetCalc:
      host.ResetCalc();
      break;
    case cqRefreshWindows:
      host.RefreshModelWindows(item.Number, item.Text1);
      break;
    case cqCompile:
      host.CompileFromQueue(item);
      break;
    case cqToolModule:
      host.ExecToolModuleDelayed(item.Number, item.Text1, item.Text2, item.Text3);
      break;
    case cqCloseMainWindow:
      host.CloseMainWindow();
      break;
    case cqCloseModalWindows:
      host.CloseModalWindowsThenResume();
      break;
    case cqBlockCommand:
      host.DelayedBlockCommand(item.Number, item.Text1, item.Text2);
      break;
    // An unknown kind does nothing, yet RunCommand still reports it as done, so it leaves the
    // queue and cannot block it.
    default:
      break;
  }
}

void TCommandQueue::QueueCommand(int32_t kind, int32_t number, const std::string& text1,
                                 const std::string& text2, const std::string& text3) {
  bool post = false;
  {
    std::lock_guard<std::mutex> guard(lock_);
    TCmdQueueItem item;
    item.Kind = kind;
    item.Number = number;
    item.Text1 = text1;
    item.Text2 = text2;
    item.Text3 = text3;
    item.Serial = nextSerial_++;
    items_.push_back(std::move(item));
    post = enabled_;
  }
  // Posted after the guard is released: lock_ is not recursive, so a host calling back into the
  // queue from here would deadlock.
  if (post && host_) host_->PostQueueMessage(0, 0);
}

void TCommandQueue::QueueCommandUtf8(int32_t kind, int32_t number, const char* text1,
                                     const char* text2, const char* text3) {
  QueueCommand(kind, number, text1 ? text1 : "", text2 ? text2 : "", text3 ? text3 : "");
}

void TCommandQueue::EnableCommandQueue(bool enable) {
  bool post = false;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!enable) {
      ++disableCount_;
      enabled_ = false;
    } else if (enabled_) {
      disableCount_ = 0;
      // Holds nest: after two disables the first enable takes the count from 2 to 1 and the queue
      // stays off, the second reaches 0 and starts it.
      post = true;
    } else if (--disableCount_ <= 0) {
      disableCount_ = 0;
      enabled_ = true;
      post = true;
    }
  }
  if (post && host_) host_->PostQueueMessage(0, 0);
}

bool TCommandQueue::Enabled() const {
  std::lock_guard<std::mutex> guard(lock_);
  return enabled_;
}

int32_t TCommandQueue::DisableCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return disableCount_;
}

void TCommandQueue::ClearCommandQueue() {
  std::lock_guard<std::mutex> guard(lock_);
  items_.clear();
}

std::deque<int32_t> TCommandQueue::Kinds() const {
  std::lock_guard<std::mutex> guard(lock_);
  std::deque<int32_t> kinds;
  for (const TCmdQueueItem& item : items_) kinds.push_back(item.Kind);
  return kinds;
}

size_t TCommandQueue::Count() const {
  std::lock_guard<std::mutex> guard(lock_);
  return items_.size();
}

bool TCommandQueue::RunLoad(const TCmdQueueItem& item, intptr_t& wParam, intptr_t& lParam) {
  host_->SetModalWaitPending(true);
  // Lets the next passes get through the modal wait check in ProcessCommandQueue, which would
  // otherwise stop this load on its own flag.
  ownModalWait_ = true;
  // A zero wParam marks the first pass. With 2 modal windows the budget starts at 502, and later
  // passes arrive with wParam 1 and keep counting it down.
  if (wParam == 0) {
    wParam = 1;
    budget_ = host_->ModalCount() + kModalWaitSteps;
  }
  // Each pass that finds a window open starts the settling count over. Once the budget is below
  // zero an open window no longer holds the load back. If no window was open from the start,
  // lParam is still 0 and the load runs in this pass.
  if (!host_->CloseActiveModalWindow() && budget_ >= 0) {
    lParam = kLoadSettlingPasses;
    --budget_;
    return false;
  }
  if (lParam != 0) {
    --lParam;
    return false;
  }
  host_->SetModalWaitPending(false);
  ownModalWait_ = false;
  host_->LoadScheme(item.Text1, item.Kind == cqLoadTemplate, item.Text2, item.Number);
  return true;
}

bool TCommandQueue::RunCommand(const TCmdQueueItem& item, intptr_t& wParam, intptr_t& lParam,
                               bool& restart) {
  // The stop is only requested here; the item stays in front and each new message looks again
  // until the calculation has ended.
  if (CommandWaitsForCalculation(item.Kind) && host_->CalcIsRunning()) {
    host_->RequestCalcStop();
    if (item.Kind == cqCompile) restart = true;
    return false;
  }
  if (item.Kind == cqLoadScheme || item.Kind == cqLoadTemplate)
    return RunLoad(item, wParam, lParam);
  RunQueuedCommandEffect(*host_, item);
  return true;
}

void TCommandQueue::ProcessCommandQueue(intptr_t wParam, intptr_t lParam) {
  if (!host_ || busy_) return;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!enabled_) return;
  }
  // A modal wait pauses the queue, unless it is the wait of the first
  // command's own load.
  if (host_->ModalWaitPending() && !ownModalWait_) return;
  // A command may run its own message loop, as a message box does; queue messages arriving
  // meanwhile return at the busy_ check instead of running the front item twice.
  busy_ = true;
  struct TClearBusy {
    bool& flag;
    ~TClearBusy() { flag = false; }
  } clearBusy{busy_};

  TCmdQueueItem item;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (items_.empty()) return;
    // A copy, because the command runs without the lock and may change or empty the list.
    item = items_.front();
  }
  // Deferred remembers, across passes, that a compilation stopped the calculation, so the pass
  // that finally compiles knows to start it again.
  bool restart = item.Deferred != 0;
  const bool remove = RunCommand(item, wParam, lParam, restart);
  bool restartAfter = false;
  bool post = false;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // The command may have changed the list (a load empties it): the item
    // is found again by its serial and only then touched.
    auto it = items_.begin();
    while (it != items_.end() && it->Serial != item.Serial) ++it;
    if (it != items_.end()) {
      if (!remove && restart) it->Deferred = 1;
      if (remove) {
        items_.erase(it);
        restartAfter = restart;
      }
    } else if (remove) {
      // The command emptied the list itself, but it did run, so the restart is still due.
      restartAfter = restart;
    }
    post = !items_.empty();
  }
  // A finished command posts zeros so that a load next in line begins with a fresh budget; a
  // waiting one passes its state on.
  if (post) host_->PostQueueMessage(remove ? 0 : wParam, remove ? 0 : lParam);
  if (restartAfter && !host_->CalcIsRunning()) host_->StartCalc();
}

void TCommandQueue::RunQueuedCompilations() {
  if (!host_ || busy_ || host_->CalcIsRunning()) return;
  for (;;) {
    TCmdQueueItem item;
    bool found = false;
    {
      std::lock_guard<std::mutex> guard(lock_);
      for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->Kind != cqCompile) continue;
        // The item leaves the list before it is compiled, and the search then starts again from
        // the front, so compilations queued meanwhile are found too.
        item = std::move(*it);
        items_.erase(it);
        found = true;
        break;
      }
    }
    if (!found) return;
    busy_ = true;
    struct TClearBusy {
      bool& flag;
      ~TClearBusy() { flag = false; }
    } clearBusy{busy_};
    host_->CompileFromQueue(item);
  }
}
