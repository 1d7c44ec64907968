/*
 * Drives the Lexigrid main window, its table frame and its option dialogs through menu actions,
 * keys, clicks and direct calls, then checks the source cells, labels, menu states and saved
 * files. The fixture gives a test its own installation folder and puts hooks in place of file
 * dialogs and message boxes, which take prepared answers from queues and record what was asked.
 * Application-modal forms are real: their reaction has to be queued with OnModal before the call
 * that opens them, because that call blocks until the dialog ends. Queues, hooks, interface
 * language and font replacement are process-wide state, so SetUp and TearDown put them back
 * between tests.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <deque>
#include <functional>

#include "platform/dialog_start_folder.h"
#include "platform/qt_dialog_language.h"
#include "source_records.h"
#include "tools/lexigrid/font_replacement_settings.h"
#include "tools/lexigrid/frame_texts.h"
#include "tools/lexigrid/interface_translation.h"
#include "tools/lexigrid/message_boxes.h"
#include "tools/lexigrid/table_generation.h"
#include "tools/lexigrid/table_library.h"
#include "tools/lexigrid/utf8_mem_ini_file.h"
#include "tools/lexigrid/ui/csv_import_form.h"
#include "tools/lexigrid/ui/file_dialog_settings.h"
#include "tools/lexigrid/ui/form_fonts.h"
#include "tools/lexigrid/ui/form_translation.h"
#include "tools/lexigrid/ui/main_form.h"
#include "tools/lexigrid/ui/table_cell_delegate.h"
#include "tools/lexigrid/ui/table_edit_frame.h"
#include "common/translation_file_builder.h"

namespace lexigrid {
namespace {

using namespace translation_test;

// Used up from the front, one answer per dialog. It lives at namespace scope because the hook is a
// free function and can't reach the fixture's members.
std::deque<QString> dialogAnswers;  // "" cancels
// Cancelled dialogs are recorded too, so the size is the number of dialogs asked for since SetUp.
std::vector<QString> dialogFolders;  // the folder each dialog started in

// Stands in for the file dialog. False means cancelled and leaves *path untouched; an exhausted
// queue cancels as well, so a test that prepares no answer doesn't hang on a real dialog.
bool AnswerFileDialog(const TFileDialogSettings&, const QString& folder, const QString&, QString* path) {
  dialogFolders.push_back(folder);
  if (dialogAnswers.empty()) return false;
  const QString answer = dialogAnswers.front();
  dialogAnswers.pop_front();
  // The empty answer has already been popped, so a cancel takes its own place in the queue and the
  // next dialog gets the next answer.
  if (answer.isEmpty()) return false;
  *path = answer;
  return true;
}

// The test a wait for a modal dialog belongs to: a wait whose dialog never
// came ends with its test and never acts on a later test's dialog.
int modalWaitTest = 0;

// Runs `act` on the modal dialog once it is shown, while the test that
// asked runs.
void OnModal(std::function<void(QWidget*)> act, int test = modalWaitTest) {
  // A zero timer fires only once an event loop runs, which for a blocking dialog is the loop
  // inside its exec(). Until a modal widget exists the callback queues itself again. The default
  // for `test` is read at the call, so the lambda holds the number of the test that asked and can
  // compare it later.
  QTimer::singleShot(0, [act, test] {
    if (test != modalWaitTest) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      OnModal(act, test);
      return;
    }
    // This runs inside the dialog's own event loop: the statement that opened the dialog has not
    // returned yet and goes on only after `act` has ended the dialog.
    act(modal);
  });
}

// An installation in a temporary folder, message boxes answered from a list.
class LexigridWindowsTest : public ::testing::Test {
 protected:
  // Only the folder of the program is created, not the program file. Its path is what the window
  // gets as first argument and what places the settings and language files under the same root.
  void SetUp() override {
    program_ = dir_.path() + "/root/Bin/Linux64/Lexigrid";
    ASSERT_TRUE(QDir().mkpath(dir_.path() + "/root/Bin/Linux64"));
    SetFileDialogHook(AnswerFileDialog);
    dialogAnswers.clear();
    dialogFolders.clear();
    // A box is stored as "text | caption | flags", the form the expectations compare with. Without
    // a prepared answer the result is 2, which the tests use as Cancel, so an unexpected question
    // shows up as a refused action and an extra entry in boxes_.
    SetMessageBoxPresenter([this](const QString& text, const QString& caption, int32_t flags) {
      boxes_.push_back(text + " | " + caption + " | " + QString::number(flags));
      if (answers_.empty()) return 2;
      const int32_t answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
  }
  // The presenter captured `this`, so it has to be removed before the fixture object is destroyed.
  // The new test number makes a wait that is still queued drop out at its next turn.
  void TearDown() override {
    ++modalWaitTest;
    SetMessageBoxPresenter(nullptr);
    SetFileDialogHook(nullptr);
    // These globals are set by tests directly or by a window that finds a language file; left in
    // place, they would translate or restyle the forms of the next test.
    InterfaceLanguage.clear();
    TranslationFilePath.clear();
    FontReplacement = {};
  }
  QString Path(const QString& name) const { return dir_.path() + "/" + name; }
  // The platform folder is not part of the settings path: root/Bin/Linux64/Lexigrid keeps its
  // settings in root/UserData/Bin/Lexigrid.ini.
  QString SettingsFile() const { return dir_.path() + "/root/UserData/Bin/Lexigrid.ini"; }
  // Creates missing parent folders first. A failed ASSERT leaves only this helper, not the calling
  // test. The bytes reach the disk when `file` is destroyed at the end.
  void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Deleted with its contents when the fixture object goes, after TearDown, so files of one test
  // can't be seen by another.
  QTemporaryDir dir_;
  QString program_;
  std::deque<int32_t> answers_;
  std::vector<QString> boxes_;
};

// The form is not shown here, so isVisible() would be false for its child widgets whatever their
// state; isHidden() tells whether a widget itself was hidden.
TEST_F(LexigridWindowsTest, AnEmptyDocumentHidesTheGridAndDisablesItsCommands) {
  TMainForm form({program_});
  EXPECT_EQ(form.pos(), QPoint(192, 121));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Таблица интерполяции"));
  TTableEditFrame* frame = form.TableEditFrame1;
  EXPECT_TRUE(frame->DrawGrid1->isHidden());
  EXPECT_FALSE(frame->P_NoneCaption->isHidden());
  EXPECT_EQ(frame->P_NoneCaption->text(), QStringLiteral("(нет)"));
  for (QAction* a : {form.M_ColParams, form.M_Info, form.M_DeleteRecord, form.M_DeleteColumn, form.M_SortByArgs,
                     form.M_Save, form.M_SaveAs, form.M_FindEmptyArg, form.M_MarkEqualArgs, form.M_FindNextEqArgs,
                     form.M_CreateTable})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(form.M_AddRecord->isEnabled());
  // This is the visibility of an action, which, unlike a widget's, does not depend on the window
  // being shown.
  EXPECT_FALSE(form.M_ExportCSV->isVisible());

  // The first record in an empty document also creates one argument and one value column, which is
  // what makes the grid appear and Save available.
  form.M_AddRecord->trigger();
  EXPECT_FALSE(frame->DrawGrid1->isHidden());
  EXPECT_EQ(form.Source.ArgumentCount(), 1);
  EXPECT_EQ(form.Source.ValueCount(), 1);
  EXPECT_TRUE(form.M_Save->isEnabled());
  EXPECT_TRUE(form.M_CreateTable->isEnabled());
  EXPECT_TRUE(frame->Document.Modified);
  // Columns without records hide the grid again.
  form.M_DeleteRecord->trigger();
  // One argument and one value column remain after the deletion, so it is the record count that
  // decides here, not the column count.
  EXPECT_TRUE(frame->DrawGrid1->isHidden());
  EXPECT_FALSE(form.M_Save->isEnabled());
}

TEST_F(LexigridWindowsTest, TheMenuHandlersDoWhatTheirItemsDo) {
  TMainForm form({program_});
  form.show();
  TTableEditFrame* frame = form.TableEditFrame1;
  // A handler and the counts expected after it. The steps build on each other: a row's numbers
  // hold only if the rows before it have run in this order.
  struct TStep {
    void (TMainForm::*handler)();
    int32_t arguments, values, records;
  };
  const TStep steps[] = {
      {&TMainForm::M_AddRecordClick, 1, 1, 1},      // the first record brings a column of each kind
      {&TMainForm::M_AddRecordClick, 1, 1, 2},
      {&TMainForm::M_AddArgumentColClick, 2, 1, 2},
      {&TMainForm::M_AddValueColClick, 2, 2, 2},
      {&TMainForm::M_SortByArgsClick, 2, 2, 2},
      {&TMainForm::M_DeleteRecordClick, 2, 2, 1},
  };
  for (const TStep& step : steps) {
    (form.*step.handler)();
    // The handlers are called directly instead of through their actions, so the menu state is
    // refreshed explicitly after a step.
    form.UpdateMenuItems();
    EXPECT_EQ(form.Source.ArgumentCount(), step.arguments);
    EXPECT_EQ(form.Source.ValueCount(), step.values);
    EXPECT_EQ(form.Source.RecordCount(), step.records);
  }
  EXPECT_TRUE(frame->Document.Modified);
  // The panel switches flip their items' marks and show their panels.
  const bool infoShown = form.M_Info->isChecked();
  // The first state is read rather than assumed, and two clicks must lead back to it. Panel
  // visibility can be compared with the mark only because the form was shown.
  form.M_InfoClick();
  EXPECT_NE(form.M_Info->isChecked(), infoShown);
  EXPECT_EQ(frame->InfoPanel->isVisible(), form.M_Info->isChecked());
  form.M_InfoClick();
  EXPECT_EQ(form.M_Info->isChecked(), infoShown);
}

TEST_F(LexigridWindowsTest, CellsAreEditedInTheGridWithKeys) {
  TMainForm form({program_});
  form.show();
  // The editor's focus is the application's only in the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  TTableEditFrame* frame = form.TableEditFrame1;
  // The argument cell holds 1234.5678 but shows 1234.57. The difference between stored and shown
  // value is what the edits below depend on.
  FillSource(form.Source, 1, 1, {{1234.5678, 5}}, 2);
  frame->UpdateGrid(true);
  QTableView* grid = frame->DrawGrid1;
  ASSERT_EQ(grid->model()->index(0, 0).data().toString(), "1234.57");
  // GoTo takes row and column counted from 1, while Source.GetCell and the model's index count
  // from 0: this position is cell (0, 0).
  frame->GoTo(1, 1);
  grid->setFocus();
  // Replaces the text of the current cell through its real editor: select everything, erase, type,
  // and commit with Return. Events are processed before looking for the editor, because it is
  // found as the focus widget, and again after Return so that the commit and the cursor move are
  // done. The ASSERT leaves only the lambda.
  auto type = [&](const QString& text) {
    QApplication::processEvents();
    grid->edit(grid->currentIndex());
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  };
  // 1234.571 would be shown as 1234.57, just like the stored 1234.5678, so it does not count as a
  // change: the full precision stays and the document is not modified. Return moves the cursor on
  // all the same, hence the second GoTo.
  type("1234.571");
  EXPECT_EQ(form.Source.GetCell(0, 0), 1234.5678);
  EXPECT_FALSE(frame->Document.Modified);
  EXPECT_EQ(frame->CurrentCol(), 2);
  frame->GoTo(1, 1);
  ASSERT_EQ(frame->CurrentCol(), 1);
  // 1234.58 differs from the shown text, so it is stored, and both the document and the generated
  // table are marked as changed.
  type("1234.58");
  EXPECT_DOUBLE_EQ(form.Source.GetCell(0, 0), 1234.58);
  EXPECT_TRUE(frame->Document.Modified);
  EXPECT_TRUE(frame->Document.TableOutOfDate);
  // Enter moved on to the next cell.
  EXPECT_EQ(frame->CurrentCol(), 2);
  // Typed into column 2, where Return has left the cursor. Erasing a cell stores the source's
  // EmptyValue, and the model shows that value as an empty text.
  type("");
  EXPECT_EQ(form.Source.GetCell(0, 1), form.Source.EmptyValue);
  EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "");
}

// Left alignment keeps the leading digits in view when a number is cut off; a number that fits
// stays right-aligned.
TEST_F(LexigridWindowsTest, AValueTooWideForItsCellIsDrawnFromTheLeft) {
  TMainForm form({program_});
  TTableEditFrame* frame = form.TableEditFrame1;
  FillSource(form.Source, 1, 1, {{123456789012.5, 1}}, 3);
  frame->UpdateGrid(true);
  QTableView* grid = frame->DrawGrid1;
  // Asks the delegate how it would lay out a cell of record 0 at a given width, without painting.
  // With another kind of delegate the result is an empty alignment, so the expectations fail
  // instead of the test crashing.
  auto alignment = [grid](int column, int width) {
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.rect = QRect(0, 0, width, 19);
    auto* delegate = dynamic_cast<TTableCellDelegate*>(grid->itemDelegate());
    if (!delegate) return Qt::Alignment();
    delegate->initStyleOption(&option, grid->model()->index(0, column));
    return option.displayAlignment & Qt::AlignHorizontal_Mask;
  };
  // The same value, 123456789012.5, is asked for at 30 and at 400 pixels, so the width alone
  // changes the result.
  EXPECT_EQ(alignment(0, 30), Qt::AlignLeft);
  EXPECT_EQ(alignment(0, 400), Qt::AlignRight);
  EXPECT_EQ(alignment(1, 400), Qt::AlignRight);
}

// Follows one table through its states: created, still valid after a row move, out of date after a
// column move. The panel's labels must follow the last state.
TEST_F(LexigridWindowsTest, GenerationFillsTheInfoPanelAndMovingRowsKeepsTheTable) {
  TMainForm form({program_});
  form.show();
  TTableEditFrame* frame = form.TableEditFrame1;
  FillSource(form.Source, 1, 1, {{0, 0}, {1, 1}, {2, 4}});
  frame->UpdateGrid(true);
  form.UpdateMenuItems();
  form.M_Info->trigger();
  EXPECT_TRUE(frame->InfoPanel->isVisible());
  // Queued before the trigger, since M_CreateTable opens the options dialog and waits there;
  // Button3 is its OK.
  OnModal([](QWidget* options) { static_cast<TCSVImportForm*>(options)->Button3->click(); });
  form.M_CreateTable->trigger();
  EXPECT_FALSE(frame->Document.TableOutOfDate);
  EXPECT_EQ(frame->MsgLabel1->text(), QStringLiteral("Интерполяционная таблица создана: 3"));
  EXPECT_EQ(frame->MsgLabel2->text(), QStringLiteral("Восстановлено отсчетов: 0"));
  // Rows count from 1: record {0, 0} goes from row 1 to row 3, which is record index 2 in the
  // source. The order of records does not affect the table, so it stays up to date, and the cursor
  // follows the moved row.
  frame->DrawGrid1RowMoved(1, 3);
  EXPECT_FALSE(frame->Document.TableOutOfDate);
  EXPECT_EQ(frame->CurrentRow(), 3);
  EXPECT_EQ(RecordCells(form.Source, 2), (std::vector<double>{0, 0}));
  // A column move does touch what the table was made from, so the table turns out of date and the
  // second label gives the reason.
  frame->DrawGrid1ColumnMoved(2, 1);
  EXPECT_TRUE(frame->Document.TableOutOfDate);
  EXPECT_EQ(frame->MsgLabel1->text(), QStringLiteral("Интерполяционная таблица не создана"));
  EXPECT_EQ(frame->MsgLabel2->text(), QStringLiteral("Исходные данные изменились"));
}

// The value of the second record is empty, so generation must stop there and put the cursor on
// that cell: record index 1, cell index 1 is row 2, column 2 in the grid's count.
TEST_F(LexigridWindowsTest, AFailedGenerationExplainsItselfAndGoesToTheRecord) {
  TMainForm form({program_});
  form.show();
  TTableEditFrame* frame = form.TableEditFrame1;
  FillSource(form.Source, 1, 1, {{0, 0}, {1, kEmptyCell}});
  frame->UpdateGrid(true);
  OnModal([](QWidget* options) { static_cast<TCSVImportForm*>(options)->Button3->click(); });
  // Called directly to get the result. The options dialog still comes first, so its OK has to be
  // queued even for data that can't be used.
  EXPECT_FALSE(frame->CreateTable(nullptr));
  EXPECT_EQ(frame->MsgLabel2->text(), QStringLiteral("В таблице есть пустые аргументы или значения"));
  EXPECT_EQ(frame->CurrentRow(), 2);
  EXPECT_EQ(frame->CurrentCol(), 2);
  // A cancelled options dialog changes nothing.
  OnModal([](QWidget* options) { static_cast<TCSVImportForm*>(options)->Button4->click(); });
  // False stands for a cancelled dialog as well as for a failed generation; the return value alone
  // does not tell them apart.
  EXPECT_FALSE(frame->CreateTable(nullptr));
}

TEST_F(LexigridWindowsTest, CreatingATableShowsItsOutcomeInTheInformationPanel) {
  TMainForm form({program_});
  form.show();
  TTableEditFrame* frame = form.TableEditFrame1;
  FillSource(form.Source, 1, 1, {{0, 0}, {1, 1}, {2, 4}});
  frame->UpdateGrid(true);
  form.UpdateMenuItems();
  // Both must be off beforehand, otherwise the checks after the creation would pass without the
  // panel having been opened by it.
  ASSERT_FALSE(form.M_Info->isChecked());
  ASSERT_FALSE(frame->InfoPanel->isVisible());
  // OK in the options dialog, by the mouse.
  OnModal([](QWidget* options) {
    // Sends press and release to the middle of the button, so the dialog is closed through mouse
    // handling rather than by a direct click() call.
    QPushButton* ok = static_cast<TCSVImportForm*>(options)->Button3;
    QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
  });
  form.M_CreateTable->trigger();
  EXPECT_TRUE(form.Table.HoldsData());
  EXPECT_TRUE(form.M_Info->isChecked());
  EXPECT_TRUE(frame->InfoPanel->isVisible());
  EXPECT_EQ(frame->MsgLabel1->text(), QStringLiteral("Интерполяционная таблица создана: 3"));
  // The panel's own button closes it again; the next table opens it anew.
  QTest::mouseClick(frame->SpeedButton1, Qt::LeftButton);
  // The panel's button and the menu mark must stay in step: closing the panel by its own button
  // also clears M_Info.
  EXPECT_FALSE(frame->InfoPanel->isVisible());
  EXPECT_FALSE(form.M_Info->isChecked());
  // A cancelled options dialog tells nothing and opens nothing.
  OnModal([](QWidget* options) { static_cast<TCSVImportForm*>(options)->Button4->click(); });
  form.M_CreateTable->trigger();
  EXPECT_FALSE(frame->InfoPanel->isVisible());
}

TEST_F(LexigridWindowsTest, NewGivesAnEmptyTableAfterTheQuestion) {
  // The first line holds the headers, which leaves two records after the import.
  WriteFile(Path("points.csv"), "x,y\n0,1\n1,2\n");
  TMainForm form({program_});
  form.show();
  QApplication::setActiveWindow(&form);
  // The shortcut pressed below is delivered only in an active window, so the test waits for that
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  TTableEditFrame* frame = form.TableEditFrame1;
  dialogAnswers = {Path("points.csv")};
  OnModal([](QWidget* dialog) { static_cast<TCSVImportForm*>(dialog)->Button1->click(); });
  form.M_ImportCSV->trigger();
  ASSERT_EQ(form.Source.RecordCount(), 2);
  frame->SetRemarkText(QStringLiteral("заметка"));
  ASSERT_TRUE(frame->Document.Modified);
  ASSERT_FALSE(form.M_New->shortcut().isEmpty());
  // Goes through the shortcut instead of triggering the action, so a lost or ambiguous Ctrl+N
  // would be noticed.
  auto pressNew = [&form] { QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier); };
  // Cancel keeps everything.
  answers_ = {2};
  pressNew();
  ASSERT_EQ(boxes_.size(), 1u);
  // Only the start is compared, because the caption and the flags follow the text in the same
  // string.
  EXPECT_TRUE(boxes_[0].startsWith(FrameText(ftWarningNotSaved))) << boxes_[0].toStdString();
  EXPECT_EQ(form.Source.RecordCount(), 2);
  EXPECT_TRUE(frame->Document.Modified);
  // No: an empty table, no file, the title alone.
  answers_ = {7};
  pressNew();
  EXPECT_EQ(boxes_.size(), 2u);
  // New drops the columns too, not just the records, and also the remark and the file name; the
  // title loses its file part.
  EXPECT_EQ(form.Source.RecordCount(), 0);
  EXPECT_EQ(form.Source.ArgumentCount(), 0);
  EXPECT_FALSE(frame->Document.Modified);
  EXPECT_TRUE(frame->Document.FileName.isEmpty());
  EXPECT_TRUE(frame->RemarkText().isEmpty());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Таблица интерполяции"));
  EXPECT_TRUE(frame->DrawGrid1->isHidden());
  EXPECT_FALSE(form.M_Save->isEnabled());
  // Nothing unsaved: no question.
  pressNew();
  // Still the two boxes from before: an unmodified document is replaced without asking.
  EXPECT_EQ(boxes_.size(), 2u);
}

// Checks the order of choice for the start folder: the folder of the open table, then the last
// folder used, then the documents folder.
TEST_F(LexigridWindowsTest, FileDialogsStartInTheTablesTheLastOrTheDocumentsFolder) {
  // With neither a file nor a last folder the function returns its fallback. It must lie outside
  // the temporary folder, or the first expectation could not be told from the later ones.
  const QString documents = DialogStartFolder(QString(), QString());
  ASSERT_FALSE(documents.startsWith(dir_.path()));
  TMainForm form({program_});
  form.show();
  form.M_AddRecord->trigger();
  // Nothing has been opened or saved yet, so this dialog must start in the fallback; cancelling it
  // leaves the document without a file.
  dialogAnswers = {""};
  form.M_SaveAs->trigger();
  ASSERT_EQ(dialogFolders.size(), 1u);
  EXPECT_EQ(dialogFolders[0], documents);
  ASSERT_TRUE(QDir().mkpath(Path("work")));
  dialogAnswers = {Path("work/t.mit")};
  form.M_SaveAs->trigger();
  ASSERT_TRUE(QFile::exists(Path("work/t.mit")));
  dialogAnswers = {""};
  form.M_SaveAs->trigger();
  ASSERT_EQ(dialogFolders.size(), 3u);
  // Index 2 is the third Save as: the second one saved t.mit, so the third starts in that file's
  // folder, given with a trailing slash.
  EXPECT_EQ(dialogFolders[2], Path("work/"));
  // A new table has no file: the last folder used.
  form.M_New->trigger();
  dialogAnswers = {""};
  form.M_Load->trigger();
  ASSERT_EQ(dialogFolders.size(), 4u);
  // Compared as QDir because the two paths may differ in the trailing slash while naming the same
  // folder.
  EXPECT_EQ(QDir(dialogFolders[3]), QDir(Path("work")));
}

TEST_F(LexigridWindowsTest, FileDialogsSpeakTheInterfaceLanguageAndNameTheirFilesOnce) {
  TMainForm form({program_});
  form.show();
  // Without the hook the real QFileDialog opens, which the modal wait can then inspect.
  SetFileDialogHook(nullptr);
  QStringList filters;
  QStringList buttons;
  // Capturing by reference works because the trigger below does not return before this callback
  // has closed the dialog. Filters and button texts are copied out while the dialog still exists.
  OnModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    for (QPushButton* button : dialog->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
      buttons << button->text();
    dialog->reject();
  });
  form.M_Load->trigger();
  // Qt's English texts again for the tests that follow (a name that is no
  // language removes the translations the window installed).
  InstallQtDialogTranslations("none");
  // The built-in texts are Russian, and so are Qt's own.
  EXPECT_EQ(filters.value(0), QStringLiteral("Файлы интерполяционных таблиц (*.mit)"));
  EXPECT_EQ(filters.value(1), QStringLiteral("Все файлы (*.*)"));
  // The accelerator mark may or may not be in the button's text, so both spellings are accepted.
  EXPECT_TRUE(buttons.contains(QStringLiteral("&Открыть")) || buttons.contains(QStringLiteral("Открыть")))
      << buttons.join(u',').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Отмена"))) << buttons.join(u',').toStdString();
}

TEST_F(LexigridWindowsTest, SearchesAskBeforeWrappingAround) {
  TMainForm form({program_});
  form.show();
  TTableEditFrame* frame = form.TableEditFrame1;
  // One argument and two values per record; the only empty cell is the second value of the first
  // record, that is row 1, column 3.
  FillSource(form.Source, 1, 2, {{0, 1, kEmptyCell}, {1, 1, 1}, {2, 2, 2}});
  frame->UpdateGrid(true);
  // From the last row a forward search finds nothing more, so it has to ask before starting again
  // at the top. Answer 2 leaves the cursor at row 3; answer 1 lets it reach the empty cell.
  frame->GoTo(3, 1);
  answers_ = {2};
  frame->FindEmptyArg(false, true);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].endsWith(QStringLiteral(" | Поиск | 33")));
  EXPECT_EQ(frame->CurrentRow(), 3);
  answers_ = {1};
  frame->FindEmptyArg(false, true);
  EXPECT_EQ(frame->CurrentRow(), 1);
  EXPECT_EQ(frame->CurrentCol(), 3);  // the empty value's column

  // Equal arguments are marked and the cursor goes to the first of them.
  form.Source.SetCell(2, 0, 1.04);
  // The arguments are now 0, 1 and 1.04, and 1.04 counts as equal to 1, so equality is not exact.
  // The cursor goes to row 2, the first of the pair, whose mark is in header section 1 because
  // sections count from 0.
  EXPECT_TRUE(frame->MarkEqualArgs(true));
  EXPECT_EQ(frame->CurrentRow(), 2);
  EXPECT_EQ(frame->DrawGrid1->model()->headerData(1, Qt::Vertical).toString(), ">>");
  EXPECT_EQ(frame->DrawGrid1->model()->headerData(0, Qt::Vertical).toString(), "");
  form.Source.SetCell(2, 0, 2);
  // The two wrap questions from above are dropped, so the single box expected next can only come
  // from this search. With arguments 0, 1 and 2 nothing is equal and the result is false.
  boxes_.clear();
  EXPECT_FALSE(frame->MarkEqualArgs(true));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], QStringLiteral("В таблице нет записей с одинаковыми аргументами | Поиск | 64"));
}

TEST_F(LexigridWindowsTest, ColumnsStayInTheirGroupWhenMoved) {
  TMainForm form({program_});
  TTableEditFrame* frame = form.TableEditFrame1;
  FillSource(form.Source, 1, 2, {{1, 2, 3}});
  frame->UpdateGrid(true);
  // Column 1 belongs to the argument, so the move stops at column 2, the first place of the value
  // group: {1, 2, 3} becomes {1, 3, 2}, not {3, 1, 2}.
  frame->DrawGrid1ColumnMoved(3, 1);  // the second value onto the argument
  EXPECT_EQ(RecordCells(form.Source, 0), (std::vector<double>{1, 3, 2}));
  EXPECT_EQ(frame->CurrentCol(), 2);
  // The header joins the place within the group and the column's name. The name travels with the
  // column while the place is counted anew, so y1 now stands at 0 and y0 at 1. The two parts are
  // also available separately under UserRole and UserRole + 1.
  EXPECT_EQ(frame->DrawGrid1->model()->headerData(1, Qt::Horizontal).toString(), "0  y1");
  EXPECT_EQ(frame->DrawGrid1->model()->headerData(2, Qt::Horizontal, Qt::UserRole).toString(), "1");
  EXPECT_EQ(frame->DrawGrid1->model()->headerData(2, Qt::Horizontal, Qt::UserRole + 1).toString(), "y0");
}

// The dialog keeps pointers to `source`, `table` and `settings`; they are declared before it and
// so outlive it. They have to be set before exec().
TEST_F(LexigridWindowsTest, TheProgressDialogOnlyClosesWhenItsWorkerEnds) {
  TMultiTableSource source;
  FillSource(source, 1, 1, {{0, 0}, {1, 1}});
  TMultiTable table;
  TMultiTableCreateSettings settings;
  TCSVImportForm progress(nullptr, cmCreateProgress);
  EXPECT_FALSE(progress.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(progress.windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_EQ(progress.windowTitle(), QStringLiteral("Идет создание таблицы..."));
  progress.Source = &source;
  progress.Table = &table;
  progress.Settings = &settings;
  // Cancel pressed before the first report: the worker stops with code 7.
  progress.Button2Click();
  EXPECT_EQ(progress.Label5->text(), QStringLiteral("Отмена создания таблицы..."));
  EXPECT_FALSE(progress.Button2->isEnabled());
  // Neither Escape nor a direct reject() may close the dialog while the worker is still using the
  // source and the table.
  OnModal([](QWidget* dialog) {
    QTest::keyClick(dialog, Qt::Key_Escape);
    static_cast<QDialog*>(dialog)->reject();
    EXPECT_TRUE(dialog->isVisible());
  });
  EXPECT_EQ(progress.exec(), 2);
  EXPECT_EQ(progress.ResultCode, 7);
  EXPECT_FALSE(table.HoldsData());
}

// The two spin boxes split a fixed number of fields, and either side keeps at least one. Five
// fields start as 2 + 3 with a maximum of 4; a step up on one side takes one from the other.
TEST_F(LexigridWindowsTest, TheColumnCountsAlwaysAddUp) {
  TCSVImportForm form(nullptr, cmCsvColumns);
  form.SetFieldCount(5);
  EXPECT_EQ(form.Label2->text(), "5");
  EXPECT_EQ(form.Edit1->value(), 2);
  EXPECT_EQ(form.Edit2->value(), 3);
  EXPECT_EQ(form.Edit1->maximum(), 4);
  form.Edit1->setFocus();
  form.Edit1->stepUp();
  EXPECT_EQ(form.Edit2->value(), 2);
  form.Edit2->stepUp();
  EXPECT_EQ(form.Edit1->value(), 2);
  // With two fields only 1 + 1 is possible, so the earlier 2 + 3 must be cut down along with the
  // maximum.
  form.SetFieldCount(2);
  EXPECT_EQ(form.Edit1->value(), 1);
  EXPECT_EQ(form.Edit2->maximum(), 1);

  int32_t a = 0, v = 0;
  // The header flag works both ways: its value on entry sets the check box, and the user's choice
  // comes back in it.
  bool header = true;
  OnModal([](QWidget* dialog) {
    auto* form = static_cast<TCSVImportForm*>(dialog);
    EXPECT_TRUE(form->CB_FirstLineHeaders->isChecked());
    form->Edit1->setValue(3);
    QTest::mouseClick(form->CB_FirstLineHeaders, Qt::LeftButton);
    form->Button1->click();
  });
  EXPECT_TRUE(AskCsvColumns(5, a, v, header));
  // Setting Edit1 to 3 leaves 5 - 3 = 2 for the values, though Edit2 was not touched.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(v, 2);
  EXPECT_FALSE(header);
}

// The whole path of a table: CSV import, generation, saving, and loading in a second window
// through the command line.
TEST_F(LexigridWindowsTest, ImportGenerateSaveAndReopen) {
  WriteFile(Path("points.csv"), "x,z,y\n0,0,1\n0,1,2\n1,0,3\n1,1,4\n");
  QString saved;
  {
    TMainForm form({program_});
    form.show();
    dialogAnswers = {Path("points.csv")};
    // Accepts the proposed split of the three fields: two arguments, x and z, and one value, y.
    OnModal([](QWidget* dialog) { static_cast<TCSVImportForm*>(dialog)->Button1->click(); });
    form.M_ImportCSV->trigger();
    ASSERT_EQ(form.Source.ArgumentCount(), 2);
    ASSERT_EQ(form.Source.RecordCount(), 4);
    OnModal([](QWidget* options) { static_cast<TCSVImportForm*>(options)->Button3->click(); });
    form.M_CreateTable->trigger();
    ASSERT_TRUE(form.Table.HoldsData());
    dialogAnswers = {Path("points.mit")};
    // The document has no file yet, so Save asks for a name and takes the answer just queued.
    form.M_Save->trigger();
    EXPECT_FALSE(form.TableEditFrame1->Document.Modified);
    EXPECT_TRUE(boxes_.empty());
    form.close();
  }
  TMainForm again({program_, Path("points.mit")});
  EXPECT_EQ(again.windowTitle(), QStringLiteral("Таблица интерполяции - points.mit"));
  EXPECT_EQ(again.Source.RecordCount(), 4);
  EXPECT_TRUE(again.Table.HoldsData());
  EXPECT_FALSE(again.TableEditFrame1->Document.TableOutOfDate);
  // A file given on the command line also sets the last folder, as if it had been chosen in a
  // dialog.
  EXPECT_EQ(again.TableEditFrame1->Document.LastDir, dir_.path() + "/");
}

// Yes to the question leads to the save dialog; cancelling that must cancel the closing too, or
// the changes would be lost. Settings are written only by a close that goes through, hence no ini
// file yet.
TEST_F(LexigridWindowsTest, YesAndACancelledSaveDialogKeepTheWindowOpen) {
  TMainForm form({program_});
  form.show();
  form.M_AddRecord->trigger();
  answers_ = {6};
  dialogAnswers = {""};
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.TableEditFrame1->Document.Modified);
  EXPECT_FALSE(QFile::exists(SettingsFile()));
  // No gives up the changes and lets the window close.
  answers_ = {7};
  EXPECT_TRUE(form.close());
}

TEST_F(LexigridWindowsTest, TheWindowKeepsItsSettings) {
  {
    TMainForm form({program_});
    form.show();
    form.M_AddRecord->trigger();
    form.M_Info->trigger();
    // Cleared by hand so that close() asks nothing; the question would otherwise get the default
    // answer 2 and keep the window open.
    form.TableEditFrame1->Document.Modified = false;
    form.move(30, 40);
    ASSERT_TRUE(form.close());
  }
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(SettingsFile()));
  // ReadValue tells whether a key exists, whereas ReadString with a default would hide a missing
  // one.
  for (const char* key : {"Left", "Top", "Width", "Height", "Max", "ColParams", "Info"}) {
    QString value;
    EXPECT_TRUE(ini.ReadValue("Window", key, value)) << key;
  }
  QString lastDir;
  EXPECT_TRUE(ini.ReadValue("Data", "LastDir", lastDir));
  EXPECT_EQ(ini.ReadString("Window", "Info", ""), "1");
  EXPECT_EQ(ini.ReadString("Window", "ColParams", ""), "0");
  // A new window for the same program path reads the file just written, so its panel marks must
  // match the first window's.
  TMainForm again({program_});
  EXPECT_TRUE(again.M_Info->isChecked());
  EXPECT_FALSE(again.M_ColParams->isChecked());
}

// The file is loaded while the window is constructed, so the box is already there on the next
// line. The failed name does not get into the title.
TEST_F(LexigridWindowsTest, ACommandLineFileThatCannotBeLoadedIsReported) {
  TMainForm form({program_, Path("none.mit")});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], QStringLiteral("Ошибка загрузки:\n") + Path("none.mit") +
                           QStringLiteral(" | Таблица интерполяции | 16"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Таблица интерполяции"));
}

TEST_F(LexigridWindowsTest, FormsAreTranslatedByComponent) {
  const QString bin = Path("t.bin");
  // Texts are grouped by form class and then by component name. The checks below show the codes at
  // work: 1 is the text, 3 the hint, 7 the list entries, and an 'I' record supplies a number that
  // becomes text.
  ASSERT_TRUE(WriteBytes(bin, TranslationFileBytes({
                                  {"TTestForm",
                                   {{"TTestForm", {{1, 'S', "Caption"}}},
                                    {"Label1", {{1, 'I', "", -5}, {3, 'S', "hint"}}},
                                    {"Sep", {{1, 'S', "not a separator"}}},
                                    {"Combo", {{7, 'S', "1=Two\n5=X"}}},
                                    {"Slider", {{1, 'S', "untouched"}}},
                                    {"Inner", {{1, 'S', "inner"}}}}},
                                  {"TInnerFrame", {{"Inner", {{1, 'S', "framed"}}}}},
                              })));
  TranslationFilePath = bin;
  InterfaceLanguage = "Test";
  QDialog form;
  form.setWindowTitle("design");
  auto* label = new QLabel("label", &form);
  // The object name is the key by which a component finds its texts; Qt's own class or the
  // variable name plays no part.
  label->setObjectName("Label1");
  auto* sep = new QAction(&form);
  sep->setObjectName("Sep");
  sep->setSeparator(true);
  auto* combo = new QComboBox(&form);
  combo->setObjectName("Combo");
  combo->addItems({"a", "b", "c"});
  auto* slider = new QScrollArea(&form);
  slider->setObjectName("Slider");
  auto* inner = new QWidget(&form);
  // This property marks a nested frame. The outer form's translation must stop at it, although its
  // group does have an entry named Inner; the frame is translated under its own class name
  // instead.
  inner->setProperty("lexigridFrame", true);
  auto* innerLabel = new QLabel("design", inner);
  innerLabel->setObjectName("Inner");
  TInterfaceGroupHolder holder;
  TranslateForm(holder, &form, "TTestForm", nullptr, nullptr);
  EXPECT_EQ(form.windowTitle(), "Caption");
  EXPECT_EQ(label->text(), "-5");
  EXPECT_EQ(label->toolTip(), "hint");
  EXPECT_TRUE(sep->isSeparator());
  EXPECT_EQ(combo->count(), 3);
  // The list text names entries by index: "1=Two" replaces "b", and "5=X" lies beyond the three
  // entries and is ignored instead of extending the list.
  EXPECT_EQ(combo->itemText(1), "Two");
  EXPECT_EQ(innerLabel->text(), "design");
  EXPECT_FALSE(slider->property("caption").isValid());
  EXPECT_TRUE(slider->toolTip().isEmpty());
  TranslateForm(holder, inner, "TInnerFrame", nullptr, nullptr);
  // The second call translates only the frame; the caption set by the first one stays.
  EXPECT_EQ(innerLabel->text(), "framed");
  EXPECT_EQ(form.windowTitle(), "Caption");
}

TEST_F(LexigridWindowsTest, TheWindowIsTranslatedWhenALanguageIsChosen) {
  // Here the language is found through the installation's own files: the ini names it, and the
  // name selects the folder with the translation file.
  WriteFile(dir_.path() + "/root/UserData/Language.ini", "[Language]\r\nLanguage=English\r\n");
  WriteFile(dir_.path() + "/root/Interface/Language/English/Bin/Lexigrid.bin",
            TranslationFileBytes({{"General",
                                   {{"_Title", {{1, 'S', "Table editor"}}},
                                    {"_CancelButton", {{1, 'S', "Cancel"}}},
                                    {"WarningNotSaved", {{2, 'S', "Save changes?"}}}}},
                                  {"TMainForm",
                                   {{"M_Load", {{1, 'S', "Open..."}}},
                                    {"M_File", {{1, 'S', "File"}}},
                                    {"M_Check", {{1, 'S', "Check"}}}}},
                                  {"TTableEditFrame", {{"L_Remark", {{1, 'S', "Remark:"}}}}},
                                  {"Messages", {{"LoadError", {{2, 'S', "Cannot load\r\n%FILE"}}}}}}));
  TMainForm form({program_, Path("none.mit")});
  EXPECT_EQ(form.windowTitle(), "Table editor");
  EXPECT_EQ(form.M_Load->text(), "Open...");
  // The menu bar's submenus are translated by their names too.
  const QList<QAction*> menus = form.menuBar()->actions();
  // Guards the indexing below, which goes up to 4.
  ASSERT_GE(menus.size(), 5);
  EXPECT_EQ(menus[0]->text(), "File");
  // This menu has no entry in the file and keeps its built-in Russian text, as does
  // ftWaringMBoxCaption further down; a partial translation mixes both languages.
  EXPECT_EQ(menus[1]->text(), QStringLiteral("Запись"));
  EXPECT_EQ(menus[4]->text(), "Check");
  EXPECT_EQ(form.TableEditFrame1->L_Remark->text(), "Remark:");
  EXPECT_EQ(CommonCancelText, "Cancel");
  EXPECT_EQ(FrameText(ftWarningNotSaved), "Save changes?");
  EXPECT_EQ(FrameText(ftWaringMBoxCaption), QStringLiteral("Предупреждение"));
  ASSERT_EQ(boxes_.size(), 1u);
  // The missing file makes the window report an error in the chosen language: %FILE is replaced by
  // the path, the line break is reduced to a plain newline, and the translated title serves as
  // caption.
  EXPECT_EQ(boxes_[0], "Cannot load\n" + Path("none.mit") + " | Table editor | 16");
  // Loading the translation changed this global, and TearDown does not reset it.
  CommonCancelText = QStringLiteral("Отмена");
}

// The frame is translated on its own, without a main window. Its dialog settings are not widgets,
// yet they take texts too: code 4 fills the filter and 5 the title.
TEST_F(LexigridWindowsTest, TheFramesDialogsAndPanelAreTranslated) {
  const QString bin = Path("f.bin");
  ASSERT_TRUE(WriteBytes(bin, TranslationFileBytes({{"TTableEditFrame",
                                                     {{"OpenDialog1", {{4, 'S', "Tables|*.mit"}, {5, 'S', "Open"}}},
                                                      {"P_None", {{1, 'S', "(none)"}}},
                                                      {"SpeedButton1", {{3, 'S', "Close"}}}}}})));
  TranslationFilePath = bin;
  InterfaceLanguage = "Test";
  TTableEditFrame frame;
  TInterfaceGroupHolder holder;
  TranslateForm(holder, &frame, "TTableEditFrame", nullptr, nullptr);
  EXPECT_EQ(frame.OpenDialog1->Filter, "Tables|*.mit");
  EXPECT_EQ(frame.OpenDialog1->Title, "Open");
  EXPECT_EQ(frame.SaveDialog1->Title, "");
  // The entry is named P_None, but its text belongs on the label inside that panel.
  EXPECT_EQ(frame.P_NoneCaption->text(), "(none)");
  EXPECT_EQ(frame.SpeedButton1->toolTip(), "Close");
}

TEST_F(LexigridWindowsTest, FontsAreReplacedThroughControlsOfOtherKinds) {
  FontReplacement.WindowFontAllowed = true;
  FontReplacement.WindowFontName = "Serif";
  FontReplacement.FontQualityEnabled = true;
  FontReplacement.FontQuality = 3;
  QDialog form;
  // The label sits in a widget inside the scroll area, so it gets the font only if the replacement
  // goes down through controls it does not handle itself.
  auto* area = new QScrollArea(&form);
  auto* holder = new QWidget;
  auto* label = new QLabel("x", holder);
  area->setWidget(holder);
  ApplyFontReplacement(&form);
  EXPECT_EQ(label->font().family(), "Serif");
  // Font quality 3 turns antialiasing off.
  EXPECT_EQ(label->font().styleStrategy(), QFont::NoAntialias);
  EXPECT_EQ(form.font().family(), "Serif");

  FontReplacement.HintFontAllowed = true;
  FontReplacement.HintFontName = "Serif";
  FontReplacement.HintFontSizePercent = 150;
  QFont hint = QToolTip::font();
  // A known pixel size makes the result independent of the platform's default: 150 percent of 11
  // is 16.5, which comes out as 16.
  hint.setPixelSize(11);
  QToolTip::setFont(hint);
  ApplyHintFontReplacement();
  EXPECT_EQ(QToolTip::font().pixelSize(), 16);
  EXPECT_EQ(QToolTip::font().family(), "Serif");
}

}  // namespace
}  // namespace lexigrid
