// The connection records undo images keep beside a bus or a block: which
// connections they hold and how they read back over the live ones.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme_files/connection_binary_format.h"
#include "scheme_files/connection_binary_subsets.h"

namespace {

// A connection whose points are the names of what it joins ("#7" is the
// bus with runtime id 7); its binary form is its layer and the names.
class TNamedEndsConnection : public TConnection {
 public:
  TNamedEndsConnection(TMacroBlock* parent, int32_t kind) : TConnection(parent), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }
  int32_t PointCount() const override { return int32_t(Ends.size()); }
  bool SaveBin(TBaseIO* s, int32_t) override {
    if (!IOWriteInt(s, LayerId) || !IOWriteInt(s, int32_t(Ends.size()))) return false;
    for (const std::string& end : Ends)
      if (!IOWriteUtf8(s, end)) return false;
    return true;
  }
  bool LoadBin(TBaseIO* s, int32_t, void*, TLoadParameters&) override {
    int32_t n = 0;
    if (!IOReadInt(s, LayerId) || !IOReadInt(s, n) || n < 0 || n > IOBytesLeft(s) / 4)
      return false;
    Ends.assign(size_t(n), std::string());
    for (std::string& end : Ends)
      if (!IOReadUtf8(s, end)) return false;
    return true;
  }
  bool AttachedToBlock(const std::string& name) const override {
    for (const std::string& end : Ends)
      if (end == name) return true;
    return false;
  }
  bool AttachedToBus(int32_t busId) const override {
    return AttachedToBlock("#" + std::to_string(busId));
  }
  std::vector<std::string> Ends;

 private:
  int32_t kind_;
};

std::string Bytes(const std::function<bool(TBaseIO*)>& write) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(write(&out));
  return std::string(out.Buffer() ? out.Buffer() : "", size_t(out.GetPosition()));
}

// The runtime ids the records name, in order; `counted` tells whether a
// count was written at all.
std::vector<int32_t> RecordIds(const std::string& bytes, bool& counted) {
  std::vector<int32_t> ids;
  counted = !bytes.empty();
  if (!counted) return ids;
  std::string copy = bytes;
  TLocalMemIO in;
  in.Attach(copy.data(), int32_t(copy.size()));
  int32_t count = 0;
  EXPECT_TRUE(IOReadInt(&in, count));
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    uint8_t kind = 0;
    TNamedEndsConnection record(nullptr, cnkPlain);
    TLoadParameters params;
    EXPECT_TRUE(IOReadInt(&in, id) && IOReadByte(&in, kind) &&
                LoadBin(record, &in, 0, nullptr, params));
    ids.push_back(id);
  }
  EXPECT_EQ(IOBytesLeft(&in), 0);
  return ids;
}

bool ReadOver(TMacroBlock& subsystem, std::string bytes) {
  TLocalMemIO in;
  in.Attach(bytes.data(), int32_t(bytes.size()));
  TLoadParameters params;
  return LoadConnsOverBin(subsystem, &in, params);
}

TEST(ConnectionBinarySubsets, ByBusAndByBlock) {
  TMacroBlock root(nullptr, "", false);
  new TBlock(&root, "A");
  new TBlock(&root, "B");
  auto* ab = new TNamedEndsConnection(&root, cnkPlain);
  ab->Ends = {"A", "B"};
  auto* onBus = new TNamedEndsConnection(&root, cnkPlain);
  onBus->Ends = {"#7", "B"};
  auto* lone = new TNamedEndsConnection(&root, cnkPlain);
  lone->Ends = {"A"};  // one point: never part of a subset
  struct TCase {
    const char* what;
    std::function<bool(TBaseIO*)> write;
    bool counted;
    std::vector<int32_t> ids;
  };
  const TCase cases[] = {
      {"block A", [&](TBaseIO* s) { return SaveConnsByTestBin(root, s, "A", 0); }, true,
       {ab->RuntimeId}},
      {"block B", [&](TBaseIO* s) { return SaveConnsByTestBin(root, s, "B", 0); }, true,
       {ab->RuntimeId, onBus->RuntimeId}},
      // By block, none is still a count of 0.
      {"block C", [&](TBaseIO* s) { return SaveConnsByTestBin(root, s, "C", 0); }, true,
       {}},
      {"bus 7", [&](TBaseIO* s) { return SaveSelectedConnsBin(root, s, 7, 0); }, true,
       {onBus->RuntimeId}},
      // By bus, none writes nothing at all.
      {"bus 8", [&](TBaseIO* s) { return SaveSelectedConnsBin(root, s, 8, 0); }, false, {}},
  };
  for (const TCase& c : cases) {
    bool counted = false;
    EXPECT_EQ(RecordIds(Bytes(c.write), counted), c.ids) << c.what;
    EXPECT_EQ(counted, c.counted) << c.what;
  }
}

