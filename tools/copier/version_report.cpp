#include "tools/copier/version_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "tools/common/tool_files.h"
#include "tools/copier/checked_file_io.h"
#include "tools/copier/file_backup.h"
#include "tools/copier/walked_folder.h"

namespace copier {

namespace {

constexpr uint32_t kMarkerReadLimit = 2000;

// The report goes into a new file of its folder that then takes the
// report's name in one step: nothing is ever written into what the name
// held (a planted link, a second name of another file). A name held by
// anything but a regular file (a link, a FIFO, a folder) is left alone.
void WriteReport(const QString& reportFile) {
  TWalkedFolder folder;
  if (folder.Open(reportFile))
    ReplaceRegularFileAt(folder.Fd(), folder.Name(), QByteArray(kCopierVersionText));
}

// The marker is read from a regular file (never through a link, never
// waiting on a FIFO) and deleted only while its name still holds that file.
void DeleteMarker(const QString& markerFile) {
  TWalkedFolder folder;
  if (!folder.Open(markerFile)) return;
  const QByteArray name = NativeName(folder.Name());
  const int fd = ::openat(folder.Fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  char start[kMarkerReadLimit + 1] = {};
  bool matches = false;
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
    const uint32_t count = opened.st_size < static_cast<off_t>(kMarkerReadLimit) ? static_cast<uint32_t>(opened.st_size)
                                                                                 : kMarkerReadLimit;
    // Up to the first NUL, or the end.
    matches = ReadExact(fd, start, count) && std::strcmp(start, kCopierMarkerText) == 0;
  }
  ::close(fd);
  struct stat now {};
  if (matches && folder.Stat(folder.Name(), &now) && now.st_dev == opened.st_dev && now.st_ino == opened.st_ino)
    DeleteFileAt(folder.Fd(), folder.Name());
}

}  // namespace

void ReportCopierVersion(const QString& reportFile, const QString& markerFile) {
  if (reportFile.isEmpty()) return;
  WriteReport(reportFile);
  if (!markerFile.isEmpty()) DeleteMarker(markerFile);
}

}  // namespace copier
