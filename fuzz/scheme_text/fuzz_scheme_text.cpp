// Subsystem and block bodies of text schemes and block files: the tree read
// from any text must write out, and what it writes must read back to the
// same text.
//
// Input: a mode byte (bit 0 keep ids, bit 1 legacy 8-bit text, bit 2 report
// renames), then the text, which starts at the head line of the root.

#include <memory>
#include <string>

#include "foundation/block_creation.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_words.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/input_block.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "scheme/scheme_text_hooks.h"
#include "variables/builtin_var_kinds.h"
#include "fuzz_support.h"

namespace {

class TFuzzKindBlock : public TBlock {
 public:
  TFuzzKindBlock(const std::string& name, int32_t kind) : TBlock(nullptr, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

class TFuzzBus : public TConnection {
 public:
  TFuzzBus(TMacroBlock* parent, bool bus) : TConnection(parent), bus_(bus) {}
  int32_t GetKind() const override { return bus_ ? 2 : 1; }

 private:
  bool bus_;
};

class TFuzzCreation : public TBlockCreationServices {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, loading);
    // Port blocks mirror their variable into the subsystem as they are read.
    if (kind == bkInput) return new TInputBlock(nullptr, name);
    if (kind == bkOutput) return new TOutputBlock(nullptr, name);
    return new TFuzzKindBlock(name, kind);
  }
  void SetParent(TBlock* block, TMacroBlock* parent, bool makeUnique) override {
    block->LinkToParent(parent, makeUnique);
  }
  void AssignDefaultLayer(TBlock* block, TMacroBlock* parent) override {
    block->LayerId = parent->DefaultLayerId();
  }
  void BusPortsChanged(TMacroBlock*) override {}
};

// Connections are read as connections without points (deleted after the
// load); their sections are passed over.
class TFuzzConnections : public TConnectionTextHooks {
 public:
  bool LoadConnectionText(TMacroBlock* subsystem, TTextFileStack& reader, bool bus,
                          TLoadParameters&) override {
    new TFuzzBus(subsystem, bus);
    SkipTextBlock(reader, true);
    return true;
  }
  bool SaveConnectionText(TConnection*, TBaseIO*, int32_t, int32_t, bool, bool) override {
    return true;
  }
};

TFuzzCreation gFuzzCreation;
TFuzzConnections gFuzzConnections;

std::unique_ptr<TMacroBlock> ReadRoot(std::string& text, bool ansi, TLoadParameters& params) {
  TLocalMemIO io;
  io.Attach(text.data(), static_cast<int32_t>(text.size()));
  TTextFileStack reader;
  reader.OpenStream(&io, QStringLiteral("scheme.txt"), ansi);
  auto root = std::make_unique<TMacroBlock>(nullptr, std::string(), true);
  if (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    reader.ReadValue(cursor);
    root->LoadText(reader, cursor, params);
  }
  return root;
}

std::string WriteRoot(TMacroBlock& root) {
  TLocalMemIO out;
  out.Create(0, 0);
  FUZZ_CHECK(root.SaveText(&out, 0, 0, false, true, std::string(), true));
  return std::string(out.Buffer() ? out.Buffer() : "", static_cast<size_t>(out.GetPosition()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  RegisterBuiltInVarKinds();
  InstallBlockCreationServices(&gFuzzCreation);
  InstallConnectionTextHooks(&gFuzzConnections);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  std::string text = in.Rest();
  InstallBlockCreationServices(&gFuzzCreation);
  InstallConnectionTextHooks(&gFuzzConnections);

  TLoadParameters params;
  params.KeepIds = (mode & 1) != 0;
  params.ReportRenames = (mode & 4) != 0;
  auto root = ReadRoot(text, (mode & 2) != 0, params);
  const std::string written = WriteRoot(*root);

  // What was written is read back to the same tree.
  std::string again = written;
  TLoadParameters keep;
  keep.KeepIds = true;
  auto second = ReadRoot(again, false, keep);
  FuzzCheckRewrite(written, WriteRoot(*second), "a scheme text");
  return 0;
}
