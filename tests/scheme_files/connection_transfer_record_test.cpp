// The record of a connection or bus in the scheme transfer stream: the kind
// code, the ids, the length and the text form.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "connections/conn_point.h"
#include "connections/plain_connection.h"
#include "foundation/local_mem_io.h"
#include "scheme/macro_block.h"
#include "scheme_files/connection_transfer_record.h"
#include "tests/connections/conn_test_support.h"

namespace {

// Copies the bytes with memcpy because the offsets used below (1, 5 and 9) need not be aligned for
// a uint32_t. The number is taken in the host's byte order, and the caller must know that four
// bytes follow the offset.
uint32_t StreamUInt(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

TEST(ConnectionTransferRecord, FramesTheTextForm) {
  struct TCase {
    bool Bus;
    const char* Path;
    uint8_t Code;
  };
  const TCase cases[] = {{false, ":S", 32}, {true, ":S", 33}, {false, "", 32}};
  for (const TCase& k : cases) {
    SCOPED_TRACE(std::string(k.Bus ? "bus" : "connection") + " at '" + k.Path + "'");
    TMacroBlock root(nullptr, "", false);
    auto* s = new TMacroBlock(&root, "S", false);
    auto* c = static_cast<TPlainConnection*>(CreateConnectionOfKind(s, k.Bus ? cnkBus : cnkPlain));
    c->Points.push_back(std::make_unique<TConnInternalPoint>(1, 2));
    TTestSink sink;
    TLocalMemIO scratch;
    ASSERT_TRUE(WriteConnectionTransferRecord(*c, &sink.io, k.Path, scratch));
    const std::string bytes = sink.Bytes();
    // The fixed part is 13 bytes: one for the kind code and three numbers of four bytes each. It
    // is asserted first so that the reads at fixed offsets stay inside the string.
    ASSERT_GE(bytes.size(), 13u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), k.Code);
    EXPECT_NE(c->Id, 0u);  // given on the way
    EXPECT_EQ(StreamUInt(bytes, 1), c->Id);
    EXPECT_NE(s->Id, 0u);
    EXPECT_EQ(StreamUInt(bytes, 5), s->Id);
    const uint32_t length = StreamUInt(bytes, 9);
    // The length counts the text alone, so it and the 13 bytes before it must account for the
    // whole record, with nothing after the text.
    ASSERT_EQ(bytes.size(), 13u + length);
    const std::string text = bytes.substr(13);
    const bool hasParentLine = text.rfind("parent \":S\"\r\n", 0) == 0;
    // The parent line depends on the path: it opens the text for ":S" and is absent for the empty
    // path.
    EXPECT_EQ(hasParentLine, std::string(k.Path) == ":S") << text;
    EXPECT_NE(text.find(k.Bus ? "bus" : "conn"), std::string::npos) << text;
    EXPECT_NE(text.find("begin"), std::string::npos) << text;
  }
  // Without a parent the parent id is 0.
  TPlainConnection loose(nullptr);
  TTestSink sink;
  TLocalMemIO scratch;
  ASSERT_TRUE(WriteConnectionTransferRecord(loose, &sink.io, ":S", scratch));
  EXPECT_EQ(StreamUInt(sink.Bytes(), 5), 0u);
  // A search from the end limited to position 0 can match only at the start, so this says the text
  // does not open with a parent line, even though a path was passed.
  EXPECT_EQ(sink.Bytes().substr(13).rfind("parent", 0), std::string::npos);
}

}  // namespace
