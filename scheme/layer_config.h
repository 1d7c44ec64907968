#pragma once
// Layers and layer configurations of a subsystem. A layer is a named group
// with an id that blocks and connections refer to; a configuration is a
// view over the layers: their stacking order (position 0 on top), a mark
// per position ('*' shown and editable, '+' shown but locked, '-' hidden),
// the layer new objects go to and the object classes shown.

#include <cstdint>
#include <vector>

#include "foundation/dual_string.h"
#include "scheme/object_class_list.h"

enum : uint8_t {
  lmEditable = '*',
  lmLocked = '+',
  lmHidden = '-',
};

struct TLayer {
  TDualString Name;
  int32_t Id = 0;
  int32_t TransId = 0;  // 0 for none
};

class TConfig {
 public:
  TDualString Name;
  std::vector<int32_t> Order;  // layer ids, position 0 topmost
  std::vector<uint8_t> Marks;  // one per position
  int32_t CurrentLayer = 0;
  int32_t TransId = 0;
  bool AllClasses = true;
  bool NoClassShown = true;
  TObjectClassList ShownClasses;
  bool AllCurrent = false;
  TObjectClassList CurrentClasses;
  bool Fixed = false;

  // Position of the layer id in Order, or -1.
  int32_t PositionOf(int32_t layerId) const;
  // Makes the order hold each of `layerIds` once, as a configuration read
  // from text does: an entry naming no layer, or a layer placed already,
  // goes with its mark; a layer left out goes to the bottom, editable; a
  // current layer that is no layer becomes the topmost one (0 without
  // layers).
  void FitToLayers(const std::vector<int32_t>& layerIds);
  // Copies the layer state (order, marks, current layer, classes and the
  // fixed mark); names and translation ids stay.
  void CopyStateFrom(const TConfig& other);

  // Class visibility; -2 stands for all classes, -1 for objects without a
  // class (or for no current class). `classCount` is the number of classes
  // of the scheme's class holder.
  bool ShowsClass(int32_t cls) const;
  bool IsCurrentClass(int32_t cls) const;
  void ToggleShownClass(int32_t cls, int32_t classCount);
  void ToggleCurrentClass(int32_t cls, int32_t classCount);
  void FixCurrentClasses();
};
