// Sizes that come from outside input (stored records, value forms, typed
// and stored texts, structure type files) are bounded by MaxVarValueBytes
// and MaxExpandedStructVars before anything is allocated: a few bytes can
// neither exhaust memory nor keep the loader busy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/binary_values.h"
#include "interface_texts/message_boxes.h"
#include "struct_test_support.h"
#include "variables/struct_holder.h"
#include "variables/value_limits.h"

namespace {

class ValueLimits : public StructKinds {
 protected:
  void SetUp() override {
    StructKinds::SetUp();
    boxes = 0;
    SetMessageBoxPresenter(&CountBox);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    StructKinds::TearDown();
  }
  static int CountBox(const QString&, const QString&, int) {
    ++boxes;
    return 1;
  }
  static inline int boxes = 0;
};

std::unique_ptr<TArrayVar> Matrix(const std::string& type, int32_t rows, int32_t columns) {
  size_t position = 0;
  std::unique_ptr<TArrayVar> m(static_cast<TArrayVar*>(VarFromTypeString(type, position)));
  m->DefRows = rows;
  m->DefColumns = columns;
  return m;
}

// A matrix cell, released when done.
struct TMatrixCell {
  explicit TMatrixCell(TVar& var) : var_(var) { var_.InitValue(cell); }
  ~TMatrixCell() { var_.ReleaseValue(cell); }
  int32_t Rows() const {
    int32_t rows = 0;
    MatrixDims(cell, &rows, nullptr);
    return rows;
  }
  alignas(8) unsigned char cell[16] = {};
  TVar& var_;
};

}  // namespace

TEST_F(ValueLimits, TheLimitsAndTheirArithmetic) {
  EXPECT_EQ(MaxVarValueBytes, 256 * 1024 * 1024);
  EXPECT_EQ(MaxExpandedStructVars, 1'000'000);
  EXPECT_EQ(SaturatingMul(int64_t{1} << 40, int64_t{1} << 40), INT64_MAX);
  EXPECT_EQ(SaturatingAdd(INT64_MAX, 1), INT64_MAX);
  // Defaults count the cell, the block and the elements' own defaults.
  auto outer = Matrix("MMD", 2, 3);
  static_cast<TArrayVar*>(outer->Element)->DefRows = 4;
  static_cast<TArrayVar*>(outer->Element)->DefColumns = 5;
  EXPECT_EQ(outer->DefaultValueBytes(), 16 + 8 + 6 * (16 + 8 + 20 * 8));
  EXPECT_EQ(outer->ExpandedVarCount(), 3);
}

