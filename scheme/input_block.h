#pragma once
// TInputBlock: a block inside a subsystem that stands for one input of that
// subsystem. It holds its one variable, the port variable, as an output so
// that blocks inside can be connected to it; the parent subsystem holds a
// mirrored copy as an input under the port name, at which connections of
// the parent's own subsystem end.

#include <memory>
#include <string>

#include "foundation/dual_string.h"
#include "scheme/block.h"
#include "scheme/connection_list.h"
#include "scheme/port_transfer_store.h"

class TInputBlock : public TBlock {
 public:
  TInputBlock(TMacroBlock* parent, const std::string& name);
  ~TInputBlock() override;

  int32_t GetKind() const override { return bkInput; }
  bool LoadBin(TBaseIO* stream, TLoadParameters& params) override;
  void ApplyPortVar() override { ApplyPortVarIn(nullptr, nullptr); }
  // A port block read from the text applies its variable as the port,
  // also when the text ended before the block did.
  void TextBodyRead(TLoadParameters& params) override { ApplyPortVarIn(nullptr, &params); }
  void ClearTransfers() override { PortTransfers.reset(); }
  int32_t FillDescription(ZPX_BLOCKDESCRIPTION* record) override;

  // Takes ownership of `var` and makes it the port variable (null removes
  // the port). Ignored without a parent: the variable is then deleted.
  void SetPortVar(TVar* var);
  // Removes the port variable and its mirror in the parent.
  void ClearPortVar();
  // Re-establishes the mirror in `subsystem` (null: the parent). A port
  // name another port block of the subsystem holds is replaced by a free
  // one, the block is renamed after it, and the rename is recorded in
  // `params` when they collect renames.
  void ApplyPortVarIn(TMacroBlock* subsystem, TLoadParameters* params);
  // The port variable's type text and the structure type name reached
  // through matrix elements; either output may be null.
  void GetPortVarTypeText(std::string* typeText, std::string* structName);
  TVar* PortVar() const;

  void ClearPortConnList() { PortConnList.Clear(); }
  void AddPortConnListEntry(TConnection* connection, void* point) {
    PortConnList.Add(connection, false, point);
  }
  // The port link with the smallest connection id above `after`'s (the
  // smallest of all without `after`), any direction; null when none.
  const TConnectionList::TEntry* GetPortLink(const TConnection* after) const override {
    return PortConnList.NextLinkAfter(after, true, true);
  }

  TConnectionList PortConnList;
  TDualString PortName;
  std::string PortRem;
  // The transfers along the connections inside that start at the port,
  // built by the connection library; never saved.
  std::unique_ptr<TPortTransferStore> PortTransfers;
};

// The input block of the subsystem whose port name is `name`, or null.
TInputBlock* PortBlockOfVar(TMacroBlock* subsystem, const std::string& name);
