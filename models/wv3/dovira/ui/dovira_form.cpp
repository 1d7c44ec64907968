/*
 * Builds and runs the modal setup window for one block's settings. The constructor creates the
 * widgets, copies the settings into them and connects the signals; from then on the user's edits
 * live in the widgets alone, until OK calls Store, which writes them back through the settings
 * reference, so Cancel changes nothing. The parameter grid can be edited only while neither the
 * matrix nor the array inputs are connected. What is enabled is worked out again from the check
 * boxes and the grid's current row after the clicks that affect it. A hook set during static
 * initialisation makes the window reachable from the rest of the library.
 */
#include "dovira/ui/dovira_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "block_help.h"
#include "block_helpers.h"
#include "interface_group_holder.h"
#include "library_messages.h"
#include "library_state.h"
#include "library_texts.h"
#include "number_texts.h"
#include "ui/block_modal.h"
#include "ui/font_replacement.h"
#include "ui/form_translation.h"
#include "ui/grid_rows.h"
#include "ui/screen_centre.h"
#include "ui/window_keys.h"

namespace wv3 {

namespace {

// Column 0 holds the row's number and columns 1 to 4 the minimum, maximum, start step and end
// step. FillGrid and Store use 1 to 4 as plain numbers, so moving a column means changing them as
// well as these constants.
constexpr int kArgColumn = 5;
constexpr int kEndStepColumn = 4;
const char kGroup[] = "TDovIraForm";

// The widget is made without a parent; the layout or tab widget it is then added to brings it
// under the form, which deletes it. One that is never added would leak.
template <typename W, typename... A>
W* Named(const char* name, A&&... args) {
  auto* w = new W(std::forward<A>(args)...);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QString Text(const char* key, const char* text) {
  return LibraryText(kGroup, key, 2, QString::fromUtf8(text));
}

// A value exactly equal to Library.HugeDouble is shown as a question mark in place of its digits.
QString NumberText(double v) {
  return v == Library.HugeDouble ? QStringLiteral("?") : DoubleToTextW(v);
}

int32_t ShowDovIraWindowModal(ZPX_BLOCKDATA* bd, TDovIraData& data) {
  void* block = bd ? bd->Block : nullptr;
  // Must come before the context is filled, because the three connection flags are read from data
  // just below.
  NoteDovIraConnections(block, data);
  TDovIraFormContext context;
  context.PMatrConnected = data.PMatrConnected;
  context.ArraysConnected = data.ArraysConnected;
  context.SurfaceConnected = data.SurfaceConnected;
  context.HasHelp = Library.HasBlockHelp;
  // A variable with an empty name keeps the default that the context was created with.
  auto name = [block](int32_t var, const QString& otherwise) {
    const std::string n = BlockVarName(block, var);
    return n.empty() ? otherwise : QString::fromStdString(n);
  };
  context.StartName = name(dvStartCmd, context.StartName);
  context.SurfaceName = name(dvSurface, context.SurfaceName);
  context.PMatrName = name(dvPMatr, context.PMatrName);
  // The order has to match that of ArrayNames, since both are walked with the same index.
  const int32_t arrays[] = {dvPmin, dvPmax, dvPstep, dvPendstep, dvFlagArg};
  for (int i = 0; i < 5; ++i) context.ArrayNames[i] = name(arrays[i], context.ArrayNames[i]);
  TDovIraForm form(data.Settings, context);
  TInterfaceGroupHolder holder;
  TranslateFormByGroup(holder, &form, form.Button2, form.Button3, form.HelpButton, kGroup);
  return ShowBlockModal(&form, block) == QDialog::Accepted ? 1 : 0;
}

}  // namespace

// Settings are held by reference and must outlive the form, while the context is copied. The order
// inside matters: widgets first, then Editable_, then the values, then the signals, and
// GeneralEnable near the end, as it reads both the check boxes and the grid's rows.
TDovIraForm::TDovIraForm(TDovIraSettings& settings, const TDovIraFormContext& context,
                         QWidget* parent)
    : QDialog(parent), S_(settings), Context_(context) {
  setObjectName(QString::fromLatin1(kGroup));
  setWindowTitle(QStringLiteral("Максимизатор"));
  resize(632, 447);
  CentreOnScreenAtFirstShow(this);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = Named<QTabWidget>("PageControl1");
  layout->addWidget(PageControl1);

  // The parameters' page.
  auto* params = Named<QWidget>("ParamTabSheet");
  auto* paramsLayout = new QVBoxLayout(params);
  auto* group = Named<QGroupBox>("GB_MaximizedParams", QStringLiteral(" Максимизируемые параметры "));
  auto* groupLayout = new QVBoxLayout(group);
  auto* tools = new QHBoxLayout;
  SB_Add = Named<QToolButton>("SB_Add");
  SB_Up = Named<QToolButton>("SB_Up");
  SB_Down = Named<QToolButton>("SB_Down");
  SB_Del = Named<QToolButton>("SB_Del");
  const std::pair<QToolButton*, const char*> buttons[] = {
      {SB_Add, "Добавить параметр"}, {SB_Up, "Наверх"}, {SB_Down, "Вниз"},
      {SB_Del, "Удалить параметр"}};
  for (const auto& [b, hint] : buttons) {
    b->setText(QString::fromUtf8(hint));
    b->setToolTip(QString::fromUtf8(hint));
    tools->addWidget(b);
  }
  tools->addStretch();
  groupLayout->addLayout(tools);
  // The grid starts with one row, the titles. They are ordinary cells of row 0, because the real
  // headers are hidden; so parameter i stands in row i + 1 throughout this form.
  StringGrid1 = Named<QTableWidget>("StringGrid1", 1, 6);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  const QString titles[] = {QString(),
                            Text("_Col_Left", "Начало"),
                            Text("_Col_Righjt", "Конец"),
                            Text("_Col_StartStep", "Нач.шаг"),
                            Text("_Col_EndStep", "Кон.шаг"),
                            Text("_Col_Argument", "Аргумент")};
  for (int c = 0; c < 6; ++c) {
    auto* item = new QTableWidgetItem(titles[c]);
    // Enabled without the selectable or editable flag, so a title can't be overwritten by the
    // user.
    item->setFlags(Qt::ItemIsEnabled);
    StringGrid1->setItem(0, c, item);
  }
  groupLayout->addWidget(StringGrid1);
  Label7 = Named<QLabel>("Label7");
  Label7->setWordWrap(true);
  Label7->setContentsMargins(5, 5, 5, 5);
  groupLayout->addWidget(Label7);
  paramsLayout->addWidget(group);
  auto* grid = new QGridLayout;
  grid->addWidget(Named<QLabel>("L_EqualMaxDelta", QStringLiteral("Погрешность одинаковости максимумов:")), 0, 0);
  Edit4 = Named<QLineEdit>("Edit4");
  grid->addWidget(Edit4, 0, 1);
  CB_AccurateMax = Named<QCheckBox>("CB_AccurateMax", QStringLiteral("Уточнение максимумов"));
  grid->addWidget(CB_AccurateMax, 1, 0);
  CB_ToEndSteps = Named<QCheckBox>("CB_ToEndSteps", QStringLiteral("Уточнять до конечных шагов"));
  grid->addWidget(CB_ToEndSteps, 2, 0);
  L_PrecisionGrid = Named<QLabel>("L_PrecisionGrid", QStringLiteral("Сетка уточнения:"));
  grid->addWidget(L_PrecisionGrid, 3, 0);
  CB_PrecisionGrid = Named<QComboBox>("CB_PrecisionGrid");
  // The item's index is the stored value: Store writes it straight to Prec_Size, so the order of
  // these two texts must stay.
  CB_PrecisionGrid->addItems({QStringLiteral("4x4 половинных шага"), QStringLiteral("2x2 половинных шага")});
  grid->addWidget(CB_PrecisionGrid, 3, 1);
  CB_ToFuncDelta = Named<QCheckBox>("CB_ToFuncDelta", QStringLiteral("Уточнять до погрешности функции"));
  grid->addWidget(CB_ToFuncDelta, 4, 0);
  E_FuncDeltaValue = Named<QLabel>("E_FuncDeltaValue", QStringLiteral("Погрешность значения:"));
  grid->addWidget(E_FuncDeltaValue, 5, 0);
  Edit2 = Named<QLineEdit>("Edit2");
  grid->addWidget(Edit2, 5, 1);
  E_FuncDeltaIterations = Named<QLabel>("E_FuncDeltaIterations", QStringLiteral("Итераций в трубке погрешности:"));
  grid->addWidget(E_FuncDeltaIterations, 6, 0);
  Edit3 = Named<QSpinBox>("Edit3");
  // The spin boxes clamp what they are given, so a setting outside the range shows as the nearest
  // limit, and OK stores that limit: 0 cycles becomes 1.
  Edit3->setRange(1, 1000);
  grid->addWidget(Edit3, 6, 1);
  // The settings' rows stand close: the page fits the window's own size.
  grid->setVerticalSpacing(3);
  paramsLayout->addLayout(grid);
  PageControl1->addTab(params, QStringLiteral("Параметры"));

  // The other settings' page.
  auto* misc = Named<QWidget>("MiscTabSheet");
  auto* miscLayout = new QGridLayout(misc);
  int row = 0;
  CB_StartOnCommand = Named<QCheckBox>(
      "CB_StartOnCommand",
      QStringLiteral("Начинать поиск только по команде (сигнал \"%1\")").arg(Context_.StartName));
  miscLayout->addWidget(CB_StartOnCommand, row++, 0, 1, 2);
  CB_Output1DFunctions = Named<QCheckBox>("CB_Output1DFunctions", QStringLiteral("Выдавать одномерные функции"));
  miscLayout->addWidget(CB_Output1DFunctions, row++, 0, 1, 2);
  CB_Output2DFunctions = Named<QCheckBox>("CB_Output2DFunctions", QStringLiteral("Выдавать двумерные функции"));
  miscLayout->addWidget(CB_Output2DFunctions, row++, 0, 1, 2);
  CB_RecalcPointsAfterRefinement = Named<QCheckBox>(
      "CB_RecalcPointsAfterRefinement",
      QStringLiteral("Довычислять недостающие точки после уточнения максимумов"));
  miscLayout->addWidget(CB_RecalcPointsAfterRefinement, row++, 0, 1, 2);
  CB_LastPassWithOptimal = Named<QCheckBox>(
      "CB_LastPassWithOptimal", QStringLiteral("Последний проход - с оптимальными значениями параметров"));
  miscLayout->addWidget(CB_LastPassWithOptimal, row++, 0, 1, 2);
  CB_RemovePlateauPoints = Named<QCheckBox>("CB_RemovePlateauPoints",
                                            QStringLiteral("Убирать лишние точки на \"плато\""));
  miscLayout->addWidget(CB_RemovePlateauPoints, row++, 0, 1, 2);
  miscLayout->addWidget(Named<QLabel>("E_Memory", QStringLiteral("Допустимый объем временных данных, Мб:")), row, 0);
  Edit1 = Named<QSpinBox>("Edit1");
  Edit1->setRange(1, 1000);
  miscLayout->addWidget(Edit1, row++, 1);
  miscLayout->addWidget(Named<QLabel>("E_CritReadyWaitCycles", QStringLiteral("Тактов задержки готовности критерия:")), row, 0);
  Edit5 = Named<QSpinBox>("Edit5");
  Edit5->setRange(0, 1000);
  miscLayout->addWidget(Edit5, row++, 1);
  CB_AutoCycles = Named<QCheckBox>("CB_AutoCycles", QStringLiteral("Авто (параноидально)"));
  miscLayout->addWidget(CB_AutoCycles, row++, 1);
  QString surface = QStringLiteral("Фунция двух аргументов на выходе \"%1\":").arg(Context_.SurfaceName);
  if (!Context_.SurfaceConnected)
    surface += QLatin1Char(' ') + LibraryText(TextNoConnection);
  L_SurfaceFunc = Named<QLabel>("L_SurfaceFunc", surface);
  miscLayout->addWidget(L_SurfaceFunc, row++, 0, 1, 2);
  CB_AfterEvery1stArgPass = Named<QCheckBox>(
      "CB_AfterEvery1stArgPass", QStringLiteral("Выводить после каждого прохода первого аргумента"));
  miscLayout->addWidget(CB_AfterEvery1stArgPass, row++, 0, 1, 2);
  CB_TimeDelayOut = Named<QCheckBox>("CB_TimeDelayOut", QStringLiteral("Выводить не реже чем один раз в"));
  miscLayout->addWidget(CB_TimeDelayOut, row, 0);
  auto* delay = new QHBoxLayout;
  Edit6 = Named<QLineEdit>("Edit6");
  delay->addWidget(Edit6);
  delay->addWidget(Named<QLabel>("L_Seconds", QStringLiteral("сек.")));
  miscLayout->addLayout(delay, row++, 1);
  // At this point row is the index after the last one used. The stretch there takes up the spare
  // height and keeps the controls together at the top.
  miscLayout->setRowStretch(row, 1);
  PageControl1->addTab(misc, QStringLiteral("Дополнительно"));

  auto* buttonRow = new QHBoxLayout;
  Button2 = Named<QPushButton>("Button2", QStringLiteral("OK"));
  Button3 = Named<QPushButton>("Button3", QStringLiteral("Отмена"));
  HelpButton = Named<QPushButton>("HelpButton", QStringLiteral("Справка"));
  Button2->setDefault(true);
  buttonRow->addStretch();
  buttonRow->addWidget(Button2);
  buttonRow->addWidget(Button3);
  buttonRow->addWidget(HelpButton);
  layout->addLayout(buttonRow);
  HelpButton->setVisible(Context_.HasHelp);
  InstallWindowKeys(this, HelpButton);

  // Where the parameters come from.
  if (Context_.PMatrConnected) {
    // The matrix is tested first, so when both kinds of input are connected the message speaks of
    // the matrix. Either way the list is locked: FillGrid shows no parameters and Store leaves
    // SetupParams as it was.
    Editable_ = false;
    Label7->setText(Text("_InputMatrMessage",
                         "К входу блока \"%NAME\" подключена связь, поэтому границы и шаги "
                         "перебора параметров берутся из матрицы, поступающей на этот вход.")
                        .replace(QStringLiteral("%NAME"), Context_.PMatrName));
  } else if (Context_.ArraysConnected) {
    Editable_ = false;
    QStringList quoted;
    // Gives a list such as "Pmin", "Pmax", with the quotes, to put in place of %NAME.
    for (const QString& n : Context_.ArrayNames) quoted << QLatin1Char('"') + n + QLatin1Char('"');
    Label7->setText(Text("_InputArrayMessage",
                         "К входам блока (%NAME) подключены связи, поэтому границы и шаги "
                         "перебора параметров берутся из массивов, поступающих на эти входы.")
                        .replace(QStringLiteral("%NAME"), quoted.join(QStringLiteral(", "))));
  }
  Label7->setVisible(!Editable_);
  SB_Add->setEnabled(Editable_);

  // The settings.
  Edit4->setText(NumberText(S_.EqualMaxDelta));
  CB_AccurateMax->setChecked(S_.DeepSearch);
  CB_ToEndSteps->setChecked(S_.EndStepsOn);
  // Any value other than 1 selects the first pattern.
  CB_PrecisionGrid->setCurrentIndex(S_.Prec_Size == 1 ? 1 : 0);
  CB_ToFuncDelta->setChecked(S_.DfOn);
  Edit2->setText(NumberText(S_.Df));
  Edit3->setValue(S_.CyclesInDf);
  CB_StartOnCommand->setChecked(S_.ByCommandOnly);
  CB_Output1DFunctions->setChecked(S_.Func1d);
  CB_Output2DFunctions->setChecked(S_.Func2d);
  CB_RecalcPointsAfterRefinement->setChecked(S_.RecalcFunc);
  CB_LastPassWithOptimal->setChecked(S_.LastPassWithOpt);
  CB_RemovePlateauPoints->setChecked(S_.NoPlateau);
  // The box holds whole numbers, so a fraction is cut: 2.5 shows as 2, and OK then stores 2.
  Edit1->setValue(static_cast<int>(S_.ChunkMb));
  Edit5->setValue(S_.CritReadyCycles);
  CB_AutoCycles->setChecked(S_.CritReadyAuto);
  CB_AfterEvery1stArgPass->setChecked(S_.SurfaceSendEveryRow);
  CB_TimeDelayOut->setChecked(S_.SurfaceSendDelay);
  Edit6->setText(NumberText(S_.SurfaceSendTime));
  // Filled before the signals are connected, so setting the current cell here does not yet call
  // the handlers.
  FillGrid();

  // The clicked signal comes from the user and not from setChecked, so loading values can't
  // trigger this. A box belongs in this list when the state of another control, or of the end-step
  // column, depends on it.
  for (QCheckBox* box : {CB_AccurateMax, CB_ToEndSteps, CB_ToFuncDelta, CB_Output1DFunctions,
                         CB_Output2DFunctions, CB_AutoCycles, CB_TimeDelayOut})
    connect(box, &QCheckBox::clicked, this, [this] { GeneralEnable(); });
  connect(SB_Add, &QToolButton::clicked, this, [this] { SB_AddClick(); });
  connect(SB_Up, &QToolButton::clicked, this, [this] { SB_UpClick(); });
  connect(SB_Down, &QToolButton::clicked, this, [this] { SB_DownClick(); });
  connect(SB_Del, &QToolButton::clicked, this, [this] { SB_DelClick(); });
  connect(StringGrid1, &QTableWidget::cellPressed, this,
          [this](int r, int c) { StringGrid1MouseDown(r, c); });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { EnableGridButtons(); });
  // The grid's page may get its real size only when it comes to the front, so the widths are
  // worked out again on a page change.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { LayOutColumns(); });
  // Store comes before accept, so the settings are complete by the time the modal call returns to
  // ShowDovIraWindowModal.
  connect(Button2, &QPushButton::clicked, this, [this] {
    Store();
    accept();
  });
  connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpButton, &QPushButton::clicked, this, [] { ShowBlockHelp(QString(), "DovIra"); });
  GeneralEnable();
  ApplyFontReplacement(this);
}

