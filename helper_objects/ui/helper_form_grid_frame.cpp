// The table frame of a dialog window: the grid over the table's data, the
// button column and the events that go with them.

#include "helper_objects/ui/helper_form_grid_frame.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

#include "helper_objects/form_helper_control.h"
#include "helper_objects/helper_grid.h"
#include "helper_objects/ui/helper_object_form.h"

namespace {

// Shows the lines of a THelperGrid in a Qt table view beside a column of buttons, and reports what
// the user does to a service function. The Qt model copies nothing and reads the table on demand,
// so it has to be reset after the lines change and before a line is selected again. Cells and
// captions marked as drawn by the model pass from the delegate or the header view to
// RaiseDrawCell, with default text as the fallback. Button presses that need an answer go through
// RaiseTableButton; once the table has changed, a changed event goes out and UpdateButtons works
// out the buttons anew.
Qt::Alignment GridCellQtAlignment(int32_t alignment) {
  const Qt::Alignment h = alignment == hgaLeft    ? Qt::AlignLeft
                          : alignment == hgaRight ? Qt::AlignRight
                                                  : Qt::AlignHCenter;
  return h | Qt::AlignVCenter;
}

// Packs red into the low byte and blue into the third: red 255, green 128, blue 0 gives 255 + 128
// * 256 = 33023.
uint32_t ColorToColorRef(const QColor& c) {
  return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// Draws a cell's or caption's default text: clipped, vertically centred,
// 5 px inside the cell at the left or right.
void DrawGridDefaultText(QPainter* painter, const QRect& cell, const QString& text, int32_t alignment,
                         const QColor& color) {
  if (text.isEmpty()) return;
  // The painter is shared with the view, which goes on to other cells, so clip and pen are put
  // back at the end.
  painter->save();
  painter->setClipRect(cell);
  painter->setPen(color);
  const QRect inner = cell.adjusted(5, 0, -5, 0);
  painter->drawText(inner, int(GridCellQtAlignment(alignment)), text);
  painter->restore();
}

}  // namespace

// The table's lines and columns as Qt's grid sees them: no data is copied.
class THelperGridModel : public QAbstractTableModel {
 public:
  explicit THelperGridModel(THelperGrid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}
  // The table's data has already changed when this is called, so nothing happens between the two
  // calls. The view loses its current index, and callers have to choose the line again.
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() || !grid_ ? 0 : grid_->LineCount();
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid() || !grid_) return 0;
    // One column remains even without headers: with none, no index would be valid and no line
    // could be current. The delegate leaves that column blank.
    return std::max<int>(1, int(grid_->Headers.size()));
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!grid_ || !index.isValid()) return {};
    const size_t column = size_t(index.column());
    if (column >= grid_->Headers.size()) return {};
    const THelperGridHeader& h = *grid_->Headers[column];
    if (role == Qt::DisplayRole) {
      THelperGridLine* line = grid_->Line(index.row());
      TDualString* cell = line ? line->Cell(index.column(), false) : nullptr;
      // A missing line or cell counts as an empty text, which still goes through ShownText.
      return h.ShownText(cell ? cell->GetUnicode() : QString());
    }
    if (role == Qt::TextAlignmentRole) return int(GridCellQtAlignment(h.CellAlignment));
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || !grid_ || size_t(section) >= grid_->Headers.size()) {
      // Row handles get empty captions, where Qt's base class would give row numbers.
      if (role == Qt::DisplayRole && orientation == Qt::Vertical) return QString();
      return {};
    }
    THelperGridHeader& h = *grid_->Headers[size_t(section)];
    if (role == Qt::DisplayRole) return h.Caption.GetUnicode();
    if (role == Qt::TextAlignmentRole) return int(GridCellQtAlignment(h.HeaderAlignment));
    return {};
  }

 private:
  THelperGrid* grid_;
};

