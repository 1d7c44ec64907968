// The subsystem properties dialog driven offscreen through its controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "foundation/font_params.h"
#include "foundation/installed_slot.h"
#include "foundation/ui/color_buttons.h"
#include "../helper_objects_ui/form_test_support.h"
#include "interface_texts/message_boxes.h"
#include "pictures/ui/picture_form_hooks.h"
#include "scheme/connection.h"
#include "scheme/connection_block_end.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/macro_block_prop_host.h"
#include "scheme/ui/macro_block_prop_form.h"
#include "tests/scheme/block_props_test_support.h"
#include "tests/scheme/fake_macro_block_prop_host.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Drives the subsystem properties dialog through its controls and checks what the widgets show and
// what reaches the subsystem after closing. The fixture gives each test a fresh root with one
// subsystem S whose variables are a, o1 and i2, and the expected row counts and name orders follow
// from that. Message boxes go to a static recorder that SetUp empties. The presenter and the
// dialog hooks are process-wide, so they are put back or reset once a test is done with them.
std::vector<std::string>& MacroFormBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

// Records the text and answers 6 at once, so no test blocks on a modal box. The tests that expect
// ports deleted or a size corrected depend on this answer.
int MacroFormFakeBox(const QString& text, const QString&, int) {
  MacroFormBoxes().push_back(text.toStdString());
  return 6;
}

class MacroBlockPropFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MacroFormBoxes().clear();
    // The old presenter is read before the fake goes in; the other way round TearDown would
    // reinstall the fake.
    previous = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&MacroFormFakeBox);
    sub = new TMacroBlock(&root, "S", false);
    // The port block brings a into the subsystem's variables, while o1 and i2 below are appended
    // with no port behind them. That difference decides which variables the clear-unused test
    // loses.
    auto* port = new TInputBlock(sub, "pa");
    port->SetPortVar(DirectedTestVar("a", 'I'));
    sub->VarStruct->AppendField(DirectedTestVar("o1", 'O'));
    sub->VarStruct->AppendField(DirectedTestVar("i2", 'I'));
  }
  void TearDown() override { SetMessageBoxPresenter(previous); }
  // Joins the field names with single spaces in their stored order, so one string comparison
  // checks both content and order: the fixture starts as "a o1 i2". A null struct gives an empty
  // string, because the loop tests the pointer first.
  static std::string Names(TStructVar* vars) {
    std::string text;
    for (int32_t i = 0; vars && i < vars->FieldCount(); ++i)
      text += (i ? " " : "") + vars->GetField(i)->NameUtf8();
    return text;
  }

  TMessageBoxPresenter previous = nullptr;
  TMacroBlock root{nullptr, "", false};
  TMacroBlock* sub = nullptr;
};

TEST_F(MacroBlockPropFormTest, OpensOnTheChosenPageWithTheSubsystemsValues) {
  sub->Remark.SetUtf8("note");
  // The fourth constructor argument picks the opening page: true gives the general page, false the
  // editor page.
  TMacroBlockPropForm general(nullptr, false, nullptr, true, sub);
  EXPECT_EQ(general.PageControl1->currentWidget(), general.Tab_General);
  EXPECT_EQ(general.Edit1->text(), QStringLiteral("S"));
  EXPECT_EQ(general.Memo1->toPlainText(), QStringLiteral("note"));
  EXPECT_NE(general.PageControl1->indexOf(general.Tab_Connections), -1);
  // One row per variable, a, o1 and i2; this grid's header is not counted as a row.
  EXPECT_EQ(general.DrawGrid1->rowCount(), 3);
  EXPECT_EQ(general.findChild<QWidget*>(QStringLiteral("DrawGrid1")), general.DrawGrid1);
  TMacroBlockPropForm editor(nullptr, false, nullptr, false, &root);
  EXPECT_EQ(editor.PageControl1->currentWidget(), editor.Tab_Editor);
  // The root gets no connections page, so indexOf answers -1.
  EXPECT_EQ(editor.PageControl1->indexOf(editor.Tab_Connections), -1);
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("Параметры главной подсистемы"));
}

