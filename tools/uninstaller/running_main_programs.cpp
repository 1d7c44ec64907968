#include "tools/uninstaller/running_main_programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

#include <unistd.h>

#include "foundation/path_macros.h"
#include "foundation/running_copy_names.h"
#include "platform/copy_data_endpoint.h"
#include "platform/native_file_names.h"
#include "platform/user_runtime_folder.h"
#include "tools/common/running_flag.h"
#include "tools/common/tool_layout.h"
#include "tools/uninstaller/global_params.h"

namespace uninstaller {

namespace {

constexpr uint32_t kCloseRequest = 1;
constexpr char16_t kUpdaterProgramName[] = u"ZpxGet";

QString OwnProgramFolder() {
  return QCoreApplication::instance() ? InstallationFolderOf(ExecutableFileName())
                                      : QString();
}

QString InstallFolderOf(const TGlobalParams* params) {
  return params ? params->InstallDir : (GlobalParams.InstallDir.isEmpty() ? OwnProgramFolder()
                                                                          : GlobalParams.InstallDir);
}

QString WithSeparator(const QString& folder) {
  return folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

TRunningProgramsNotice& Notice() {
  static TRunningProgramsNotice notice;
  return notice;
}

// The wait's cursor and its end phase, also when an exception leaves it.
class TWaitState {
 public:
  TWaitState(TRunningStateCallback callback, void* userData) : callback_(callback), userData_(userData) {
    if (callback_) callback_(userData_, 0);
    cursor_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~TWaitState() {
    if (cursor_) QGuiApplication::restoreOverrideCursor();
    if (callback_) callback_(userData_, 1);
  }

 private:
  TRunningStateCallback callback_;
  void* userData_;
  bool cursor_ = false;
};

}  // namespace

// The name rules are the main program's own: they take the path of a
// program in the folder, whose file name does not count.
QString RunningFlagName(bool forMainProgram, const TGlobalParams* params) {
  return forMainProgram ? ::RunningFlagName(WithSeparator(InstallFolderOf(params)),
                                            QString::fromUtf16(kMainProgramName))
                        : ::RunningFlagName(WithSeparator(OwnProgramFolder()),
                                            QString::fromUtf16(kUpdaterProgramName));
}

QString ServiceClassName(const TGlobalParams* params) {
  return ServiceWindowClassName(WithSeparator(InstallFolderOf(params)));
}

TInstanceControlRunningFlag::TInstanceControlRunningFlag() : flag_(std::make_unique<TRunningFlag>()) {}

TInstanceControlRunningFlag::~TInstanceControlRunningFlag() = default;

bool TInstanceControlRunningFlag::Open(bool forMainProgram, const TGlobalParams* params) {
  return flag_->Open(RunningFlagName(forMainProgram, params)) != TRunningFlagOpen::Existed;
}

void TInstanceControlRunningFlag::Close() { flag_->Close(); }

TInstanceControlRunningFlag& UninstallerRunningFlag() {
  static TInstanceControlRunningFlag* flag = new TInstanceControlRunningFlag;
  return *flag;
}

bool IsMainProgramRunning(const TGlobalParams* params) {
  return TRunningFlag::MayBeHeld(RunningFlagName(true, params));
}

QString ServiceSocketPath(const QString& className, qint64 pid) {
  return ::ServiceSocketPath(className, pid);
}

int32_t FindRunningProgramWindows(TInstanceControlZpxWindows* list, const TGlobalParams* params) {
  if (list->ClassName.isEmpty()) list->ClassName = ServiceClassName(params);
  list->Windows.clear();
  const QString folder = UserRuntimeFolder();
  if (folder.isEmpty()) return 0;
  const QString prefix = ServiceSocketPrefix(list->ClassName);
  const QStringList names =
      QDir(folder).entryList({prefix + u'*'}, QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : names) {
    const QString path = folder + name;
    if (CopyDataEndpointAlive(path))
      list->Windows.append(path);
    else
      QFile::remove(path);  // left by a program that has ended
  }
  return list->Count();
}

int32_t SendCloseRequests(TInstanceControlZpxWindows* list, const TGlobalParams* params, int timeoutMs) {
  const int32_t found = FindRunningProgramWindows(list, params);
  for (const QString& window : list->Windows)
    SendCopyData(window, kCloseRequest, static_cast<uint32_t>(::getpid()), QByteArray(), timeoutMs);
  return found;
}

void SetRunningProgramsNotice(TRunningProgramsNotice notice) { Notice() = std::move(notice); }

bool ShowRunningProgramsNotice(const TGlobalParams* params) {
  if (!Notice()) return true;
  try {
    return Notice()(params);
  } catch (...) {
    return true;
  }
}

bool AskRunningProgramsToClose(TRunningStateCallback callback, void* userData, const TGlobalParams* params,
                               int waitSteps, int stepMs) {
  if (!IsMainProgramRunning(params)) return false;
  bool closed = false;
  {
    TWaitState state(callback, userData);
    TInstanceControlZpxWindows windows;
    SendCloseRequests(&windows, params);
    for (int step = 0; step < waitSteps && !closed; ++step) {
      // The window's events keep flowing for a step, then the flag is
      // tested again.
      QEventLoop loop;
      QTimer::singleShot(stepMs, &loop, &QEventLoop::quit);
      loop.exec();
      closed = !IsMainProgramRunning(params);
    }
  }
  if (closed) return false;
  return ShowRunningProgramsNotice(params);
}

}  // namespace uninstaller
