// Type texts models hand in (one line per matrix level, then the element's
// line). What a text describes, written again by the type-text writer,
// reads back to the same description.
//
// Input: the text.

#include <string>

#include "fuzz_support.h"
#include "service_api/var_type_texts.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const std::string text = in.Rest();
  TVarTypeTextParams params;
  if (!ParseVarTypeText(text, params)) return 0;
  FUZZ_CHECK(params.Depth >= 0);
  FUZZ_CHECK(params.HasStructName == (params.Letter == '{'));
  // A structure's name is any line, which may itself read as a level word;
  // an element line naming a level ("массив") reads as the matrix letter,
  // whose own name is the level word again, so it writes no element line:
  // only plain element types are checked for the round trip.
  if (params.Letter == '{' || params.Letter == 'M' || params.Letter == 0 || params.Depth > 64)
    return 0;
  const std::string again =
      VarTypeTextByParams(params.Letter, nullptr, params.Flags, params.Depth);
  // A letter without a display name writes no element line.
  const size_t lastLine = again.rfind('\n');
  if (again.substr(lastLine == std::string::npos ? 0 : lastLine + 1).empty()) return 0;
  TVarTypeTextParams back;
  FUZZ_CHECK(ParseVarTypeText(again, back));
  FUZZ_CHECK(back.Letter == params.Letter);
  FUZZ_CHECK(back.Depth == params.Depth);
  FUZZ_CHECK(back.Flags == params.Flags);
  return 0;
}
