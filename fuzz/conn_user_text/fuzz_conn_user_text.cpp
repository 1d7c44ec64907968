// The label editor's short text form as option files keep it: any bytes
// read without harm, and what is read once writes a text that reads back to
// the same state.

#include <string>

#include "connections/conn_user_text_frame_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  TConnUserTextFrameState first;
  first.LoadFromText(in.Rest());
  FUZZ_CHECK(first.AlignmentIndex >= 0 && first.AlignmentIndex <= 2);
  const std::string saved = first.SaveToText();
  TConnUserTextFrameState second;
  second.LoadFromText(saved);
  FuzzCheckRewrite(saved, second.SaveToText(), "a label editor text");
  FUZZ_CHECK(second.ShowText == first.ShowText);
  FUZZ_CHECK(second.AlignmentIndex == first.AlignmentIndex);
  return 0;
}
