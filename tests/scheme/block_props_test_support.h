#pragma once
// What the tests of the block properties dialogs share: a connection that
// names the block ends it is given, and a numeric variable with a name and
// a direction letter.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scheme/connection.h"
#include "scheme/connection_block_end.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

class TMacroBlock;

class TGivenEndsConnection : public TConnection {
 public:
  TGivenEndsConnection(TMacroBlock* parent, std::vector<TConnBlockEnd> ends, int32_t kind = 1)
      : TConnection(parent), ends_(std::move(ends)), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }
  void ListBlockEnds(std::vector<TConnBlockEnd>& ends) const override { ends = ends_; }

 private:
  std::vector<TConnBlockEnd> ends_;
  int32_t kind_;
};

// A "D" variable named `name` with the direction letter `letter`.
inline TVar* DirectedTestVar(const char* name, uint8_t letter) {
  RegisterBuiltInVarKinds();
  size_t position = 0;
  TVar* var = VarFromTypeString("D", position);
  var->Name.SetUtf8(name);
  var->DirLetter = letter;
  return var;
}
