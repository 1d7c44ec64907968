#pragma once
// A TCP listening socket whose connections a thread of its own accepts as
// they come, however long the main thread calculates: the system's backlog
// never fills with handshakes that wait for the main thread. Each accepted
// connection is handed to the owner on the main thread, from its event
// loop, as a descriptor (non-blocking, close-on-exec) that the owner then
// owns; of more than kMostWaiting connections waiting for the main thread,
// the newer are closed at once.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TNetTcpListener {
 public:
  TNetTcpListener();
  ~TNetTcpListener();
  TNetTcpListener(const TNetTcpListener&) = delete;
  TNetTcpListener& operator=(const TNetTcpListener&) = delete;

  // Listens on `port` (0: the system chooses) at the numeric address
  // `bindAddress`; empty: every address, IPv6 and IPv4 together where the
  // system allows, else IPv4. False when the port cannot be had.
  bool Listen(int32_t port, const std::string& bindAddress = std::string());
  void Close();
  bool Listening() const { return Fd_ >= 0; }
  int32_t Port() const { return Port_; }

  std::function<void(int fd)> OnAccept;

  static constexpr size_t kMostWaiting = 4096;

 private:
  // The accepting thread's loop, until Close wakes it.
  void AcceptLoop();
  // On the main thread: hands the waiting connections to the owner.
  void TakeAccepted();

  int Fd_ = -1;
  int32_t Port_ = 0;
  int Wake_[2] = {-1, -1};
  std::thread Thread_;
  std::mutex Lock_;
  std::vector<int> Waiting_;
  bool TakePosted_ = false;
  std::unique_ptr<QObject> Context_;
};

// A peer address as the whitelist and the servers list compare it: an
// IPv4-mapped IPv6 address becomes its dotted IPv4 form, blanks are dropped
// and letters upper-cased.
std::string NormalizedPeerAddress(const std::string& address);
// Whether the comma text `whiteList` names `address` (both normalised).
bool WhiteListHolds(const std::string& whiteList, const std::string& address);
