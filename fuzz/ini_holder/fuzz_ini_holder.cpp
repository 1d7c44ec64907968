// The ini holder of model libraries over texts that models take from files
// and users: the text is read, every section and key is read back through
// the service functions, the holder's text read into a second holder gives
// the same text again, and the memory a holder keeps stays proportional to
// its text.
//
// Input: a flag byte (bit 0: upper-cased names), then the text.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

namespace {

// The CR LF separated lines of a name list.
std::vector<std::string> NameLines(const char* text) {
  std::vector<std::string> names;
  std::string all = text ? text : "";
  size_t start = 0;
  while (!all.empty() && start <= all.size()) {
    size_t end = all.find("\r\n", start);
    if (end == std::string::npos) end = all.size();
    names.push_back(all.substr(start, end - start));
    start = end + 2;
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const int32_t upper = in.Byte() & 1;
  const std::string text = in.Rest();

  const size_t heapBefore = FuzzHeapInUse();
  void* holder = zpxINICreateTextHolder(upper);
  FUZZ_CHECK(holder);
  zpxSetObjectStrA(holder, 1, 0, text.c_str());
  const size_t heapAfter = FuzzHeapInUse();
  if (heapBefore && heapAfter > heapBefore)
    FUZZ_CHECK(heapAfter - heapBefore <= 48 * size + 16 * 1024);

  const std::string whole = zpxGetObjectStrA(holder, 9, 0);
  FUZZ_CHECK(whole.size() <= 2 * text.size() + 4);
  for (const std::string& section : NameLines(zpxGetObjectStrA(holder, 10, 0))) {
    // Names with blanks at the ends of the list lose them there.
    if (!zpxINIOpenSectionA(holder, section.c_str())) continue;
    for (const std::string& key : NameLines(zpxGetObjectStrA(holder, 11, 0))) {
      int32_t length = -1;
      const char* value = zpxINIReadStringA(holder, key.c_str(), nullptr, &length);
      if (value) FUZZ_CHECK(length >= 0 && std::string(value).size() == size_t(length));
      zpxINIReadIntA(holder, key.c_str(), 0);
      zpxINIReadDoubleA(holder, key.c_str(), 0);
      const ZPX_WCHAR* wide = zpxINIReadStringW(holder, nullptr, nullptr, &length);
      (void)wide;
    }
    zpxGetObjectStrW(holder, 11, 1);
    zpxGetObjectStrW(holder, 11, -1);
  }

  // The holder's own text reads back to itself.
  void* again = zpxINICreateTextHolder(upper);
  zpxSetObjectStrA(again, 1, 0, whole.c_str());
  FUZZ_CHECK(whole == zpxGetObjectStrA(again, 9, 0));

  // Writes go to the current section only.
  zpxSetObjectStrA(again, 5, 0, "fuzz");
  zpxINIWriteIntA(again, "n", 5);
  FUZZ_CHECK(zpxINIReadIntA(again, "N", 0) == 5);
  zpxSetObjectStrA(again, 6, 0, "FUZZ");
  FUZZ_CHECK(zpxINIReadIntA(again, "n", 7) == 7);
  zpxDeleteObject(again);
  zpxDeleteObject(holder);
  return 0;
}
