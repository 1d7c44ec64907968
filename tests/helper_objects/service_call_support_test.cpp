/*
 * Checks the helpers that carry texts and records between the program and a model. Text results
 * are allocated copies that the caller releases with zpxFree, with the length handed back
 * separately. The other cases cover the size check of a record, the escaping of bytes and the
 * conversion of UTF-16 arguments.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "model_api/record_reach.h"
#include "helper_objects/helper_object.h"
#include "service_api/model_text_results.h"
#include "service_api/zpx_model_api.h"

namespace {

TEST(ServiceCallSupport, OwnedCopiesOfTexts) {
  // With true an empty text comes back as null; with false it is an allocated empty string that
  // still has to be freed.
  EXPECT_EQ(AllocModelUtf8("", true), nullptr);
  int32_t length = -1;
  char* empty = AllocModelUtf8("", false, &length);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], 0);
  EXPECT_EQ(length, 0);
  zpxFree(empty);
  char* copy = AllocModelUtf8("Жук", true, &length);
  EXPECT_STREQ(copy, "Жук");
  // Lengths count units without the terminator: three Cyrillic letters are 6 bytes in UTF-8 but 3
  // units in UTF-16.
  EXPECT_EQ(length, 6);
  zpxFree(copy);
  EXPECT_EQ(AllocModelUtf16OfUtf8("", true), nullptr);
  ZPX_WCHAR* wide = AllocModelUtf16OfUtf8("Жук", true, &length);
  EXPECT_EQ(std::u16string(wide), u"Жук");
  EXPECT_EQ(length, 3);
  zpxFree(wide);
  zpxFree(nullptr);
}

TEST(ServiceCallSupport, RecordSizeCoversAField) {
  // The field ends at 96 + 4 = 100, so a record of 99 bytes does not cover it.
  ASSERT_EQ(offsetof(ZPX_SGPDATA, Exists), 96u);
  const struct {
    int32_t ServSize;
    bool Covered;
  } cases[] = {{100, true}, {99, false}, {104, true}, {0, false}, {-1, false}};
  for (const auto& c : cases)
    EXPECT_EQ(ServStructHasField(c.ServSize, offsetof(ZPX_SGPDATA, Exists), 4), c.Covered)
        << c.ServSize;
}

// The escaping of non-ASCII bytes for C string literals, as models reach it.
TEST(ServiceCallSupport, HighCharsEscaped) {
  // A \x escape in C takes in every hex digit that follows, so "1" and "a" after an escaped byte
  // are escaped too. The "-" ends the run and the "2" stays plain.
  const struct {
    const char* Text;
    const char* Escaped;  // null: no text comes back
  } cases[] = {
      {"x\xD0\x90" "1a-2", "x\\xD0\\x90\\x31\\x61-2"},
      {"a1", "a1"},
      {nullptr, nullptr},
  };
  for (const auto& c : cases) {
    int32_t length = -1;
    char* out = zpxProcessTextA(c.Text, 17, &length);
    if (!c.Escaped) {
      EXPECT_EQ(out, nullptr);
      EXPECT_EQ(length, 0);
      continue;
    }
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(out, c.Escaped);
    EXPECT_EQ(length, int32_t(std::strlen(c.Escaped)));
    zpxFree(out);
  }
}

TEST(ServiceCallSupport, Utf16ArgumentsAsUtf8) {
  EXPECT_EQ(WStrToUtf8(nullptr), "");
  EXPECT_EQ(WStrToUtf8(u""), "");
  EXPECT_EQ(WStrToUtf8(u"aЖ"), "aЖ");
  // A low surrogate without its high half has no UTF-8 form and becomes "_".
  const char16_t lone[] = {0xDC00, u'x', 0};
  EXPECT_EQ(WStrToUtf8(lone), "_x");
}

}  // namespace
