/*
 * Runs two tables of cases against plain functions: one passes a copy-data message on to a
 * callback for a single range of codes, the other writes text as a C string, with optional quotes
 * and a remark.
 */
#include "shell/main_window_messages.h"

#include <gtest/gtest.h>

#include "shell/c_string_coding.h"

namespace {

TEST(CopyData, OnlyTheRunningCopiesRangeReachesTheControl) {
  struct Case {
    // The callback gets dwData less 0x1000000: 0x1000005 arrives as 5 and 0x1FFFFFF as 0xFFFFFF.
    // 0xFFFFFF and 0x2000000 lie just outside the range, so the callback is not run and the result
    // is 0.
    uint32_t dwData;
    bool called;
    uint32_t code;
  } cases[] = {
      {0x1000005u, true, 5},
      {0x1000000u, true, 0},
      {0x1FFFFFFu, true, 0xFFFFFF},
      {0x2000000u, false, 0},
      {0xFFFFFFu, false, 0},
      {0u, false, 0},
  };
  for (const Case& c : cases) {
    bool called = false;
    uint32_t code = 0;
    const intptr_t result = HandleCopyData(c.dwData, "x", 1, [&](uint32_t n, const void*, uint32_t) {
      called = true;
      code = n;
      return intptr_t(42);
    });
    EXPECT_EQ(called, c.called) << std::hex << c.dwData;
    EXPECT_EQ(result, c.called ? 42 : 0);
    if (c.called) { EXPECT_EQ(code, c.code); }
  }
  // A code in range with a null callback gives 0, the same result as a code out of range.
  EXPECT_EQ(HandleCopyData(0x1000005u, nullptr, 0, nullptr), 0);
}

// A hex escape in C takes in every hex digit that follows it. The 1 after é is therefore coded as
// \x31 too, while the space after the Russian word ends the escape and lets its 1 stay plain.
TEST(CStringCoding, EscapesHighBytesQuotesAndComments) {
  struct Case {
    const char* in;
    bool quotes, remark;
    const char* out;
  } cases[] = {
      {"Привет 1", false, false,
       "\\xD0\\x9F\\xD1\\x80\\xD0\\xB8\\xD0\\xB2\\xD0\\xB5\\xD1\\x82 1"},
      {"é1", false, false, "\\xC3\\xA9\\x31"},
      {"  plain 1  ", true, true, "\"plain 1\""},  // nothing escaped: no comment
      {"é", false, true, "\\xC3\\xA9 /* é */"},
      {"é", true, true, "\"\\xC3\\xA9\" /* \"é\" */"},
      {"   ", true, true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeTextForC(c.in, c.quotes, c.remark), c.out) << c.in;
}

}  // namespace
