// The text-input dialogs, driven through the service functions and the
// lower layers' hook, answered with real keys and clicks offscreen.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <functional>
#include <string>

#include "foundation/input_string_dialog.h"
#include "helper_objects/form_helper.h"
#include "helper_objects/form_window_link.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/input_string_dialogs.h"
#include "helper_objects/ui/helper_object_form.h"
#include "service_api/zpx_model_api.h"
#include "tests/helper_objects_ui/form_test_support.h"
#include "tests/platform_ui/modal_answer.h"

namespace {

// What the user does in the dialog once it shows; what the dialog showed.
struct TInputSeen {
  QString Title;
  // LabelTexts joins every non-empty label of the window, so the tests look for the prompt inside
  // this text instead of comparing the whole.
  QString Label;
  QString Field;  // the edit's or the combo's text when the dialog came up
  // Filled by appending, so a TInputSeen used for a second combo dialog has to be reset first, or
  // the old choices stay in front of the new ones.
  QStringList Choices;
  bool Editable = false;
};

enum class TInputAnswer { OkButton, EnterKey, CancelButton, EscapeKey };

// The buttons belong to the window but the keys go to the field, so Enter and Escape are tried
// from where the user is typing.
void FinishInput(THelperObjectForm* w, QWidget* field, TInputAnswer answer) {
  switch (answer) {
    case TInputAnswer::OkButton: MouseClick(w->OK_Button); break;
    case TInputAnswer::EnterKey: PressKey(field, Qt::Key_Return); break;
    case TInputAnswer::CancelButton: MouseClick(w->Cancel_Button); break;
    case TInputAnswer::EscapeKey: PressKey(field, Qt::Key_Escape); break;
  }
}

QString LabelTexts(QWidget* w) {
  QStringList texts;
  for (QLabel* label : w->findChildren<QLabel*>())
    if (!label->text().isEmpty()) texts << label->text();
  return texts.join('|');
}

// Answers the next dialog: replaces the edit's text with `typed` (unless
// null) by keys and finishes by `answer`.
void AnswerEditDialog(TInputSeen* seen, const char* typed, TInputAnswer answer) {
  // Has to be armed before the call that opens the dialog, because that call returns only once the
  // dialog is answered. The lambda keeps the bare pointers `seen` and `typed`, so both must live
  // until then.
  AnswerNextModal([seen, typed, answer](QWidget* modal) {
    auto* w = static_cast<THelperObjectForm*>(modal);
    auto* edit = w->findChild<QLineEdit*>();
    // With no edit there is nothing to type into. Cancel still closes the window, so the waiting
    // call returns and the test fails on its checks instead of hanging.
    if (!edit) {
      MouseClick(w->Cancel_Button);
      return;
    }
    seen->Title = w->windowTitle();
    seen->Label = LabelTexts(w);
    // Read before any key is sent, so this is the initial text and not the typed one.
    seen->Field = edit->text();
    edit->setFocus();
    // Null and "" differ: null leaves the initial text alone, while "" still selects and deletes
    // it and then types nothing, which leaves the field empty.
    if (typed) {
      PressKey(edit, Qt::Key_A, Qt::ControlModifier);
      PressKey(edit, Qt::Key_Delete);
      TypeText(edit, QString::fromUtf8(typed));
    }
    FinishInput(w, edit, answer);
  });
}

class InputStringDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormWindow();
    // Taken before the test opens a dialog, so TearDown can tell a description left behind from
    // objects that were already there.
    liveBefore = HelperObjects().Count();
  }
  void TearDown() override {
    // Every dialog description the dialogs made is gone again.
    EXPECT_EQ(HelperObjects().Count(), liveBefore);
    // The window factory and the dialog hook outlive the fixture object, so both are taken out
    // here and the next test starts from its own SetUp.
    SetFormWindowFactory(nullptr);
    InstallInputStringDialog(nullptr);
  }
  size_t liveBefore = 0;
  TInputSeen seen;
};

}  // namespace

