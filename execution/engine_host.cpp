// Default engine host, thread ids and the models' debug text.

#include "execution/engine_host.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include <QString>

#include "foundation/debug_log.h"
#include "foundation/installed_slot.h"
#include "foundation/utf_codec.h"
#include "interface_texts/message_boxes.h"

namespace {

TEngineHost gDefaultEngineHost;
// Stays null until a host is installed, and EngineHost() then returns the default instance.
TInstalledSlot<TEngineHost*> gEngineHost;
std::atomic<uint32_t> gEngineMainThread{0};
thread_local uint32_t tEngineThreadId = 0;

std::mutex gModelDebugTextMutex;
std::string gModelDebugText;

}  // namespace

TEngineHost::~TEngineHost() = default;

// _Exit runs no static destructors or atexit handlers and need not flush stdio buffers, so
// whatever must survive has to be written before this call.
void TEngineHost::EndProgram(int32_t exitCode) { std::_Exit(exitCode); }

void TEngineHost::ModelFailureNotice(const std::string&) {}

bool TEngineHost::RunBlockSetup(TBlock*) { return false; }

void TEngineHost::ModelNotResponding() {
  std::string line = "Модель не отвечает: блокировка схемы занята другим потоком";
  // A copy taken under the text's mutex, which is free again before the log is written.
  const std::string debugText = ModelDebugText();
  if (!debugText.empty()) line += " (" + debugText + ")";
  DebugLogWriteStr(QString::fromStdString(line), true);
}

void TEngineHost::ShowLongText(const QString* caption, const QString& text) {
  ShowMessageBoxUStr(text, caption ? UStrChars(*caption) : nullptr, 0);
}

TEngineHost* EngineHost() {
  TEngineHost* host = gEngineHost.Current();
  return host ? host : &gDefaultEngineHost;
}

TEngineHost* InstallEngineHost(TEngineHost* host) { return gEngineHost.Install(host); }

uint32_t EngineThreadId() {
  // Zero marks an id not read yet, which works because the kernel gives no thread the id 0. The
  // variable is thread-local, so it needs no lock.
  if (tEngineThreadId == 0) tEngineThreadId = uint32_t(::syscall(SYS_gettid));
  return tEngineThreadId;
}

void RecordEngineMainThread() { gEngineMainThread.store(EngineThreadId()); }

uint32_t EngineMainThreadId() {
  const uint32_t id = gEngineMainThread.load();
  if (id) return id;
  // The first thread of a process has the process's id, asked of the
  // system once: cycles ask for the main thread.
  static const uint32_t firstThread = uint32_t(::getpid());
  return firstThread;
}

// With nothing recorded this compares with the process id: in process 4200 the first thread (4200)
// gets true, a worker with id 4207 false.
bool OnEngineMainThread() { return EngineThreadId() == EngineMainThreadId(); }

std::string ModelDebugText() {
  std::lock_guard<std::mutex> lock(gModelDebugTextMutex);
  return gModelDebugText;
}

void SetModelDebugText(const std::string& text, bool append) {
  std::lock_guard<std::mutex> lock(gModelDebugTextMutex);
  if (append) {
    // No separator is added: "load" followed by an appended "ing" reads "loading".
    gModelDebugText += text;
  } else {
    gModelDebugText = text;
  }
}
