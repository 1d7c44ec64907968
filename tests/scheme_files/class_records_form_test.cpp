// A class list's binary record read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "scheme/object_class_list.h"
#include "scheme_files/class_records_form.h"

namespace {

std::string Ints(const std::vector<int32_t>& values) {
  TLocalMemIO out;
  out.Create(64, 64);
  for (int32_t v : values) EXPECT_TRUE(IOWriteInt(&out, v));
  return std::string(out.Buffer(), static_cast<size_t>(out.GetPosition()));
}

std::vector<int32_t> Entries(const TObjectClassList& list) {
  std::vector<int32_t> entries;
  for (int32_t i = 0; i < list.Count(); ++i) entries.push_back(list.At(i));
  return entries;
}

TEST(ClassRecordsForm, ClassListDropsEntriesThatNameNoClassAndKeepsItsListOnFailure) {
  const struct {
    std::vector<int32_t> stored;
    bool read;
    std::vector<int32_t> after;  // the list held {9} before
  } cases[] = {
      {{3, 4, -1, 7}, true, {4, 7}},  // a negative entry names no class
      {{0}, true, {}},
      {{2, 5}, false, {9}},        // ends inside the entries
      {{-1}, false, {9}},          // a negative count
      {{1000000, 1}, false, {9}},  // more entries than bytes left
  };
  for (const auto& c : cases) {
    std::string bytes = Ints(c.stored);
    TLocalMemIO in;
    in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
    TObjectClassList list;
    list.Add(9, false);
    EXPECT_EQ(ReadClassListBin(list, &in), c.read) << c.stored.size();
    EXPECT_EQ(Entries(list), c.after) << c.stored.size();
  }
}

}  // namespace
