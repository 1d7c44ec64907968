// Long identifiers: counting, hexadecimal text and the binary form.
#include <gtest/gtest.h>

#include <string>

#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "foundation/long_uid.h"

namespace {

void SetHex(TLongUID& uid, const std::string& hex) { LongUidFromHex(uid, hex); }

}  // namespace

// The first byte is not counted, and the carry runs to the right: in 09FF02 the FF becomes 01 and
// the 02 becomes 03. If no byte behind the first can take the carry, the result is one byte longer
// and all 01, so 05FFFF gives 01010101. Bytes restart at 01 because 00 would end the string.
TEST(LongUid, Increment) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"", "0101"},       {"0101", "0102"},         {"01FE", "01FF"},
      {"01FF", "010101"}, {"05FFFF", "01010101"},  {"07", "0101"},
      {"09FF02", "090103"},
  };
  for (const auto& c : cases) {
    TLongUID uid;
    SetHex(uid, c.before);
    LongUidIncrement(uid);
    EXPECT_EQ(LongUidToHex(uid), c.after) << c.before;
    EXPECT_EQ(LongUidLength(uid), static_cast<int32_t>(std::string(c.after).size() / 2));
  }
}

TEST(LongUid, HexText) {
  TLongUID uid;
  SetHex(uid, "010A02");
  EXPECT_EQ(LongUidLength(uid), 3);
  EXPECT_EQ(LongUidToHex(uid), "010A02");
  for (const char* bad : {"010A0", "01ZZ", "", "00"}) {
    // A valid value goes in first, so the null afterwards shows that bad text clears the
    // identifier instead of leaving the old one.
    SetHex(uid, "0101");
    SetHex(uid, bad);
    EXPECT_EQ(uid.Chars, nullptr) << bad;
    EXPECT_EQ(LongUidToHex(uid), "");
  }
  // A 00 pair ends the string there.
  SetHex(uid, "0102000304");
  EXPECT_EQ(LongUidToHex(uid), "0102");
  // Lower-case digits read too.
  SetHex(uid, "0aff");
  EXPECT_EQ(LongUidToHex(uid), "0AFF");
}

TEST(LongUid, Assign) {
  TLongUID a, b;
  SetHex(a, "0102");
  LongUidAssign(b, a);
  EXPECT_EQ(LongUidToHex(b), "0102");
  EXPECT_NE(a.Chars, b.Chars);  // an own copy
  TLongUID none;
  LongUidAssign(b, none);
  EXPECT_EQ(b.Chars, nullptr);
  // Assigning to itself must keep the bytes, which freeing the target before copying would
  // destroy.
  LongUidAssign(a, a);
  EXPECT_EQ(LongUidToHex(a), "0102");
}

TEST(LongUid, SaveAndLoad) {
  TLongUID uid, back;
  SetHex(uid, "01FF7F");
  TLocalMemIO io;
  io.Create(0, 0);
  ASSERT_TRUE(LongUidSave(uid, &io));
  ASSERT_TRUE(LongUidSave(back, &io));  // none: the length 0 alone
  // Four bytes of length and three of data, then four for the empty identifier.
  EXPECT_EQ(io.GetPosition(), 4 + 3 + 4);
  io.Seek(0);
  ASSERT_TRUE(LongUidLoad(back, &io));
  EXPECT_EQ(LongUidToHex(back), "01FF7F");
  // back still holds three bytes here, so reading a length of 0 has to clear it.
  ASSERT_TRUE(LongUidLoad(back, &io));
  EXPECT_EQ(back.Chars, nullptr);
}

TEST(LongUid, LoadLimits) {
  // Writes a length that need not match the bytes behind it, then loads from the start. The filler
  // is not 00, so the loaded text is not cut short.
  auto load = [](int32_t length, int32_t bytesPresent, TLongUID& uid) {
    TLocalMemIO io;
    io.Create(0, 0);
    IOWriteInt(&io, length);
    const std::string bytes(static_cast<size_t>(bytesPresent), '\x05');
    if (bytesPresent > 0) io.Write(bytes.data(), bytesPresent);
    io.Seek(0);
    return LongUidLoad(uid, &io);
  };
  TLongUID uid;
  EXPECT_TRUE(load(65536, 65536, uid));
  EXPECT_EQ(LongUidLength(uid), 65536);
  const struct {
    int32_t length, present;
  } refused[] = {{65537, 65537}, {-1, 0}, {INT32_MIN, 0}, {10, 9}, {0x7FFFFFFF, 4}};
  // 65536 is the largest length accepted; 65537 is refused even with all its bytes present, and 10
  // is refused because 9 follow. Each refusal also has to drop the value set just before.
  for (const auto& c : refused) {
    SetHex(uid, "0101");
    EXPECT_FALSE(load(c.length, c.present, uid)) << c.length;
    EXPECT_EQ(uid.Chars, nullptr) << c.length;
  }
  TLocalMemIO empty;
  empty.Create(0, 0);
  EXPECT_FALSE(LongUidLoad(uid, &empty));
}
