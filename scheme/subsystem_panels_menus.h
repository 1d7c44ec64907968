#pragma once
// Small objects a subsystem keeps for others: the panels shown on its
// window (ordered by the layers of their blocks) and the items models add
// to the context menu being built.
#include <cstdint>
#include <string>
#include "scheme/block_item_kinds.h"

class TBlock;

// A panel object on a subsystem's window; it enters itself in the
// subsystem's panel list when created and leaves it when destroyed.
class TBlockPanel {
 public:
  virtual ~TBlockPanel();
  // The block the panel shows, or null.
  virtual TBlock* PanelBlock() const = 0;
  // Creation order among panels: the tie-break of the layer order.
  int32_t Sequence = 0;
};

// A point of a connection the context menu was opened on.
struct TContextMenuConnRef {
  std::string BlockName;
  int32_t ConnId = 0;
  int32_t PointIndex = 0;
  std::string VarName;
  int32_t Value1 = 0;
  int32_t Value2 = 0;
};

// An item a model added to the subsystem's context menu ("-" alone is a
// separator).
class TSubsystemMenuItem : public TSysMenuBlockItem {
 public:
  int32_t ItemId = 0;
  void* Data = nullptr;
  bool Enabled = true;
  bool Default = false;
  bool HasCheck = false;
  bool Checked = false;
  TBlock* Block = nullptr;  // the block that added it
  bool ForConnection = false;
  TContextMenuConnRef Connection;
};
