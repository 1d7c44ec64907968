// The questions a subsystem asks when new objects would be hidden, by the
// current configuration's classes or by its class filters, shown by the
// program-wide questions box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <string>
#include <vector>

#include "editor/ui/new_object_questions_box.h"
#include "tests/interface_texts/language_fixture.h"

namespace {

// Puts the two "new objects would be hidden" questions on screen through TNewObjectQuestionsBox
// and compares what the dialogs show with the expected texts, icon and size. A test hands a
// TQuestionCase to Ask, which queues a callback and then makes the blocking call that opens the
// dialog. The callback runs inside the dialog's own event loop, copies its contents into a TShown
// and clicks OK, which lets the call return. The checks on form names, texts and sizes then work
// on that copy, since the dialog has been answered by then.
enum class TQuestion { Classes, Filters };

// What tells one question from the other.
struct TQuestionCase {
  TQuestion Question;
  const char* Form;
  const char* MessageName;
};
// The strings are Qt object names: Form is compared with the dialog's own name and MessageName is
// passed to findChild. The two forms name their message label differently, so the lookup cannot be
// shared.
const TQuestionCase kClasses{TQuestion::Classes, "TAskAboutClassVisibilityForm", "Label1"};
const TQuestionCase kFilters{TQuestion::Filters, "TAskAboutFilterVisibilityForm", "L_Message"};

class NewObjectQuestions : public TLanguageFixture {
 protected:
  // The texts the next question shows; it is answered with OK.
  struct TShown {
    std::string Form, Message, On, Nothing, Ok;
    QSize Icon;
    QSize Size, Least, Most;
    std::vector<std::string> Outside;  // controls not wholly in the client area
  };
  // The preset goes in as the initial choice and is also the expected answer, because the callback
  // presses OK without touching a radio button.
  TShown Ask(const TQuestionCase& question, int32_t preset) {
    TShown shown;
    // Queued before the box is called, because that call does not return until the dialog closes.
    // The references captured here stay valid since the callback runs while Ask is still waiting.
    QTimer::singleShot(0, [&shown, &question] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      shown.Form = dialog->objectName().toStdString();
      auto* message = dialog->findChild<QLabel*>(QLatin1String(question.MessageName));
      auto* image = dialog->findChild<QLabel*>(QStringLiteral("Image1"));
      auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Button1"));
      // The dialog is closed by hand on this path. A plain ASSERT would leave the callback with
      // the dialog still open, and the modal call would wait for ever.
      if (!message || !image || !ok) {
        ADD_FAILURE() << "the message, Image1 or Button1 is missing";
        dialog->close();
        return;
      }
      shown.Message = message->text().toStdString();
      // A hidden image leaves Icon at the default QSize, which is -1 by -1, so the later
      // comparison with 32 by 32 fails for it as well.
      if (image->isVisibleTo(dialog)) shown.Icon = image->pixmap().size();
      shown.On = dialog->findChild<QRadioButton*>(QStringLiteral("RB_VisibilityOn"))->text().toStdString();
      shown.Nothing = dialog->findChild<QRadioButton*>(QStringLiteral("RB_DoNothing"))->text().toStdString();
      shown.Ok = ok->text().toStdString();
      shown.Size = dialog->size();
      shown.Least = dialog->minimumSize();
      shown.Most = dialog->maximumSize();
      for (const char* name : {"Image1", question.MessageName, "RB_VisibilityOn", "RB_DoNothing",
                               "CB_RememberAnswer", "Button1"}) {
        auto* control = dialog->findChild<QWidget*>(QLatin1String(name));
        // The position is mapped to the dialog because a control may sit inside another container.
        // In a dialog 488 wide, a control at x 480 with width 20 reaches past the edge and is
        // listed. A control that is not found is listed too.
        if (!control || !dialog->rect().contains(
                            QRect(control->mapTo(dialog, QPoint(0, 0)), control->size())))
          shown.Outside.push_back(name);
      }
      ok->click();
    });
    TNewObjectQuestionsBox box;
    // Starts as true so that the check for false below proves the box wrote the unticked state
    // back.
    bool remember = true;
    const int32_t answer = question.Question == TQuestion::Classes
                               ? box.AskClassVisibility(preset, remember)
                               : box.AskFilterVisibility(preset, remember);
    EXPECT_EQ(answer, preset);
    EXPECT_FALSE(remember);
    return shown;
  }
};

