// The bus port block: its lists of the buses that pass through it.

#include "connections/bus_port_block.h"

#include "connections/bus.h"
#include "scheme/macro_block.h"
#include "scheme/notify_holder.h"
#include "variables/struct_var.h"

TBusPortBlock::TBusPortBlock(TMacroBlock* parent, const std::string& name)
    : TBlock(parent, name) {
  if (Parent) Parent->RebuildBusPortList();
}

TBusPortBlock::~TBusPortBlock() {
  // The block leaves the subsystem's bus-port list now; the base destructor
  // unlinks it from the children.
  if (Parent) {
    const int32_t at = Parent->BusPorts.IndexOf(this);
    if (at >= 0) Parent->BusPorts.Delete(at);
  }
  OuterLinks.Clear();
}

void TBusPortBlock::SetVarStruct(TStructVar* structure, TNotifyHolder* holder,
                                 const TStringPairs*, bool) {
  delete structure;
  delete holder;
}

void TBusPortBlock::CompileConnections() {
  ConnList.Clear();
  if (!Parent) return;
  const std::string& own = NameUtf8();
  for (TConnection* c = Parent->FirstConn; c; c = c->Next) {
    if (c->GetKind() != cnkBus) continue;
    auto* bus = static_cast<TBus*>(c);
    int32_t index = -1;
    while (TConnPoint* point = bus->NextPointOfPort(own, index)) ConnList.Add(bus, true, point);
  }
}