TEST_F(InputStringDialogTest, OkGivesTheTextEnteredAndCancelGivesNull) {
  struct TCase {
    const char* Initial;
    const char* Typed;  // null: left as it is
    TInputAnswer Answer;
    const char* Expected;  // null: no text
  } cases[] = {
      {"1.5", "2.75", TInputAnswer::OkButton, "2.75"},
      {"1.5", nullptr, TInputAnswer::EnterKey, "1.5"},
      {nullptr, "abc", TInputAnswer::EnterKey, "abc"},
      {"keep", "", TInputAnswer::OkButton, ""},  // OK on an empty field: an empty text
      {"1.5", "changed", TInputAnswer::CancelButton, nullptr},
      {"1.5", "changed", TInputAnswer::EscapeKey, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed ? c.Typed : "(untouched)");
    // One answer serves one dialog, so each row arms its own just before the call.
    AnswerEditDialog(&seen, c.Typed, c.Answer);
    char* result = zpxInputStringA("Gain", "Value:", c.Initial, 120);
    EXPECT_EQ(seen.Title, "Gain");
    EXPECT_TRUE(seen.Label.contains("Value:")) << seen.Label.toStdString();
    EXPECT_EQ(seen.Field, QString::fromUtf8(c.Initial ? c.Initial : ""));
    if (!c.Expected) {
      // Null is kept for a cancelled dialog. OK on an emptied field gives "" instead, as the
      // "keep" row shows, so a caller can tell the two apart.
      EXPECT_EQ(result, nullptr);
    } else {
      ASSERT_NE(result, nullptr);
      EXPECT_STREQ(result, c.Expected);
    }
    zpxFree(result);
  }
}

TEST_F(InputStringDialogTest, NullCaptionAndLabelShowAnEmptyDialog) {
  AnswerEditDialog(&seen, "x", TInputAnswer::OkButton);
  char* result = zpxInputStringA(nullptr, nullptr, nullptr, 0);
  EXPECT_TRUE(seen.Title.isEmpty());
  EXPECT_TRUE(seen.Field.isEmpty());
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(result, "x");
  zpxFree(result);
}

TEST_F(InputStringDialogTest, WideFormKeepsCyrillicAndGivesAnEmptyBufferForAnEmptyText) {
  AnswerEditDialog(&seen, "Выход", TInputAnswer::OkButton);
  ZPX_WCHAR* result = zpxInputStringW(reinterpret_cast<const ZPX_WCHAR*>(u"Имя блока"),
                                      reinterpret_cast<const ZPX_WCHAR*>(u"Имя:"),
                                      reinterpret_cast<const ZPX_WCHAR*>(u"Вход"), 0);
  EXPECT_EQ(seen.Title, QStringLiteral("Имя блока"));
  EXPECT_TRUE(seen.Label.contains(QStringLiteral("Имя:")));
  EXPECT_EQ(seen.Field, QStringLiteral("Вход"));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(result)), u"Выход");
  zpxFree(result);

  AnswerEditDialog(&seen, "", TInputAnswer::OkButton);
  result = zpxInputStringW(nullptr, nullptr, reinterpret_cast<const ZPX_WCHAR*>(u"x"), 0);
  // The wide form makes the same distinction: OK on an empty text gives a buffer holding just the
  // terminating zero, and the cancelled call below gives null.
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result[0], 0);
  zpxFree(result);

  AnswerEditDialog(&seen, "y", TInputAnswer::CancelButton);
  EXPECT_EQ(zpxInputStringW(nullptr, nullptr, nullptr, 0), nullptr);
}

TEST_F(InputStringDialogTest, LowerLayersAskThroughTheInstalledDialog) {
  AnswerEditDialog(&seen, "Новое", TInputAnswer::EnterKey);
  // Caption and label go in as UTF-16, while the initial text and the answer are char strings. The
  // test installs no hook of its own and relies on what SetUp leaves in place.
  char* result = InputStringDialogW(u"Имя", u"Текст", "Старое", 0);
  EXPECT_EQ(seen.Title, QStringLiteral("Имя"));
  EXPECT_EQ(seen.Field, QStringLiteral("Старое"));
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(result, "Новое");
  // This buffer is released with std::free, unlike those of the zpxInputString functions, which go
  // to zpxFree.
  std::free(result);
}

TEST_F(InputStringDialogTest, WithoutADialogWindowNothingIsAsked) {
  // Undoes part of SetUp. No answer is armed because no window may come up; the call has to return
  // null by itself, the same result as a cancel.
  SetFormWindowFactory(nullptr);
  EXPECT_EQ(zpxInputStringA("Gain", "Value", "1", 0), nullptr);
}

