/*
 * Shows a borrowed list of user variables in a grid and edits that list in place. Fill binds the
 * list, the function set and the window to notify; until then the list pointer is null and the
 * buttons are disabled. A button handler checks its preconditions, changes the list, brings the
 * grid and buttons back in line with it, and then posts a notice to the window. Renaming and
 * deleting reach further, since function texts and output tables may refer to a variable by name,
 * so the user is asked before those are touched. A grid that is explicitly hidden stands for an
 * empty or unbound list throughout.
 */
#include "windows/forms/var_list_frame.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "library_messages.h"
#include "ui/block_modal.h"
#include "ui/font_replacement.h"
#include "ui/form_translation.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/forms/complex_var_edit_form.h"
#include "windows/forms/fitting_grid.h"
#include "windows/forms/form_parts.h"
#include "windows/forms/simple_var_edit_form.h"

namespace wv3 {

namespace {

// Flags for the ShowLibraryMessage questions, and the answer that means consent. Any other answer
// is treated as a refusal.
constexpr int32_t kYesNoWarning = 0x34;
constexpr int32_t kYes = 6;

// The x position of 337 is provisional, because FrameResize moves the buttons to the right edge.
// The top value lasts, since that step keeps y.
QToolButton* SpeedButton(QWidget* parent, const char* name, const char* text, const char* hint,
                         int top) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QString::fromUtf8(text));
  button->setToolTip(QString::fromUtf8(hint));
  button->setGeometry(337, top, 23, 22);
  return button;
}

}  // namespace

TVarListFrame::TVarListFrame(QWidget* owner) : QFrame(owner) {
  setObjectName(QStringLiteral("VarListFrame"));
  resize(369, 240);
  GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
  AddButton = SpeedButton(GroupBox1, "AddButton", "+", "Добавить", 24);
  UpButton = SpeedButton(GroupBox1, "UpButton", "↑", "Наверх", 46);
  DownButton = SpeedButton(GroupBox1, "DownButton", "↓", "Вниз", 68);
  PropButton = SpeedButton(GroupBox1, "PropButton", "…", "Параметры", 90);
  DelButton = SpeedButton(GroupBox1, "DelButton", "×", "Удалить", 122);
  InfoButton = SpeedButton(GroupBox1, "InfoButton", "i", "", 146);
  InfoButton->hide();
  // The label is created before the grid and shares its rectangle, so it lies beneath it. Hiding
  // the grid uncovers the label, and nothing here has to switch the label itself.
  L_None = Named(new QLabel(QStringLiteral("(нет)"), GroupBox1), "L_None");
  L_None->setAlignment(Qt::AlignCenter);
  L_None->setFrameShape(QFrame::StyledPanel);
  DrawGrid1 = Named(new TFittingGrid(GroupBox1), "DrawGrid1");
  // The position matters beyond the first layout: FrameResize reads x = 8 back as the margin and y
  // = 24 as the top of the grid.
  DrawGrid1->setGeometry(8, 24, 320, 120);
  DrawGrid1->SetCellText([this](int column, int row, int* alignment) -> QString {
    // The list is unbound until Fill, and the grid may have more columns than ColCodes has
    // entries. Such cells stay empty.
    if (!List || row < 0 || row >= List->Count() || column >= static_cast<int>(List->ColCodes.size()))
      return {};
    const auto cell = VarCellText(*List->At(row), List->ColCodes[static_cast<size_t>(column)],
                                  List->Count(), row, List->Flags);
    *alignment = cell.second;
    return cell.first;
  });
  DrawGrid1->OnTooNarrow = [this] { NotifyChanged(); };
  connect(AddButton, &QToolButton::clicked, this, [this] { AddButtonClick(); });
  connect(UpButton, &QToolButton::clicked, this, [this] { UpButtonClick(); });
  connect(DownButton, &QToolButton::clicked, this, [this] { DownButtonClick(); });
  connect(PropButton, &QToolButton::clicked, this, [this] { PropButtonClick(); });
  connect(DelButton, &QToolButton::clicked, this, [this] { DelButtonClick(); });
  connect(InfoButton, &QToolButton::clicked, this, [this] { InfoButtonClick(); });
  connect(DrawGrid1, &QTableWidget::itemSelectionChanged, this, [this] { DrawGrid1Click(); });
  connect(DrawGrid1, &QTableWidget::cellDoubleClicked, this, [this] { PropButtonClick(); });

  TInterfaceGroupHolder holder;
  // Translation and font replacement come after the child widgets have been created and named, so
  // that they cover them.
  TranslateFormByGroup(holder, this, nullptr, nullptr, nullptr, "TVarListFrame");
  ApplyFontReplacement(this);
  DrawGrid1->hide();
  UpdateButtons();
}

