// The layer window driven with real mouse and key input: each operation it
// offers changes the shown subsystem (the layer and configuration commands
// as steps of the scheme's undo, the states and class settings in place), and
// what it made survives a save and reload of the scheme in the text and
// the binary file form.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <memory>
#include <string>

#include "editor/sys_undo_holder.h"
#include "foundation/app_ini_file.h"
#include "foundation/font_replacement.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "interface_texts/ui/layer_choosers.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_services/ui/layer_form.h"
#include "tests/common/fake_scheme_program_services.h"
#include "tests/common/fake_undo_store_host.h"
#include "tests/common/page_walk.h"
#include "tests/scheme_files/scheme_file_test_support.h"
#include "tests/scheme_services/fake_translation_host.h"
#include "tests/interface_texts/language_fixture.h"
#include "tests/scheme_services_ui/dialog_input.h"
#include "variables/struct_holder.h"

namespace {

// Stands in for the main program with a single scheme window. Calls that would touch the rest of
// the program are counted or ignored. It keeps plain pointers to the root block and the form and
// owns neither, so the root must outlive it.
class TFakeLayerFormHost : public TLayerFormHost {
 public:
  explicit TFakeLayerFormHost(TMacroBlock* root) : root_(root), undo_(root) {
    // Undo ends here, as in the program.
    undo_.OnLayerWindowRefresh = [this] {
      // The form exists only for part of the host's life, so a refresh that comes before Form is
      // set or after it is cleared is dropped.
      if (Form) Form->RefreshForActiveWindow();
    };
  }
  // The key 1 given here has to match ActiveSchemeWindow, since that is how the form finds the
  // entry to show. The window's bitmap is passed as a null pixmap.
  std::vector<TLayerFormWindow> SchemeWindows() override {
    return {TLayerFormWindow{1, QStringLiteral("root"), root_, QPixmap()}};
  }
  int32_t ActiveSchemeWindow() override { return 1; }
  void ActivateSchemeWindow(int32_t) override {}
  // Drops counts just the calls that ask for the selection to be dropped, such as the one that
  // follows hiding the current layer.
  void SchemeWindowChanged(TMacroBlock*, bool dropSelection) override {
    ++Changes;
    if (dropSelection) ++Drops;
  }
  void EditClasses() override { ++ClassEdits; }
  // Set by the fixture once the form is shown and cleared before the form is destroyed; it stays
  // null in the language test.
  TLayerForm* Form = nullptr;
  int32_t Changes = 0, Drops = 0, ClassEdits = 0;

 private:
  TMacroBlock* root_;
  TFakeUndoStoreHost undo_;
};

// Writes the current configuration from the top layer down: the layer's id, then its mark, and
// after "@" the id of the current layer. In "3*2+1- @3" layer 3 is editable, layer 2 shown but
// locked, layer 1 hidden, and layer 3 is current. Order and Marks run in parallel, so one index
// serves both. A current configuration must exist.
std::string FormLayerStates(TMacroBlock& sub) {
  const TConfig& config = *sub.CurrentLayerConfig();
  std::string text;
  for (size_t i = 0; i < config.Order.size(); ++i)
    text += std::to_string(config.Order[i]) + static_cast<char>(config.Marks[i]);
  return text + " @" + std::to_string(config.CurrentLayer);
}

// Everything the layer window edits, as one text.
std::string LayerData(TMacroBlock& sub) {
  std::string text;
  // The layers go in the order of the block's own list, which need not be the order from top to
  // bottom; that one belongs to a configuration and is written below.
  for (TLayer* layer : sub.Layers) text += std::to_string(layer->Id) + "=" + layer->Name.GetUtf8() + ";";
  for (TConfig* config : sub.LayerConfigs) {
    // Every configuration is written, not just the current one, so a loss in one that is not shown
    // still makes the texts differ.
    text += "[" + config->Name.GetUtf8() + (config->Fixed ? " fixed" : "");
    for (size_t i = 0; i < config->Order.size(); ++i)
      text += " " + std::to_string(config->Order[i]) + static_cast<char>(config->Marks[i]);
    // The class set is written even when AllClasses is on, so both the flag and the set have to
    // come back from a file unchanged.
    text += " @" + std::to_string(config->CurrentLayer) + (config->AllClasses ? " all" : " some");
    for (int32_t i = 0; i < config->ShownClasses.Count(); ++i)
      text += " c" + std::to_string(config->ShownClasses.At(i));
    text += "]";
  }
  return text + " current " + std::to_string(sub.CurrentConfig);
}

// Rows and columns count from 0 here, while the form's own row numbers (SelectedLayerRows,
// HoverRow) count from 1. visualRect answers in viewport coordinates, so the click has to go to
// the viewport and not to the grid.
void PressGridCell(QTableWidget* grid, int row, int column) {
  const QRect cell = grid->visualRect(grid->model()->index(row, column));
  ClickWidgetAt(grid->viewport(), cell.center());
}

// Sends a click, the double-click event and a closing click, all at one point. The point is worked
// out before the first click, so it stays the same even if that click makes the form refill the
// grid. Whatever the double-click opens must still be open after the closing click.
void DoubleClickGridCell(QTableWidget* grid, int row, int column) {
  const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
  PressGridCell(grid, row, column);
  QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at),
                    grid->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &event);
  ClickWidgetAt(grid->viewport(), at);
}

