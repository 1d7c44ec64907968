#pragma once
// The line-type list and spin boxes that show an appearance in the bus and
// line-styles dialogs. The colour is shown by its button's glyph, so the
// dialog keeps it and hands it in.

#include <cstdint>

#include "connections/appearance_controls.h"

class QComboBox;
class QSpinBox;

struct TAppearanceSpinBoxes {
  QComboBox* Type = nullptr;
  QSpinBox* Width = nullptr;
  QSpinBox* DotSize = nullptr;
  QSpinBox* ArrowLength = nullptr;
  QSpinBox* ArrowWidth = nullptr;

  TAppearanceControls Read(uint32_t color) const;
  // Shows everything but the colour.
  void Show(const TAppearanceControls& controls) const;
};
