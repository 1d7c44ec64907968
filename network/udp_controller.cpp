/*
 * Owns the send and receive threads and passes datagrams and queries on to them. Start creates the
 * sender before the receiver, and Stop ends them in the same order. Without a thread, the calls
 * that need it do nothing or report zeros.
 */
#include "network/udp_controller.h"

#include <arpa/inet.h>

#include "network/udp_receive_thread.h"
#include "network/udp_send_thread.h"

TUDPController::TUDPController() = default;

TUDPController::~TUDPController() {
  Stop(false);
  if (StartupCount_ > 0) {
    // However many start-ups were counted, one Cleanup then brings the count to 0.
    StartupCount_ = 1;
    Cleanup();
  }
}

bool TUDPController::Startup() {
  ++StartupCount_;
  return true;
}

void TUDPController::Cleanup() {
  // Surplus clean-ups leave the count at 0 rather than below it.
  if (StartupCount_ < 2) StartupCount_ = 0; else --StartupCount_;
}

bool TUDPController::Start(TUDPExchangeList& list, int32_t port, uint32_t bindAddress) {
  Stop(true);
  auto sender = std::make_unique<TUDPSendThread>(bindAddress, WindowLimit, WindowPeriodMs,
                                                  SendFilter);
  if (!sender->Start()) return false;
  Sender_ = std::move(sender);
  auto receiver = std::make_unique<TUDPReceiveThread>(&list, port, bindAddress);
  if (!receiver->Start()) {
    receiver.reset();
    // The sender already runs at this point, so it must be stopped for a failed start to leave no
    // thread behind.
    Stop(true);
    return false;
  }
  Receiver_ = std::move(receiver);
  Started_ = true;
  return true;
}

void TUDPController::Stop(bool) {
  if (Sender_) {
    Sender_->RequestStop();
    Sender_.reset();  // waits for the thread's end
  }
  if (Receiver_) {
    // Receiver_ is already null while Join waits, so BoundPort and ReceiveBufferSize report 0
    // during the wait.
    std::unique_ptr<TUDPReceiveThread> receiver = std::move(Receiver_);
    receiver->RequestStop();
    receiver->Join();
  }
  Started_ = false;
}

uint32_t TUDPController::ResolveAddress(const std::string& text) {
  in_addr address{};
  if (::inet_pton(AF_INET, text.c_str(), &address) != 1) return INADDR_NONE;
  return address.s_addr;
}

void TUDPController::Enqueue(uint32_t address, int32_t port, bool counts, const uint8_t* data,
                             int32_t length) {
  if (Sender_) Sender_->Enqueue(address, port, counts, data, length);
}

void TUDPController::DatagramArrived() {
  if (Sender_) Sender_->OpenWindow();
}

int32_t TUDPController::SendRoom() { return Sender_ ? Sender_->Room() : 0; }

int32_t TUDPController::BoundPort() const { return Receiver_ ? Receiver_->Port() : 0; }

bool TUDPController::Statistics(int32_t& inFlight, int32_t& windowLimit,
                                int32_t& queueLength) const {
  inFlight = windowLimit = queueLength = 0;
  if (!Sender_) return false;
  Sender_->Statistics(inFlight, windowLimit, queueLength);
  return true;
}

int32_t TUDPController::ReceiveBufferSize() const {
  return Receiver_ ? Receiver_->BufferSize() : 0;
}
