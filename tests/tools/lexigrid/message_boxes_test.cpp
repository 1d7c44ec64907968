/*
 * Checks the text, caption and flags that the message box functions pass on, without opening a
 * window. The fixture installs a presenter that stores each box in shown_ and returns answer_,
 * which the functions hand back to their caller. The presenter, the default caption and the
 * translation globals are shared by the whole process, so TearDown resets them after each test.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tools/lexigrid/interface_translation.h"
#include "tools/lexigrid/message_boxes.h"
#include "common/translation_file_builder.h"

namespace lexigrid {
namespace {

using namespace translation_test;

struct TShownBox {
  QString Text;
  QString Caption;
  int32_t Flags;
};

class MessageBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The function captures the fixture, so it must be taken out again before the fixture is
    // destroyed; a later box would otherwise call into a dead object.
    SetMessageBoxPresenter([this](const QString& text, const QString& caption, int32_t flags) {
      shown_.push_back({text, caption, flags});
      return answer_;
    });
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    DefaultCaption.clear();
    InterfaceLanguage.clear();
    TranslationFilePath.clear();
  }
  std::vector<TShownBox> shown_;
  int32_t answer_ = 1;
};

TEST_F(MessageBoxesTest, FileErrorsNameThePathOnTheirSecondLine) {
  DefaultCaption = "Таблица интерполяции";
  ShowLoadError("/data/a.mit");
  ShowWriteError("/data/b.mit");
  // Stops the test when a box is missing, because the lines below index the vector without a
  // check.
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].Text, QStringLiteral("Ошибка загрузки:\n/data/a.mit"));
  EXPECT_EQ(shown_[0].Caption, DefaultCaption);
  EXPECT_EQ(shown_[0].Flags, 16);
  EXPECT_EQ(shown_[1].Text, QStringLiteral("Ошибка записи:\n/data/b.mit"));
}

TEST_F(MessageBoxesTest, ABoxWithoutCaptionBeforeTheTitleIsSetHasAnEmptyOne) {
  answer_ = 6;
  // A null caption pointer means the default caption, which is still empty here. The return value
  // is the presenter's answer.
  EXPECT_EQ(MessageBoxByKey("GenerationWarning", "text", nullptr, 52), 6);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Caption, "");
  const QString caption = "Own";
  // A null key is allowed and leaves the given text in place; a caption passed by pointer wins
  // over the default.
  MessageBoxByKey(nullptr, "text", &caption, 0);
  EXPECT_EQ(shown_[1].Caption, "Own");
}

TEST_F(MessageBoxesTest, TranslatedTextsLoseTheirCrLfButKeepALoneCr) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/t.bin";
  ASSERT_TRUE(WriteBytes(path, TranslationFileBytes({{"Messages",
                                                      {{"LoadError", {{2, 'S', "Load failed:\r\n%FILE"}}},
                                                       {"Lone", {{2, 'S', "a\rb"}}}}}})));
  InterfaceLanguage = "English";
  TranslationFilePath = path;
  // The translated text has its CR LF turned into LF and its %FILE replaced by the path, giving
  // two lines.
  ShowLoadError("x");
  MessageBoxByKey("Lone", "default", nullptr, 0);
  // The key is not in the file, so the text passed by the caller is shown.
  MessageBoxByKey("Missing", "default", nullptr, 0);
  EXPECT_EQ(shown_[0].Text, "Load failed:\nx");
  EXPECT_EQ(shown_[1].Text, "a\rb");
  EXPECT_EQ(shown_[2].Text, "default");
}

TEST_F(MessageBoxesTest, WithoutALanguageNoFileIsRead) {
  // A translation file is named, but no language is set: the built-in text.
  QTemporaryDir dir;
  const QString path = dir.path() + "/t.bin";
  ASSERT_TRUE(WriteBytes(path, TranslationFileBytes({{"Messages", {{"LoadError", {{2, 'S', "other"}}}}}})));
  TranslationFilePath = path;
  // The file does hold this key, so "other" would appear if it were read.
  ShowLoadError("x");
  EXPECT_EQ(shown_[0].Text, QStringLiteral("Ошибка загрузки:\nx"));
}

TEST_F(MessageBoxesTest, WithoutAPresenterBoxesAnswerCancel) {
  SetMessageBoxPresenter(nullptr);
  // The fixture's presenter would answer 1, so the 2 can only be the answer given when no
  // presenter is set.
  EXPECT_EQ(MessageBoxByKey("k", "t", nullptr, 1), 2);
}

}  // namespace
}  // namespace lexigrid
