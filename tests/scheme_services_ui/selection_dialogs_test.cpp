// The selection criteria dialog and the search window, driven by mouse and
// key events offscreen.

#include <gtest/gtest.h>

#include <QFileDialog>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "interface_texts/general_words.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_services/block_search.h"
#include "scheme_services/remembered_criteria.h"
#include "scheme_services/selection_criteria_text.h"
#include "scheme_services/ui/class_list_frame.h"
#include "scheme_services/ui/search_form.h"
#include "scheme_services/ui/select_form.h"
#include "tests/common/fake_scheme_program_services.h"
#include "tests/common/page_walk.h"
#include "tests/scheme_services_ui/dialog_input.h"

namespace {

// The fixture builds a small scheme: a root holding Pump, Valve and the subsystem Sub, which holds
// InnerPump. The remembered criteria, the remembered search and the class list live outside it and
// outlast a dialog, so they are reset both before and after a test; otherwise one test's ticks or
// search history would show up in the next.
class SelectionDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetRememberedCriteria();
    RememberedSearch() = TRememberedSearch();
    SchemeClasses().Clear();
    for (const char* name : {"Pumps", "Valves"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
    // Each block is created under its parent, and the fixture never deletes these raw pointers
    // itself. They are usable only while root lives.
    pump = new TBlock(root.get(), "Pump");
    valve = new TBlock(root.get(), "Valve");
    sub = new TMacroBlock(root.get(), "Sub", false);
    inner = new TBlock(sub, "InnerPump");
  }
  void TearDown() override {
    SchemeClasses().Clear();
    ForgetRememberedCriteria();
    RememberedSearch() = TRememberedSearch();
  }
  // Returns null when the named control is missing or is not a check box, because qobject_cast
  // yields null for another type.
  QCheckBox* Box(TSelectForm& form, const char* name) {
    return qobject_cast<QCheckBox*>(form.Control(QLatin1String(name)));
  }

  // Declared before root on purpose: members are destroyed in reverse order, so the fake services
  // are still there while the scheme's blocks go away.
  TFakeSchemeProgramServices services{{.ClassesOn = true}};
  std::unique_ptr<TMacroBlock> root = std::make_unique<TMacroBlock>(nullptr, std::string(), false);
  TBlock* pump;
  TBlock* valve;
  TMacroBlock* sub;
  TBlock* inner;
};

// Runs `step` on the modal dialog of type T once it is shown.
template <class T>
void OnNextModal(std::function<void(T*)> step) {
  // The zero timer fires only once an event loop runs, and that is the loop of the modal dialog
  // the test opens next. So the step has to be queued before the blocking call; queued after it,
  // nothing would press a button and the call would not return.
  QTimer::singleShot(0, [step] {
    auto* form = dynamic_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    step(form);
  });
}

// The kinds that CBBlocks stands for as a group: ticking it ticks these five, and it goes off when
// the last of them does.
const char* const kBlockKinds[] = {"CBSimpleBlocks", "CBSystems", "CBExtInputs", "CBExtOutputs",
                                   "CBPorts"};

}  // namespace

TEST_F(SelectionDialogs, BlocksBoxTicksEveryKindAndTheLastKindOffDisablesOk) {
  TSelectForm form(nullptr);
  form.Criteria().PrepareLists(root.get());
  form.show();
  EXPECT_FALSE(form.OkButton->isEnabled());
  ClickWidget(Box(form, "CBBlocks"));
  for (const char* kind : kBlockKinds) EXPECT_TRUE(Box(form, kind)->isChecked()) << kind;
  EXPECT_TRUE(form.OkButton->isEnabled());
  // Each click unticks one of the five ticked kinds. After the fifth none is left, so CBBlocks
  // clears itself and OK is disabled again, although CBBlocks itself was not clicked.
  for (const char* kind : kBlockKinds) ClickWidget(Box(form, kind));
  EXPECT_FALSE(Box(form, "CBBlocks")->isChecked());
  EXPECT_FALSE(form.OkButton->isEnabled());
  // Buses are a criterion of their own, so this one tick is enough for OK with the block kinds
  // off.
  ClickWidget(Box(form, "CBBuses"));
  EXPECT_TRUE(form.OkButton->isEnabled());
  // Errors off after one of its boxes: its three go off, nothing else.
  ClickWidget(Box(form, "CBDllErrorFunc"));
  // Ticking a single error kind switches its group box on, but the next click on that group clears
  // all three kinds, not just the one ticked by hand.
  EXPECT_TRUE(Box(form, "CBDllErrors")->isChecked());
  ClickWidget(Box(form, "CBDllErrors"));
  for (const char* name : {"CBDllErrorVar", "CBDllErrorFunc", "CBDllErrorLib"})
    EXPECT_FALSE(Box(form, name)->isChecked()) << name;
  EXPECT_TRUE(Box(form, "CBBuses")->isChecked());
}

