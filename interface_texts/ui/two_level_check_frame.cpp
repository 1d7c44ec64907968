/*
 * Shows the rows of `items_` in a list view through a thin model whose row numbers are the
 * holder's indexes, while a delegate paints each row from the same items. Mouse and key events
 * reach the frame from the grid; marks changed by them go through `SetMark`, and the owner hears
 * of it through `Notify`. Painting and hit testing share `MarkIndent`, so a click lands on the
 * mark that is seen. When rows are added or removed the model has to be reset, which drops the
 * current row, so the methods here put one back afterwards.
 */
#include "interface_texts/ui/two_level_check_frame.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include "interface_texts/ui/layer_choosers.h"
#include "platform/ui/form_conventions.h"

// The grid's rows are the holder's items; the delegate draws them.
class TTwoLevelListModel : public QAbstractListModel {
 public:
  explicit TTwoLevelListModel(TTwoLevelListHolder& items) : items_(items) {}
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : items_.Count();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const TTwoLevelListItem* item = items_.At(index.row());
    if (!item) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
      return QString::fromStdString(item->Text);
    return {};
  }
  // The view reads everything anew and forgets its current index and selection; a caller that
  // needs a current row must set it after this.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  // Refers to the frame's own holder, so the model must not be used once that holder is gone.
  TTwoLevelListHolder& items_;
};

namespace {

// Pictures of the program's shared image list: the box of each mark style
// and the mark drawn over it when the row is marked (a check mark, the
// mark of an option of which any may be chosen, the dot of a round box).
struct TTwoLevelPictures {
  int32_t Box;
  int32_t Mark;
};
constexpr TTwoLevelPictures kTwoLevelPictures[] = {{19, 17}, {19, 67}, {65, 66}};
constexpr int32_t kTwoLevelNoIdMarker = 0;

// The style number is the index into `kTwoLevelPictures`, so the table's order must follow the
// style constants. A style above `StyleRadio` is drawn with the first pair.
void DrawTwoLevelMark(QPainter* painter, const QWidget* widget, const QRect& box,
                      const TTwoLevelListItem& item) {
  const size_t style = item.Style <= TTwoLevelListItem::StyleRadio ? size_t(item.Style) : 0;
  const QPixmap frame = VarTreeImage(kTwoLevelPictures[style].Box);
  const QPixmap mark = VarTreeImage(kTwoLevelPictures[style].Mark);
  // Both pictures are required even for an unmarked row: if either is missing, the whole mark is
  // drawn by the widget style, never half from each source.
  if (!frame.isNull() && !mark.isNull()) {
    painter->drawPixmap(box, frame);
    if (item.Marked) painter->drawPixmap(box, mark);
    return;
  }
  // Without the program's pictures (a frame shown on its own): the style's
  // own indicators.
  QStyleOptionButton option;
  option.rect = box;
  option.state = QStyle::State_Enabled;
  if (item.Marked)
    option.state |= item.Style == TTwoLevelListItem::StyleCheck2 ? QStyle::State_NoChange
                                                                  : QStyle::State_On;
  else
    option.state |= QStyle::State_Off;
  QStyle* qstyle = widget ? widget->style() : QApplication::style();
  qstyle->drawPrimitive(item.Style == TTwoLevelListItem::StyleRadio
                            ? QStyle::PE_IndicatorRadioButton
                            : QStyle::PE_IndicatorCheckBox,
                        &option, painter, widget);
}

class TTwoLevelRowDelegate : public QStyledItemDelegate {
 public:
  TTwoLevelRowDelegate(TTwoLevelCheckFrame* frame) : QStyledItemDelegate(frame), frame_(frame) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const TTwoLevelListItem* item = frame_->Items().At(index.row());
    if (!item) return;
    constexpr int32_t w = TTwoLevelCheckFrame::kPictureSize;
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(cell, selected ? option.palette.highlight() : option.palette.base());
    // The mark keeps the window colour on a selected row.
    const int32_t indent = frame_->MarkIndent(*item);
    painter->fillRect(QRect(cell.left(), cell.top(), indent + w, cell.height()),
                      option.palette.base());
    // The mark is centred in the row: at a height of 18 it starts (18 - 16) / 2 = 1 pixel down. An
    // entry has indent 24, so its mark covers x 24 to 39 and its text starts at 44; a group has
    // indent 4 and its text starts at 24.
    const QRect box(cell.left() + indent, cell.top() + (cell.height() - w) / 2, w, w);
    DrawTwoLevelMark(painter, option.widget, box, *item);
    int32_t textLeft = cell.left() + indent + w + 4;
    // The marker takes the place where the text would start and moves the text by 16 + 4 pixels,
    // for an entry from 44 to 64. `TextStart` repeats this sum and must be changed together with
    // it.
    if (frame_->MarkRowsWithoutId && item->Id == -1) {
      const QRect place(textLeft, cell.top() + (cell.height() - w) / 2, w, w);
      const QPixmap shared = VarTreeImage(kTwoLevelNoIdMarker);
      if (!shared.isNull()) {
        painter->drawPixmap(place, shared);
      } else {
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->standardIcon(QStyle::SP_FileIcon).paint(painter, place);
      }
      textLeft += w + 4;
    }
    // Keeps a long text inside its cell. The pen and this clip are undone by `restore()`, so they
    // don't leak into the next row.
    painter->setClipRect(cell);
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : option.palette.text().color());
    // `QRect::right()` is left + width - 1, hence the + 1 to reach the cell's last pixel column.
    painter->drawText(QRect(textLeft, cell.top(), cell.right() - textLeft + 1, cell.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QString::fromStdString(item->Text));
    painter->restore();
  }