TEST_F(MacroBlockPropFormTest, OkAppliesTheFieldsAndClosesWithOne) {
  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  form.Edit1->setText(QStringLiteral("Motor"));
  form.Memo1->setPlainText(QStringLiteral("drive"));
  form.CB_WinUpdate_Auto->setChecked(true);
  form.TrackBar2->setValue(2);
  form.Edit8->setText(QStringLiteral("1234"));
  // Button2 confirms: it writes the edited values to sub and closes with 1. Button1, used further
  // down, closes with 2 and leaves sub as it was.
  form.Button2->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(sub->NameUtf8(), "Motor");
  EXPECT_EQ(sub->Remark.Utf8(), "drive");
  EXPECT_EQ(sub->RefreshDelay, 1000);
  EXPECT_EQ(sub->FieldWidth, 1234);
}

TEST_F(MacroBlockPropFormTest, TrackBarShowsTheRateAndFollowsTheAutoBox) {
  // Set before the form exists, because the form loads its controls while it is being built. With
  // a zero delay the slider starts disabled until the auto box is clicked.
  sub->RefreshDelay = 0;
  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  EXPECT_FALSE(form.TrackBar2->isEnabled());
  form.CB_WinUpdate_Auto->click();
  EXPECT_TRUE(form.TrackBar2->isEnabled());
  form.TrackBar2->setValue(1);
  EXPECT_EQ(form.Label5->text(), QStringLiteral("0.5 Гц"));
}

TEST_F(MacroBlockPropFormTest, UncheckingDisableEditUnchecksAndDisablesTheChildBox) {
  // Both flags are needed for the child box to start checked and enabled; it depends on the first
  // box.
  sub->EditorFlags |= efNoEdit | efNoEditChildren;
  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  EXPECT_EQ(form.CB_DisableEdit->text(), QStringLiteral("Запретить редактирование этой подсистемы"));
  EXPECT_EQ(form.CB_DisableEditChildren->text(),
            QStringLiteral("Запретить редактирование всех вложенных подсистем"));
  EXPECT_TRUE(form.CB_DisableEditChildren->isChecked());
  EXPECT_TRUE(form.CB_DisableEditChildren->isEnabled());
  // click() emits both toggled and clicked, as a user's click does, so the dependent box is
  // updated as in real use.
  form.CB_DisableEdit->click();
  EXPECT_FALSE(form.CB_DisableEditChildren->isChecked());
  EXPECT_FALSE(form.CB_DisableEditChildren->isEnabled());
}

TEST_F(MacroBlockPropFormTest, GridMovesVariablesAndSwitchesMarks) {
  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  form.SB_Outputs->click();  // outputs hidden
  // With outputs hidden, grid rows and field indexes part ways: row 1 shows i2, which is field 2.
  EXPECT_EQ(form.DrawGrid1->rowCount(), 2);
  EXPECT_EQ(form.DrawGrid1->item(1, 1)->text(), QStringLiteral(" i2"));
  form.DrawGrid1->setCurrentCell(1, 0);
  EXPECT_TRUE(form.B_MoveVarUp->isEnabled());
  // The move is made among the visible rows. i2 has to pass a, the row above it, and so also jumps
  // the hidden o1: "a o1 i2" becomes "i2 a o1". A swap with the nearest stored field would give "a
  // i2 o1", and the grid would look unchanged.
  form.B_MoveVarUp->click();
  EXPECT_EQ(Names(form.Props.StructCopy()), "i2 a o1");
  EXPECT_EQ(form.DrawGrid1->item(0, 1)->text(), QStringLiteral(" i2"));
  EXPECT_FALSE(form.B_MoveVarUp->isEnabled());
  // The handler is called directly. The mark lands on field 0, the variable just moved to the top,
  // in the dialog's working copy.
  form.DrawGrid1MouseDown(1, TSubsystemVarRows::ColStart);
  EXPECT_EQ(form.Props.StructCopy()->GetField(0)->RunMark, 1);
  form.SB_Inputs->click();  // both would be up: outputs come back
  EXPECT_TRUE(form.SB_Outputs->isChecked());
  EXPECT_FALSE(form.SB_Inputs->isChecked());
  // The reordering has lived in StructCopy so far; OK carries it over to the subsystem.
  form.Button2->click();
  EXPECT_EQ(Names(sub->VarStruct), "i2 a o1");
}

