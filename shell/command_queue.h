#pragma once
// The main window's command queue: operations that models, compiler
// modules, a controlling program and the uninstaller ask for, which must not
// run inside the call that asks. Commands are added from any thread; they
// run one per queue message (private message 8) on the main thread, in
// order, a waiting command blocking the ones behind it. The effects of the
// commands belong to the main window, reached through TCommandQueueHost.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

// One queued command.
struct TCmdQueueItem {
  int32_t Kind = 0;
  int32_t Number = 0;
  std::string Text1, Text2, Text3;
  uint8_t Deferred = 0;  // a compilation that waited for the calculation
  uint64_t Serial = 0;   // tells the item apart after the list changed
};

// Command kinds.
enum : int32_t {
  cqReorderBlock = -1,
  cqStartCalc = 0,
  cqLoadScheme = 1,
  cqSaveScheme = 2,
  cqLoadTemplate = 3,
  cqMessageBox = 4,
  cqEditMode = 5,
  cqCalcMode = 6,
  cqResetCalc = 7,
  cqRefreshWindows = 8,
  cqCompile = 9,
  cqToolModule = 10,
  cqCloseMainWindow = 11,
  cqCloseModalWindows = 12,
  cqBlockCommand = 13,
};

// What the commands do; the main window implements it, tests record it.
class TCommandQueueHost {
 public:
  virtual ~TCommandQueueHost() = default;
  // Posts the queue message (8) with its two words. Any thread.
  virtual void PostQueueMessage(intptr_t wParam, intptr_t lParam) = 0;
  virtual bool CalcIsRunning() = 0;
  virtual void RequestCalcStop() = 0;
  virtual bool EnableEdit() = 0;
  virtual bool CalcMode() = 0;
  // Another operation waits for the modal windows to close and resumes the
  // queue itself when done.
  virtual bool ModalWaitPending() = 0;
  virtual int32_t ModalCount() = 0;
  // Asks the active modal window to close; false while one was open.
  virtual bool CloseActiveModalWindow() = 0;
  virtual void SetModalWaitPending(bool pending) = 0;

  virtual void ReorderBlock(int32_t mode, const std::string& blockId,
                            const std::string& referenceId) = 0;
  virtual void StartCalc() = 0;
  virtual void LoadScheme(const std::string& file, bool asTemplate, const std::string& extra,
                          int32_t unloadOptions) = 0;
  virtual void SaveScheme(const std::string& file, int32_t options) = 0;
  virtual void ShowMessageBox(const std::string& text, const std::string& caption,
                              int32_t flags) = 0;
  virtual void EnterEditMode() = 0;
  virtual void EnterCalcMode() = 0;
  virtual void ResetCalc() = 0;
  virtual void RefreshModelWindows(int32_t options, const std::string& blockName) = 0;
  virtual void CompileFromQueue(const TCmdQueueItem& item) = 0;
  virtual void ExecToolModuleDelayed(int32_t options, const std::string& function,
                                     const std::string& library, const std::string& parameter) = 0;
  virtual void CloseMainWindow() = 0;
  virtual void CloseModalWindowsThenResume() = 0;
  virtual void DelayedBlockCommand(int32_t number, const std::string& blockName,
                                   const std::string& text) = 0;
};

class TCommandQueue {
 public:
  explicit TCommandQueue(TCommandQueueHost* host = nullptr) : host_(host) {}
  void SetHost(TCommandQueueHost* host) { host_ = host; }

  // Appends a command (any thread); posts the queue message when enabled.
  void QueueCommand(int32_t kind, int32_t number, const std::string& text1 = {},
                    const std::string& text2 = {}, const std::string& text3 = {});
  // The same with NUL-terminated UTF-8 texts; a null text is empty.
  void QueueCommandUtf8(int32_t kind, int32_t number, const char* text1, const char* text2,
                        const char* text3);
  // false: one more hold; true: one hold less, and the queue runs again
  // (message 8) once none is left. Enabling an enabled queue resets the
  // holds and prods it.
  void EnableCommandQueue(bool enable);
  bool Enabled() const;
  int32_t DisableCount() const;
  bool Busy() const { return busy_; }

  // Empties the queue (a scheme is closed).
  void ClearCommandQueue();
  // The handler of message 8: runs the first command.
  void ProcessCommandQueue(intptr_t wParam, intptr_t lParam);
  // Runs at once every queued compilation, wherever it stands.
  void RunQueuedCompilations();

  // The kinds waiting, first to last (tests and diagnostics).
  std::deque<int32_t> Kinds() const;
  size_t Count() const;

 private:
  // Runs `item`; false when it stays queued.
  bool RunCommand(const TCmdQueueItem& item, intptr_t& wParam, intptr_t& lParam, bool& restart);
  bool RunLoad(const TCmdQueueItem& item, intptr_t& wParam, intptr_t& lParam);

  TCommandQueueHost* host_;
  mutable std::mutex lock_;
  std::deque<TCmdQueueItem> items_;
  uint64_t nextSerial_ = 1;
  bool enabled_ = true;
  int32_t disableCount_ = 0;
  bool busy_ = false;
  bool ownModalWait_ = false;  // the modal wait is the first command's load
  int32_t budget_ = 0;         // further passes a load waits for modal windows
};

// What a command does once it may run (no waiting, no modal checks).
void RunQueuedCommandEffect(TCommandQueueHost& host, const TCmdQueueItem& item);

// The block a reorder command places its block after, as a position in the
// subsystem's drawing order: -1 none (to the front), `self` when nothing
// moves. `mode` is the command's number, `last` the subsystem's last
// position and `reference` the reference block's position (-1 not found).
int32_t ReorderReferencePosition(int32_t mode, int32_t self, int32_t last, int32_t reference);
