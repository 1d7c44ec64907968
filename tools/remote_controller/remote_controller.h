#pragma once
// A controlling program's end of the remote-control link, small enough to
// read in one sitting: it creates the shared block (owner-only) and three
// pipes, starts the program with "/remotecontrolmap" and the block's name
// (the pipes inherited as descriptors 10, 11 and 12), connects to the
// program's message channel and fills its window slot. Then it writes a
// command's arguments, posts the command, waits for the reply-ready
// message and reads the reply; the events that arrive meanwhile are kept
// with their data.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class TSharedMemoryHandle;

class TRemoteController {
 public:
  struct TEvent {
    int32_t Code = 0;
    int32_t LParam = 0;
    std::string Text;    // events 12, 13 and 16 (with LParam 1)
    std::string Data;    // event 12: the model's data
    uint32_t Total = 0;  // event 18
  };

  TRemoteController();
  ~TRemoteController();
  TRemoteController(const TRemoteController&) = delete;
  TRemoteController& operator=(const TRemoteController&) = delete;

  // Starts `program` linked to this controller, with `arguments` after the
  // block's name; events `events` are switched on from the start. True once
  // the program has taken the link (its window slot is set).
  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::vector<int32_t>& events, int timeoutMs = 60000);
  int64_t ProgramPid() const { return pid_; }
  // Takes the controller's ends of a link made elsewhere instead (the
  // message channel, the reply and the event stream), for a test that
  // plays the program itself; closes the ends held before. No program is
  // started and there is no block.
  void TakeLink(int channel, int replyRead, int eventRead);
  // The size the block declares (set before Start; the program needs more
  // than 282).
  uint32_t DeclaredSize = 283;
  // Where the program's standard error goes (set before Start; empty: this
  // process's).
  std::string StandardErrorFile;
  const std::string& BlockName() const { return blockName_; }
  // The block's bytes (283).
  uint8_t* Block() const { return block_; }
  uint32_t BlockWord(uint32_t offset) const;
  void EnableEvent(int32_t code, bool on);

  // Arguments of the next command.
  bool ArgInt32(int32_t value);
  bool ArgUInt32(uint32_t value);
  bool ArgBool(bool value);
  bool ArgDouble(double value);
  bool ArgText(const std::string& text);
  // Posts command `code`; `handFd` (>= 0) goes with it (command 57).
  bool Post(int32_t code, int32_t lParam = 0, int handFd = -1);
  // Waits for the reply-ready message.
  bool WaitReply(int timeoutMs = 30000);
  bool ReplyInt32(int32_t& value);
  bool ReplyUInt32(uint32_t& value);
  bool ReplyBool(bool& value);
  bool ReplyDouble(double& value);
  bool ReplyText(std::string& text);
  // Exactly `count` raw bytes of the reply.
  bool ReplyBytes(size_t count, std::string& bytes);
  // Bytes waiting on the reply stream (0 when none).
  size_t ReplyBytesWaiting() const;

  // Waits for event `code`; the events before it stay in Events.
  bool WaitEvent(int32_t code, TEvent* event, int timeoutMs = 30000);
  // Takes the messages that have arrived by now.
  void CollectMessages(int timeoutMs = 0);
  std::deque<TEvent> Events;
  // Reply-ready messages that no command waited for.
  int32_t StrayReplies = 0;

  // Command 23; true when the program answered with the release notice.
  bool Detach(int timeoutMs = 30000);
  // The program's exit status once it ended (-1 after the time-out; 128 +
  // the signal when a signal ended it).
  int WaitExit(int timeoutMs);
  // Ends the program at once.
  void Kill();

 private:
  bool ReceiveOne(int timeoutMs, int32_t& wParam, int32_t& lParam);
  bool TakeEvent(int32_t code, int32_t lParam);
  void Close();

  TSharedMemoryHandle* mapping_ = nullptr;
  uint8_t* block_ = nullptr;
  std::string blockName_;
  int64_t pid_ = -1;
  bool exited_ = false;
  int exitStatus_ = -1;
  int channel_ = -1;
  int argumentWrite_ = -1;
  int replyRead_ = -1;
  int eventRead_ = -1;
  bool replyReady_ = false;
};
