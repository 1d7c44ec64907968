#pragma once
// Names that generated model code writes as they stand (declarations of
// the block's variables, result variables, inner functions and their
// parameters) must be C identifiers: a name from a model text or a scheme
// that is not one would carry its text into the code, so such content is
// not generated at all.

namespace wv3 {

class TWv3UserVarsAndFuncs;

// True when every such name is empty or a C identifier.
bool NamesFitGeneratedCode(const TWv3UserVarsAndFuncs& set);

}  // namespace wv3
