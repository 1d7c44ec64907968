// The panel configuration dialog driven by real mouse and key events.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "foundation/input_string_dialog.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "library/ui/block_panel_config_form.h"
#include "library_ui_fixture.h"

namespace {

// Answers are used up from the front, one for each prompt. An empty queue cancels as well, so an
// unexpected prompt cannot block the test.
std::deque<const char*> gConfigFormAnswers;  // null: Cancel
std::vector<std::string> gConfigFormPrompts;
std::vector<std::string> gConfigFormBoxes;

// Stands in for the input dialog. The prompt is recorded before the answer is looked up, so
// cancelled prompts are counted too. The returned copy comes from malloc and no pointer to it is
// kept here: the receiver owns it and has to release it with free.
char* AnswerConfigFormInput(const char* caption, const char* label, const char* initial, int32_t) {
  gConfigFormPrompts.push_back(std::string(caption ? caption : "") + "|" + (label ? label : "") + "|" +
                               (initial ? initial : ""));
  if (gConfigFormAnswers.empty()) return nullptr;
  const char* answer = gConfigFormAnswers.front();
  gConfigFormAnswers.pop_front();
  if (!answer) return nullptr;
  char* copy = static_cast<char*>(std::malloc(std::strlen(answer) + 1));
  std::strcpy(copy, answer);
  return copy;
}

int RecordConfigFormBox(const QString& text, const QString& caption, int) {
  gConfigFormBoxes.push_back(caption.toStdString() + "|" + text.toStdString());
  return 1;
}

class BlockPanelConfigFormTest : public LibraryUiFixture {
 protected:
  void SetUp() override {
    LibraryUiFixture::SetUp();
    // These are globals and would otherwise carry prompts and boxes over from the previous test.
    gConfigFormAnswers.clear();
    gConfigFormPrompts.clear();
    gConfigFormBoxes.clear();
    inputStringDialogInstalled_.emplace(InstallInputStringDialog, &AnswerConfigFormInput);
    SetMessageBoxPresenter(&RecordConfigFormBox);
    // The files must be on disk before a test constructs the form, which shows them as its rows.
    // One standard and one user configuration are enough to tell the two kinds apart.
    Panel(QStringLiteral("std_a.cfs"), "Name=Standard\r\n");
    Panel(QStringLiteral("usr_config1.cfn"), "Name=Mine\r\nOn=0\r\n");
    Panel(QStringLiteral("ordercfg.def"), "std_a\r\nusr_config1\r\n");
  }
  void TearDown() override {
    inputStringDialogInstalled_.reset();
    SetMessageBoxPresenter(nullptr);
    LibraryUiFixture::TearDown();
  }
  static void ClickRow(TBlockPanelConfigForm& form, int row) {
    QListWidget* list = form.CheckListBox1;
    QApplication::processEvents();  // the list lays its rows out later
    // The point lies right of the row's centre, away from the check box at its start, so the click
    // selects the row without toggling it.
    LibUiClick(list->viewport(), list->visualItemRect(list->item(row)).center() + QPoint(20, 0));
  }
  // Sends press and release straight to the widget and synchronously, so it needs no keyboard
  // focus and the effect can be checked at once.
  static void Key(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
  }
  // Turns each row into one string, such as "[x] Standard (std)", so that order, check state and
  // kind are compared together. The icon is what tells a standard configuration from a user's.
  static std::vector<std::string> Rows(const TBlockPanelConfigForm& form) {
    std::vector<std::string> rows;
    for (int i = 0; i < form.CheckListBox1->count(); ++i) {
      const QListWidgetItem* item = form.CheckListBox1->item(i);
      rows.push_back((item->checkState() == Qt::Checked ? "[x] " : "[ ] ") + item->text().toStdString() +
                     (item->icon().isNull() ? "" : " (std)"));
    }
    return rows;
  }
  // Optional, so that the replacement can be installed in SetUp and released in TearDown instead
  // of living as long as the fixture object.
  std::optional<TInstallScope<TInputStringDialog>> inputStringDialogInstalled_;
};

TEST_F(BlockPanelConfigFormTest, ShowsTheConfigurationsAndKeepsTheButtonsInStep) {
  TBlockPanelConfigForm form;
  form.show();
  // Mine is unchecked because of its "On=0"; Standard has no such line and counts as switched on.
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"[x] Standard (std)", "[ ] Mine"}));
  // No row is selected yet, so there is nothing to rename or delete.
  EXPECT_FALSE(form.B_EditName->isEnabled());
  EXPECT_FALSE(form.B_Delete->isEnabled());
  ClickRow(form, 0);
  EXPECT_TRUE(form.B_Delete->isEnabled());
  EXPECT_FALSE(form.B_Up->isEnabled());
  EXPECT_TRUE(form.B_Down->isEnabled());
  LibUiClick(form.B_Down);
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"[ ] Mine", "[x] Standard (std)"}));
  // The selection moves along with the row, and Up and Down swap their states because it is now
  // the last one.
  EXPECT_EQ(form.CheckListBox1->currentRow(), 1);
  EXPECT_TRUE(form.B_Up->isEnabled());
  EXPECT_FALSE(form.B_Down->isEnabled());
  EXPECT_TRUE(form.Edits.OrderChanged);
}

