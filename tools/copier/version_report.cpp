#include "tools/copier/version_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "tools/common/tool_files.h"
#include "tools/copier/checked_file_io.h"

namespace copier {

namespace {

constexpr uint32_t kMarkerReadLimit = 2000;

}  // namespace

void ReportCopierVersion(const QString& reportFile, const QString& markerFile) {
  if (reportFile.isEmpty()) return;
  const int fd = ::open(reportFile.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd >= 0) {
    WriteExact(fd, kCopierVersionText, static_cast<uint32_t>(std::strlen(kCopierVersionText)));
    ::close(fd);
  }
  if (markerFile.isEmpty()) return;
  const QByteArray start = ReadFileStart(markerFile, kMarkerReadLimit);
  if (start.isNull()) return;
  // Up to the first NUL, or the end.
  if (std::strcmp(start.constData(), kCopierMarkerText) == 0) DeleteFileOnly(markerFile);
}

}  // namespace copier
