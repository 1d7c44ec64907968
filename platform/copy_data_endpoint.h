#pragma once
// Messages that carry data between running programs of one user, where the
// original system sent a window a data-carrying message and waited for its
// answer. Each receiver listens on a local socket in the user's run-time
// folder (owner-only, platform/user_runtime_folder.h). A message is one
// frame {u32 code, u32 sender id, u32 size, size bytes}, little-endian, on
// a connection of its own; the receiver answers it with an int32 result.
//
// A send waits for the answer while the calling thread's events keep being
// handled, so the sender's own endpoints answer messages that arrive
// meanwhile (a receiver may send back to the sender before it answers).
// Every send has a time-out: a receiver that does not answer gives 0.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// The default time-out of a send, in milliseconds.
inline constexpr int kCopyDataTimeoutMs = 10000;
// Larger payloads are refused by the receiver.
inline constexpr uint32_t kMaxCopyDataSize = 1u << 20;

class TCopyDataEndpoint {
 public:
  using THandler = std::function<int32_t(uint32_t code, uint32_t sender, const QByteArray& data)>;

  TCopyDataEndpoint();
  ~TCopyDataEndpoint();
  TCopyDataEndpoint(const TCopyDataEndpoint&) = delete;
  TCopyDataEndpoint& operator=(const TCopyDataEndpoint&) = delete;

  // Listens at `socketPath` (a file left there by an ended program is
  // replaced); false when it cannot. The handler runs on this thread.
  bool Listen(const QString& socketPath, THandler handler);
  // Stops listening and removes the socket file; a second call does nothing.
  void Close();
  bool Listening() const;
  QString SocketPath() const;

 private:
  class TImpl;
  std::unique_ptr<TImpl> impl_;
};

// Sends one message and returns the receiver's answer; 0 when nobody
// listens at `socketPath`, the connection breaks or the time-out passes.
// `answered` (may be null) tells whether an answer came.
int32_t SendCopyData(const QString& socketPath, uint32_t code, uint32_t sender,
                     const QByteArray& data, int timeoutMs = kCopyDataTimeoutMs,
                     bool* answered = nullptr);

// True when a program listens at `socketPath`: a connection succeeds, or
// waits because the program takes none at the moment (its queue is full).
// False when nobody listens there or there is no socket.
bool CopyDataEndpointAlive(const QString& socketPath);
