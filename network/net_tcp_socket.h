#pragma once
// A non-blocking TCP socket driven by the main thread's event loop: a
// client's, which resolves the host (numeric addresses at once, names on a
// helper thread whose answer comes back as a posted call) and connects, or
// one a listener accepted (Adopt). It tells its owner through callbacks when
// it is connected, readable, writable again, lost or failed. Reading and writing go through TNetByteStream, so a TCP packet is
// read and sent on it exactly as on a memory stream. Every callback runs on
// the main thread from the event loop, never from inside Open, Close or a
// read or write.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/net_byte_stream.h"

class QSocketNotifier;

// The kinds of socket errors the TCP sides report.
enum class TNetSocketError { General, Send, Receive, Connect, Disconnect, Accept };

class TNetTcpSocket : public TNetByteStream {
 public:
  TNetTcpSocket();
  ~TNetTcpSocket() override;
  TNetTcpSocket(const TNetTcpSocket&) = delete;
  TNetTcpSocket& operator=(const TNetTcpSocket&) = delete;

  // The address is known and the socket made, before it connects (socket
  // options are set here).
  std::function<void()> OnLookup;
  std::function<void()> OnConnect;
  // The peer closed the connection or it broke.
  std::function<void()> OnDisconnect;
  std::function<void()> OnRead;
  // The socket takes bytes again after it refused some.
  std::function<void()> OnWritable;
  std::function<void(TNetSocketError)> OnError;

  // Closes what is open and starts to connect; false when the attempt cannot
  // even start (an empty host or a port outside 1…65535).
  bool Open(const std::string& host, int32_t port);
  // Takes over a connected descriptor (an accepted client): connected at
  // once, no OnConnect.
  void Adopt(int fd);
  // Closes without calling OnDisconnect.
  void Close();
  bool Connected() const { return State_ == TState::Connected; }
  bool Opening() const { return State_ == TState::Resolving || State_ == TState::Connecting; }
  // The descriptor while there is one, else -1.
  int Handle() const { return Fd_; }
  // The peer's numeric address and port once connected.
  std::string PeerAddress() const { return PeerAddress_; }
  int32_t PeerPort() const { return PeerPort_; }

  // Reads through a buffer: one system call takes what has arrived, later
  // calls are served from it. Buffered() tells that bytes wait there, which
  // the socket's readiness no longer shows.
  int32_t ReceiveBytes(uint8_t* into, int32_t count) override;
  bool Buffered() const { return ReadAt_ < ReadEnd_; }
  // The bytes received since the socket was opened or adopted.
  uint64_t ReceivedBytes() const { return Received_; }
  // While paused, the socket does not tell that it is readable (bytes
  // already in its buffer stay there; Buffered() tells of them).
  void PauseReading(bool paused);
  // Writes through a buffer: what is offered is gathered (up to 256 KiB
  // held) and goes with one system call at Flush, so the packets of one
  // queue run leave together, not a segment per header and payload. What
  // the socket does not take waits for it to become writable; OnWritable
  // follows once all of it went.
  int32_t SendBytes(const uint8_t* bytes, int32_t count) override;
  void Flush() override;

 private:
  enum class TState { Closed, Resolving, Connecting, Connected };
  void StartConnect(int family, const void* address, size_t length);
  void ConnectFinished();
  void WatchConnected();
  // The connection ended; `error` (when set) is reported before the loss.
  void Lost(bool withError, TNetSocketError error);
  void Fail(TNetSocketError kind);
  void DropNotifiers();
  void Later(std::function<void()> call);

  TState State_ = TState::Closed;
  int Fd_ = -1;
  std::string PeerAddress_;
  int32_t PeerPort_ = 0;
  uint32_t Attempt_ = 0;  // tells answers of an old lookup apart
  bool LossPosted_ = false;
  bool LossError_ = false;
  TNetSocketError LossErrorKind_ = TNetSocketError::General;
  std::unique_ptr<QObject> Context_;
  QSocketNotifier* ReadNotifier_ = nullptr;
  QSocketNotifier* WriteNotifier_ = nullptr;
  std::shared_ptr<TNetTcpSocket*> Self_;
  static constexpr size_t kReadBufferSize = 64 * 1024;
  static constexpr size_t kWriteBufferLimit = 256 * 1024;
  void WritableAgain();
  std::vector<uint8_t> ReadBuffer_;
  size_t ReadAt_ = 0;
  size_t ReadEnd_ = 0;
  uint64_t Received_ = 0;
  bool ReadPaused_ = false;
  std::vector<uint8_t> WriteBuffer_;
  size_t WriteAt_ = 0;
};
