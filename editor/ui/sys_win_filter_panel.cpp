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
#include "editor/ui/sys_win_form.h"
#include "scheme/class_filters_list.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_program_services.h"

namespace {

// The mark of an option of which only one may be chosen: a radio button,
// drawn by the list's style, on or off.
QPixmap FilterRadioMark(QWidget* list, bool on) {
  QStyle* style = list->style();
  const int size = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, list);
  const int height = style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, list);
  QPixmap mark(size, height);
  mark.fill(Qt::transparent);
  QPainter painter(&mark);
  QStyleOptionButton option;
  option.initFrom(list);
  option.rect = QRect(0, 0, size, height);
  option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
  style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, list);
  return mark;
}

// Shows a row's check: a check box, or for an exclusive option a radio mark.
void ShowFilterRowCheck(QListWidget* list, QListWidgetItem* item, const TFilterCheckRow& row) {
  if (!row.Group && row.Style == 2) {
    item->setFlags(Qt::ItemIsEnabled);
    item->setData(Qt::CheckStateRole, QVariant());
    item->setIcon(QIcon(FilterRadioMark(list, row.Checked)));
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
    startWidth_ = form_->FilterPanelWidth();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!(event->buttons() & Qt::LeftButton)) return;
    form_->SetFilterPanelWidth(startWidth_ - (int32_t(event->globalPosition().x()) - pressX_));
    form_->Splitter1Moved();
  }

 private:
  TSysWinForm* form_;
  int32_t pressX_ = 0;
  int32_t startWidth_ = 0;
};

}  // namespace

void TSysWinForm::BuildFilterPanel() {
  if (ClassFilterFrame) return;
  auto* column = new QVBoxLayout(FilterPanel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  Panel2 = new QWidget(FilterPanel);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* bar = new QHBoxLayout(Panel2);
  bar->setContentsMargins(4, 2, 2, 2);
  auto* label = new QLabel(QStringLiteral("Фильтры по классам"), Panel2);
  label->setObjectName(QStringLiteral("L_ClassFilters"));
  SpeedButton14 = new QToolButton(Panel2);
  SpeedButton14->setObjectName(QStringLiteral("SpeedButton14"));
  SpeedButton14->setText(QStringLiteral("×"));
  connect(SpeedButton14, &QToolButton::clicked, this, [this] { SpeedButton14Click(); });
  bar->addWidget(label, 1);
  bar->addWidget(SpeedButton14);
  auto* bevel = new QFrame(FilterPanel);
  bevel->setObjectName(QStringLiteral("Bevel1"));
  bevel->setFrameShape(QFrame::HLine);
  ClassFilterFrame = new QListWidget(FilterPanel);
  ClassFilterFrame->setObjectName(QStringLiteral("ClassFilterFrame"));
  connect(ClassFilterFrame, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int32_t row = ClassFilterFrame->row(item);
    if (FilterList && FilterList->ToggleRow(row)) OnFilterCheckChanged(true, row);
  });
  column->addWidget(Panel2);
  column->addWidget(bevel);
  column->addWidget(ClassFilterFrame, 1);
  Splitter1 = new TFilterSplitter(this);
  Splitter1->hide();
  // The splitter stands between the work area and the panel.
  if (QWidget* client = FilterPanel->parentWidget()) {
    if (auto* rows = dynamic_cast<QBoxLayout*>(client->layout()))
      if (rows->count() > 1)
        if (auto* columns = dynamic_cast<QBoxLayout*>(rows->itemAt(1)->layout()))
          columns->insertWidget(columns->indexOf(FilterPanel), Splitter1);
  }
  FilterList = std::make_unique<TTwoLevelCheckList>();
}

int32_t TSysWinForm::FilterPanelWidth() const {
  return FilterPanel->minimumWidth() == FilterPanel->maximumWidth() ? FilterPanel->maximumWidth()
                                                                     : FilterPanel->width();
}

void TSysWinForm::SetFilterPanelWidth(int32_t width) { FilterPanel->setFixedWidth(std::max(0, width)); }

