#pragma once
// TOutputBlock: a block inside a subsystem through which a value leaves it.
// It holds one variable, the port variable, as an input that blocks inside
// feed; the parent subsystem holds a mirror of it as one of its outputs,
// under the port name, from which connections outside take the value. The
// twin of TInputBlock.

#include <string>

#include "scheme/connection_list.h"
#include "scheme/port_block.h"
#include "variables/var_connector.h"

class TOutputBlock : public TPortBlock {
 public:
  TOutputBlock(TMacroBlock* parent, const std::string& name) : TPortBlock(parent, name) {}
  ~TOutputBlock() override;

  int32_t GetKind() const override { return bkOutput; }
  // Read from the binary form, the port starts without transfers.
  void BinaryBodyRead(TLoadParameters& params) override;

  // Removes the parent's mirror and the block's own variable.
  void ReleasePortVar() { DropPortVar(); }
  // Resolves the parent connector to the whole mirror variable.
  void BindParentConnector();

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
  TVarConnector ParentConnector;  // the mirror, resolved in the parent

 protected:
  uint8_t OwnDirLetter() const override { return 'I'; }
  uint8_t MirrorDirLetter() const override { return 'O'; }
  // Unlike the input block, the replaced mirror's multiple-link mark is
  // not carried over: an output takes any number of links.
  bool KeepsMirrorMulti() const override { return false; }
  // The port block the subsystem's port table holds for the variable.
  TBlock* PortHolderIn(TMacroBlock& subsystem, const std::string& name) override;
  void MirrorInstalled() override { BindParentConnector(); }
  void MirrorDropped() override { ParentConnector.Reset(); }
};
