// The batch action dialog: the kinds of action, the file that goes with a
// kind, the double clicks that close it, and its help button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "foundation/shell_services.h"
#include "scheme_services/batch_options.h"
#include "scheme_services/ui/batch_process_action_form.h"
#include "tests/scheme_services_ui/dialog_input.h"

namespace {

// Has to be called before Edit, which runs the dialog modally and does not return until it is
// closed. The timer fires inside the dialog's event loop, so the step must end by closing the
// dialog.
void OnNextActionDialog(std::function<void(TBatchProcessActionForm*)> step) {
  QTimer::singleShot(0, [step] {
    auto* form = dynamic_cast<TBatchProcessActionForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    step(form);
  });
}

void DoubleClickWidget(QWidget* widget) {
  // Near the left edge at half height, which is on the button's indicator or text whatever the
  // width of the widget.
  const QPoint at(6, widget->height() / 2);
  QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), widget->mapToGlobal(QPointF(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers at once and does not take ownership, so the event may live on the stack.
  QApplication::sendEvent(widget, &event);
}

}  // namespace

TEST(BatchActionForm, DeleteHasNoFileAndAnotherKindDropsTheFile) {
  TBatchProcessActionForm form(nullptr);
  // Both variables go in and come back: the dialog starts from them and Edit writes its result
  // into them.
  char code = baDelete;
  QString file = QStringLiteral("/ignored.sel");
  OnNextActionDialog([](TBatchProcessActionForm* dialog) {
    // The global pointer names the dialog while Edit runs and is null again afterwards, although
    // the form object still exists.
    EXPECT_EQ(BatchProcessActionForm, dialog);
    EXPECT_TRUE(dialog->RB_Delete->isChecked());
    EXPECT_TRUE(dialog->Edit1->text().isEmpty());
    EXPECT_FALSE(dialog->Edit1->isEnabled());
    EXPECT_EQ(dialog->GroupBox2->title(), QStringLiteral(" Файл "));
    ClickWidget(dialog->RB_Set);
    EXPECT_TRUE(dialog->Edit1->isEnabled());
    EXPECT_TRUE(dialog->Edit1->text().isEmpty());
    EXPECT_EQ(dialog->GroupBox2->title(), QStringLiteral(" Файл групповой установки "));
    ClickWidget(dialog->OkButton);
  });
  EXPECT_TRUE(form.Edit(code, file));
  EXPECT_EQ(code, baApply);
  EXPECT_TRUE(file.isEmpty()) << "an empty file is accepted";
  EXPECT_EQ(BatchProcessActionForm, nullptr);
}

TEST(BatchActionForm, SwitchingKindsDoesNotBringTheOldFileBack) {
  TBatchProcessActionForm form(nullptr);
  char code = baSelect;
  QString file = QStringLiteral("/crit/pumps.sel");
  OnNextActionDialog([](TBatchProcessActionForm* dialog) {
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("/crit/pumps.sel"));
    ClickWidget(dialog->RB_Set);
    EXPECT_TRUE(dialog->Edit1->text().isEmpty());
    // Going back to the first kind does not restore the path: the field was cleared and the old
    // value is not kept.
    ClickWidget(dialog->RB_Select);
    EXPECT_TRUE(dialog->Edit1->text().isEmpty());
    dialog->Edit1->setFocus();
    TypeWidgetText(dialog->Edit1, QStringLiteral("x.sel"));
    ClickWidget(dialog->CancelButton);
  });
  // Cancelling keeps the code as it was, but the file receives what stood in the field.
  EXPECT_FALSE(form.Edit(code, file));
  EXPECT_EQ(code, baSelect);
  EXPECT_EQ(file, QStringLiteral("x.sel")) << "written back in every case";
}