// Binds the frame to a list it does not own, so the list must outlive the binding. OnInfo and
// InfoHint have to be set before the call, because the info button is set up from them here.
void TVarListFrame::Fill(TWv3UserVarList* list, TWv3UserVarsAndFuncs* funcSet, bool readOnly,
                         bool noAdd, QWidget* window, int changedMessage, int dependentsMessage) {
  List = list;
  FuncSet = funcSet;
  ReadOnly = readOnly;
  NoAdd = noAdd;
  NotifyWindow = window;
  ChangedMessage = changedMessage;
  DependentsMessage = dependentsMessage;
  if (!List) return;
  // Gives each column code a column: a count of 1 with 3 codes becomes 3. If there are neither
  // codes nor a positive count, a single N column is used.
  List->ColCount = std::max<int32_t>(List->ColCount, static_cast<int32_t>(List->ColCodes.size()));
  if (List->ColCount < 1) {
    List->ColCount = 1;
    List->ColCodes.assign(1, 'N');
  }
  DrawGrid1->SetTitles(List->ColTitles);
  DrawGrid1->SetShape(List->ColCount, List->Count());
  DrawGrid1->setVisible(List->Count() > 0);
  // Saved widths are applied after SetShape has created the columns. Entries that are zero or
  // negative, and columns beyond the saved ones, keep the width they have.
  for (int32_t c = 0; c < List->ColWidths.Count && c < List->ColCount; ++c)
    if (List->ColWidths.Items[c] > 0) DrawGrid1->setColumnWidth(c, List->ColWidths.Items[c]);
  GroupBox1->setTitle(QStringLiteral(" ") + List->Title.trimmed() + QStringLiteral(" "));
  AddButton->setVisible(List->ShowAdd);
  UpButton->setVisible(List->ShowUp);
  DownButton->setVisible(List->ShowDown);
  DelButton->setVisible(List->ShowDelete);
  PropButton->setVisible(List->ShowProperties);
  InfoButton->setToolTip(Utf8ToUStr(InfoHint));
  InfoButton->setVisible(static_cast<bool>(OnInfo));
  if (OnInfo) {
    // Makes room for the info button between the properties and delete buttons. With tops at 68
    // and 90, it goes to 2 * 90 - 68 = 112, keeping the spacing of 22, and a button height of 22
    // puts delete at 144. Neither result depends on an earlier move, so calling Fill again does
    // not shift them further.
    InfoButton->move(InfoButton->x(), 2 * PropButton->y() - DownButton->y());
    DelButton->move(DelButton->x(), 122 + InfoButton->height());
  }
  if (List->Count() > 0 && DrawGrid1->SelectedRow() < 0) SelectDataRow(0);
  FrameResize();
  UpdateButtons();
}

// A true result also guarantees that List is not null, which callers rely on when they dereference
// it.
bool TVarListFrame::GridShown() const { return List && !DrawGrid1->isHidden(); }

void TVarListFrame::UpdateButtons() {
  const bool shown = GridShown();
  int32_t index = -1;
  TWv3UserVar* var = SelectedVar(&index);
  const int count = List ? List->Count() : 0;
  // A negative MaxCount means no limit. With MaxCount 3, adding is possible at 2 variables and
  // stops at 3.
  AddButton->setEnabled(List && !ReadOnly && !NoAdd && !(List->MaxCount >= 0 && count >= List->MaxCount));
  // A selected variable that is in use cannot be deleted.
  if (var)
    DelButton->setEnabled(shown && !ReadOnly && !var->InUse);
  else
    DelButton->setEnabled(shown && !ReadOnly && !NoAdd);
  PropButton->setEnabled(!ReadOnly && shown);
  InfoButton->setEnabled(!ReadOnly && shown);
  UpButton->setEnabled(!ReadOnly && shown && index > 0);
  // The last row cannot move down: with 3 variables, index 2 fails the test 2 < 2.
  DownButton->setEnabled(!ReadOnly && shown && index >= 0 && index < count - 1);
  DrawGrid1->viewport()->update();
}

void TVarListFrame::UpdateRows() {
  if (!List) return;
  const int n = List->Count();
  DrawGrid1->SetShape(List->ColCount, n);
  DrawGrid1->setVisible(n > 0);
  if (n > 0 && DrawGrid1->SelectedRow() < 0) SelectDataRow(0);
}

