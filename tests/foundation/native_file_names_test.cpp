// File names as bytes: every byte string comes back unchanged through the
// text the program holds, valid UTF-8 reads as itself, and messages show
// the bytes that are not UTF-8 escaped.
#include "platform/native_file_names.h"

#include <gtest/gtest.h>

namespace {

TEST(NativeFileNames, BytesComeBackUnchangedAndAreShownEscaped) {
  const struct {
    QByteArray bytes;
    bool utf8;
    const char* shown;
  } cases[] = {
      {"plain.txt", true, "plain.txt"},
      {"\xd1\x81\xd1\x85\xd0\xb5\xd0\xbc\xd0\xb0.txt", true, "\xd1\x81\xd1\x85\xd0\xb5\xd0\xbc\xd0\xb0.txt"},
      {"\xf0\x9f\x98\x80", true, "\xf0\x9f\x98\x80"},  // beyond the BMP: a surrogate pair
      {"caf\xe9.txt", false, "caf\\xe9.txt"},
      {"\xff\xfe.txt", false, "\\xff\\xfe.txt"},
      {"dir\x80/s.txt", false, "dir\\x80/s.txt"},
      {"\xc0\xaf", false, "\\xc0\\xaf"},                  // an overlong '/'
      {"\xed\xb2\x80", false, "\\xed\\xb2\\x80"},          // an encoded surrogate
      {"\xf4\x90\x80\x80", false, "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"ab\xe2\x82", false, "ab\\xe2\\x82"},              // cut short at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const QString name = FileNameFromNative(c.bytes);
    EXPECT_EQ(NativeFileName(name), c.bytes);
    EXPECT_EQ(HoldsNonUtf8Bytes(name), !c.utf8);
    if (c.utf8) EXPECT_EQ(name, QString::fromUtf8(c.bytes));
    EXPECT_EQ(ShownFileName(name), c.shown);
  }
  EXPECT_EQ(FileNameFromNative(static_cast<const char*>(nullptr)), QString());
}

}  // namespace
