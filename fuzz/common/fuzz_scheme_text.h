#pragma once
// Text schemes for the fuzz targets, without the block library: blocks of
// any kind are plain blocks that answer their kind (subsystems and port
// blocks are the real ones); connections and buses are the real ones.
//
// FuzzInstallSchemeServices installs the block creation (again: a target
// may share the process with others that install their own).

#include <memory>
#include <string>

#include "foundation/block_creation.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "fuzz_support.h"
#include "scheme/block.h"
#include "scheme/input_block.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "scheme_files/subsystem_text_reader.h"
#include "scheme_files/subsystem_text_writer.h"
#include "tests/common/test_block_creation.h"

class TFuzzTextKindBlock : public TBlock {
 public:
  TFuzzTextKindBlock(const std::string& name, int32_t kind) : TBlock(nullptr, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

class TFuzzTextCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    // Port blocks mirror their variable into the subsystem as they are read.
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    return new TFuzzTextKindBlock(name, kind);
  }
};

inline void FuzzInstallSchemeServices() {
  static TFuzzTextCreation creation;
  InstallBlockCreationServices(&creation);
}

// The root of a scheme text that starts at the root's head line.
inline std::unique_ptr<TMacroBlock> FuzzReadSchemeText(std::string& text, bool ansi, TLoadParameters& params) {
  TLocalMemIO io;
  io.Attach(text.data(), static_cast<int32_t>(text.size()));
  TTextFileStack reader;
  reader.OpenStream(&io, QStringLiteral("scheme.txt"), ansi);
  auto root = std::make_unique<TMacroBlock>(nullptr, std::string(), true);
  if (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    reader.ReadValue(cursor);
    ReadSubsystemText(*root, reader, cursor, params);
  }
  return root;
}

inline std::string FuzzWriteSchemeText(TMacroBlock& root) {
  TFuzzOutput out;
  FUZZ_CHECK(WriteSubsystemText(root, &out, 0, 0, false, true, std::string(), true));
  return out.Bytes();
}
