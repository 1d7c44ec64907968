#pragma once
// The index descriptor of a transfer source: when the source point names
// one element of a matrix ("x[3]", "x[1,2]") and its block pairs the
// variable with a selector ("C", "H", "I") or a matrix of logicals as its
// condition, the element travels only when the condition selects it.

#include <string>

class TBlock;
class TVar;
class TVarConnector;
struct TTransferSource;

// Fills `source.Index` from the source's connector and path and the
// condition already entered in `source` (its flag type); clears it when the
// source is no element or the condition selects nothing. A one-index
// element's selector number is its index; a two-index element's is its
// number counted row by row in the matrix as it is when the links are
// compiled.
void DescribeTransferIndex(TTransferSource& source, TBlock* block, const TVarConnector& connector,
                           const std::string& path, TVar* condition);
