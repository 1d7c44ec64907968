/*
 * Lets other programs find this running program by its socket and ask it to close. Create listens
 * on a path made from the class name and process id, and messages go to HandleServiceCopyData.
 * FindServiceWindows is the searching side and matches by the class name's prefix, whatever the
 * process.
 */
#include "shell/service_command_window.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include "platform/copy_data_endpoint.h"
#include "platform/user_runtime_folder.h"
#include "foundation/running_copy_names.h"
#include "platform/file_system.h"

TServiceCommandWindow::TServiceCommandWindow(const QString& executablePath,
                                             std::function<void()> closeRequest)
    : ClassName(ServiceWindowClassName(executablePath)),
      closeRequest_(std::move(closeRequest)),
      endpoint_(std::make_unique<TCopyDataEndpoint>()) {}

// The listener's handler holds this object's address, so listening ends before the members go.
TServiceCommandWindow::~TServiceCommandWindow() { endpoint_->Close(); }

QString TServiceCommandWindow::SocketPath(const QString& className, qint64 pid) {
  return ServiceSocketPath(className, pid);
}

// Created is set before anything can fail, so a missing path or a failed Listen is not tried
// again.
void TServiceCommandWindow::Create() {
  if (Created) return;
  Created = true;
  const QString path = SocketPath(ClassName, ::getpid());
  if (path.isEmpty()) return;
  Registered = endpoint_->Listen(path, [this](uint32_t dwData, uint32_t, const QByteArray&) {
    return HandleServiceCopyData(dwData);
  });
}

// The answer 1 means the request was recognized, not that the program will close.
int32_t TServiceCommandWindow::HandleServiceCopyData(uint32_t dwData) {
  if (dwData != kServiceCloseRequest) return 0;
  if (closeRequest_) closeRequest_();
  return 1;
}

QStringList TServiceCommandWindow::FindServiceWindows(const QString& className) {
  QStringList found;
  const QString folder = UserRuntimeFolder();
  if (folder.isEmpty()) return found;
  const QString prefix = ServiceSocketPrefix(className);
  // Qt lists sockets only with the System filter. Folder and name are joined below without a
  // separator, so the folder's path has to end in one.
  const QStringList names =
      QDir(folder).entryList({prefix + u'*'}, QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : names) {
    const QString path = folder + name;
    if (CopyDataEndpointAlive(path))
      found.append(path);
    else
      RemoveFileEntry(path);
  }
  return found;
}
