/*
 * Drives an in-memory ini object and its self-saving variant with small files, then compares
 * lookups, flags and the exact bytes on disk. Loaded bytes are decoded to text and split into
 * sections of plain lines; lookups take the first match without regard to letter case. A save
 * writes one normal form: UTF-8 byte-order mark, CRLF line ends and a blank line after each
 * section. TUTF8MemIniFile is saved by calling UpdateFile, while TUTF8IniFile loads in its
 * constructor and saves on destruction if Modified is set. A failed load leaves a guard on that
 * file name, and every save to it is refused until another file is loaded or opened.
 */
#include "foundation/utf8_ini_file.h"

#include "foundation/debug_log.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

// Each test gets its own temporary folder, which is removed with its contents when the fixture is
// destroyed, so files of the same name in two tests do not meet.
class Utf8IniFileTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

  // The QFile closes on return, so the bytes are on disk before the caller loads the path. EXPECT
  // is used because gtest's ASSERT macros need a function that returns void.
  QString WriteFile(const char* name, const QByteArray& bytes) const {
    const QString path = Path(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  // The marker text differs from every expected content, so a file that cannot be opened is not
  // mistaken for an empty one.
  static QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }

  QTemporaryDir dir_;
};

// Mixes CRLF, LF and a lone CR as line ends. "[]" and "[x" are not headers and stay as ordinary
// lines of section A, the empty line is dropped, and blanks around a whole line are trimmed, so "
// x=1  " is stored as "x=1". Blanks inside the brackets or next to "=" are kept.
const QByteArray kSample =
    "orphan=dropped\r\n"
    "[A]\r\n"
    "  x=1  \r\n"
    "X=2\r\n"
    "Key = 1\r\n"
    ";comment=1\r\n"
    "[]\r\n"
    "[x\r\n"
    "\r\n"
    "[a]\r\n"
    "x=from second\r\n"
    "[ x ]\n"
    "inner=blank names\r"
    "[\xD0\xA0\xD0\xB0\xD0\xB7\xD0\xB4\xD0\xB5\xD0\xBB]\n"
    "\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87=\xD0\xB7\xD0\xBD\xD0\xB0\xD1\x87\n";

TEST_F(Utf8IniFileTest, SectionAndKeyMatching) {
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(WriteFile("s.ini", kSample)));
  // Loading alone must not count as a change, or the self-saving variant would rewrite each file
  // it opens.
  EXPECT_FALSE(ini.Modified);
  ASSERT_EQ(ini.SectionCount(), 4);
  EXPECT_EQ(ini.SectionName(0), "A");
  EXPECT_EQ(ini.SectionName(1), "a");
  EXPECT_EQ(ini.SectionName(2), " x ");
  EXPECT_EQ(*ini.SectionLines(0),
            QStringList({"x=1", "X=2", "Key = 1", ";comment=1", "[]", "[x"}));

  struct Case {
    const char16_t* section;
    const char16_t* key;
    bool found;
    const char16_t* value;
  } cases[] = {
      {u"a", u"x", true, u"1"},             // first of the duplicate sections, any case
      {u"A", u"X", true, u"1"},             // first line of that name
      {u"A", u"Key", false, u""},           // the name is "Key " with its blank
      {u"A", u"key ", true, u" 1"},
      {u"A", u";comment", true, u"1"},      // no comment syntax
      {u"A", u"orphan", false, u""},        // lines before the first section are dropped
      {u"x", u"inner", false, u""},         // blanks in section names are significant
      {u" X ", u"inner", true, u"blank names"},
      {u"раздел", u"КЛЮЧ", true, u"знач"},  // Cyrillic compares without case
      {u"missing", u"x", false, u""},
  };
  for (const Case& c : cases) {
    // The old content makes sure that a failed lookup clears the output to an empty string instead
    // of leaving it alone.
    QString value = "stale";
    SCOPED_TRACE(QString::fromUtf16(c.section).toStdString() + "/" +
                 QString::fromUtf16(c.key).toStdString());
    EXPECT_EQ(ini.ReadValue(QString::fromUtf16(c.section), QString::fromUtf16(c.key), value),
              c.found);
    EXPECT_EQ(value, QString::fromUtf16(c.value));
    EXPECT_EQ(ini.ValueExists(QString::fromUtf16(c.section), QString::fromUtf16(c.key)), c.found);
    EXPECT_EQ(ini.ReadString(QString::fromUtf16(c.section), QString::fromUtf16(c.key), "def"),
              c.found ? QString::fromUtf16(c.value) : QString("def"));
  }
  EXPECT_EQ(ini.ReadStringUtf8("A", "x", "d"), "1");
  // The default is passed as UTF-8 bytes too: D1 8F comes back as the single letter я.
  EXPECT_EQ(ini.ReadStringUtf8("A", "nope", "d\xD1\x8F"), u"dя");

  QStringList names;
  ini.ReadSection("A", names);
  // Names come in file order with duplicates kept. "[]" and "[x" have no "=", so they give no
  // name, although ReadSectionValues below does return them.
  EXPECT_EQ(names, QStringList({"x", "X", "Key ", ";comment"}));
  // The list still holds four names from the call before, so an unknown section has to empty it.
  ini.ReadSection("missing", names);
  EXPECT_TRUE(names.isEmpty());
  QStringList lines;
  // "a" finds [A], the first section of that name in any case. The line "x=from second" in the
  // later [a] can be reached by index but not by name.
  ini.ReadSectionValues("a", lines);
  EXPECT_EQ(lines, QStringList({"x=1", "X=2", "Key = 1", ";comment=1", "[]", "[x"}));
}