// The flag column shows an icon and has no text, so its value is read from the item's user data. A
// cell without an item gives an empty string, which toInt turns into 0, an unset flag.
QString TDovIraForm::CellText(int row, int column) const {
  const QTableWidgetItem* item = StringGrid1->item(row, column);
  if (!item) return QString();
  return column == kArgColumn ? item->data(Qt::UserRole).toString() : item->text();
}

// The counterpart of CellText. It creates the item when the cell has none, so callers may use it
// on rows just inserted.
void TDovIraForm::SetCellText(int row, int column, const QString& text) {
  QTableWidgetItem* item = StringGrid1->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    StringGrid1->setItem(row, column, item);
  }
  if (column == kArgColumn) {
    // Drawn as a check mark: no text, the image when the flag is set (the
    // form's ImageList1 holds that one picture; the style's check icon is it).
    item->setData(Qt::UserRole, text);
    item->setText(QString());
    // Without the editable flag no text editor opens here; the value changes through
    // StringGrid1MouseDown.
    item->setFlags(Qt::ItemIsEnabled);
    item->setIcon(text.toInt() != 0 ? style()->standardIcon(QStyle::SP_DialogApplyButton)
                                    : QIcon());
  } else {
    item->setText(text);
  }
}

// With a locked or empty list just the title row is left and the grid is hidden. SB_AddClick takes
// that hidden state to mean that there are no parameters.
void TDovIraForm::FillGrid() {
  const bool rows = Editable_ && S_.SetupParams.Count() > 0;
  StringGrid1->setRowCount(1 + (rows ? S_.SetupParams.Count() : 0));
  for (int i = 0; rows && i < S_.SetupParams.Count(); ++i) {
    const TDovIraDataParameter& p = S_.SetupParams[i];
    SetCellText(i + 1, 1, NumberText(p.min));
    SetCellText(i + 1, 2, NumberText(p.max));
    SetCellText(i + 1, 3, NumberText(p.startstep));
    SetCellText(i + 1, 4, NumberText(p.endtstep));
    SetCellText(i + 1, kArgColumn, p.arg ? QStringLiteral("1") : QStringLiteral("0"));
  }
  LabelRows();
  // As in a string grid, the cursor starts on the first parameter's row, so
  // that its buttons work before the user has pressed a cell.
  if (rows) StringGrid1->setCurrentCell(1, 1);
  ShowGrid(rows);
}

