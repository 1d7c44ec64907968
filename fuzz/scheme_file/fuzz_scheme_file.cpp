// Whole scheme and block files: any bytes behind any signature, text or
// binary. A scheme that loads is written again in both forms, and each form
// reads back to a tree that writes the same bytes again.
//
// Classes and class filters are on, so that both forms carry them.
//
// Input: a mode byte (bit 0: a scheme that loads is written in both forms
// and read back; bit 1: read as a block file under a subsystem; bit 2: the
// whole-scheme flag), then the file's bytes.

#include <memory>
#include <string>

#include "connections/line_styles.h"
#include "foundation/block_creation.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "scheme/bitmap_pool.h"
#include "scheme/class_filters_list.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/output_block.h"
#include "connections/plain_connection.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "tests/common/fake_scheme_program_services.h"
#include "tests/common/test_block_creation.h"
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

class TFileFuzzCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    return new TFileFuzzBlock(name, kind);
  }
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

// The text form without its version line (it carries the time of the save).
std::string FuzzSchemeText(TMacroBlock* root, TStructHolder& types, TLineStyleHolder& styles) {
  TLocalMemIO out;
  out.CreateAdaptive(4096, 0, 0);
  FUZZ_CHECK(SaveSchemeText(true, root, 0, &types, QString(), &out, true, false, &styles));
  std::string text(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  const size_t first = text.find('\n');
  const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
  if (second != std::string::npos) text.erase(first + 1, second - first);
  return text;
}

std::string FuzzSchemeBin(TMacroBlock* root, TStructHolder& types, TLineStyleHolder& styles) {
  TLocalMemIO out;
  out.CreateAdaptive(4096, 0, 0);
  FUZZ_CHECK(WriteSchemeBin(&out, root, &types, true, &styles));
  return std::string(out.Buffer(), static_cast<size_t>(out.GetPosition()));
}

void ResetFuzzFileState() {
  BitmapPool().Clear();
  GlobalDataDirectory.Clear();
  SchemeClasses().Clear();
  SchemeClassFilters().Clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  RegisterBuiltInVarKinds();
  InstallBlockCreationServices(&gFileFuzzCreation);
  InstallConnectionKinds();
  // Classes and class filters on: scheme files carry them, and binary ones
  // their tail with every subsystem's filter states.
  static TFakeSchemeProgramServices program({.ClassesOn = true, .FiltersOn = true});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput input(data, size);
  const uint8_t mode = input.Byte();
  std::string bytes = input.Rest();
  InstallBlockCreationServices(&gFileFuzzCreation);
  InstallConnectionKinds();
  TStructHolder types;
  TLineStyleHolder styles;
  TMacroBlock parent(nullptr, "P", false);
  auto block = LoadFuzzFile(bytes, (mode & 2) ? &parent : nullptr, (mode & 4) != 0, types, styles);
  auto* root = dynamic_cast<TMacroBlock*>(block.get());
  if (root && (mode & 1)) {
    // Read, write, read gives the same tree: the second generation of
    // each form writes the bytes of the first.
    const std::string text = FuzzSchemeText(root, types, styles);
    const std::string binary = FuzzSchemeBin(root, types, styles);
    block.reset();
    ResetFuzzFileState();
    {
      std::string again = text;
      TStructHolder types2;
      TLineStyleHolder styles2;
      auto back = LoadFuzzFile(again, nullptr, true, types2, styles2);
      auto* backRoot = dynamic_cast<TMacroBlock*>(back.get());
      FUZZ_CHECK(backRoot != nullptr);
      FuzzCheckRewrite(text, FuzzSchemeText(backRoot, types2, styles2), "a text scheme file");
    }
    ResetFuzzFileState();
    {
      std::string again = binary;
      TStructHolder types2;
      TLineStyleHolder styles2;
      auto back = LoadFuzzFile(again, nullptr, true, types2, styles2);
      auto* backRoot = dynamic_cast<TMacroBlock*>(back.get());
      FUZZ_CHECK(backRoot != nullptr);
      FuzzCheckRewrite(binary, FuzzSchemeBin(backRoot, types2, styles2), "a binary scheme file");
    }
  }
  block.reset();
  ResetFuzzFileState();
  return 0;
}
