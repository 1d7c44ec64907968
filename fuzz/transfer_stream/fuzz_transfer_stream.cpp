// The scheme transfer stream as a controlling program hands it over: record
// codes, ids, forged lengths and record texts in any order. Whatever was
// read is written as a stream again, and that stream must read back to a
// scheme that writes the same stream.
//
// Input: the stream bytes.

#include <memory>
#include <string>

#include "connections/line_styles.h"
#include "foundation/block_creation.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "scheme/bitmap_pool.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "connections/plain_connection.h"
#include "scheme_files/scheme_transfer_stream.h"
#include "tests/common/test_block_creation.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_holder.h"
#include "fuzz_support.h"

namespace {

class TTransferFuzzBlock : public TBlock {
 public:
  TTransferFuzzBlock(const std::string& name, int32_t kind) : TBlock(nullptr, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

class TTransferFuzzCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    return new TTransferFuzzBlock(name, kind);
  }
};

TTransferFuzzCreation gTransferFuzzCreation;

void ClearTransferFuzzState() {
  BitmapPool().Clear();
  GlobalDataDirectory.Clear();
  SchemeStructTypes.Clear();
  SchemeLineStyles().Clear();
}

bool TransferFuzzStream(TMacroBlock& root, std::string& bytes) {
  TLocalMemIO out;
  out.CreateAdaptive(4096, 0, 0);
  if (!WriteSchemeStream(&root, &out, true)) return false;
  bytes.assign(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  RegisterBuiltInVarKinds();
  InstallBlockCreationServices(&gTransferFuzzCreation);
  InstallConnectionKinds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InstallBlockCreationServices(&gTransferFuzzCreation);
  InstallConnectionKinds();
  ClearTransferFuzzState();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string written;
  bool wrote = false;
  {
    TMacroBlock root(nullptr, "", false);
    TLocalMemIO in;
    in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
    ReadSchemeStream(&root, &in);
    wrote = TransferFuzzStream(root, written);
  }
  if (wrote) {
    // Read back into a fresh program state, the stream's scheme writes the
    // same stream.
    ClearTransferFuzzState();
    TMacroBlock copy(nullptr, "", false);
    TLocalMemIO again;
    again.Attach(written.data(), static_cast<int32_t>(written.size()));
    FUZZ_CHECK(ReadSchemeStream(&copy, &again));
    std::string second;
    FUZZ_CHECK(TransferFuzzStream(copy, second));
    FuzzCheckRewrite(written, second, "the transfer stream");
  }
  ClearTransferFuzzState();
  return 0;
}
