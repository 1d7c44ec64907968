// The state buffer of one block as a model hands it back: the block's
// variable type text, a byte telling whether a snapshot follows, and the
// snapshot (type text, values in their binary form, the model's private
// bytes). A buffer that is refused leaves the block's values unchanged; an
// accepted one leaves a block whose own buffer is accepted again.
//
// Input: a byte choosing the block's variables, then the buffer.

#include <string>
#include <vector>

#include "scheme/block.h"
#include "scheme/block_state.h"
#include "tests/common/fake_scheme_program_services.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "fuzz_support.h"

namespace {

// The variable sets a block may have: none, plain values, a string and a
// matrix, a nested structure.
const char* const kBlockStateVarSets[] = {"", "D", "DIA", "MDAL", "{DA}I"};

void AddBlockStateVars(TBlock& block, const std::string& letters) {
  size_t position = 0;
  int32_t n = 0;
  while (position < letters.size()) {
    TVar* var = VarFromTypeString(letters, position);
    if (!var) break;
    var->Name.SetUtf8("v" + std::to_string(n++));
    block.AddVar(var);
  }
}

std::vector<uint8_t> BlockStateBytes(TBlock& block) { return BlockStateToBuffer(&block); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  // Name labels are measured without fonts: the fake's height is fixed.
  static TFakeSchemeProgramServices services;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t choice = in.Byte();
  std::string bytes = in.Rest();
  TBlock block(nullptr, "B");
  AddBlockStateVars(block, kBlockStateVarSets[choice % (sizeof kBlockStateVarSets /
                                                        sizeof kBlockStateVarSets[0])]);
  const std::vector<uint8_t> before = BlockStateBytes(block);
  FUZZ_CHECK(!before.empty());
  const bool accepted =
      BlockStateFromBuffer(&block, bytes.data(), static_cast<int32_t>(bytes.size()));
  const std::vector<uint8_t> after = BlockStateBytes(block);
  FUZZ_CHECK(!after.empty());
  if (!accepted) {
    FUZZ_CHECK(after == before);
  } else {
    FUZZ_CHECK(BlockStateFromBuffer(&block, after.data(), static_cast<int32_t>(after.size())));
    FUZZ_CHECK(BlockStateBytes(block) == after);
  }
  return 0;
}
