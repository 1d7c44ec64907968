/*
 * Carries an appearance between five widgets and a plain value, one field to each widget; both
 * methods need the pointers set, and Show raises the change signals of widgets whose value alters.
 */
#include "connections/ui/appearance_spin_boxes.h"

#include <QComboBox>
#include <QSpinBox>

TAppearanceControls TAppearanceSpinBoxes::Read(uint32_t color) const {
  TAppearanceControls c;
  c.PenStyleItem = Type->currentIndex();
  c.Width = Width->value();
  c.Color = color;
  c.DotSize = DotSize->value();
  c.ArrowLength = ArrowLength->value();
  c.ArrowWidth = ArrowWidth->value();
  return c;
}

void TAppearanceSpinBoxes::Show(const TAppearanceControls& c) const {
  Type->setCurrentIndex(c.PenStyleItem);
  Width->setValue(c.Width);
  ArrowLength->setValue(c.ArrowLength);
  ArrowWidth->setValue(c.ArrowWidth);
  DotSize->setValue(c.DotSize);
}