TEST_F(SelectionDialogs, CriterionFilesAreNamedByTheTranslatedWords) {
  // The word is shared by the whole program. The form reads it while it is being built, so the old
  // word can go back right after the constructor; done before the checks, a failing ASSERT cannot
  // leave the changed word behind.
  const QString before = GeneralWord(gwCritFiles);
  SetGeneralWord(gwCritFiles, QStringLiteral("Criteria"));
  TSelectForm form(nullptr);
  SetGeneralWord(gwCritFiles, before);
  ASSERT_FALSE(form.OptOpenDialog->nameFilters().isEmpty());
  EXPECT_EQ(form.OptOpenDialog->nameFilters().front(), QStringLiteral("Criteria (*.sel)"));
}

TEST_F(SelectionDialogs, RunSelectsTheMatchingBlocksOfTheSubsystem) {
  // The valve starts selected so that its final value 2 proves the run replaces the old selection
  // instead of adding to it. In these checks 1 is a selected block and 2 one that is not.
  valve->SetSelected(1);
  TSelectForm form(nullptr);
  OnNextModal<TSelectForm>([](TSelectForm* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Выделить в главной системе"));
    // SelectForm points at the dialog only while Run is showing it; the check after Run expects
    // null again.
    EXPECT_EQ(SelectForm, dialog);
    ClickWidget(qobject_cast<QCheckBox*>(dialog->Control(QStringLiteral("CBBlocks"))));
    ClickWidget(qobject_cast<QCheckBox*>(dialog->Control(QStringLiteral("CBBlockMask"))));
    auto* mask = qobject_cast<QLineEdit*>(dialog->Control(QStringLiteral("EBlockMask")));
    mask->setFocus();
    // The lower-case p* still matches Pump, so the mask ignores case, while Valve does not match
    // it.
    TypeWidgetText(mask, QStringLiteral("p*"));
    ClickWidget(dialog->OkButton);
  });
  EXPECT_TRUE(form.Run(root.get()));
  EXPECT_EQ(pump->Selected, 1);
  EXPECT_EQ(valve->Selected, 2);
  EXPECT_EQ(inner->Selected, 2) << "only the subsystem's own blocks";
  EXPECT_EQ(SelectForm, nullptr);
  // No step is queued for this call, so with a null subsystem Run has to return false without
  // opening a dialog that would wait for input.
  EXPECT_FALSE(form.Run(nullptr));
}

TEST_F(SelectionDialogs, SearchCriteriaStartInReplaceModeAndCancelRestoresThem) {
  {
    // The first form lives in its own scope, so it is gone before the second is built, and its
    // criteria can reach the second only through the remembered ones.
    TSelectForm first(nullptr);
    first.Criteria().SetChecked("RBAddToSelection", true);
    first.Criteria().SetChecked("CBConns", true);
    first.Criteria().SetText("EBlockMask", QStringLiteral("G*"));
  }
  TSelectForm form(nullptr);
  EXPECT_TRUE(form.Criteria().Checked("RBAddToSelection")) << "the last criteria come back";
  // The criteria are compared as their written text, which checks many settings at once instead of
  // one control at a time.
  const std::string before = WriteCriteriaText(form.Criteria());
  OnNextModal<TSelectForm>([](TSelectForm* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Выборка для поиска блоков"));
    // The remembered mode is RBAddToSelection, yet the dialog opens on RBSelect: editing for a
    // search switches to replace mode, and the loop below shows that this choice is locked.
    EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog->Control(QStringLiteral("RBSelect")))->isChecked());
    for (const char* name : {"CBLayers", "CBConns", "CBBuses", "RBSelect", "CBConnStyle"})
      EXPECT_FALSE(dialog->Control(QLatin1String(name))->isEnabled()) << name;
    // CBConns came back ticked from the first form, but it is disabled here and does not count, so
    // OK stays off until a block criterion is ticked.
    EXPECT_FALSE(dialog->OkButton->isEnabled()) << "connections alone cannot be searched";
    ClickWidget(qobject_cast<QCheckBox*>(dialog->Control(QStringLiteral("CBBlocks"))));
    EXPECT_TRUE(dialog->OkButton->isEnabled());
    // A second change besides CBBlocks, made only so that Cancel has something to undo.
    ClickWidget(qobject_cast<QCheckBox*>(dialog->Control(QStringLiteral("CBComment"))));
    ClickWidget(dialog->CancelButton);
  });
  form.EditSearchCriteria();
  EXPECT_EQ(WriteCriteriaText(form.Criteria()), before);
}