// A number is read as optional blanks, a sign and digits up to the first other character: "12abc"
// gives 12 and "0x10" gives 0. Values out of range stop at the int32 limits. A key that is present
// but has no digits gives 0, not the default, and a bool is true when that integer is not 0, so
// "true" reads as false.
TEST_F(Utf8IniFileTest, IntegerAndBoolValues) {
  TUTF8MemIniFile ini;
  const struct {
    const char* value;
    int32_t integer;
    bool boolean;
  } cases[] = {
      {"12abc", 12, true},   {"abc", 0, false},          {" -7", -7, true},
      {"\t+5", 5, true},     {"true", 0, false},          {"2", 2, true},
      {"0", 0, false},       {"-1", -1, true},            {"0x10", 0, false},
      {"99999999999", INT32_MAX, true},                   {"-99999999999", INT32_MIN, true},
      {"- 3", 0, false},
  };
  for (const auto& c : cases) {
    ini.WriteString("S", "k", QString::fromUtf8(c.value));
    EXPECT_EQ(ini.ReadInteger("S", "k", 77), c.integer) << c.value;
    EXPECT_EQ(ini.ReadBool("S", "k", true), c.boolean) << c.value;
  }
  EXPECT_EQ(ini.ReadInteger("S", "absent", 77), 77);
  EXPECT_TRUE(ini.ReadBool("S", "absent", true));
  EXPECT_FALSE(ini.ReadBool("Nope", "k", false));
  // An empty value as read from a file ("k=") is present: 0, not the default.
  ini.SectionLines(0)->append("e=");
  // The line was appended directly to the section because WriteString with an empty value deletes
  // the key instead of storing "k=".
  EXPECT_EQ(ini.ReadInteger("S", "e", 77), 0);
  EXPECT_FALSE(ini.ReadBool("S", "e", true));
}

