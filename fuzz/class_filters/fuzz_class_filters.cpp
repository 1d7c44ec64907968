// The "classfilters" section of scheme texts: the scheme's class filters
// with their options and nested conditions. Whatever was read writes a
// text that reads back to the same text.
//
// Input: a mode byte (bit 0: read the text as 8-bit), then the section's
// text (its first line is the section's keyword line).

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "fuzz_support.h"
#include "scheme/class_filters_list.h"
#include "scheme_files/class_filters_form.h"
#include "tests/common/fake_scheme_program_services.h"

namespace {

// False when the reader gave up on the section.
bool CfReadText(std::string text, TClassFiltersList& list, bool ansi) {
  TLocalMemIO io;
  io.Attach(text.data(), static_cast<int32_t>(text.size()));
  TTextFileStack reader;
  reader.OpenStream(&io, QStringLiteral("filters.txt"), ansi);
  return !reader.NextLine(true) || ReadClassFiltersText(list, reader);
}

std::string CfWrittenText(TClassFiltersList& list) {
  TFuzzOutput out;
  FUZZ_CHECK(list.WriteText(&out, 0));
  return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  static TFakeSchemeProgramServices services({.ClassesOn = true, .FiltersOn = true});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  TClassFiltersList list;
  CfReadText(in.Rest(), list, (mode & 1) != 0);
  const std::string text = CfWrittenText(list);
  TClassFiltersList again;
  FUZZ_CHECK(CfReadText(text, again, false));
  FUZZ_CHECK(again.Count() == list.Count());
  FuzzCheckRewrite(text, CfWrittenText(again), "the class filters section");
  return 0;
}
