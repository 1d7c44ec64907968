// Files named by a user or another file are read only when they are regular
// files: a named pipe without a writer, a device, a socket or a folder is
// refused at once with its reason, by every reader that opens by name.

#include "platform/readable_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include "foundation/file_helpers.h"
#include "foundation/file_io.h"
#include "foundation/named_file_read.h"
#include "foundation/utf8_ini_file.h"
#include "platform/file_system.h"
#include "tests/common/non_regular_files.h"

namespace {

using special_files::TEntryCase;
using special_files::TSpecialEntries;

class ReadableFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;
  TSpecialEntries entries_{dir_.path(), "[Section]\r\nKey=value\r\n"};
};

// Every row through the open itself, the whole-file read with the reason in
// the interface language, the buffered stream, the descriptor opener and
// the ini reader (settings, session and command files).
TEST_F(ReadableFileTest, OnlyARegularFileIsReadAndEveryRefusalSaysWhy) {
  for (const TEntryCase& c : entries_.Cases()) {
    SCOPED_TRACE(c.Kind);
    if (special_files::Skipped(c)) continue;
    const TReadableFile opened = OpenReadableFile(c.Path);
    EXPECT_EQ(opened.IsOpen(), c.Regular);
    if (opened.IsOpen()) {
      char buffer[16] = {};
      EXPECT_EQ(::read(opened.Fd, buffer, 9), 9) << "the descriptor reads as usual";
      ::close(opened.Fd);
    } else {
      EXPECT_TRUE(opened.Reason().contains(QString::fromUtf8(c.English))) << opened.Reason().toStdString();
    }

    QByteArray bytes;
    std::string reason;
    EXPECT_EQ(ReadNamedFile(c.Path, bytes, &reason), c.Regular);
    if (c.Regular) {
      EXPECT_EQ(bytes, QByteArray("[Section]\r\nKey=value\r\n"));
      EXPECT_TRUE(reason.empty());
    } else {
      EXPECT_NE(reason.find(c.Path.toStdString()), std::string::npos) << reason;
      EXPECT_NE(reason.find(c.Words), std::string::npos) << reason;
    }

    TFileIO stream(c.Path, TFileIO::ModeRead);
    EXPECT_EQ(stream.IsOpen(), c.Regular);
    const int fd = OpenFileForReading(c.Path);
    EXPECT_EQ(fd >= 0, c.Regular);
    CloseFileDescriptor(fd);

    // A missing ini file is an empty one; any other refusal fails the load
    // and keeps the file from being written over.
    TUTF8MemIniFile ini;
    const bool missing = std::string(c.Kind) == "missing";
    EXPECT_EQ(ini.LoadFromFile(c.Path), c.Regular || missing);
    EXPECT_EQ(ini.LoadFailed(), !c.Regular && !missing);
    // A failed load says which file and why, for the settings' message.
    if (ini.LoadFailed()) {
      EXPECT_NE(ini.LoadFailure().find(c.Path.toStdString() + ": "), std::string::npos) << ini.LoadFailure();
      EXPECT_NE(ini.LoadFailure().find(c.Words), std::string::npos) << ini.LoadFailure();
    } else {
      EXPECT_TRUE(ini.LoadFailure().empty()) << ini.LoadFailure();
    }
    if (c.Regular) {
      EXPECT_EQ(ini.ReadString(QStringLiteral("Section"), QStringLiteral("Key"), {}), QStringLiteral("value"));
    }
  }
}

TEST_F(ReadableFileTest, ALinkIsFollowedUnlessTheReaderRefusesLinks) {
  const QString link = dir_.filePath(QStringLiteral("link.in"));
  ASSERT_EQ(::symlink(QFile::encodeName(entries_.Row("regular").Path).constData(),
                      QFile::encodeName(link).constData()),
            0);
  TReadableFile followed = OpenReadableFile(link);
  EXPECT_TRUE(followed.IsOpen());
  ::close(followed.Fd);
  const TReadableFile refused = OpenReadableFile(link, TReadableFileLinks::Refuse);
  EXPECT_FALSE(refused.IsOpen());
  EXPECT_EQ(refused.Refusal, TReadableFileRefusal::Link);
  // A link to a named pipe is the pipe.
  const TEntryCase& pipe = entries_.Row("pipe");
  if (pipe.Skip.isEmpty()) {
    const QString pipeLink = dir_.filePath(QStringLiteral("pipe-link.in"));
    ASSERT_EQ(::symlink(QFile::encodeName(pipe.Path).constData(), QFile::encodeName(pipeLink).constData()), 0);
    EXPECT_EQ(OpenReadableFile(pipeLink).Refusal, TReadableFileRefusal::Pipe);
  }
  EXPECT_EQ(OpenReadableFile(QString()).Refusal, TReadableFileRefusal::NoName);
}

TEST_F(ReadableFileTest, AFileLargerThanTheBoundIsRefusedWithItsSize) {
  const QString path = entries_.Row("regular").Path;
  QByteArray bytes;
  std::string reason;
  EXPECT_FALSE(ReadNamedFile(path, bytes, &reason, nullptr, 10));
  EXPECT_TRUE(bytes.isEmpty());
  EXPECT_NE(reason.find("слишком большой (22 байт)"), std::string::npos) << reason;
  EXPECT_TRUE(ReadNamedFile(path, bytes, &reason, nullptr, 22));
}

}  // namespace
