// A file that cannot be loaded says why: what its first bytes are instead
// of a signature, why it would not open, and where a binary body stopped
// being readable. The reason is a load error that names the file, and it
// follows the file name in the message box.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <set>
#include <string>
#include <vector>

#include "foundation/global_data_directory.h"
#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "scheme/bitmap_pool.h"
#include "scheme_file_test_support.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"

namespace {

// Records the boxes asked for, their placeholders filled in.
class TRecordedBoxes : public TMessageServices {
 public:
  TInstallScope<TMessageServices*> installed_{InstallMessageServices, this};
  int MessageBox(const char*, const char* key, const char16_t* defaultText, const char16_t*,
                 int, const char* const* placeholders) override {
    Keys.push_back(key ? key : "");
    Texts.push_back(ReplacePlaceholdersV(defaultText, placeholders));
    return 1;
  }
  int ShowText(const QString& text, const char16_t*, int) override {
    Keys.push_back("");
    Texts.push_back(text.toStdString());
    return 1;
  }
  std::vector<std::string> Keys;
  std::vector<std::string> Texts;
};

class SchemeLoadReasons : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
  }
  void TearDown() override {
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
  }
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

  // Loads `path` quietly; the one load error it must give, or what went
  // wrong instead.
  std::string LoadError(const QString& path) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    if (!params.Failed) return "<loaded>";
    if (params.Errors.size() != 1) return "<" + std::to_string(params.Errors.size()) + " errors>";
    return params.Errors.front().toStdString();
  }
  std::string LoadBytesError(const std::string& bytes) {
    WriteWholeFile(Path("in.zpx"), bytes);
    return LoadError(Path("in.zpx"));
  }

  // "R" holding a block "G1" and a subsystem "Inner" with a block "Deep",
  // in binary form.
  std::string BinaryScheme() {
    TMacroBlock root(nullptr, "R", false);
    auto* g1 = new TFileTestKindBlock("G1", 2);
    g1->LinkToParent(&root, false);
    auto* inner = new TMacroBlock(&root, "Inner", false);
    auto* deep = new TFileTestKindBlock("Deep", 2);
    deep->LinkToParent(inner, false);
    EXPECT_TRUE(SaveSchemeBin(&root, nullptr, Path("whole.zpx"), false, false));
    return ReadWholeFile(Path("whole.zpx"));
  }

  TFileTestCreation creation_;
  QTemporaryDir dir_;
};

std::string Utf16Le(const std::string& ascii) {
  std::string wide;
  for (char c : ascii) wide += std::string{c, '\0'};
  return wide;
}

TEST_F(SchemeLoadReasons, FilesThatAreNoSchemeSayWhatTheyAre) {
  std::string random;
  for (int i = 0; i < 200; ++i) random += static_cast<char>((i * 73 + 41) % 251);
  const std::string utf16 = Utf16Le("EXPSYSUT8\r\nsystem name \"R\"\r\n");
  std::string utf32;
  for (char c : std::string("EXPSYSUT8\r\n")) utf32 += std::string{c, '\0', '\0', '\0'};
  std::string utf16be;
  for (char c : std::string("EXPSYSUT8\r\n")) utf16be += std::string{'\0', c};
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "файл пуст"},
      {"random bytes", random, "не является файлом схемы, блока или рисунка: начинается с \")"},
      {"shorter than a signature", "EXPSYS", "файл слишком короткий (6 байт)"},
      {"a mark and too little", "\xEF\xBB\xBF" "EXP", "файл слишком короткий (6 байт)"},
      {"another signature", "EXPGROUPSET\r\n", "начинается с \"EXPGROUPS\""},
      {"UTF-16 with its mark", "\xFF\xFE" + utf16, "UTF-16 не поддерживается"},
      {"UTF-16 without a mark", utf16, "UTF-16 не поддерживается"},
      {"big-endian UTF-16", "\xFE\xFF" + utf16be, "UTF-16 не поддерживается"},
      {"UTF-32 with its mark", std::string("\xFF\xFE\0\0", 4) + utf32, "UTF-32 не поддерживается"},
      {"UTF-32 without a mark", utf32, "UTF-32 не поддерживается"},
      {"doubled mark", "\xEF\xBB\xBF\xEF\xBB\xBF" "EXPSYSUT8\r\nsystem name \"R\"\r\n",
       "метка порядка байтов UTF-8 повторена"},
  };
  const std::string prefix = Path("in.zpx").toStdString() + ": ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = LoadBytesError(c.bytes);
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(SchemeLoadReasons, FilesThatDoNotOpenSayWhy) {
  ASSERT_TRUE(QDir().mkpath(Path("folder.zpx")));
  EXPECT_EQ(LoadError(Path("folder.zpx")),
            Path("folder.zpx").toStdString() + ": это папка, а не файл");
  EXPECT_EQ(LoadError(Path("nowhere.zpx")),
            Path("nowhere.zpx").toStdString() + ": файл не существует");
}

