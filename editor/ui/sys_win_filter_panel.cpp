// The class-filter panel on the right of the scheme window: shown by the
// subsystem's window flag, sized with its splitter, and a two-level check
// list of the scheme's filters whose checks switch the subsystem's filters
// and choose their options.

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>

#include "editor/class_filter_panel.h"
#include "editor/scheme_window_host.h"
#include "editor/ui/sys_win_filter_panel.h"
#include "editor/ui/sys_win_form.h"
#include "interface_texts/ui/layer_choosers.h"
#include "scheme/class_filters_list.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_program_services.h"

namespace {

// The style's own mark of a row, for a panel shown without the shared
// list's pictures: a radio button on or off for an option of which only
// one may be chosen, a check box in its third state for an option of which
// any may be chosen.
QPixmap FilterStyleMark(QWidget* list, bool radio, bool on) {
  QStyle* style = list->style();
  const int size = style->pixelMetric(
      radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, list);
  const int height = style->pixelMetric(
      radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, list);
  QPixmap mark(size, height);
  mark.fill(Qt::transparent);
  QPainter painter(&mark);
  QStyleOptionButton option;
  option.initFrom(list);
  option.rect = QRect(0, 0, size, height);
  option.state = QStyle::State_Enabled |
                 (on ? (radio ? QStyle::State_On : QStyle::State_NoChange) : QStyle::State_Off);
  style->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                       &option, &painter, list);
  return mark;
}

// The shared list's box of each mark style and the mark drawn over it when
// the row is checked: a check mark (filters and the options of a filter
// that takes blocks of all its chosen options), the mark of an option of
// which any may be chosen, the dot of a round box (only one may be chosen).
struct TFilterPictures {
  int32_t Box;
  int32_t Mark;
};
constexpr TFilterPictures kFilterPictures[] = {{19, 17}, {19, 67}, {65, 66}};

// A row's mark from the shared list; null when the list lacks it.
QPixmap FilterListMark(int32_t style, bool on) {
  const TFilterPictures& pictures = kFilterPictures[style >= 0 && style <= 2 ? style : 0];
  const QPixmap box = VarTreeImage(pictures.Box);
  const QPixmap mark = VarTreeImage(pictures.Mark);
  if (box.isNull() || mark.isNull()) return {};
  QPixmap picture = box;
  if (on) {
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, mark);
  }
  return picture;
}

// Shows a row's check as the shared list's picture of its style (a filter
// row has the style of a check box); without that list, a filter and the
// options of style 0 keep the list's own check box and the others the
// style's marks.
void ShowFilterRowCheck(QListWidget* list, QListWidgetItem* item, const TFilterCheckRow& row) {
  const int32_t style = row.Group ? 0 : row.Style;
  QPixmap picture = FilterListMark(style, row.Checked);
  if (picture.isNull() && (style == 1 || style == 2))
    picture = FilterStyleMark(list, style == 2, row.Checked);
  if (!picture.isNull()) {
    item->setFlags(Qt::ItemIsEnabled);
    item->setData(Qt::CheckStateRole, QVariant());
    item->setIcon(QIcon(picture));
    item->setData(Qt::UserRole, row.Checked);
    return;
  }
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  item->setCheckState(row.Checked ? Qt::Checked : Qt::Unchecked);
}

// The smallest width the splitter leaves to either side.
constexpr int32_t kFilterSplitterMinSize = 30;
constexpr int32_t kFilterSplitterWidth = 4;

// The handle between the work area and the panel: dragging it changes the
// panel's width.
class TFilterSplitter : public QWidget {
 public:
  explicit TFilterSplitter(TSysWinForm* form) : QWidget(form), form_(form) {
    setObjectName(QStringLiteral("Splitter1"));
    setFixedWidth(kFilterSplitterWidth);
    setCursor(Qt::SplitHCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    pressX_ = int32_t(event->globalPosition().x());
    startWidth_ = form_->ClassFilterPanel().FilterPanelWidth();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!(event->buttons() & Qt::LeftButton)) return;
    form_->ClassFilterPanel().SetFilterPanelWidth(startWidth_ -
                                                  (int32_t(event->globalPosition().x()) - pressX_));
    form_->ClassFilterPanel().Splitter1Moved();
  }

 private:
  TSysWinForm* form_;
  int32_t pressX_ = 0;
  int32_t startWidth_ = 0;
};

}  // namespace

