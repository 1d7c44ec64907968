#pragma once
// A non-blocking TCP listening socket driven by the main thread's event
// loop; every accepted connection is handed to the owner as a descriptor
// (non-blocking, close-on-exec) that the owner then owns.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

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

 private:
  int Fd_ = -1;
  int32_t Port_ = 0;
  std::unique_ptr<QObject> Context_;
  QSocketNotifier* Notifier_ = nullptr;
};

// A peer address as the whitelist and the servers list compare it: an
// IPv4-mapped IPv6 address becomes its dotted IPv4 form, blanks are dropped
// and letters upper-cased.
std::string NormalizedPeerAddress(const std::string& address);
// Whether the comma text `whiteList` names `address` (both normalised).
bool WhiteListHolds(const std::string& whiteList, const std::string& address);