void TSysWinForm::ShowFilterPanel(bool show) {
  BuildFilterPanel();
  if (show && SchemeWindowHost().AllowClassFilters()) {
    FilterPanel->setVisible(true);
    Splitter1->setVisible(true);
    if (System && System->FilterPanelSize > 0 && FilterPanelWidth() != System->FilterPanelSize)
      SetFilterPanelWidth(System->FilterPanelSize);
    FitFilterPanelWidth();
    FillClassFilterFrame();
  } else {
    FilterPanel->setVisible(false);
    Splitter1->setVisible(false);
  }
}

void TSysWinForm::FitFilterPanelWidth() {
  // A window not shown yet has no width of its own to fit the panel into.
  if (!FilterPanel->isVisibleTo(this) || !isVisible() || isMinimized()) return;
  const int32_t client = width();
  int32_t w = FilterPanelWidth();
  if (client - w < kFilterSplitterMinSize) {
    w = client - kFilterSplitterMinSize;
  } else if (w < kFilterSplitterMinSize) {
    w = kFilterSplitterMinSize;
  }
  if (w != FilterPanelWidth()) {
    SetFilterPanelWidth(w);
    if (System) System->FilterPanelSize = w;
  }
}

void TSysWinForm::Splitter1Moved() {
  FitFilterPanelWidth();
  if (System) System->FilterPanelSize = FilterPanelWidth();
}

void TSysWinForm::M_FilterPanel1Click() {
  if (!System || !SchemeWindowHost().AllowClassFilters()) return;
  System->EditorFlags ^= uint32_t(efFilterPanel);
  ShowFilterPanel((System->EditorFlags & efFilterPanel) != 0);
  UpdateControls(false);
}

void TSysWinForm::SpeedButton14Click() {
  if (!System) return;
  System->EditorFlags &= ~uint32_t(efFilterPanel);
  ShowFilterPanel(false);
  UpdateControls(false);
}

void TSysWinForm::FillClassFilterFrame() {
  BuildFilterPanel();
  const bool allowed = System && SchemeWindowHost().AllowClasses() &&
                       SchemeProgramServices().SchemeClassCount() > 0;
  TClassFilterStates none;
  FillClassFilterList(*FilterList, SchemeClassFilters(), System ? System->FilterStates : none,
                      allowed);
  ShowFilterRows();
}

void TSysWinForm::ShowFilterRows() {
  const auto captionOf = [](const TFilterCheckRow& row) {
    return row.Group ? row.Caption : QStringLiteral("    ") + row.Caption;
  };
  // The same rows only take their checks: the list keeps its scroll place.
  bool same = ClassFilterFrame->count() == int(FilterList->Rows.size());
  for (int i = 0; same && i < ClassFilterFrame->count(); ++i)
    same = ClassFilterFrame->item(i)->text() == captionOf(FilterList->Rows[size_t(i)]);
  if (same) {
    for (int i = 0; i < ClassFilterFrame->count(); ++i)
      ShowFilterRowCheck(ClassFilterFrame, ClassFilterFrame->item(i), FilterList->Rows[size_t(i)]);
    return;
  }
  ClassFilterFrame->clear();
  for (const TFilterCheckRow& row : FilterList->Rows) {
    auto* item = new QListWidgetItem(captionOf(row), ClassFilterFrame);
    ShowFilterRowCheck(ClassFilterFrame, item, row);
    if (row.Group) {
      QFont font = item->font();
      font.setBold(true);
      item->setFont(font);
    }
  }
}

void TSysWinForm::OnFilterCheckChanged(bool changed, int32_t row) {
  if (!changed || !System || row < 0 || !FilterList) return;
  // The subsystem keeps which filters are on and off; the subsystems
  // linked to it follow.
  if (ClassFilterCheckChanged(*FilterList, row, SchemeClassFilters(), System->FilterStates)) {
    System->ResetCachedVisibility(false);
    System->PropagateFilters(false, nullptr, nullptr);
  }
  System->ApplyVisibility();
  ShowFilterRows();
  View().BackBitmapValid = false;
  ObjectsChanged();
  UpdateOrInvalidate(true);
}
