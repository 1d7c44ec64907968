#include "shell/headless_interrupt.h"

#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The write end of the pipe the handler wakes the event loop with.
std::atomic<int> gInterruptPipe{-1};

extern "C" void HeadlessInterruptSignal(int signal) {
  const int fd = gInterruptPipe.load();
  if (fd < 0) return;
  // The signal's number travels as the byte (SIGINT and SIGTERM fit one).
  const char byte = static_cast<char>(signal);
  // Nothing to do when the pipe is full: a wake-up is pending anyway.
  [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
}

constexpr int kInterruptSignals[] = {SIGINT, SIGTERM};

}  // namespace

struct THeadlessInterrupt::TState {
  int Pipe[2] = {-1, -1};
  struct sigaction Previous[2] = {};
  std::unique_ptr<QSocketNotifier> Notifier;
  bool Interrupted = false;
  int Signal = 0;
};

THeadlessInterrupt::THeadlessInterrupt(std::function<void()> stop) : state_(std::make_unique<TState>()) {
  if (::pipe2(state_->Pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    state_->Pipe[0] = state_->Pipe[1] = -1;
    return;
  }
  state_->Notifier =
      std::make_unique<QSocketNotifier>(state_->Pipe[0], QSocketNotifier::Read);
  TState* state = state_.get();
  QObject::connect(state_->Notifier.get(), &QSocketNotifier::activated, [state, stop] {
    char bytes[16];
    ssize_t got = 0;
    while ((got = ::read(state->Pipe[0], bytes, sizeof bytes)) > 0) {
      // The first signal is the one that ended the run.
      if (state->Signal == 0) state->Signal = static_cast<unsigned char>(bytes[0]);
    }
    state->Interrupted = true;
    if (stop) stop();
  });
  gInterruptPipe.store(state_->Pipe[1]);
  struct sigaction action = {};
  action.sa_handler = &HeadlessInterruptSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 2; ++i) ::sigaction(kInterruptSignals[i], &action, &state_->Previous[i]);
}

THeadlessInterrupt::~THeadlessInterrupt() {
  if (state_->Pipe[1] < 0) return;
  for (int i = 0; i < 2; ++i) ::sigaction(kInterruptSignals[i], &state_->Previous[i], nullptr);
  gInterruptPipe.store(-1);
  state_->Notifier.reset();
  ::close(state_->Pipe[0]);
  ::close(state_->Pipe[1]);
}

bool THeadlessInterrupt::Interrupted() const { return state_->Interrupted; }

int THeadlessInterrupt::Signal() const { return state_->Signal; }
