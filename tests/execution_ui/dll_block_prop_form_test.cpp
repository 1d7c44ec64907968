// The model block properties dialog as a thin form: its pages and groups
// follow the lock and the program state, its buttons drive the logic and
// it closes with the caller's result codes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "execution/block_mode_calls.h"
#include "execution/dll_block_props_host.h"
#include "execution/model_block.h"
#include "execution/ui/dll_block_prop_form.h"
#include "foundation/installed_slot.h"
#include "foundation/number_texts.h"
#include "pictures/ui/frame_block_mpoint.h"
#include "pictures/ui/frame_block_pic_params.h"
#include "foundation/string_pairs.h"
#include "interface_texts/message_boxes.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "tests/common/fake_dll_block_props_host.h"
#include "tests/common/page_walk.h"
#include "tests/scheme/block_props_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

std::vector<std::string>& PropFormBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
int PropFormFakeBox(const QString& text, const QString&, int) {
  PropFormBoxes().push_back(text.toStdString());
  return 1;
}

int32_t PropFormModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

// The variable editor of the test renames "b" to "c".
bool PropFormRenamingEditor(QWidget*, const std::string&, TStringPairs* renames, TNotifyHolder**,
                            TStructVar** structure) {
  (*structure)->FindFieldByChars("b")->Name.SetUtf8("c");
  renames->AddRename("b", "c");
  return true;
}

TVar* PropFormVar(char letter, const char* name, uint8_t dir) {
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->DirLetter = dir;
  return var;
}

class DllBlockPropFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInVarKinds();
    PropFormBoxes().clear();
    previous = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&PropFormFakeBox);
    host.Help = true;
    dllBlockPropsHostInstalled_.emplace(InstallDllBlockPropsHost, &host);
    varEditorInstalled_.emplace(InstallBlockVarEditorRunner, &PropFormRenamingEditor);
    block = new TDllBlock(&root, "M");
    other = new TDllBlock(&root, "Other");
    auto* vars = new TStructVar();
    vars->AppendField(PropFormVar('D', "a", 'i'));
    vars->AppendField(PropFormVar('D', "b", 'o'));
    vars->AppendField(PropFormVar('I', "s", 0));
    block->SetVarStruct(vars, nullptr, nullptr, true);
    int* ends = points;
    link = new TGivenEndsConnection(&root,
                                    {{"M", "b", false, &ends[0]}, {"Other", "u", true, &ends[1]}});
    block->CompileConnections();
  }
  void TearDown() override {
    varEditorInstalled_.reset();
    dllBlockPropsHostInstalled_.reset();
    SetMessageBoxPresenter(previous);
  }
  bool TabShown(TDllBlockPropForm& form, QWidget* tab) {
    return form.PageControl1->isTabVisible(form.PageControl1->indexOf(tab));
  }
  QTreeWidgetItem* NodeNamed(TDllBlockPropForm& form, const QString& prefix) {
    for (int i = 0; i < form.TreeView1->topLevelItemCount(); ++i)
      if (form.TreeView1->topLevelItem(i)->text(0).startsWith(prefix))
        return form.TreeView1->topLevelItem(i);
    return nullptr;
  }

  TFakeDllBlockPropsHost host{TFakeDllBlockPropsHost::kNotInstalled};
  TMessageBoxPresenter previous = nullptr;
  TMacroBlock root{nullptr, "root", false};
  TDllBlock* block = nullptr;
  TDllBlock* other = nullptr;
  TConnection* link = nullptr;
  int points[2] = {};
  std::optional<TInstallScope<TDllBlockPropsHost*>> dllBlockPropsHostInstalled_;
  std::optional<TInstallScope<TBlockVarEditorRunner>> varEditorInstalled_;
};

