/*
 * Keeps the connection to the controlling program: the shared block, three streams, the message
 * channel and the descriptors that came with messages. AttachBlock must come before OpenChannel,
 * which needs the block and supplies the poster that sends messages. Posting and release take one
 * recursive lock, so the link can't vanish halfway through an event. When nothing is linked, the
 * stream pointers lead to an internal empty stream and are never null.
 */
#include "remote/remote_link.h"

#include <unistd.h>

#include "platform/controller_channel.h"
#include "platform/handle_io.h"
#include "remote/remote_block.h"
#include "remote/remote_command_codes.h"
#include "scheme_files/scheme_transfer_stream.h"

TRemoteLink::TRemoteLink()
    : arguments_(&noStream_), replies_(&noStream_), events_(&noStream_) {
  // With no writes allowed, a reply on an unlinked stream fails instead of piling up in memory.
  noStream_.FailWritesAfter = 0;
}

TRemoteLink::~TRemoteLink() {
  // Only descriptors still waiting are closed here; one that was taken belongs to its taker.
  for (int fd : handedSections_) ::close(fd);
  for (int fd : handedWindows_) ::close(fd);
}

void TRemoteLink::Attach(uint8_t* block, TRemoteStream* arguments, TRemoteStream* replies,
                         TRemoteStream* events, TPoster poster) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  block_ = block;
  arguments_ = arguments ? arguments : &noStream_;
  replies_ = replies ? replies : &noStream_;
  events_ = events ? events : &noStream_;
  poster_ = std::move(poster);
}

void TRemoteLink::AttachBlock(uint8_t* block) {
  // Otherwise a write to a pipe whose reader has gone would end the process by SIGPIPE instead of
  // returning an error.
  IgnoreBrokenPipeSignal();
  const uint32_t slots[3] = {kRemoteArgumentSlot, kRemoteReplySlot, kRemoteEventSlot};
  for (int i = 0; i < 3; ++i) {
    const auto fd = static_cast<int32_t>(RemoteBlockWord(block, slots[i]));
    // Descriptors 0 to 2 are the standard streams, so a slot left at 0 isn't mistaken for a pipe.
    const bool usable = fd > 2 && IsStreamDescriptor(fd);
    if (usable) KeepDescriptorPrivate(fd);
    fdStreams_[i] = TFdRemoteStream(usable ? fd : -1);
  }
  // No poster yet: until OpenChannel succeeds, PostReplyReady and PostEvent return false.
  Attach(block, &fdStreams_[0], &fdStreams_[1], &fdStreams_[2], nullptr);
}

bool TRemoteLink::OpenChannel(const QString& mapName, std::function<void(int32_t, int32_t)> onCommand,
                              std::string* refusal) {
  if (refusal) refusal->clear();
  if (!block_) return false;
  // Without a run-time folder of this user's the controlling program could
  // never reach the program: said, not waited for in silence.
  QString problem;
  const QString path = ControllerChannelPath(mapName, &problem);
  if (path.isEmpty()) {
    if (refusal) *refusal = "the message channel cannot be made: " + problem.toStdString();
    return false;
  }
  auto channel = std::make_unique<TControllerChannel>();
  // Set before Listen, so the channel knows the expected process from its first connection on.
  channel->SetControllerProcess(RemoteBlockWord(block_, kRemoteProcessSlot));
  const bool listening = channel->Listen(
      path,
      [this, onCommand = std::move(onCommand)](int32_t wParam, int32_t lParam, int handedFd) {
        // Command 57 takes a section with it, command 40 a window image.
        if (handedFd >= 0) {
          if (wParam == rcLoadSection)
            AddHandedSection(handedFd);
          else if (wParam == 40)
            AddHandedWindow(handedFd);
          else
            ::close(handedFd);
        }
        // Runs after the descriptor has been queued, so the command finds it waiting. One that
        // came with another code was closed above and doesn't leak.
        if (onCommand) onCommand(wParam, lParam);
      });
  if (!listening) {
    if (refusal) *refusal = channel->RefusalText();
    return false;
  }
  // The poster keeps a bare pointer, so it has to be replaced or dropped together with channel_. A
  // failed Listen returned earlier and left both unchanged.
  TControllerChannel* raw = channel.get();
  std::lock_guard<std::recursive_mutex> guard(lock_);
  channel_ = std::move(channel);
  poster_ = [raw](int32_t wParam, int32_t lParam) { return raw->Post(wParam, lParam); };
  return true;
}

void TRemoteLink::Release() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (!block_) return;
  // The slot is cleared before the message goes out, so a controller that looks at the block on
  // receiving it already finds 0. The message in turn needs block_ and poster_, which are dropped
  // only afterwards.
  SetRemoteBlockWord(block_, kRemoteMainWindowSlot, 0);
  if (ControllerPresent() && poster_) poster_(0, 0);
  poster_ = nullptr;
  // Closed but not destroyed, since Release may be running inside this channel's own command
  // callback.
  if (channel_) channel_->Close();
  block_ = nullptr;
  arguments_ = replies_ = events_ = &noStream_;
  CloseTransferArea();
  for (int fd : handedSections_) ::close(fd);
  handedSections_.clear();
  for (int fd : handedWindows_) ::close(fd);
  handedWindows_.clear();
}

bool TRemoteLink::ControllerPresent() const {
  // Takes no lock itself. The posting methods call it under theirs, which keeps Release from
  // clearing block_ between the test and the read.
  return block_ && RemoteBlockWord(block_, kRemoteControllerWindowSlot) != 0;
}

bool TRemoteLink::EventEnabled(int32_t code) const {
  return ControllerPresent() && RemoteBlockEventEnabled(block_, code);
}

bool TRemoteLink::PostReplyReady() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return ControllerPresent() && poster_ && poster_(0, 0);
}

bool TRemoteLink::PostEvent(int32_t code, int32_t lParam, const std::string& data) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (!EventEnabled(code) || !poster_) return false;
  // The data follows only a message that was sent, so no bytes without an event are left on the
  // stream.
  if (!poster_(code, lParam)) return false;
  return data.empty() || events_->WriteAll(data.data(), data.size());
}

bool TRemoteLink::NotifyProgress(int32_t position, int32_t total, uint32_t intervalMs,
                                 uint32_t nowMs) {
  std::string data(4, '\0');
  const auto value = static_cast<uint32_t>(total);
  // The total travels as four bytes, lowest first: 300 becomes 2C 01 00 00. The position goes in
  // lParam.
  for (int i = 0; i < 4; ++i) data[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  // Covers the throttle's state too; PostEvent locks again, which the recursive mutex allows.
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (!progress_.Pass(position, total, intervalMs, nowMs)) return false;
  return PostEvent(18, position, data);
}

void TRemoteLink::AddHandedSection(int fd) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  handedSections_.push_back(fd);
}

int TRemoteLink::TakeHandedSection() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (handedSections_.empty()) return -1;
  const int fd = handedSections_.front();
  handedSections_.pop_front();
  return fd;
}

void TRemoteLink::AddHandedWindow(int fd) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  handedWindows_.push_back(fd);
}

int TRemoteLink::TakeHandedWindow() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (handedWindows_.empty()) return -1;
  const int fd = handedWindows_.front();
  handedWindows_.pop_front();
  return fd;
}

TRemoteLink& ProgramRemoteLink() {
  // Made at the first call, which C++ keeps to one construction even with several threads.
  static TRemoteLink link;
  return link;
}