namespace {

// Cells of columns the model draws go to the model first.
class THelperGridDelegate : public QStyledItemDelegate {
 public:
  THelperGridDelegate(THelperFormGridFrame* frame) : QStyledItemDelegate(frame), frame_(frame) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    THelperGrid* grid = frame_->Table();
    const size_t column = size_t(index.column());
    if (!grid || column >= grid->Headers.size()) return;  // a column without a header is not drawn
    const THelperGridHeader& h = *grid->Headers[column];
    if (!h.CellsDrawnByModel) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    // The style draws background and selection with the text taken out, so the service function
    // paints on a normal cell and the text does not appear twice.
    QStyleOptionViewItem blank = option;
    initStyleOption(&blank, index);
    blank.text.clear();
    const QWidget* w = option.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &blank, painter, w);
    const bool selected = option.state & QStyle::State_Selected;
    const QString text = index.data(Qt::DisplayRole).toString();
    // True means the default text is still wanted, which is also the answer when there is no
    // service function to call.
    if (frame_->RaiseDrawCell(painter, option.rect, index.row(), index.column(), text, selected)) {
      const QColor color = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
      DrawGridDefaultText(painter, option.rect, text, h.CellAlignment, color);
    }
  }

 private:
  THelperFormGridFrame* frame_;
};

// Captions of columns whose caption the model draws go to the model first.
class THelperGridHeaderView : public QHeaderView {
 public:
  THelperGridHeaderView(THelperFormGridFrame* frame)
      : QHeaderView(Qt::Horizontal, frame), frame_(frame) {
    setSectionsClickable(false);
    setHighlightSections(false);
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    THelperGrid* grid = frame_->Table();
    if (!grid || size_t(section) >= grid->Headers.size()) return;
    THelperGridHeader& h = *grid->Headers[size_t(section)];
    if (!h.HeaderDrawnByModel) {
      QHeaderView::paintSection(painter, rect, section);
      return;
    }
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = section;
    // Draws only the background and border of the section; the caption is left to the call below.
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    const QString caption = h.Caption.GetUnicode();
    // Row -1 marks a caption instead of a cell.
    if (frame_->RaiseDrawCell(painter, rect, -1, section, caption, false))
      DrawGridDefaultText(painter, rect, caption, h.HeaderAlignment, palette().color(QPalette::ButtonText));
  }

 private:
  THelperFormGridFrame* frame_;
};

QToolButton* MakeGridSpeedButton(QWidget* parent, const char* name, const QString& glyph, int top) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(glyph);
  b->setAutoRaise(true);
  // A press leaves the keyboard focus where it was, for example in the grid.
  b->setFocusPolicy(Qt::NoFocus);
  b->setGeometry(5, top, 24, 24);
  return b;
}

}  // namespace

THelperFormGridFrame::THelperFormGridFrame(THelperObjectForm* owner, QWidget* parent, void* form,
                                           ZPX_FORMSERVFUNC windowService, THelperGrid* table)
    : QFrame(parent), window_(owner), form_(form), table_(table) {
  // The table's own service function, if it has one, goes before the window's.
  service_ = table && table->ServiceFunc ? table->ServiceFunc : windowService;
  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label1 = new QLabel(Panel2);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  AddButton = MakeGridSpeedButton(Panel1, "AddButton", QStringLiteral("+"), 0);
  UpButton = MakeGridSpeedButton(Panel1, "UpButton", QStringLiteral("\u25B2"), 24);
  DownButton = MakeGridSpeedButton(Panel1, "DownButton", QStringLiteral("\u25BC"), 48);
  PropButton = MakeGridSpeedButton(Panel1, "PropButton", QStringLiteral("\u2026"), 72);
  ShowButton = MakeGridSpeedButton(Panel1, "ShowButton", QStringLiteral("\u00BB"), 96);
  DelButton = MakeGridSpeedButton(Panel1, "DelButton", QStringLiteral("\u2212"), 120);
  DrawGrid1 = new QTableView(this);
  DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
  model_ = new THelperGridModel(table, this);
  DrawGrid1->setHorizontalHeader(new THelperGridHeaderView(this));
  DrawGrid1->setModel(model_);
  DrawGrid1->setItemDelegate(new THelperGridDelegate(this));
  DrawGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DrawGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DrawGrid1->setWordWrap(false);
  DrawGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  QHeaderView* rows = DrawGrid1->verticalHeader();
  // Qt's default minimum could otherwise override a small row height; the column minimum of 0
  // further down likewise lets a column shrink to nothing.
  rows->setMinimumSectionSize(1);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setSectionsMovable(true);  // lines are dragged by their row handle
  rows->setFixedWidth(12);
  DrawGrid1->horizontalHeader()->setMinimumSectionSize(0);
  DrawGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

  connect(AddButton, &QToolButton::clicked, this, [this] { AddButtonClick(); });
  connect(UpButton, &QToolButton::clicked, this, [this] { UpButtonClick(); });
  connect(DownButton, &QToolButton::clicked, this, [this] { DownButtonClick(); });
  connect(PropButton, &QToolButton::clicked, this, [this] { PropButtonClick(); });
  connect(ShowButton, &QToolButton::clicked, this, [this] { PropButtonClick(); });
  connect(DelButton, &QToolButton::clicked, this, [this] { DelButtonClick(); });
  connect(DrawGrid1, &QTableView::clicked, this, [this] { DrawGrid1Click(); });
  connect(DrawGrid1, &QTableView::doubleClicked, this, [this] { PropButtonClick(); });
  connect(rows, &QHeaderView::sectionMoved, this, [this, rows](int, int from, int to) {
    // The data moves; the header's own visual order is put back.
    const bool blocked = rows->blockSignals(true);
    rows->moveSection(to, from);
    rows->blockSignals(blocked);
    DrawGrid1RowMoved(from, to);
  });
  // Comes last because it uses the widgets and the Qt model made above; the first selection comes
  // from the owner's ItemIndex.
  RefreshTable(false);
}

