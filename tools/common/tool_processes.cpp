#include "tools/common/tool_processes.h"

#include <QStandardPaths>

#include <mutex>

#include "platform/process_launch.h"
#include "platform/process_watch.h"

namespace {

std::mutex g_helperLock;
QString g_helper;

}  // namespace

QString ElevationHelperPath() {
  {
    std::lock_guard<std::mutex> lock(g_helperLock);
    if (!g_helper.isEmpty()) return g_helper;
  }
  return QStandardPaths::findExecutable(QStringLiteral("pkexec"));
}

void SetElevationHelper(const QString& path) {
  std::lock_guard<std::mutex> lock(g_helperLock);
  g_helper = path;
}

QString NoElevationHelperText() {
  return QStringLiteral(
      "Administrator rights cannot be asked for: pkexec (polkit) is not installed");
}

bool StartToolProgram(const QString& program, const QStringList& arguments, bool elevated,
                      int64_t* pid, TProcessWatch* watch, QString* errorText) {
  if (errorText) errorText->clear();
  if (pid) *pid = 0;
  if (program.isEmpty()) {
    if (errorText) *errorText = QStringLiteral("????");
    return false;
  }
  QStringList argv;
  if (elevated) {
    const QString helper = ElevationHelperPath();
    if (helper.isEmpty()) {
      if (errorText) *errorText = NoElevationHelperText();
      return false;
    }
    argv << helper;
  }
  argv << program << arguments;
  int error = 0;
  TProcessHandle* process = SpawnProcess(argv, QString(), &error);
  if (!process) {
    if (errorText) *errorText = SystemErrorText(error);
    return false;
  }
  const long id = ProcessId(process);
  // Watched before the handle goes: until then the process cannot be reaped,
  // so its id still names it.
  if (watch) watch->Watch(id);
  CloseProcessHandle(process);
  if (pid) *pid = id;
  return true;
}

TProcessEndWatch::TProcessEndWatch() : watch_(new TProcessWatch) {}

TProcessEndWatch::~TProcessEndWatch() { delete watch_; }

bool TProcessEndWatch::Watch(int64_t pid) {
  pid_ = pid;
  gone_ = !watch_->Watch(pid);
  return !gone_;
}

bool TProcessEndWatch::Ended() const { return gone_ || watch_->Ended(); }
