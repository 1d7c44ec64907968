#pragma once
// The message channel between the program and the program that controls it
// (remote control). Where the original system posted window messages to
// and from the controlling program's window, the two programs here share a
// Unix-domain socket of packets (SOCK_SEQPACKET) in the user's run-time
// folder (platform/user_runtime_folder.h, owner-only; the socket file itself
// has mode 0600). The program listens; the controlling program connects.
// A message is one packet of 8 bytes: int32 WParam, int32 LParam,
// little-endian. The controlling program may hand the program a file
// descriptor with a message (SCM_RIGHTS); descriptors on any other message
// are closed at once.
//
// The whole link on Linux:
//   - the shared block of 283 bytes: a POSIX shared memory object
//     (platform/shared_memory.h) the controlling program creates with mode
//     0600 and names with "/remotecontrolmap";
//   - the argument, reply and event streams: file descriptors the program
//     inherits (pipes); the block's handle slots hold their numbers in this
//     program. They are checked to be pipes, FIFOs or sockets when the link
//     is made, and not handed on to programs this one starts;
//   - the messages: this channel, its path made from the block's name. The
//     block's window slots hold non-zero tokens for "present".
// Only the process the block names as the controlling program may connect,
// and only one connection is kept: every other peer is refused (its
// connection is closed unread), so no other program can send a command.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The channel of the block `mapName`: "rc-<key>.sock" in the run-time
// folder (empty without one).
// Empty when the run-time folder cannot be used; `problem` (may be null)
// then says why (UserRuntimeFolder).
QString ControllerChannelPath(const QString& mapName, QString* problem = nullptr);

class TControllerChannel {
 public:
  // A message from the controlling program; `handedFd` is the descriptor
  // that came with it (-1: none), now owned by the handler.
  using THandler = std::function<void(int32_t wParam, int32_t lParam, int handedFd)>;

  TControllerChannel();
  ~TControllerChannel();
  TControllerChannel(const TControllerChannel&) = delete;
  TControllerChannel& operator=(const TControllerChannel&) = delete;

  // Listens at `path`. A socket file of this user's that nobody listens at
  // any more is replaced; a live one or another kind of file gives false.
  // A socket another user made there, or a live one the group or others
  // may open, is refused (false, and RefusalText says why): it is neither
  // replaced nor used. Messages go to `handler` on this thread (its event
  // loop, or AcceptWaiting).
  bool Listen(const QString& path, THandler handler);
  // Why the last Listen refused its path; empty when it was not refused.
  std::string RefusalText() const;
  // Only this process (of this user) may connect.
  void SetControllerProcess(int64_t pid);
  // Takes the connections and messages waiting now; the event loop does
  // the same by itself.
  void ServeWaiting();
  bool Connected() const;
  // Connections refused so far (another process, or a second connection).
  int32_t RefusedConnections() const;
  // Sends one message to the controlling program; false when none is
  // connected or the message could not be sent within the time-out. Any
  // thread.
  bool Post(int32_t wParam, int32_t lParam, int timeoutMs = 10000);
  // Closes the connection and removes the socket file.
  void Close();
  QString Path() const;

 private:
  class TImpl;
  std::unique_ptr<TImpl> impl_;
};

// --- The controlling program's end ---
// Connects to the channel at `path`; -1 when that fails.
int ConnectControllerChannel(const QString& path);
// Sends one message, with `handFd` (>= 0) handed over.
bool SendControllerMessage(int fd, int32_t wParam, int32_t lParam, int handFd = -1);
// Waits up to `timeoutMs` for one message; false on the time-out or when
// the channel closed.
bool ReceiveControllerMessage(int fd, int32_t& wParam, int32_t& lParam, int timeoutMs);
