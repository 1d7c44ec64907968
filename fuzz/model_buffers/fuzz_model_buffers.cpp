// Buffers a model library hands back to the service functions: value
// buffers of block variables, the state buffer of a block and the
// selection buffer of a subsystem. A refused value or state buffer leaves
// the block's values as they were; an accepted one leaves values whose own
// buffer is accepted again; no reader reads past the length it was given.
//
// Input: a mode byte (0 value of the whole structure, 1 value of one field,
// 2 block state, 3 selection paste), an option byte, then the buffer.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "connections/plain_connection.h"
#include "foundation/block_creation.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "service_api/zpx_model_api.h"
#include "tests/common/fake_scheme_program_services.h"
#include "tests/common/test_block_creation.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "fuzz_support.h"

namespace {

class TModelBufferBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

class TModelBufferCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    return new TModelBufferBlock(nullptr, name);
  }
};

const char* const kModelBufferVarSets[] = {"D", "DIA", "MDAL", "{DA}I"};

void AddModelBufferVars(TBlock& block, const std::string& letters) {
  size_t position = 0;
  int32_t n = 0;
  while (position < letters.size()) {
    TVar* var = VarFromTypeString(letters, position);
    if (!var) break;
    var->Name.SetUtf8("v" + std::to_string(n++));
    block.AddVar(var);
  }
}

std::vector<uint8_t> ModelBufferValue(TBlock* block, int32_t index) {
  int32_t size = 0;
  void* buffer = zpxBlockVarToMem(block, index, 1, &size);
  std::vector<uint8_t> out;
  if (buffer) out.assign(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + size);
  zpxFree(buffer);
  return out;
}

// The input copied into a buffer of exactly its size, so that a read past
// it is caught by the sanitizers.
struct TModelBufferCopy {
  explicit TModelBufferCopy(const std::string& bytes)
      : Data(static_cast<uint8_t*>(std::malloc(bytes.size() + 1))), Size(int32_t(bytes.size())) {
    if (!bytes.empty()) std::memcpy(Data, bytes.data(), bytes.size());
  }
  ~TModelBufferCopy() { std::free(Data); }
  uint8_t* Data;
  int32_t Size;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  RegisterBuiltInVarKinds();
  static TModelBufferCreation creation;
  InstallBlockCreationServices(&creation);
  InstallConnectionKinds();
  // Name labels are measured without fonts: the fake's height is fixed.
  static TFakeSchemeProgramServices services;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte() % 4;
  const uint8_t option = in.Byte();
  const TModelBufferCopy buffer(in.Rest());
  TMacroBlock root(nullptr, "", false);
  auto* block = new TModelBufferBlock(&root, "B");
  AddModelBufferVars(*block, kModelBufferVarSets[option % 4]);
  const int32_t field = block->VarStruct->FieldCount() - 1;
  const int32_t index = mode == 1 ? field : -1;
  const std::vector<uint8_t> before = ModelBufferValue(block, index);
  FUZZ_CHECK(!before.empty());
  bool accepted = false;
  if (mode == 0) {
    zpxBlockVarCompareMem(block, -1, buffer.Data, buffer.Size, 0, 0);
    accepted = zpxBlockVarFromMem(block, -1, buffer.Data, buffer.Size) == 1;
  } else if (mode == 1) {
    void* var = zpxGetBlockVar(block, field, nullptr);
    void* cell = zpxGetBlockVarBase(block, field, nullptr);
    accepted = zpxVarFromMem(var, cell, buffer.Data, buffer.Size) == 1;
  } else if (mode == 2) {
    accepted = zpxBlockStateFromBuffer(block, buffer.Data, buffer.Size) == 1;
  } else {
    zpxPasteFromMem(&root, buffer.Data, buffer.Size, option & (4 | 8 | 16));
    return 0;
  }
  const std::vector<uint8_t> after = ModelBufferValue(block, index);
  if (!accepted) FUZZ_CHECK(after == before);
  if (accepted) {
    FUZZ_CHECK(zpxBlockVarFromMem(block, index, after.data(), int32_t(after.size())) == 1);
    FUZZ_CHECK(ModelBufferValue(block, index) == after);
  }
  return 0;
}