TEST_F(DllBlockPropFormTest, LibraryBlockOpensOnTheWarningPage) {
  block->ModelFunc = reinterpret_cast<void*>(&PropFormModel);
  TDllBlockPropForm form(nullptr, nullptr, block);
  EXPECT_EQ(form.windowTitle(), "Параметры блока: M");
  EXPECT_EQ(form.PageControl1->currentWidget(), form.Tab_Warning);
  EXPECT_TRUE(TabShown(form, form.Tab_Warning));
  EXPECT_FALSE(TabShown(form, form.Tab_Dll));
  EXPECT_TRUE(WalkSkipsHiddenPages(form.PageControl1));
  EXPECT_FALSE(form.Button7->isHidden());
  EXPECT_FALSE(form.RB_StartEveryCycle->isEnabled());

  form.PageControl1->setCurrentWidget(form.Tab_Vars);
  form.B_ChangeVars->click();
  EXPECT_EQ(form.PageControl1->currentWidget(), form.Tab_Warning);
  ASSERT_EQ(PropFormBoxes().size(), 1u);

  form.CB_NeverShowWarning->setChecked(true);
  form.B_AllowEdit->click();
  EXPECT_FALSE(host.LibBlockProp);
  EXPECT_FALSE(TabShown(form, form.Tab_Warning));
  EXPECT_TRUE(TabShown(form, form.Tab_Dll));
  EXPECT_TRUE(TabShown(form, form.Tab_Compilation));
  EXPECT_TRUE(WalkSkipsHiddenPages(form.PageControl1));
  EXPECT_TRUE(form.Button7->isHidden());
  EXPECT_EQ(form.PageControl1->currentWidget(), form.Tab_General);
  EXPECT_TRUE(form.RB_StartEveryCycle->isEnabled());
}

TEST_F(DllBlockPropFormTest, ModelEditingOffHidesTheModelControls) {
  host.ModelEditing = false;
  TDllBlockPropForm form(nullptr, nullptr, block);
  EXPECT_FALSE(TabShown(form, form.Tab_Dll));
  EXPECT_FALSE(TabShown(form, form.Tab_Compilation));
  EXPECT_FALSE(TabShown(form, form.Tab_Warning));
  EXPECT_TRUE(form.GB_StartMode->isHidden());
  EXPECT_TRUE(form.GB_DoubleClick->isHidden());
  EXPECT_TRUE(form.B_ChangeVars->isHidden());
  form.SimpleDispRadioButton->click();
  EXPECT_FALSE(TabShown(form, form.Tab_Dll));
  EXPECT_TRUE(form.B_ChangeVars->isHidden());
}

TEST_F(DllBlockPropFormTest, GridFilterAndTheVariableEditor) {
  TDllBlockPropForm form(nullptr, nullptr, block);
  EXPECT_EQ(form.DrawGrid1->rowCount(), 3);
  EXPECT_EQ(form.DrawGrid1->horizontalHeaderItem(vcName)->text(), "Имя");
  form.SB_Inputs->click();
  form.SB_Internals->click();
  EXPECT_EQ(form.DrawGrid1->rowCount(), 1);
  form.SB_Outputs->click();  // the last one up: the other two go down
  EXPECT_TRUE(form.SB_Inputs->isChecked());
  EXPECT_TRUE(form.SB_Internals->isChecked());
  EXPECT_FALSE(form.SB_Outputs->isChecked());
  EXPECT_EQ(form.DrawGrid1->rowCount(), 2);

  form.B_ChangeVars->click();
  EXPECT_TRUE(form.Props().Vars.VarsChanged);
  EXPECT_TRUE(form.SB_Outputs->isChecked());
  EXPECT_EQ(form.DrawGrid1->rowCount(), 3);
  QTreeWidgetItem* b = NodeNamed(form, "b");
  ASSERT_NE(b, nullptr);
  form.TreeView1->setCurrentItem(b);
  EXPECT_EQ(form.Label3->text(), "Переименована в c");
}