TEST_F(Utf8IniFileTest, WritingAndDeletingKeys) {
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(WriteFile("w.ini", "[S]\r\n  x=1  \r\nX=2\r\n")));
  // Only the first matching line changes: "x=1" becomes "x=3" in its old place and the duplicate
  // "X=2" stays.
  ini.WriteString("s", "x", "3");
  EXPECT_EQ(*ini.FindSection("S"), QStringList({"x=3", "X=2"}));
  EXPECT_TRUE(ini.Modified);

  ini.Modified = false;
  ini.WriteString("S", "NEW", "v");  // appended in the caller's letter case
  EXPECT_EQ(ini.FindSection("S")->last(), "NEW=v");

  ini.Modified = false;
  ini.WriteString("S", "x", "");  // empty value deletes the first line of that name
  EXPECT_EQ(*ini.FindSection("S"), QStringList({"X=2", "NEW=v"}));
  EXPECT_TRUE(ini.Modified);

  ini.Modified = false;
  ini.DeleteKey("S", "x");  // deletes, but does not mark the object modified
  EXPECT_EQ(*ini.FindSection("S"), QStringList({"NEW=v"}));
  EXPECT_FALSE(ini.Modified);
  // Deleting from an unknown section does not create it, unlike WriteString.
  ini.DeleteKey("Missing", "x");
  EXPECT_EQ(ini.SectionCount(), 1);

  // Starts at a value that is no valid result, to show that a failed search stores -1.
  int32_t index = 99;
  EXPECT_EQ(ini.FindSection("T", &index), nullptr);
  EXPECT_EQ(index, -1);
  QStringList* t = ini.AddSection("T", &index);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(ini.Modified);
  // An existing section is returned under any letter case, with its index, so no duplicate is
  // added.
  EXPECT_EQ(ini.AddSection("t", &index), t);
  EXPECT_EQ(index, 1);

  ini.Modified = false;
  ini.WriteString("U", "k", "");  // creates the section even for an empty value
  EXPECT_NE(ini.FindSection("U"), nullptr);
  EXPECT_TRUE(ini.Modified);
}

TEST_F(Utf8IniFileTest, OutputFormat) {
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.Open(Path("out.ini"), false));
  // Open with false marks the object modified at once, so even an object with no sections has
  // something to save.
  EXPECT_TRUE(ini.Modified);
  ini.WriteString("Первый", "Ключ", "значение");
  ini.WriteString("Second", "a", "1");
  ini.AddSection("Empty");
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_FALSE(ini.Modified);
  EXPECT_EQ(ReadAll(Path("out.ini")),
            QByteArray("\xEF\xBB\xBF"
                       "[\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2\xD1\x8B\xD0\xB9]\r\n"
                       "\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87=\xD0\xB7\xD0\xBD\xD0\xB0\xD1\x87"
                       "\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xB5\r\n"
                       "\r\n"
                       "[Second]\r\n"
                       "a=1\r\n"
                       "\r\n"
                       "[Empty]\r\n"
                       "\r\n"));

  // An empty object still writes its byte-order mark.
  TUTF8MemIniFile empty;
  empty.Open(Path("empty.ini"), false);
  ASSERT_TRUE(empty.UpdateFile());
  EXPECT_EQ(ReadAll(Path("empty.ini")), QByteArray("\xEF\xBB\xBF"));
}

// The sample is already in the normal form that a save writes, which is why it can come back
// unchanged. Unknown lines, comments and the second [General] have to survive because the object
// keeps lines, not parsed keys.
TEST_F(Utf8IniFileTest, UnchangedFileWrittenBackByteForByte) {
  const QByteArray original =
      "\xEF\xBB\xBF"
      "[General]\r\n"
      "; a comment line the program does not know\r\n"
      "Width=640\r\n"
      "Name=\xD0\xA1\xD1\x85\xD0\xB5\xD0\xBC\xD0\xB0 \"quoted\"\r\n"
      "\r\n"
      "[General]\r\n"
      "Width=1\r\n"
      "\r\n"
      "[Other]\r\n"
      "Unknown=kept\r\n"
      "\r\n";
  const QString path = WriteFile("rt.ini", original);
  {
    TUTF8MemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(path));
    ASSERT_TRUE(ini.UpdateFile());
  }
  EXPECT_EQ(ReadAll(path), original);
  {
    TUTF8MemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(path));
    // The first [General] takes the new value, so "Width=1" in the second one stays. A new key
    // goes after the last line of its section, before the blank separator.
    ini.WriteString("general", "Width", "800");
    ini.WriteString("Other", "Added", "1");
    ASSERT_TRUE(ini.UpdateFile());
  }
  QByteArray expected = original;
  expected.replace("Width=640", "Width=800");
  expected.replace("Unknown=kept\r\n", "Unknown=kept\r\nAdded=1\r\n");
  EXPECT_EQ(ReadAll(path), expected);
}

