// The variable sets of model libraries over the description texts that
// models pass: a whole set from a text (with a "struct" heading, a word and
// a "type" value, or a bare list), one variable added by its text, and the
// automatic connections from theirs. Every variable read back answers its
// name, type and default value; the memory a set keeps stays proportional
// to its text.
//
// Input: a selector byte (0 the whole set, 1 the set then one variable
// added at the index of the next byte, 2 the automatic connections), then
// the text.

#include <string>

#include "fuzz_support.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const int32_t selector = in.Byte() % 3;
  const int32_t at = int32_t(in.Byte() % 8) - 1;
  const std::string text = in.Rest();

  const size_t heapBefore = FuzzHeapInUse();
  void* set = zpxVSCreateEditor();
  FUZZ_CHECK(set);
  if (selector == 2) {
    zpxVSCreateAutoConnsByDescrA(set, text.c_str());
    zpxVSFindAutoConnA(set, "x");
    zpxVSFindAutoConnA(set, nullptr);
  } else {
    zpxVSCreateByDescrA(set, text.c_str());
    if (selector == 1) {
      const int32_t added = zpxVSAddVarByDescrA(set, at, text.c_str());
      FUZZ_CHECK(added >= -1);
    }
  }
  const size_t heapAfter = FuzzHeapInUse();
  if (heapBefore && heapAfter > heapBefore)
    FUZZ_CHECK(heapAfter - heapBefore <= 256 * size + 64 * 1024);

  // Every variable answers its parameters and its default value; the
  // indexes are dense from 0.
  int32_t count = 0;
  for (;; ++count) {
    const char* name = nullptr;
    const char* structName = nullptr;
    const char* remark = nullptr;
    char letter = 0;
    int32_t flags = 0, depth = 0;
    if (!zpxVSGetVarParamsA(set, count, &name, &letter, &structName, &flags, &depth, &remark))
      break;
    FUZZ_CHECK(name);
    FUZZ_CHECK(depth >= 0);
    int32_t length = -1;
    if (char* value = zpxVSGetVarDefValueStrA(set, count, &length)) {
      FUZZ_CHECK(length >= 0 && std::string(value).size() == size_t(length));
      zpxFree(value);
    }
    FUZZ_CHECK(count <= int32_t(size) + 1);
  }
  // A second set from the same text reads as many variables.
  void* again = zpxVSCreateEditor();
  if (selector == 0) {
    zpxVSCreateByDescrA(again, text.c_str());
    int32_t second = 0;
    while (zpxVSGetVarParamsA(again, second, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
      ++second;
    FUZZ_CHECK(second == count);
  }
  zpxDeleteObject(again);
  zpxDeleteObject(set);
  return 0;
}
