// The output-tables and sources tabs of the setup window: the block's
// output table functions in a grid with buttons to add, edit, move and
// delete them, and the sources of the block's variables with a button that
// asks to see a source block.

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/utf_codec.h"
#include "service_table.h"
#include "ui/block_modal.h"
#include "windows/forms/fitting_grid.h"
#include "windows/forms/form_parts.h"
#include "windows/forms/out_table_func_edit_form.h"
#include "windows/forms/select_block_form.h"
#include "windows/forms/text_rect_frame.h"
#include "windows/forms/var_func_setup_form.h"

namespace wv3 {

namespace {

// The label and hint are UTF-8 literals holding Cyrillic letters and arrows, so they go through
// fromUtf8 rather than a Latin-1 conversion. The parent owns the button.
QToolButton* GridButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QString::fromUtf8(text));
  button->setToolTip(QString::fromUtf8(hint));
  return button;
}

// Result code for closing the form with a block to show. It differs from 0 and 1, the values Qt
// dialogs use for rejected and accepted, so the caller can tell this exit apart and then read
// BlockToShow.
constexpr int kResultShowBlock = 6;

}  // namespace

// Builds three pages and appends them to PageControl1, which must exist by then. No list contents
// are copied: the grid callbacks capture this form and read VarsAndFuncs and Links when they are
// called, so later code has to reshape or refresh the grids after changing those lists.
void TVarFuncSetupForm::BuildTablesAndLinksTabs() {
  OutTablesTabSheet = Named(new QWidget, "OutTablesTabSheet");
  GB_OutTableFunctions = Named(new QGroupBox(QStringLiteral(" Выходные табличные функции "),
                                             OutTablesTabSheet), "GB_OutTableFunctions");
  DrawGrid1 = Named(new TFittingGrid(GB_OutTableFunctions), "DrawGrid1");
  L_None = Named(new QLabel(QStringLiteral("(нет)"), GB_OutTableFunctions), "L_None");
  L_None->setAlignment(Qt::AlignCenter);
  L_None->setFrameShape(QFrame::StyledPanel);
  OutTabAddButton = GridButton(GB_OutTableFunctions, "OutTabAddButton", "+", "Добавить");
  OutTabUpButton = GridButton(GB_OutTableFunctions, "OutTabUpButton", "↑", "Наверх");
  OutTabDownButton = GridButton(GB_OutTableFunctions, "OutTabDownButton", "↓", "Вниз");
  OutTabPropButton = GridButton(GB_OutTableFunctions, "OutTabPropButton", "…", "Параметры");
  OutTabDelButton = GridButton(GB_OutTableFunctions, "OutTabDelButton", "×", "Удалить");
  auto* tableLayout = new QHBoxLayout(GB_OutTableFunctions);
  // The grid and the "none" label get equal stretch, but UpdateOutTablesRows shows one of them at
  // a time. A hidden widget takes no room in a Qt layout, so the shown one fills the whole area.
  tableLayout->addWidget(DrawGrid1, 1);
  tableLayout->addWidget(L_None, 1);
  auto* tableButtons = new QVBoxLayout;
  for (QToolButton* b : {OutTabAddButton, OutTabUpButton, OutTabDownButton, OutTabPropButton,
                         OutTabDelButton})
    tableButtons->addWidget(b);
  tableButtons->addStretch();
  tableLayout->addLayout(tableButtons);
  (new QVBoxLayout(OutTablesTabSheet))->addWidget(GB_OutTableFunctions);
  PageControl1->addTab(OutTablesTabSheet, QStringLiteral("Выходные табличные функции"));
  DrawGrid1->SetCellText([this](int column, int row, int* alignment) -> QString {
    const TWv3OutTableFunctionsList& tables = VarsAndFuncs.OutTables;
    // The grid may have more columns than there are letters, because SetupOutTablesGrid takes the
    // larger of the two numbers. With 5 columns and 4 letters, column 4 ends here with an empty
    // text instead of reading past the end of ColumnLetters.
    if (row < 0 || row >= tables.Count() || column >= static_cast<int>(tables.ColumnLetters.size()))
      return {};
    return tables.At(row)->ColumnText(tables.ColumnLetters[static_cast<size_t>(column)], alignment,
                                      &VarsAndFuncs.UserFunctions, tables.ShowIndices, tables);
  });
  // The callback does no fitting itself. It posts a notice to this form, so the grid's columns are
  // not changed from inside the grid's own call.
  DrawGrid1->OnTooNarrow = [this] { PostNotice(this, NoticeDependents); };

  TextRectTabSheet = Named(new QWidget, "TextRectTabSheet");
  GB_BlockAppearance = Named(new QGroupBox(QStringLiteral(" Внешний вид блока "), TextRectTabSheet),
                             "GB_BlockAppearance");
  TextRectFrame1 = Named(new TTextRectFrame(GB_BlockAppearance), "TextRectFrame1");
  (new QVBoxLayout(GB_BlockAppearance))->addWidget(TextRectFrame1);
  auto* rectLayout = new QVBoxLayout(TextRectTabSheet);
  rectLayout->addWidget(GB_BlockAppearance);
  rectLayout->addStretch();
  PageControl1->addTab(TextRectTabSheet, QStringLiteral("Внешний вид блока"));

  LinksTabSheet = Named(new QWidget, "LinksTabSheet");
  GB_VarValueSources = Named(new QGroupBox(QStringLiteral(" Источники значений переменных "),
                                           LinksTabSheet), "GB_VarValueSources");
  DrawGrid2 = Named(new TFittingGrid(GB_VarValueSources), "DrawGrid2");
  Label6 = Named(new QLabel(GB_VarValueSources), "Label6");
  Label6->setAlignment(Qt::AlignCenter);
  Label6->setFrameShape(QFrame::StyledPanel);
  B_ShowBlock = Named(new QPushButton(QStringLiteral("Показать блок"), GB_VarValueSources), "B_ShowBlock");
  auto* linksLayout = new QVBoxLayout(GB_VarValueSources);
  linksLayout->addWidget(DrawGrid2, 1);
  linksLayout->addWidget(Label6, 1);
  linksLayout->addWidget(B_ShowBlock, 0, Qt::AlignRight);
  (new QVBoxLayout(LinksTabSheet))->addWidget(GB_VarValueSources);
  PageControl1->addTab(LinksTabSheet, QStringLiteral("Источники"));
  // The two columns must exist before their widths can be set. There are no rows yet, so the grid
  // stays hidden until UpdateLinksRows finds sources to list.
  DrawGrid2->SetShape(2, 0);
  DrawGrid2->setColumnWidth(0, 80);
  DrawGrid2->setColumnWidth(1, 139);
  DrawGrid2->hide();
  DrawGrid2->SetCellText([this](int column, int row, int* alignment) -> QString {
    *alignment = -1;
    if (row < 0 || row >= static_cast<int>(Links.Items.size()) || column > 1) return {};
    const TWv3VarConn& link = *Links.Items[static_cast<size_t>(row)];
    // Column 0 is the connection's own name. Column 1 is composed by ConnectionText, which also
    // receives LinkVarName converted from UTF-8.
    return column == 0 ? Utf8ToUStr(link.Name) : ConnectionText(link, Utf8ToUStr(LinkVarName));
  });
  DrawGrid2->OnTooNarrow = [this] { PostNotice(this, NoticeListChanged); };

  connect(OutTabAddButton, &QToolButton::clicked, this, [this] { OutTabAddButtonClick(); });
  connect(OutTabPropButton, &QToolButton::clicked, this, [this] { OutTabPropButtonClick(); });
  connect(DrawGrid1, &QTableWidget::cellDoubleClicked, this, [this] { OutTabPropButtonClick(); });
  connect(OutTabUpButton, &QToolButton::clicked, this, [this] { OutTabUpButtonClick(); });
  connect(OutTabDownButton, &QToolButton::clicked, this, [this] { OutTabDownButtonClick(); });
  connect(OutTabDelButton, &QToolButton::clicked, this, [this] { OutTabDelButtonClick(); });
  // Selection decides which actions make sense, so a selection change in either grid reevaluates
  // the buttons.
  connect(DrawGrid1, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  connect(DrawGrid2, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  connect(B_ShowBlock, &QPushButton::clicked, this, [this] { B_ShowBlockClick(); });
  connect(DrawGrid2, &QTableWidget::cellDoubleClicked, this, [this] { B_ShowBlockClick(); });
}

// Brings the column description into a usable state, then fills the grid. The column count must be
// settled first, since UpdateOutTablesRows passes it to SetShape.
void TVarFuncSetupForm::SetupOutTablesGrid() {
  TWv3OutTableFunctionsList& tables = VarsAndFuncs.OutTables;
  // Raises the count so that no letter is left without a column: 2 columns with 4 letters become
  // 4, while 5 columns with 4 letters stay 5.
  tables.ColumnCount = std::max<int32_t>(tables.ColumnCount,
                                         static_cast<int32_t>(tables.ColumnLetters.size()));
  // Reached when there are no letters and no positive count. One column with the letter N is set
  // up so the grid never has zero columns.
  if (tables.ColumnCount < 1) {
    tables.ColumnCount = 1;
    tables.ColumnLetters.assign(1, 'N');
  }
  DrawGrid1->SetTitles(tables.ColumnTitles);
  UpdateOutTablesRows();
  // These flags decide whether a button is present at all. Whether a present button can be pressed
  // is left to UpdateButtons.
  OutTabAddButton->setVisible(tables.ShowAddButton);
  OutTabUpButton->setVisible(tables.ShowUpButton);
  OutTabDownButton->setVisible(tables.ShowDownButton);
  OutTabDelButton->setVisible(tables.ShowDeleteButton);
  OutTabPropButton->setVisible(tables.ShowParamsButton);
}

// Matches the grid to the number of functions. Hiding the grid for an empty list is also a signal:
// the handlers below read isHidden() as "nothing can be selected".
void TVarFuncSetupForm::UpdateOutTablesRows() {
  const TWv3OutTableFunctionsList& tables = VarsAndFuncs.OutTables;
  DrawGrid1->SetShape(tables.ColumnCount, tables.Count());
  DrawGrid1->setVisible(tables.Count() > 0);
  L_None->setVisible(tables.Count() == 0);
}

void TVarFuncSetupForm::FitOutTablesColumns() {
  // isHidden() reports an explicit hide, so a grid on a page that is not in front is still fitted.
  // isVisible() would be false there and would skip it.
  if (DrawGrid1->isHidden() || DrawGrid1->columnCount() == 0) return;
  DrawGrid1->RefreshTexts();
  DrawGrid1->FitColumns();
}

// Runs the edit form for a new function or the selected one; a null function pointer tells the
// form that it is adding. Returns true when the form closes with result 1, so callers refresh
// nothing after a cancel or when no valid row is selected.
bool TVarFuncSetupForm::EditOutTableFunction(bool adding) {
  TWv3OutTableFunction* function = nullptr;
  if (!adding) {
    const int row = DrawGrid1->SelectedRow();
    if (DrawGrid1->isHidden() || row < 0 || row >= VarsAndFuncs.OutTables.Count()) return false;
    function = VarsAndFuncs.OutTables.At(row);
  }
  TOutTableFuncEditForm form(this, &VarsAndFuncs, function);
  return ShowBlockModal(&form, nullptr) == 1;
}

void TVarFuncSetupForm::OutTabAddButtonClick() {
  if (!EditOutTableFunction(true)) return;
  // The new row must exist before it can be selected. The function is expected at the end of the
  // list, hence rowCount() - 1.
  UpdateOutTablesRows();
  FitOutTablesColumns();
  DrawGrid1->SelectRow(DrawGrid1->rowCount() - 1);
  UpdateButtons();
}

void TVarFuncSetupForm::OutTabPropButtonClick() {
  if (!EditOutTableFunction(false)) return;
  // Editing leaves the number of functions as it was, so the shape is kept and just the texts and
  // widths are renewed.
  FitOutTablesColumns();
  DrawGrid1->RefreshTexts();
  UpdateButtons();
}

void TVarFuncSetupForm::OutTabUpButtonClick() {
  const int i = DrawGrid1->isHidden() ? -1 : DrawGrid1->SelectedRow();
  // Row 0 has nothing above it and -1 means no selection, so both stop at i > 0. From row 2 the
  // function swaps with row 1, and the selection moves to 1 to stay on the same function.
  if (i > 0 && VarsAndFuncs.OutTables.Exchange(i, i - 1)) {
    DrawGrid1->RefreshTexts();
    DrawGrid1->SelectRow(i - 1);
  }
  UpdateButtons();
}

void TVarFuncSetupForm::OutTabDownButtonClick() {
  const int i = DrawGrid1->isHidden() ? -1 : DrawGrid1->SelectedRow();
  // For the last row, i + 1 equals Count(). That bound is not tested here; the refresh and the new
  // selection depend on Exchange returning true.
  if (i >= 0 && VarsAndFuncs.OutTables.Exchange(i, i + 1)) {
    DrawGrid1->RefreshTexts();
    DrawGrid1->SelectRow(i + 1);
  }
  UpdateButtons();
}

void TVarFuncSetupForm::OutTabDelButtonClick() {
  const int i = DrawGrid1->isHidden() ? -1 : DrawGrid1->SelectedRow();
  // Without a selection i is -1 and still goes to Delete, whose result decides whether anything is
  // refreshed.
  if (VarsAndFuncs.OutTables.Delete(i)) {
    UpdateOutTablesRows();
    UpdateButtons();
  }
}

void TVarFuncSetupForm::UpdateLinksRows() {
  const int n = static_cast<int>(Links.Items.size());
  DrawGrid2->SetShape(2, n);
  DrawGrid2->setVisible(n > 0);
  Label6->setVisible(n == 0);
  // A filled list gets a selected row, so SelectedLink has something to return and the show button
  // has a target. An existing selection is kept.
  if (n > 0 && DrawGrid2->SelectedRow() < 0) DrawGrid2->SelectRow(0);
}

void TVarFuncSetupForm::FitLinksColumns() {
  if (DrawGrid2->isHidden()) return;
  DrawGrid2->RefreshTexts();
  DrawGrid2->FitColumns();
}

// Returns null when the grid is hidden or no valid row is selected. The connection stays owned by
// Links.Items, so the pointer must not outlive its entry there.
TWv3VarConn* TVarFuncSetupForm::SelectedLink() const {
  const int row = DrawGrid2->isHidden() ? -1 : DrawGrid2->SelectedRow();
  return row >= 0 && row < static_cast<int>(Links.Items.size()) ? Links.Items[size_t(row)].get()
                                                                : nullptr;
}

void TVarFuncSetupForm::B_ShowBlockClick() {
  const TWv3VarConn* link = SelectedLink();
  if (!link || link->Blocks.isEmpty()) return;
  std::string name;
  // A single block is taken directly. With several, the user picks one in a modal form, and any
  // result other than 1 leaves this form open with nothing changed.
  if (link->Blocks.size() == 1) {
    name = UStrToUtf8(link->Blocks.first());
  } else {
    TSelectBlockForm chooser(this, &link->Blocks);
    if (ShowBlockModal(&chooser, nullptr) != 1) return;
    name = chooser.ChosenName;
  }
  void* block = Svc.zpxBlockByFullNameA(name.c_str(), nullptr);
  // If no block is found under that name, the form simply stays open.
  if (!block) return;
  // BlockToShow is set before done(), so it is already in place when the caller sees the result
  // code.
  BlockToShow = block;
  done(kResultShowBlock);
}

}  // namespace wv3
