#include "service_api/pasted_port_values.h"

#include <algorithm>
#include <vector>

#include "connections/bus_port_block.h"
#include "connections/data_transfer.h"
#include "connections/data_transfer_fill.h"
#include "execution/data_transfer_run.h"
#include "execution/run_control_host.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/connection_list.h"
#include "scheme/macro_block.h"

namespace {

void CollectLinkSources(const TConnectionList::TEntry* entry, std::vector<TBlock*>& sources) {
  if (entry && entry->Connection) entry->Connection->CollectSourceBlocks(sources, nullptr);
}

// The model blocks outside that feed the pasted port block.
void CollectPortSources(TBlock* port, std::vector<TBlock*>& sources) {
  if (port->GetKind() == bkInput) {
    for (const TConnectionList::TEntry* entry = port->GetPortLink(nullptr); entry;
         entry = port->GetPortLink(entry->Connection))
      CollectLinkSources(entry, sources);
  } else if (auto* busPort = dynamic_cast<TBusPortBlock*>(port)) {
    for (int32_t i = 0; i < busPort->OuterLinks.Count(); ++i)
      CollectLinkSources(&busPort->OuterLinks.At(i), sources);
  }
}

TMacroBlock* PastedValuesRoot(TMacroBlock* subsystem) {
  TMacroBlock* root = subsystem;
  while (root->Parent) root = root->Parent;
  return root;
}

// Bus links are built for the walk and torn down however it ends.
class TPastedBusLinksScope {
 public:
  explicit TPastedBusLinksScope(TMacroBlock* root) : root_(root) { root_->BuildBusLinksTree(); }
  ~TPastedBusLinksScope() { root_->ClearBusLinksTree(); }
  TPastedBusLinksScope(const TPastedBusLinksScope&) = delete;
  TPastedBusLinksScope& operator=(const TPastedBusLinksScope&) = delete;

 private:
  TMacroBlock* root_;
};

}  // namespace

int PassPastedPortValues(TMacroBlock* subsystem) {
  if (!subsystem) return 0;
  // Before the first start after a reset the start's own initial carry
  // delivers these values.
  if (RunControlHost()->InitialTransfer) return 0;
  std::vector<TBlock*> ports;
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (child->Selected == 1 && (child->GetKind() == bkInput || child->GetKind() == bkBusPort))
      ports.push_back(child);
  if (ports.empty()) return 0;
  TPastedBusLinksScope busLinks(PastedValuesRoot(subsystem));
  std::vector<TBlock*> sources;
  for (TBlock* port : ports) CollectPortSources(port, sources);
  int passed = 0;
  for (TBlock* source : sources) {
    if (source->GetKind() != bkModel) continue;
    // A transfer of its own, built for this one carry: the calculation's
    // compiled arrays are left as they are.
    TDataTransferArray once;
    FillDataTransferArray(source, once);
    if (once.Count() == 0) continue;
    RunDataTransferArrayInitial(once);
    ++passed;
  }
  return passed;
}
