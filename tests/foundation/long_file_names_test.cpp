// Every routine that replaces a file through a temporary one beside it
// takes the longest name a folder holds (NAME_MAX bytes, in one-byte,
// two-byte or non-UTF-8 characters): the temporary name is cut to fit, the
// file is replaced by a new one (never written over in place) and nothing
// is left beside it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

void Put(const QByteArray& path, const std::string& bytes) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path.toStdString();
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  ::close(fd);
}

std::string Get(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<missing>";
  char buffer[64];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  return n < 0 ? "<unreadable>" : std::string(buffer, size_t(n));
}

ino_t Inode(const QByteArray& path) {
  struct stat st {};
  return ::stat(path.constData(), &st) == 0 ? st.st_ino : 0;
}

std::vector<QByteArray> Entries(const QByteArray& folder) {
  std::vector<QByteArray> names;
  if (DIR* dir = ::opendir(folder.constData())) {
    while (const dirent* e = ::readdir(dir))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.emplace_back(e->d_name);
    ::closedir(dir);
  }
  return names;
}

TEST(LongFileNames, TheLongestNamesAreReplacedWhole) {
  const struct {
    const char* what;
    std::function<bool(const QString& source, const QString& target)> replace;
  } routines[] = {
      {"TFileIO create",
       [](const QString&, const QString& target) {
         TFileIO io;
         return io.Open(target, TFileIO::ModeCreate) && io.Write("new", 3) && io.Commit();
       }},
      {"TFileReplacement",
       [](const QString&, const QString& target) {
         TFileReplacement file;
         return file.Begin(target) && file.Write("new", 3) && file.Commit();
       }},
      {"CopyFileEntry", [](const QString& s, const QString& t) { return CopyFileEntry(s, t, true); }},
  };
  QByteArray twoByte;
  while (twoByte.size() + 2 <= NAME_MAX) twoByte += "\xd0\xb6";
  const QByteArray names[] = {QByteArray(NAME_MAX, 'a'), twoByte, 'b' + twoByte,
                              QByteArray(NAME_MAX - 1, 'c') + '\xff'};
  for (const auto& routine : routines) {
    for (const QByteArray& name : names) {
      SCOPED_TRACE(std::string(routine.what) + ", " + std::to_string(name.size()) + " bytes");
      ASSERT_LE(name.size(), NAME_MAX);
      QTemporaryDir dir;
      const QByteArray folder = QFile::encodeName(dir.path());
      const QByteArray source = folder + "/source";
      const QByteArray target = folder + '/' + name;
      Put(source, "new");
      Put(target, "old");
      const ino_t before = Inode(target);
      EXPECT_TRUE(routine.replace(FileNameFromNative(source), FileNameFromNative(target)));
      EXPECT_EQ(Get(target), "new");
      // A new file took the name: the old one was never written in place.
      EXPECT_NE(Inode(target), before);
      EXPECT_EQ(Entries(folder).size(), 2u) << "a temporary file was left";
      // QTemporaryDir cannot name a file that is not UTF-8 to remove it.
      ::unlink(target.constData());
      ::unlink(source.constData());
    }
  }
}

}  // namespace