TEST(BatchActionForm, DoubleClickOnDeleteClosesWithOk) {
  TBatchProcessActionForm form(nullptr);
  char code = baSelect;
  QString file = QStringLiteral("a.sel");
  // No click on OK follows; the double click both picks the kind and accepts the dialog.
  OnNextActionDialog([](TBatchProcessActionForm* dialog) { DoubleClickWidget(dialog->RB_Delete); });
  EXPECT_TRUE(form.Edit(code, file));
  EXPECT_EQ(code, baDelete);
  EXPECT_TRUE(file.isEmpty());
}

TEST(BatchActionForm, TheHelpButtonShowsOnlyWhileTheProgramHasHelp) {
  // The flag is global to the program, so its value is put back at the end for the tests that
  // follow.
  const uint8_t before = HelpTopicAvailable;
  for (const uint8_t available : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(available));
    // Set before the form is built, and each pass builds a new form, so neither depends on the
    // other's state.
    HelpTopicAvailable = available;
    TBatchProcessActionForm form(nullptr);
    // isVisible is false for any child of a hidden window. The check on CancelButton shows that
    // the form is really up, which gives a hidden Button3 its meaning.
    form.show();
    EXPECT_EQ(form.Button3->isVisible(), available != 0);
    EXPECT_TRUE(form.CancelButton->isVisible());
  }
  HelpTopicAvailable = before;
}

// The file dialog is kept between browses; one started from an empty file
// field is at the scheme's folder with nothing proposed, whatever the
// browse before it chose.
TEST(BatchActionForm, BrowsingFromAnEmptyFieldProposesNoNameAfterAnEarlierChoice) {
  QTemporaryDir schemes;
  QTemporaryDir crit;
  ASSERT_TRUE(schemes.isValid() && crit.isValid());
  const QString chosen = crit.filePath(QStringLiteral("amp.sel"));
  {
    // The inner block closes the file, leaving an empty one on disk for the file dialog to accept.
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  TBatchProcessActionForm form(nullptr);
  form.SchemeFolder = schemes.path();
  char code = baSelect;
  QString file;
  // The markers make the test fail if the second file dialog does not appear; an empty start value
  // would equal the expected empty name.
  QString secondFolder = QStringLiteral("(not shown)");
  QString secondName = QStringLiteral("(not shown)");
  OnNextActionDialog([&](TBatchProcessActionForm* dialog) {
    // First browse: type the criterion file and accept it.
    QTimer::singleShot(0, [chosen] {
      auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(files, nullptr);
      auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      // Typing a bare name works only if the dialog already stands in the folder of the file.
      files->setDirectory(QFileInfo(chosen).absolutePath());
      edit->setFocus();
      TypeWidgetText(edit, QStringLiteral("amp.sel"));
      PressWidgetKey(edit, Qt::Key_Return, QStringLiteral("\r"));
    });
    ClickWidget(dialog->B_Browse);
    EXPECT_EQ(dialog->Edit1->text(), chosen);
    // Changing the kind empties the field, which sets up the second browse: a file was chosen
    // earlier, but there is none now.
    ClickWidget(dialog->RB_Set);
    ASSERT_TRUE(dialog->Edit1->text().isEmpty());
    // Second browse: look at what it shows and cancel it.
    QTimer::singleShot(0, [&secondFolder, &secondName] {
      auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(files, nullptr);
      auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      secondFolder = files->directory().absolutePath();
      secondName = edit->text();
      PressWidgetKey(edit, Qt::Key_Escape);
    });
    ClickWidget(dialog->B_Browse);
    EXPECT_TRUE(dialog->Edit1->text().isEmpty()) << "a cancelled browse leaves the field";
    ClickWidget(dialog->CancelButton);
  });
  form.Edit(code, file);
  // Had the kept file dialog stayed where the first browse left it, this would be the folder of
  // amp.sel.
  EXPECT_EQ(secondFolder, QDir(schemes.path()).absolutePath());
  EXPECT_EQ(secondName, QString()) << "no name is proposed";
}
