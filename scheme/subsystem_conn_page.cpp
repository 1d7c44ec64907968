/*
 * Picking a variable in the page leads to the connections at the subsystem block, and picking one
 * of those leads to a stored show request. Opening fills and marks the tree, then resets the
 * choice; choosing a node rebuilds the entries and their references together, so an entry's index
 * is also the id of its reference. A new node choice therefore drops the chosen entry.
 */
#include "scheme/subsystem_conn_page.h"

#include <set>
#include <vector>

#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/connection_block_end.h"
#include "scheme/macro_block.h"
#include "variables/struct_var.h"
#include "variables/var_paths.h"

void VisitBlockConnectionsOnce(TBlock* block, const std::function<void(TConnection*)>& visit) {
  if (!block) return;
  // One connection can hold several entries in the list, so repeats are skipped by pointer.
  std::set<const TConnection*> visited;
  for (int32_t i = block->ConnList.Count() - 1; i >= 0; --i) {
    TConnection* connection = block->ConnList.At(i).Connection;
    if (connection && visited.insert(connection).second) visit(connection);
  }
}

void ListVarConnections(TBlock* block, QStringList& strings, const std::string& path,
                        TStringsWithIds& references) {
  strings.clear();
  references.Clear();
  if (!block) return;
  std::vector<std::string> refs;
  VisitBlockConnectionsOnce(block, [&](TConnection* connection) {
    QStringList lines;
    // The vector is shared by all the connections; without this, references of the previous one
    // would pair with these lines.
    refs.clear();
    connection->DescribeVarAtBlock(&lines, block->NameUtf8(), path, 0, &refs);
    for (qsizetype n = 0; n < lines.size(); ++n) {
      if (static_cast<size_t>(n) < refs.size())
        references.SetTextById(static_cast<int32_t>(strings.size()), refs[static_cast<size_t>(n)]);
      strings.append(lines[n]);
    }
  });
}

void TSubsystemConnPage::Open(TBlock* subsystem, TStructVar* copy,
                              const std::string& deletedText) {
  subsystem_ = subsystem;
  deletedText_ = deletedText;
  tree_.Nodes.clear();
  // Inputs, outputs, internal variables, with remarks.
  if (subsystem_) subsystem_->FillVarTree(tree_, std::string(), 0x87);
  MarkTreeNodes(copy);
  SelectNode(-1);
}

void TSubsystemConnPage::MarkTreeNodes(TStructVar* copy) {
  for (TVarTreeNode& node : tree_.Nodes) {
    std::string head;
    SplitVarPath(node.Path, &head, nullptr);
    // A null copy marks every node as deleted.
    node.Image = copy && copy->IndexOfField(head) >= 0 ? ImagePresent : ImageDeleted;
  }
}

void TSubsystemConnPage::SelectNode(int32_t node) {
  buttonsOn_ = false;
  entry_ = -1;
  entries_.clear();
  references_.Clear();
  status_.clear();
  if (node < 0 || node >= static_cast<int32_t>(tree_.Nodes.size())) return;
  const TVarTreeNode& chosen = tree_.Nodes[static_cast<size_t>(node)];
  if (chosen.Image == ImageDeleted)
    status_ = deletedText_;
  else if (chosen.Image != ImagePresent)
    status_ = "???";
  // A variable marked deleted still has its connections listed.
  ListVarConnections(subsystem_, entries_, chosen.Path, references_);
}

void TSubsystemConnPage::SelectEntry(int32_t index) {
  entry_ = index;
  buttonsOn_ = index >= 0 && !references_.TextById(index).empty();
}

bool TSubsystemConnPage::RequestShow(bool showObject, bool showConnection) {
  const std::string ref = entry_ >= 0 ? references_.TextById(entry_) : std::string();
  // A refused command leaves the earlier request as it was.
  if (ref.empty()) return false;
  requestRef_ = ref;
  requestObject_ = showObject;
  requestConnection_ = showConnection;
  return true;
}