// Numbers belong to positions and not to parameters, so this must run after rows are added, moved
// or deleted. They count from 0: grid row 1 shows 0, which is also the parameter's index in the
// list.
void TDovIraForm::LabelRows() {
  for (int r = 1; r < StringGrid1->rowCount(); ++r) {
    auto* label = new QTableWidgetItem(QStringLiteral(" %1").arg(r - 1));
    label->setFlags(Qt::ItemIsEnabled);
    // The table owns its items and deletes the label that this one replaces.
    StringGrid1->setItem(r, 0, label);
    if (!StringGrid1->item(r, kArgColumn)) SetCellText(r, kArgColumn, QStringLiteral("0"));
  }
}

void TDovIraForm::LayOutColumns() {
  QTableWidget* grid = StringGrid1;
  const int columns = grid->columnCount();
  // With a single column the division by columns - 1 below would be by zero.
  if (columns < 2) return;
  // A grid shown again gets its place first.
  if (layout()) layout()->activate();
  const int rowHeight = grid->verticalHeader()->defaultSectionSize();
  // With 12 rows this measures "12 ", the widest number column 0 has to show, with a blank to
  // spare.
  const QString count = QString::number(grid->rowCount()) + u' ';
  // A cell's text keeps the style's margin on either side.
  const int margin =
      2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
  const int first = std::max(grid->fontMetrics().horizontalAdvance(count) + margin, rowHeight);
  // The client width leaves out the frame and, when the rows do not fit,
  // the vertical scroll bar that they bring (it may not be placed yet).
  int client = grid->width() - 2 * grid->frameWidth();
  // The vertical header is hidden, but its length is still the summed height of the rows, so
  // comparing the two tells whether a scroll bar is needed.
  const int height = grid->height() - 2 * grid->frameWidth();
  if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
      grid->verticalHeader()->length() > height)
    client -= grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
  // One pixel is kept back for each column. With a client width of 500, a first column of 30 and 6
  // columns, this gives (500 - 30 - 6) / 5 = 92. The lower bound of 1 keeps the width positive in
  // a very narrow window.
  const int other = std::max(1, (client - first - columns) / (columns - 1));
  grid->setColumnWidth(0, first);
  for (int c = 1; c < columns; ++c) grid->setColumnWidth(c, other);
}

