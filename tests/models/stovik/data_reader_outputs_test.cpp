// A data reader block taking the results a state graph's leader sends it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chain_mmmn.h"
#include "chain_records.h"
#include "data_reader_outputs.h"
#include "fake_host.h"
#include "service_table.h"
#include "value_area.h"
#include "var_tables.h"

using namespace stovik;

namespace {

// Offsets of the reader's variables (its table laid out).
constexpr int32_t kReady = 1, kPOut = 19, kP = 20, kTEndOut = 79, kTEnd = 80;

// A matrix cell of the fake program holding `values` as 1 × n.
struct FakeMatrixCell {
  explicit FakeMatrixCell(const std::vector<double>& values) {
    const int32_t rows = 1, cols = static_cast<int32_t>(values.size());
    char* buffer = static_cast<char*>(std::calloc(1, 8 + 8 * values.size()));
    std::memcpy(buffer, &rows, 4);
    std::memcpy(buffer + 4, &cols, 4);
    std::memcpy(buffer + 8, values.data(), 8 * values.size());
    std::memcpy(cell, &buffer, sizeof buffer);
  }
  ~FakeMatrixCell() {
    char* buffer;
    std::memcpy(&buffer, cell, sizeof buffer);
    std::free(buffer);
  }
  char cell[16] = {};
};

class StovikDataReader : public ::testing::Test {
 protected:
  void SetUp() override {
    BindLibraryToFakeHost();
    VarTableLayout(DataGetVarTable(), 0, 0);
    outputs_[1] = {5, 4, true};    // p
    outputs_[5] = {13, 12, true};  // tend
    for (int k : {0, 2, 3, 4, 6}) outputs_[k] = {3 + 2 * k, 2 + 2 * k, false};
    ASSERT_EQ(DataGetVarTable()[5].Offset, kP);
    ASSERT_EQ(DataGetVarTable()[13].Offset, kTEnd);
  }
  void TearDown() override {
    char* buffer;
    std::memcpy(&buffer, area_.data() + kP, sizeof buffer);
    std::free(buffer);
  }
  TCalcDataRecord Record(int32_t flags, void* p, double tEnd) {
    TCalcDataRecord record;
    std::memset(&record, 0, sizeof record);
    record.Size = 72;
    record.Flags = flags;
    record.A = record.TP = record.Calc = reinterpret_cast<void*>(0x1);  // never read
    record.P = p;
    record.TStart = 1;
    record.TEnd = tEnd;
    record.TDur = 2;
    return record;
  }
  std::vector<char> area_ = std::vector<char>(97, 0);
  TDataReaderOutput outputs_[kDataReaderOutputs];
  int block_ = 0;
};

}  // namespace

TEST_F(StovikDataReader, OnlyPresentOutputsThatChangedAreWritten) {
  FakeMatrixCell p({0.25, 0.75});
  TCalcDataRecord record = Record(2 + 16 + 32 + 64, p.cell, 3.5);
  Host.CalcRunning = true;
  EXPECT_EQ(ApplyCalcData(&record, &block_, area_.data(), outputs_, true), (1u << 1) | (1u << 5));
  int32_t count = 0;
  const double* values = VarArrayData(area_.data() + kP, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(values[1], 0.75);
  EXPECT_EQ(AreaGet<double>(area_.data(), kTEnd), 3.5);
  EXPECT_TRUE(AreaFlag(area_.data(), kPOut));
  EXPECT_TRUE(AreaFlag(area_.data(), kTEndOut));
  EXPECT_TRUE(AreaFlag(area_.data(), kReady));
  // While the calculation runs the program carries the outputs on.
  EXPECT_EQ(Host.OutputActivations, 0);
  EXPECT_TRUE(Host.ConnectedCalls.empty());

  // The same results again: nothing is written, nothing passed on.
  std::memset(area_.data() + kReady, 0, 1);
  Host.CalcRunning = false;
  EXPECT_EQ(ApplyCalcData(&record, &block_, area_.data(), outputs_, true), 0u);
  EXPECT_FALSE(AreaFlag(area_.data(), kReady));
  EXPECT_EQ(Host.OutputActivations, 0);
  EXPECT_TRUE(Host.ConnectedCalls.empty());
}

TEST_F(StovikDataReader, WhileEditingAChangeTravelsOn) {
  Chain_MMmN(ZPX_BFM_INIT, nullptr, nullptr);  // nothing without a record
  ZPX_BLOCKDATA chainRecord{};
  Chain_MMmN(ZPX_BFM_INIT, &chainRecord, nullptr);  // registers the control-value function
  FakeMatrixCell p({1.0});
  TCalcDataRecord record = Record(2 + 32, p.cell, 4.0);
  EXPECT_EQ(ApplyCalcData(&record, &block_, area_.data(), outputs_, true), (1u << 1) | (1u << 5));
  EXPECT_EQ(Host.OutputActivations, 1);
  const int32_t id = ControlValueChangedFunctionId;
  EXPECT_EQ(Host.ConnectedCalls, (std::vector<std::pair<int32_t, int32_t>>{{id, 5}, {id, 13}}));
  // A block without chain data only transfers its outputs.
  Host.ConnectedCalls.clear();
  record.TEnd = 5.0;
  EXPECT_EQ(ApplyCalcData(&record, &block_, area_.data(), outputs_, false), 1u << 5);
  EXPECT_EQ(Host.OutputActivations, 2);
  EXPECT_TRUE(Host.ConnectedCalls.empty());
  Chain_MMmN(ZPX_BFM_CLEANUP, &chainRecord, nullptr);
}

TEST_F(StovikDataReader, ShortRecordsAreReadOnlyAsFarAsTheyReach) {
  struct Case {
    int32_t Size;
    uint32_t Copied;
  };
  // Size 48 reaches the last pointer only; 64 reaches tend but not tdur.
  const Case cases[] = {{40, 0}, {47, 0}, {48, 1u << 1}, {63, 1u << 1}, {64, (1u << 1) | (1u << 5)},
                        {72, (1u << 1) | (1u << 5)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Size);
    TearDown();
    area_.assign(97, 0);
    FakeMatrixCell p({0.5});
    TCalcDataRecord record = Record(2 + 32, p.cell, 6.0);
    record.Size = c.Size;
    // Only the bytes the size names are handed over.
    std::vector<char> sent(reinterpret_cast<char*>(&record),
                           reinterpret_cast<char*>(&record) + c.Size);
    EXPECT_EQ(ApplyCalcData(sent.data(), &block_, area_.data(), outputs_, false), c.Copied);
  }
  EXPECT_EQ(ApplyCalcData(nullptr, &block_, area_.data(), outputs_, false), 0u);
}