TEST_F(ValueLimits, SizesInTextsAreRefused) {
  struct Case {
    const char* type;
    std::string text;
    bool fits;
  } cases[] = {
      {"MC", "[1,2147483000]", false},  // 2 GiB of chars: within 32 bits, beyond the limit
      {"MA", "[1000,1000] " + std::string(300, 'x'), false},  // a copy of the text per element
      {"MA", "[100,100] " + std::string(300, 'x'), true},
      {"MD", "[16383,16383]", false},
      {"MD", "[1,40000000] 1", false},
      {"MMD", "[1,16] [4096,4096] 0", false},  // each element's default is 128 MiB
      {"MD", "[2,3] 1.5", true},
      {"MMD", "[2,2] [3,3] 0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.text.substr(0, 40));
    // A typed value text: nothing changes and the user is told.
    auto typed = Matrix(c.type, 0, 0);
    TMatrixCell value(*typed);
    boxes = 0;
    typed->ParseValue(value.cell, c.text);
    EXPECT_EQ(value.Rows() > 0, c.fits);
    EXPECT_EQ(boxes, c.fits ? 0 : 1);

    // A default text: refused and counted, the old default stays.
    auto var = Matrix(c.type, 1, 1);
    const uint64_t refusals = ValueLimitRefusals();
    var->ParseDefaultText(c.text);
    EXPECT_EQ(ValueLimitRefusals() == refusals, c.fits);
    if (!c.fits) {
      EXPECT_EQ(var->DefRows, 1);
    }
    EXPECT_LE(var->DefaultValueBytes(), MaxVarValueBytes);
  }
}

TEST_F(ValueLimits, ItemsOfAValueTextCountTogether) {
  // Every item fits on its own (64 MiB), five together do not.
  std::string items;
  for (int k = 0; k < 5; ++k) items += std::string(k ? ", " : "") + "[8192,1024]";
  struct Case {
    const char* type;
    std::string text;
  } cases[] = {
      {"MMD", "{{" + items + "}}"},
      {"{MDMDMDMDMD}", "{" + items + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    size_t position = 0;
    std::unique_ptr<TVar> var(VarFromTypeString(c.type, position));
    ASSERT_TRUE(var);
    alignas(8) unsigned char cell[16] = {};
    var->InitValue(cell);
    boxes = 0;
    var->ParseValueFull(cell, c.text, true);
    EXPECT_EQ(boxes, 1);
    EXPECT_LE(VarValueBytes(var.get(), cell), MaxVarValueBytes);
    EXPECT_GT(VarValueBytes(var.get(), cell), 3 * (int64_t{64} << 20));  // the first items stay
    var->ReleaseValue(cell);
  }
}

TEST_F(ValueLimits, NestedDefaultsAreMeasuredWithoutTrialCopies) {
  // 200 levels of matrices, each default naming the next: measuring must not
  // parse each level again for every level above it.
  const int levels = 200;
  std::string type(levels, 'M');
  type += 'D';
  std::string text;
  for (int i = 0; i < levels; ++i) text += "[1,2] ";
  text += "0";
  size_t position = 0;
  std::unique_ptr<TVar> var(VarFromTypeString(type, position));
  ASSERT_TRUE(var);
  // 2^200 elements: refused at once.
  const uint64_t refusals = ValueLimitRefusals();
  var->ParseDefaultText(text);
  EXPECT_NE(ValueLimitRefusals(), refusals);
  EXPECT_EQ(var->DefaultValueBytes(), 16);
  // Two elements on each of the first levels, one below: taken.
  std::string fits;
  for (int i = 0; i < levels; ++i) fits += i < 10 ? "[1,2] " : "[1,1] ";
  var->ParseDefaultText(fits + "0");
  EXPECT_EQ(static_cast<TArrayVar*>(var.get())->DefColumns, 2);
  EXPECT_LT(var->DefaultValueBytes(), MaxVarValueBytes);
}

TEST_F(ValueLimits, ValueFormsCheckTheElementsDefaults) {
  // A 1 x 16 value whose element default is 4,096 x 4,096: 16 bytes per
  // element in the stream, 128 MiB per element in memory.
  auto m = Matrix("MMD", 0, 0);
  static_cast<TArrayVar*>(m->Element)->DefRows = 4096;
  static_cast<TArrayVar*>(m->Element)->DefColumns = 4096;
  const std::string bytes = BytesWritten([](TBaseIO* io) {
    for (int32_t v : {16, 1, 16, 16}) IOWriteInt(io, v);
    for (int k = 0; k < 16; ++k)
      for (int32_t v : {8, 0, 0, 0}) IOWriteInt(io, v);
  });
  TMatrixCell value(*m);
  TByteSource source(bytes);
  EXPECT_FALSE(m->LoadValueBin(value.cell, source.io()));
  EXPECT_EQ(value.Rows(), 0);

  // A run-time value whose default text would size its type beyond the
  // limit gets the type without that default.
  TRuntimeVar any;
  any.ParseDefaultText("[16383,16383] 0");
  const std::string runtimeBytes = BytesWritten([](TBaseIO* io) {
    IOWriteCheckedUtf8(io, "MD");
    for (int32_t v : {8, 1, 1, 1}) IOWriteInt(io, v);
    IOWriteDouble(io, 2.5);
  });
  alignas(8) unsigned char cell[16] = {};
  any.InitValue(cell);
  TByteSource runtimeSource(runtimeBytes);
  EXPECT_TRUE(any.LoadValueBin(cell, runtimeSource.io()));
  auto* type = static_cast<TArrayVar*>(TRuntimeVar::ValueType(cell));
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->DefRows, 0);
  EXPECT_EQ(any.FormatValue(cell, true), "{{2.5}}");
  any.ReleaseValue(cell);
}

TEST_F(ValueLimits, TextElementsCountTheirOwnHeapBlocks) {
  for (const auto& [requested, block] :
       {std::pair<int64_t, int64_t>{0, 0}, {1, 32}, {24, 32}, {25, 48}, {100, 112}})
    EXPECT_EQ(HeapBlockBytes(requested), block) << requested;
  auto m = Matrix("MA", 1, 1000);
  m->Element->ParseDefaultText("x");
  EXPECT_GE(m->DefaultValueBytes(), 1000 * (8 + 32));
  // 13 million one-letter texts: far beyond the limit once each block counts.
  m->DefColumns = 13'000'000;
  EXPECT_GT(m->DefaultValueBytes(), MaxVarValueBytes);
  alignas(8) unsigned char cell[16] = {};
  m->InitValue(cell);
  EXPECT_LE(VarValueBytes(m.get(), cell), MaxVarValueBytes);
  m->ReleaseValue(cell);
}
