/*
 * Checks how TUTF8MemIniFile reads settings files and which bytes it writes back. Typically the
 * fixture puts raw bytes into a temporary folder, LoadFromFile turns them into sections and lines,
 * and UpdateFile writes them to the path held in FileName. A load sets FileName, so a test that
 * skips it, or wants another target, assigns FileName before saving. The expected bytes share one
 * shape: the UTF-8 mark, CR LF line ends and a blank line after each section.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "tools/lexigrid/utf8_mem_ini_file.h"

namespace lexigrid {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  // The file closes on return, so its bytes are on disk before the caller loads the path. A failed
  // open is reported with EXPECT because ASSERT cannot leave a function that returns a value.
  QString Write(const QByteArray& bytes, const QString& name = "s.ini") {
    const QString path = dir_.path() + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QByteArray Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  QTemporaryDir dir_;
};

TEST_F(IniFileTest, KeepsLinesAsReadAndWritesThemBackInItsFormat) {
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Write("[Window]\nLeft=10\n\n")));
  EXPECT_EQ(ini.ReadInteger("window", "left", 0), 10);
  EXPECT_FALSE(ini.Modified);
  // The save goes ahead with Modified still false. The blank line read from the file and the one
  // that closes a section come out as one.
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(Read(ini.FileName), QByteArray("\xEF\xBB\xBF[Window]\r\nLeft=10\r\n\r\n"));
}

// A NUL in a line is kept, and so is everything after it.
TEST_F(IniFileTest, WritesLinesWithNulCharactersWhole) {
  TUTF8MemIniFile ini;
  // The length is given because the constructor would otherwise stop at the NUL: 4 + 6 + 4 + 4
  // bytes make 18. The 29 expected below are 3 mark bytes, 22 of text with CR LF line ends and two
  // blank lines of 2 each.
  ASSERT_TRUE(ini.LoadFromFile(Write(QByteArray("[S]\nk=a\0b\n[T]\nm=1\n", 18))));
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(Read(ini.FileName), QByteArray("\xEF\xBB\xBF[S]\r\nk=a\0b\r\n\r\n[T]\r\nm=1\r\n\r\n", 29));
  TUTF8MemIniFile again;
  ASSERT_TRUE(again.LoadFromFile(ini.FileName));
  EXPECT_EQ(again.ReadInteger("T", "m", 0), 1);
}

TEST_F(IniFileTest, ReadsKeysByTheirUntrimmedNames) {
  TUTF8MemIniFile ini;
  // The name is what stands before the equals sign, blanks included, so the first line holds the
  // key "Left " with the value " 10".
  ASSERT_TRUE(ini.LoadFromFile(Write("[S]\nLeft = 10\nEmpty=\nYes=yes\nSeven=7x\nBlank= 7x\n  Indented=1\n")));
  EXPECT_EQ(ini.ReadInteger("S", "Left", 5), 5);
  EXPECT_EQ(ini.ReadString("S", "Left ", "d"), " 10");
  EXPECT_EQ(ini.ReadString("S", "Empty", "d"), "");
  // A key that is present but empty does not fall back to the default: it reads as 0 and as false.
  EXPECT_EQ(ini.ReadInteger("S", "Empty", 9), 0);
  EXPECT_FALSE(ini.ReadBool("S", "Empty", true));
  EXPECT_FALSE(ini.ReadBool("S", "Yes", true));
  // 7x reads as true, with or without a blank before it, while yes, which has no number at its
  // start, reads as false.
  EXPECT_TRUE(ini.ReadBool("S", "Seven", false));
  EXPECT_TRUE(ini.ReadBool("S", "Blank", false));
  EXPECT_EQ(ini.ReadInteger("S", "Indented", 4), 4);
  QString value = "x";
  EXPECT_FALSE(ini.ReadValue("Missing", "Left", value));
  EXPECT_EQ(value, "");
}

TEST_F(IniFileTest, TwoBracketsAreAnOrdinaryLineAndLinesBeforeTheFirstSectionGo) {
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Write("lost=1\n[A]\n[]\nk=1\n")));
  EXPECT_EQ(ini.SectionCount(), 1);
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(Read(ini.FileName), QByteArray("\xEF\xBB\xBF[A]\r\n[]\r\nk=1\r\n\r\n"));
}

TEST_F(IniFileTest, SectionsOfOneNameAddressTheFirstAndAreAllWritten) {
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Write("[A]\nk=1\n[a]\nk=2\n")));
  EXPECT_EQ(ini.ReadString("a", "K", ""), "1");
  // The write replaces the first match, k=1 in [A], by a line in the caller's spelling; k=2 in the
  // second section stays.
  ini.WriteString("a", "K", "3");
  EXPECT_TRUE(ini.Modified);
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(Read(ini.FileName), QByteArray("\xEF\xBB\xBF[A]\r\nK=3\r\n\r\n[a]\r\nk=2\r\n\r\n"));
}

TEST_F(IniFileTest, AnEmptyValueMovesTheKeyToTheSectionEnd) {
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Write("[S]\na=1\nb=2\nc=3\n")));
  // The old line is taken out and b= is appended, so the order becomes a, c, b.
  ini.WriteString("S", "b", "");
  ini.WriteString("T", "new", "v");
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(Read(ini.FileName), QByteArray("\xEF\xBB\xBF[S]\r\na=1\r\nc=3\r\nb=\r\n\r\n[T]\r\nnew=v\r\n\r\n"));
}

// The window settings write an empty last folder back as read: a second
// line of the name must not surface in its place.
TEST_F(IniFileTest, AnEmptyValueOverDuplicateLinesReadsBackEmpty) {
  struct Case {
    QByteArray text;
    QByteArray written;
  } cases[] = {
      {"[Data]\nLastDir=\nLastDir=/x\n", "[Data]\r\nLastDir=\r\n"},
      {"[Data]\nlastdir=/a\nk=1\nLASTDIR=/b\nLastDir =/c\n", "[Data]\r\nk=1\r\nLastDir =/c\r\nLastDir=\r\n"},
  };
  for (const Case& c : cases) {
    TUTF8MemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(Write(c.text)));
    // Lines whose name matches in either case are removed, and a single empty one is added at the
    // end. In the second case the name with a blank before the equals sign is another key, so its
    // /c survives.
    ini.WriteString("Data", "LastDir", "");
    EXPECT_EQ(ini.ReadString("Data", "LastDir", "x"), "") << c.text.toStdString();
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(Read(ini.FileName), QByteArray("\xEF\xBB\xBF") + c.written + "\r\n") << c.text.toStdString();
  }
}

TEST_F(IniFileTest, ReadsUtf8WithoutAMarkAsUtf8AndWritesItBackUnharmed) {
  const QByteArray utf8 = QStringLiteral("[Data]\nLastDir=/home/пользователь/таблицы\n").toUtf8();
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Write(utf8)));
  EXPECT_EQ(ini.ReadString("Data", "LastDir", ""), QStringLiteral("/home/пользователь/таблицы"));
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(Read(ini.FileName),
            QByteArray("\xEF\xBB\xBF") + QStringLiteral("[Data]\r\nLastDir=/home/пользователь/таблицы\r\n\r\n").toUtf8());
}

TEST_F(IniFileTest, ReadsOtherBytesWithoutAMarkInTheLegacyCodePage) {
  // "Да" in Windows-1251 is not valid UTF-8.
  TUTF8MemIniFile ini;
  // C4 opens a two-byte form whose second byte must lie in 80..BF. E0 does not, so the bytes
  // cannot be UTF-8.
  ASSERT_TRUE(ini.LoadFromFile(Write(QByteArray("[S]\nk=\xC4\xE0\n"))));
  EXPECT_EQ(ini.ReadString("S", "k", ""), QStringLiteral("Да"));
}

TEST_F(IniFileTest, ReadsUtf16WithItsMark) {
  QByteArray bytes("\xFF\xFE");
  for (char16_t c : u"[S]\r\nk=Ж\r\n") {
    // Iterating over a literal includes its terminating zero, which must not get into the file.
    if (!c) break;
    bytes.append(static_cast<char>(c & 0xFF));
    bytes.append(static_cast<char>(c >> 8));
  }
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Write(bytes)));
  EXPECT_EQ(ini.ReadString("S", "k", ""), QStringLiteral("Ж"));
}

// Units that UTF-8 cannot carry read as the "_" the save will write, so the
// text is the same before and after a save.
TEST_F(IniFileTest, ReadsUnpairedSurrogatesAsTheSaveWritesThem) {
  // The literal is split before b because b is a hex digit and would become part of the escape.
  // D83D DE00 is a proper pair and has to survive, while D800 and DC00 stand alone.
  const std::u16string units = u"[S]\r\nk=a\xD800\r\nm=\xDC00" u"b\xD83D\xDE00\r\n";
  QByteArray bytes("\xFF\xFE");
  for (char16_t c : units) {
    bytes.append(static_cast<char>(c & 0xFF));
    bytes.append(static_cast<char>(c >> 8));
  }
  TUTF8MemIniFile first;
  ASSERT_TRUE(first.LoadFromFile(Write(bytes)));
  EXPECT_EQ(first.ReadString("S", "m", ""), QStringLiteral("_b") + QString::fromUtf8("\xF0\x9F\x98\x80"));
  // Saving under another name makes the second load read what the save wrote, not the UTF-16
  // source.
  first.FileName = dir_.path() + "/again.ini";
  ASSERT_TRUE(first.UpdateFile());
  TUTF8MemIniFile second;
  ASSERT_TRUE(second.LoadFromFile(first.FileName));
  EXPECT_EQ(second.Text(), first.Text());
}

TEST_F(IniFileTest, MissingFilesAreEmptyAndSavingNeedsAFolderPart) {
  TUTF8MemIniFile ini;
  EXPECT_TRUE(ini.LoadFromFile(dir_.path() + "/none.ini"));
  EXPECT_EQ(ini.SectionCount(), 0);
  ini.WriteString("S", "k", "v");
  // A bare name has no folder part, so the save fails and Modified stays set.
  ini.FileName = "bare.ini";
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_TRUE(ini.Modified);
  ini.FileName.clear();
  EXPECT_FALSE(ini.UpdateFile());
  ini.FileName = dir_.path() + "/new/deeper/x.ini";
  EXPECT_TRUE(ini.UpdateFile());
  EXPECT_FALSE(ini.Modified);
  EXPECT_TRUE(QFile::exists(ini.FileName));
}

TEST_F(IniFileTest, AnUnreadableFileFailsTheLoad) {
  // A folder of the file's name exists but cannot be read as a file.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.ini"));
  TUTF8MemIniFile ini;
  EXPECT_FALSE(ini.LoadFromFile(dir_.path() + "/folder.ini"));
  EXPECT_EQ(ini.FileName, dir_.path() + "/folder.ini");
}

TEST_F(IniFileTest, AnEmptyObjectWritesTheMarkAlone) {
  TUTF8MemIniFile ini;
  ini.FileName = dir_.path() + "/e.ini";
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(Read(ini.FileName), QByteArray("\xEF\xBB\xBF"));
}

// The settings go only into their own folder: a link in the file's place,
// or a linked folder on the way, is refused and what it leads to keeps its
// bytes; no folder is made behind a link either.
TEST_F(IniFileTest, SavingNeverWritesThroughALink) {
  const QString elsewhere = Write("other", "elsewhere.txt");
  QDir(dir_.path()).mkdir("outside");
  struct TCase {
    const char* what;
    QString link;       // made as a link to `linkTarget`
    QString linkTarget;
    QString fileName;   // the settings file's name
  };
  const TCase cases[] = {
      {"link in the file's place", dir_.path() + "/s.ini", elsewhere, dir_.path() + "/s.ini"},
      {"linked folder", dir_.path() + "/Bin", dir_.path() + "/outside", dir_.path() + "/Bin/s.ini"},
      {"linked folder above a missing one", dir_.path() + "/Up", dir_.path() + "/outside",
       dir_.path() + "/Up/new/s.ini"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QFile::link(c.linkTarget, c.link));
    // The administrator's links are followed as the system's own.
    if (::geteuid() == 0) {
      // lchown changes the link itself and leaves its target alone. Run as root, the test would
      // otherwise create links owned by root, which the save follows.
      ASSERT_EQ(::lchown(c.link.toLocal8Bit().constData(), 65534, 65534), 0);
    }
    TUTF8MemIniFile ini;
    ini.WriteString("S", "k", "v");
    ini.FileName = c.fileName;
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(ini.Modified);
    EXPECT_EQ(Read(elsewhere), QByteArray("other"));
    // Neither the file nor the folder "new" may turn up behind the link.
    EXPECT_EQ(QDir(dir_.path() + "/outside").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    EXPECT_TRUE(QFileInfo(c.link).isSymLink());
  }
}

// A relative name is saved where it names, in the current folder.
TEST_F(IniFileTest, SavesARelativeNameInTheCurrentFolder) {
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  TUTF8MemIniFile ini;
  ini.WriteString("S", "k", "v");
  ini.FileName = "sub/../rel/r.ini";
  const bool saved = ini.UpdateFile();
  // The current folder belongs to the whole process, so it is restored before an ASSERT can leave
  // the test.
  QDir::setCurrent(before);
  ASSERT_TRUE(saved);
  EXPECT_EQ(Read(dir_.path() + "/rel/r.ini"), QByteArray("\xEF\xBB\xBF[S]\r\nk=v\r\n\r\n"));
}

}  // namespace
}  // namespace lexigrid