TEST_F(Utf8IniFileTest, LineBreaksAndEncodings) {
  // All six inputs hold the same section and key, so all must be saved as the same bytes. The
  // UTF-16 samples give their length because their zero bytes would otherwise end the literal
  // early; 2F 04 and 04 2F are both U+042F, the letter Я.
  struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"lf", "[S]\nk=\xD0\xAF\n"},
      {"cr", "[S]\rk=\xD0\xAF\r"},
      {"bom8", "\xEF\xBB\xBF[S]\r\nk=\xD0\xAF"},
      {"cp1251", "[S]\r\nk=\xDF\r\n"},  // not valid UTF-8: the legacy code page
      {"utf16le", QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\x2F\x04", 18)},
      {"utf16be", QByteArray("\xFE\xFF\0[\0S\0]\0\n\0k\0=\x04\x2F", 16)},
  };
  for (const Case& c : cases) {
    TUTF8MemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(WriteFile(c.name, c.bytes))) << c.name;
    EXPECT_EQ(ini.ReadString("s", "K", "?"), u"Я") << c.name;
    // UpdateFile writes even though nothing was modified; only the save on destruction depends on
    // the flag.
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadAll(Path(c.name)), QByteArray("\xEF\xBB\xBF[S]\r\nk=\xD0\xAF\r\n\r\n")) << c.name;
  }
}

TEST_F(Utf8IniFileTest, MissingFileAndEmptyName) {
  TUTF8MemIniFile ini;
  // A file that does not exist loads as an empty object and is no failure, so a later save may
  // create it. Compare the unreadable files below, which exist and are guarded.
  EXPECT_TRUE(ini.LoadFromFile(Path("absent.ini")));
  EXPECT_EQ(ini.SectionCount(), 0);
  EXPECT_FALSE(ini.LoadFailed());
  EXPECT_EQ(ini.FileName, Path("absent.ini"));

  TUTF8MemIniFile noName;
  EXPECT_TRUE(noName.LoadFromFile(QString()));
  noName.WriteString("S", "k", "v");
  EXPECT_TRUE(noName.UpdateFile());
  EXPECT_TRUE(noName.Modified);  // nothing written, the flag stays
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Utf8IniFileTest, ReplacesThroughTemporaryFileAndRename) {
  const QString path = WriteFile("r.ini", "[S]\r\nk=1\r\n");
  struct stat before {};
  ASSERT_EQ(stat(QFile::encodeName(path).constData(), &before), 0);
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(path));
  ini.WriteString("S", "k", "2");
  ASSERT_TRUE(ini.UpdateFile());
  struct stat after {};
  ASSERT_EQ(stat(QFile::encodeName(path).constData(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);  // a new file was renamed over the old one
  // Hidden files are listed as well, so a temporary file left behind under a dot name would show
  // up.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"r.ini"}));

  // A write that cannot happen reports false and keeps the object modified.
  TUTF8MemIniFile lost;
  // A save does not create missing folders, so this one has nowhere to put its file.
  lost.Open(Path("no-such-folder/x.ini"), false);
  lost.WriteString("S", "k", "v");
  EXPECT_FALSE(lost.UpdateFile());
  EXPECT_TRUE(lost.Modified);
}

// A file without the owner's write bit is read-only: a save fails and the
// file stays as it was (renaming a new file over it would bypass that).
TEST_F(Utf8IniFileTest, ReadOnlyFileIsNotReplaced) {
  const QByteArray original = "[S]\r\nk=1\r\n";
  const QString path = WriteFile("ro.ini", original);
  // This runs for root too, whom permissions do not stop, so the refusal has to come from looking
  // at the mode bits rather than from a failed open.
  ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
  {
    TUTF8MemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(path));
    ini.WriteString("S", "k", "2");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(ini.Modified);
  }
  {
    // The failed save on destruction gives no result to look at, so the bytes and the folder
    // listing below are the evidence.
    TUTF8IniFile ini(path);
    ini.WriteString("S", "k", "3");
  }
  EXPECT_EQ(ReadAll(path), original);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"ro.ini"}));
  chmod(QFile::encodeName(path).constData(), 0644);
}

