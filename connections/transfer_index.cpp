/*
 * Decides whether a transfer that starts at one matrix element depends on a condition, and records
 * the answer in the source's index descriptor. DescribeTransferIndex clears the descriptor, turns
 * away sources that name no element, and asks ElementContainerOf for the matrix around the
 * element. The condition's type letter then settles whether a selector number or a condition
 * matrix is entered.
 */
#include "connections/transfer_index.h"

#include "connections/data_transfer.h"
#include "scheme/block.h"
#include "variables/array_var.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_connector.h"

namespace {

// The matrix variable that holds the element the connector ends at and
// that element's value cell; null when the connector does not end at a
// matrix element.
const TArrayVar* ElementContainerOf(const TVarConnector& connector, TVar* root, void* area,
                                    void** containerCell) {
  *containerCell = nullptr;
  // The last two path entries are the element's row and column, so a shorter path leaves nothing
  // that leads to the matrix.
  if (!root || !connector.Path() || connector.PathLength < 3) return nullptr;
  const int32_t containerDepth = connector.PathLength - 2;
  void* rootCell = area;
  void* cell = area ? root->CellAddress(connector.Path(), false, &rootCell, containerDepth) : nullptr;
  // The variable at the container's depth: walk the path by variables.
  TVar* variable = root;
  // A matrix step uses two path entries and a struct step one. With path {0, 1, 2} the container
  // depth is 1: field 0 is entered, `at` becomes 1, and that field must be a matrix.
  int32_t at = 0;
  while (variable && at < containerDepth) {
    if (variable->TypeLetter() == 'M') {
      variable = static_cast<TArrayVar*>(variable)->Element;
      at += 2;
    } else if (variable->TypeLetter() == '{') {
      variable = static_cast<TStructVar*>(variable)->GetField(connector.Path()[at]);
      at += 1;
    } else {
      return nullptr;
    }
  }
  if (!variable || at != containerDepth || variable->TypeLetter() != 'M') return nullptr;
  *containerCell = cell;
  return static_cast<const TArrayVar*>(variable);
}

}  // namespace

void DescribeTransferIndex(TTransferSource& source, TBlock* block, const TVarConnector& connector,
                           const std::string& path, TVar* condition) {
  // Cleared first, so each early return below leaves the source without an index.
  source.Index = TTransferIndex();
  if (!block || !source.FlagAddress || path.empty()) return;
  const char last = path.back();
  if (last != ']' && last != ')') return;
  void* containerCell = nullptr;
  const TArrayVar* container =
      ElementContainerOf(connector, block->VarStruct, block->VarValues(), &containerCell);
  if (!container) return;
  TTransferIndex& index = source.Index;
  index.Kind = tikElement;
  index.Row = connector.Path()[connector.PathLength - 2];
  index.Column = connector.Path()[connector.PathLength - 1];
  switch (source.FlagType) {
    case 'C':
    case 'H':
    case 'I': {
      index.Kind = tikSelected;
      int32_t columns = 0;
      if (!container->OneIndex && containerCell) MatrixDims(containerCell, nullptr, &columns);
      // With 4 columns, row 1 and column 2 give 1 * 4 + 2 = 6.
      index.Selector = container->OneIndex ? index.Column : index.Row * columns + index.Column;
      break;
    }
    case 'M':
      if (condition && condition->TypeLetter() == 'M') {
        index.Kind = tikSelected;
        index.ConditionMatrix = static_cast<TArrayVar*>(condition);
      }
      break;
    default: break;
  }
}
