#pragma once
// The block variables that carry the variables of a transferred function:
// their declaration text and link text for the program's variable-structure
// editor, the transfer items that map name, part and place, and the check
// that stored items still fit the block's variables.

#include <QStringList>
#include <cstdint>
#include <string>

namespace wv3 {

class TWv3UserVarList;
class Wv3_FuncTransfer;

// Declares the list's variables as inputs, from byte `firstOffset` and
// variable `firstIndex` on (a negative index declares nothing), and
// rebuilds the transfer's items; the names in `exclude` (no regard to
// case) get items without declarations. `links` receives the link text.
std::string DeclareArgumentInputs(const TWv3UserVarList& vars, std::string* links,
                                  Wv3_FuncTransfer& transfer, const QStringList* exclude,
                                  int32_t firstOffset, int32_t firstIndex);
// Declares the list's variables as outputs and rebuilds the items.
std::string DeclareFunctionOutputs(const TWv3UserVarList& vars, std::string* links,
                                   Wv3_FuncTransfer& transfer, int32_t firstOffset,
                                   int32_t firstIndex);
// Appends an undeclared item per variable that is not a program.
void RegisterTransfer(const TWv3UserVarList& vars, Wv3_FuncTransfer& transfer);
// Whether every declared item's variable is still where it was recorded;
// undeclared items need no place and pass.
bool TransferMatchesBlockVars(void* block, const Wv3_FuncTransfer& transfer);

}  // namespace wv3