bool TDovIraForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) LayOutColumns();
  return QDialog::event(event);
}

// The base class handles the event first; the widths then follow from the size the window is shown
// with.
void TDovIraForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  LayOutColumns();
}

// The visibility has to change first, because EnableGridButtons reads it.
void TDovIraForm::ShowGrid(bool visible) {
  StringGrid1->setVisible(visible);
  EnableGridButtons();
}

// A tick in a disabled box does not count: with accurate search switched off, CB_ToEndSteps may
// stay ticked and the column is still off.
bool TDovIraForm::EndStepColumnOn() const {
  return CB_ToEndSteps->isEnabled() && CB_ToEndSteps->isChecked();
}

// Asks isHidden and not isVisible, which would also be false while the window is not yet shown or
// the other page is in front. Row 0 is the titles, so with three parameters in rows 1 to 3, row 1
// can move down but not up, row 3 up but not down, and a current row of -1 or 0 turns all three
// buttons off.
void TDovIraForm::EnableGridButtons() {
  const bool on = Editable_ && !StringGrid1->isHidden();
  const int current = StringGrid1->currentRow();
  SB_Up->setEnabled(on && current > 1);
  SB_Down->setEnabled(on && current >= 1 && current < StringGrid1->rowCount() - 1);
  SB_Del->setEnabled(on && current > 0);
}

