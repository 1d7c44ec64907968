// File names as bytes: every byte string comes back unchanged through the
// text the program holds, valid UTF-8 reads as itself, and messages show
// the bytes that are not UTF-8 escaped.
#include "platform/native_file_names.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

TEST(NativeFileNames, BytesComeBackUnchangedAndAreShownEscaped) {
  const struct {
    QByteArray bytes;
    bool utf8;
    const char* shown;
  } cases[] = {
      {"plain.txt", true, "plain.txt"},
      {"\xd1\x81\xd1\x85\xd0\xb5\xd0\xbc\xd0\xb0.txt", true, "\xd1\x81\xd1\x85\xd0\xb5\xd0\xbc\xd0\xb0.txt"},
      {"\xf0\x9f\x98\x80", true, "\xf0\x9f\x98\x80"},  // beyond the BMP: a surrogate pair
      {"caf\xe9.txt", false, "caf\\xe9.txt"},
      {"\xff\xfe.txt", false, "\\xff\\xfe.txt"},
      {"dir\x80/s.txt", false, "dir\\x80/s.txt"},
      {"\xc0\xaf", false, "\\xc0\\xaf"},                  // an overlong '/'
      {"\xed\xb2\x80", false, "\\xed\\xb2\\x80"},          // an encoded surrogate
      {"\xf4\x90\x80\x80", false, "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"ab\xe2\x82", false, "ab\\xe2\\x82"},              // cut short at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const QString name = FileNameFromNative(c.bytes);
    EXPECT_EQ(NativeFileName(name), c.bytes);
    EXPECT_EQ(HoldsNonUtf8Bytes(name), !c.utf8);
    if (c.utf8) EXPECT_EQ(name, QString::fromUtf8(c.bytes));
    EXPECT_EQ(ShownFileName(name), c.shown);
  }
  EXPECT_EQ(FileNameFromNative(static_cast<const char*>(nullptr)), QString());
}

// Names compared ignoring letter case keep their bytes in upper and in lower
// case.
TEST(NativeFileNames, UpperCaseKeepsTheBytes) {
  const struct {
    QByteArray bytes;
    QByteArray upper;
  } cases[] = {
      {"/inst/bin/zpx", "/INST/BIN/ZPX"},
      {"/inst\xe9/bin", "/INST\xe9/BIN"},
      {"\xff\x80a\xe9", "\xff\x80A\xe9"},
      {"\xd1\x84\xe9\xd1\x84", "\xd0\xa4\xe9\xd0\xa4"},  // Cyrillic on either side
      {"\xf0\x90\x90\xa8\xe9", "\xf0\x90\x90\x80\xe9"},  // a pair beyond the BMP, then a byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ShownFileName(FileNameFromNative(c.bytes)));
    EXPECT_EQ(NativeFileName(FileNameInUpperCase(FileNameFromNative(c.bytes))), c.upper);
    // Each name is in lower case: lowering the upper case gives it back.
    EXPECT_EQ(NativeFileName(FileNameInLowerCase(FileNameFromNative(c.upper))), c.bytes);
  }
}

// A folder's entries, looked up, listed and made absolute under their own
// bytes: each kind of entry is listed where it belongs, a name that is not
// UTF-8 among them, and the working folder keeps such a name too.
TEST(NativeFileNames, EntriesAreListedAndLookedUpUnderTheirBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray root = QFile::encodeName(dir.path()) + "/caf\xe9";
  ASSERT_EQ(::mkdir(root.constData(), 0700), 0);
  // QTemporaryDir cannot remove names that are not UTF-8: gone at the end.
  struct TCleanUp {
    const QByteArray& root;
    ~TCleanUp() {
      for (const char* entry : {"/file\xff", "/.hidden", "/to-file", "/to-sub", "/gone"})
        ::unlink((root + entry).constData());
      ::rmdir((root + "/sub\x80").constData());
      ::rmdir(root.constData());
    }
  } cleanUp{root};
  const auto make = [&](const QByteArray& name) {
    const int fd = ::open((root + '/' + name).constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::write(fd, "x", 1);
    ::close(fd);
  };
  make("file\xff");
  make(".hidden");
  ASSERT_EQ(::mkdir((root + "/sub\x80").constData(), 0700), 0);
  ASSERT_EQ(::symlink("file\xff", (root + "/to-file").constData()), 0);
  ASSERT_EQ(::symlink("sub\x80", (root + "/to-sub").constData()), 0);
  ASSERT_EQ(::symlink("nowhere", (root + "/gone").constData()), 0);
  const QString folder = FileNameFromNative(root);
  const auto sorted = [&](TListedEntries which) {
    QStringList names = FolderEntryNames(folder, which);
    names.sort();
    QList<QByteArray> bytes;
    for (const QString& name : names) bytes << NativeFileName(name);
    return bytes;
  };
  EXPECT_EQ(sorted(TListedEntries::Files), (QList<QByteArray>{".hidden", "file\xff", "to-file"}));
  EXPECT_EQ(sorted(TListedEntries::Folders), (QList<QByteArray>{"sub\x80"}));
  EXPECT_EQ(sorted(TListedEntries::All).size(), 6);
  EXPECT_TRUE(FolderEntryNames(folder + QStringLiteral("/missing"), TListedEntries::All).isEmpty());

  const QString file = folder + u'/' + FileNameFromNative("file\xff");
  EXPECT_TRUE(IsRegularFilePath(file));
  EXPECT_FALSE(PathLeadsToEntry(folder + QStringLiteral("/gone")));
  EXPECT_FALSE(IsRegularFilePath(folder));
  EXPECT_TRUE(PathLeadsToEntry(folder));
  const TNativeFileInfo link(folder + QStringLiteral("/to-file"));
  EXPECT_TRUE(link.isFile());
  EXPECT_TRUE(link.isSymLink());
  EXPECT_EQ(link.size(), 1);
  EXPECT_FALSE(TNativeFileInfo(folder + QStringLiteral("/gone")).exists());
  EXPECT_TRUE(TNativeFileInfo(folder + QStringLiteral("/gone")).isSymLink());
  EXPECT_EQ(NativeFileName(CanonicalPath(folder + QStringLiteral("/to-sub"))),
            NativeFileName(CanonicalPath(folder)) + "/sub\x80");

  // Relative names go from the working folder's own bytes.
  char* before = ::getcwd(nullptr, 0);
  ASSERT_EQ(::chdir(root.constData()), 0);
  EXPECT_EQ(NativeFileName(WorkingFolderName()), NativeFileName(CanonicalPath(folder)));
  EXPECT_EQ(NativeFileName(AbsolutePathOf(QStringLiteral("./a/../to-file"))),
            NativeFileName(CanonicalPath(folder)) + "/to-file");
  EXPECT_EQ(NativeFileName(AbsoluteFolderOf(QStringLiteral("to-file"))), NativeFileName(CanonicalPath(folder)));
  EXPECT_EQ(AbsoluteFolderOf(QString()), QString());
  ASSERT_EQ(::chdir(before), 0);
  std::free(before);
}

// A path as Qt names it (U+FFFD for each byte that is not UTF-8) leads back
// to the entries it names, the first in byte order where Qt names two
// alike; what names nothing stays as it is.
TEST(NativeFileNames, QtNamesLeadBackToTheirEntries) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray root = QFile::encodeName(dir.path());
  // QTemporaryDir cannot remove names that are not UTF-8: gone at the end.
  const QByteArray files[] = {"/sub\x80/in\xe9/caf\xe9.txt", "/sub\x80/in\xe9/caf\xe8.txt",
                              "/sub\x80/\xef\xbf\xbd.txt", "/sub\x80/\xff.txt"};
  struct TCleanUp {
    const QByteArray& root;
    const QByteArray (&files)[4];
    ~TCleanUp() {
      for (const QByteArray& file : files) ::unlink((root + file).constData());
      ::rmdir((root + "/sub\x80/in\xe9").constData());
      ::rmdir((root + "/sub\x80").constData());
    }
  } cleanUp{root, files};
  for (const QByteArray folder : {QByteArray("/sub\x80"), QByteArray("/sub\x80/in\xe9")})
    ASSERT_EQ(::mkdir((root + folder).constData(), 0700), 0);
  for (const QByteArray& file : files) {
    const int fd = ::open((root + file).constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  const struct {
    QByteArray qtBytes;  // the name Qt gives, in UTF-8
    QByteArray native;
  } cases[] = {
      {"/sub\xef\xbf\xbd/in\xef\xbf\xbd/caf\xef\xbf\xbd.txt", "/sub\x80/in\xe9/caf\xe8.txt"},
      {"/sub\xef\xbf\xbd/\xef\xbf\xbd.txt", "/sub\x80/\xef\xbf\xbd.txt"},  // U+FFFD its own name
      {"/sub\xef\xbf\xbd/new\xef\xbf\xbd.txt", "/sub\x80/new\xef\xbf\xbd.txt"},
      {"/sub\xef\xbf\xbd/plain.txt", "/sub\x80/plain.txt"},
      {"/elsewhere/plain.txt", "/elsewhere/plain.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.native.toStdString());
    const QString qtName = QString::fromUtf8(root + c.qtBytes);
    EXPECT_EQ(NativeFileName(FileNameOfQtName(qtName)), root + c.native);
  }
  // Qt's own name of such an entry is the name it is looked up by.
  const QString entry = FileNameFromNative(root + "/sub\x80/\xff.txt");
  EXPECT_EQ(QtFileName(entry), QString::fromUtf8(root + "/sub\xef\xbf\xbd/\xef\xbf\xbd.txt"));
  EXPECT_EQ(NativeFileName(FileNameOfQtName(QtFileName(FileNameFromNative(root + "/sub\x80/in\xe9")))),
            root + "/sub\x80/in\xe9");
}

}  // namespace
