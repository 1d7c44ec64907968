#include "platform/page_prefault.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/byte_array_io.h"
#include "foundation/local_mem_io.h"

namespace {

size_t PageSize() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

// The pages of a mapping that are present, one flag each.
std::vector<bool> PresentPages(void* base, size_t pages) {
  std::vector<unsigned char> marks(pages);
  EXPECT_EQ(mincore(base, pages * PageSize(), marks.data()), 0);
  std::vector<bool> present(pages);
  for (size_t i = 0; i < pages; ++i) present[i] = (marks[i] & 1) != 0;
  return present;
}

// Fresh pages of a mapping become present over the range asked for, from
// the page holding its start to the last page it fills; what is there
// already stays as it was.
TEST(PagePrefault, MakesTheRangesPagesPresentAndKeepsWhatTheyHold) {
  const size_t page = PageSize();
  constexpr size_t kPages = 16;
  auto* base = static_cast<uint8_t*>(
      mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(base, MAP_FAILED);
  // Page 2 holds bytes of its own before the range starts in its middle.
  std::memset(base + 2 * page, 0x5a, page);
  if (!PrefaultForWriting(base + 2 * page + 100, 5 * page)) {
    munmap(base, kPages * page);
    GTEST_SKIP() << "the system makes no pages present on request";
  }
  // Pages 2 to 6 are present (the range ends inside page 7, which is not
  // asked for); the others stay fresh.
  const std::vector<bool> present = PresentPages(base, kPages);
  for (size_t i = 0; i < kPages; ++i) EXPECT_EQ(present[i], i >= 2 && i <= 6) << "page " << i;
  for (size_t i = 0; i < page; ++i) ASSERT_EQ(base[2 * page + i], 0x5a) << i;
  for (size_t i = 3 * page; i < 7 * page; ++i) ASSERT_EQ(base[i], 0) << i;

  struct Case {
    void* begin;
    size_t bytes;
  } nothing[] = {{nullptr, page}, {base + 10 * page, 0}, {base + 10 * page + 8, page - 16}};
  for (const Case& c : nothing) EXPECT_FALSE(PrefaultForWriting(c.begin, c.bytes)) << c.bytes;
  EXPECT_FALSE(PresentPages(base, kPages)[10]);
  munmap(base, kPages * page);
}

// Fields of 1 to 60 bytes written to `io` until `bytes` are written, then
// one patched in place far behind the end; what was written, the same way.
std::string WriteFieldsAndPatch(TBaseIO& io, int32_t bytes) {
  std::string expected;
  expected.reserve(size_t(bytes));
  uint32_t x = 12345;
  char field[61];
  while (int32_t(expected.size()) < bytes) {
    x = x * 1103515245u + 12345u;
    const auto n = int32_t(1 + (x >> 16) % 60);
    for (int32_t i = 0; i < n; ++i) field[i] = char('a' + (x >> (i % 24)) % 26);
    EXPECT_TRUE(io.Write(field, n));
    expected.append(field, size_t(n));
  }
  io.Seek(int32_t(expected.size() / 3));
  EXPECT_TRUE(io.Write("PATCH", 5));
  expected.replace(expected.size() / 3, 5, "PATCH");
  return expected;
}

// The large streams make their fresh pages present ahead of the writes
// (the clipboard's array a step at a time, a growing memory stream the
// room each growth adds): the bytes are those written, across the growth
// from a small buffer, into a reserved room, and after seeking back.
TEST(PagePrefault, LargeStreamsHoldWhatWasWritten) {
  struct Case {
    int64_t reserve;
    int32_t bytes;
  } cases[] = {{0, 12 << 20}, {40 << 20, 24 << 20}};
  for (const Case& c : cases) {
    TByteArrayIO io;
    io.Reserve(c.reserve);
    const std::string expected = WriteFieldsAndPatch(io, c.bytes);
    const QByteArray bytes = io.TakeBytes();
    ASSERT_EQ(size_t(bytes.size()), expected.size());
    EXPECT_EQ(0, std::memcmp(bytes.constData(), expected.data(), expected.size())) << c.bytes;
  }
  TLocalMemIO memory;
  memory.CreateAdaptive(256, 256, 0);
  const std::string expected = WriteFieldsAndPatch(memory, 20 << 20);
  ASSERT_GE(size_t(memory.GetSize()), expected.size());
  EXPECT_EQ(0, std::memcmp(memory.Buffer(), expected.data(), expected.size()));
}

}  // namespace