  // The fixed height gives the 16-pixel pictures one pixel above and below, and makes rows equally
  // high, as `setUniformItemSizes(true)` in the grid requires.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 18);
  }

 private:
  TTwoLevelCheckFrame* frame_;
};

// Upper-casing goes through `QString` so that letters outside ASCII, such as Cyrillic, also match
// regardless of case.
bool SameTwoLevelText(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).toUpper() == QString::fromStdString(b).toUpper();
}

}  // namespace

TTwoLevelGrid::TTwoLevelGrid(TTwoLevelCheckFrame* frame) : QListView(frame), frame_(frame) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// The frame sees the press before the view does. A click on a mark therefore changes it, and may
// rebuild the rows, while the earlier row is still current; the base call then selects the pressed
// row in the list as it is by then.
void TTwoLevelGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) frame_->GridMouseDown(event->position().toPoint());
  QListView::mousePressEvent(event);
}

// The base class goes first so that `GridClicked` reads the settled current row. The report
// follows a release even when the row stayed the same, so the owner must bear repeated code 0
// calls.
void TTwoLevelGrid::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  frame_->GridClicked();
}

void TTwoLevelGrid::keyReleaseEvent(QKeyEvent* event) {
  QListView::keyReleaseEvent(event);
  frame_->GridClicked();
}

