// The batch processing window: the action list edited with its buttons,
// option files, and runs started, cancelled and failing through its
// buttons over a small scheme.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editor/sys_undo_holder.h"
#include "interface_texts/general_words.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "foundation/shell_services.h"
#include "platform/message_box_flags.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme_services/batch_options.h"
#include "scheme_services/batch_run.h"
#include "scheme_services/remembered_criteria.h"
#include "scheme_services/selection_criteria.h"
#include "scheme_services/selection_criteria_text.h"
#include "scheme_services/ui/batch_process_form.h"
#include "tests/common/fake_main_form_services.h"
#include "tests/scheme_services/fake_batch_host.h"
#include "tests/scheme_services_ui/dialog_input.h"
#include "variables/builtin_var_kinds.h"

namespace {

// Records the texts of the boxes shown and answers them.
class TBatchFormBoxes {
 public:
  // Active is set before the presenter is installed, because Present is a static function and
  // reaches the recorder through that pointer alone.
  TBatchFormBoxes() : previous_(GetMessageBoxPresenter()) {
    Active = this;
    SetMessageBoxPresenter(&Present);
  }
  ~TBatchFormBoxes() {
    // The old presenter comes back first, so no box can arrive at Present once Active is null.
    SetMessageBoxPresenter(previous_);
    Active = nullptr;
  }
  // Answers at once without a window, so the click that raised the box returns to the test.
  // Caption and flags are ignored: a test can check the text, but not which buttons were offered.
  static int Present(const QString& text, const QString&, int) {
    Active->Texts << text;
    return Active->Answer;
  }
  static inline TBatchFormBoxes* Active = nullptr;
  QStringList Texts;
  int Answer = 6;

 private:
  TMessageBoxPresenter previous_;
};

// A root with two subsystems, A and B, and one pump block in each, so a run over all subsystems
// has something to delete in two places. The form gets plain pointers to root and host, and its
// edit callback uses the fixture, so a form must be gone before the fixture is; the tests keep it
// in a local variable.
class BatchProcessFormTest : public ::testing::Test {
 public:
  BatchProcessFormTest() {
    // These settings belong to the whole process and would carry over from another test. A
    // remembered options file, for one, would be loaded by the next window and fill its action
    // list before the test begins.
    RegisterBuiltInVarKinds();
    ForgetRememberedCriteria();
    LastBatchOptionsFile().clear();
    SysUndoHolder().SetSize(0);
    a = new TMacroBlock(root.get(), "A", false);
    new TBlock(a, "PumpA");
    b = new TMacroBlock(root.get(), "B", false);
    new TBlock(b, "PumpB");
  }
  ~BatchProcessFormTest() override {
    LastBatchOptionsFile().clear();
    ForgetRememberedCriteria();
  }
  std::unique_ptr<TBatchProcessForm> Form() {
    auto form = std::make_unique<TBatchProcessForm>(nullptr, root.get(), dir.filePath("scheme.txt"), &host);
    // Takes the place of the dialog that edits an action: a call takes the front entry of edits,
    // and an empty queue gives false. The queue is read at the click, not when the form is built,
    // so a test may refill it between clicks.
    form->EditAction = [this](char& code, QString& file) {
      if (edits.empty()) return false;
      code = edits.front().Code;
      file = edits.front().File;
      edits.pop_front();
      return true;
    };
    return form;
  }
  // Writes criteria that choose blocks by the name mask Pump*, which PumpA and PumpB match and the
  // subsystems A and B do not. The file lies in the fixture's temporary directory and goes with
  // it.
  QString PumpCriteria() {
    TSelectionCriteria criteria;
    criteria.SetChecked("RBSelect", true);
    criteria.SetChecked("CBBlocks", true);
    criteria.SetChecked("CBBlockMask", true);
    criteria.SetText("EBlockMask", QStringLiteral("Pump*"));
    const QString file = dir.filePath("pumps.sel");
    EXPECT_EQ(SaveCriteriaFile(file, criteria), TCriteriaFileResult::Ok);
    return file;
  }
  // One string checks content and order together. An action without a file still leaves its colon,
  // so a delete row reads "Стереть: ".
  static QString GridText(TBatchProcessForm& form) {
    QString text;
    for (int row = 0; row < form.StringGrid1->rowCount(); ++row)
      text += form.StringGrid1->item(row, 0)->text() + QLatin1Char(':') +
              form.StringGrid1->item(row, 1)->text() + QLatin1Char(' ');
    return text;
  }