// Works from the top switch downwards. CB_AccurateMax must set the enabled state of the boxes
// under it before EndStepColumnOn and the delta test read that state; in another order they would
// see the previous one. Ticks are left alone, so switching accurate search off and on again brings
// back the earlier choices.
void TDovIraForm::GeneralEnable() {
  const bool accurate = CB_AccurateMax->isChecked();
  CB_RemovePlateauPoints->setEnabled(accurate);
  CB_ToEndSteps->setEnabled(accurate);
  CB_ToFuncDelta->setEnabled(accurate);
  const bool endSteps = EndStepColumnOn();
  L_PrecisionGrid->setEnabled(endSteps);
  CB_PrecisionGrid->setEnabled(endSteps);
  const bool delta = CB_ToFuncDelta->isEnabled() && CB_ToFuncDelta->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{E_FuncDeltaValue, Edit2, E_FuncDeltaIterations, Edit3})
    w->setEnabled(delta);
  // Needs accurate search and at least one of the two function outputs.
  CB_RecalcPointsAfterRefinement->setEnabled(
      accurate && (CB_Output1DFunctions->isChecked() || CB_Output2DFunctions->isChecked()));
  Edit5->setEnabled(!CB_AutoCycles->isChecked());
  Edit6->setEnabled(CB_TimeDelayOut->isChecked());
  // The end-step column: editable only with refinement to the end steps.
  const QColor grey = palette().color(QPalette::Button);
  for (int r = 1; r < StringGrid1->rowCount(); ++r) {
    // A row that SB_AddClick has just appended has no item here yet, so an empty one is made
    // before its flags are set.
    QTableWidgetItem* item = StringGrid1->item(r, kEndStepColumn);
    if (!item) {
      SetCellText(r, kEndStepColumn, QString());
      item = StringGrid1->item(r, kEndStepColumn);
    }
    item->setFlags(endSteps ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                            : Qt::ItemIsEnabled);
    item->setBackground(endSteps ? QBrush() : QBrush(grey));
    item->setForeground(endSteps ? QBrush() : QBrush(Qt::gray));
  }
  // The cursor may not stay in a column that can no longer be edited, so it goes to the minimum's
  // cell in the same row.
  if (!endSteps && StringGrid1->currentColumn() == kEndStepColumn)
    StringGrid1->setCurrentCell(StringGrid1->currentRow(), 1);
  EnableGridButtons();
  StringGrid1->viewport()->update();
}

