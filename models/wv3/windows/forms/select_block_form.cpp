/*
 * Shows a list of names and hands back the picked one as UTF-8 text in ChosenName. The constructor
 * fills the list and selects the first line; selection changes pass through ListBox1Click, which
 * decides whether OK is enabled. OK or a double click stores the line and closes with 1, while
 * Cancel closes with 2 and leaves ChosenName empty.
 */
#include "windows/forms/select_block_form.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "ui/font_replacement.h"
#include "ui/form_translation.h"
#include "ui/screen_centre.h"
#include "ui/window_keys.h"
#include "windows/forms/form_parts.h"

namespace wv3 {

TSelectBlockForm::TSelectBlockForm(QWidget* owner, const QStringList* names) : QDialog(owner) {
  setObjectName(QStringLiteral("SelectBlockForm"));
  setWindowTitle(QStringLiteral("Выберите блок"));
  resize(433, 265);
  CentreOnScreenAtFirstShow(this);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  Button1->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });

  TInterfaceGroupHolder holder;
  TranslateFormByGroup(holder, this, Button1, Button2, nullptr, "TSelectBlockForm");
  ApplyFontReplacement(this);
  InstallWindowKeys(this, nullptr);
  if (names) {
    ListBox1->addItems(*names);
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  }
  // Needed for a null or empty list, where no selection signal arrives and OK would otherwise stay
  // enabled.
  ListBox1Click();
}

void TSelectBlockForm::ListBox1Click() {
  // A row can stay current after its selection is cleared, so both are tested.
  Button1->setEnabled(ListBox1->currentRow() >= 0 && !ListBox1->selectedItems().isEmpty());
}

void TSelectBlockForm::Button1Click() {
  QListWidgetItem* item = ListBox1->currentItem();
  // Tested again because a double click gets here without going through the OK button and its
  // enabled state.
  if (!item || !item->isSelected()) return;
  ChosenName = UStrToUtf8(item->text());
  done(1);
}

void TSelectBlockForm::FormActivate() {
  // The list scrolls sideways as far as its widest line and one digit more.
  if (ListBox1->count() == 0) return;
  const QFontMetrics metrics(ListBox1->font());
  int widest = 0;
  for (int i = 0; i < ListBox1->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(ListBox1->item(i)->text() + QLatin1Char('0')));
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The minimum width is capped at the dialog's initial width: a widest line of 200 pixels gives
  // 200, one of 600 gives 433 and is reached by scrolling.
  ListBox1->setMinimumWidth(std::min(widest, 433));
}

void TSelectBlockForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

}  // namespace wv3