TEST(ConnectionBinarySubsets, ReadBackOverTheConnectionsWithTheirIds) {
  TMacroBlock root(nullptr, "", false);
  auto* ab = new TNamedEndsConnection(&root, cnkPlain);
  ab->Ends = {"A", "B"};
  auto* bus = new TNamedEndsConnection(&root, cnkBus);
  bus->Ends = {"A", "C"};
  const std::string both = Bytes([&](TBaseIO* s) { return SaveConnsByTestBin(root, s, "A", 0); });
  ab->Ends = {"X", "Y"};
  bus->Ends = {"Z", "Z"};
  ASSERT_TRUE(ReadOver(root, both));
  EXPECT_EQ(ab->Ends, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(bus->Ends, (std::vector<std::string>{"A", "C"}));

  // A record whose connection is gone, or is now of another kind, or that
  // is cut short fails the read.
  TMacroBlock other(nullptr, "", false);
  auto* stranger = new TNamedEndsConnection(&other, cnkPlain);
  stranger->RuntimeId = ab->RuntimeId + bus->RuntimeId + 100;
  EXPECT_FALSE(ReadOver(other, both)) << "missing id";
  TMacroBlock swapped(nullptr, "", false);
  auto* plain = new TNamedEndsConnection(&swapped, cnkPlain);
  plain->RuntimeId = bus->RuntimeId;
  const std::string onlyBus = Bytes([&](TBaseIO* s) {
    return IOWriteInt(s, 1) && IOWriteInt(s, bus->RuntimeId) && IOWriteByte(s, uint8_t(cnkBus)) &&
           SaveBin(*bus, s, 0);
  });
  EXPECT_FALSE(ReadOver(swapped, onlyBus)) << "other kind";
  EXPECT_FALSE(ReadOver(root, both.substr(0, both.size() - 2))) << "cut short";
}

// A line between the ends given ("A" a block's end, "" a free point).
TPlainConnection* PlainLine(TMacroBlock& root, const std::vector<std::string>& ends) {
  auto* c = new TPlainConnection(&root);
  for (size_t i = 0; i < ends.size(); ++i) {
    const int32_t x = int32_t(i) * 40;
    if (ends[i].empty())
      c->AddPoint(std::make_unique<TConnInternalPoint>(x, 20));
    else
      c->AddPoint(std::make_unique<TConnBlockPoint>(x, 0, ends[i], i ? "u" : "y"));
    if (i) c->AddSegment(std::make_unique<TConnLine>(int32_t(i) - 1, int32_t(i)), false);
  }
  c->EnsureId();
  return c;
}

// Among many real lines only those with an end at the block are saved,
// each once and in the subsystem's order, also after ends changed blocks.
TEST(ConnectionBinarySubsets, ByBlockAmongManyRealLines) {
  TMacroBlock root(nullptr, "", false);
  for (const char* name : {"A", "B", "C"}) new TBlock(&root, name);
  std::vector<TConnection*> lines;
  lines.push_back(PlainLine(root, {"B", "C"}));
  lines.push_back(PlainLine(root, {"A", "B"}));
  lines.push_back(PlainLine(root, {"C", "", "B"}));
  lines.push_back(PlainLine(root, {"A", "", "A"}));  // both ends at A
  lines.push_back(PlainLine(root, {"A"}));           // one point: never saved
  lines.push_back(PlainLine(root, {"C", "B"}));
  lines.push_back(PlainLine(root, {"B", "", "A"}));
  auto* unlisted = new TNamedEndsConnection(&root, cnkPlain);  // lists no names
  unlisted->Ends = {"B", "A"};
  lines.push_back(unlisted);
  for (int i = 0; i < 12; ++i) lines.push_back(PlainLine(root, {"B", "C"}));
  lines.push_back(PlainLine(root, {"", "A"}));
  const auto expected = [&](const std::vector<size_t>& chosen) {
    return Bytes([&](TBaseIO* s) {
      if (!IOWriteInt(s, int32_t(chosen.size()))) return false;
      for (size_t i : chosen)
        if (!IOWriteInt(s, lines[i]->RuntimeId) || !IOWriteByte(s, uint8_t(lines[i]->GetKind())) ||
            !SaveBin(*lines[i], s, 0))
          return false;
      return true;
    });
  };
  const auto saved = [&](const char* name) {
    return Bytes([&](TBaseIO* s) { return SaveConnsByTestBin(root, s, name, 0); });
  };
  EXPECT_EQ(saved("A"), expected({1, 3, 6, 7, 20}));
  EXPECT_EQ(saved("C"), expected({0, 2, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  // The first line's end at C moves to A, the second's end at A to C.
  static_cast<TConnBlockPoint*>(static_cast<TPlainConnection*>(lines[0])->Point(1))
      ->SetBlockName("A");
  static_cast<TConnBlockPoint*>(static_cast<TPlainConnection*>(lines[1])->Point(0))
      ->SetBlockName("C");
  EXPECT_EQ(saved("A"), expected({0, 3, 6, 7, 20}));
  EXPECT_EQ(saved("C"), expected({1, 2, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

}  // namespace
