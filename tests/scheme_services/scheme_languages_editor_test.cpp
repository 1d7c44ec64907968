/*
 * Drives TSchemeLanguagesEditor over a scheme with the languages RU and EN, RU being current. Both
 * kinds of user reply are scripted beforehand: typed names come from a static list, box answers
 * from TTranslBoxRecorder, where 6 is Yes and 7 is No. The tests then look at the editor's own
 * members or at the list that Apply fills. Choice counts from one, with 0 for no current language,
 * while Selected and Current count from zero.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "foundation/input_string_dialog.h"
#include "foundation/installed_slot.h"
#include "scheme_files/scheme_languages.h"
#include "scheme_services/scheme_languages_editor.h"
#include "tests/scheme_services/fake_translation_host.h"

namespace {

// The input dialog's answers in order; null (no answers left) is Cancel.
std::vector<std::string>& LanguageInputAnswers() {
  // Static because the dialog hook is a plain function with no object to keep state in. The list
  // outlives a test, so SetUp empties it.
  static std::vector<std::string> answers;
  return answers;
}
char* AnswerLanguageInput(const char*, const char*, const char*, int32_t) {
  if (LanguageInputAnswers().empty()) return nullptr;
  const std::string answer = LanguageInputAnswers().front();
  LanguageInputAnswers().erase(LanguageInputAnswers().begin());
  // The answer is a local string, so the caller gets a malloc copy of its own; size + 1 brings the
  // closing zero along.
  char* copy = static_cast<char*>(std::malloc(answer.size() + 1));
  std::memcpy(copy, answer.c_str(), answer.size() + 1);
  return copy;
}

class SchemeLanguagesEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TTranslBoxRecorder::Install();
    LanguageInputAnswers().clear();
    // The scripted dialog is tied to this optional: TearDown resets it, which ends the
    // installation before the next test.
    inputStringDialogInstalled_.emplace(InstallInputStringDialog, &AnswerLanguageInput);
    scheme_.Names = {"RU", "EN"};
    scheme_.Current = 0;
  }
  void TearDown() override {
    inputStringDialogInstalled_.reset();
    TTranslBoxRecorder::Remove();
  }
  TTranslLanguages scheme_;
  std::optional<TInstallScope<TInputStringDialog>> inputStringDialogInstalled_;
};

}  // namespace

TEST_F(SchemeLanguagesEditorTest, NamesAreValidatedWithoutRegardToCase) {
  TSchemeLanguagesEditor editor(scheme_);
  // "en" clashes with the scheme's "EN", and the message quotes the spelling that was typed. A
  // null message means that no box may appear.
  const struct {
    const char* name;
    bool valid;
    const char* message;
  } cases[] = {
      {"", false, "Название языка не может быть пустым"},
      {"US$", false, "Название языка не может содержать символ \"$\""},
      {"en", false, "Язык \"en\" уже есть в списке"},
      {"Русский", true, nullptr},
  };
  for (const auto& c : cases) {
    // Emptied for each name, so the size of 1 below counts only this name's box.
    TTranslBoxRecorder::Texts().clear();
    EXPECT_EQ(editor.ValidateName(c.name), c.valid) << c.name;
    if (c.message) {
      ASSERT_EQ(TTranslBoxRecorder::Texts().size(), 1) << c.name;
      EXPECT_EQ(TTranslBoxRecorder::Texts()[0], QString::fromUtf8(c.message));
    } else {
      EXPECT_TRUE(TTranslBoxRecorder::Texts().isEmpty());
    }
  }
}

TEST_F(SchemeLanguagesEditorTest, AddingAndRenaming) {
  TSchemeLanguagesEditor editor(scheme_);
  LanguageInputAnswers() = {"de"};
  // Add appends the name and selects it, so both Rename calls below act on index 2.
  EXPECT_TRUE(editor.Add());
  EXPECT_EQ(editor.Names, (std::vector<std::string>{"RU", "EN", "de"}));
  EXPECT_EQ(editor.Selected, 2);
  // Another spelling of the same name is taken without checks; the name of
  // another language is not.
  LanguageInputAnswers() = {"DE"};
  EXPECT_TRUE(editor.Rename());
  EXPECT_EQ(editor.Names[2], "DE");
  LanguageInputAnswers() = {"en"};
  // "en" matches "EN" at index 1, which is not the entry being renamed, so the name stays "DE".
  EXPECT_FALSE(editor.Rename());
  EXPECT_EQ(editor.Names[2], "DE");
  LanguageInputAnswers() = {};
  EXPECT_FALSE(editor.Add());  // cancelled
  EXPECT_EQ(editor.Count(), 3);
}

TEST_F(SchemeLanguagesEditorTest, RenamingTheCurrentLanguageAsksAndKeepsItCurrent) {
  TSchemeLanguagesEditor editor(scheme_);
  editor.Selected = 0;
  TTranslBoxRecorder::Answers() = {7};
  LanguageInputAnswers() = {"Русский"};
  EXPECT_FALSE(editor.Rename());
  EXPECT_EQ(editor.Names[0], "RU");
  EXPECT_FALSE(editor.Confirmed);
  TTranslBoxRecorder::Answers() = {6};
  // Assigned again so that the second attempt has exactly one name waiting, whether or not the
  // refused one took its own.
  LanguageInputAnswers() = {"Русский"};
  EXPECT_TRUE(editor.Rename());
  // Choice 1 stands for index 0, hence Current 0 after Apply: the renamed entry is still the
  // current language.
  EXPECT_EQ(editor.Choice, 1);
  TTranslLanguages result;
  ASSERT_TRUE(editor.Apply(result));
  EXPECT_EQ(result.Names[0], "Русский");
  EXPECT_EQ(result.Current, 0);
}

TEST_F(SchemeLanguagesEditorTest, DeletingAsksOnlyForLanguagesTheSchemeHad) {
  TSchemeLanguagesEditor editor(scheme_);
  editor.AddName("DE");
  // Delete acts on the selected entry, so AddName must have selected "DE"; RU and EN remain for
  // the steps below.
  EXPECT_TRUE(editor.Delete());  // added here: no question
  EXPECT_TRUE(TTranslBoxRecorder::Texts().isEmpty());
  editor.Selected = 1;
  TTranslBoxRecorder::Answers() = {7};
  EXPECT_FALSE(editor.Delete());
  EXPECT_TRUE(TTranslBoxRecorder::Texts()[0].startsWith(QStringLiteral("Удаление языка \"EN\"")));
  // The current language: Yes leaves no current language.
  editor.Selected = 0;
  TTranslBoxRecorder::Answers() = {6};
  EXPECT_TRUE(editor.Delete());
  EXPECT_EQ(editor.Names, std::vector<std::string>{"EN"});
  EXPECT_EQ(editor.Choice, 0);
  EXPECT_EQ(editor.Selected, 0);
  TTranslLanguages result;
  ASSERT_TRUE(editor.Apply(result));
  // Choice 0 becomes Current -1, the same shift by one that turns Choice 1 into 0.
  EXPECT_EQ(result.Current, -1);
}

TEST_F(SchemeLanguagesEditorTest, ChangingTheCurrentLanguage) {
  TSchemeLanguagesEditor editor(scheme_);
  TTranslBoxRecorder::Answers() = {7};
  // 2 asks for EN at index 1; the answer No must put Choice back to 1.
  editor.ChooseCurrent(2);
  EXPECT_EQ(editor.Choice, 1);  // back on the current language
  EXPECT_FALSE(editor.Modified);
  TTranslBoxRecorder::Answers() = {6};
  editor.ChooseCurrent(0);
  EXPECT_EQ(editor.Choice, 0);
  EXPECT_TRUE(editor.Confirmed);
  // Index 1 is the second question, as the refused change above recorded the first.
  EXPECT_TRUE(TTranslBoxRecorder::Texts()[1].contains(QStringLiteral("Сброс текущего языка")));
  const qsizetype asked = TTranslBoxRecorder::Texts().size();
  editor.ChooseCurrent(2);  // agreed once: no more questions
  EXPECT_EQ(TTranslBoxRecorder::Texts().size(), asked);
  EXPECT_EQ(editor.Choice, 2);
}

// A rename of the current language that was agreed to and then cancelled
// still lets a later change of the current language count.
TEST_F(SchemeLanguagesEditorTest, CancelledRenameDoesNotSwallowALaterChange) {
  TSchemeLanguagesEditor editor(scheme_);
  editor.Selected = 0;
  TTranslBoxRecorder::Answers() = {6};
  // Yes answers the question, then the empty list cancels the name dialog, so consent is given but
  // nothing is renamed.
  LanguageInputAnswers() = {};
  EXPECT_FALSE(editor.Rename());
  editor.ChooseCurrent(2);
  EXPECT_TRUE(editor.Modified);
  TTranslLanguages result = scheme_;
  ASSERT_TRUE(editor.Apply(result));
  EXPECT_EQ(result.Current, 1);
}

TEST_F(SchemeLanguagesEditorTest, MovingKeepsTheChoiceOnItsLanguage) {
  TSchemeLanguagesEditor editor(scheme_);
  editor.Selected = 1;
  EXPECT_FALSE(editor.MoveDown());
  EXPECT_TRUE(editor.MoveUp());
  EXPECT_EQ(editor.Names, (std::vector<std::string>{"EN", "RU"}));
  EXPECT_EQ(editor.Selected, 0);
  // Choice was 1 for RU at index 0; RU now stands at index 1, so it must follow to 2.
  EXPECT_EQ(editor.Choice, 2);
  EXPECT_FALSE(editor.CanMoveUp());
  TSchemeLanguagesEditor untouched(scheme_);
  TTranslLanguages result;
  // Apply returns false when the editor holds no change.
  EXPECT_FALSE(untouched.Apply(result));
}
