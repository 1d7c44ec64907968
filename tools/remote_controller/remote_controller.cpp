#include "tools/remote_controller/remote_controller.h"

#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/controller_channel.h"
#include "platform/handle_io.h"
#include "platform/shared_memory.h"
#include "remote/remote_block.h"
#include "remote/remote_command_codes.h"
#include "remote/remote_stream.h"
#include "remote/remote_values.h"

extern char** environ;

namespace {

// The descriptors the program finds its streams at.
constexpr int kChildArgumentFd = 10;
constexpr int kChildReplyFd = 11;
constexpr int kChildEventFd = 12;
constexpr int kControllerIoTimeoutMs = 30000;

using TControllerClock = std::chrono::steady_clock;

int RemainingMs(TControllerClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - TControllerClock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void CloseControllerFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

TRemoteController::TRemoteController() = default;

TRemoteController::~TRemoteController() {
  if (pid_ > 0 && !exited_) {
    Kill();
    WaitExit(10000);
  }
  Close();
}

void TRemoteController::Close() {
  CloseControllerFd(channel_);
  CloseControllerFd(argumentWrite_);
  CloseControllerFd(replyRead_);
  CloseControllerFd(eventRead_);
  if (block_) UnmapSharedMemory(block_);
  block_ = nullptr;
  if (mapping_) CloseSharedMemory(mapping_);
  mapping_ = nullptr;
}

void TRemoteController::TakeLink(int channel, int replyRead, int eventRead) {
  Close();
  channel_ = channel;
  replyRead_ = replyRead;
  eventRead_ = eventRead;
}

bool TRemoteController::Start(const std::string& program, const std::vector<std::string>& arguments,
                              const std::vector<int32_t>& events, int timeoutMs) {
  const auto deadline = TControllerClock::now() + std::chrono::milliseconds(timeoutMs);
  // The block: a new owner-only area under a name of this process.
  blockName_ = "zpx-remote-" + std::to_string(::getpid()) + "-" +
               std::to_string(TControllerClock::now().time_since_epoch().count());
  TSharedMemoryStatus status;
  mapping_ = CreateSharedMemory(QString::fromStdString(blockName_), kRemoteBlockSize, &status);
  if (!mapping_) return false;
  block_ = static_cast<uint8_t*>(MapSharedMemory(mapping_, kRemoteBlockSize));
  if (!block_) return false;
  std::memset(block_, 0, kRemoteBlockSize);

  int argumentPipe[2], replyPipe[2], eventPipe[2];
  if (::pipe2(argumentPipe, O_CLOEXEC) != 0) return false;
  if (::pipe2(replyPipe, O_CLOEXEC) != 0) return false;
  if (::pipe2(eventPipe, O_CLOEXEC) != 0) return false;
  // Room for large arguments written before the command is posted.
  ::fcntl(argumentPipe[1], F_SETPIPE_SZ, 1 << 20);
  argumentWrite_ = argumentPipe[1];
  replyRead_ = replyPipe[0];
  eventRead_ = eventPipe[0];

  SetRemoteBlockWord(block_, kRemoteSizeSlot, DeclaredSize);
  SetRemoteBlockWord(block_, kRemoteProcessSlot, static_cast<uint32_t>(::getpid()));
  SetRemoteBlockWord(block_, kRemoteArgumentSlot, kChildArgumentFd);
  SetRemoteBlockWord(block_, kRemoteReplySlot, kChildReplyFd);
  SetRemoteBlockWord(block_, kRemoteEventSlot, kChildEventFd);
  for (int32_t code : events) EnableEvent(code, true);

  // The child's ends move above the descriptors they go to first, so that
  // no dup2 overwrites an end that a later one still needs.
  auto above = [](int& fd) {
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, kChildEventFd + 1);
    ::close(fd);
    fd = moved;
  };
  above(argumentPipe[0]);
  above(replyPipe[1]);
  above(eventPipe[1]);
  if (argumentPipe[0] < 0 || replyPipe[1] < 0 || eventPipe[1] < 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, argumentPipe[0], kChildArgumentFd);
  posix_spawn_file_actions_adddup2(&actions, replyPipe[1], kChildReplyFd);
  posix_spawn_file_actions_adddup2(&actions, eventPipe[1], kChildEventFd);
  if (!StandardErrorFile.empty())
    posix_spawn_file_actions_addopen(&actions, 2, StandardErrorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
  std::vector<std::string> all = {program, "/remotecontrolmap", blockName_};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The program's ends are its own now.
  ::close(argumentPipe[0]);
  ::close(replyPipe[1]);
  ::close(eventPipe[1]);
  if (spawned != 0) return false;
  pid_ = child;

  // The program listens once it has mapped the block; connect, then say
  // that this controller's window is there.
  const QString path = ControllerChannelPath(QString::fromStdString(blockName_));
  while (channel_ < 0) {
    channel_ = ConnectControllerChannel(path);
    if (channel_ >= 0) break;
    if (WaitExit(0) != -1 || RemainingMs(deadline) == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  SetRemoteBlockWord(block_, kRemoteControllerWindowSlot, 1);
  while (BlockWord(kRemoteMainWindowSlot) == 0) {
    if (WaitExit(0) != -1 || RemainingMs(deadline) == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

uint32_t TRemoteController::BlockWord(uint32_t offset) const {
  return RemoteBlockWord(block_, offset);
}

void TRemoteController::EnableEvent(int32_t code, bool on) {
  if (!block_ || code < 0 || code >= kRemoteEventCodes) return;
  block_[kRemoteEventEnabledSlot + code] = on ? 1 : 0;
}

bool TRemoteController::ArgInt32(int32_t value) {
  TFdRemoteStream s(argumentWrite_, kControllerIoTimeoutMs);
  return WriteHandleInt32(s, value);
}
bool TRemoteController::ArgUInt32(uint32_t value) {
  TFdRemoteStream s(argumentWrite_, kControllerIoTimeoutMs);
  return WriteHandleUInt32(s, value);
}
bool TRemoteController::ArgBool(bool value) {
  TFdRemoteStream s(argumentWrite_, kControllerIoTimeoutMs);
  return WriteHandleBool(s, value);
}
bool TRemoteController::ArgDouble(double value) {
  TFdRemoteStream s(argumentWrite_, kControllerIoTimeoutMs);
  return WriteHandle64(s, value);
}
bool TRemoteController::ArgText(const std::string& text) {
  TFdRemoteStream s(argumentWrite_, kControllerIoTimeoutMs);
  return WriteHandleText(s, text);
}

bool TRemoteController::Post(int32_t code, int32_t lParam, int handFd) {
  replyReady_ = false;
  return channel_ >= 0 && SendControllerMessage(channel_, code, lParam, handFd);
}

bool TRemoteController::ReceiveOne(int timeoutMs, int32_t& wParam, int32_t& lParam) {
  return channel_ >= 0 && ReceiveControllerMessage(channel_, wParam, lParam, timeoutMs);
}

bool TRemoteController::TakeEvent(int32_t code, int32_t lParam) {
  TEvent event;
  event.Code = code;
  event.LParam = lParam;
  TFdRemoteStream s(eventRead_, kControllerIoTimeoutMs);
  bool ok = true;
  if (code == 12) ok = ReadHandleText(s, event.Text) && ReadHandleText(s, event.Data);
  if (code == 13 || (code == 16 && lParam == 1)) ok = ReadHandleText(s, event.Text);
  if (code == 18) ok = ReadHandleUInt32(s, event.Total);
  Events.push_back(event);
  return ok;
}

void TRemoteController::CollectMessages(int timeoutMs) {
  int32_t wParam, lParam;
  while (ReceiveOne(timeoutMs, wParam, lParam)) {
    if (wParam == 0)
      ++StrayReplies;
    else
      TakeEvent(wParam, lParam);
    timeoutMs = 0;
  }
}

bool TRemoteController::WaitReply(int timeoutMs) {
  const auto deadline = TControllerClock::now() + std::chrono::milliseconds(timeoutMs);
  int32_t wParam, lParam;
  while (!replyReady_) {
    if (!ReceiveOne(RemainingMs(deadline), wParam, lParam)) return false;
    if (wParam == 0)
      replyReady_ = true;
    else if (!TakeEvent(wParam, lParam))
      return false;
  }
  replyReady_ = false;
  return true;
}

bool TRemoteController::ReplyInt32(int32_t& value) {
  TFdRemoteStream s(replyRead_, kControllerIoTimeoutMs);
  return ReadHandleInt32(s, value);
}
bool TRemoteController::ReplyUInt32(uint32_t& value) {
  TFdRemoteStream s(replyRead_, kControllerIoTimeoutMs);
  return ReadHandleUInt32(s, value);
}
bool TRemoteController::ReplyBool(bool& value) {
  TFdRemoteStream s(replyRead_, kControllerIoTimeoutMs);
  return ReadHandleBool(s, value);
}
bool TRemoteController::ReplyDouble(double& value) {
  TFdRemoteStream s(replyRead_, kControllerIoTimeoutMs);
  return ReadHandle64(s, value);
}
bool TRemoteController::ReplyText(std::string& text) {
  TFdRemoteStream s(replyRead_, kControllerIoTimeoutMs);
  return ReadHandleText(s, text);
}

bool TRemoteController::ReplyBytes(size_t count, std::string& bytes) {
  bytes.assign(count, '\0');
  TFdRemoteStream s(replyRead_, kControllerIoTimeoutMs);
  return s.ReadExact(bytes.data(), count);
}

size_t TRemoteController::ReplyBytesWaiting() const {
  int count = 0;
  if (replyRead_ < 0 || ::ioctl(replyRead_, FIONREAD, &count) != 0) return 0;
  return static_cast<size_t>(count);
}

bool TRemoteController::WaitEvent(int32_t code, TEvent* event, int timeoutMs) {
  const auto deadline = TControllerClock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    for (auto it = Events.begin(); it != Events.end(); ++it) {
      if (it->Code != code) continue;
      if (event) *event = *it;
      Events.erase(it);
      return true;
    }
    int32_t wParam, lParam;
    if (!ReceiveOne(RemainingMs(deadline), wParam, lParam)) return false;
    if (wParam == 0)
      ++StrayReplies;
    else if (!TakeEvent(wParam, lParam))
      return false;
  }
}

bool TRemoteController::Detach(int timeoutMs) {
  if (!Post(rcRelease)) return false;
  // The release notice has the reply-ready form.
  return WaitReply(timeoutMs);
}

int TRemoteController::WaitExit(int timeoutMs) {
  if (exited_) return exitStatus_;
  if (pid_ <= 0) return -1;
  const auto deadline = TControllerClock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(static_cast<pid_t>(pid_), &status, WNOHANG);
    if (done == pid_) {
      exited_ = true;
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exitStatus_;
    }
    if (RemainingMs(deadline) == 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void TRemoteController::Kill() {
  if (pid_ > 0 && !exited_) ::kill(static_cast<pid_t>(pid_), SIGKILL);
}