void TVarListFrame::NotifyChanged() {
  // NotifyWindow is a QPointer and turns null when the window is destroyed, so this test also
  // covers a window that has gone.
  if (NotifyWindow) PostNotice(NotifyWindow, ChangedMessage);
}

// The index is reset first, so it is -1 on each path that returns null. The variable remains owned
// by List.
TWv3UserVar* TVarListFrame::SelectedVar(int32_t* index) const {
  if (index) *index = -1;
  if (!GridShown()) return nullptr;
  const int row = DrawGrid1->SelectedRow();
  if (row < 0 || row >= List->Count()) return nullptr;
  if (index) *index = row;
  return List->At(row);
}

int32_t TVarListFrame::SelectedIndex() const {
  int32_t index = -1;
  SelectedVar(&index);
  return index;
}

// Takes the selected variable out of the list and hands ownership to the caller, or returns null
// without a selection. AppendVar is the counterpart that gives a variable to a frame.
std::unique_ptr<TWv3UserVar> TVarListFrame::TakeSelected() {
  const int32_t index = SelectedIndex();
  if (index < 0) return nullptr;
  std::unique_ptr<TWv3UserVar> var = List->Extract(index);
  UpdateRows();
  UpdateButtons();
  NotifyChanged();
  return var;
}

void TVarListFrame::AppendVar(std::unique_ptr<TWv3UserVar> var) {
  if (!List || !var) return;
  List->Add(std::move(var));
  // The row has to exist before it can be selected, so the grid is reshaped first.
  UpdateRows();
  AutoSizeColumns();
  SelectDataRow(List->Count() - 1);
  UpdateButtons();
  NotifyChanged();
}

void TVarListFrame::SaveColWidths() {
  // With the grid hidden, the widths saved earlier are kept instead of being cleared.
  if (!GridShown()) return;
  List->ColWidths.Clear();
  for (int c = 0; c < DrawGrid1->columnCount(); ++c) List->ColWidths.Add(DrawGrid1->columnWidth(c));
}

void TVarListFrame::AutoSizeColumns() {
  if (!GridShown() || DrawGrid1->columnCount() == 0) return;
  DrawGrid1->setFont(font());
  DrawGrid1->RefreshTexts();
  DrawGrid1->FitColumns();
}

// Edits the selected variable or a new one and returns true if the form was accepted. After an
// accepted rename, it also carries the new name to the places that refer to the old one.
bool TVarListFrame::EditVar(bool isNew) {
  if (!List) return false;
  TWv3UserVar* var = nullptr;
  std::string oldName;
  if (!isNew) {
    var = SelectedVar();
    if (!var) return false;
    // The form works on the variable itself, so the old name must be copied now to detect a rename
    // afterwards.
    oldName = var->Name;
  }
  bool propagate = true;
  bool ok = false;
  if (List->Simple) {
    // Simple lists can opt out of passing a rename on; for other lists propagate stays true.
    propagate = !List->NoRenamePropagation;
    TSimpleVarEditForm form(window(), FuncSet, List, var);
    ok = ShowBlockModal(&form, nullptr) == 1;
  } else {
    TComplexVarEditForm form(window(), List->Flags, FuncSet, List, var);
    ok = ShowBlockModal(&form, nullptr) == 1;
  }
  if (ok && propagate && var && FuncSet && var->Name != oldName) {
    bool alsoFunctions = false;
    // Function texts are changed just with the user's consent. After a refusal RenameVarEverywhere
    // still runs, with alsoFunctions false.
    if (FuncSet->AnyFunctionUsesName(oldName))
      alsoFunctions =
          ShowLibraryMessage("RenamedVariableIsUsedInFunction",
                             QStringLiteral("Переименованная переменная используется в тексте "
                                            "функции. Заменить там старое имя на новое?"),
                             GroupBox1->title(), kYesNoWarning) == kYes;
    bool changed = FuncSet->RenameVarEverywhere(oldName, var->Name, alsoFunctions);
    // The callback stands to the left of ||, so it runs even when changed is already true.
    // Swapping the operands would skip it in that case.
    if (OnRenamed) changed = OnRenamed(oldName, var->Name, CallbackData) || changed;
    if (changed && NotifyWindow) SendNotice(NotifyWindow, DependentsMessage);
  }
  return ok;
}

void TVarListFrame::AddButtonClick() {
  if (!List || !AddButton->isEnabled()) return;
  if (!EditVar(true)) return;
  UpdateRows();
  AutoSizeColumns();
  SelectDataRow(List->Count() - 1);
  UpdateButtons();
  NotifyChanged();
}

