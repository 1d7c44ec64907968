// Model-library substitution files ("*.dlleq") as they are found in the
// model-library folder: any bytes are read as a file; every entry must name
// both files and both functions, and the entries then complete references
// whose slots were named by the input too.
//
// Input: a 32-bit file and function and a 64-bit file and function for a
// reference to complete (each ended by a 0 byte), then the file.

#include <string>

#include "execution/dll_function_subst.h"
#include "fuzz_support.h"

namespace {

TDualString FuzzDual(const std::string& text) {
  TDualString s;
  if (!text.empty()) s.SetUtf8(text);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  TDllFunction reference;
  reference.Pair32.File = FuzzDual(in.Text());
  reference.Pair32.Func = FuzzDual(in.Text());
  reference.Pair64.File = FuzzDual(in.Text());
  reference.Pair64.Func = FuzzDual(in.Text());
  TDllFunctionSubstList list;
  list.ReadText(in.Rest());
  for (const TDllFunction& entry : list.Entries())
    FUZZ_CHECK(entry.Pair32.IsComplete() && entry.Pair64.IsComplete());
  for (int platform = -1; platform <= 2; ++platform) {
    bool wildcard = false;
    const int index = list.FindEntry(reference, platform, &wildcard);
    FUZZ_CHECK(index < static_cast<int>(list.Entries().size()));
    FUZZ_CHECK(index == -1 || platform == 0 || platform == 1);
  }
  // Only empty slots are filled; a slot that named something keeps it.
  TDllFunction filled = reference;
  const bool any = list.FillEmptySlots(filled);
  FUZZ_CHECK(any || filled.Equals(reference));
  for (int slot = 0; slot < 2; ++slot) {
    if (reference.Slot(slot).IsSet()) FUZZ_CHECK(filled.Slot(slot).SameAs(reference.Slot(slot)));
  }
  return 0;
}