TEST_F(MacroBlockPropFormTest, TheVariableGridsColumnsHaveTheirOwnWidths) {
  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  form.show();
  QHeaderView* header = form.DrawGrid1->horizontalHeader();
  const QString menu = header->model()->headerData(3, Qt::Horizontal).toString();
  ASSERT_EQ(menu, QStringLiteral("Меню"));
  // The menu mark's column takes its title's width and 8 more, far from
  // a default column's width.
  const int menuWidth = header->fontMetrics().horizontalAdvance(menu) + 8;
  // Guards the check itself: if the title's width matched the default section size, a column whose
  // width was never set would pass too.
  ASSERT_LT(menuWidth, header->defaultSectionSize());
  // Only the menu column depends on the font in use, so its width is computed and the others are
  // fixed numbers.
  const int widths[] = {32, 130, 130, menuWidth, 32};
  for (int column = 0; column < 5; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(header->sectionSize(column), widths[column]);
  }
}

TEST_F(MacroBlockPropFormTest, ClearUnusedDeletesUnservedPortsAndHidesTheButton) {
  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  // isHidden is asked because the form is never shown. isVisible would be false both before and
  // after the click.
  EXPECT_FALSE(form.ClearUnusedVarsButton->isHidden());
  // One question is asked and the fake answers it. o1 and i2 go, and a, which has a port block,
  // stays as the only row.
  form.ClearUnusedVarsButton->click();
  EXPECT_EQ(MacroFormBoxes().size(), 1u);
  EXPECT_TRUE(form.ClearUnusedVarsButton->isHidden());
  EXPECT_EQ(form.DrawGrid1->rowCount(), 1);
  form.Button1->click();
  EXPECT_EQ(form.result(), 2);
  // After Cancel the subsystem still has its three variables, so the deletion touched only the
  // dialog's copy.
  EXPECT_EQ(Names(sub->VarStruct), "a o1 i2");
}

TEST_F(MacroBlockPropFormTest, ShowButtonsCloseWithSixAndTheRequest) {
  new TMacroBlock(&root, "B", false);
  auto* c = new TGivenEndsConnection(&root, {{"S", "a", true, nullptr}, {"B", "", false, nullptr}});
  sub->AddConnListEntry(c, true, nullptr);
  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  ASSERT_GE(form.TreeView1->topLevelItemCount(), 1);
  // Choosing the tree item fills ListBox1 with the block at the other end, B. No list row is
  // chosen yet, so the show button stays disabled until setCurrentRow.
  form.TreeView1->setCurrentItem(form.TreeView1->topLevelItem(0));
  ASSERT_EQ(form.ListBox1->count(), 1);
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("B"));
  EXPECT_FALSE(form.SB_ShowBlock->isEnabled());
  form.ListBox1->setCurrentRow(0);
  EXPECT_TRUE(form.SB_ShowBlock->isEnabled());
  form.SB_ShowBlock->click();
  // A result of 6, apart from OK's 1 and Cancel's 2, goes with a request left in ConnPage: here
  // for an object, not for a connection.
  EXPECT_EQ(form.result(), 6);
  EXPECT_TRUE(form.Props.ConnPage().RequestShowsObject());
  EXPECT_FALSE(form.Props.ConnPage().RequestShowsConnection());
  // The ids as the scheme window's show command takes them.
  EXPECT_EQ(form.Props.ConnPage().RequestReference().rfind(c->IdText() + ",", 0), 0u);
}

