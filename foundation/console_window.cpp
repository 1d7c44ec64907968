#include "foundation/console_window.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/installed_slot.h"
#include "foundation/utf_codec.h"
#include "platform/show_window_codes.h"

TConsoleBackend::~TConsoleBackend() = default;

QString ConsoleTitlePattern(uint32_t processId, uint32_t threadId) {
  return QStringLiteral("ZPX_CONSOLE (%1,%2)").arg(processId).arg(threadId);
}

void TConsoleWindow::Open(int32_t showCommand, bool onlyWhenNotOpen, const QString* title) {
  if (onlyWhenNotOpen && open_) return;
  title_ = ConsoleTitlePattern(uint32_t(::getpid()), uint32_t(::syscall(SYS_gettid)));
  backend_->AllocateConsole();
  open_ = true;
  backend_->SetConsoleTitle(title_);
  window_ = nullptr;
  window_ = Find();
  // A window that appears later is waited for, bounded, with short pauses.
  const int32_t searchMs = backend_->WindowSearchMs();
  if (!window_ && searchMs > 0) {
    const auto start = std::chrono::steady_clock::now();
    while (!window_ && std::chrono::steady_clock::now() - start <=
                           std::chrono::milliseconds(searchMs)) {
      QThread::msleep(1);
      window_ = Find();
    }
  }
  if (window_ && showCommand != SW_SHOWNORMAL) backend_->ShowConsoleWindow(window_, showCommand);
  if (title) {
    title_ = *title;
    backend_->SetConsoleTitle(title_);
  }
}

void TConsoleWindow::Close(bool onlyWhenOpen) {
  if (open_ || !onlyWhenOpen) backend_->FreeConsole();
  open_ = false;
  window_ = nullptr;
}

TConsoleHandle TConsoleWindow::Find() {
  if (!open_) return nullptr;
  return backend_->FindWindowByTitle(title_);
}

TConsoleHandle TConsoleWindow::ServiceOp(int32_t code, int32_t value, const QString* text) {
  switch (code) {
    case 0:
      Open(value, true, text);
      break;
    case 1:
      Close(true);
      break;
    case 2:
      if (window_) backend_->ShowConsoleWindow(window_, value);
      break;
    case 3:
      if (window_) {
        title_ = text ? *text : QString();
        backend_->SetConsoleTitle(title_);
      }
      break;
    default:
      break;
  }
  return window_;
}

