// The scheme global parameters as scheme files bring them: the
// "schemeglobal" section of a text scheme or the parameters' tail of a
// binary one. Whatever was read must survive both stored forms: saved and
// loaded again in binary it gives the same bytes, and its text form reads
// back to the same text.
//
// Input: a mode byte, then the section's text (its first line is the
// section's keyword line) or the binary block.

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "foundation/utf_codec.h"
#include "fuzz_support.h"
#include "scheme/global_scheme_params.h"
#include "scheme_files/scheme_globals_form.h"

namespace {

std::string SgpSavedBytes(TGlobalSchemeParamsHolder& holder) {
  TFuzzOutput out;
  FUZZ_CHECK(holder.SaveBin(&out));
  return out.Bytes();
}

std::string SgpSavedText(TGlobalSchemeParamsHolder& holder) {
  TFuzzOutput out;
  FUZZ_CHECK(holder.SaveText(&out, 0));
  return out.Bytes();
}

bool SgpIsUtf8(const std::string& text) {
  return text.find('\0') == std::string::npos && UStrToUtf8(Utf8ToUStr(text)) == text;
}

void SgpReadText(std::string text, TGlobalSchemeParamsHolder& holder, bool ansi) {
  TLocalMemIO io;
  io.Attach(text.data(), static_cast<int32_t>(text.size()));
  TTextFileStack reader;
  reader.OpenStream(&io, QStringLiteral("sgp.txt"), ansi);
  if (reader.NextLine(true)) ReadSchemeGlobalsText(holder, reader, false);
}

void CheckSgpRoundTrips(TGlobalSchemeParamsHolder& holder) {
  const std::string bytes = SgpSavedBytes(holder);
  std::string copy = bytes;
  TLocalMemIO in;
  in.Attach(copy.data(), static_cast<int32_t>(copy.size()));
  TGlobalSchemeParamsHolder again;
  FUZZ_CHECK(ReadSchemeGlobalsBin(again, &in));
  FuzzCheckRewrite(bytes, SgpSavedBytes(again), "the scheme global parameters");

  // Text lines are UTF-8: only such names and texts come back.
  for (int32_t i = 0; i < holder.Count(); ++i) {
    TGlobalSchemeParam* p = holder.At(i);
    if (!SgpIsUtf8(p->Name.GetUtf8())) return;
    if (p->Type == 'A' && !SgpIsUtf8(p->StrValue.GetUtf8())) return;
  }
  const std::string text = SgpSavedText(holder);
  TGlobalSchemeParamsHolder fromText;
  SgpReadText(text, fromText, false);
  FUZZ_CHECK(fromText.Count() <= holder.Count());
  // Once written, the text form is stable (doubles keep 12 digits).
  const std::string second = SgpSavedText(fromText);
  TGlobalSchemeParamsHolder third;
  SgpReadText(second, third, false);
  FUZZ_CHECK(SgpSavedText(third) == second);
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
  TGlobalSchemeParamsHolder holder;
  if (mode % 2 == 0) {
    SgpReadText(bytes, holder, (mode & 4) != 0);
  } else {
    TLocalMemIO io;
    io.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
    ReadSchemeGlobalsBin(holder, &io);
  }
  CheckSgpRoundTrips(holder);
  return 0;
}
