#pragma once
// TBusPortBlock: the block inside a subsystem through which buses pass
// between the subsystem and its parent. Its name is the port name. Its own
// connection list holds the buses inside that attach to it (direction 1);
// the outer list those of the parent that attach to the subsystem block at
// this port (direction 2). It has no variables and no model.

#include <string>
#include <vector>

#include "scheme/block.h"
#include "scheme/connection_list.h"

class TBusPortBlock : public TBlock {
 public:
  // With a subsystem, the subsystem's list of bus ports is rebuilt.
  TBusPortBlock(TMacroBlock* parent, const std::string& name);
  ~TBusPortBlock() override;

  int32_t GetKind() const override { return bkBusPort; }
  // The port block keeps no variables: both are deleted.
  void SetVarStruct(TStructVar* structure, TNotifyHolder* holder, const TStringPairs* renames,
                    bool reset) override;
  // The buses of the subsystem whose bus-port points name this block.
  void CompileConnections() override;
  void ClearOuterBusLinks() override { OuterLinks.Clear(); }

  // The model blocks feeding the first bus attached from outside
  // (bus_walks.cpp).
  void CollectOuterSources(std::vector<TBlock*>& blocks, TMacroBlock* within);

  void AddOuterLink(TConnection* bus, void* point) { OuterLinks.Add(bus, false, point); }

  TConnectionList OuterLinks;
};