TEST_F(NewObjectQuestions, EachShowsItsIconAndItsOwnTexts) {
  struct Case {
    TQuestionCase Question;
    const char* Message;
    const char* On;
  };
  const Case cases[] = {
      {kClasses,
       "Новые объекты будут невидимыми, поскольку в текущей конфигурации отключено отображение "
       "их классов. Выберите действие:",
       "Включить в текущей конфигурации видимость всех классов"},
      {kFilters,
       "Новые объекты будут невидимыми, поскольку в подсистеме включены фильтры, "
       "запрещающие их отображение. Выберите действие:",
       "Выключить в подсистеме все фильтры"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Question.Form);
    // Preset 2 is used here and preset 1 in the other tests, so the check inside Ask covers both
    // answers.
    const TShown shown = Ask(c.Question, 2);
    EXPECT_EQ(shown.Form, c.Question.Form);
    EXPECT_EQ(shown.Message, c.Message);
    EXPECT_EQ(shown.On, c.On);
    EXPECT_EQ(shown.Nothing, "Ничего не предпринимать");
    EXPECT_EQ(shown.Icon, QSize(32, 32));
    // The streamed front() is evaluated only when the check fails, that is when the list has an
    // element.
    EXPECT_TRUE(shown.Outside.empty()) << shown.Outside.front();
  }
}

// A dialog-bordered form of 488 x 189 that holds all its controls.
TEST_F(NewObjectQuestions, TheFilterQuestionHasItsOwnFixedSize) {
  const TShown shown = Ask(kFilters, 1);
  // Equal minimum, maximum and current sizes are what make the window impossible to resize.
  EXPECT_EQ(shown.Size, QSize(488, 189));
  EXPECT_EQ(shown.Least, QSize(488, 189));
  EXPECT_EQ(shown.Most, QSize(488, 189));
  EXPECT_TRUE(shown.Outside.empty()) << shown.Outside.front();
}

// Each form is translated under its own name; the class question's text is
// the message the caller gives, whatever the form's file says of its label.
TEST_F(NewObjectQuestions, EachIsTranslatedUnderItsFormName) {
  UseLanguage("English");
  // The Label1 row is there to be overruled: the class question is expected to show the Messages
  // row instead, so the test fails if the form's own label text wins.
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"TAskAboutFilterVisibilityForm", "L_Message", 1, "Filters hide the new objects."},
                     {"TAskAboutFilterVisibilityForm", "RB_VisibilityOn", 1, "Switch the filters off"},
                     {"TAskAboutFilterVisibilityForm", "RB_DoNothing", 1, "Do nothing"},
                     {"TAskAboutClassVisibilityForm", "Label1", 1, "The form's own label"},
                     {"TAskAboutClassVisibilityForm", "RB_VisibilityOn", 1, "Show every class"},
                     {"TAskAboutClassVisibilityForm", "RB_DoNothing", 1, "Leave them hidden"},
                     {"Messages", "NewObjectsInInvisibleClasses", 2, "Classes hide the new objects."}});
  struct Case {
    TQuestionCase Question;
    const char* Message;
    const char* On;
    const char* Nothing;
  };
  const Case cases[] = {
      {kClasses, "Classes hide the new objects.", "Show every class", "Leave them hidden"},
      {kFilters, "Filters hide the new objects.", "Switch the filters off", "Do nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Question.Form);
    const TShown shown = Ask(c.Question, 1);
    EXPECT_EQ(shown.Message, c.Message);
    EXPECT_EQ(shown.On, c.On);
    EXPECT_EQ(shown.Nothing, c.Nothing);
    EXPECT_EQ(shown.Icon, QSize(32, 32));
  }
}

}  // namespace