  std::unique_ptr<TMacroBlock> root = std::make_unique<TMacroBlock>(nullptr, std::string(), false);
  TMacroBlock* a;
  TMacroBlock* b;
  QTemporaryDir dir;
  TBatchTestHost host;
  TBatchFormBoxes boxes;
  TFakeMainFormServices errorWindow;
  std::deque<TBatchAction> edits;
};

TEST_F(BatchProcessFormTest, AnEmptyListShowsTheTranslatedWordForNone) {
  // The word is global, so the old one is put back as soon as the form is built. The label keeps
  // the test's word, since its text was taken during construction.
  const QString before = GeneralWord(gwEmptyListsWord);
  SetGeneralWord(gwEmptyListsWord, QStringLiteral("(none)"));
  auto form = Form();
  SetGeneralWord(gwEmptyListsWord, before);
  EXPECT_EQ(form->Panel1->text(), QStringLiteral("(none)"));
}

TEST_F(BatchProcessFormTest, TheListIsEditedWithItsButtons) {
  auto form = Form();
  form->show();
  EXPECT_TRUE(form->Panel1->isVisible());
  EXPECT_FALSE(form->StringGrid1->isVisible());
  EXPECT_EQ(form->Panel1->text(), QStringLiteral("(нет)"));
  for (QPushButton* button : {form->PropButton, form->UpButton, form->DownButton, form->DeleteButton,
                              form->NewButton, form->OkButton})
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
  edits = {{baSelect, QStringLiteral("/x/first.sel")},
           {baApply, QStringLiteral("/x/second.egs")},
           {baDelete, QString()}};
  for (int i = 0; i < 3; ++i) ClickWidget(form->AddButton);
  EXPECT_TRUE(form->StringGrid1->isVisible());
  EXPECT_FALSE(form->Panel1->isVisible());
  EXPECT_EQ(GridText(*form), QStringLiteral("Выбрать:first.sel Установить:second.egs Стереть: "));
  // Rows count from 1 here: with three actions the last is 3, which leaves Down nothing to do.
  EXPECT_EQ(form->CurrentRow(), 3) << "the new action is the current one";
  EXPECT_FALSE(form->DownButton->isEnabled());
  EXPECT_TRUE(form->UpButton->isEnabled());

  // Rows 2 and 3 change places and the current row goes along with the delete action, so the Prop
  // and Delete clicks that follow act on row 2.
  ClickWidget(form->UpButton);
  EXPECT_EQ(form->CurrentRow(), 2);
  EXPECT_EQ(GridText(*form), QStringLiteral("Выбрать:first.sel Стереть: Установить:second.egs "));
  edits = {{baSelect, QStringLiteral("/x/third.sel")}};
  ClickWidget(form->PropButton);
  EXPECT_EQ(GridText(*form), QStringLiteral("Выбрать:first.sel Выбрать:third.sel Установить:second.egs "));
  ClickWidget(form->DeleteButton);
  EXPECT_EQ(GridText(*form), QStringLiteral("Выбрать:first.sel Установить:second.egs "));
  // The options keep the full path, while the grid shows the bare file name.
  EXPECT_EQ(form->Options().Actions[1], (TBatchAction{baApply, QStringLiteral("/x/second.egs")}));

  // After No both actions remain, after Yes none. The question is recorded both times, hence the
  // two equal texts compared below.
  boxes.Answer = kIdNo;
  ClickWidget(form->NewButton);
  EXPECT_EQ(form->Options().Actions.size(), 2u);
  boxes.Answer = kIdYes;
  ClickWidget(form->NewButton);
  EXPECT_EQ(boxes.Texts, QStringList(2, QStringLiteral("Очистить список действий?")));
  EXPECT_TRUE(form->Options().Actions.empty());
  EXPECT_TRUE(form->Panel1->isVisible());
  EXPECT_FALSE(form->NewButton->isEnabled());
}

TEST_F(BatchProcessFormTest, TheSubsystemListIsOnlyForARunByList) {
  auto form = Form();
  form->show();
  // Root, A and B make three lines; the pump blocks are not subsystems and get none.
  ASSERT_EQ(form->CheckListBox1->count(), 3);
  EXPECT_EQ(form->CheckListBox1->item(1)->text(), QStringLiteral(":A"));
  EXPECT_FALSE(form->CheckListBox1->isEnabled());
  ClickWidget(form->RB_InSystemsByList);
  EXPECT_TRUE(form->CheckListBox1->isEnabled());
  form->CheckListBox1->item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(form->Options().SystemChecks, (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(form->Options().Checked("RB_InSystemsByList"));
}

TEST_F(BatchProcessFormTest, WithoutTargetsTheWindowStaysOpen) {
  auto form = Form();
  form->show();
  // OK is disabled while the list is empty, so one action is needed before the click can reach the
  // check for targets.
  edits = {{baDelete, QString()}};
  ClickWidget(form->AddButton);
  ClickWidget(form->OkButton);  // the open subsystems, and none is open
  EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("Нет ни одной подсистемы, в которой будут выполняться указанные действия")});
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->result(), 0);
}

