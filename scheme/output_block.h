#pragma once
// TOutputBlock: a block inside a subsystem through which a value leaves it.
// It holds one variable, the port variable, as an input that blocks inside
// feed; the parent subsystem holds a mirror of it as one of its outputs,
// under the port name, from which connections outside take the value. The
// twin of TInputBlock.

#include <memory>
#include <string>

#include "foundation/dual_string.h"
#include "scheme/block.h"
#include "scheme/connection_list.h"
#include "scheme/port_transfer_store.h"
#include "variables/var_connector.h"

class TOutputBlock : public TBlock {
 public:
  TOutputBlock(TMacroBlock* parent, const std::string& name);
  ~TOutputBlock() override;

  int32_t GetKind() const override { return bkOutput; }
  bool LoadBin(TBaseIO* stream, TLoadParameters& params) override;
  void ApplyPortVar() override { ApplyPortVarIn(nullptr, nullptr); }
  // A port block read from the text applies its variable as the port,
  // also when the text ended before the block did.
  void TextBodyRead(TLoadParameters& params) override { ApplyPortVarIn(nullptr, &params); }
  void ClearTransfers() override { PortTransfers.reset(); }
  int32_t FillDescription(ZPX_BLOCKDESCRIPTION* record) override;

  // Takes ownership of `var` and makes it the port variable, mirrored as
  // an output of the parent (null removes the port). Without a parent the
  // variable is deleted and nothing changes.
  void SetPortVar(TVar* var);
  // Removes the parent's mirror and the block's own variable.
  void ReleasePortVar();
  // Applies the present variable as the port in `subsystem` (null: the
  // parent). A variable name another port block of the subsystem serves
  // is replaced by a free one, the block is renamed after it, and the
  // rename is recorded in `params` when they collect renames.
  void ApplyPortVarIn(TMacroBlock* subsystem, TLoadParameters* params);
  // Resolves the parent connector to the whole mirror variable.
  void BindParentConnector();
  void GetPortVarTypeText(std::string* typeText, std::string* structName);
  TVar* PortVar() const;

  // The connections of the grandparent subsystem that take the value from
  // the mirror; always entered as output links.
  void ClearPortLinks() { PortLinks.Clear(); }
  void AddPortLink(TConnection* connection, void* point) {
    PortLinks.Add(connection, false, point);
  }
  // The port link with the smallest connection id above `after`'s (the
  // smallest of all without `after`), any direction; null when none.
  const TConnectionList::TEntry* GetPortLink(const TConnection* after) const override {
    return PortLinks.NextLinkAfter(after, true, true);
  }

  TConnectionList PortLinks;
  TDualString PortName;
  std::string PortRem;
  TVarConnector ParentConnector;  // the mirror, resolved in the parent
  // Built by the connection library from the port links; never saved.
  std::unique_ptr<TPortTransferStore> PortTransfers;
};