// There are two cases. A hidden grid means no parameters, so row 1 is set up and the grid shown;
// otherwise a row is appended. Both leave an unset flag and blank numbers, and Store drops the row
// if the user fills in none of them.
void TDovIraForm::SB_AddClick() {
  if (!Editable_) return;
  if (StringGrid1->isHidden()) {
    StringGrid1->setRowCount(2);
    for (int c = 1; c < 5; ++c) SetCellText(1, c, QString());
    SetCellText(1, kArgColumn, QStringLiteral("0"));
    StringGrid1->setVisible(true);
  } else {
    StringGrid1->insertRow(StringGrid1->rowCount());
    SetCellText(StringGrid1->rowCount() - 1, kArgColumn, QStringLiteral("0"));
  }
  LabelRows();
  // Must follow the creation of the row, whose end-step cell gets its colours and editing flags
  // here.
  GeneralEnable();
  LayOutColumns();
  // Puts the cursor on the new row's minimum, so that the user can type at once and the row
  // buttons act on this row.
  StringGrid1->setCurrentCell(StringGrid1->rowCount() - 1, 1);
  EnableGridButtons();
}

// The labels are written again after the move, as they stay with the position. The buttons are
// checked too, since the row may now be the first and unable to go further up.
void TDovIraForm::SB_UpClick() {
  GridMoveRowUp(StringGrid1);
  LabelRows();
  EnableGridButtons();
}

