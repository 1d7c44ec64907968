#pragma once
// The link with a controlling program as the commands and events use it:
// the shared block, the argument, reply and event streams, and the message
// channel (platform/controller_channel.h says how each is made on Linux).
//
// Replies: a command posts the reply-ready message (WParam 0, LParam 0) and
// then writes its reply. Events: message (code, LParam) and its data on the
// event stream as one unit under the link's lock, so the data on the stream
// is in the order of the messages; reply-ready messages take the same lock.
// An event goes out only while the controller's window slot is set and the
// block switches the event on.

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "remote/progress_throttle.h"
#include "remote/remote_stream.h"

class TControllerChannel;

class TRemoteLink {
 public:
  // Sends one message (WParam, LParam) to the controlling program.
  using TPoster = std::function<bool(int32_t wParam, int32_t lParam)>;

  TRemoteLink();
  ~TRemoteLink();
  TRemoteLink(const TRemoteLink&) = delete;
  TRemoteLink& operator=(const TRemoteLink&) = delete;

  // Links over the mapped `block` with the given streams (not owned) and
  // poster.
  void Attach(uint8_t* block, TRemoteStream* arguments, TRemoteStream* replies,
              TRemoteStream* events, TPoster poster);
  // Links over the mapped `block` with the streams its handle slots name:
  // each must be a pipe, FIFO or socket of this process (else that stream
  // fails every read and write). Called at start, before the program opens
  // descriptors of its own; the streams are not handed on to programs this
  // one starts.
  void AttachBlock(uint8_t* block);
  // Opens the message channel of the block `mapName` for the process the
  // block names; commands go to `onCommand` (WParam, LParam) on this
  // thread. False when the channel cannot be made; `refusal` then says why
  // when its socket was refused (another user's, or open to others).
  bool OpenChannel(const QString& mapName, std::function<void(int32_t, int32_t)> onCommand,
                   std::string* refusal = nullptr);
  TControllerChannel* Channel() const { return channel_.get(); }

  // Release: the program's window slot becomes 0, a message of the
  // reply-ready form tells a present controller, the channel closes, the
  // scheme area kept for the controller goes, and the link is gone. The streams themselves stay open (they are the
  // controller's).
  void Release();
  bool Linked() const { return block_ != nullptr; }
  uint8_t* Block() const { return block_; }

  TRemoteStream& Arguments() { return *arguments_; }
  TRemoteStream& Replies() { return *replies_; }
  TRemoteStream& Events() { return *events_; }

  // The controller's window slot is set.
  bool ControllerPresent() const;
  bool EventEnabled(int32_t code) const;
  // The reply-ready message (PostControlWindowMessage).
  bool PostReplyReady();
  // Posts event `code` with `lParam` and writes `data` (already encoded;
  // empty: none) to the event stream. False when the event is off, no
  // controller is present, or the post or the write failed. Any thread.
  bool PostEvent(int32_t code, int32_t lParam, const std::string& data);
  // Event 18 at its pace: false when the throttle or the switch held it.
  bool NotifyProgress(int32_t position, int32_t total, uint32_t intervalMs, uint32_t nowMs);

  // A section descriptor the controller handed with command 57, oldest
  // first; -1 when none waits. The caller owns it.
  void AddHandedSection(int fd);
  int TakeHandedSection();
  // A window image the controller handed with command 40, oldest first;
  // -1 when none waits. The caller owns it.
  void AddHandedWindow(int fd);
  int TakeHandedWindow();

  std::recursive_mutex& Lock() { return lock_; }

 private:
  std::recursive_mutex lock_;
  uint8_t* block_ = nullptr;
  TRemoteStream* arguments_;
  TRemoteStream* replies_;
  TRemoteStream* events_;
  TPoster poster_;
  TFdRemoteStream fdStreams_[3];
  TMemoryRemoteStream noStream_;
  std::unique_ptr<TControllerChannel> channel_;
  std::deque<int> handedSections_;
  std::deque<int> handedWindows_;
  TProgressThrottle progress_;
};

// The program's one link.
TRemoteLink& ProgramRemoteLink();