namespace {

// Answers the next dialog with a combo field: `act` works on the combo.
void AnswerComboDialog(TInputSeen* seen, std::function<void(QComboBox*)> act,
                       TInputAnswer answer) {
  AnswerNextModal([seen, act, answer](QWidget* modal) {
    auto* w = static_cast<THelperObjectForm*>(modal);
    auto* combo = w->findChild<QComboBox*>();
    if (!combo) {
      MouseClick(w->Cancel_Button);
      return;
    }
    seen->Title = w->windowTitle();
    seen->Field = combo->currentText();
    seen->Editable = combo->isEditable();
    for (int i = 0; i < combo->count(); ++i) seen->Choices << combo->itemText(i);
    combo->setFocus();
    // `act` may be null, which leaves the combo as it came up. It runs after the state is
    // recorded, so Field holds the choice before any key.
    if (act) act(combo);
    FinishInput(w, combo, answer);
  });
}

}  // namespace

TEST_F(InputStringDialogTest, ChoicesOfAListOnlyFieldArePickedByKeys) {
  AnswerComboDialog(&seen, [](QComboBox* combo) { PressKey(combo, Qt::Key_Down); },
                    TInputAnswer::OkButton);
  bool ok = false;
  const std::string name =
      InputStringWithChoices("Save configuration", "Name", "", 0, "Alpha\nBeta\nGamma", true, &ok);
  EXPECT_EQ(seen.Title, "Save configuration");
  EXPECT_FALSE(seen.Editable);
  EXPECT_EQ(seen.Choices, (QStringList{"Alpha", "Beta", "Gamma"}));
  EXPECT_TRUE(ok);
  // Nothing chosen at first; Down goes to the first choice.
  EXPECT_EQ(seen.Field, "");
  EXPECT_EQ(name, "Alpha");
}

TEST_F(InputStringDialogTest, ListOnlyInitialTextChoosesItsChoiceRegardlessOfCase) {
  // "beta" selects "Beta", the second choice, and Down moves one further to "Gamma". Had the
  // initial text matched nothing, Down would have stopped at "Alpha", as in the test above.
  AnswerComboDialog(&seen, [](QComboBox* combo) { PressKey(combo, Qt::Key_Down); },
                    TInputAnswer::EnterKey);
  bool ok = false;
  const std::string name = InputStringWithChoices("Cfg", "Name", "beta", 0,
                                                  "Alpha\nBeta\nGamma", true, &ok);
  EXPECT_EQ(seen.Field, "Beta");
  EXPECT_TRUE(ok);
  EXPECT_EQ(name, "Gamma");
}

TEST_F(InputStringDialogTest, FreeTextComboTakesTypedTextAndCancelGivesNothing) {
  AnswerComboDialog(
      &seen,
      [](QComboBox* combo) {
        // A failed ASSERT leaves only this lambda; AnswerComboDialog goes on to FinishInput, so
        // the dialog is closed all the same.
        ASSERT_NE(combo->lineEdit(), nullptr);
        TypeText(combo->lineEdit(), "Mine");
      },
      TInputAnswer::OkButton);
  bool ok = false;
  std::string name = InputStringWithChoices("Cfg", "Name", "", 0, "Alpha\nBeta", false, &ok);
  EXPECT_TRUE(seen.Editable);
  EXPECT_TRUE(ok);
  EXPECT_EQ(name, "Mine");

  // Clears the choices and the field of the first dialog, so that the checks below can't pass on
  // old values.
  seen = TInputSeen();
  AnswerComboDialog(&seen, nullptr, TInputAnswer::CancelButton);
  name = InputStringWithChoices("Cfg", "Name", "Given", 0, "Alpha", false, &ok);
  EXPECT_EQ(seen.Field, "Given");
  // `ok` was still true from the first call, so false here proves that a cancel writes the flag
  // and doesn't just leave it.
  EXPECT_FALSE(ok);
  EXPECT_EQ(name, "");
}

// The prompt comes up with the keyboard in its edit: what is typed at once,
// into whatever the window focuses, is the answer.
TEST_F(InputStringDialogTest, ThePromptTakesTheKeysTypedAtOnce) {
  InstallInputStringDialog(&InputStringUtf8);
  bool editFocused = false;
  AnswerNextModal([&editFocused](QWidget* modal) {
    auto* w = static_cast<THelperObjectForm*>(modal);
    // Unlike AnswerEditDialog, nothing here calls setFocus: the keys go to the widget the window
    // itself has focused, which is what the test is about.
    QWidget* focused = w->focusWidget();
    editFocused = qobject_cast<QLineEdit*>(focused) != nullptr;
    if (!focused) {
      MouseClick(w->Cancel_Button);
      return;
    }
    TypeText(focused, QStringLiteral("English"));
    PressKey(focused, Qt::Key_Return);
  });
  char* result = InputStringDialogW(u"Новый язык", u"Название языка:", "", 300);
  EXPECT_TRUE(editFocused);
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(result, "English");
  std::free(result);
}