void TDovIraForm::SB_DownClick() {
  GridMoveRowDown(StringGrid1);
  LabelRows();
  EnableGridButtons();
}

void TDovIraForm::SB_DelClick() {
  StringGrid1->setCurrentItem(StringGrid1->currentItem());  // ends cell editing
  // Two rows are the titles and one parameter. Deleting that last one cuts the grid back to its
  // titles and hides it, the state in which SB_AddClick starts afresh and Store saves an empty
  // list.
  if (StringGrid1->rowCount() <= 2) {
    StringGrid1->setRowCount(1);
    ShowGrid(false);
    return;
  }
  GridDeleteRow(StringGrid1);
  LabelRows();
  LayOutColumns();
  // If the cursor was left on the titles or on no row, it goes to the first parameter, which
  // exists because this path had at least two.
  if (StringGrid1->currentRow() < 1) StringGrid1->setCurrentCell(1, 1);
  EnableGridButtons();
}

// Clearing a flag is allowed at any time, while setting one needs fewer than two set already. With
// rows 1 and 2 flagged, a press in row 3 shows the message and changes nothing; after a press in
// row 1 has cleared its flag, row 3 can be set.
void TDovIraForm::StringGrid1MouseDown(int row, int column) {
  if (column != kArgColumn || row < 1 || !Editable_) return;
  if (CellText(row, column).toInt() != 0) {
    SetCellText(row, column, QStringLiteral("0"));
    return;
  }
  // The pressed row is known to be unset here, so the count is that of the other rows.
  int flagged = 0;
  for (int r = 1; r < StringGrid1->rowCount(); ++r)
    if (CellText(r, kArgColumn).toInt() != 0) ++flagged;
  if (flagged >= 2) {
    ShowLibraryMessage(
        "DovIraTooManyArguments",
        QStringLiteral("Аргументами табличных функций можно сделать не более двух параметров. "
                       "Снимите флажок аргумента с какого-либо другого параметра прежде чем "
                       "установить его для данного."),
        windowTitle(), 48);
    return;
  }
  SetCellText(row, column, QStringLiteral("1"));
}

