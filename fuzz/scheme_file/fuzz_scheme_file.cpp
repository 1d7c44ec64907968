// Whole scheme and block files: any bytes behind any signature, text or
// binary. A file that loads is written again in both forms, and the binary
// form must read back.
//
// Input: a mode byte (bit 0: a text input is also converted to binary and
// read back; bit 1: read as a block file under a subsystem; bit 2: the
// whole-scheme flag), then the file's bytes.

#include <memory>
#include <string>

#include "connections/line_styles.h"
#include "foundation/block_creation.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "scheme/bitmap_pool.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/output_block.h"
#include "scheme/files/connection_text_storage.h"
#include "scheme/files/scheme_file_reader.h"
#include "scheme/files/scheme_file_writer.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_holder.h"
#include "fuzz_support.h"

namespace {

class TFileFuzzBlock : public TBlock {
 public:
  TFileFuzzBlock(const std::string& name, int32_t kind) : TBlock(nullptr, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

class TFileFuzzCreation : public TBlockCreationServices {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, loading);
    if (kind == 3) return new TInputBlock(nullptr, name);
    if (kind == 4) return new TOutputBlock(nullptr, name);
    return new TFileFuzzBlock(name, kind);
  }
  void SetParent(TBlock* block, TMacroBlock* parent, bool makeUnique) override {
    block->LinkToParent(parent, makeUnique);
  }
  void AssignDefaultLayer(TBlock* block, TMacroBlock* parent) override {
    block->LayerId = parent->DefaultLayerId();
  }
  void BusPortsChanged(TMacroBlock*) override {}
};

TFileFuzzCreation gFileFuzzCreation;

std::unique_ptr<TBlock> LoadFuzzFile(std::string& bytes, TMacroBlock* parent, bool whole,
                                     TStructHolder& types, TLineStyleHolder& styles) {
  TLocalMemIO in;
  in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  TFileLoadParameters params;
  params.ShowMessages = false;
  params.WholeScheme = whole;
  params.Structs = &types;
  params.LineStyles = &styles;
  params.FileName = QStringLiteral("fuzz.scheme");
  // A block read into the parent leaves it when it is deleted (before the
  // parent, which the caller declares first).
  return std::unique_ptr<TBlock>(LoadSchemeStream(parent, &in, params));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  RegisterBuiltInVarKinds();
  InstallBlockCreationServices(&gFileFuzzCreation);
  InstallConnectionTextStorage();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput input(data, size);
  const uint8_t mode = input.Byte();
  std::string bytes = input.Rest();
  InstallBlockCreationServices(&gFileFuzzCreation);
  InstallConnectionTextStorage();
  TStructHolder types;
  TLineStyleHolder styles;
  TMacroBlock parent(nullptr, "P", false);
  auto block = LoadFuzzFile(bytes, (mode & 2) ? &parent : nullptr, (mode & 4) != 0, types, styles);
  auto* root = dynamic_cast<TMacroBlock*>(block.get());
  if (root && (mode & 1)) {
    TLocalMemIO text;
    text.CreateAdaptive(4096, 0, 0);
    FUZZ_CHECK(SaveSchemeText(true, root, 0, &types, QString(), &text, true, false, &styles));
    TLocalMemIO binary;
    binary.CreateAdaptive(4096, 0, 0);
    FUZZ_CHECK(WriteSchemeBin(&binary, root, &types, true, &styles));
    std::string written(binary.Buffer(), static_cast<size_t>(binary.GetPosition()));
    block.reset();
    TStructHolder types2;
    TLineStyleHolder styles2;
    auto back = LoadFuzzFile(written, nullptr, true, types2, styles2);
    FUZZ_CHECK(back != nullptr);
  }
  block.reset();
  BitmapPool().Clear();
  GlobalDataDirectory.Clear();
  SchemeClasses().Clear();
  return 0;
}
