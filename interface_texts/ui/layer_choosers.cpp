/*
 * Fills and paints the combo boxes from which a layer is chosen, and keeps the button beside them
 * in step. FillLayerCombo sets up the whole chooser, SelectCurrentLayerInCombo moves it to the
 * current layer, and UpdateLayerComboButton recomputes the button from the selection.
 * TLayerComboDelegate sends each list row to DrawLayerComboItem, which reads the layer's state at
 * paint time, so changed states show at the next repaint without a refill. The markers come from
 * one process-wide image source held in gImages.
 */
#include "interface_texts/ui/layer_choosers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPainter>

#include <atomic>

namespace {

std::atomic<TImageListSource> gImages{nullptr};

constexpr int32_t kImageVisible = 15;
constexpr int32_t kImageSelectable = 16;
constexpr int32_t kImageCurrent = 17;
constexpr int32_t kImageCurrentSelected = 18;

// Has to pass before a position is used to ask for a layer's id or state; the null test must come
// first, as the others go through the pointer.
bool PositionValid(const TSubsystemLayers* layers, int32_t position) {
  return layers && layers->HasCurrentConfiguration() && position >= 0 &&
         position < layers->LayerCount();
}

void DrawMarker(QPainter& painter, int32_t image, int x, const QRect& rect) {
  // The pointer is loaded once, so the test and the call use the same function even if another
  // source is stored in between.
  TImageListSource source = gImages.load();
  if (!source) return;
  const QPixmap pixmap = source(image);
  if (pixmap.isNull()) return;
  // Centred vertically: in a row 20 pixels high, a 16-pixel image starts 2 pixels down.
  painter.drawPixmap(x, rect.y() + (rect.height() - pixmap.height()) / 2, pixmap);
}

}  // namespace

void SetVarTreeImageSource(TImageListSource source) { gImages.store(source); }

QPixmap VarTreeImage(int32_t index) {
  TImageListSource source = gImages.load();
  return source ? source(index) : QPixmap();
}

void FillLayerCombo(QComboBox* combo, QAbstractButton* button, const TSubsystemLayers* layers,
                    int32_t layerId) {
  if (!combo) return;
  combo->clear();
  if (!layers) {
    combo->setEnabled(false);
    if (button) button->setEnabled(false);
    return;
  }
  int selection = -1;
  if (layers->HasCurrentConfiguration()) {
    for (int32_t i = 0; i < layers->LayerCount(); ++i) {
      const int32_t id = layers->ConfigLayerId(i);
      // Keeps the first match only. With layer ids 4, 7, 9 and layerId 7 the selection is 1; an id
      // that is not in the configuration leaves it at -1.
      if (id == layerId && selection < 0) selection = i;
      QString name;
      if (layers->FindLayerName(id, &name)) combo->addItem(name);
    }
  }
  combo->setCurrentIndex(selection < combo->count() ? selection : -1);
  // A single entry leaves nothing to choose, so the box is enabled from two entries on.
  combo->setEnabled(combo->count() >= 2);
  if (button) {
    const bool isCurrent =
        layers->HasCurrentConfiguration() && layerId == layers->ConfigCurrentLayerId();
    button->setEnabled(!isCurrent);
  }
}

void SelectCurrentLayerInCombo(QComboBox* combo, QAbstractButton* button,
                               const TSubsystemLayers* layers) {
  if (!combo || !layers || !layers->HasCurrentConfiguration()) return;
  const int32_t current = layers->ConfigCurrentLayerId();
  for (int32_t i = 0; i < layers->LayerCount(); ++i) {
    if (layers->ConfigLayerId(i) == current) {
      combo->setCurrentIndex(i < combo->count() ? i : -1);
      break;
    }
  }
  // Runs whether or not the loop found the layer; only the early return above leaves the button
  // untouched.
  if (button) button->setEnabled(false);
}

void UpdateLayerComboButton(QComboBox* combo, QAbstractButton* button,
                            const TSubsystemLayers* layers) {
  if (!combo || !button || !layers) return;
  const int index = combo->currentIndex();
  // Without a layer behind the selection there is no id to compare, so the button just follows the
  // combo box.
  if (index < 0 || !PositionValid(layers, index)) {
    button->setEnabled(combo->isEnabled());
    return;
  }
  button->setEnabled(combo->isEnabled() &&
                     layers->ConfigLayerId(index) != layers->ConfigCurrentLayerId());
}

void DrawLayerComboItem(QPainter& painter, const QComboBox* combo, const TSubsystemLayers* layers,
                        int32_t index, const QRect& rect, bool selected, bool enabled) {
  if (!combo || !layers) return;
  const QPalette& palette = combo->palette();
  painter.save();
  painter.fillRect(rect, selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
  QColor textColor = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
  if (!enabled) {
    textColor = palette.color(QPalette::Disabled, QPalette::Text);
  } else if (PositionValid(layers, index)) {
    // One past the last pixel, unlike QRect::right(). For a row at x = 0 and 200 wide the markers
    // start at 180, 160 and 140.
    const int right = rect.x() + rect.width();
    const char state = layers->ConfigLayerState(index);
    if (layers->ConfigLayerId(index) == layers->ConfigCurrentLayerId()) {
      DrawMarker(painter, selected ? kImageCurrentSelected : kImageCurrent, right - 20, rect);
    }
    // State '*' gives both the selectable and the visible marker, '-' gives neither, and any other
    // state only the visible one.
    if (state == '*') DrawMarker(painter, kImageSelectable, right - 40, rect);
    if (state != '-') DrawMarker(painter, kImageVisible, right - 60, rect);
  }
  painter.setPen(textColor);
  // The clip is set after the markers and cuts off long text at the row's edge; restore() lifts it
  // again for the next row.
  painter.setClipRect(rect);
  painter.drawText(QRect(rect.x() + 1, rect.y(), rect.width() - 1, rect.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, combo->itemText(index));
  painter.restore();
}

// The combo box becomes the delegate's parent and deletes it. The layers are only referenced and
// must outlive the delegate's last paint.
TLayerComboDelegate::TLayerComboDelegate(QComboBox* combo, const TSubsystemLayers* layers)
    : QStyledItemDelegate(combo), combo_(combo), layers_(layers) {}

void TLayerComboDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  // DrawLayerComboItem draws nothing without layers, so the standard painting takes over to keep
  // the rows from staying blank.
  if (!layers_) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  DrawLayerComboItem(*painter, combo_, layers_, index.row(), option.rect,
                     option.state & QStyle::State_Selected, option.state & QStyle::State_Enabled);
}