// The widgets, the Qt model and the delegate are children of this frame, directly or through its
// parts, and Qt deletes them with it.
THelperFormGridFrame::~THelperFormGridFrame() = default;

// A frame without a table counts as held, so callers need no test of their own.
bool THelperFormGridFrame::IsUpdateHeld() const { return !table_ || table_->UpdatesHeld; }

void THelperFormGridFrame::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  PlaceParts();
}

void THelperFormGridFrame::PlaceParts() {
  const QRect r = contentsRect();
  Panel2->setGeometry(r);
  Label1->setGeometry(Panel2->contentsRect());
  // isHidden() follows the panel's own show and hide calls; isVisible() would also be false while
  // the window is not shown yet. The 29 is the buttons' left edge of 5 plus their width of 24.
  const int buttonsWidth = Panel1->isHidden() ? 0 : 29;
  // QRect::right() is the last pixel inside, hence the + 1: in an area 300 wide starting at 0 the
  // panel begins at 299 + 1 - 29 = 271, which is also the width left to the grid.
  Panel1->setGeometry(r.right() + 1 - 29, r.top(), 29, r.height());
  DrawGrid1->setGeometry(r.left(), r.top(), std::max(0, r.width() - buttonsWidth), r.height());
  ArrangeColumns();
}

// Has to run before PlaceParts, which sizes the grid by whether Panel1 is hidden. The shown
// buttons close up from the top with 5 px between them, and DelButton gets 5 px more: with Add,
// Up, Down and Del shown, the tops are 0, 29, 58 and 92.
void THelperFormGridFrame::ArrangeButtonColumn() {
  if (!table_) return;
  struct TSlot {
    QToolButton* Button;
    bool Shown;
    const QString& Hint;
  };
  const TSlot buttonSlots[] = {{AddButton, table_->AddButtonShown, table_->AddHint},
                         {UpButton, table_->UpDownButtonsShown, table_->UpHint},
                         {DownButton, table_->UpDownButtonsShown, table_->DownHint},
                         {PropButton, table_->PropButtonShown, table_->PropHint},
                         {ShowButton, table_->ShowButtonShown, table_->ShowHint},
                         {DelButton, table_->DelButtonShown, table_->DelHint}};
  int y = 0;
  bool any = false;
  for (const TSlot& s : buttonSlots) {
    s.Button->setVisible(s.Shown);
    if (!s.Shown) continue;
    any = true;
    s.Button->setToolTip(s.Hint);
    const int top = s.Button == DelButton ? y + 5 : y;
    s.Button->move(5, top);
    y = top + s.Button->height() + 5;
  }
  Panel1->setVisible(any);
}

void THelperFormGridFrame::RefreshTable(bool keepCurrentLine) {
  if (!table_) return;
  // Read before the reset below, which clears the view's current index. A missing owner gives -1,
  // which SelectLine turns into the first line.
  const int32_t line = keepCurrentLine ? CurrentLine()
                                       : (table_->Owner ? table_->Owner->ItemIndex : -1);
  Label1->setText(table_->EmptyText.GetUnicode());
  ArrangeButtonColumn();
  model_->Reset();
  QHeaderView* rows = DrawGrid1->verticalHeader();
  rows->setDefaultSectionSize(std::max(1, table_->RowHeight));
  QHeaderView* header = DrawGrid1->horizontalHeader();
  header->setVisible(table_->HeaderRowShown);
  header->setFixedHeight(std::max(1, table_->HeaderRowHeight));
  // Without the header row, the first line takes its height.
  if (!table_->HeaderRowShown && table_->LineCount() > 0)
    rows->resizeSection(0, std::max(1, table_->HeaderRowHeight));
  // An empty table shows its text in Panel2 instead of the grid, and CurrentLine then gives -1
  // because the grid is hidden.
  if (table_->Lines.empty()) {
    DrawGrid1->hide();
    Panel2->show();
  } else {
    Panel2->hide();
    // The grid has to be shown before SelectLine, which ignores a hidden one.
    DrawGrid1->show();
    PlaceParts();
    SelectLine(line);
  }
  UpdateButtons();
}

