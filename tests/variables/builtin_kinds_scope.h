#pragma once
// Tests that need every variable kind register them in SetUp and take them
// back in TearDown: other tests of this executable expect the letters beyond
// the plain ones unregistered.

#include "variables/builtin_var_kinds.h"
#include "variables/var_factory.h"

inline void UnregisterBuiltInVarKinds() {
  for (char letter : {'M', 'A', 'V', '{'}) RegisterVarKind(letter, nullptr);
  RegisterMatrixWrapper(nullptr);
  RegisterStructBuilder(nullptr);
}
