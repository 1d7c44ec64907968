/*
 * Edits the scheme's class filters on the copy Work. The buttons and mouse drags change Work and
 * then call FillList, which rebuilds the list so that row i shows Work.Filters[i]; the handlers
 * depend on this match when they use a row as a filter index. UpdateButtons follows the current
 * row. Only Button2Click hands Work to CommitClassFilters, so closing the dialog in another way
 * drops the changes.
 */
#include "scheme_services/ui/class_filters_list_form.h"

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme_services/class_filters_edit.h"
#include "scheme_services/ui/classes_filter_edit_form.h"
#include "scheme_services/ui/list_side_buttons.h"

TClassFiltersListForm::TClassFiltersListForm(QWidget* owner, TMacroBlock* root)
    : QDialog(owner), root_(root) {
  setWindowTitle(QStringLiteral("Фильтры по классам"));
  CentreOnScreenWhenShown(this);
  GB_Filters = Named(new QGroupBox(QStringLiteral(" Фильтры "), this), "GB_Filters");
  ListBox1 = Named(new QListWidget(GB_Filters), "ListBox1");
  NewListMoveButtons(GB_Filters, B_Up, B_Down);
  B_Edit = NewListSideButton(GB_Filters, "B_Edit", QStringLiteral("…"),
                             QStringLiteral("Редактирование фильтра"));
  B_Add = NewListSideButton(GB_Filters, "B_Add", QStringLiteral("+"),
                            QStringLiteral("Добавить фильтр"));
  B_Delete = NewListSideButton(GB_Filters, "B_Delete", QStringLiteral("−"),
                               QStringLiteral("Удалить фильтр"));
  LayOutListWithSideButtons(GB_Filters, ListBox1, {B_Up, B_Down, B_Edit, B_Add, B_Delete});
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button3 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button3");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Button2);
  bottom->addWidget(Button3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GB_Filters, 1);
  layout->addLayout(bottom);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  // A filter is dragged to its new place within the list (only there).
  ListBox1->viewport()->installEventFilter(this);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { B_EditClick(); });
  connect(B_Up, &QPushButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QPushButton::clicked, this, [this] { B_DownClick(); });
  connect(B_Edit, &QPushButton::clicked, this, [this] { B_EditClick(); });
  connect(B_Add, &QPushButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Delete, &QPushButton::clicked, this, [this] { B_DeleteClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { done(kIdCancel); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, nullptr, Button3);
  ApplyFormFonts(this, true);
  MoveFormByAltArrowsFromAnyControl(this);
  resize(409, 446);
  // Must be set before FillList runs, which puts it in front of the names of hidden filters.
  hiddenPrefix_ = InterfaceText(holder, QStringLiteral("_HiddenPrefix"), kTextOther, u"скрыт");
  Work.Assign(SchemeClassFilters());
  FillList(-1);
}

// Rebuilds every line from Work and makes `select` current; a value outside the list, such as -1,
// leaves nothing selected. The list's signals are blocked meanwhile, so UpdateButtons is called
// once at the end instead of during the rebuild.
void TClassFiltersListForm::FillList(int32_t select) {
  const QSignalBlocker blocker(ListBox1);
  ListBox1->clear();
  for (TClassFilter& filter : Work.Filters) {
    std::string line = filter.Name.GetUtf8();
    // With the prefix "скрыт", a hidden filter named "A" is listed as "(скрыт) A". The mark exists
    // only in the list, not in the filter's name.
    if (filter.Hidden) line = "(" + hiddenPrefix_ + ") " + line;
    ListBox1->addItem(QString::fromStdString(line));
  }
  if (select >= 0 && select < ListBox1->count()) {
    ListBox1->setCurrentRow(select);
  } else {
    // Set as the view's own choice, so that the list taking the focus does
    // not make its first filter current.
    ListBox1->setCurrentIndex(QModelIndex());
  }
  UpdateButtons();
}

void TClassFiltersListForm::UpdateButtons() {
  const int32_t row = ListBox1->currentRow();
  B_Up->setEnabled(row > 0);
  // The test for row >= 0 is needed: with no selection row is -1, and -1 + 1 = 0 would pass as
  // less than the count.
  B_Down->setEnabled(row >= 0 && row + 1 < ListBox1->count());
  B_Edit->setEnabled(row >= 0);
  B_Delete->setEnabled(row >= 0);
}

void TClassFiltersListForm::B_UpClick() {
  const int32_t row = ListBox1->currentRow();
  if (row <= 0) return;
  Work.MoveFilter(row, row - 1);
  // The selection follows the moved filter, so repeated clicks carry the same one further up.
  FillList(row - 1);
  TrySetFocus(ListBox1);
}

void TClassFiltersListForm::B_DownClick() {
  const int32_t row = ListBox1->currentRow();
  if (row < 0 || row + 1 >= ListBox1->count()) return;
  Work.MoveFilter(row, row + 1);
  FillList(row + 1);
  TrySetFocus(ListBox1);
}

void TClassFiltersListForm::B_DeleteClick() {
  const int32_t row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int32_t>(Work.Filters.size())) return;
  Work.DeleteFilter(row);
  // Keeps the row number, so the filter that followed the deleted one becomes current. After
  // deleting row 2 of 3, the count is 2 and nothing is selected.
  FillList(row);
  TrySetFocus(ListBox1);
}