void THelperFormGridFrame::ArrangeColumns() {
  if (!table_ || table_->Headers.empty()) return;
  QHeaderView* header = DrawGrid1->horizontalHeader();
  std::vector<int32_t> current;
  // The widths on screen go into the calculation as they are, including those the user has
  // dragged.
  for (int c = 0; c < model_->columnCount(); ++c) current.push_back(header->sectionSize(c));
  // Fitted widths are measured again only when the cells or the font changed.
  if (fittedRevision_ != table_->Revision() || fittedFont_ != DrawGrid1->font()) {
    // -1 marks a width not measured yet; the callback below measures a column when it is first
    // asked for and keeps the result for later resizes.
    fittedWidths_.assign(table_->Headers.size(), -1);
    fittedRevision_ = table_->Revision();
    fittedFont_ = DrawGrid1->font();
  }
  // Keeps the callback's index in range should the number of headers differ from the cached one.
  fittedWidths_.resize(table_->Headers.size(), -1);
  const QFontMetrics metrics(DrawGrid1->font());
  const std::vector<int32_t> widths =
      ArrangeGridColumnWidths(*table_, DrawGrid1->viewport()->width(), current, [&](size_t column) {
        if (fittedWidths_[column] < 0)
          fittedWidths_[column] = FittedGridColumnWidth(*table_, column, [&metrics](const QString& text) {
            return int32_t(metrics.horizontalAdvance(text));
          });
        return fittedWidths_[column];
      });
  for (size_t c = 0; c < widths.size(); ++c) header->resizeSection(int(c), std::max(0, widths[c]));
}