// Before the dialog is shown its grid is small: the value column still
// opens wide enough for its texts.
TEST_F(DllBlockPropFormTest, TheValueColumnOpensWideEnoughForItsTexts) {
  TDllBlockPropForm form(nullptr, nullptr, block);
  ASSERT_GT(form.DrawGrid1->rowCount(), 0);
  const QFontMetrics metrics(form.DrawGrid1->font());
  for (int row = 0; row < form.DrawGrid1->rowCount(); ++row) {
    const QString value = form.DrawGrid1->item(row, vcValue)->text();
    EXPECT_GE(form.DrawGrid1->columnWidth(vcValue), metrics.horizontalAdvance(value) + 8) << row;
  }
  EXPECT_GE(form.DrawGrid1->columnWidth(vcValue),
            metrics.horizontalAdvance(form.DrawGrid1->horizontalHeaderItem(vcValue)->text()) + 8);
}

TEST_F(DllBlockPropFormTest, AValueTypedIntoTheValueColumnIsTheVariablesValueAfterOk) {
  TDllBlockPropForm form(nullptr, nullptr, block);
  // Row 0 of the grid is "a"; the box opens over its value, writable.
  form.DrawGrid1MouseDown(0, vcValue);
  ASSERT_FALSE(form.HiddenEdit->isHidden());
  EXPECT_FALSE(form.HiddenEdit->isReadOnly());
  form.HiddenEdit->setText(QStringLiteral("2.5"));
  // Another click keeps the typed value and the grid shows it.
  form.DrawGrid1MouseDown(1, vcName);
  EXPECT_EQ(form.DrawGrid1->item(0, vcValue)->text(), QStringLiteral("2.5"));
  EXPECT_EQ(block->GetVarValueTextByPath("a"), "0");
  // OK with the box still open over "b" keeps that one too.
  form.DrawGrid1MouseDown(1, vcValue);
  form.HiddenEdit->setText(QStringLiteral("-1"));
  form.Button2->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(block->GetVarValueTextByPath("a"), "2.5");
  EXPECT_EQ(block->GetVarValueTextByPath("b"), "-1");
  EXPECT_TRUE(PropFormBoxes().empty());
}

