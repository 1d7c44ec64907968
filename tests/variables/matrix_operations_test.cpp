// Matrix operations: sorting, row and column shifts and moves, and the
// whole-matrix operations by code, in place and into a destination.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "foundation/installed_slot.h"
#include "tests/variables/fake_value_transfer.h"
#include "variables/array_var.h"
#include "variables/matrix_operations.h"
#include "variables/plain_vars.h"
#include "variables/value_transfer_services.h"
#include "matrix_test_values.h"

namespace {

class MatrixOps : public ::testing::Test {
 protected:
  void SetUp() override {
    transfer.Equal = false;
    varValueTransferInstalled_.emplace(InstallVarValueTransfer, &transfer);
  }
  void TearDown() override { varValueTransferInstalled_.reset(); }
  TFakeValueTransfer transfer;
  std::optional<TInstallScope<TVarValueTransfer*>> varValueTransferInstalled_;
};

// An int element that is not plain and counts the calls for its cells.
class TOpCountingInt : public TIntVar {
 public:
  static inline int inits = 0, releases = 0;
  bool IsPlain() const override { return false; }
  void InitValue(void* cell) override {
    ++inits;
    TIntVar::InitValue(cell);
  }
  void ReleaseValue(void*) override { ++releases; }
};

constexpr const char* k3x3 = "{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}";

struct TOpCase {
  int32_t op, a, b, c, d;
  bool result;
  const char* text;  // the result (the source itself when the operation fails)
};

// Every code of the table on a 3 x 3 int matrix. The shifts and the move
// give the same result in place and into a destination.
const TOpCase opCases[] = {
    {0, 0, 0, 0, 0, true, "{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}"},
    {1, 1, 2, 0, 0, true, "{{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {4, 5, 6}, {7, 8, 9}}"},
    {1, 2, 0, 0, 0, false, k3x3},  // a negative count
    {2, 5, 1, 0, 0, true, "{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {0, 0, 0}}"},
    {2, -4, 1, 0, 0, true, "{{0, 0, 0}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}}"},
    {2, 1, 0, 0, 0, true, k3x3},  // nothing to insert: a copy
    {2, 1, -1, 0, 0, false, k3x3},
    {3, 0, 0, 0, 0, true, "{{0, 1, 2, 3}, {0, 4, 5, 6}, {0, 7, 8, 9}}"},
    {4, 0, 0, 2, 2, true, "{{1, 2, 0, 0, 3}, {4, 5, 0, 0, 6}, {7, 8, 0, 0, 9}}"},
    {5, 1, 1, 0, 0, true, "{{1, 2, 3}, {7, 8, 9}}"},
    {5, 7, 9, 0, 0, true, k3x3},  // from beyond the last row: unchanged
    {5, 2, 1, 0, 0, true, k3x3},  // an empty range
    {6, 1, 5, 0, 0, true, "{{1, 2, 3}}"},
    {6, -2, 1, 0, 0, true, "{{4, 5, 6}, {7, 8, 9}}"},
    {6, 0, 3, 0, 0, true, "{}"},  // every row
    {7, 0, 0, 1, 2, true, "{{1}, {4}, {7}}"},
    {8, 0, 0, 2, 9, true, "{{1, 2}, {4, 5}, {7, 8}}"},
    {8, 0, 0, 0, 3, true, "{}"},
    {9, 1, 5, 0, 1, true, "{{4, 5}, {7, 8}}"},
    {9, -1, 0, 2, 2, true, "{{3}}"},
    {9, 3, 5, 0, 1, true, "{}"},  // a start beyond the end
    {9, 2, 1, 0, 1, true, "{}"},  // an empty range
    {10, 1, -1, 1, 1, true, "{{5}, {8}}"},
    {10, 0, 2, 1, -1, true, "{{2, 3}, {5, 6}}"},
    {10, 0, 0, 0, 2, true, "{}"},
    {1000, 1, 0, 0, 0, true, "{{4, 5, 6}, {7, 8, 9}, {0, 0, 0}}"},
    {1000, 0, 2, 0, 0, true, "{{0, 0, 0}, {0, 0, 0}, {1, 2, 3}}"},
    {1000, 5, 1, 0, 0, true, "{{1, 2, 3}, {0, 0, 0}, {0, 0, 0}}"},
    {1000, 1, 7, 0, 0, true, "{{1, 2, 3}, {0, 0, 0}, {0, 0, 0}}"},
    {1000, -3, 0, 0, 0, true, k3x3},
    {1001, 0, 0, 0, 1, true, "{{0, 1, 2}, {0, 4, 5}, {0, 7, 8}}"},
    {1001, 0, 0, 2, 0, true, "{{3, 0, 0}, {6, 0, 0}, {9, 0, 0}}"},
    {1002, 0, 2, 2, 0, true, "{{6, 4, 5}, {9, 7, 8}, {3, 1, 2}}"},
    {1002, 2, 0, 1, 1, true, "{{7, 8, 9}, {1, 2, 3}, {4, 5, 6}}"},
    {1002, 0, 3, 0, 0, false, k3x3},
    {1002, 0, 1, 0, -1, false, k3x3},  // a valid row move is not made alone
    {11, 0, 0, 0, 0, false, k3x3},
    {-1, 0, 0, 0, 0, false, k3x3},
    {999, 0, 0, 0, 0, false, k3x3},
};

std::string CaseName(const TOpCase& c) {
  return "op " + std::to_string(c.op) + " a " + std::to_string(c.a) + " b " + std::to_string(c.b) +
         " c " + std::to_string(c.c) + " d " + std::to_string(c.d);
}

TEST_F(MatrixOps, EveryCodeInPlace) {
  auto m = MakeMatrixVar("MI");
  for (const auto& c : opCases) {
    SCOPED_TRACE(CaseName(c));
    TMatrixValue v(m.get(), k3x3);
    EXPECT_EQ(MatrixOp(m.get(), nullptr, nullptr, v.cell(), c.op, c.a, c.b, c.c, c.d), c.result);
    EXPECT_EQ(v.Text(), c.text);
    EXPECT_EQ(MatrixOwnerOf(v.cell()), m.get());
  }
}

TEST_F(MatrixOps, EveryCodeIntoADestination) {
  auto src = MakeMatrixVar("MI");
  auto dst = MakeMatrixVar("MI");
  for (const auto& c : opCases) {
    SCOPED_TRACE(CaseName(c));
    TMatrixValue s(src.get(), k3x3);
    TMatrixValue d(dst.get(), "{{-1, -1}}");
    EXPECT_EQ(MatrixOp(src.get(), dst.get(), d.cell(), s.cell(), c.op, c.a, c.b, c.c, c.d),
              c.result);
    EXPECT_EQ(s.Text(), k3x3);  // the source never changes
    // A failed operation leaves the destination as it was.
    EXPECT_EQ(d.Text(), c.result ? c.text : "{{-1, -1}}");
    EXPECT_EQ(MatrixOwnerOf(d.cell()), dst.get());
  }
}

TEST_F(MatrixOps, SourceAsItsOwnDestinationWorksInPlace) {
  auto m = MakeMatrixVar("MI");
  for (const auto& c : opCases) {
    SCOPED_TRACE(CaseName(c));
    TMatrixValue v(m.get(), k3x3);
    EXPECT_EQ(MatrixOp(m.get(), m.get(), v.cell(), v.cell(), c.op, c.a, c.b, c.c, c.d), c.result);
    EXPECT_EQ(v.Text(), c.text);
  }
}

TEST_F(MatrixOps, DestinationOfAnotherKindConverts) {
  auto src = MakeMatrixVar("MI");
  auto dst = MakeMatrixVar("MD");
  dst->Element->ParseDefaultText("0.5");
  TMatrixValue s(src.get(), "{{1, 2}, {3, 4}}");
  TMatrixValue d(dst.get());
  transfer.copies = 0;
  ASSERT_TRUE(
      MatrixOp(src.get(), dst.get(), d.cell(), s.cell(), MatrixOpInsertColumns, 0, 0, 1, 1));
  EXPECT_EQ(d.Text(), "{{1, 0.5, 2}, {3, 0.5, 4}}");  // new cells hold the element default
  EXPECT_EQ(transfer.copies, 4);

  // A source without element, or a destination without one, fails.
  TArrayVar bare;
  EXPECT_FALSE(MatrixOp(src.get(), &bare, d.cell(), s.cell(), MatrixOpTranspose, 0, 0, 0, 0));
  EXPECT_FALSE(MatrixOp(&bare, dst.get(), d.cell(), s.cell(), MatrixOpTranspose, 0, 0, 0, 0));
  EXPECT_EQ(d.Text(), "{{1, 0.5, 2}, {3, 0.5, 4}}");
}

TEST_F(MatrixOps, EmptySources) {
  auto m = MakeMatrixVar("MI");
  for (int32_t op : {0, 2, 4, 6, 8, 10, 1000, 1001}) {
    SCOPED_TRACE(op);
    TMatrixValue v(m.get());
    EXPECT_TRUE(MatrixOp(m.get(), nullptr, nullptr, v.cell(), op, 0, 2, 0, 2));
    EXPECT_EQ(v.Text(), "{}");
  }
}

TEST_F(MatrixOps, ShiftsReleaseWhatFallsOffAndInitialiseWhatIsVacated) {
  TArrayVar m("m", 0, 0, new TOpCountingInt());
  TMatrixValue v(&m, "{{1, 2}, {3, 4}, {5, 6}}");
  TOpCountingInt::inits = TOpCountingInt::releases = 0;
  EXPECT_FALSE(ShiftRowsPlain(&m, v.cell(), 2, 0));  // the element is not plain
  ASSERT_TRUE(ShiftRows(&m, v.cell(), 2, 0));
  EXPECT_EQ(v.Text(), "{{5, 6}, {0, 0}, {0, 0}}");
  EXPECT_EQ(TOpCountingInt::releases, 4);
  EXPECT_EQ(TOpCountingInt::inits, 4);

  TOpCountingInt::inits = TOpCountingInt::releases = 0;
  m.ParseValueFull(v.cell(), "{{1, 2, 3}, {4, 5, 6}}", true);
  TOpCountingInt::inits = TOpCountingInt::releases = 0;
  ASSERT_TRUE(ShiftColumns(&m, v.cell(), 0, 1));
  EXPECT_EQ(v.Text(), "{{0, 1, 2}, {0, 4, 5}}");
  EXPECT_EQ(TOpCountingInt::releases, 2);
  EXPECT_EQ(TOpCountingInt::inits, 2);

  // Moves carry the cells' bytes: no element calls.
  TOpCountingInt::inits = TOpCountingInt::releases = 0;
  ASSERT_TRUE(MoveRow(&m, v.cell(), 1, 0));
  ASSERT_TRUE(MoveColumn(&m, v.cell(), 0, 2));
  EXPECT_EQ(v.Text(), "{{4, 5, 0}, {1, 2, 0}}");
  EXPECT_EQ(TOpCountingInt::releases + TOpCountingInt::inits, 0);
  EXPECT_TRUE(MoveRow(&m, v.cell(), 5, 5));
  EXPECT_FALSE(MoveRow(&m, v.cell(), 0, 2));
  EXPECT_FALSE(MoveColumn(&m, v.cell(), -1, 0));
  EXPECT_EQ(v.Text(), "{{4, 5, 0}, {1, 2, 0}}");

  auto plain = MakeMatrixVar("MI");
  TMatrixValue p(plain.get(), "{{1}, {2}, {3}, {4}}");
  ASSERT_TRUE(ShiftRowsPlain(plain.get(), p.cell(), 0, 1));
  EXPECT_EQ(p.Text(), "{{0}, {1}, {2}, {3}}");
  EXPECT_FALSE(ShiftRowsPlain(nullptr, p.cell(), 0, 1));
}

TEST_F(MatrixOps, Sorting) {
  auto m = MakeMatrixVar("MI");
  const struct {
    const char* before;
    int32_t index;
    bool byRow, ascending;
    const char* after;
  } cases[] = {
      // By column 0: the rows are reordered.
      {"{{3, 1}, {1, 2}}", 0, false, true, "{{1, 2}, {3, 1}}"},
      {"{{3, 1}, {1, 2}}", 1, false, false, "{{1, 2}, {3, 1}}"},
      // By row 0: the columns are reordered.
      {"{{3, 1, 2}, {7, 8, 9}}", 0, true, true, "{{1, 2, 3}, {8, 9, 7}}"},
      {"{{3, 1, 2}, {7, 8, 9}}", 1, true, false, "{{2, 1, 3}, {9, 8, 7}}"},
      // Selection sort: equal keys keep the earlier candidate.
      {"{{2, 1, 2, 1}, {10, 11, 12, 13}}", 0, true, true, "{{1, 1, 2, 2}, {11, 13, 12, 10}}"},
      // Indices outside the matrix do nothing.
      {"{{3, 1}, {1, 2}}", 2, false, true, "{{3, 1}, {1, 2}}"},
      {"{{3, 1}, {1, 2}}", -1, true, true, "{{3, 1}, {1, 2}}"},
      {"{}", 0, true, true, "{}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    TMatrixValue v(m.get(), c.before);
    SortMatrix(m.get(), v.cell(), c.index, c.byRow, c.ascending);
    EXPECT_EQ(v.Text(), c.after);
  }

  // A one-index array is one row, whatever index and direction are asked.
  auto a = MakeMatrixVar("MD", true);
  TMatrixValue array(a.get(), "{2.5, -1, 7, 0}");
  SortMatrix(a.get(), array.cell(), 3, false, false);
  EXPECT_EQ(array.Text(), "{7, 2.5, 0, -1}");
}

TEST_F(MatrixOps, SortingMovesOwnedValuesWithTheirCells) {
  // Rows of a matrix of matrices move with the blocks they own.
  auto outer = MakeMatrixVar("MMI");
  TMatrixValue v(outer.get(), "{{[1] 3}, {[2] 1}, {[3] 2}}");
  // Elements that are matrices are not ordered: nothing moves.
  SortMatrix(outer.get(), v.cell(), 0, false, true);
  EXPECT_EQ(v.Text(), "{{{{3}}}, {{{1, 1}}}, {{{2, 2, 2}}}}");
  ASSERT_TRUE(MatrixOp(outer.get(), nullptr, nullptr, v.cell(), MatrixOpMove, 0, 2, 0, 0));
  EXPECT_EQ(v.Text(), "{{{{1, 1}}}, {{{2, 2, 2}}}, {{{3}}}}");
  ASSERT_TRUE(MatrixOp(outer.get(), nullptr, nullptr, v.cell(), MatrixOpShiftRows, 1, 0, 0, 0));
  EXPECT_EQ(v.Text(), "{{{{2, 2, 2}}}, {{{3}}}, {{}}}");
}

}  // namespace