void TClassFiltersListForm::B_AddClick() {
  auto form = std::make_unique<TClassesFilterEditForm>(this, nullptr, Work);
  // Nothing is added to Work here; the editor receives Work for that. On OK the last filter is
  // selected.
  if (ShowModalForm(form.get()) == kIdOk) FillList(static_cast<int32_t>(Work.Filters.size()) - 1);
  TrySetFocus(ListBox1);
}

void TClassFiltersListForm::B_EditClick() {
  const int32_t row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int32_t>(Work.Filters.size())) return;
  // The editor gets a pointer to the element inside Work.Filters, not to a copy, so filters must
  // not be added, removed or moved while it is open.
  auto form =
      std::make_unique<TClassesFilterEditForm>(this, &Work.Filters[static_cast<size_t>(row)], Work);
  if (ShowModalForm(form.get()) == kIdOk) FillList(row);
  TrySetFocus(ListBox1);
}

void TClassFiltersListForm::Button2Click() {
  CommitClassFilters(Work, root_);
  // Called after the commit, so the callback already finds the new filters in place; it may be
  // left unset.
  if (Applied) Applied();
  done(kIdOk);
}

int32_t TClassFiltersListForm::DropRow(const QPoint& at) const {
  // indexAt gives row -1 where there is no item. In a list of 4 such a drop yields 3; in an empty
  // list it yields -1, which the caller rejects.
  const int32_t row = ListBox1->indexAt(at).row();
  return row >= 0 ? row : ListBox1->count() - 1;
}

// Follows a drag in three steps: a press notes the place, a move far enough sets DragFrom, and the
// release moves the filter. Until DragFrom is set the events pass on to the list, so clicks and
// double clicks keep working.
bool TClassFiltersListForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != ListBox1->viewport()) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      pressed_ = mouse->button() == Qt::LeftButton;
      pressAt_ = mouse->position().toPoint();
      DragFrom = -1;
      // The list must still get the press, because it makes the pressed row current and the move
      // step takes that row as the source.
      return false;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!pressed_ || !(mouse->buttons() & Qt::LeftButton)) return false;
      const QPoint at = mouse->position().toPoint();
      // The drag starts only beyond the system's distance, summed over both axes. With a distance
      // of 10, a shift of (4, 5) counts as 9 and is still a click; (6, 4) starts the drag.
      if (DragFrom < 0) {
        if (ListBox1->currentRow() < 0 || ListBox1->count() < 2 ||
            (at - pressAt_).manhattanLength() < QApplication::startDragDistance())
          return false;
        DragFrom = ListBox1->currentRow();
      }
      ListBox1->viewport()->setCursor(Qt::DragMoveCursor);
      // Keeps the move from the list, which would otherwise shift its selection along with the
      // mouse.
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Saved before the reset, since DragFrom is cleared whatever the outcome of the release.
      const int32_t from = DragFrom;
      pressed_ = false;
      DragFrom = -1;
      if (from < 0 || mouse->button() != Qt::LeftButton) return false;
      ListBox1->viewport()->unsetCursor();
      const int32_t to = DropRow(mouse->position().toPoint());
      // Dropping a filter on its own row changes nothing. Dragging the first of three onto the
      // last gives from 0 and to 2, and row 2 is then selected.
      if (to != from && to >= 0) {
        Work.MoveFilter(from, to);
        FillList(to);
      }
      return true;
    }
    default:
      return QDialog::eventFilter(watched, event);
  }
}
