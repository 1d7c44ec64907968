// The tools' reading of one group of an interface translation file.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/translation_file_builder.h"
#include "tools/common/translation_group_holder.h"

namespace {

using namespace translation_test;

class TranslationGroupHolderTest : public ::testing::Test {
 protected:
  void Use(const QByteArray& bytes) {
    path_ = dir_.path() + "/t.bin";
    ASSERT_TRUE(WriteBytes(path_, bytes));
  }
  QTemporaryDir dir_;
  QString path_;
};

const std::vector<TTestGroup> kGroups = {
    {"Messages", {{"LoadError", {{2, 'S', "Load failed:\n%FILE"}}}}},
    {"TMainForm",
     {{"M_Load", {{1, 'S', "Open..."}, {3, 'S', "hint"}}},
      {"Minus", {{1, 'I', "", -5}}},
      {"Empty", {{1, 'S', ""}}},
      {"Twice", {{1, 'S', "first"}, {1, 'S', "second"}}}}},
};

TEST_F(TranslationGroupHolderTest, ReadsTheRequestedGroupInBothVersions) {
  for (int32_t version : {0, 1}) {
    Use(TranslationFileBytes(kGroups, version));
    TTranslationGroupHolder holder;
    ASSERT_TRUE(holder.ReadGroup(path_, "TMainForm")) << version;
    EXPECT_EQ(InterfaceText(holder, "M_Load", 1, "x"), "Open...");
    EXPECT_EQ(InterfaceText(holder, "M_Load", 3, "x"), "hint");
    EXPECT_EQ(InterfaceText(holder, "M_Load", 5, "default"), "default");
    EXPECT_EQ(InterfaceText(holder, "Missing", 1, "default"), "default");
    EXPECT_EQ(InterfaceText(holder, "Minus", 1, "x"), "-5");
    EXPECT_EQ(InterfaceText(holder, "Empty", 1, "x"), "");
    EXPECT_EQ(InterfaceText(holder, "Twice", 1, "x"), "second");
    EXPECT_EQ(holder.Groups.Count, 1);
  }
}

TEST_F(TranslationGroupHolderTest, ReplaceTextKeepsTheBuiltInTextForEmptyAndIntegerParams) {
  Use(TranslationFileBytes(kGroups));
  TTranslationGroupHolder holder;
  ASSERT_TRUE(holder.ReadGroup(path_, "TMainForm"));
  QString text = "built-in";
  holder.SelectObject("Empty");
  EXPECT_FALSE(holder.ReplaceText(1, text));
  holder.SelectObject("Minus");
  EXPECT_FALSE(holder.ReplaceText(1, text));
  EXPECT_EQ(text, "built-in");
  holder.SelectObject("M_Load");
  EXPECT_TRUE(holder.ReplaceText(1, text));
  EXPECT_EQ(text, "Open...");
}

TEST_F(TranslationGroupHolderTest, BrokenFilesGiveNoGroup) {
  QByteArray wrongMagic = TranslationFileBytes(kGroups);
  wrongMagic[0] = 'Y';
  QByteArray badVersion = TranslationFileBytes(kGroups);
  SetInt(badVersion, 18, 2);
  QByteArray noGroups = TranslationFileBytes(kGroups);
  SetInt(noGroups, 22, 0);
  const QByteArray whole = TranslationFileBytes(kGroups);
  std::vector<TTestGroup> renamed = kGroups;
  renamed[1].StoredName = "Other";
  for (const QByteArray& bytes : {wrongMagic, badVersion, noGroups, whole.left(whole.size() - 3),
                                  TranslationFileBytes(renamed), QByteArray("ZPX")}) {
    Use(bytes);
    TTranslationGroupHolder holder;
    EXPECT_FALSE(holder.ReadGroup(path_, "TMainForm"));
    EXPECT_EQ(InterfaceText(holder, "M_Load", 1, "built-in"), "built-in");
  }
}

TEST_F(TranslationGroupHolderTest, TheFirstOfTwoEqualEntriesIsUsed) {
  Use(TranslationFileBytes({{"G", {{"o", {{1, 'S', "one"}}}}}, {"G", {{"o", {{1, 'S', "two"}}}}}}));
  TTranslationGroupHolder holder;
  ASSERT_TRUE(holder.ReadGroup(path_, "G"));
  EXPECT_EQ(InterfaceText(holder, "o", 1, ""), "one");
}

TEST_F(TranslationGroupHolderTest, AFileWithoutTheGroupDropsWhatWasReadAMissingFileKeepsIt) {
  Use(TranslationFileBytes(kGroups));
  TTranslationGroupHolder holder;
  ASSERT_TRUE(holder.ReadGroup(path_, "TMainForm"));
  for (const QString& path : {dir_.path() + "/missing.bin", QString()}) {
    EXPECT_FALSE(holder.ReadGroup(path, "Messages"));
    EXPECT_EQ(InterfaceText(holder, "M_Load", 1, "built-in"), "Open...");
  }
  EXPECT_FALSE(holder.ReadGroup(path_, "Absent"));
  EXPECT_EQ(holder.Group, nullptr);
  EXPECT_EQ(holder.Object, nullptr);
  EXPECT_EQ(InterfaceText(holder, "M_Load", 1, "built-in"), "built-in");
}

QString Marked(const char* text) { return QStringLiteral("<") + QString::fromUtf8(text) + QStringLiteral(">"); }

TEST_F(TranslationGroupHolderTest, TheToolsRulesAreSettingsOfTheHolder) {
  // A record without a kind after a caption: by default it updates the
  // object's first parameter, kept apart it leaves the caption alone.
  Use(TranslationFileBytes({{"G", {{"o", {{1, 'S', "Caption"}, {-1, 'S', "loose"}, {2, 'I', "", 7}}}}}}));
  const struct {
    bool apart;
    TTranslationGroupHolder::TTextDecoder decoder;
    const char* caption;
    int32_t params;
  } cases[] = {{false, nullptr, "loose", 2}, {true, nullptr, "Caption", 3}, {true, &Marked, "<Caption>", 3}};
  for (const auto& c : cases) {
    TTranslationGroupHolder holder;
    holder.UnsetKindApart = c.apart;
    holder.Decoder = c.decoder;
    ASSERT_TRUE(holder.ReadGroup(path_, "G"));
    EXPECT_EQ(InterfaceText(holder, "o", 1, "x"), c.caption) << c.apart;
    EXPECT_EQ(holder.Object->ParamCount(), c.params) << c.apart;
    // Integers are decimal whatever decodes texts.
    EXPECT_EQ(InterfaceText(holder, "o", 2, "x"), "7");
  }
}

}  // namespace