// The buttons argument is the state after the event, as Qt defines it: the left button for a press
// or a move in a drag, none for a release. The button that caused the event is worked out from the
// type, because a move has none. sendEvent delivers at once, so the form has reacted when this
// returns.
void SendGridMouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, buttons,
                    modifiers);
  QApplication::sendEvent(viewport, &event);
}

// A drag with the left button from one point of a view to another.
void DragInView(QWidget* viewport, QPoint from, QPoint to) {
  SendGridMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
  // The pointer first moves 2 pixels, then to the half-way point, then to the end, so the view
  // sees a drag that grows over several moves and not one jump.
  SendGridMouse(viewport, QEvent::MouseMove, from + QPoint(0, 2), Qt::LeftButton);
  SendGridMouse(viewport, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
  SendGridMouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
  SendGridMouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// The point is in viewport coordinates, ready for SendGridMouse and DragInView. Take it again
// after a change of the grid, since it belongs to the row's place and not to the layer.
QPoint GridCellCentre(QTableWidget* grid, int row, int column) {
  return grid->visualRect(grid->model()->index(row, column)).center();
}

// Images told apart by their colour: image i is filled with grey i * 10.
QPixmap NumberedImage(int32_t index) {
  // A colour part ends at 255, so this numbering works for images 0 to 25; image 25 gives grey
  // 250.
  QPixmap pixmap(16, 16);
  pixmap.fill(QColor(index * 10, index * 10, index * 10));
  return pixmap;
}

// Turns the colour of NumberedImage back into its index: a centre pixel with red 150 means image
// 15. A cell without an image gives 0, the same as image 0 would, so 0 is read as "no image" in
// these tests. The cell must have an item.
int32_t CellImage(QTableWidget* grid, int row, int column) {
  const QPixmap shown = grid->item(row, column)->data(Qt::DecorationRole).value<QPixmap>();
  if (shown.isNull()) return 0;
  return QColor(shown.toImage().pixel(8, 8)).red() / 10;
}

// Gives each test a shown form over a root block with three layers. The block brings layer 1
// itself, and L2 and L3 are put above it, which gives the start state "3*2*1* @1" that the
// expected texts build on. The class list is empty at first, so the classes tab is hidden until a
// test adds classes.
class LayerFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TTranslBoxRecorder::Install();
    // The class list is shared by the whole program, so classes left by another test would change
    // the tabs and rows seen here.
    SchemeClasses().Clear();
    root_ = std::make_unique<TMacroBlock>(nullptr, "root", false);
    // Position 0 is the top of the stack. L2 gets id 2 and then L3 gets id 3 above it, so grid row
    // 0 is layer 3 and row 2 is layer 1.
    root_->AddLayer("L2", false, 0);
    root_->AddLayer("L3", false, 0);
    host_ = std::make_unique<TFakeLayerFormHost>(root_.get());
    // Gives the undo store room for 50 steps, more than any test here makes, so no step a test
    // wants to undo has been pushed out.
    SysUndoHolder().SetSize(50);
    form_ = std::make_unique<TLayerForm>(nullptr, *host_);
    form_->show();
    // From here on an undo refreshes the form, so tests can check the grid right after Undo
    // without refreshing it themselves.
    host_->Form = form_.get();
  }
  void TearDown() override {
    // Things are taken down from user to used: the form refers to the host, and the host to the
    // root block. Form is cleared first, so that a refresh raised while the form goes finds a null
    // pointer and not a dead object.
    host_->Form = nullptr;
    form_.reset();
    SysUndoHolder().SetSize(0);
    host_.reset();
    root_.reset();
    TTranslBoxRecorder::Remove();
    SchemeClasses().Clear();
  }
  // Loads a saved scheme as a new tree owned by the caller. Messages are off, so problems show up
  // in Errors, where the check reports them and lets the test go on. A failed load comes back as
  // null, which the caller has to test. The cast relies on the root of a whole scheme being a
  // TMacroBlock.
  std::unique_ptr<TMacroBlock> Reload(const QString& path) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = true;
    params.Structs = &types_;
    std::unique_ptr<TBlock> loaded(LoadSchemeFile(nullptr, params));
    EXPECT_TRUE(params.Errors.isEmpty()) << params.Errors.join("\n").toStdString();
    return std::unique_ptr<TMacroBlock>(static_cast<TMacroBlock*>(loaded.release()));
  }

  // These three are declared before the root block, the host and the form, so they are built
  // earlier and destroyed later than everything that may use them.
  TFileTestCreation creation_;
  // Classes are switched on for all tests of this fixture, so whether the classes tab shows
  // depends on the class list alone.
  TFakeSchemeProgramServices services_{{.ClassesOn = true}};
  TStructHolder types_;
  std::unique_ptr<TMacroBlock> root_;
  std::unique_ptr<TFakeLayerFormHost> host_;
  std::unique_ptr<TLayerForm> form_;
};