// Rebuilds the list from the grid when it is editable, then copies the other controls. Rows go in
// from top to bottom, so the order made with the up and down buttons becomes the order of the
// parameters.
void TDovIraForm::Store() {
  if (Editable_) {
    // A hidden grid leaves the list empty after this.
    S_.SetupParams.Clear();
    if (!StringGrid1->isHidden()) {
      for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        // A row counts as blank when columns 1 to 4 hold nothing but spaces; a set argument flag
        // alone does not save it. One filled cell is enough to keep the row.
        bool blank = true;
        for (int c = 1; c < 5; ++c)
          if (!CellText(r, c).trimmed().isEmpty()) blank = false;
        if (blank) continue;
        S_.SetupParams.Add(ParseDoubleW(CellText(r, 1)), ParseDoubleW(CellText(r, 2)),
                           ParseDoubleW(CellText(r, 3)), ParseDoubleW(CellText(r, 4)),
                           CellText(r, kArgColumn).toInt() != 0);
      }
    }
    DovIraCheckParams(S_.SetupParams, false);
  }
  // Accurate search is stored as on only if at least one way of refining is ticked as well. The
  // two ticks are also stored by themselves, so they survive even when this comes out false.
  S_.DeepSearch = CB_AccurateMax->isChecked() &&
                  (CB_ToEndSteps->isChecked() || CB_ToFuncDelta->isChecked());
  S_.EqualMaxDelta = ParseDoubleW(Edit4->text());
  S_.EndStepsOn = CB_ToEndSteps->isChecked();
  // A combo box with nothing selected has index -1, which is stored as 0.
  S_.Prec_Size = CB_PrecisionGrid->currentIndex() < 0 ? 0 : CB_PrecisionGrid->currentIndex();
  S_.DfOn = CB_ToFuncDelta->isChecked();
  S_.Df = ParseDoubleW(Edit2->text());
  S_.CyclesInDf = Edit3->value();
  S_.ByCommandOnly = CB_StartOnCommand->isChecked();
  S_.Func1d = CB_Output1DFunctions->isChecked();
  S_.Func2d = CB_Output2DFunctions->isChecked();
  S_.RecalcFunc = CB_RecalcPointsAfterRefinement->isChecked();
  S_.LastPassWithOpt = CB_LastPassWithOptimal->isChecked();
  S_.NoPlateau = CB_RemovePlateauPoints->isChecked();
  S_.ChunkMb = Edit1->value();
  S_.CritReadyCycles = Edit5->value();
  S_.CritReadyAuto = CB_AutoCycles->isChecked();
  S_.SurfaceSendEveryRow = CB_AfterEvery1stArgPass->isChecked();
  S_.SurfaceSendDelay = CB_TimeDelayOut->isChecked();
  S_.SurfaceSendTime = ParseDoubleW(Edit6->text());
}

// Sets the hook pointer to the modal function above. The constant below calls this during static
// initialisation; calling it again just repeats the same assignment.
void InstallDovIraWindow() { DovIraWindowHook = &ShowDovIraWindowModal; }

namespace {
// The library's windows are there once it is loaded.
const bool kDovIraWindowInstalled = (InstallDovIraWindow(), true);
}  // namespace

}  // namespace wv3
