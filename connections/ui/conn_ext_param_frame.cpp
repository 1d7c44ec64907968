/*
 * Shows a connection's external parameters as a list with buttons beside it, working on list_ and
 * not on the connection itself. Each button handler changes list_, rebuilds the rows if something
 * changed, and then calls UpdateButtons to bring the enabled states in line. Rows and records
 * correspond one to one, so the current row is also the index of the selected record. LoadParams
 * brings a set in and StoreParams writes it out; between the two the caller's set is not touched.
 */
#include "connections/ui/conn_ext_param_frame.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "connections/conn_external_params.h"
#include "connections/ui/conn_ext_param_form.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/layer_choosers.h"
#include "platform/ui/form_conventions.h"

namespace {

QToolButton* ExtParamFrameButton(QWidget* owner, const char* name, const char* glyph,
                                 const QString& hint) {
  auto* b = Named(new QToolButton(owner), name);
  b->setText(QString::fromUtf8(glyph));
  b->setToolTip(hint);
  b->setFixedSize(25, 25);
  return b;
}

// The list's rows show their picture (the hint mark) at their right end.
class TExtParamRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // The base call comes first because it fills the whole option from the index; the position is
  // then changed on the result.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->decorationPosition = QStyleOptionViewItem::Right;
  }
};

constexpr int32_t kHintParamImage = 38;

}  // namespace

TConnExtParamFrame::TConnExtParamFrame(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("ConnExtParamFrame"));
  L_None = Named(new QLabel(QStringLiteral("(нет параметров)"), this), "L_None");
  L_None->setAlignment(Qt::AlignCenter);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  // An item view does not take ownership of its delegate, so the list is made its parent and
  // deletes it.
  ListBox1->setItemDelegate(new TExtParamRowDelegate(ListBox1));
  B_Add = ExtParamFrameButton(this, "B_Add", "+", QStringLiteral("Добавить параметр"));
  B_Properties =
      ExtParamFrameButton(this, "B_Properties", "…", QStringLiteral("Изменить параметр"));
  B_Up = ExtParamFrameButton(this, "B_Up", "▲", QStringLiteral("Поменять местами с предыдущим"));
  B_Down =
      ExtParamFrameButton(this, "B_Down", "▼", QStringLiteral("Поменять местами со следующим"));
  B_Delete = ExtParamFrameButton(this, "B_Delete", "×", QStringLiteral("Удалить параметр"));

  auto* stack = new QStackedLayout();
  // StackAll lets both widgets share the same space without the layout hiding one of them;
  // UpdateButtons decides which of the two is visible.
  stack->setStackingMode(QStackedLayout::StackAll);
  stack->addWidget(ListBox1);
  stack->addWidget(L_None);
  auto* buttons = new QVBoxLayout();
  buttons->setSpacing(0);
  buttons->addWidget(B_Add);
  buttons->addWidget(B_Properties);
  buttons->addWidget(B_Up);
  buttons->addWidget(B_Down);
  buttons->addStretch(1);
  buttons->addWidget(B_Delete);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(stack, 1);
  layout->addLayout(buttons);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1, meaning no current row, is stored too, so the selection is updated before
    // ListBox1Click works out the buttons from it.
    list_.Selected = row;
    ListBox1Click();
  });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { B_PropertiesClick(); });
  connect(B_Add, &QToolButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Properties, &QToolButton::clicked, this, [this] { B_PropertiesClick(); });
  connect(B_Up, &QToolButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QToolButton::clicked, this, [this] { B_DownClick(); });
  connect(B_Delete, &QToolButton::clicked, this, [this] { B_DeleteClick(); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
  // Nothing is loaded yet, so this puts the buttons and the empty-list label into their state for
  // a fresh list_.
  UpdateButtons();
}

void TConnExtParamFrame::FillItems() {
  // Without the blocker, clear() would report row -1 and the handler would overwrite
  // list_.Selected. With record 2 selected, for example, the last line here would then no longer
  // find the 2 to restore.
  const QSignalBlocker block(ListBox1);
  ListBox1->clear();
  for (const TConnPropExternalParam& r : list_.Records.Items) {
    // Passing the list as parent appends the item, so rows come out in the order of the records.
    auto* item = new QListWidgetItem(Utf8ToUStr(TConnExtParamList::ItemText(r)), ListBox1);
    // Temporary parameters in italics, hints with the hint mark.
    if (r.Temporary) {
      QFont f = item->font();
      f.setItalic(true);
      item->setFont(f);
    }
    if (r.Hint) {
      item->setToolTip(QStringLiteral("Всплывающая подсказка"));
      const QPixmap mark = VarTreeImage(kHintParamImage);
      // The row keeps its tooltip even when the picture is not available.
      if (!mark.isNull()) item->setIcon(QIcon(mark));
    }
  }
  // Still under the blocker, so the buttons do not follow by themselves; callers run UpdateButtons
  // after this.
  ListBox1->setCurrentRow(list_.Selected);
}

// Replaces whatever the frame was editing before, so edits not yet stored are lost.
void TConnExtParamFrame::LoadParams(const TConnectionExternalParams& set) {
  list_.LoadParams(set);
  FillItems();
  UpdateButtons();
}

void TConnExtParamFrame::StoreParams(TConnectionExternalParams& set, bool onlyIfChanged) {
  list_.StoreParams(set, onlyIfChanged);
}

void TConnExtParamFrame::SetEditable(bool editable) {
  list_.Editable = editable;
  UpdateButtons();
}

// Derives every visible and enabled state from list_ alone, so it can be called at any time and as
// often as needed. It must follow each change of the records, the selection or Editable.
void TConnExtParamFrame::UpdateButtons() {
  ListBox1->setVisible(list_.ListVisible());
  L_None->setVisible(!list_.ListVisible());
  ListBox1->setEnabled(list_.Editable);
  B_Add->setEnabled(list_.AddEnabled());
  B_Properties->setEnabled(list_.PropertiesEnabled());
  B_Delete->setEnabled(list_.DeleteEnabled());
  B_Up->setEnabled(list_.UpEnabled());
  B_Down->setEnabled(list_.DownEnabled());
}

void TConnExtParamFrame::B_AddClick() {
  const int32_t index = AddExternalParamDialog(this, list_.Records);
  // -1 means cancelled. Otherwise the new record becomes the selected one before FillItems runs,
  // because FillItems takes the row to select from list_.
  if (index >= 0) {
    list_.Selected = index;
    list_.Modified = true;
    FillItems();
  }
  UpdateButtons();
}

void TConnExtParamFrame::B_PropertiesClick() {
  // A double click on a row arrives here as well, without passing through the button, so the
  // button's condition is checked again.
  if (!list_.PropertiesEnabled()) return;
  if (EditExternalParamDialog(this, list_.Records, list_.Selected)) {
    list_.Modified = true;
    FillItems();
  }
  UpdateButtons();
}

void TConnExtParamFrame::B_UpClick() {
  // MoveUp reports whether anything moved; if not, the rows are still right and are not rebuilt.
  // MoveDown and DeleteRecord are used in the same way.
  if (list_.MoveUp()) FillItems();
  UpdateButtons();
}

void TConnExtParamFrame::B_DownClick() {
  if (list_.MoveDown()) FillItems();
  UpdateButtons();
}

void TConnExtParamFrame::B_DeleteClick() {
  if (list_.DeleteRecord()) FillItems();
  UpdateButtons();
}

void TConnExtParamFrame::ListBox1Click() { UpdateButtons(); }