TEST_F(LayerFormTest, ShowsTheActiveWindowsLayers) {
  EXPECT_EQ(form_->WindowKey, 1);
  EXPECT_EQ(form_->CB_OpenSysWindowsList->currentText(), QStringLiteral("root"));
  ASSERT_EQ(form_->DrawGrid1->rowCount(), 3);
  // The grid runs from the top layer down, so the layer added last is in row 0 and the block's
  // first layer in row 2.
  EXPECT_EQ(form_->DrawGrid1->item(0, lgName)->text(), QStringLiteral("L3"));
  EXPECT_EQ(form_->DrawGrid1->item(2, lgName)->text(), QStringLiteral("Слой 1"));
  // No image source is set in this test, so a mark in an icon column is a text, and an empty text
  // means the mark is off.
  EXPECT_FALSE(form_->DrawGrid1->item(2, lgCurrent)->text().isEmpty());
  EXPECT_TRUE(form_->DrawGrid1->item(0, lgCurrent)->text().isEmpty());
  // Row 1 is selected: it can go down, not up, and be renamed.
  EXPECT_FALSE(form_->Btn_LayerUp->isEnabled());
  EXPECT_TRUE(form_->Btn_LayerDown->isEnabled());
  EXPECT_TRUE(form_->Btn_LayerName->isEnabled());
  // Merging needs more than one selected row, and one is selected here.
  EXPECT_FALSE(form_->Btn_LayerMerge->isEnabled());
  // Without classes the classes tab is not offered; it cannot shrink below
  // its least size.
  EXPECT_FALSE(form_->PageControl1->isTabVisible(form_->PageControl1->indexOf(form_->ClassSheet)));
  EXPECT_TRUE(WalkSkipsHiddenPages(form_->PageControl1));
  EXPECT_EQ(form_->minimumSize(), QSize(185, 306));
}

TEST_F(LayerFormTest, ClicksOnTheGridChangeTheLayerStatesWithoutAnUndoStep) {
  PressGridCell(form_->DrawGrid1, 2, lgShown);  // hide the current layer 1
  // The current layer cannot stay hidden: hiding layer 1 turns "1*" into "1-" and hands the
  // current place to layer 3, which is the top one here.
  EXPECT_EQ(FormLayerStates(*root_), "3*2*1- @3");
  EXPECT_TRUE(form_->DrawGrid1->item(2, lgShown)->text().isEmpty());
  EXPECT_FALSE(form_->DrawGrid1->item(0, lgCurrent)->text().isEmpty());
  // Objects of a hidden layer may not stay selected, so the form asked the host once to drop the
  // selection.
  EXPECT_EQ(host_->Drops, 1);
  PressGridCell(form_->DrawGrid1, 1, lgEditable);  // lock layer 2
  // Locking changes the mark from "*" to "+": the layer still shows but takes no edits. The other
  // layers and the current one are untouched.
  EXPECT_EQ(FormLayerStates(*root_), "3*2+1- @3");
  PressGridCell(form_->DrawGrid1, 2, lgCurrent);  // the hidden layer made current
  // Making a hidden layer current also shows it and opens it for editing, so "1-" becomes "1*" in
  // the same click.
  EXPECT_EQ(FormLayerStates(*root_), "3*2+1* @1");
  // The states are a way of looking at the scheme: undo does not reach them.
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  SysUndoHolder().Undo();
  EXPECT_EQ(FormLayerStates(*root_), "3*2+1* @1");
}

TEST_F(LayerFormTest, InAnEditableSubsystemLockedAndHiddenLayersAreNamedInTheTextColour) {
  PressGridCell(form_->DrawGrid1, 1, lgEditable);  // lock layer 2
  PressGridCell(form_->DrawGrid1, 0, lgShown);     // hide layer 3
  // Makes sure that one layer is hidden, one locked and one plain before the colours are looked
  // at; otherwise the loop could pass without meeting the cases it is for.
  ASSERT_EQ(FormLayerStates(*root_), "3-2+1* @1");
  for (int row = 0; row < 3; ++row) {
    // Adds the row number to a failure message, since the check in the loop reads the same for all
    // three rows.
    SCOPED_TRACE(row);
    EXPECT_NE(form_->DrawGrid1->item(row, lgName)->foreground().color(), QColor(Qt::gray));
  }
}