TEST_F(SelectionDialogs, ClassCountModeShowsTheCountInPlaceOfTheList) {
  TSelectForm form(nullptr);
  // The class list depends on PrepareLists, so it is called before ShowCriteria carries the
  // criteria into the controls.
  form.Criteria().PrepareLists(root.get());
  form.ShowCriteria();
  form.show();
  auto* tabs = form.PageControl;
  EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(form.findChild<QWidget*>(QStringLiteral("Tab_Classes")))));
  // A widget on a page that is not current is not visible in Qt, so the classes page must be in
  // front before the isVisible checks and clicks below can mean anything.
  tabs->setCurrentIndex(4);
  ClickWidget(Box(form, "CB_Classes"));
  auto* mode = qobject_cast<QComboBox*>(form.Control(QStringLiteral("CmBClassMode")));
  auto* count = qobject_cast<QSpinBox*>(form.Control(QStringLiteral("UD_ClassesCount")));
  EXPECT_EQ(form.ClassList->count(), 2);
  EXPECT_TRUE(form.Fr_ClassListEdit1->isVisible());
  EXPECT_FALSE(count->isVisible());
  mode->setFocus();
  // On a closed combo box the Down key moves the choice one entry on, so this also fixes the order
  // of the modes: cmClassCount directly follows the one the form starts with.
  PressWidgetKey(mode, Qt::Key_Down);
  ASSERT_EQ(mode->currentIndex(), cmClassCount);
  EXPECT_FALSE(form.Fr_ClassListEdit1->isVisible());
  EXPECT_TRUE(count->isVisible());
  EXPECT_EQ(count->maximum(), 32767);
  count->setFocus();
  // The old number is selected first so that the typed 2 replaces it; without this the digit would
  // be added to the number already there.
  count->selectAll();
  TypeWidgetText(count, QStringLiteral("2"));
  // The criteria follow the control as it is edited; OK has not been pressed.
  EXPECT_EQ(form.Criteria().Pos("UD_ClassesCount"), 2);
}

// The classes page holds the class-list frame: its "Включить все" and
// "Выключить все" change the classes the criteria select, and a click on a
// line checks that class.
TEST_F(SelectionDialogs, TheClassFramesButtonsSetTheSelectedClasses) {
  TSelectForm form(nullptr);
  form.Criteria().PrepareLists(root.get());
  form.ShowCriteria();
  form.show();
  form.PageControl->setCurrentIndex(4);
  TFr_ClassListEdit* frame = form.Fr_ClassListEdit1;
  // The frame stays disabled until CB_Classes is ticked, so its buttons can be tried only after
  // that click.
  EXPECT_FALSE(frame->isEnabled());
  ClickWidget(Box(form, "CB_Classes"));
  ASSERT_TRUE(frame->isEnabled());
  ASSERT_EQ(form.ClassList->count(), 2);
  // Each button is enabled only while it would change something: with no class checked there is
  // nothing to switch off, and after SB_AllOn there is nothing left to switch on.
  EXPECT_TRUE(frame->SB_AllOn->isEnabled());
  EXPECT_FALSE(frame->SB_AllOff->isEnabled());
  ClickWidget(frame->SB_AllOn);
  // ClassChecks holds one flag per class in list order, here Pumps and then Valves.
  EXPECT_EQ(form.Criteria().ClassChecks, (std::vector<bool>{true, true}));
  EXPECT_FALSE(frame->SB_AllOn->isEnabled());
  ClickWidget(frame->SB_AllOff);
  EXPECT_EQ(form.Criteria().ClassChecks, (std::vector<bool>{false, false}));
  // visualItemRect gives viewport coordinates, so the click goes to the viewport; sent to the list
  // itself, the point would be off by the frame.
  const QRect line = form.ClassList->visualItemRect(form.ClassList->item(1));
  ClickWidgetAt(form.ClassList->viewport(), line.center());
  EXPECT_EQ(form.Criteria().ClassChecks, (std::vector<bool>{false, true}));
  // The written criteria contain the class by its name, not just its position in the list.
  EXPECT_NE(WriteCriteriaText(form.Criteria()).find("Valves"), std::string::npos);
}