// The widgets are children of the frame and are deleted by Qt, while the model belongs to
// `model_`. The text and its bevel stay hidden until `Refresh` finds the list empty.
TTwoLevelCheckFrame::TTwoLevelCheckFrame(QWidget* parent) : TFormFrame(parent) {
  setObjectName(QStringLiteral("TTwoLevelCheckFrame"));
  QFont frameFont(QStringLiteral("Tahoma"));
  frameFont.setPixelSize(13);
  setFont(frameFont);
  Bevel1 = Named(new QFrame(this), "Bevel1");
  Bevel1->setFrameShape(QFrame::StyledPanel);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Label1 = Named(new QLabel(this), "Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  DrawGrid1 = Named(new TTwoLevelGrid(this), "DrawGrid1");
  model_ = std::make_unique<TTwoLevelListModel>(items_);
  DrawGrid1->setModel(model_.get());
  DrawGrid1->setItemDelegate(new TTwoLevelRowDelegate(this));
  Label1->hide();
  Bevel1->hide();
}

// The grid is a child widget, deleted by the base class only after `model_` and `items_` are
// destroyed. Detaching the model first keeps the view from asking for rows that no longer exist.
TTwoLevelCheckFrame::~TTwoLevelCheckFrame() {
  DrawGrid1->setModel(nullptr);
  items_.Clear();
}

// All three widgets cover the whole frame; `Refresh` decides which of them is seen.
void TTwoLevelCheckFrame::resizeEvent(QResizeEvent* event) {
  TFormFrame::resizeEvent(event);
  for (QWidget* w : {static_cast<QWidget*>(Bevel1), static_cast<QWidget*>(Label1),
                     static_cast<QWidget*>(DrawGrid1)})
    w->setGeometry(rect());
}

// `owner` is only stored and handed back with each callback; it is not used here otherwise.
void TTwoLevelCheckFrame::Setup(const QString& emptyText, TCallback callback, void* owner) {
  Label1->setText(emptyText);
  callback_ = std::move(callback);
  owner_ = owner;
}

void TTwoLevelCheckFrame::Notify(int32_t code, TTwoLevelListItem* item, int32_t row) {
  if (callback_) callback_(code, item, row, owner_);
}

// Keeps the row number, not the item: if rows are inserted above the current one, the same number
// then means another item. A number past the new end is not restored, which leaves no current row.
void TTwoLevelCheckFrame::RowCountChanged() {
  const int32_t row = DrawGrid1->currentIndex().row();
  model_->Reset();
  if (row >= 0 && row < items_.Count()) SetCurrentRow(row);
}

bool TTwoLevelCheckFrame::FrameShown() const {
  // A frame not shown yet counts as shown; one hidden on purpose does not.
  const bool frameHidden = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
  return !frameHidden && !DrawGrid1->isHidden();
}

// Goes to row 0 whatever was current before, so a caller that wants another row sets it
// afterwards. For an empty list the owner gets a null item and row -1, and the hidden grid makes
// `CurrentRow` answer -1 as well.
void TTwoLevelCheckFrame::Refresh(bool notify) {
  model_->Reset();
  if (items_.Count() > 0) {
    Label1->hide();
    Bevel1->hide();
    SetCurrentRow(0);
    DrawGrid1->show();
    if (notify) Notify(CodeCurrentRow, items_.At(0), 0);
    DrawGrid1->viewport()->update();
  } else {
    Bevel1->show();
    Label1->show();
    DrawGrid1->hide();
    if (notify) Notify(CodeCurrentRow, nullptr, -1);
  }
}

int32_t TTwoLevelCheckFrame::CurrentRow() const {
  if (!FrameShown()) return -1;
  const int32_t row = DrawGrid1->currentIndex().row();
  return items_.At(row) ? row : -1;
}

void TTwoLevelCheckFrame::SetCurrentRow(int32_t row) {
  const QModelIndex index = model_->index(row, 0);
  DrawGrid1->setCurrentIndex(index);
}

TTwoLevelListItem* TTwoLevelCheckFrame::CurrentItem(int32_t* row) const {
  const int32_t r = CurrentRow();
  if (row) *row = r;
  return items_.At(r);
}

TTwoLevelListItem* TTwoLevelCheckFrame::CurrentGroup() const {
  const int32_t row = CurrentRow();
  if (row < 0) return nullptr;
  return items_.GroupAbove(row, nullptr);
}

int32_t TTwoLevelCheckFrame::MarkIndent(const TTwoLevelListItem& item) const {
  return item.Group ? GroupMarkLeft() : EntryMarkLeft();
}

// Must give the same position as the text in the delegate's `paint`: 44 for an entry, 64 when the
// marker is shown.
int32_t TTwoLevelCheckFrame::TextStart(const TTwoLevelListItem& item) const {
  int32_t start = MarkIndent(item) + kPictureSize + 4;
  if (MarkRowsWithoutId && item.Id == -1) start += kPictureSize + 4;
  return start;
}

// For a group the mark means "expanded". An unchanged value is turned away at the start, which
// also keeps a group from being expanded twice in a row. The callback comes last, when the rows
// and the mark already agree.
bool TTwoLevelCheckFrame::SetMark(int32_t row, bool value) {
  TTwoLevelListItem* item = items_.At(row);
  if (!item || (item->Marked != 0) == value) return false;
  if (item->Group) {
    if (item->Marked)
      item->Collapse(items_, row + 1);
    else
      item->Expand(items_, row + 1);
    // The number of rows has just changed, so the model must be reset before the view uses its old
    // indexes again.
    RowCountChanged();
  } else if (item->Style == TTwoLevelListItem::StyleRadio) {
    int32_t groupRow = -1;
    if (items_.GroupAbove(row, &groupRow)) {
      // The siblings are the rows up to the next group. With a group at row 2, entries at 3 to 5
      // and a group at 6, marking row 4 clears 3, 4 and 5, and row 4 is set below. The owner is
      // told only about row 4. Without a group above, nothing is cleared.
      for (int32_t r = groupRow + 1; r < items_.Count() && !items_.At(r)->Group; ++r)
        items_.At(r)->Marked = 0;
    }
  }
  item->Marked = value ? 1 : 0;
  Notify(CodeMarkChanged, item, row);
  DrawGrid1->viewport()->update();
  return true;
}

// True only when a mark really changed, so a caller can tell whether the key was used up. With no
// current row the result is false.
bool TTwoLevelCheckFrame::HandleSpaceKey(QKeyEvent* event) {
  if (!FrameShown() || !DrawGrid1->hasFocus() || !event || event->key() != Qt::Key_Space)
    return false;
  const int32_t row = CurrentRow();
  const TTwoLevelListItem* item = items_.At(row);
  return item && SetMark(row, !item->Marked);
}

// Works in three stages: find or create the group and the entry with the list collapsed, mark both
// and expand again, then look up the row that the entry ended in. An empty text for either one
// leaves the list untouched.
void TTwoLevelCheckFrame::SelectEntry(const std::string& entryText, const std::string& groupText) {
  if (entryText.empty() || groupText.empty()) return;
  items_.CollapseAll();
  bool added = false;
  TTwoLevelListItem* group = nullptr;
  for (auto& item : items_.Items) {
    if (item->Group && SameTwoLevelText(item->Text, groupText)) {
      group = item.get();
      break;
    }
  }
  if (!group) {
    group = items_.AddItem();
    group->Group = 1;
    group->Text = groupText;
    added = true;
  }
  group->Marked = 1;
  TTwoLevelListItem* entry = nullptr;
  for (int32_t c = 0; c < group->ChildCount(); ++c) {
    if (SameTwoLevelText(group->Child(c)->Text, entryText)) {
      entry = group->Child(c);
      break;
    }
  }
  bool changed = false;
  if (entry) {
    changed = !entry->Marked;
  } else {
    entry = group->AddChild();
    entry->Text = entryText;
    added = true;
  }
  entry->Marked = 1;
  // Sorting is needed only when something was added. It comes before the rows are expanded and
  // before the row number is looked up, as it can move items.
  if (added) items_.SortAll();
  items_.ExpandMarked();
  // Silent, because `Refresh` makes row 0 current and the owner should hear only of the entry
  // selected below.
  Refresh(false);

  int32_t found = -1;
  bool inGroup = false;
  // The search goes by group first, since the same entry text may occur in several groups. With
  // rows A, X, B, X, asking for X in B passes row 1 and finds row 3.
  for (int32_t r = 0; r < items_.Count(); ++r) {
    const TTwoLevelListItem* item = items_.At(r);
    if (item->Group) {
      inGroup = SameTwoLevelText(item->Text, groupText);
    } else if (inGroup && SameTwoLevelText(item->Text, entryText)) {
      found = r;
      break;
    }
  }
  if (found < 0) {
    Notify(CodeCurrentRow, nullptr, -1);
    return;
  }
  SetCurrentRow(found);
  // Code 1 is sent if the entry or group was created or the entry was unmarked before; if it was
  // already marked, this is only a move of the current row.
  Notify(added || changed ? CodeMarkChanged : CodeCurrentRow, items_.At(found), found);
}

// Afterwards the row that moved up into the gap becomes current: deleting row 3 of 5 selects the
// former row 4. After deleting the last row there is none at that number, and row 0 from `Refresh`
// stays.
void TTwoLevelCheckFrame::DeleteRow(int32_t row) {
  if (!items_.At(row)) return;
  items_.Delete(row);
  Refresh(true);
  if (row < items_.Count()) SetCurrentRow(row);
}

// Groups are passed over because their mark only says that they are expanded.
bool TTwoLevelCheckFrame::AnyEntryChecked() const {
  for (const auto& item : items_.Items)
    if (!item->Group && item->Marked) return true;
  return false;
}

// The row number is taken before the focus moves, so that the same row can be made current again
// afterwards.
void TTwoLevelCheckFrame::ReleaseFocus() {
  if (!DrawGrid1->hasFocus()) return;
  const int32_t row = DrawGrid1->currentIndex().row();
  DrawGrid1->clearFocus();
  if (QWidget* window = DrawGrid1->window()) window->setFocus();
  if (items_.At(row)) SetCurrentRow(row);
}

// A press below the last row gives an invalid index with row -1 and is ignored. The test is
// horizontal only, so the full row height counts: for an entry x from 24 to 39 toggles the mark
// and 40 does not.
void TTwoLevelCheckFrame::GridMouseDown(const QPoint& pos) {
  const QModelIndex index = DrawGrid1->indexAt(pos);
  TTwoLevelListItem* item = items_.At(index.row());
  if (!item) return;
  const int32_t x = pos.x() - DrawGrid1->visualRect(index).left();
  const int32_t left = MarkIndent(*item);
  if (x >= left && x < left + kPictureSize) SetMark(index.row(), !item->Marked);
}

// Stays silent without a current row, for instance while the grid is hidden because the list is
// empty.
void TTwoLevelCheckFrame::GridClicked() {
  int32_t row = -1;
  TTwoLevelListItem* item = CurrentItem(&row);
  if (item) Notify(CodeCurrentRow, item, row);
}

TFrame_WarningIcon::TFrame_WarningIcon(QWidget* parent) : TFormFrame(parent) {
  setObjectName(QStringLiteral("Frame_WarningIcon"));
  Image1 = Named(new QLabel(this), "Image1");
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  Image1->setGeometry(0, 0, 32, 32);
  setFixedSize(32, 32);
}