int32_t THelperFormGridFrame::CurrentLine() const {
  // A hidden grid gives -1 even if the view still holds a current index.
  if (!table_ || DrawGrid1->isHidden()) return -1;
  const QModelIndex current = DrawGrid1->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void THelperFormGridFrame::SelectLine(int32_t line) {
  if (!table_ || DrawGrid1->isHidden()) return;
  // Lines out of range are pulled in: -1 becomes 0, and 7 in a table of 5 lines becomes 4. With no
  // rows the result is -1 and nothing is selected.
  if (line < 0) line = 0;
  line = std::min(line, int32_t(model_->rowCount()) - 1);
  if (line >= 0 && CurrentLine() != line) {
    const int column = std::max(0, DrawGrid1->currentIndex().column());
    // Setting the index in code emits no clicked signal, so the service function gets no event for
    // it.
    DrawGrid1->setCurrentIndex(model_->index(line, column));
    DrawGrid1->scrollTo(model_->index(line, column));
  }
  UpdateButtons();
}

void THelperFormGridFrame::RepaintGrid() {
  // A Qt scroll area paints its content on the viewport, so that is what has to be updated.
  DrawGrid1->viewport()->update();
  DrawGrid1->horizontalHeader()->viewport()->update();
}

ZPX_FORMSERVFUNCDATA THelperFormGridFrame::TableEventData(int32_t event) const {
  ZPX_FORMSERVFUNCDATA d = THelperObjectForm::DefaultServiceData(event);
  d.CtrlId = table_ && table_->Owner ? table_->Owner->Id : -1;
  // Presets for a service function that leaves these fields alone: the button counts as confirmed
  // or enabled, and the current line is kept.
  d.ButtonResult = 1;
  d.IndexAfterButton = -1;
  d.TableRow = CurrentLine();
  return d;
}

void THelperFormGridFrame::RaiseTableEvent(ZPX_FORMSERVFUNCDATA& data) {
  // Without a service function, table or owner the event is dropped, and the caller reads its own
  // presets back from the data.
  if (!service_ || !table_ || !table_->Owner) return;
  service_(form_, &data);
}

bool THelperFormGridFrame::RaiseDrawCell(QPainter* painter, const QRect& rect, int32_t row,
                                         int32_t column, const QString& text, bool selected) {
  if (!service_ || !table_ || !table_->Owner || size_t(column) >= table_->Headers.size()) return true;
  const THelperGridHeader& h = *table_->Headers[size_t(column)];
  ZPX_FORMSERVFUNCDATA d = TableEventData(ZPX_FORMSERV_DRAW);
  // Held in a variable so that it lives until the call is over: CellValueA points into it, as
  // CellValueW points into the text. Both are to be used during the call only.
  const QByteArray utf8 = text.toUtf8();
  d.dc = painter;
  d.Left = rect.left();
  d.Top = rect.top();
  d.Width = rect.width();
  d.Height = rect.height();
  d.TableRow = row;
  d.TableCol = column;
  d.ColId = h.Id;
  d.CellValueA = utf8.constData();
  d.CellValueW = reinterpret_cast<const char16_t*>(text.utf16());
  const QPalette& pal = DrawGrid1->palette();
  // Captions take the button colours; cells take the highlight or the base colours, depending on
  // the selection.
  d.BGColor = ColorToColorRef(row < 0 ? pal.color(QPalette::Button)
                                      : pal.color(selected ? QPalette::Highlight : QPalette::Base));
  d.FGColor = ColorToColorRef(row < 0 ? pal.color(QPalette::ButtonText)
                                      : pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
  d.CellAlignment = GridAlignmentForModel(row < 0 ? h.HeaderAlignment : h.CellAlignment);
  // Zero beforehand, so a service function that leaves the field alone is taken to have drawn the
  // text itself; a nonzero value asks for the default text.
  d.DefaultTableDraw = 0;
  d.Button = -1;
  // Keeps a pen, font or clip set by the service function from reaching the cells drawn next.
  painter->save();
  if (window_) window_->CallServiceInBlockCall(service_, d, painter);
  else service_(form_, &d);
  painter->restore();
  return d.DefaultTableDraw != 0;
}

int32_t THelperFormGridFrame::RaiseTableButton(int32_t button) {
  if (!service_ || !table_ || !table_->Owner) return 0;
  // Counted before the call, as the service function may add or delete lines itself; a different
  // count refreshes the grid even if the result is 0.
  const int32_t linesBefore = table_->LineCount();
  ZPX_FORMSERVFUNCDATA d = TableEventData(ZPX_FORMSERV_TABLEBUTTON);
  d.Button = button;
  RaiseTableEvent(d);
  if (d.ButtonResult != 0 || table_->LineCount() != linesBefore) {
    RefreshTable(d.IndexAfterButton < 0);
    if (d.IndexAfterButton >= 0) SelectLine(d.IndexAfterButton);
  }
  RepaintGrid();
  return d.ButtonResult;
}

void THelperFormGridFrame::RaiseTableChanged() {
  ZPX_FORMSERVFUNCDATA d = TableEventData(ZPX_FORMSERV_TABLECHANGED);
  RaiseTableEvent(d);
}

bool THelperFormGridFrame::AskButtonEnabled(int32_t button) {
  ZPX_FORMSERVFUNCDATA d = TableEventData(ZPX_FORMSERV_TABLEBUTTONENABLED);
  d.Button = button;
  RaiseTableEvent(d);
  // Only exactly 1 enables the button, and 1 is also the preset that stands if the service
  // function does not answer.
  return d.ButtonResult == 1;
}

void THelperFormGridFrame::UpdateButtons() {
  // AskButtonEnabled calls the service function, which may change the input and so lead back here;
  // the flag ends such a nested call at once.
  if (busy_ || !table_) return;
  busy_ = true;
  // FrameEnabled brings in the control box: an enabled owner whose box is off arrives here with
  // the flag false.
  const bool e = FrameEnabled && (!table_->Owner || table_->Owner->Enabled);
  const bool h = !table_->Lines.empty();
  const bool f = service_ != nullptr;
  const bool d = table_->LineCount() > table_->MinLines;
  const bool v = e && h && !DrawGrid1->isHidden();
  const int32_t r = CurrentLine();
  const int32_t rows = model_->rowCount();
  DrawGrid1->setEnabled(e);
  Label1->setEnabled(e);
  AddButton->setEnabled(e && f && AskButtonEnabled(14));
  UpButton->setEnabled(v && r > 0);
  DownButton->setEnabled(v && r >= 0 && r < rows - 1);
  const bool prop = v && f && r >= 0 && r < rows;
  PropButton->setEnabled(prop);
  // The question stands last, so the service function is asked only if there are more than
  // MinLines lines and one of them is current.
  DelButton->setEnabled(d && prop && AskButtonEnabled(18));
  ShowButton->setEnabled(prop && AskButtonEnabled(39));
  busy_ = false;
}

void THelperFormGridFrame::DrawGrid1Click() {
  ZPX_FORMSERVFUNCDATA d = TableEventData(ZPX_FORMSERV_CHANGED);
  RaiseTableEvent(d);
  UpdateButtons();
}

void THelperFormGridFrame::MoveCurrentLineBy(int32_t delta) {
  if (!table_) return;
  const int32_t a = CurrentLine();
  const int32_t b = a + delta;
  if (!table_->ExchangeLines(a, b)) return;
  model_->Reset();
  DrawGrid1->setCurrentIndex(model_->index(b, std::max(0, DrawGrid1->currentIndex().column())));
  RaiseTableChanged();
  UpdateButtons();
  RepaintGrid();
}

void THelperFormGridFrame::UpButtonClick() { MoveCurrentLineBy(-1); }
void THelperFormGridFrame::DownButtonClick() { MoveCurrentLineBy(1); }

void THelperFormGridFrame::DrawGrid1RowMoved(int32_t from, int32_t to) {
  if (!table_) return;
  table_->MoveLine(from, to);
  model_->Reset();
  // The reset has cleared the current index; the dropped line is made current first, so that the
  // event below reports its new position.
  if (to >= 0 && to < model_->rowCount()) DrawGrid1->setCurrentIndex(model_->index(to, 0));
  RaiseTableChanged();
  UpdateButtons();
  RepaintGrid();
}

void THelperFormGridFrame::AddButtonClick() {
  if (!table_ || !table_->Owner) return;
  TFormHelperControl& owner = *table_->Owner;
  const int32_t mode = table_->AddMode;
  // In other modes the service function adds the line itself. In modes 1 and 2 the frame puts in a
  // line with default values and then asks for confirmation.
  if (mode != 1 && mode != 2) {
    const int32_t before = table_->LineCount();
    // Gives up only if the answer is 0 and the count is unchanged; a nonzero answer or a new count
    // is reported as a change.
    if (RaiseTableButton(14) == 0 && table_->LineCount() == before) return;
    RaiseTableChanged();
    return;
  }
  int32_t n = table_->LineCount();
  if (mode == 2 && CurrentLine() >= 0) n = CurrentLine();
  if (!table_->IsLine(n)) n = table_->LineCount();  // appended
  owner.SetIntProp(27, n);
  for (size_t c = 0; c < table_->Headers.size(); ++c)
    table_->SetCellText(n, int32_t(c), table_->Headers[c]->DefaultValue);
  owner.SetIntProp(11, n);
  // The line is already in the table, so RaiseTableButton does not see it as a change in the
  // count. Only the answer 1 keeps it.
  if (RaiseTableButton(17) == 1) {
    RaiseTableChanged();
  } else {
    // Not confirmed: the new line is taken out again and no changed event is sent.
    table_->DeleteLine(n);
  }
  // A refresh inside RaiseTableButton came before the deletion, so the Qt model has to be reset
  // once more.
  RefreshTable(true);
}

void THelperFormGridFrame::PropButtonClick() {
  // The state is tested here as well, because a double click on the grid does not depend on
  // PropButton being enabled.
  if (!table_ || !table_->Owner || !table_->Owner->Enabled) return;
  if (table_->Lines.empty() || DrawGrid1->isHidden() || CurrentLine() < 0) return;
  // PropButton, ShowButton and a double click all raise button 17; an answer other than 1 sends no
  // changed event.
  if (RaiseTableButton(17) == 1) RaiseTableChanged();
}

void THelperFormGridFrame::DelButtonClick() {
  // MinLines is a floor: with MinLines 1 and one line left, the service function is not even
  // asked.
  if (!table_ || table_->LineCount() <= table_->MinLines) return;
  if (RaiseTableButton(18) != 1) return;
  table_->DeleteLine(CurrentLine());
  RaiseTableChanged();
  // Keeps the line number: after the last of 5 lines (4) is deleted, SelectLine pulls 4 back to 3,
  // the new last line.
  RefreshTable(true);
}