TEST_F(SelectionDialogs, FragmentGridKeepsOneEmptyRowForTyping) {
  TSelectForm form(nullptr);
  form.show();
  form.PageControl->setCurrentIndex(1);
  ClickWidget(Box(form, "CBComment"));
  QTableWidget* grid = form.SGCommentSearch;
  ASSERT_EQ(grid->rowCount(), 1);
  for (const char* text : {"pump", "valve", "gauge"}) {
    // The text always goes into the last row, the empty one, and filling it adds a new empty row.
    // The count therefore runs 1, 2, 3, 4, and rowCount() has to be read again on each pass.
    grid->item(grid->rowCount() - 1, 0)->setText(QString::fromUtf8(text));
  }
  EXPECT_EQ(grid->rowCount(), 4);
  // Row 1 holds valve. Deleting it leaves three rows, with gauge moved up to row 1 and the empty
  // row now at index 2.
  grid->setCurrentCell(1, 0);
  ASSERT_TRUE(form.B_DeleteFragment->isEnabled());
  ClickWidget(form.B_DeleteFragment);
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("gauge"));
  EXPECT_TRUE(grid->item(2, 0)->text().isEmpty());
  grid->setCurrentCell(2, 0);
  EXPECT_FALSE(form.B_DeleteFragment->isEnabled()) << "the row for typing stays";
  // The empty row for typing is not a fragment, so three rows give two fragments.
  EXPECT_EQ(form.Criteria().CommentFragments(false),
            (QStringList{QStringLiteral("pump"), QStringLiteral("gauge")}));
}

TEST_F(SelectionDialogs, ParameterPairsNeedAName) {
  TSelectForm form(nullptr);
  // The box is set in the criteria first and ShowCriteria then brings the controls into line with
  // it.
  form.Criteria().SetChecked("CBConnParam", true);
  form.ShowCriteria();
  // A name of blanks is empty once trimmed, so the pair is refused and the list stays as it was.
  EXPECT_FALSE(form.AddParamPair(QStringLiteral("  "), QStringLiteral("1")));
  // Both parts are trimmed, but the value is otherwise kept as typed: the comma in 1,5 is not
  // turned into a point.
  EXPECT_TRUE(form.AddParamPair(QStringLiteral(" Speed "), QStringLiteral(" 1,5 ")));
  ASSERT_EQ(form.ConnparamListBox->count(), 1);
  EXPECT_EQ(form.ConnparamListBox->item(0)->text(), QStringLiteral("Speed = 1,5"));
  // Reset empties the pair list and also clears the tick that was set through the criteria.
  ClickWidget(form.ResetButton);
  EXPECT_EQ(form.ConnparamListBox->count(), 0);
  EXPECT_FALSE(form.Criteria().Checked("CBConnParam"));
}