TEST_F(LayerFormTest, LayerButtonsAddMoveMergeAndDelete) {
  ClickWidget(form_->Btn_LayerAdd);
  ASSERT_EQ(root_->Layers.size(), 4u);
  EXPECT_EQ(form_->DrawGrid1->rowCount(), 4);
  // The new layer gets id 4 and goes to the top, which is row 1 in the form's count from 1, and it
  // is selected at once. The move buttons below work on that selection.
  EXPECT_EQ(form_->SelectedLayerRows().First, 1);
  // The new layer goes down one place and stays selected.
  ClickWidget(form_->Btn_LayerDown);
  EXPECT_EQ(FormLayerStates(*root_), "3*4*2*1* @1");
  // The selection follows the moved layer and not the row number, so the next click on Up takes
  // the same layer back.
  EXPECT_EQ(form_->SelectedLayerRows().First, 2);
  ClickWidget(form_->Btn_LayerUp);
  EXPECT_EQ(FormLayerStates(*root_), "4*3*2*1* @1");
  // Rows 1 and 2 merged into the top one.
  PressGridCell(form_->DrawGrid1, 0, lgName);
  // With Shift the selection grows from row 0, clicked just before, to row 1. The merge takes this
  // whole run of rows.
  ClickWidgetAt(form_->DrawGrid1->viewport(),
                form_->DrawGrid1->visualRect(form_->DrawGrid1->model()->index(1, 0)).center(),
                Qt::ShiftModifier);
  EXPECT_TRUE(form_->Btn_LayerMerge->isEnabled());
  ClickWidget(form_->Btn_LayerMerge);
  // Layer 3 has gone into layer 4, the upper of the two, whose id and place remain.
  EXPECT_EQ(FormLayerStates(*root_), "4*2*1* @1");
  // The last row deleted: its objects go to the current layer... which it
  // is, so to the layer above.
  PressGridCell(form_->DrawGrid1, 2, lgName);
  ClickWidget(form_->Btn_LayerDelete);
  // The question is recorded instead of shown. No answer was queued, and the deletion then goes
  // ahead.
  EXPECT_EQ(TTranslBoxRecorder::Texts().last(), QStringLiteral("Удалить слой \"Слой 1\"?"));
  EXPECT_EQ(root_->Layers.size(), 2u);
  EXPECT_EQ(root_->FindLayerById(1), nullptr);
  // Five undos match the five commands: add, down, up, merge and delete. The clicks that only
  // select rows leave no step, so the count comes out at the start state.
  for (int i = 0; i < 5; ++i) SysUndoHolder().Undo();
  EXPECT_EQ(FormLayerStates(*root_), "3*2*1* @1");
  EXPECT_EQ(form_->DrawGrid1->rowCount(), 3);
}

TEST_F(LayerFormTest, NamesAreEditedInPlace) {
  DoubleClickGridCell(form_->DrawGrid1, 0, lgName);
  ASSERT_TRUE(form_->HiddenEdit->isVisible());
  EXPECT_EQ(form_->HiddenEdit->text(), QStringLiteral("L3"));
  // Escape ends the edit and leaves the layer's name as it was.
  PressWidgetKey(form_->HiddenEdit, Qt::Key_Escape);
  EXPECT_FALSE(form_->HiddenEdit->isVisible());
  EXPECT_EQ(root_->FindLayerById(3)->Name.GetUtf8(), "L3");
  // Another layer's name is refused with the message.
  ClickWidget(form_->Btn_LayerName);
  // The edit opens with the old name in it, so it is emptied first; otherwise the typed text would
  // be mixed with that name.
  form_->HiddenEdit->clear();
  TypeWidgetText(form_->HiddenEdit, QStringLiteral("L2"));
  PressWidgetKey(form_->HiddenEdit, Qt::Key_Return);
  EXPECT_EQ(TTranslBoxRecorder::Texts().last(), QStringLiteral("Слой \"L2\" уже есть в подсистеме"));
  EXPECT_EQ(root_->FindLayerById(3)->Name.GetUtf8(), "L3");
  ClickWidget(form_->Btn_LayerName);
  form_->HiddenEdit->clear();
  TypeWidgetText(form_->HiddenEdit, QStringLiteral("Top"));
  PressWidgetKey(form_->HiddenEdit, Qt::Key_Return);
  EXPECT_EQ(root_->FindLayerById(3)->Name.GetUtf8(), "Top");
  EXPECT_EQ(form_->DrawGrid1->item(0, lgName)->text(), QStringLiteral("Top"));
  // One undo is enough to bring "L3" back, because the accepted name is a single step, however
  // many keys were typed.
  SysUndoHolder().Undo();
  EXPECT_EQ(root_->FindLayerById(3)->Name.GetUtf8(), "L3");

  // A configuration's name in the list.
  form_->PageControl1->setCurrentWidget(form_->ConfigSheet);
  // The same edit box serves the layer grid and the configuration list; the button pressed decides
  // which name it changes.
  ClickWidget(form_->Btn_ConfigName);
  ASSERT_TRUE(form_->HiddenEdit->isVisible());
  form_->HiddenEdit->clear();
  TypeWidgetText(form_->HiddenEdit, QStringLiteral("View"));
  PressWidgetKey(form_->HiddenEdit, Qt::Key_Return);
  EXPECT_EQ(root_->LayerConfigs[0]->Name.GetUtf8(), "View");
  EXPECT_EQ(form_->ListBox1->item(0)->text(), QStringLiteral("View"));
}

