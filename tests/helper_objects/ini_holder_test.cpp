/*
 * Drives the ini text holder through the handle-based calls that programs use. Text enters through
 * property 1 or a file load, is cut into sections and keys, and property 9 gives it back in a
 * normal form that most checks compare. Key reads and writes work on the current section, so a
 * test opens or creates one first, or relies on the section read last. Loads, saves and section
 * opens report through a failure flag, which command 4 returns. Teardown deletes all helper
 * objects, so the tests share no holders.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "execution/model_data_channels.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/ini_parser_helper.h"
#include "service_api/zpx_model_api.h"

namespace {

class IniHolderTest : public ::testing::Test {
 protected:
  void TearDown() override { HelperObjects().DeleteAll(); }
  // A holder with the text set through property 1.
  void* Holder(const char* text, int32_t upper = 0) {
    void* h = zpxINICreateTextHolder(upper);
    zpxSetObjectStrA(h, 1, 0, text);
    return h;
  }
  static std::string ReadString(void* h, const char* key) {
    const char* value = zpxINIReadStringA(h, key, "<none>", nullptr);
    return value ? value : "<null>";
  }
};

TEST_F(IniHolderTest, TextIsReadLineByLine) {
  // Lines without an equals sign vanish, and so do keys ahead of the first section, while ";x=1"
  // has the sign and stays as a key. Names match in any letter case: "A=1" then "a=2" leaves one
  // key with the first spelling and the last value, "A=2". In the fifth case "[s]" reopens "[S]",
  // so j=3 is written before "[T]". A section name runs to the last bracket of its line, as in
  // "[a]b]".
  const struct {
    const char* Text;
    const char* Expected;  // the holder's text afterwards
  } cases[] = {
      {"[Main]\r\nA=1\r\na=2\r\nB=\r\n", "[Main]\r\nA=2\r\nB=\r\n"},
      {"[Broken\nk=v", "[Broken]\r\nk=v\r\n"},
      {"x=0\n[S]\nno equals\n;comment\n;x=1\n\n", "[S]\r\n;x=1\r\n"},
      {"[S]\n k = v \n", "[S]\r\n k = v \r\n"},  // blanks stay
      {"[S]\rk=1\r[T]\nk=2\r\n[s]\nj=3", "[S]\r\nk=1\r\nj=3\r\n[T]\r\nk=2\r\n"},
      {"[]\n=\n[a]b]\nc=d=e", "[]\r\n=\r\n[a]b]\r\nc=d=e\r\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    void* h = Holder(c.Text);
    EXPECT_STREQ(zpxGetObjectStrA(h, 9, 0), c.Expected) << c.Text;
    zpxDeleteObject(h);
  }
}

TEST_F(IniHolderTest, ReadsAndWritesInTheCurrentSection) {
  void* h = Holder("[Main]\nA=1\na=2\nB=\nD=?\nE=2.5\nI= 42x\n[Other]\nA=other");
  EXPECT_EQ(zpxINIOpenSectionA(h, "main"), 1);
  EXPECT_EQ(ReadString(h, "A"), "2");
  EXPECT_EQ(ReadString(h, "b"), "");
  // The value is " 42x": the leading blank is skipped and the digits end at the letter.
  EXPECT_EQ(zpxINIReadIntA(h, "I", 7), 42);
  EXPECT_EQ(zpxINIReadIntA(h, "missing", 7), 7);
  // A null UTF-8 key gives 0 here, not the default; the UTF-16 call below differs.
  EXPECT_EQ(zpxINIReadIntA(h, nullptr, 7), 0);
  EXPECT_EQ(zpxINIReadIntW(h, nullptr, 7), 7);  // an empty key, which is missing
  // A lone "?" stands for HUGE_VAL. Writing HUGE_VAL further down stores the same "?", so the
  // value survives a round trip.
  EXPECT_EQ(zpxINIReadDoubleA(h, "D", 1.0), HUGE_VAL);
  EXPECT_EQ(zpxINIReadDoubleW(h, u"e", 1.0), 2.5);
  EXPECT_EQ(zpxINIReadDoubleA(h, nullptr, 1.0), 0.0);
  double d = 9;
  zpxINIReadDoublePA(h, "missing", 3.5, &d);
  EXPECT_EQ(d, 3.5);
  zpxINIReadDoublePW(h, u"E", 3.5, &d);
  EXPECT_EQ(d, 2.5);
  // A null result pointer must be tolerated; there is nothing to check beyond the call returning.
  zpxINIReadDoublePA(h, "E", 3.5, nullptr);

  // The default comes back as the very pointer given.
  const char* def = "abc";
  int32_t n = -1;
  EXPECT_EQ(zpxINIReadStringA(h, "missing", def, &n), def);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(zpxINIReadStringA(h, "missing", nullptr, &n), nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(zpxINIReadStringA(h, nullptr, def, &n), def);
  const ZPX_WCHAR* wdef = u"дв";
  EXPECT_EQ(zpxINIReadStringW(h, u"missing", wdef, &n), wdef);
  EXPECT_EQ(n, 2);

  zpxINIWriteIntA(h, "N", -5);
  zpxINIWriteDoubleA(h, "H", HUGE_VAL);
  zpxINIWriteDoubleW(h, u"X", 0.1);
  zpxINIWriteStringA(h, "S", nullptr);
  zpxINIWriteStringW(h, u"Ж", u"значение");
  zpxINIWriteIntW(h, u"a", 8);  // replaces A
  EXPECT_EQ(zpxINIReadIntA(h, "n", 0), -5);
  EXPECT_EQ(ReadString(h, "H"), "?");
  EXPECT_EQ(zpxINIReadDoubleA(h, "H", 0), HUGE_VAL);
  EXPECT_EQ(zpxINIReadDoubleA(h, "X", 0), 0.1);
  EXPECT_EQ(ReadString(h, "S"), "");
  // The key was written as "Ж", so case folding covers Cyrillic too. The length counts units of
  // the encoding asked for: the eight letters are 8 in UTF-16 here and 16 bytes in UTF-8 below.
  const ZPX_WCHAR* w = zpxINIReadStringW(h, u"ж", nullptr, &n);
  EXPECT_EQ(std::u16string(w), u"значение");
  EXPECT_EQ(n, 8);
  const char* utf8 = zpxINIReadStringA(h, "Ж", nullptr, &n);
  EXPECT_STREQ(utf8, "значение");
  EXPECT_EQ(n, 16);
  EXPECT_EQ(ReadString(h, "A"), "8");
  // The other section is untouched.
  EXPECT_EQ(zpxINIOpenSectionW(h, u"OTHER"), 1);
  EXPECT_EQ(ReadString(h, "A"), "other");
}

TEST_F(IniHolderTest, FailedOpenLeavesNoSectionCurrent) {
  void* h = Holder("[A]\nk=1\n[B]\nk=2");
  EXPECT_EQ(zpxINIOpenSectionA(h, "A"), 1);
  EXPECT_EQ(zpxCommandObject(h, 4), 0);
  EXPECT_EQ(zpxINIOpenSectionA(h, "C"), 0);
  EXPECT_EQ(zpxCommandObject(h, 4), 1);  // the failure flag
  // The failed open also dropped section A, so this write goes nowhere and the read returns its
  // default 7. The unchanged text shows that neither A nor B took the 9.
  zpxINIWriteIntA(h, "k", 9);
  EXPECT_EQ(zpxINIReadIntA(h, "k", 7), 7);
  EXPECT_STREQ(zpxGetObjectStrA(h, 9, 0), "[A]\r\nk=1\r\n[B]\r\nk=2\r\n");
  // Creating the section makes it current and clears the flag.
  zpxSetObjectStrA(h, 5, 0, "C");
  EXPECT_EQ(zpxCommandObject(h, 4), 0);
  zpxINIWriteIntA(h, "k", 9);
  EXPECT_EQ(zpxINIReadIntA(h, "k", 7), 9);
  // Deleting a section that is not current still leaves none current.
  zpxSetObjectStrA(h, 6, 0, "A");
  EXPECT_EQ(zpxINIReadIntA(h, "k", 7), 7);
  EXPECT_EQ(zpxINIOpenSectionA(h, nullptr), 0);
  // Section names are joined by CR LF with none after the last.
  EXPECT_STREQ(zpxGetObjectStrA(h, 10, 0), "B\r\nC");
  // Key deletion; command 0 empties the holder.
  EXPECT_EQ(zpxINIOpenSectionA(h, "B"), 1);
  zpxSetObjectStrA(h, 8, 0, "K");
  EXPECT_STREQ(zpxGetObjectStrA(h, 9, 0), "[B]\r\n[C]\r\nk=9\r\n");
  EXPECT_EQ(zpxCommandObject(h, 0), 1);
  EXPECT_STREQ(zpxGetObjectStrA(h, 9, 0), "");
  EXPECT_EQ(zpxCommandObject(h, 99), 0);
}

TEST_F(IniHolderTest, NullNameOpensTheEmptySection) {
  void* h = Holder("[]\nk=1\n");
  EXPECT_EQ(zpxINIOpenSectionW(h, nullptr), 1);
  EXPECT_EQ(zpxINIReadIntA(h, "k", 0), 1);
}

TEST_F(IniHolderTest, KeyNamesInTheAskedCase) {
  void* h = Holder("[S]\nMixed=1\nсЛово=2\n");
  // The section read last stays current.
  EXPECT_STREQ(zpxGetObjectStrA(h, 11, 0), "Mixed\r\nсЛово");
  zpxINIOpenSectionA(h, "none");
  EXPECT_STREQ(zpxGetObjectStrA(h, 11, 0), "");
  zpxINIOpenSectionA(h, "S");
  EXPECT_STREQ(zpxGetObjectStrA(h, 11, 0), "Mixed\r\nсЛово");
  // The index picks the case: 0 as stored, 1 upper, -1 lower.
  EXPECT_STREQ(zpxGetObjectStrA(h, 11, 1), "MIXED\r\nСЛОВО");
  EXPECT_STREQ(zpxGetObjectStrA(h, 11, -1), "mixed\r\nслово");
  // An unknown id gives null, unlike the empty string for a key list with no current section.
  EXPECT_EQ(zpxGetObjectStrA(h, 12, 0), nullptr);
  EXPECT_EQ(std::u16string(zpxGetObjectStrW(h, 11, 1)), u"MIXED\r\nСЛОВО");
}

TEST_F(IniHolderTest, FilesAreLoadedAndReplacedWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = (dir.path() + QStringLiteral("/sub/folder/set.ini")).toStdString();
  void* h = zpxINICreateTextHolder(0);
  // Neither "sub" nor "folder" exists yet; the save has to create both.
  zpxSetObjectStrA(h, 3, 0, path.c_str());
  EXPECT_EQ(zpxCommandObject(h, 4), 0);
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // An empty holder still writes the UTF-8 byte order mark and one line break.
  EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF\r\n"));
  file.close();

  zpxSetObjectStrA(h, 1, 0, "[S]\nk=значение");
  zpxSetObjectStrA(h, 3, 0, path.c_str());
  void* other = zpxINICreateTextHolder(0);
  zpxSetObjectStrA(other, 1, 0, "[Old]\nx=1");
  zpxSetObjectStrA(other, 2, 0, path.c_str());
  EXPECT_EQ(zpxCommandObject(other, 4), 0);
  EXPECT_STREQ(zpxGetObjectStrA(other, 9, 0), "[S]\r\nk=значение\r\n");

  // A missing file empties the holder and sets the failure flag.
  zpxSetObjectStrA(other, 2, 0, (dir.path() + QStringLiteral("/none.ini")).toStdString().c_str());
  EXPECT_EQ(zpxCommandObject(other, 4), 1);
  EXPECT_STREQ(zpxGetObjectStrA(other, 9, 0), "");

  // A save that cannot be made (another program holds the file) keeps the
  // old file as it was, and the failure flag tells.
  const int lockFd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lockFd, 0);
  // flock ties the lock to this open file description, so another open of the same file conflicts
  // with it even inside one process. Closing the descriptor below releases it before the file is
  // loaded again.
  ASSERT_EQ(flock(lockFd, LOCK_EX | LOCK_NB), 0);
  zpxSetObjectStrA(h, 1, 0, "[New]\nk=1");
  zpxSetObjectStrA(h, 3, 0, path.c_str());
  EXPECT_EQ(zpxCommandObject(h, 4), 1);
  close(lockFd);
  zpxSetObjectStrA(other, 2, 0, path.c_str());
  EXPECT_STREQ(zpxGetObjectStrA(other, 9, 0), "[S]\r\nk=значение\r\n");
  // A folder in place of the file cannot be replaced either.
  zpxSetObjectStrA(h, 3, 0, dir.path().toStdString().c_str());
  EXPECT_EQ(zpxCommandObject(h, 4), 1);
}

TEST_F(IniHolderTest, TextGoesIntoTheBlockTextOnlyWhileItIsSaved) {
  void* h = Holder("[S]\nk=1");
  TModelDataChannels& channels = ModelDataChannels();
  channels.Text.clear();
  // The command returns 1 even when writing is not allowed and the channel text stays empty.
  EXPECT_EQ(zpxCommandObjectEx(h, 7, 0, 0), 1);
  EXPECT_EQ(channels.Text, "");
  channels.TextWriteAllowed = true;
  zpxCommandObjectEx(h, 7, 0, 0);
  zpxCommandObjectEx(h, 7, 1, 0);
  channels.TextWriteAllowed = false;
  // The calls append to the channel text: two copies with a single line feed between them. The
  // text is shared state, hence the clearing before and after.
  EXPECT_EQ(channels.Text, "[S]\r\nk=1\r\n\n[S]\r\nk=1\r\n");
  channels.Text.clear();
}

TEST_F(IniHolderTest, OnlyLiveHoldersAreTouched) {
  void* parser = zpxSTRCreateTextReader(0);
  void* gone = zpxINICreateTextHolder(0);
  zpxDeleteObject(gone);
  // Four bad handles: a live object of another kind, a deleted holder, null and an address that
  // was not handed out. Numeric reads then give 0 instead of the default 7, which a live holder
  // returns for a missing key, while string reads still hand back the default and its length.
  for (void* h : {parser, gone, static_cast<void*>(nullptr),
                  reinterpret_cast<void*>(uintptr_t(0xDEADBEEF))}) {
    EXPECT_EQ(zpxINIOpenSectionA(h, "S"), 0);
    zpxINIWriteIntA(h, "k", 1);
    zpxINIWriteDoubleA(h, "k", 1);
    zpxINIWriteStringA(h, "k", "v");
    EXPECT_EQ(zpxINIReadIntA(h, "k", 7), 0);
    EXPECT_EQ(zpxINIReadDoubleA(h, "k", 7), 0.0);
    double d = 5;
    zpxINIReadDoublePA(h, "k", 7, &d);
    EXPECT_EQ(d, 0.0);
    const char* def = "d";
    int32_t n = 0;
    EXPECT_EQ(zpxINIReadStringA(h, "k", def, &n), def);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(zpxINIReadStringW(h, u"k", nullptr, &n), nullptr);
    EXPECT_EQ(n, 0);
  }
  // The parser kept its state: it is not an ini holder.
  EXPECT_EQ(zpxSTRGetWordA(parser, nullptr, nullptr, nullptr, 0), -3);
  // Only the parser is left, so the calls on bad handles created no objects.
  EXPECT_EQ(HelperObjects().Count(), 1u);
}

}  // namespace