TEST_F(Utf8IniFileTest, IniFileWritesItselfOnlyWhenModified) {
  const QByteArray original = "[S]\r\nk=1\r\nj=2\r\n";  // not in the written form
  const QString path = WriteFile("self.ini", original);
  {
    TUTF8IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 1);
    // DeleteKey does not set Modified, so the deletion is lost with the object and the file keeps
    // its bytes. The WriteString in the next block does set it, and the whole file is then
    // rewritten in the normal form.
    ini.DeleteKey("S", "k");
  }
  EXPECT_EQ(ReadAll(path), original);
  {
    TUTF8IniFile ini(path);
    ini.WriteString("S", "k", "5");
  }
  EXPECT_EQ(ReadAll(path), QByteArray("\xEF\xBB\xBF[S]\r\nk=5\r\nj=2\r\n\r\n"));
}

// An existing file that cannot be read must survive every later save.
void ExpectUnreadableFileSurvives(const QString& path, const QByteArray& onDisk) {
  {
    TUTF8MemIniFile ini;
    EXPECT_FALSE(ini.LoadFromFile(path));
    EXPECT_TRUE(ini.LoadFailed());
    EXPECT_EQ(ini.SectionCount(), 0);
    // The object stays usable in memory after a failed load; only saving is refused.
    ini.WriteString("S", "k", "new");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(ini.Modified);
    EXPECT_TRUE(ini.Open(path, false));  // the same file: the guard stays
    EXPECT_FALSE(ini.UpdateFile());
  }
  {
    TUTF8IniFile ini(path);
    EXPECT_TRUE(ini.LoadFailed());
    ini.WriteString("S", "k", "new");
  }  // its own save on destruction is refused as well
  // Only the size is compared, because a file may be unreadable to the test as well. Callers check
  // the content themselves.
  QFile check(path);
  EXPECT_EQ(check.size(), onDisk.size());
}

TEST_F(Utf8IniFileTest, UnreadableFileIsNeverOverwritten) {
  // The failures are reported in the debug log.
  LogLevel = 1;
  DebugLogSetFile(Path("debug.log"));

  // Too large to be an ini file: refused as unreadable (a sparse file).
  const QString big = Path("big.ini");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[S]\r\nk=old\r\n");
    ASSERT_TRUE(f.resize(65 * 1024 * 1024));
  }
  // The zero bytes serve for their length alone; the real file starts with text, which is checked
  // next.
  ExpectUnreadableFileSurvives(big, QByteArray(65 * 1024 * 1024, '\0'));
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(12), QByteArray("[S]\r\nk=old\r\n"));
  }

  // A guard belongs to its file: loading a readable file clears it, and a
  // fresh start on another file is allowed.
  TUTF8MemIniFile ini;
  EXPECT_FALSE(ini.LoadFromFile(big));
  ASSERT_TRUE(ini.LoadFromFile(WriteFile("ok.ini", "[S]\r\nk=1\r\n")));
  EXPECT_FALSE(ini.LoadFailed());
  EXPECT_FALSE(ini.LoadFromFile(big));
  // Opening another name drops the guard that the failed load just before had set again.
  ini.Open(Path("fresh.ini"), false);
  EXPECT_FALSE(ini.LoadFailed());
  EXPECT_TRUE(ini.UpdateFile());

  if (geteuid() != 0) {  // file permissions bind only a non-root user
    const QString locked = WriteFile("locked.ini", "[S]\r\nk=old\r\n");
    // Mode 0200 keeps the owner's write bit, so the save is refused because of the failed load and
    // not because the file is read-only.
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0200), 0);
    ExpectUnreadableFileSurvives(locked, "[S]\r\nk=old\r\n");
    // Read permission has to come back before ReadAll can compare the content.
    chmod(QFile::encodeName(locked).constData(), 0600);
    EXPECT_EQ(ReadAll(locked), QByteArray("[S]\r\nk=old\r\n"));
  }

  // A folder in the file's place cannot be read either.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.ini"));
  TUTF8MemIniFile folder;
  EXPECT_FALSE(folder.LoadFromFile(Path("folder.ini")));
  EXPECT_TRUE(folder.LoadFailed());

  // LogLevel is global, so logging is switched off again for the tests that follow.
  LogLevel = 0;
  const QString log = QString::fromUtf8(ReadAll(Path("debug.log")));
  EXPECT_TRUE(log.contains(" - ini file cannot be read and will not be overwritten: " + big));
  EXPECT_TRUE(log.contains(" - ini file not saved, it could not be read: " + big));
}

}  // namespace