TEST_F(LayerFormTest, ConfigurationsAreAddedChosenMovedAndDeleted) {
  form_->PageControl1->setCurrentWidget(form_->ConfigSheet);
  // A scheme keeps at least one configuration, so the only one cannot be deleted.
  EXPECT_FALSE(form_->Btn_ConfigDelete->isEnabled());
  ClickWidget(form_->Btn_ConfigAdd);
  ASSERT_EQ(root_->LayerConfigs.size(), 2u);
  EXPECT_EQ(form_->ListBox1->count(), 2);
  // The new configuration is put after the existing one and becomes current, so the index goes
  // from 0 to 1.
  EXPECT_EQ(root_->CurrentConfig, 1);
  EXPECT_EQ(form_->ListBox1->currentRow(), 1);
  EXPECT_TRUE(form_->Btn_ConfigDelete->isEnabled());
  ClickWidget(form_->Btn_ConfigUp);
  // CurrentConfig is an index, so it has to change with the move to go on meaning the same
  // configuration. The new one is now 0 and the first one has slid down to 1.
  EXPECT_EQ(root_->CurrentConfig, 0);
  EXPECT_EQ(form_->ListBox1->currentRow(), 0);
  EXPECT_EQ(root_->LayerConfigs[1]->Name.GetUtf8(), "Основная");
  // Choosing in the list makes the configuration current.
  ClickWidgetAt(form_->ListBox1->viewport(),
                form_->ListBox1->visualItemRect(form_->ListBox1->item(1)).center());
  EXPECT_EQ(root_->CurrentConfig, 1);
  // The combo box and the list show the same choice, so a click in one has to reach the other.
  EXPECT_EQ(form_->CB_ConfigList->currentIndex(), 1);
  ClickWidget(form_->Btn_ConfigDelete);
  EXPECT_EQ(root_->LayerConfigs.size(), 1u);
  EXPECT_EQ(form_->ListBox1->count(), 1);
  SysUndoHolder().Undo();
  // Undoing the deletion brings back the configuration that was removed, and the two are there
  // again.
  EXPECT_EQ(root_->LayerConfigs.size(), 2u);
}