TEST_F(MacroBlockPropFormTest, ModelDrawnChoiceWithoutModelFallsBackToPicture) {
  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  EXPECT_FALSE(form.DllRadioButton->isEnabled());
  form.DllRadioButton->setChecked(true);
  // setChecked works even on a disabled button but does not emit clicked, so the click handler is
  // called by hand.
  form.SimpleDispRadioButtonClick();
  EXPECT_TRUE(form.PicRadioButton->isChecked());
}

TEST_F(MacroBlockPropFormTest, HelpOpensThePagesTopicByButtonAndF1) {
  TPropsFakeHost host;
  // Set before the form is built, since Button7's visibility is checked right after construction.
  // The host is not passed to the form, yet the topics arrive in it.
  host.Help = true;
  TMacroBlockPropForm form(nullptr, false, nullptr, false, sub);
  EXPECT_FALSE(form.Button7->isHidden());
  form.Button7->click();
  form.PageControl1->setCurrentWidget(form.Tab_Vars);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  // sendEvent delivers at once to the form itself, so the form need not be shown or have the
  // focus. The topic follows the page current at that moment.
  QApplication::sendEvent(&form, &f1);
  EXPECT_EQ(host.Topics, (std::vector<std::string>{"m_MacroBlockPropEditor", "m_MacroBlockPropVar"}));
}

TEST_F(MacroBlockPropFormTest, LeavingTheWorkspaceFieldOffersTheAllowedSize) {
  TMacroBlockPropForm form(nullptr, false, nullptr, false, sub);
  form.Edit8->setText(QStringLiteral("40000"));
  // setText does not emit editingFinished, so the exit handler is called directly. 40000 is too
  // large, and the accepted offer puts 32766 in its place.
  form.Edit8Exit();
  ASSERT_EQ(MacroFormBoxes().size(), 1u);
  EXPECT_EQ(form.Edit8->text(), QStringLiteral("32766"));
}

// A real question box takes the focus from the field Tab moved to, which
// finishes that field's editing while the first question is still open.
int MacroFormFocusTakingBox(const QString& text, const QString& caption, int flags) {
  // clearFocus delivers the focus-out event before it returns, so the second leaving happens
  // inside the presenter, ahead of the first answer. With no focused widget there is nothing to
  // clear.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  return MacroFormFakeBox(text, caption, flags);
}

TEST_F(MacroBlockPropFormTest, LeavingTheWorkspaceFieldAsksOnce) {
  // Replaces the fake from SetUp; TearDown still restores the presenter saved there.
  SetMessageBoxPresenter(&MacroFormFocusTakingBox);
  TMacroBlockPropForm form(nullptr, false, nullptr, false, sub);
  form.show();
  // Widgets get real focus only in the active window. Without this focusWidget() could be null in
  // the box, and the nested leaving under test would not happen.
  QApplication::setActiveWindow(&form);
  form.PageControl1->setCurrentWidget(form.Tab_Editor);
  form.Edit8->setFocus();
  form.Edit8->selectAll();
  TypeText(form.Edit8, QStringLiteral("40000"));
  // Tab moves the focus on and so finishes the edit. One recorded box means the nested leaving did
  // not ask again.
  PressKey(form.Edit8, Qt::Key_Tab);
  EXPECT_EQ(MacroFormBoxes().size(), 1u);
  EXPECT_EQ(form.Edit8->text(), QStringLiteral("32766"));
}

}  // namespace