// Typed with real keys into the shown dialog: Enter ends the cell's edit
// and Escape drops it, neither closes the dialog; the typed value lasts
// until the reset, which the notice under the grid says, and its button
// makes the value the default, which outlasts the reset.
TEST_F(DllBlockPropFormTest, EnterEndsTheValueEditAndTheNoticeOffersTheDefault) {
  TDllBlockPropForm form(nullptr, nullptr, block);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.PageControl1->setCurrentWidget(form.Tab_Vars);
  EXPECT_TRUE(form.L_ValueUntilReset->isHidden());
  EXPECT_TRUE(form.B_ValueAsDefault->isHidden());
  const auto typeInto = [&form](int row, const char* text, Qt::Key end) {
    const QRect cell = form.DrawGrid1->visualRect(form.DrawGrid1->model()->index(row, vcValue));
    QTest::mouseClick(form.DrawGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(form.HiddenEdit->isVisible());
    ASSERT_TRUE(form.HiddenEdit->hasFocus());
    QTest::keyClick(form.HiddenEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form.HiddenEdit, QString::fromLatin1(text));
    QTest::keyClick(form.HiddenEdit, end);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
    EXPECT_FALSE(form.HiddenEdit->isVisible());
  };
  typeInto(0, "5", Qt::Key_Return);
  EXPECT_EQ(form.DrawGrid1->item(0, vcValue)->text(), QStringLiteral("5"));
  ASSERT_FALSE(form.L_ValueUntilReset->isHidden());
  EXPECT_TRUE(form.L_ValueUntilReset->text().startsWith(
      QStringLiteral("Введенное значение (a) действует до сброса расчета")))
      << form.L_ValueUntilReset->text().toStdString();
  typeInto(1, "7", Qt::Key_Escape);
  EXPECT_EQ(form.DrawGrid1->item(1, vcValue)->text(), QStringLiteral("0"));
  typeInto(1, "7", Qt::Key_Enter);
  EXPECT_TRUE(form.L_ValueUntilReset->text().contains(QStringLiteral("(a, b)")));

  QTest::mouseClick(form.B_ValueAsDefault, Qt::LeftButton);
  EXPECT_TRUE(form.L_ValueUntilReset->isHidden());
  EXPECT_TRUE(form.B_ValueAsDefault->isHidden());
  EXPECT_EQ(form.DrawGrid1->item(0, vcValue)->text(), QStringLiteral("5"));
  form.Button2->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(block->VarStruct->FindFieldByChars("a")->DefaultText(), "5");
  EXPECT_EQ(block->VarStruct->FindFieldByChars("b")->DefaultText(), "7");
  EXPECT_EQ(block->GetVarValueTextByPath("a"), "5");
  BlockCallResetCalc(&root);
  EXPECT_EQ(block->GetVarValueTextByPath("a"), "5");
  EXPECT_EQ(block->GetVarValueTextByPath("b"), "7");
  EXPECT_TRUE(PropFormBoxes().empty());
}

// Typed with real keys: a text that is no whole value of the variable's
// type is refused with a message naming it, and the variable keeps its
// value, also when OK ends the typing (the dialog then stays open); a
// value taken shows as the variable's own text; "Отмена" drops the text
// unasked. The decimal comma is the locale's: refused under a '.' locale,
// read under the Russian one.
TEST_F(DllBlockPropFormTest, ATypedTextThatIsNoWholeValueIsRefusedAndTheValueKept) {
  enum TEnd { kEnter, kOk, kCancel };  // what ends the typing
  const struct {
    int row;  // 0 "a" (double), 2 "s" (int)
    const char* text;
    bool russian;
    TEnd end;
    const char* shown;  // the value column afterwards; null: refused, "0" kept
  } cases[] = {
      {0, "abc", false, kEnter, nullptr},  {0, "5,5", false, kEnter, nullptr},
      {0, "5,5", true, kEnter, "5.5"},     {0, "1e400", false, kEnter, nullptr},
      {0, "5.5", false, kEnter, "5.5"},    {0, " 2.50 ", false, kEnter, "2.5"},
      {0, "", false, kEnter, nullptr},     {0, "abc", false, kOk, nullptr},
      {0, "?", false, kOk, "?"},           {0, "abc", false, kCancel, "0"},
      {2, "5.5", false, kEnter, nullptr},  {2, "99999999999", false, kEnter, nullptr},
      {2, "0x10", false, kOk, "16"},       {2, "-7", false, kEnter, "-7"},
  };
  const char* names[] = {"a", "b", "s"};
  const QLocale savedLocale;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(names[c.row]) + " '" + c.text + "'" + (c.russian ? " ru" : "") +
                 " end " + std::to_string(c.end));
    QLocale::setDefault(c.russian ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c());
    PropFormBoxes().clear();
    block->SetVarValueTextByPath(names[c.row], "0");
    TDllBlockPropForm form(nullptr, nullptr, block);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.PageControl1->setCurrentWidget(form.Tab_Vars);
    const QRect cell =
        form.DrawGrid1->visualRect(form.DrawGrid1->model()->index(c.row, vcValue));
    QTest::mouseClick(form.DrawGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(form.HiddenEdit->hasFocus());
    QTest::keyClick(form.HiddenEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.HiddenEdit, Qt::Key_Backspace);
    QTest::keyClicks(form.HiddenEdit, QString::fromLatin1(c.text));
    if (c.end == kEnter) QTest::keyClick(form.HiddenEdit, Qt::Key_Return);
    if (c.end == kOk) QTest::mouseClick(form.Button2, Qt::LeftButton);
    if (c.end == kCancel) {
      QTest::mouseClick(form.Button1, Qt::LeftButton);
      EXPECT_TRUE(PropFormBoxes().empty());
      EXPECT_EQ(form.result(), 2);
      EXPECT_EQ(block->GetVarValueTextByPath(names[c.row]), "0");
      continue;
    }
    EXPECT_FALSE(form.HiddenEdit->isVisible());
    const QString shown = form.DrawGrid1->item(c.row, vcValue)->text();
    if (!c.shown) {
      ASSERT_EQ(PropFormBoxes().size(), 1u);
      EXPECT_EQ(PropFormBoxes()[0], std::string("Недопустимое значение \"") + c.text + "\"");
      EXPECT_EQ(shown, QStringLiteral("0"));
      // Refused at OK too, the dialog stays for another try.
      EXPECT_EQ(form.result(), 0);
      EXPECT_TRUE(form.isVisible());
    } else {
      EXPECT_TRUE(PropFormBoxes().empty());
      EXPECT_EQ(shown, QString::fromLatin1(c.shown));
      if (c.end == kEnter) {
        // Opened again, the box holds what the grid shows.
        QTest::mouseClick(form.DrawGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(form.HiddenEdit->text(), shown);
        QTest::keyClick(form.HiddenEdit, Qt::Key_Escape);
      }
    }
    if (form.result() == 0) form.Button2->click();
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(block->GetVarValueTextByPath(names[c.row]), c.shown ? c.shown : "0");
  }
  QLocale::setDefault(savedLocale);
}

// The program names its interface's number locale at the start: a value
// typed into the grid takes a decimal comma as well as a point in the
// process's locale, whichever it is (CTest runs this under C.UTF-8 and
// ru_RU.UTF-8 too).
TEST_F(DllBlockPropFormTest, ATypedValueTakesACommaOrAPointInEveryLocale) {
  SCOPED_TRACE(QLocale().name().toStdString());
  UseInterfaceNumberLocale();
  struct TDefaultAgain {
    ~TDefaultAgain() { SetTypedNumberLocale(nullptr); }
  } defaultAgain;
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {{"5,5", "5.5"}, {"7.25", "7.25"}, {"-0,125", "-0.125"}, {"1 000,5", "1000.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PropFormBoxes().clear();
    block->SetVarValueTextByPath("a", "0");
    TDllBlockPropForm form(nullptr, nullptr, block);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.PageControl1->setCurrentWidget(form.Tab_Vars);
    const QRect cell = form.DrawGrid1->visualRect(form.DrawGrid1->model()->index(0, vcValue));
    QTest::mouseClick(form.DrawGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(form.HiddenEdit->hasFocus());
    QTest::keyClick(form.HiddenEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.HiddenEdit, Qt::Key_Backspace);
    QTest::keyClicks(form.HiddenEdit, QString::fromLatin1(c.text));
    QTest::keyClick(form.HiddenEdit, Qt::Key_Return);
    EXPECT_TRUE(PropFormBoxes().empty());
    EXPECT_EQ(form.DrawGrid1->item(0, vcValue)->text(), QString::fromLatin1(c.shown));
    form.Button2->click();
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(block->GetVarValueTextByPath("a"), c.shown);
  }
}

// Without the default the reset brings the default back.
TEST_F(DllBlockPropFormTest, ATypedValueAloneLastsUntilTheReset) {
  TDllBlockPropForm form(nullptr, nullptr, block);
  form.DrawGrid1MouseDown(0, vcValue);
  form.HiddenEdit->setText(QStringLiteral("5"));
  form.Button2->click();
  EXPECT_EQ(block->GetVarValueTextByPath("a"), "5");
  EXPECT_EQ(block->VarStruct->FindFieldByChars("a")->DefaultText(), "0");
  BlockCallResetCalc(&root);
  EXPECT_EQ(block->GetVarValueTextByPath("a"), "0");
}

TEST_F(DllBlockPropFormTest, ShowButtonsCloseWithTheTarget) {
  TDllBlockPropForm form(nullptr, nullptr, block);
  QTreeWidgetItem* b = NodeNamed(form, "b");
  ASSERT_NE(b, nullptr);
  form.TreeView1->setCurrentItem(b);
  ASSERT_EQ(form.ListBox1->count(), 1);
  EXPECT_FALSE(form.SB_ShowConn->isEnabled());
  form.ListBox1->setCurrentRow(0);
  EXPECT_TRUE(form.SB_ShowConn->isEnabled());
  form.SB_ShowConn->click();
  EXPECT_EQ(form.result(), 6);
  // The ids of the connection and of the far block, as the scheme window's
  // show command takes them.
  EXPECT_EQ(form.Props().ShowTarget, link->IdText() + "," + other->IdText());
  EXPECT_FALSE(form.Props().ShowTargetBlock);
  EXPECT_TRUE(form.Props().ShowTargetConn);
}

TEST_F(DllBlockPropFormTest, OkAppliesAndCancelLeavesTheBlock) {
  {
    TDllBlockPropForm form(nullptr, nullptr, block);
    form.Edit1->setText("Gone");
    form.Button1->click();
    EXPECT_EQ(form.result(), 2);
    EXPECT_EQ(block->NameUtf8(), "M");
  }
  TDllBlockPropForm form(nullptr, nullptr, block);
  // No text rectangle frame is installed here: the text alone is edited.
  ASSERT_NE(form.SimpleTextEdit, nullptr);
  EXPECT_EQ(form.SimpleTextEdit->text(), "M");
  form.Edit1->setText("N");
  Q_EMIT form.Edit1->textEdited("N");
  EXPECT_EQ(form.SimpleTextEdit->text(), "N");
  form.Memo1->setPlainText("note");
  form.RB_StartSignal->setChecked(true);
  form.Button2->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(block->NameUtf8(), "N");
  EXPECT_EQ(block->Remark.Utf8(), "note");
  EXPECT_FALSE(block->StartsEveryCycle());
}

TEST_F(DllBlockPropFormTest, HelpOpensTheTopicOfThePage) {
  TDllBlockPropForm form(nullptr, nullptr, block);
  EXPECT_FALSE(form.Button11->isHidden());
  form.PageControl1->setCurrentWidget(form.Tab_Connections);
  form.Button11->click();
  EXPECT_EQ(host.Topics, (std::vector<std::string>{"m_DllBlockProp_Conn"}));
  form.PageControl1->setCurrentWidget(form.Tab_Appearance);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&form, &f1);
  EXPECT_EQ(host.Topics.back(), "m_DllBlockProp_App");
}

}  // namespace

TEST_F(DllBlockPropFormTest, TheAnchorPointFrameShowsAndMovesTheBlock) {
  block->SetPos(40, 70);
  {
    TDllBlockPropForm form(nullptr, nullptr, block);
    EXPECT_EQ(form.Frame_BlockMPoint1->X_Edit->text(), "40");
    EXPECT_EQ(form.Frame_BlockMPoint1->Y_Edit->text(), "70");
    form.Frame_BlockMPoint1->X_Edit->setText("250");
    form.Button1->click();
    EXPECT_EQ(block->X, 40);
  }
  TDllBlockPropForm form(nullptr, nullptr, block);
  form.Frame_BlockMPoint1->X_Edit->setText("250");
  form.Frame_BlockMPoint1->Y_Edit->setText("-30");
  form.Button2->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(block->X, 250);
  EXPECT_EQ(block->Y, -30);
}

TEST_F(DllBlockPropFormTest, ThePictureFrameGivesBackTheAngleAndScale) {
  {
    // Untouched, the values come back as they were.
    TDllBlockPropForm form(nullptr, nullptr, block);
    form.Button2->click();
    EXPECT_EQ(form.Props().PicAngle, 0.0);
    EXPECT_EQ(form.Props().PicScale, 1.0);
  }
  TDllBlockPropForm form(nullptr, nullptr, block);
  TFrame_BlockPicParams* params = form.Frame_BlockPicParams1;
  EXPECT_EQ(params->A_UnitCombo->currentIndex(), 1);  // degrees
  params->A_Edit->setText("90");
  params->S_Edit->setText("2.5");
  form.Button2->click();
  EXPECT_NEAR(form.Props().PicAngle, 3.14159265358979 / 2, 1e-9);
  EXPECT_DOUBLE_EQ(form.Props().PicScale, 2.5);
}

namespace {

QStringList PropFormComboItems(QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Types a variable name into one of the frames' lists, as the user does.
void PropFormTypeName(QComboBox* combo, const char* name) {
  combo->lineEdit()->selectAll();
  QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
  QTest::keyClicks(combo->lineEdit(), QString::fromUtf8(name));
}

}  // namespace

// The anchor-point and picture frames offer the block's variables of the
// types they take and give the names chosen to the block on OK; after the
// variable editor they offer the edited variables and keep the names.
TEST_F(DllBlockPropFormTest, ThePlacementFramesBindTheBlocksVariables) {
  TDllBlockPropForm form(nullptr, nullptr, block);
  TFrame_BlockMPoint* point = form.Frame_BlockMPoint1;
  TFrame_BlockPicParams* params = form.Frame_BlockPicParams1;
  for (QComboBox* list : {point->X_ComboBox, point->Y_ComboBox, params->A_ComboBox,
                          params->S_ComboBox, params->V_ComboBox})
    EXPECT_FALSE(list->isHidden());
  EXPECT_EQ(PropFormComboItems(point->X_ComboBox), (QStringList{"", "a", "b", "s"}));
  // Only signals and logical values decide the visibility; the block has none.
  EXPECT_EQ(PropFormComboItems(params->V_ComboBox), (QStringList{""}));
  PropFormTypeName(point->X_ComboBox, "b");
  PropFormTypeName(point->Y_ComboBox, "a");
  // The editor of the test renames "b" to "c".
  form.B_ChangeVars->click();
  EXPECT_EQ(PropFormComboItems(point->X_ComboBox), (QStringList{"", "a", "c", "s"}));
  EXPECT_EQ(PropFormComboItems(params->A_ComboBox), (QStringList{"", "a", "c", "s"}));
  EXPECT_EQ(point->GetXVarName(), "b");
  EXPECT_EQ(point->GetYVarName(), "a");
  // Nothing reaches the block before OK.
  std::string x, y;
  block->GetPictureBindings(&x, &y, nullptr, nullptr, nullptr);
  EXPECT_EQ(x, "");
  PropFormTypeName(point->X_ComboBox, "c");
  form.Button2->click();
  EXPECT_EQ(form.result(), 1);
  block->GetPictureBindings(&x, &y, nullptr, nullptr, nullptr);
  EXPECT_EQ(x, "c");
  EXPECT_EQ(y, "a");
  // The next dialog shows the block's bindings.
  TDllBlockPropForm again(nullptr, nullptr, block);
  EXPECT_EQ(again.Frame_BlockMPoint1->GetXVarName(), "c");
  EXPECT_EQ(again.Frame_BlockMPoint1->GetYVarName(), "a");
}

// Ctrl+Tab walks the pages shown: the model pages hidden while models may
// not be edited are passed over.
TEST_F(DllBlockPropFormTest, CtrlTabPassesOverTheHiddenModelPages) {
  host.ModelEditing = false;
  TDllBlockPropForm form(nullptr, nullptr, block);
  form.show();
  ASSERT_FALSE(TabShown(form, form.Tab_Dll));
  ASSERT_FALSE(TabShown(form, form.Tab_Compilation));
  form.PageControl1->setCurrentWidget(form.Tab_General);
  std::vector<QWidget*> walked;
  for (int i = 0; i < 2 * form.PageControl1->count(); ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::sendEvent(form.PageControl1, &press);
    walked.push_back(form.PageControl1->currentWidget());
  }
  for (QWidget* page : walked) {
    EXPECT_NE(page, form.Tab_Dll);
    EXPECT_NE(page, form.Tab_Compilation);
    EXPECT_TRUE(TabShown(form, page));
  }
  EXPECT_NE(std::count(walked.begin(), walked.end(), form.Tab_General), 0);
}