// The add button asks for the pair in the two-line input dialog, with its
// title and labels; the fragment grid's header is the search column's word.
TEST_F(SelectionDialogs, TheParameterInputHasItsTitleAndLabels) {
  TSelectForm form(nullptr);
  form.Criteria().SetChecked("CBConnParam", true);
  form.ShowCriteria();
  form.show();
  EXPECT_EQ(form.SGCommentSearch->horizontalHeaderItem(0)->text(), QStringLiteral("Поиск"));
  ASSERT_TRUE(form.B_AddParam->isEnabled());
  QString title, nameLabel, valueLabel;
  // Capturing by reference works because the step runs inside the click on B_AddParam below, which
  // does not return until the input dialog closes. The locals are alive then and are filled in by
  // the time they are checked.
  OnNextModal<QDialog>([&](QDialog* input) {
    title = input->windowTitle();
    auto* layout = qobject_cast<QFormLayout*>(input->layout());
    ASSERT_NE(layout, nullptr);
    auto* name = input->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* value = input->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(value, nullptr);
    // The labels are looked up through the layout row of their field, so the test also checks that
    // each text stands beside the right edit box.
    if (auto* label = qobject_cast<QLabel*>(layout->labelForField(name))) nameLabel = label->text();
    if (auto* label = qobject_cast<QLabel*>(layout->labelForField(value)))
      valueLabel = label->text();
    name->setText(QStringLiteral("Speed"));
    value->setText(QStringLiteral("2"));
    ClickWidget(input->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
  });
  ClickWidget(form.B_AddParam);
  EXPECT_EQ(title, QStringLiteral("Параметр связи"));
  EXPECT_EQ(nameLabel, QStringLiteral("Имя:"));
  EXPECT_EQ(valueLabel, QStringLiteral("Значение:"));
  ASSERT_EQ(form.ConnparamListBox->count(), 1);
  EXPECT_EQ(form.ConnparamListBox->item(0)->text(), QStringLiteral("Speed = 2"));
}

TEST_F(SelectionDialogs, SearchOptionsFollowEachOther) {
  TSearchForm form(nullptr, root.get());
  form.Prepare();
  form.show();
  EXPECT_FALSE(form.ResultsGroupBox->isVisible());
  EXPECT_FALSE(form.SearchButton->isEnabled()) << "no pattern";
  ClickWidget(form.CB_CaseSensitive);
  // Case sensitivity was ticked just before, so this shows that wildcards both clear and disable
  // it, unlike CB_Strict below, which keeps its tick when disabled.
  ClickWidget(form.CB_Wildcards);
  EXPECT_FALSE(form.CB_CaseSensitive->isChecked());
  EXPECT_FALSE(form.CB_CaseSensitive->isEnabled());
  // Wildcards go off again first, since the strict option is the one that must disable them in the
  // next check.
  ClickWidget(form.CB_Wildcards);
  ClickWidget(form.CB_Strict);
  EXPECT_FALSE(form.CB_Wildcards->isEnabled());
  ClickWidget(form.RB_SearchComments);
  EXPECT_FALSE(form.CB_Strict->isEnabled());
  EXPECT_TRUE(form.CB_Strict->isChecked()) << "disabled, not cleared";
  // With criteria in use the pattern no longer matters: the pattern box is disabled, and the
  // search is allowed although nothing was typed.
  ClickWidget(form.RB_UseCriteria);
  EXPECT_TRUE(form.B_Criteria->isEnabled());
  EXPECT_FALSE(form.ComboBox1->isEnabled());
  EXPECT_TRUE(form.SearchButton->isEnabled());
}

TEST_F(SelectionDialogs, SearchFindsShowsAndComesBackWithItsResults) {
  // Held by pointer because the same form is shown twice and must then be destroyed before the
  // third dialog is built.
  auto form = std::make_unique<TSearchForm>(nullptr, root.get());
  form->Prepare();
  OnNextModal<TSearchForm>([](TSearchForm* dialog) {
    dialog->ComboBox1->setFocus();
    TypeWidgetText(dialog->ComboBox1->lineEdit(), QStringLiteral("pump"));
    ClickWidget(dialog->SearchButton);
    // The word pump finds both Pump and InnerPump: part of a name is enough, case is ignored and
    // subsystems are searched too. A result is the path from the root, a colon before each name.
    ASSERT_EQ(dialog->ResultsListBox->count(), 2);
    EXPECT_EQ(dialog->ResultsListBox->item(0)->text(), QStringLiteral(":Pump"));
    EXPECT_EQ(dialog->ResultsListBox->item(1)->text(), QStringLiteral(":Sub:InnerPump"));
    EXPECT_EQ(dialog->ResultsGroupBox->title(), QStringLiteral(" Найдено блоков: 2 "));
    EXPECT_TRUE(dialog->ResultsGroupBox->isVisible());
    dialog->ResultsListBox->setCurrentRow(1);
    // Ctrl+C is sent straight to the list, which copies the path of its current row.
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(dialog->ResultsListBox, &copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(":Sub:InnerPump"));
    ClickWidget(dialog->ShowButton);
  });
  // The modal result tells how the window was closed: 6 after ShowButton, when ChosenResult names
  // the block to show, and 1 after ExitButton.
  EXPECT_EQ(ShowModalForm(form.get()), 6);
  EXPECT_EQ(form->ChosenResult(), QStringLiteral(":Sub:InnerPump"));
  // Shown again: the same results and selection.
  OnNextModal<TSearchForm>([](TSearchForm* dialog) {
    EXPECT_EQ(dialog->ResultsListBox->count(), 2);
    EXPECT_EQ(dialog->ResultsListBox->currentRow(), 1);
    // These options change without a new search, so the last dialog shows that they are remembered
    // on closing and not only when something is searched.
    ClickWidget(dialog->RB_SearchComments);
    ClickWidget(dialog->CB_Wildcards);
    ClickWidget(dialog->ExitButton);
  });
  EXPECT_EQ(ShowModalForm(form.get()), 1);
  // With the first form destroyed, what the next one shows can only come from the state remembered
  // outside the forms.
  form.reset();
  // A new dialog has the history, pattern, mode and options, no results.
  TSearchForm next(nullptr, root.get());
  next.Prepare();
  EXPECT_EQ(next.ComboBox1->currentText(), QStringLiteral("pump"));
  EXPECT_EQ(next.ComboBox1->count(), 1);
  EXPECT_TRUE(next.RB_SearchComments->isChecked());
  EXPECT_TRUE(next.CB_Wildcards->isChecked());
  EXPECT_EQ(next.ResultsListBox->count(), 0);
}

TEST_F(SelectionDialogs, NothingFoundLeavesTheResultsHidden) {
  TSearchForm form(nullptr, root.get());
  form.Prepare();
  form.show();
  form.ComboBox1->setFocus();
  TypeWidgetText(form.ComboBox1->lineEdit(), QStringLiteral("zzz"));
  ClickWidget(form.SearchButton);
  EXPECT_EQ(form.ResultsListBox->count(), 0);
  EXPECT_FALSE(form.ResultsGroupBox->isVisible());
  EXPECT_FALSE(form.ShowButton->isVisible());
}

TEST_F(SelectionDialogs, TheSearchWindowOffersHelpOnlyWhileTheProgramHasIt) {
  // The flag belongs to the whole program, so the old value is kept and put back after the loop.
  const uint8_t before = HelpTopicAvailable;
  for (const uint8_t available : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(available));
    // Set before the form is built, and a fresh form is made for each value.
    HelpTopicAvailable = available;
    TSearchForm form(nullptr, root.get());
    form.Prepare();
    form.show();
    EXPECT_EQ(form.HelpButton->isVisible(), available != 0);
    // A child of an unshown window is never visible, so this check proves that the window is up
    // and that a missing help button is due to the flag.
    EXPECT_TRUE(form.SearchButton->isVisible());
  }
  HelpTopicAvailable = before;
}