void TVarListFrame::PropButtonClick() {
  // A double click on the grid also arrives here, so the enabled state is checked again; that
  // keeps a read-only list from being edited this way.
  if (!List || !PropButton->isEnabled() || !EditVar(false)) return;
  AutoSizeColumns();
  DrawGrid1->RefreshTexts();
  UpdateButtons();
  NotifyChanged();
}

void TVarListFrame::UpButtonClick() {
  const int32_t index = SelectedIndex();
  // Index 0 has no row above and -1 means no selection. From index 2 the variable swaps with 1,
  // and the selection follows it.
  if (!List || index < 1 || !List->Exchange(index, index - 1)) return;
  DrawGrid1->RefreshTexts();
  SelectDataRow(index - 1);
  UpdateButtons();
  NotifyChanged();
}

void TVarListFrame::DownButtonClick() {
  const int32_t index = SelectedIndex();
  if (!List || index < 0 || !List->Exchange(index, index + 1)) return;
  DrawGrid1->RefreshTexts();
  SelectDataRow(index + 1);
  UpdateButtons();
  NotifyChanged();
}

// Asks up to two questions, first about function texts and then about output tables. Nothing is
// removed until they are answered, so a refusal at either leaves the list and the tables as they
// were.
void TVarListFrame::DelButtonClick() {
  if (!List || !DelButton->isEnabled()) return;
  int32_t index = -1;
  TWv3UserVar* var = SelectedVar(&index);
  if (!var) return;
  const QString caption = GroupBox1->title();
  if (FuncSet && FuncSet->AnyFunctionUsesName(var->Name) &&
      ShowLibraryMessage("DeletedVariableIsUsedInFunction",
                         QStringLiteral("Удаляемая переменная используется в тексте функции. "
                                        "Удалить ее несмотря на это?"),
                         caption, kYesNoWarning) != kYes)
    return;
  // This check is skipped for simple lists. Consent removes the output tables that use the name
  // before the variable itself goes, and the window hears of it if any were removed.
  if (FuncSet && !List->Simple && !FuncSet->IsNameFreeOfOutTables(var->Name)) {
    if (ShowLibraryMessage("DeletedVariableIsUsedInOutTables",
                           QStringLiteral("Удаляемая переменная используется в формируемых "
                                          "табличных функциях. Удалить ее вместе с этими "
                                          "функциями?"),
                           caption, kYesNoWarning) != kYes)
      return;
    if (FuncSet->OutTables.RemoveName(var->Name) && NotifyWindow)
      SendNotice(NotifyWindow, DependentsMessage);
  }
  // DeleteAt ends the use of var, so the name is copied beforehand for the OnDeleted callback.
  const std::string name = var->Name;
  if (!List->DeleteAt(index)) return;
  List->Modified = true;
  UpdateRows();
  UpdateButtons();
  if (OnDeleted) OnDeleted(name, 0, CallbackData);
  NotifyChanged();
}

void TVarListFrame::InfoButtonClick() {
  TWv3UserVar* var = SelectedVar();
  if (!List || !InfoButton->isEnabled() || InfoButton->isHidden() || !OnInfo || !var) return;
  OnInfo(var->Name, 0, CallbackData);
}

// Runs on selection changes, so the window receives ChangedMessage for a mere change of selection
// too, not just for edits.
void TVarListFrame::DrawGrid1Click() {
  if (!List) return;
  UpdateButtons();
  NotifyChanged();
}

void TVarListFrame::SelectDataRow(int row) { DrawGrid1->SelectRow(row); }

void TVarListFrame::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FrameResize();
}

void TVarListFrame::FrameResize() {
  GroupBox1->setGeometry(rect());
  const int g = DrawGrid1->x();
  const int clientWidth = GroupBox1->contentsRect().width();
  // With a client width of 369, a margin of 8 and buttons 23 wide, the buttons go to x = 338 and
  // the grid becomes 338 - 16 = 322 wide.
  int x = clientWidth - g - AddButton->width();
  for (QToolButton* b : {AddButton, UpButton, DownButton, PropButton, DelButton, InfoButton})
    b->move(x, b->y());
  // When none of the five list buttons is wanted, or no list is bound, the grid takes over their
  // strip: at width 369 it becomes 353 wide. The info button does not count here.
  if (!List || !(List->ShowAdd || List->ShowUp || List->ShowDown || List->ShowDelete ||
                 List->ShowProperties))
    x = clientWidth;
  // The floor of 10 keeps the size positive when the frame is very small.
  DrawGrid1->resize(std::max(x - g - g, 10), std::max(GroupBox1->height() - DrawGrid1->y() - g, 10));
  L_None->setGeometry(DrawGrid1->geometry());
}

}  // namespace wv3