// The block-name font runs the program's font dialog with the block-name
// colour, which BitBtn2 shows, picks on its own and OK keeps; the
// variable-name font is offered black.
TEST_F(MacroBlockPropFormTest, BlockNameFontCarriesTheBlockNameColour) {
  // Static so that the lambda can reach it without a capture, and cleared because its contents
  // would outlive one run of the test.
  static std::vector<uint32_t> offered;
  offered.clear();
  TPictureFormHooks hooks;
  hooks.ExecuteFontDialog = [](QWidget*, TFontParams& font) {
    offered.push_back(font.Color);
    font.Name = QStringLiteral("Courier New");
    font.Color = 0x0000FF00;
    return true;
  };
  const TInstallScope pictureFormHooksInstalled(InstallPictureFormHooks, hooks);
  sub->BlockNameColor = 0x000000FF;
  TMacroBlockPropForm form(nullptr, false, nullptr, false, sub);
  form.show();
  ASSERT_NE(nullptr, form.findChild<QPushButton*>(QStringLiteral("BitBtn2")));
  // The colour number keeps red in its lowest byte, so 0x000000FF is qRgb(255, 0, 0) in the icon.
  EXPECT_EQ(qRgb(255, 0, 0), form.BitBtn2->icon().pixmap(form.BitBtn2->iconSize()).toImage().pixel(15, 6));
  MouseClick(form.B_BlockNamesFont);
  MouseClick(form.B_VarNameFont);
  InstallPictureFormHooks(TPictureFormHooks());
  // The second dialog is offered 0 although the first one returned green, so the block-name colour
  // does not leak into the variable-name font.
  EXPECT_EQ((std::vector<uint32_t>{0x000000FF, 0}), offered);
  EXPECT_EQ(QStringLiteral("Courier New"), form.Label22->text());
  EXPECT_EQ(qRgb(0, 255, 0), form.BitBtn2->icon().pixmap(form.BitBtn2->iconSize()).toImage().pixel(15, 6));
  // BitBtn2 picks the colour on its own.
  TColorDialogServices colours;
  colours.Execute = [](QDialog* dialog) {
    static_cast<QColorDialog*>(dialog)->setCurrentColor(QColor(0, 0, 255));
    return true;
  };
  const TInstallScope colorDialogServicesInstalled(InstallColorDialogServices, colours);
  MouseClick(form.BitBtn2);
  InstallColorDialogServices(TColorDialogServices());
  EXPECT_EQ(qRgb(0, 0, 255), form.BitBtn2->icon().pixmap(form.BitBtn2->iconSize()).toImage().pixel(15, 6));
  form.Button2->click();
  // Blue sits in the third byte: QColor(0, 0, 255) is stored as 0x00FF0000.
  EXPECT_EQ(0x00FF0000u, sub->BlockNameColor);
  EXPECT_EQ(QStringLiteral("Courier New"), sub->BlockNameFont.family());
  EXPECT_EQ(QStringLiteral("Courier New"), sub->VarNameFont.family());
}

// Choosing another layer in the layer box by keys offers "Текущий"; the
// current layer again takes the offer back.
TEST_F(MacroBlockPropFormTest, ChoosingAnotherLayerOffersTheCurrentButton) {
  root.AddLayer("Second", false, 0);
  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  form.show();
  ASSERT_EQ(form.ComboBox6->count(), 2);
  ASSERT_TRUE(form.ComboBox6->isEnabled());
  EXPECT_FALSE(form.B_CurrentLayer->isEnabled());
  // Qt treats a key as the user's choice and emits activated for it, which setCurrentIndex does
  // not do.
  const auto press = [&](int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(form.ComboBox6, &down);
  };
  // A new layer comes first in the list; the subsystem stands on the
  // current one, the second row.
  ASSERT_EQ(form.ComboBox6->currentIndex(), 1);
  press(Qt::Key_Up);
  EXPECT_EQ(form.ComboBox6->currentIndex(), 0);
  EXPECT_TRUE(form.B_CurrentLayer->isEnabled());
  press(Qt::Key_Down);
  EXPECT_EQ(form.ComboBox6->currentIndex(), 1);
  EXPECT_FALSE(form.B_CurrentLayer->isEnabled());
}
