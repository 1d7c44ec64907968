#pragma once
// Names that generated model code writes as they stand (declarations of
// the block's variables, result variables, inner functions and their
// parameters) must be C identifiers: a name from a model text or a scheme
// that is not one would carry its text into the code, so such content is
// not generated at all.

#include <string>

namespace wv3 {

class TWv3UserVarsAndFuncs;

// The first name that generated code cannot carry, with the kind of object
// it names (a TObjMessageKind: a variable, a parameter or a function).
struct TRefusedName {
  std::string Name;
  int Kind = 0;
};

// True when every such name is empty or a C identifier; otherwise false,
// with the first name that is not one in `refused` when it is given.
bool NamesFitGeneratedCode(const TWv3UserVarsAndFuncs& set, TRefusedName* refused = nullptr);

}  // namespace wv3
