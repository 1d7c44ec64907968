// A subsystem's print layout in both stored forms: the binary form inside a
// subsystem's body and the "print" section of its text. What was read must
// write a form that reads back to the same form.
//
// Input: a mode byte (bit 0: binary, else text), then the bytes.

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "fuzz_support.h"
#include "scheme/macro_block.h"
#include "scheme/print_layout.h"
#include "scheme_files/print_layout_form.h"

namespace {

std::string PrintFuzzBinary(const TPrintLayout& layout) {
  TFuzzOutput out;
  FUZZ_CHECK(layout.SaveBin(&out));
  return out.Bytes();
}

std::string PrintFuzzText(const TPrintLayout& layout, bool show) {
  TFuzzOutput out;
  FUZZ_CHECK(layout.SaveText(&out, 1, show));
  return out.Bytes();
}

// Reads the section after a first ("print") line of `text`.
bool PrintFuzzReadText(TPrintLayout& layout, TMacroBlock& owner, std::string& text) {
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("print"), false);
  if (!reader.NextLine(true)) return false;
  return ReadPrintLayoutText(layout, reader, &owner);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  std::string bytes = in.Rest();
  if (mode & 1) {
    TPrintLayout layout;
    TLocalMemIO stream;
    stream.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
    if (!ReadPrintLayoutBin(layout, &stream)) return 0;
    std::string first = PrintFuzzBinary(layout);
    TPrintLayout back;
    TLocalMemIO again;
    again.Attach(first.data(), static_cast<int32_t>(first.size()));
    FUZZ_CHECK(ReadPrintLayoutBin(back, &again));
    FuzzCheckRewrite(first, PrintFuzzBinary(back), "a binary print layout");
    return 0;
  }
  TMacroBlock owner(nullptr, "S", false);
  TPrintLayout layout;
  PrintFuzzReadText(layout, owner, bytes);
  const bool show = (owner.EditorFlags & efShowPrintZone) != 0;
  std::string first = PrintFuzzText(layout, show);
  TMacroBlock owner2(nullptr, "S", false);
  TPrintLayout back;
  FUZZ_CHECK(PrintFuzzReadText(back, owner2, first));
  FuzzCheckRewrite(first, PrintFuzzText(back, (owner2.EditorFlags & efShowPrintZone) != 0),
                   "a print layout text");
  return 0;
}