TEST_F(BlockPanelConfigFormTest, AddingAsksForANameAndRefusesAnEmptyOne) {
  TBlockPanelConfigForm form;
  form.show();
  gConfigFormAnswers = {"  New one ", "   ", nullptr};
  LibUiClick(form.B_Add);
  ASSERT_EQ(gConfigFormPrompts.size(), 1u);
  EXPECT_EQ(gConfigFormPrompts[0], "Добавить конфигурацию|Название:|");
  // The blanks around the answer are trimmed, and a new configuration is switched on, placed last
  // and selected.
  EXPECT_EQ(Rows(form).back(), "[x] New one");
  EXPECT_EQ(form.CheckListBox1->currentRow(), 2);
  // The answer is now three blanks, which trim to an empty name: a message appears and no row is
  // added.
  LibUiClick(form.B_Add);
  ASSERT_EQ(gConfigFormBoxes.size(), 1u);
  EXPECT_EQ(gConfigFormBoxes[0], "Конфигурации|Название конфигурации не может быть пустым");
  LibUiClick(form.B_Add);  // cancelled: nothing
  EXPECT_EQ(form.CheckListBox1->count(), 3);
  EXPECT_EQ(gConfigFormBoxes.size(), 1u);

  // Renaming offers the current name.
  gConfigFormAnswers = {"Renamed"};
  // Works on the selected row, still the one added first, because the refused and the cancelled
  // attempt left the selection alone.
  LibUiClick(form.B_EditName);
  EXPECT_EQ(gConfigFormPrompts.back(), "Название конфигурации|Название:|New one");
  EXPECT_EQ(Rows(form).back(), "[x] Renamed");
}

TEST_F(BlockPanelConfigFormTest, AStandardConfigurationIsSwitchedOffWhenDeletedAndSpaceTogglesARow) {
  TBlockPanelConfigForm form;
  form.show();
  ClickRow(form, 0);
  LibUiClick(form.B_Delete);
  ASSERT_EQ(gConfigFormBoxes.size(), 1u);
  EXPECT_EQ(gConfigFormBoxes[0],
            "Конфигурации|Стандартную конфигурацию нельзя удалить, ее можно только отключить");
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"[ ] Standard (std)", "[ ] Mine"}));
  ClickRow(form, 1);
  Key(form.CheckListBox1, Qt::Key_Space);
  // Checks the edited data and not only the row, since it is the data that OK saves.
  EXPECT_TRUE(form.Edits.Working.At(1)->Enabled);
  LibUiClick(form.B_Delete);
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"[ ] Standard (std)"}));
  EXPECT_EQ(form.CheckListBox1->currentRow(), 0);  // the last row takes the selection
  LibUiClick(form.Button2);
  EXPECT_EQ(form.result(), 1);
  EXPECT_FALSE(QFileInfo::exists(panel_ + "usr_config1.cfn"));
  // Switching off a standard configuration is saved in a user's .cfn beside the shipped .cfs, with
  // the name carried over.
  EXPECT_EQ(Text(panel_ + "std_a.cfn"), "\xEF\xBB\xBFOn=0\r\nName=Standard\r\n");
}

TEST_F(BlockPanelConfigFormTest, OkWithoutChangesCancelEscapeAndCancelWriteNothing) {
  {
    TBlockPanelConfigForm form;
    form.show();
    LibUiClick(form.Button2);
    // OK gives 1 only when something was changed; without changes it gives the same result as
    // Cancel.
    EXPECT_EQ(form.result(), 2);
  }
  {
    TBlockPanelConfigForm form;
    form.show();
    gConfigFormAnswers = {"Added"};
    LibUiClick(form.B_Add);
    LibUiClick(form.Button3);
    EXPECT_EQ(form.result(), 2);
  }
  {
    TBlockPanelConfigForm form;
    form.show();
    gConfigFormAnswers = {"Added"};
    LibUiClick(form.B_Add);
    Key(&form, Qt::Key_Escape);
    EXPECT_NE(form.result(), 1);  // rejected; shown modally this reads as Cancel
    EXPECT_FALSE(form.isVisible());
  }
  // The two files that saving "Added" would have left: the user's order list and a configuration
  // under the next free number after usr_config1.
  EXPECT_FALSE(QFileInfo::exists(panel_ + "ordercfg.lst"));
  EXPECT_FALSE(QFileInfo::exists(panel_ + "usr_config2.cfn"));
}

}  // namespace
