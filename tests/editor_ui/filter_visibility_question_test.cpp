// The question a subsystem asks when new objects would be hidden by its
// class filters, shown by the program-wide questions box.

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

// Shows the real modal question and reads it from inside its own event loop, so each test only
// compares the values that Ask brings back.
class FilterVisibilityQuestion : public TLanguageFixture {
 protected:
  // The texts the next question shows; it is answered with OK.
  struct TShown {
    std::string Form, Message, On, Nothing, Ok;
    QSize Icon;
    QSize Size, Least, Most;
    std::vector<std::string> Outside;  // controls not wholly in the client area
  };
  // The question blocks until it is answered, so the reading is queued first. The zero timer fires
  // once the dialog runs its event loop. Capturing shown by reference works because Ask is still
  // waiting at that moment.
  TShown Ask(int32_t preset) {
    TShown shown;
    QTimer::singleShot(0, [&shown] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      shown.Form = dialog->objectName().toStdString();
      auto* message = dialog->findChild<QLabel*>(QStringLiteral("L_Message"));
      auto* image = dialog->findChild<QLabel*>(QStringLiteral("Image1"));
      auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Button1"));
      ASSERT_TRUE(message && image && ok);
      shown.Message = message->text().toStdString();
      shown.Icon = image->pixmap().size();
      shown.On = dialog->findChild<QRadioButton*>(QStringLiteral("RB_VisibilityOn"))->text().toStdString();
      shown.Nothing = dialog->findChild<QRadioButton*>(QStringLiteral("RB_DoNothing"))->text().toStdString();
      shown.Ok = ok->text().toStdString();
      shown.Size = dialog->size();
      shown.Least = dialog->minimumSize();
      shown.Most = dialog->maximumSize();
      for (const char* name : {"Image1", "L_Message", "RB_VisibilityOn", "RB_DoNothing",
                               "CB_RememberAnswer", "Button1"}) {
        // The control's rectangle is converted to dialog coordinates first, since it may sit
        // inside another container. A control that is not found is listed too, so a renamed one
        // fails the size test.
        auto* control = dialog->findChild<QWidget*>(QLatin1String(name));
        if (!control || !dialog->rect().contains(
                            QRect(control->mapTo(dialog, QPoint(0, 0)), control->size())))
          shown.Outside.push_back(name);
      }
      // Comes last because the click closes the dialog; everything has to be read before it.
      ok->click();
    });
    TNewObjectQuestionsBox box;
    // Starts as true so that the false expected below proves the box wrote the unticked state
    // back. The preset returns unchanged because no radio button was touched.
    bool remember = true;
    EXPECT_EQ(box.AskFilterVisibility(preset, remember), preset);
    EXPECT_FALSE(remember);
    return shown;
  }
};

TEST_F(FilterVisibilityQuestion, ShowsItsIconAndItsOwnTexts) {
  const TShown shown = Ask(2);
  EXPECT_EQ(shown.Form, "TAskAboutFilterVisibilityForm");
  EXPECT_EQ(shown.Message,
            "Новые объекты будут невидимыми, поскольку в подсистеме включены фильтры, "
            "запрещающие их отображение. Выберите действие:");
  EXPECT_EQ(shown.On, "Выключить в подсистеме все фильтры");
  EXPECT_EQ(shown.Nothing, "Ничего не предпринимать");
  EXPECT_EQ(shown.Icon, QSize(32, 32));
}

// A dialog-bordered form of 488 x 189 that holds all its controls.
TEST_F(FilterVisibilityQuestion, HasItsOwnFixedSize) {
  const TShown shown = Ask(1);
  // Equal size, minimum and maximum mean that the user cannot resize the form.
  EXPECT_EQ(shown.Size, QSize(488, 189));
  EXPECT_EQ(shown.Least, QSize(488, 189));
  EXPECT_EQ(shown.Most, QSize(488, 189));
  // front() is evaluated only when the expectation fails, and then the list has at least one name.
  EXPECT_TRUE(shown.Outside.empty()) << shown.Outside.front();
}

TEST_F(FilterVisibilityQuestion, IsTranslatedIntoTheInterfaceLanguage) {
  // The language is chosen and its file written before Ask creates the box. Only the three
  // compared texts are in the file.
  UseLanguage("English");
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"TAskAboutFilterVisibilityForm", "L_Message", 1, "Filters hide the new objects."},
                     {"TAskAboutFilterVisibilityForm", "RB_VisibilityOn", 1, "Switch the filters off"},
                     {"TAskAboutFilterVisibilityForm", "RB_DoNothing", 1, "Do nothing"}});
  const TShown shown = Ask(1);
  EXPECT_EQ(shown.Message, "Filters hide the new objects.");
  EXPECT_EQ(shown.On, "Switch the filters off");
  EXPECT_EQ(shown.Nothing, "Do nothing");
  // The icon is the same as in the untranslated form.
  EXPECT_EQ(shown.Icon, QSize(32, 32));
}

}  // namespace
