// The binary bodies of blocks and subsystems as binary schemes, block files,
// undo records and pastes carry them: a subsystem body read into an empty
// root, a single block body of a given kind, and a selection pasted into a
// subsystem. Whatever was read must write, read back and write the same
// bytes again.
//
// Input: a mode byte, a kind byte (for a single block), then the stream.

#include <memory>
#include <string>
#include <vector>

#include "foundation/binary_values.h"
#include "foundation/block_creation.h"
#include "foundation/local_mem_io.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/connection.h"
#include "scheme/input_block.h"
#include "scheme/output_block.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "tests/common/test_block_creation.h"
#include "variables/struct_holder.h"
#include "fuzz_support.h"

namespace {

// A block that answers the kind it was made for (no model-block class
// exists in this library).
class TFuzzKindBlock : public TBlock {
 public:
  TFuzzKindBlock(const std::string& name, int32_t kind) : TBlock(nullptr, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

// The single block of the given kind. Whatever calls itself a subsystem is
// taken for a TMacroBlock everywhere, so that kind gets the real class.
TBlock* NewKindBlock(const std::string& name, int32_t kind) {
  if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, false);
  return new TFuzzKindBlock(name, kind);
}

class TFuzzBlockCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    return new TFuzzKindBlock(name, kind >= 0 && kind <= 5 ? kind : bkPlain);
  }
};

// A connection whose binary form is its layer and the names of the blocks
// it joins.
class TFuzzConnection : public TConnection {
 public:
  TFuzzConnection(TMacroBlock* parent, int32_t kind) : TConnection(parent), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }
  int32_t PointCount() const override { return int32_t(ends_.size()); }
  bool SaveBin(TBaseIO* s, int32_t) override {
    if (!IOWriteInt(s, LayerId) || !IOWriteInt(s, int32_t(ends_.size()))) return false;
    for (const std::string& end : ends_)
      if (!IOWriteUtf8(s, end)) return false;
    return true;
  }
  bool LoadBin(TBaseIO* s, int32_t, void*, TLoadParameters&) override {
    int32_t n = 0;
    if (!IOReadInt(s, LayerId) || !IOReadInt(s, n) || n < 0 || n > IOBytesLeft(s) / 4)
      return false;
    ends_.assign(size_t(n), std::string());
    for (std::string& end : ends_)
      if (!IOReadUtf8(s, end)) return false;
    return true;
  }

 private:
  int32_t kind_;
  std::vector<std::string> ends_;
};

class TFuzzConnFactory : public TConnectionFactory {
 public:
  TConnection* NewConnectionOfKind(TMacroBlock* subsystem, int32_t kind) override {
    return new TFuzzConnection(subsystem, kind);
  }
};

std::string FuzzBodyOf(TMacroBlock& root) {
  TFuzzOutput out;
  FUZZ_CHECK(SaveBinBody(root, &out, 0));
  return out.Bytes();
}

std::string FuzzBlockBytes(TBlock& block) {
  TFuzzOutput out;
  FUZZ_CHECK(SaveBin(block, &out));
  return out.Bytes();
}

bool FuzzLoadBody(TMacroBlock& root, std::string bytes) {
  TLocalMemIO in;
  in.Attach(bytes.data(), int32_t(bytes.size()));
  TLoadParameters params;
  params.KeepIds = true;
  return LoadBinBody(root, &in, params);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  static TFuzzBlockCreation creation;
  static TFuzzConnFactory connections;
  InstallBlockCreationServices(&creation);
  InstallConnectionFactory(&connections);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const uint8_t kind = in.Byte();
  std::string bytes = in.Rest();
  SchemeStructTypes.Clear();

  if (mode % 3 == 0) {
    TMacroBlock root(nullptr, "", true);
    if (FuzzLoadBody(root, bytes)) {
      const std::string saved = FuzzBodyOf(root);
      TMacroBlock again(nullptr, "", true);
      FUZZ_CHECK(FuzzLoadBody(again, saved));
      FuzzCheckRewrite(saved, FuzzBodyOf(again), "a subsystem body");
    }
  } else if (mode % 3 == 1) {
    TMacroBlock root(nullptr, "", false);
    TLocalMemIO io;
    io.Attach(bytes.data(), int32_t(bytes.size()));
    TBlock* block = NewKindBlock("B", kind % 6);
    block->LinkToParent(&root, false);
    TLoadParameters params;
    params.KeepIds = true;
    if (LoadBin(*block, &io, params)) {
      const std::string saved = FuzzBlockBytes(*block);
      // Read back in a subsystem of its own: beside the first block the
      // stored name would clash and be changed.
      TMacroBlock rootAgain(nullptr, "", false);
      TBlock* other = NewKindBlock("C", kind % 6);
      other->LinkToParent(&rootAgain, false);
      std::string copy = saved;
      TLocalMemIO again;
      again.Attach(copy.data(), int32_t(copy.size()));
      FUZZ_CHECK(LoadBin(*other, &again, params));
      FuzzCheckRewrite(saved, FuzzBlockBytes(*other), "a block body");
    }
  } else {
    TMacroBlock target(nullptr, "", false);
    (new TFuzzKindBlock("A", bkPlain))->LinkToParent(&target, false);
    TLocalMemIO io;
    io.Attach(bytes.data(), int32_t(bytes.size()));
    bool single = true;
    PasteFromMem(target, &io, 0, false, &single, (kind & 1) != 0, nullptr);
  }
  SchemeStructTypes.Clear();
  return 0;
}
