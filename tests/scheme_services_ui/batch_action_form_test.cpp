// The batch action dialog: the kinds of action, the file that goes with a
// kind, the double clicks that close it, and its help button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "foundation/shell_services.h"
#include "scheme_services/batch_options.h"
#include "scheme_services/ui/batch_process_action_form.h"
#include "tests/scheme_services_ui/dialog_input.h"

namespace {

void OnNextActionDialog(std::function<void(TBatchProcessActionForm*)> step) {
  QTimer::singleShot(0, [step] {
    auto* form = dynamic_cast<TBatchProcessActionForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    step(form);
  });
}

void DoubleClickWidget(QWidget* widget) {
  const QPoint at(6, widget->height() / 2);
  QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), widget->mapToGlobal(QPointF(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

TEST(BatchActionForm, DeleteHasNoFileAndAnotherKindDropsTheFile) {
  TBatchProcessActionForm form(nullptr);
  char code = baDelete;
  QString file = QStringLiteral("/ignored.sel");
  OnNextActionDialog([](TBatchProcessActionForm* dialog) {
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
    ClickWidget(dialog->RB_Select);
    EXPECT_TRUE(dialog->Edit1->text().isEmpty());
    dialog->Edit1->setFocus();
    TypeWidgetText(dialog->Edit1, QStringLiteral("x.sel"));
    ClickWidget(dialog->CancelButton);
  });
  EXPECT_FALSE(form.Edit(code, file));
  EXPECT_EQ(code, baSelect);
  EXPECT_EQ(file, QStringLiteral("x.sel")) << "written back in every case";
}

TEST(BatchActionForm, DoubleClickOnDeleteClosesWithOk) {
  TBatchProcessActionForm form(nullptr);
  char code = baSelect;
  QString file = QStringLiteral("a.sel");
  OnNextActionDialog([](TBatchProcessActionForm* dialog) { DoubleClickWidget(dialog->RB_Delete); });
  EXPECT_TRUE(form.Edit(code, file));
  EXPECT_EQ(code, baDelete);
  EXPECT_TRUE(file.isEmpty());
}

TEST(BatchActionForm, TheHelpButtonShowsOnlyWhileTheProgramHasHelp) {
  const uint8_t before = HelpTopicAvailable;
  for (const uint8_t available : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(available));
    HelpTopicAvailable = available;
    TBatchProcessActionForm form(nullptr);
    form.show();
    EXPECT_EQ(form.Button3->isVisible(), available != 0);
    EXPECT_TRUE(form.CancelButton->isVisible());
  }
  HelpTopicAvailable = before;
}