namespace {

// Without a console of its own the program writes to wherever its standard
// output goes: nothing to make, no window.
class TTerminalConsoleBackend final : public TConsoleBackend {
 public:
  void AllocateConsole() override {}
  void FreeConsole() override {}
  void SetConsoleTitle(const QString&) override {}
  TConsoleHandle FindWindowByTitle(const QString&) override { return nullptr; }
  void ShowConsoleWindow(TConsoleHandle, int32_t) override {}
};

struct TProcessConsole {
  TTerminalConsoleBackend terminal;
  TInstalledSlot<TConsoleBackend*> backend;
  std::mutex lock;  // guards the console's state for readers on other threads
  TConsoleWindow* console = nullptr;
  std::atomic<TConsoleHandle> window{nullptr};
  TInstalledSlot<TConsoleMainThreadCall> call;
};

TProcessConsole& ProcessConsole() {
  static TProcessConsole instance;
  return instance;
}

// The console object over the current backend, made when first needed
// after the backend was set.
TConsoleWindow& CurrentConsole(TProcessConsole& pc) {
  if (!pc.console) {
    TConsoleBackend* backend = pc.backend.Current();
    pc.console = new TConsoleWindow(backend ? backend : &pc.terminal);
  }
  return *pc.console;
}

bool OnConsoleMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

// How long a caller on another thread waits for the main thread to carry
// out its console action before it takes the window known so far.
constexpr uint32_t kConsoleAnswerWaitMs = 5000;

// The answer of a console action handed to the main thread, shared by the
// waiting caller and the action (which may run after the caller gave up).
struct TConsoleAnswer {
  std::mutex lock;
  std::condition_variable ready;
  bool done = false;
  TConsoleHandle window = nullptr;
};

// Without the program's hand-over: queued to the event loop, waited for.
bool QueueConsoleActionAndWait(std::function<void()> action, uint32_t boundMs) {
  auto done = std::make_shared<TConsoleAnswer>();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [action = std::move(action), done]() {
        action();
        std::lock_guard<std::mutex> guard(done->lock);
        done->done = true;
        done->ready.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock<std::mutex> guard(done->lock);
  return done->ready.wait_for(guard, std::chrono::milliseconds(boundMs),
                              [&] { return done->done; });
}

// Runs `action` on the console, on the main thread. There it runs at once;
// from another thread (a model's calculation step) the caller waits,
// bounded, for the main thread to run it and gets its answer. The main
// thread itself never waits for anyone.
template <class TAction>
TConsoleHandle RunConsoleAction(TAction action) {
  TProcessConsole& pc = ProcessConsole();
  auto run = [&pc, action]() {
    std::lock_guard<std::mutex> guard(pc.lock);
    TConsoleWindow& console = CurrentConsole(pc);
    const TConsoleHandle answer = action(console);
    pc.window.store(console.Window());
    return answer;
  };
  if (OnConsoleMainThread()) return run();
  auto answer = std::make_shared<TConsoleAnswer>();
  std::function<void()> call = [run, answer]() {
    const TConsoleHandle window = run();
    std::lock_guard<std::mutex> guard(answer->lock);
    answer->window = window;
    answer->done = true;
  };
  TConsoleMainThreadCall handOver = pc.call.Current();
  if (!handOver) handOver = &QueueConsoleActionAndWait;
  if (handOver(std::move(call), kConsoleAnswerWaitMs)) {
    std::lock_guard<std::mutex> guard(answer->lock);
    if (answer->done) return answer->window;
  }
  // The main thread is busy elsewhere: the action still runs when it comes
  // to it.
  return pc.window.load();
}

}  // namespace

TConsoleBackend* InstallConsoleBackend(TConsoleBackend* backend) {
  TProcessConsole& pc = ProcessConsole();
  std::lock_guard<std::mutex> guard(pc.lock);
  TConsoleBackend* previous = pc.backend.Install(backend);
  // A new backend starts with a closed console.
  delete pc.console;
  pc.console = nullptr;
  pc.window.store(nullptr);
  return previous;
}

TConsoleBackend* ConsoleBackend() { return ProcessConsole().backend.Current(); }

TConsoleMainThreadCall InstallConsoleMainThreadCall(TConsoleMainThreadCall call) {
  return ProcessConsole().call.Install(call);
}

void OpenConsoleWindow(int32_t showCommand, bool onlyWhenNotOpen, const QString* title) {
  const bool hasTitle = title != nullptr;
  const QString copy = hasTitle ? *title : QString();
  RunConsoleAction([=](TConsoleWindow& console) {
    console.Open(showCommand, onlyWhenNotOpen, hasTitle ? &copy : nullptr);
    return console.Window();
  });
}

void CloseConsoleWindow(bool onlyWhenOpen) {
  RunConsoleAction([=](TConsoleWindow& console) {
    console.Close(onlyWhenOpen);
    return console.Window();
  });
}

TConsoleHandle FindConsoleWindow() {
  return RunConsoleAction([](TConsoleWindow& console) { return console.Find(); });
}

TConsoleHandle ConsoleWindowOp(int32_t code, int32_t value, const QString* text) {
  const bool hasText = text != nullptr;
  const QString copy = hasText ? *text : QString();
  return RunConsoleAction([=](TConsoleWindow& console) {
    return console.ServiceOp(code, value, hasText ? &copy : nullptr);
  });
}

TConsoleHandle ConsoleWindowOpUtf8(int32_t code, int32_t value, const char* text) {
  if (!text) return ConsoleWindowOp(code, value, nullptr);
  const QString wide = Utf8ToUStr(std::string(text));
  return ConsoleWindowOp(code, value, &wide);
}

QString ConsoleTitle() {
  TProcessConsole& pc = ProcessConsole();
  std::lock_guard<std::mutex> guard(pc.lock);
  return pc.console ? pc.console->Title() : QString();
}