TEST_F(SelectionDialogs, TheCriteriaDialogOffersHelpOnlyWhileTheProgramHasIt) {
  const uint8_t before = HelpTopicAvailable;
  for (const uint8_t available : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(available));
    HelpTopicAvailable = available;
    TSelectForm form(nullptr);
    form.Criteria().PrepareLists(root.get());
    form.ShowCriteria();
    form.show();
    EXPECT_EQ(form.HelpButton->isVisible(), available != 0);
    EXPECT_TRUE(form.OkButton->isVisible());
  }
  HelpTopicAvailable = before;
}

TEST_F(SelectionDialogs, WithoutClassesTheClassesPageIsLeftOutOfTheKeys) {
  // Undoes the two classes added in SetUp, and does so before the form is built and its lists are
  // prepared.
  SchemeClasses().Clear();
  TSelectForm form(nullptr);
  form.Criteria().PrepareLists(root.get());
  form.ShowCriteria();
  form.show();
  auto* tabs = form.PageControl;
  EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(form.findChild<QWidget*>(QStringLiteral("Tab_Classes")))));
  EXPECT_TRUE(WalkSkipsHiddenPages(tabs));
}

TEST_F(SelectionDialogs, WithoutResultsTheSearchWindowEndsBelowItsSearchGroupFromTheStart) {
  TSearchForm form(nullptr, root.get());
  form.Prepare();
  form.show();
  // Pending layout and resize events have to be handled before the size is measured.
  QApplication::processEvents();
  EXPECT_EQ(form.width(), 612);
  EXPECT_LT(form.height(), 407);
  const int shown = form.height();
  // The strip of window left under the search group. Between 1 and 59 pixels leaves no room for an
  // empty results area.
  const int below = form.height() - form.SearchGroupBox->geometry().bottom();
  EXPECT_GT(below, 0);
  EXPECT_LT(below, 60);
  // As it is after a search that found nothing.
  form.ComboBox1->setFocus();
  TypeWidgetText(form.ComboBox1->lineEdit(), QStringLiteral("zzz"));
  ClickWidget(form.SearchButton);
  QApplication::processEvents();
  // A search without results must not resize the window, so the height taken at the start is
  // already the one without results.
  EXPECT_EQ(form.height(), shown);
  EXPECT_EQ(form.width(), 612);
}
