#pragma once
// TPortBlock: what the input and the output block of a subsystem share. Each
// holds one variable, the port variable, and the parent subsystem holds a
// mirror of it under the port name; the two kinds differ in the direction
// letters of the variable and its mirror, in how a port name already taken
// is found, and in what else the mirror is bound to.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/dual_string.h"
#include "scheme/block.h"
#include "scheme/port_transfer_store.h"

class TPortBlock : public TBlock {
 public:
  TPortBlock(TMacroBlock* parent, const std::string& name);

  // A port block read from the binary form applies its variable as the port.
  void BinaryBodyRead(TLoadParameters& params) override { ApplyPortVarIn(nullptr, &params); }
  void ApplyPortVar() override { ApplyPortVarIn(nullptr, nullptr); }
  // A port block read from the text applies its variable as the port,
  // also when the text ended before the block did.
  void TextBodyRead(TLoadParameters& params) override { ApplyPortVarIn(nullptr, &params); }
  void ClearTransfers() override { PortTransfers.reset(); }
  int32_t FillDescription(ZPX_BLOCKDESCRIPTION* record) override;

  // Takes ownership of `var` and makes it the port variable, mirrored in
  // the parent (null removes the port). Without a parent the variable is
  // deleted and nothing changes.
  void SetPortVar(TVar* var);
  // Re-establishes the mirror in `subsystem` (null: the parent). A port
  // name another port block of the subsystem holds is replaced by a free
  // one, the block is renamed after it, and the rename is recorded in
  // `params` when they collect renames.
  void ApplyPortVarIn(TMacroBlock* subsystem, TLoadParameters* params);
  // The port variable's type text and the structure type name reached
  // through matrix elements; either output may be null.
  void GetPortVarTypeText(std::string* typeText, std::string* structName);
  TVar* PortVar() const;

  TDualString PortName;
  std::string PortRem;
  // The transfers that continue behind the port, built by the connection
  // library; never saved.
  std::unique_ptr<TPortTransferStore> PortTransfers;

 protected:
  // The direction letters of the block's own variable and of its mirror.
  virtual uint8_t OwnDirLetter() const = 0;
  virtual uint8_t MirrorDirLetter() const = 0;
  // Whether the replaced mirror's multiple-link mark carries over.
  virtual bool KeepsMirrorMulti() const = 0;
  // The port block `subsystem` knows as serving its variable `name`.
  virtual TBlock* PortHolderIn(TMacroBlock& subsystem, const std::string& name) = 0;
  // Called once the variable and its mirror are in place, and once the
  // port name has been emptied when the port goes.
  virtual void MirrorInstalled() {}
  virtual void MirrorDropped() {}
  // Removes the port variable and its mirror in the parent; nothing
  // without a parent or a port name.
  void DropPortVar();
};