void TSysWinFilterPanel::BuildFilterPanel() {
  if (form_.ClassFilterFrame) return;
  auto* column = new QVBoxLayout(form_.FilterPanel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  form_.Panel2 = new QWidget(form_.FilterPanel);
  form_.Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* bar = new QHBoxLayout(form_.Panel2);
  bar->setContentsMargins(4, 2, 2, 2);
  auto* label = new QLabel(QStringLiteral("Фильтры по классам"), form_.Panel2);
  label->setObjectName(QStringLiteral("L_ClassFilters"));
  form_.SpeedButton14 = new QToolButton(form_.Panel2);
  form_.SpeedButton14->setObjectName(QStringLiteral("SpeedButton14"));
  form_.SpeedButton14->setText(QStringLiteral("×"));
  QObject::connect(form_.SpeedButton14, &QToolButton::clicked, &form_,
                   [this] { SpeedButton14Click(); });
  bar->addWidget(label, 1);
  bar->addWidget(form_.SpeedButton14);
  auto* bevel = new QFrame(form_.FilterPanel);
  bevel->setObjectName(QStringLiteral("Bevel1"));
  bevel->setFrameShape(QFrame::HLine);
  form_.ClassFilterFrame = new QListWidget(form_.FilterPanel);
  form_.ClassFilterFrame->setObjectName(QStringLiteral("ClassFilterFrame"));
  QObject::connect(form_.ClassFilterFrame, &QListWidget::itemClicked, &form_,
                   [this](QListWidgetItem* item) {
                     const int32_t row = form_.ClassFilterFrame->row(item);
                     if (form_.FilterList && form_.FilterList->ToggleRow(row))
                       OnFilterCheckChanged(true, row);
                   });
  column->addWidget(form_.Panel2);
  column->addWidget(bevel);
  column->addWidget(form_.ClassFilterFrame, 1);
  form_.Splitter1 = new TFilterSplitter(&form_);
  form_.Splitter1->hide();
  // The splitter stands between the work area and the panel.
  if (QWidget* client = form_.FilterPanel->parentWidget()) {
    if (auto* rows = dynamic_cast<QBoxLayout*>(client->layout()))
      if (rows->count() > 1)
        if (auto* columns = dynamic_cast<QBoxLayout*>(rows->itemAt(1)->layout()))
          columns->insertWidget(columns->indexOf(form_.FilterPanel), form_.Splitter1);
  }
  form_.FilterList = std::make_unique<TTwoLevelCheckList>();
}

int32_t TSysWinFilterPanel::FilterPanelWidth() const {
  return form_.FilterPanel->minimumWidth() == form_.FilterPanel->maximumWidth()
             ? form_.FilterPanel->maximumWidth()
             : form_.FilterPanel->width();
}

void TSysWinFilterPanel::SetFilterPanelWidth(int32_t width) {
  form_.FilterPanel->setFixedWidth(std::max(0, width));
}

void TSysWinFilterPanel::ShowFilterPanel(bool show) {
  BuildFilterPanel();
  if (show && SchemeWindowHost().AllowClassFilters()) {
    form_.FilterPanel->setVisible(true);
    form_.Splitter1->setVisible(true);
    if (form_.System && form_.System->FilterPanelSize > 0 &&
        FilterPanelWidth() != form_.System->FilterPanelSize)
      SetFilterPanelWidth(form_.System->FilterPanelSize);
    FitFilterPanelWidth();
    FillClassFilterFrame();
  } else {
    form_.FilterPanel->setVisible(false);
    form_.Splitter1->setVisible(false);
  }
}

int32_t TSysWinFilterPanel::RoomForFilterPanel() const {
  const int32_t window = form_.width();
  QWidget* client = form_.FilterPanel->parentWidget();
  auto* rows = client ? dynamic_cast<QBoxLayout*>(client->layout()) : nullptr;
  auto* columns = rows && rows->count() > 1 ? dynamic_cast<QBoxLayout*>(rows->itemAt(1)->layout())
                                            : nullptr;
  if (!columns) return window;
  // What stands beside the panel in its row keeps its own least width (the
  // work area its bars and frame), with the row's gaps and margins and the
  // frame between the window and its client.
  int32_t others = 0, shown = 0;
  for (int i = 0; i < columns->count(); ++i) {
    QLayoutItem* item = columns->itemAt(i);
    if (item->widget() == form_.FilterPanel) {
      ++shown;
      continue;
    }
    if (item->isEmpty()) continue;
    others += item->minimumSize().width();
    ++shown;
  }
  const QMargins outer = rows->contentsMargins(), inner = columns->contentsMargins();
  others += std::max(0, shown - 1) * std::max(0, columns->spacing()) + outer.left() +
            outer.right() + inner.left() + inner.right() + std::max(0, window - client->width());
  return window - others;
}

void TSysWinFilterPanel::FitFilterPanelWidth() {
  // A window not shown yet has no width of its own to fit the panel into.
  if (!form_.FilterPanel->isVisibleTo(&form_) || !form_.isVisible() || form_.isMinimized()) return;
  const int32_t client = form_.width();
  int32_t w = FilterPanelWidth();
  // The work area keeps its least width inside the window the user sized:
  // the panel never widens the window.
  const int32_t most = std::min(client - kFilterSplitterMinSize, RoomForFilterPanel());
  if (w > most) {
    w = std::max(most, kFilterSplitterMinSize);
  } else if (w < kFilterSplitterMinSize) {
    w = kFilterSplitterMinSize;
  }
  if (w != FilterPanelWidth()) {
    SetFilterPanelWidth(w);
    if (form_.System) form_.System->FilterPanelSize = w;
  }
}

void TSysWinFilterPanel::Splitter1Moved() {
  FitFilterPanelWidth();
  if (form_.System) form_.System->FilterPanelSize = FilterPanelWidth();
}

void TSysWinForm::M_FilterPanel1Click() {
  if (!System || !SchemeWindowHost().AllowClassFilters()) return;
  System->EditorFlags ^= uint32_t(efFilterPanel);
  filterPanel_.ShowFilterPanel((System->EditorFlags & efFilterPanel) != 0);
  UpdateControls(false);
}

void TSysWinFilterPanel::SpeedButton14Click() {
  if (!form_.System) return;
  form_.System->EditorFlags &= ~uint32_t(efFilterPanel);
  ShowFilterPanel(false);
  form_.UpdateControls(false);
}

void TSysWinFilterPanel::FillClassFilterFrame() {
  BuildFilterPanel();
  const bool allowed = form_.System && SchemeWindowHost().AllowClasses() &&
                       SchemeProgramServices().SchemeClassCount() > 0;
  TClassFilterStates none;
  FillClassFilterList(*form_.FilterList, SchemeClassFilters(),
                      form_.System ? form_.System->FilterStates : none, allowed);
  ShowFilterRows();
}

void TSysWinFilterPanel::ShowFilterRows() {
  const auto captionOf = [](const TFilterCheckRow& row) {
    return row.Group ? row.Caption : QStringLiteral("    ") + row.Caption;
  };
  // The same rows only take their checks: the list keeps its scroll place.
  bool same = form_.ClassFilterFrame->count() == int(form_.FilterList->Rows.size());
  for (int i = 0; same && i < form_.ClassFilterFrame->count(); ++i)
    same = form_.ClassFilterFrame->item(i)->text() == captionOf(form_.FilterList->Rows[size_t(i)]);
  if (same) {
    for (int i = 0; i < form_.ClassFilterFrame->count(); ++i)
      ShowFilterRowCheck(form_.ClassFilterFrame, form_.ClassFilterFrame->item(i),
                         form_.FilterList->Rows[size_t(i)]);
    return;
  }
  form_.ClassFilterFrame->clear();
  for (const TFilterCheckRow& row : form_.FilterList->Rows) {
    auto* item = new QListWidgetItem(captionOf(row), form_.ClassFilterFrame);
    ShowFilterRowCheck(form_.ClassFilterFrame, item, row);
    if (row.Group) {
      QFont font = item->font();
      font.setBold(true);
      item->setFont(font);
    }
  }
}

void TSysWinFilterPanel::OnFilterCheckChanged(bool changed, int32_t row) {
  if (!changed || !form_.System || row < 0 || !form_.FilterList) return;
  // The subsystem keeps which filters are on and off; the subsystems
  // linked to it follow.
  if (ClassFilterCheckChanged(*form_.FilterList, row, SchemeClassFilters(),
                              form_.System->FilterStates)) {
    form_.System->ResetCachedVisibility(false);
    form_.System->PropagateFilters(false, nullptr, nullptr);
  }
  form_.System->ApplyVisibility();
  ShowFilterRows();
  form_.View().BackBitmapValid = false;
  form_.ObjectsChanged();
  form_.UpdateOrInvalidate(true);
}

void TSysWinFilterPanel::FitFilterPanelAfterPacking() { FitFilterPanelWidth(); }
