#pragma once
// The layer choosers that the property dialogs of blocks, connections and
// buses share: a combo box of the current layer configuration's layers and a
// "make current" button. Item i of the combo box is position i of the
// configuration. A null subsystem leaves the chooser empty and disabled.

#include <QPixmap>
#include <QRect>
#include <QStyledItemDelegate>

#include <cstdint>

#include "interface_texts/subsystem_layers.h"

class QAbstractButton;
class QComboBox;
class QPainter;

// Fills the combo box with the layer names and selects the position of
// `layerId`; the button is enabled when that is not the current layer.
void FillLayerCombo(QComboBox* combo, QAbstractButton* button, const TSubsystemLayers* layers,
                    int32_t layerId);
// Selects the configuration's current layer and disables the button.
void SelectCurrentLayerInCombo(QComboBox* combo, QAbstractButton* button,
                               const TSubsystemLayers* layers);
// Enables the button when the selected layer could be made current.
void UpdateLayerComboButton(QComboBox* combo, QAbstractButton* button,
                            const TSubsystemLayers* layers);
// Draws item `index`: its text, and on enabled items the markers of the main
// window's variable-tree images (15 visible, 16 selectable, 17 current, 18
// current and selected) at 60, 40 and 20 pixels left of the right edge.
void DrawLayerComboItem(QPainter& painter, const QComboBox* combo, const TSubsystemLayers* layers,
                        int32_t index, const QRect& rect, bool selected, bool enabled);

// The main window's variable-tree image list (16-pixel images); until it is
// installed, no markers are drawn.
using TImageListSource = QPixmap (*)(int32_t index);
void SetVarTreeImageSource(TImageListSource source);
// Image `index` of that list; a null pixmap until it is installed.
QPixmap VarTreeImage(int32_t index);

// Draws a layer chooser's list items with DrawLayerComboItem.
class TLayerComboDelegate : public QStyledItemDelegate {
 public:
  TLayerComboDelegate(QComboBox* combo, const TSubsystemLayers* layers);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  QComboBox* combo_;
  const TSubsystemLayers* layers_;
};
