// Subsystem and block bodies of text schemes and block files: the tree read
// from any text must write out, and what it writes must read back to the
// same text.
//
// Input: a mode byte (bit 0 keep ids, bit 1 legacy 8-bit text, bit 2 report
// renames), then the text, which starts at the head line of the root.

#include <string>

#include "fuzz_scheme_text.h"
#include "fuzz_support.h"
#include "variables/builtin_var_kinds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  RegisterBuiltInVarKinds();
  FuzzInstallSchemeServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  std::string text = in.Rest();
  FuzzInstallSchemeServices();

  TLoadParameters params;
  params.KeepIds = (mode & 1) != 0;
  params.ReportRenames = (mode & 4) != 0;
  auto root = FuzzReadSchemeText(text, (mode & 2) != 0, params);
  const std::string written = FuzzWriteSchemeText(*root);

  // What was written is read back to the same tree.
  std::string again = written;
  TLoadParameters keep;
  keep.KeepIds = true;
  auto second = FuzzReadSchemeText(again, false, keep);
  FuzzCheckRewrite(written, FuzzWriteSchemeText(*second), "a scheme text");
  return 0;
}
