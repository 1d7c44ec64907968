// The auto-connection descriptions of a block as scheme and block files
// bring them: the "auto" section of the text form (checked against a block
// with a few variables or read without one) and the binary form. What was
// read must write and read back to the same descriptions.
//
// Input: a mode byte (bit 0 binary, bit 1 check against a block), then the
// section text or the binary bytes.

#include <QString>

#include <memory>
#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/block.h"
#include "scheme/notify_holder.h"
#include "scheme_files/auto_connections_form.h"
#include "tests/common/fake_scheme_program_services.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "fuzz_support.h"

namespace {

TVar* AutoConnFuzzVar(char letter, const char* name, uint8_t dir) {
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// Reads the lines after "auto" from `text`.
void AutoConnReadText(TNotifyHolder& holder, std::string text, TBlock* block) {
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("auto"),
                    false);
  ReadAutoConnectionsText(holder, reader, ":B", block);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  // A block measures its name label when it is made; without a display the
  // fake's label height is fixed.
  static TFakeSchemeProgramServices program;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  std::string payload = in.Rest();

  std::unique_ptr<TBlock> block;
  if (mode & 2) {
    block = std::make_unique<TBlock>(nullptr, "B");
    block->AddVar(AutoConnFuzzVar('D', "x", 'I'));
    block->AddVar(AutoConnFuzzVar('D', "y", 'O'));
    block->AddVar(AutoConnFuzzVar('D', "c", 0));
    block->AddVar(AutoConnFuzzVar('S', "s", 'i'));
  }

  TNotifyHolder holder;
  if (mode & 1) {
    TLocalMemIO in;
    in.Attach(payload.data(), static_cast<int32_t>(payload.size()));
    if (!ReadAutoConnectionsBin(holder, &in)) {
      FUZZ_CHECK(holder.Count() == 0);
      return 0;
    }
  } else {
    AutoConnReadText(holder, payload, block.get());
    for (int32_t i = 0; i < holder.Count(); ++i) {
      FUZZ_CHECK(!holder.At(i).Var.empty() && !holder.At(i).Ctrl.empty());
      if (block) FUZZ_CHECK(block->FindVarByName(holder.At(i).Var) != nullptr);
    }
  }
  for (int32_t i = 0; i < holder.Count(); ++i) holder.ControlForVar(holder.At(i).Var + ".a[1]");

  TFuzzOutput bin;
  FUZZ_CHECK(holder.SaveBin(&bin));
  std::string bytes = bin.Bytes();
  TLocalMemIO back;
  back.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  TNotifyHolder fromBin;
  FUZZ_CHECK(ReadAutoConnectionsBin(fromBin, &back));
  FUZZ_CHECK(fromBin.Equals(holder));

  TFuzzOutput text;
  FUZZ_CHECK(holder.SaveText(&text, 1));
  if (!(mode & 1)) {
    // Pairs read from text write back to the same pairs (after "auto").
    std::string written = text.Bytes();
    const size_t lineEnd = written.find('\n');
    FUZZ_CHECK(lineEnd != std::string::npos);
    TNotifyHolder fromText;
    AutoConnReadText(fromText, written.substr(lineEnd + 1), nullptr);
    FUZZ_CHECK(fromText.Equals(holder));
  }
  return 0;
}