// A select action without its criteria file does nothing: the run goes on
// with the other actions, so the delete after the empty select deletes what
// the first select chose.
TEST_F(BatchProcessFormTest, AnActionWithoutItsFileIsSkipped) {
  auto form = Form();
  form->show();
  edits = {{baSelect, PumpCriteria()}, {baSelect, QString()}, {baDelete, QString()}};
  ClickWidget(form->AddButton);
  ClickWidget(form->AddButton);
  ClickWidget(form->AddButton);
  // Without this choice the run would be for the open subsystems, and none is open.
  ClickWidget(form->RB_InAllSystems);
  ClickWidget(form->OkButton);
  EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("Пакетная обработка завершена")});
  EXPECT_EQ(form->result(), kIdOk);
  EXPECT_EQ(a->FirstChild, nullptr);
  EXPECT_EQ(b->FirstChild, nullptr);
}

TEST_F(BatchProcessFormTest, ARunEndsWithItsMessageAndClosesWithOk) {
  auto form = Form();
  form->show();
  edits = {{baSelect, PumpCriteria()}, {baDelete, QString()}};
  ClickWidget(form->AddButton);
  ClickWidget(form->AddButton);
  ClickWidget(form->RB_InAllSystems);
  ClickWidget(form->OkButton);
  EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("Пакетная обработка завершена")});
  EXPECT_EQ(form->result(), kIdOk);
  EXPECT_EQ(a->FirstChild, nullptr);
  EXPECT_EQ(b->FirstChild, nullptr);
  EXPECT_FALSE(form->ProgressBar1->isVisible());
}

TEST_F(BatchProcessFormTest, CancelStopsTheRunBeforeTheNextAction) {
  auto form = Form();
  form->show();
  edits = {{baSelect, PumpCriteria()}, {baDelete, QString()}};
  ClickWidget(form->AddButton);
  ClickWidget(form->AddButton);
  ClickWidget(form->RB_InAllSystems);
  // The form's Cancel is clicked when the run reaches A's delete.
  QPushButton* cancel = form->CancelButton;
  // The run goes on inside the click on OK, so this callback is where a second click can reach the
  // form in the middle of it.
  host.OnStep = [cancel](int32_t position) {
    if (position == 2) ClickWidget(cancel);
  };
  ClickWidget(form->OkButton);
  EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("Операция прервана")});
  EXPECT_EQ(form->result(), kIdOk) << "the run changed the scheme";
  EXPECT_NE(a->FirstChild, nullptr);
  EXPECT_NE(b->FirstChild, nullptr);
}

TEST_F(BatchProcessFormTest, ErrorsGoToTheErrorWindowInsteadOfTheMessage) {
  auto form = Form();
  form->show();
  // Just a path, the file is not created. Unlike an empty name, which is skipped, a named file
  // that cannot be loaded ends the run.
  const QString missing = dir.filePath("missing.sel");
  edits = {{baSelect, missing}, {baDelete, QString()}};
  ClickWidget(form->AddButton);
  ClickWidget(form->AddButton);
  ClickWidget(form->RB_InAllSystems);
  ClickWidget(form->OkButton);
  EXPECT_TRUE(boxes.Texts.isEmpty());
  // The one failure arrives as a single list of two lines: the heading with the path, then the
  // reason.
  ASSERT_EQ(errorWindow.ErrorLists.size(), 1u);
  EXPECT_EQ(errorWindow.ErrorLists[0], (QStringList{QStringLiteral("Ошибка загрузки: ") + missing,
                                            missing + QStringLiteral(": файл не существует")}));
  EXPECT_EQ(form->result(), kIdOk);
  EXPECT_NE(b->FirstChild, nullptr) << "the run ended in A";
}

TEST_F(BatchProcessFormTest, OptionsSavedAreLoadedByTheNextWindow) {
  const QString file = dir.filePath("run.set");
  {
    // This window is destroyed at the end of the block, so whatever the second one shows has come
    // through the file.
    auto form = Form();
    edits = {{baApply, dir.filePath("next.egs")}};
    ClickWidget(form->AddButton);
    ClickWidget(form->CB_RootBlock);
    ASSERT_TRUE(form->SaveOptions(file));
    // The next window reads this name while it is being built.
    LastBatchOptionsFile() = file;
  }
  auto form = Form();
  EXPECT_EQ(GridText(*form), QStringLiteral("Установить:next.egs "));
  EXPECT_TRUE(form->CB_RootBlock->isChecked());
  QFile bad(dir.filePath("bad.set"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // This one line is not a complete options file. The load has to refuse it without touching the
  // action list already shown.
  bad.write("EXPGROUPSEL\r\n");
  bad.close();
  EXPECT_FALSE(form->LoadOptions(bad.fileName(), true));
  EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("Неверный формат файла:\n") + bad.fileName()});
  EXPECT_EQ(GridText(*form), QStringLiteral("Установить:next.egs ")) << "a refused file changes nothing";
}

}  // namespace