// Every cut of a binary scheme names the record where the file ends; the
// records of blocks deep in the tree are named by their full names.
TEST_F(SchemeLoadReasons, ACutBinarySchemeNamesWhereItEnds) {
  const std::string whole = BinaryScheme();
  ASSERT_GT(whole.size(), 40u);
  const std::string prefix = Path("in.zpx").toStdString() + ": ";
  std::set<std::string> records;
  for (size_t length = 9; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    const std::string error = LoadBytesError(whole.substr(0, length));
    // A file may end where its optional tail begins.
    if (error == "<loaded>") continue;
    ASSERT_EQ(error.rfind(prefix, 0), 0u) << error;
    const std::string rest = error.substr(prefix.size());
    const size_t colon = rest.find(": ");
    ASSERT_NE(colon, std::string::npos) << error;
    EXPECT_NE(rest.find("(байт "), std::string::npos) << error;
    EXPECT_EQ(rest.find("содержимое файла"), std::string::npos) << error;
    records.insert(rest.substr(0, colon));
  }
  for (const char* record : {"номер версии", "блок №1", "блок №1 \"G1\"", "блок №2.1 \"Deep\"",
                             "подсистема №2", "корневая подсистема", "типы структур"})
    EXPECT_EQ(records.count(record), 1u) << record;
  const std::string cut = LoadBytesError(whole.substr(0, 11));
  EXPECT_EQ(cut, prefix + "номер версии: файл обрывается (байт 11)");
}

TEST_F(SchemeLoadReasons, ADamagedRecordIsNamed) {
  std::string bytes = BinaryScheme();
  // Signature and version; then the root's child count.
  ASSERT_EQ(bytes.substr(13, 4), std::string("\x02\0\0\0", 4));
  bytes.replace(13, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  const std::string prefix = Path("in.zpx").toStdString() + ": ";
  const std::string error = LoadBytesError(bytes);
  EXPECT_EQ(error, prefix + "корневая подсистема: данные повреждены (байт 17)");

  // A block file holds no subsystem.
  const std::string blockFile = std::string("EXPBLKBN2\x01\0\0\0\x01\0\0\0", 17) + "xxxx";
  EXPECT_NE(LoadBytesError(blockFile).find("блок вида 1, какой не хранится в файле блока"),
            std::string::npos)
      << LoadBytesError(blockFile);
}

// The box of a failed load shows the file and, below it, the reason.
TEST_F(SchemeLoadReasons, TheBoxShowsTheReasonBelowTheFileName) {
  TRecordedBoxes boxes;
  struct Case {
    std::string bytes;
    const char* key;
    const char* reason;
  } cases[] = {
      {"", "FileBadFormatMsg", "файл пуст"},
      {BinaryScheme().substr(0, 11), "FileReadErrorMsg", "номер версии: файл обрывается"},
  };
  for (const Case& c : cases) {
    boxes.Keys.clear();
    boxes.Texts.clear();
    WriteWholeFile(Path("in.zpx"), c.bytes);
    TFileLoadParameters params;
    params.FileName = Path("in.zpx");
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    EXPECT_TRUE(params.Failed);
    ASSERT_EQ(boxes.Keys.size(), 1u);
    EXPECT_EQ(boxes.Keys[0], c.key);
    const std::string name = Path("in.zpx").toStdString();
    EXPECT_NE(boxes.Texts[0].find(name + "\n" + c.reason), std::string::npos) << boxes.Texts[0];
  }
}

// A scheme text from memory that is none: the general read error, its
// reason below it.
TEST_F(SchemeLoadReasons, TextFromMemoryThatIsNoSchemeShowsTheGeneralReadError) {
  TRecordedBoxes boxes;
  TFileLoadParameters params;
  params.FileName = QStringLiteral("clip");
  const std::string bytes = "EXPSYSBN2\x01\0\0\0";
  std::unique_ptr<TBlock> root(
      LoadSchemeTextFromMem(nullptr, bytes.data(), int32_t(bytes.size()), params));
  EXPECT_EQ(root, nullptr);
  EXPECT_TRUE(params.Failed);
  ASSERT_EQ(boxes.Keys.size(), 1u);
  EXPECT_EQ(boxes.Keys[0], "GeneralReadErrorMsg");
  EXPECT_EQ(boxes.Texts[0], "Ошибка чтения\n" + params.Errors.value(0).toStdString());
  EXPECT_NE(boxes.Texts[0].find("EXPSYSBN2"), std::string::npos) << boxes.Texts[0];
}

}  // namespace