TEST_F(LayerFormTest, ClassSettingsAreClickedOnTheClassesTab) {
  for (const char* name : {"A", "B"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  // The classes were put straight into the shared list, which tells the form nothing, so it has to
  // be refreshed before the tab appears.
  form_->RefreshForActiveWindow();
  ASSERT_TRUE(form_->PageControl1->isTabVisible(form_->PageControl1->indexOf(form_->ClassSheet)));
  form_->PageControl1->setCurrentWidget(form_->ClassSheet);
  // Two rows stand above the classes, so class i is in row i + 2: A (class 0) is in row 2 and B
  // (class 1) in row 3.
  ASSERT_EQ(form_->DrawGrid2->rowCount(), 4);
  EXPECT_FALSE(form_->Btn_ClassShowAll->isEnabled());
  PressGridCell(form_->DrawGrid2, 3, cgShown);  // hide class B
  // The clicks edit the configuration in place, so this reference goes on showing the current
  // values through the checks below.
  const TConfig& config = *root_->CurrentLayerConfig();
  // Hiding one class ends the "all" state. The shown classes are then listed one by one, and the
  // list lacks index 1.
  EXPECT_FALSE(config.AllClasses);
  EXPECT_FALSE(config.ShownClasses.Contains(1));
  EXPECT_TRUE(form_->DrawGrid2->item(3, cgShown)->text().isEmpty());
  EXPECT_TRUE(form_->Btn_ClassShowAll->isEnabled());
  ClickWidget(form_->Btn_ClassShowNone);
  EXPECT_FALSE(config.NoClassShown);
  EXPECT_TRUE(config.ShownClasses.IsEmpty());
  // The form does not edit classes itself. It passes the request to the host, which counts it
  // here.
  ClickWidget(form_->Btn_ClassesEdit);
  EXPECT_EQ(host_->ClassEdits, 1);
  // The class settings are no undo steps; "all" brings every class back.
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  ClickWidget(form_->Btn_ClassShowAll);
  EXPECT_TRUE(root_->CurrentLayerConfig()->AllClasses);
  // Without classes the tab goes and the layers tab takes its place.
  SchemeClasses().Clear();
  form_->RefreshForActiveWindow();
  EXPECT_EQ(form_->PageControl1->currentWidget(), form_->LayerSheet);
}

TEST_F(LayerFormTest, WhatTheWindowMadeSurvivesBothFileForms) {
  for (const char* name : {"A", "B"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  form_->RefreshForActiveWindow();
  ClickWidget(form_->Btn_LayerAdd);
  // With the new layer on top the order is 4, 3, 2, 1, so this hides layer 3 and the next click
  // locks layer 2. The three marks "*", "-" and "+" are thus all in the saved data.
  PressGridCell(form_->DrawGrid1, 1, lgShown);
  PressGridCell(form_->DrawGrid1, 2, lgEditable);
  form_->PageControl1->setCurrentWidget(form_->ConfigSheet);
  ClickWidget(form_->Btn_ConfigAdd);
  form_->PageControl1->setCurrentWidget(form_->ClassSheet);
  // Row 2 is class A, so the saved configuration has an explicit class set and not just the "all"
  // flag.
  PressGridCell(form_->DrawGrid2, 2, cgShown);
  form_->PageControl1->setCurrentWidget(form_->LayerSheet);
  ClickWidget(form_->CB_SaveState);  // the new one forgets its changes from now on
  ASSERT_TRUE(root_->LayerConfigs[1]->Fixed);
  // Taken as text before saving, so the comparison does not depend on what saving does to the
  // blocks.
  const std::string made = LayerData(*root_);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString text = dir.filePath("s.txt");
  const QString bin = dir.filePath("s.zpx");
  ASSERT_TRUE(SaveSchemeText(true, root_.get(), 0, &types_, text, nullptr, false, false, nullptr));
  ASSERT_TRUE(SaveSchemeBin(root_.get(), &types_, bin, false, false));
  for (const QString& path : {text, bin}) {
    auto loaded = Reload(path);
    // Stops before a null result is used. The path in the message tells which of the two forms
    // failed.
    ASSERT_NE(loaded, nullptr) << path.toStdString();
    EXPECT_EQ(LayerData(*loaded), made) << path.toStdString();
  }
}

TEST_F(LayerFormTest, DraggedLayersMoveToTheRowTheyAreDroppedOn) {
  QWidget* viewport = form_->DrawGrid1->viewport();
  // Rows 1 and 2 (L3, L2) selected, then dragged by their names onto row 3.
  PressGridCell(form_->DrawGrid1, 0, lgName);
  ClickWidgetAt(viewport, GridCellCentre(form_->DrawGrid1, 1, lgName), Qt::ShiftModifier);
  // The drag below takes the whole selection along, so both rows have to be selected before it
  // starts.
  ASSERT_EQ(form_->SelectedLayerRows().Count(), 2);
  DragInView(viewport, GridCellCentre(form_->DrawGrid1, 0, lgName),
             GridCellCentre(form_->DrawGrid1, 2, lgName));
  // Layers 3 and 2 move together and keep their order: 3, 2, 1 becomes 1, 3, 2. The selection then
  // covers rows 2 and 3, where they landed.
  EXPECT_EQ(FormLayerStates(*root_), "1*3*2* @1");
  EXPECT_EQ(form_->SelectedLayerRows().First, 2);
  EXPECT_EQ(form_->SelectedLayerRows().Last, 3);
  EXPECT_EQ(form_->DrawGrid1->item(0, lgName)->text(), QStringLiteral("Слой 1"));

  // A drop on a dragged row is refused; one below the rows lands on the
  // last row.
  DragInView(viewport, GridCellCentre(form_->DrawGrid1, 1, lgName),
             GridCellCentre(form_->DrawGrid1, 2, lgName));
  EXPECT_EQ(FormLayerStates(*root_), "1*3*2* @1");
  // Selects layer 1 alone, which ends the selection of two rows left by the first drag.
  PressGridCell(form_->DrawGrid1, 0, lgName);
  DragInView(viewport, GridCellCentre(form_->DrawGrid1, 0, lgName),
             QPoint(10, viewport->height() - 2));
  // The drop point is 2 pixels above the lower edge of the viewport, under the last row. Layer 1
  // goes to row 3 and the order is 3, 2, 1 again.
  EXPECT_EQ(FormLayerStates(*root_), "3*2*1* @1");
  EXPECT_EQ(form_->SelectedLayerRows().First, 3);

  // With every layer selected no drag starts; a drag from an icon column
  // is no drag either.
  form_->SelectLayerRows(TLayerRows{1, 3});
  DragInView(viewport, GridCellCentre(form_->DrawGrid1, 1, lgName), QPoint(10, viewport->height() - 2));
  EXPECT_EQ(FormLayerStates(*root_), "3*2*1* @1");

  // Just two steps exist, one for each drag that moved something. If the refused drop or the drag
  // with all rows selected had left a step, the first undo would not give "1*3*2*".
  SysUndoHolder().Undo();
  EXPECT_EQ(FormLayerStates(*root_), "1*3*2* @1");
  SysUndoHolder().Undo();
  EXPECT_EQ(FormLayerStates(*root_), "3*2*1* @1");
}

TEST_F(LayerFormTest, DraggedConfigurationsMoveAndStayCurrent) {
  form_->PageControl1->setCurrentWidget(form_->ConfigSheet);
  ClickWidget(form_->Btn_ConfigAdd);
  ClickWidget(form_->Btn_ConfigAdd);
  ASSERT_EQ(form_->ListBox1->count(), 3);
  // The configuration is remembered by name, because its index is what the drag changes.
  const std::string first = root_->LayerConfigs[0]->Name.GetUtf8();
  QWidget* viewport = form_->ListBox1->viewport();
  auto itemCentre = [&](int row) { return form_->ListBox1->visualItemRect(form_->ListBox1->item(row)).center(); };
  // The first configuration dragged past the last item goes last and is
  // the current one.
  DragInView(viewport, itemCentre(0), QPoint(itemCentre(0).x(), viewport->height() - 2));
  ASSERT_EQ(root_->LayerConfigs.size(), 3u);
  EXPECT_EQ(root_->LayerConfigs[2]->Name.GetUtf8(), first);
  // The index follows the dragged configuration from 0 to 2, and the list and the combo box have
  // to agree with it.
  EXPECT_EQ(root_->CurrentConfig, 2);
  EXPECT_EQ(form_->ListBox1->currentRow(), 2);
  EXPECT_EQ(form_->CB_ConfigList->currentIndex(), 2);
  SysUndoHolder().Undo();
  EXPECT_EQ(root_->LayerConfigs[0]->Name.GetUtf8(), first);
}

TEST_F(LayerFormTest, TheMouseOverTheGridIsFollowed) {
  QWidget* viewport = form_->DrawGrid1->viewport();
  // A move with no button held is plain hovering. It is sent straight to the viewport, so the
  // place of the real mouse pointer does not matter.
  SendGridMouse(viewport, QEvent::MouseMove, GridCellCentre(form_->DrawGrid1, 1, lgShown),
                Qt::NoButton);
  // HoverRow counts from 1, so grid row 1 gives 2, while HoverCol is the grid column as it is.
  EXPECT_EQ(form_->HoverRow, 2);
  EXPECT_EQ(form_->HoverCol, lgShown);
  // An icon cell of an editable subsystem takes a click.
  EXPECT_EQ(viewport->cursor().shape(), Qt::PointingHandCursor);
  SendGridMouse(viewport, QEvent::MouseMove, GridCellCentre(form_->DrawGrid1, 2, lgName),
                Qt::NoButton);
  EXPECT_EQ(form_->HoverRow, 3);
  EXPECT_EQ(form_->HoverCol, lgName);
  // The name column is not switched by a single click, so the pointer is the plain arrow there.
  EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(viewport, &leave);
  // Once the mouse has left, both values are -1, which is no row and no column.
  EXPECT_EQ(form_->HoverRow, -1);
  EXPECT_EQ(form_->HoverCol, -1);
}

TEST_F(LayerFormTest, GridsShowTheMainWindowsLayerImages) {
  // The image source is shared by the whole program and is set back to null further down. The
  // checks in between are EXPECTs, which do not leave the test early, so that line is reached.
  SetVarTreeImageSource(NumberedImage);
  for (const char* name : {"A"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  form_->RefreshForActiveWindow();
  PressGridCell(form_->DrawGrid1, 1, lgEditable);  // lock layer 2
  // Moves the selection off layer 1's row, because the image for "current" depends on whether its
  // row is selected: 17 if not, 18 if so.
  PressGridCell(form_->DrawGrid1, 0, lgName);
  // Row 1: layer 3, editable; row 2: layer 2, shown only; row 3: layer 1,
  // current (not in the selected row).
  struct Case {
    int row, column, image;
  } cases[] = {
      {0, lgShown, 15}, {0, lgEditable, 16}, {0, lgCurrent, 0}, {1, lgShown, 15},
      {1, lgEditable, 0}, {2, lgCurrent, 17},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CellImage(form_->DrawGrid1, c.row, c.column), c.image) << c.row << "," << c.column;
  // With an image in the cell the text mark is left out, so the two never show together.
  EXPECT_TRUE(form_->DrawGrid1->item(0, lgShown)->text().isEmpty());
  // The current layer's row selected: its own image.
  PressGridCell(form_->DrawGrid1, 2, lgName);
  EXPECT_EQ(CellImage(form_->DrawGrid1, 2, lgCurrent), 18);
  // The column heading carries the same image as an editable cell: image 16 is filled with grey
  // 160.
  const QIcon header = form_->DrawGrid1->horizontalHeaderItem(lgEditable)->icon();
  EXPECT_EQ(QColor(header.pixmap(16, 16).toImage().pixel(8, 8)).red(), 160);
  // The class grid: every class shown; new objects get no class, and
  // that row is selected next.
  form_->PageControl1->setCurrentWidget(form_->ClassSheet);
  EXPECT_EQ(CellImage(form_->DrawGrid2, 0, cgShown), 15);
  EXPECT_EQ(CellImage(form_->DrawGrid2, 0, cgCurrent), 0);
  EXPECT_EQ(CellImage(form_->DrawGrid2, 1, cgCurrent), 17);
  EXPECT_EQ(CellImage(form_->DrawGrid2, 2, cgCurrent), 0);
  PressGridCell(form_->DrawGrid2, 1, cgName);
  EXPECT_EQ(CellImage(form_->DrawGrid2, 1, cgCurrent), 18);
  SetVarTreeImageSource(nullptr);

  // The window list shows each window's bitmap beside its caption, in
  // items 18 pixels high.
  const QPixmap bitmap = form_->CB_OpenSysWindowsList->itemData(0, Qt::DecorationRole).value<QPixmap>();
  // The host passes a null pixmap, yet the item has a bitmap, so the form supplies one itself.
  EXPECT_FALSE(bitmap.isNull());
  QStyleOptionViewItem option;
  EXPECT_EQ(form_->CB_OpenSysWindowsList->itemDelegate()
                ->sizeHint(option, form_->CB_OpenSysWindowsList->model()->index(0, 0))
                .height(),
            18);
}

TEST_F(LayerFormTest, PlacementComesFromTheSettingsAndFollowsTheWindow) {
  QTemporaryDir dir;
  TAppIniFile ini;
  ASSERT_TRUE(ini.OpenFile(dir.filePath(QStringLiteral("Zpx.ini")), false));
  // The settings file is new, so every value is a default. The left edge follows from the screen
  // width: 1280 - 270 = 1010, which puts the window against the right side.
  const TLayerFormPlacement defaults = TLayerFormPlacement::Read(ini, 1280);
  EXPECT_EQ(defaults.Rect(), QRect(1010, 110, 270, 390));
  ini.WriteInteger(QStringLiteral("LayerManager"), QStringLiteral("Left"), 40);
  ini.WriteInteger(QStringLiteral("LayerManager"), QStringLiteral("Top"), 50);
  ini.WriteInteger(QStringLiteral("LayerManager"), QStringLiteral("Width"), 300);
  ini.WriteInteger(QStringLiteral("LayerManager"), QStringLiteral("Height"), 420);
  const TLayerFormPlacement read = TLayerFormPlacement::Read(ini, 1280);
  EXPECT_EQ(read.Rect(), QRect(40, 50, 300, 420));

  // A stored placement is applied when the window is shown, so the window is closed first.
  // PlaceOnShow says that a placement is waiting, and the show that uses it clears the flag.
  form_->close();
  form_->SetStoredPlacement(read);
  EXPECT_TRUE(form_->PlaceOnShow);
  form_->show();
  EXPECT_FALSE(form_->PlaceOnShow);
  // Only the size is compared, not the position. The sizes used here are above the least size of
  // 185 by 306, so they are not cut to it.
  EXPECT_EQ(form_->geometry().size(), QSize(300, 420));
  // Closing keeps the bounds the window had for the next show.
  form_->resize(320, 430);
  form_->close();
  EXPECT_TRUE(form_->PlaceOnShow);
  EXPECT_EQ(form_->StoredPlacement().Width, 320);
  EXPECT_EQ(form_->StoredPlacement().Height, 430);
  form_->show();
  EXPECT_EQ(form_->geometry().size(), QSize(320, 430));
}

TEST_F(LayerFormTest, F1OpensTheHelpOfTheTabShown) {
  // This flag is shared by the whole program, so its value is kept and put back at the end.
  const uint8_t helpBefore = HelpTopicAvailable;
  HelpTopicAvailable = 1;
  std::vector<std::string> topics;
  // Collects the topics instead of opening help. The callback refers to a local list, so it must
  // not be called after the test body has ended.
  form_->OpenTopic = [&](const std::string& topic) { topics.push_back(topic); };
  // Keys go straight to the form, so the result does not depend on which control has the focus.
  auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(form_.get(), &event);
  };
  press(Qt::Key_F1, Qt::NoModifier);
  press(Qt::Key_F1, Qt::ShiftModifier);  // not the help key
  for (const char* name : {"A"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  form_->RefreshForActiveWindow();
  form_->PageControl1->setCurrentWidget(form_->ClassSheet);
  press(Qt::Key_F1, Qt::NoModifier);
  // Three presses gave two topics: F1 on the layers tab, nothing for Shift+F1, and F1 on the
  // classes tab.
  EXPECT_EQ(topics, (std::vector<std::string>{"m_LayerEdit", "m_LayerEdit_Classes"}));
  // Without help F1 opens nothing; Alt with an arrow moves the window.
  HelpTopicAvailable = 0;
  press(Qt::Key_F1, Qt::NoModifier);
  EXPECT_EQ(topics.size(), 2u);
  const QPoint at = form_->pos();
  press(Qt::Key_Down, Qt::AltModifier);
  // One press moves the window by 10 pixels in the arrow's direction.
  EXPECT_EQ(form_->pos(), at + QPoint(0, 10));
  // F11 closes it.
  press(Qt::Key_F11, Qt::NoModifier);
  EXPECT_FALSE(form_->isVisible());
  HelpTopicAvailable = helpBefore;
}

// The window made in another interface language with a replaced window font:
// its caption and controls come from its own text group, the copied caption
// and hint follow theirs, and the stored font reaches its controls.
class LayerFormLanguageTest : public TLanguageFixture {};

TEST_F(LayerFormLanguageTest, TheWindowIsTranslatedAndTakesTheStoredFont) {
  // The number in an entry picks the text of the control: 1 is its caption, 3 its hint. The file
  // has to be written before the language is chosen, and both before the form is made.
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"TLayerForm", "TLayerForm", 1, "Layer editor"},
                     {"TLayerForm", "CB_SaveState", 1, "Remember the state"},
                     {"TLayerForm", "CB_ConfigList", 3, "Configuration"},
                     {"TLayerForm", "ClassSheet", 1, "Classes"}});
  UseLanguage("English");
  // The form takes the font while it is constructed, so the replacement is on just around the
  // constructor. Turning it off right after keeps it from other windows, and the form keeps what
  // it took.
  WindowFontReplacement.Set(true, QStringLiteral("Liberation Serif"), -1);
  TFakeSchemeProgramServices services{{.ClassesOn = true}};
  SchemeClasses().Clear();
  // Declared in this order so that the form is destroyed first, then the host it refers to, then
  // the root block.
  TMacroBlock root(nullptr, "root", false);
  TFakeLayerFormHost host(&root);
  TLayerForm form(nullptr, host);
  WindowFontReplacement.Set(false, QString(), -1);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Layer editor"));
  EXPECT_EQ(form.CB_SaveState->text(), QStringLiteral("Remember the state"));
  // CheckBox2 and ComboBox3 have no entry in the language file; their texts are those of
  // CB_SaveState and CB_ConfigList.
  EXPECT_EQ(form.CheckBox2->text(), QStringLiteral("Remember the state"));
  EXPECT_EQ(form.ComboBox3->toolTip(), QStringLiteral("Configuration"));
  EXPECT_EQ(form.PageControl1->tabText(form.PageControl1->indexOf(form.ClassSheet)),
            QStringLiteral("Classes"));
  // family() returns the name that was asked for, so this holds even where the font is not
  // installed.
  EXPECT_EQ(form.Btn_LayerAdd->font().family(), QStringLiteral("Liberation Serif"));
}

}  // namespace
