/*
 * Checks sixteen custom colours held in a global array and their hexadecimal texts. The same texts
 * go to and from an ini file section and a string list of "ColorA=..." to "ColorP=..." entries,
 * where the letter gives the index. On reading, a missing or unreadable entry turns into white,
 * 0xFFFFFF, and does not keep the old colour.
 */
#include "foundation/custom_colors.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <iterator>

#include "foundation/app_ini_file.h"
#include "file_test_support.h"

namespace {

// The array is global, so it is set to white before and after each test.
class CustomColorsTest : public ::testing::Test {
 protected:
  void SetUp() override { std::fill(std::begin(CustomColors), std::end(CustomColors), 0xFFFFFFu); }
  void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(CustomColorsTest, HexTexts) {
  // The whole text must be hexadecimal digits and the value must fit 32 bits: FFFFFFFF is taken,
  // 100000000 is not. Leading zeros do not count towards that limit, but a leading blank spoils
  // the text.
  struct {
    const char* Text;
    uint32_t Color;
  } cases[] = {{"0000FF", 255},          {"ff", 255},          {"12ZZ", 0xFFFFFF},
               {"", 0xFFFFFF},           {"FFFFFFFF", 0xFFFFFFFF}, {"100000000", 0xFFFFFF},
               {" 12", 0xFFFFFF},        {"00000000000A", 10}};
  for (const auto& c : cases)
    EXPECT_EQ(CustomColorFromText(QString::fromLatin1(c.Text)), c.Color) << c.Text;
  // Texts are padded to six digits and never cut, so a larger value gives eight.
  EXPECT_EQ(CustomColorText(0x123), QStringLiteral("000123"));
  EXPECT_EQ(CustomColorText(0xABCDEF12), QStringLiteral("ABCDEF12"));
}

TEST_F(CustomColorsTest, SettingsFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Zpx.ini"));
  file_test::MakeFile(path, "[CustomColors]\r\nColorA=0000FF\r\nColorC=12ZZ\r\nColorP=00FF00\r\n");
  TAppIniFile ini;
  ASSERT_TRUE(ini.OpenFile(path, false));
  // Set beforehand to show that the bad text of ColorC replaces an old colour with white.
  CustomColors[2] = 5;
  LoadCustomColors(&ini);
  EXPECT_EQ(CustomColors[0], 255u);
  EXPECT_EQ(CustomColors[1], 0xFFFFFFu);  // missing: white
  EXPECT_EQ(CustomColors[2], 0xFFFFFFu);  // bad text: white
  EXPECT_EQ(CustomColors[15], 0x00FF00u);

  CustomColors[3] = 0x123;
  SaveCustomColors(&ini);
  EXPECT_EQ(ini.ReadString(QStringLiteral("CustomColors"), QStringLiteral("ColorD"), {}),
            QStringLiteral("000123"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("CustomColors"), QStringLiteral("ColorB"), {}),
            QStringLiteral("FFFFFF"));
  LoadCustomColors(nullptr);  // nothing without a file
  SaveCustomColors(nullptr);
}

TEST_F(CustomColorsTest, DialogListForm) {
  CustomColors[0] = 0x0000FF;
  CustomColors[15] = 0x123;
  // The old entry must go: the list is filled anew, not added to.
  QStringList list{QStringLiteral("junk")};
  FillColorDialogCustomColors(&list);
  ASSERT_EQ(list.size(), 16);
  EXPECT_EQ(list[0], QStringLiteral("ColorA=0000FF"));
  EXPECT_EQ(list[1], QStringLiteral("ColorB=FFFFFF"));
  EXPECT_EQ(list[15], QStringLiteral("ColorP=000123"));

  // ColorA is left out although its colour was set above, so white at index 0 comes from the
  // missing entry.
  list = {QStringLiteral("ColorB=00AA00"), QStringLiteral("ColorC="), QStringLiteral("ColorD=zz")};
  TakeColorDialogCustomColors(&list);
  EXPECT_EQ(CustomColors[1], 0x00AA00u);
  EXPECT_EQ(CustomColors[0], 0xFFFFFFu);  // missing entry
  EXPECT_EQ(CustomColors[2], 0xFFFFFFu);  // empty value
  EXPECT_EQ(CustomColors[3], 0xFFFFFFu);  // bad value
}
