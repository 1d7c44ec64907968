#pragma once
// TInputBlock: a block inside a subsystem that stands for one input of that
// subsystem. It holds its one variable, the port variable, as an output so
// that blocks inside can be connected to it; the parent subsystem holds a
// mirrored copy as an input under the port name, at which connections of
// the parent's own subsystem end.

#include <string>

#include "scheme/connection_list.h"
#include "scheme/port_block.h"

class TInputBlock : public TPortBlock {
 public:
  TInputBlock(TMacroBlock* parent, const std::string& name) : TPortBlock(parent, name) {}
  ~TInputBlock() override;

  int32_t GetKind() const override { return bkInput; }

  // Removes the port variable and its mirror in the parent.
  void ClearPortVar() { DropPortVar(); }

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

 protected:
  uint8_t OwnDirLetter() const override { return 'O'; }
  uint8_t MirrorDirLetter() const override { return 'I'; }
  bool KeepsMirrorMulti() const override { return true; }
  // The input block whose port name it is, found among the children.
  TBlock* PortHolderIn(TMacroBlock& subsystem, const std::string& name) override;
};

// The input block of the subsystem whose port name is `name`, or null.
TInputBlock* PortBlockOfVar(TMacroBlock* subsystem, const std::string& name);
