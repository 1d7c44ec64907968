// CSV tables over texts that models take from users' files: the text is
// read into a table, every cell is read back, the table's own text read
// into a second table gives the same text again, and the memory a table
// keeps stays proportional to its text.
//
// Input: a flag byte (bits 0-1: the quote character, bits 2-3: the
// delimiter), then the text.

#include <string>

#include "fuzz_support.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

namespace {

// Marks that are no blanks, so that every table text reads back the same.
const char kCsvFuzzQuotes[] = {'"', '\'', '"', '#'};
const char kCsvFuzzDelimiters[] = {',', ';', '|', '"'};

std::string TakenCsvText(const char* text) {
  if (!text) return std::string();
  std::string copy(text);
  zpxFree(const_cast<char*>(text));
  return copy;
}

void* NewFuzzTable(int32_t quote, int32_t delimiter) {
  void* t = zpxCSVCreate();
  FUZZ_CHECK(t);
  zpxSetObjectInt(t, 7, 0, quote);
  zpxSetObjectInt(t, 8, 0, delimiter);
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t flags = in.Byte();
  const char quote = kCsvFuzzQuotes[flags & 3];
  char delimiter = kCsvFuzzDelimiters[(flags >> 2) & 3];
  if (delimiter == quote) delimiter = ',';
  const std::string text = in.Rest();

  const size_t heapBefore = FuzzHeapInUse();
  void* table = NewFuzzTable(quote, delimiter);
  zpxSetObjectStrA(table, 11, 0, text.c_str());
  const size_t heapAfter = FuzzHeapInUse();
  if (heapBefore && heapAfter > heapBefore)
    FUZZ_CHECK(heapAfter - heapBefore <= 64 * size + 16 * 1024);

  const int32_t lines = zpxGetObjectInt(table, 4, 0);
  FUZZ_CHECK(lines >= 0 && size_t(lines) <= text.size() + 1);
  int32_t cells = 0;
  for (int32_t line = 0; line < lines; ++line) {
    const int32_t count = zpxGetObjectInt(table, 5, line);
    FUZZ_CHECK(count >= 0 && count <= zpxGetObjectInt(table, 6, 0));
    cells += count;
    for (int32_t column = 0; column <= count; ++column) {
      const char* cell = zpxCSVGetItemA(table, line, column);
      FUZZ_CHECK(cell);
      FUZZ_CHECK(zpxCSVGetItemW(table, line, column));
      if (column == count) FUZZ_CHECK(*cell == 0);
    }
    TakenCsvText(zpxGetObjectStrA(table, 10, line));
    zpxGetObjectStrW(table, 10, line);
  }
  FUZZ_CHECK(size_t(cells) <= text.size() + lines);

  // The table's own text reads back to itself.
  const std::string whole = TakenCsvText(zpxGetObjectStrA(table, 11, 0));
  void* again = NewFuzzTable(quote, delimiter);
  zpxSetObjectStrA(again, 11, 0, whole.c_str());
  FuzzCheckRewrite(whole, TakenCsvText(zpxGetObjectStrA(again, 11, 0)), "a CSV table text");

  // A line set from its own text keeps its cells.
  if (lines > 0) {
    const std::string first = TakenCsvText(zpxGetObjectStrA(table, 10, 0));
    zpxSetObjectStrA(again, 10, lines + 2, first.c_str());
    FUZZ_CHECK(TakenCsvText(zpxGetObjectStrA(again, 10, lines + 2)) == first);
  }
  zpxDeleteObject(again);
  zpxDeleteObject(table);
  return 0;
}
