// Matrix variables: the cell and block layout, resizing, addressing, texts,
// defaults, comparisons and the stored forms.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "form_test_streams.h"
#include "variables/array_var.h"
#include "variables/plain_vars.h"
#include "variables/string_var.h"
#include "variables/var_factory.h"
#include "variables/var_forms.h"
#include "variables/var_translation.h"
#include "matrix_test_values.h"

namespace {

// An int element that is not plain, so that the matrix calls it for every
// cell it creates, drops or rebinds; it counts those calls.
class TCountingInt : public TIntVar {
 public:
  // The counters are static because the matrix owns the element object and the calls of all cells
  // are to be added up. Call Reset before each step that is measured.
  static inline int inits = 0, releases = 0, rebinds = 0;
  static void Reset() { inits = releases = rebinds = 0; }
  bool IsPlain() const override { return false; }
  // The base call is needed: a new cell is raw memory until it has been given its default. The two
  // calls below only count, since an integer has nothing to free or to rebind.
  void InitValue(void* cell) override {
    ++inits;
    TIntVar::InitValue(cell);
  }
  void ReleaseValue(void*) override { ++releases; }
  void RebindValue(void*) override { ++rebinds; }
};

// An element that records the path rest it is asked to resolve.
class TRecordingVar : public TIntVar {
 public:
  std::string rest;
  // Leaves the indices and the mode alone, so whatever a test finds in them was stored by the
  // matrix itself.
  TVar* FindByPath(const char* r, int32_t*, uint8_t&, int32_t) override {
    rest = r;
    return this;
  }
};

// Copies the bytes instead of casting the pointer, because a matrix cell may lie at an address
// that is not aligned for the type read.
template <class T>
T Read(const unsigned char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Writes the numbers in the machine's own byte order, without padding, which is the form the
// stored values below are compared with.
std::string Int32Bytes(std::initializer_list<int32_t> values) {
  std::string bytes;
  for (int32_t v : values) bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
  return bytes;
}

TEST(ArrayVar, CellAndBlockLayout) {
  auto m = MakeMatrixVar("MI");
  // The sizes and the element default must be set before the value is made, since its cell is
  // filled from them.
  m->DefRows = 2;
  m->DefColumns = 3;
  m->Element->ParseDefaultText("5");
  TMatrixValue v(m.get());
  const unsigned char* cell = v.cell();
  ASSERT_NE(reinterpret_cast<uintptr_t>(cell) % 8, 0u);  // unaligned on purpose

  // Bytes 0-7: the block; bytes 8-15: the owner.
  auto* block = Read<unsigned char*>(cell + 0);
  // Stops the test here on a null block; the reads below go through this pointer.
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Read<TArrayVar*>(cell + 8), m.get());
  EXPECT_EQ(Read<int32_t>(block), 2);
  EXPECT_EQ(Read<int32_t>(block + 4), 3);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Read<int32_t>(block + 8 + 4 * k), 5);

  // Element (i, j) at block + 8 + size * (j + i * columns).
  int32_t seven = 7;
  // Row 1, column 2 of three columns is element 2 + 1 * 3 = 5, so the number goes to byte 8 + 4 *
  // 5 = 28 of the block.
  std::memcpy(block + 8 + 4 * (2 + 1 * 3), &seven, 4);
  EXPECT_EQ(m->ElementCell(v.cell(), 1, 2), block + 8 + 4 * 5);
  EXPECT_EQ(v.Text(), "{{5, 5, 5}, {5, 5, 7}}");
  // Row 2 does not exist in a matrix of two rows: the answer is null and the matrix does not grow.
  EXPECT_EQ(m->ElementCell(v.cell(), 2, 0), nullptr);

  int32_t rows = -1, columns = -1;
  // Gives a pointer to the first element, past the two sizes, and not to the block itself.
  EXPECT_EQ(MatrixDims(v.cell(), &rows, &columns), block + 8);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 3);

  // Releasing sets the block pointer in the cell to null, so the cell then reads as an empty
  // matrix. MatrixDims must also store zeros in that case, not leave the old sizes.
  m->ReleaseValue(v.cell());
  EXPECT_EQ(Read<unsigned char*>(cell + 0), nullptr);
  EXPECT_EQ(MatrixDims(v.cell(), &rows, &columns), nullptr);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(columns, 0);
}

TEST(ArrayVar, ResizeKeepsInitialisesAndReleases) {
  auto m = MakeMatrixVar("MD");
  TMatrixValue v(m.get(), "{{1, 2}, {3, 4}}");
  // Cells are kept by row and column, not by their order in memory: 1 and 3 stay as (0, 0) and (1,
  // 0), and the new (2, 0) gets the default. Moving the bytes as they lie would give 1, 2, 3.
  ASSERT_TRUE(m->ResizeValue(v.cell(), 3, 1));
  EXPECT_EQ(v.Text(), "{{1}, {3}, {0}}");
  // One size of zero or less makes the whole matrix empty, so 0 x 5 and 2 x -1 both end without a
  // block.
  ASSERT_TRUE(m->ResizeValue(v.cell(), 0, 5));
  EXPECT_EQ(MatrixBlockOf(v.cell()), nullptr);
  ASSERT_TRUE(m->ResizeValue(v.cell(), 2, -1));
  EXPECT_EQ(MatrixBlockOf(v.cell()), nullptr);

  // Kept cells move without element calls; only new and dropped cells call.
  TArrayVar counted("c", 2, 2, new TCountingInt());
  // Plain memory that no object manages: InitValue has to come before every other call, and
  // ReleaseValue at the end.
  unsigned char cell[MatrixCellSize];
  TCountingInt::Reset();
  counted.InitValue(cell);
  EXPECT_EQ(TCountingInt::inits, 4);
  TCountingInt::Reset();
  // From 2 x 2 to 3 x 1 two cells are kept, (0, 0) and (1, 0). That leaves 3 - 2 = 1 cell to
  // create and 4 - 2 = 2 to drop.
  ASSERT_TRUE(counted.ResizeValue(cell, 3, 1));
  EXPECT_EQ(TCountingInt::inits, 1);     // (2, 0)
  EXPECT_EQ(TCountingInt::releases, 2);  // (0, 1) and (1, 1)
  TCountingInt::Reset();
  counted.RebindValue(cell);
  // Rebinding has to reach each of the 3 x 1 cells, as elements may hold a link to their variable.
  EXPECT_EQ(TCountingInt::rebinds, 3);
  counted.ReleaseValue(cell);
  EXPECT_EQ(TCountingInt::releases, 3);
}

TEST(ArrayVar, OversizedMatricesAreRefusedAndKeepTheValue) {
  auto d = MakeMatrixVar("MD");
  auto c = MakeMatrixVar("MC");
  TMatrixValue dv(d.get(), "{{1, 2}}");
  TMatrixValue cv(c.get(), "{{1}}");
  // The sizes lie on both sides of the ways to overflow 32 bits. 46341 * 46341 is 2147488281, just
  // above 2147483647, before any element size is counted. In the row with INT32_MAX - 7, the
  // 2147483640 bytes of cells still fit and only the 8 bytes of header bring the sum to 2^31.
  const struct {
    TArrayVar* var;
    TMatrixValue* value;
    int32_t rows, columns;
  } cases[] = {
      {d.get(), &dv, 100000, 100000},  // 8e10 bytes
      {d.get(), &dv, 46341, 46341},    // the cell count alone overflows
      {d.get(), &dv, INT32_MAX, INT32_MAX},
      {c.get(), &cv, 1, INT32_MAX - 7},  // 2^31 bytes with the header
      {c.get(), &cv, 65536, 32768},      // 2^31 bytes without it
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.rows) + " x " + std::to_string(k.columns));
    // Taken anew for each case, as several cases share one value; a refusal must leave its size
    // and its elements as they were.
    const std::string before = k.value->Text();
    EXPECT_FALSE(k.var->ResizeValue(k.value->cell(), k.rows, k.columns));
    EXPECT_EQ(k.value->Text(), before);
  }
  // Growing through an address is refused the same way.
  const int32_t far[] = {0, INT32_MAX};
  // Index INT32_MAX would need INT32_MAX + 1 columns, so computing the new size already overflows.
  // The call answers null and the matrix stays 1 x 2.
  EXPECT_EQ(d->CellAddress(far, true, dv.cell(), 2), nullptr);
  EXPECT_EQ(dv.Text(), "{{1, 2}}");

  // Without element only the empty matrix exists.
  TArrayVar bare;
  unsigned char cell[MatrixCellSize];
  bare.InitValue(cell);
  // A cell size is known only through the element, so 1 x 1 is refused while 0 x 0, which needs no
  // memory, succeeds.
  EXPECT_FALSE(bare.ResizeValue(cell, 1, 1));
  EXPECT_TRUE(bare.ResizeValue(cell, 0, 0));
}

TEST(ArrayVar, ValueTexts) {
  auto m = MakeMatrixVar("MI");
  auto a = MakeMatrixVar("MI", true);
  TMatrixValue square(m.get(), "{{1, 2}, {3, 4}}");
  TMatrixValue array(a.get(), "{1, 2, 3}");
  TMatrixValue empty(m.get());
  EXPECT_EQ(square.Text(), "{{1, 2}, {3, 4}}");
  EXPECT_EQ(array.Text(), "{1, 2, 3}");
  EXPECT_EQ(empty.Text(), "{}");
  // With a precision given, a matrix is shown by its size alone: both sizes, only the columns for
  // a one-index array, and empty brackets without a block.
  EXPECT_EQ(m->FormatValuePrec(square.cell(), 3), "[2,2]");
  EXPECT_EQ(a->FormatValuePrec(array.cell(), 3), "[3]");
  EXPECT_EQ(m->FormatValuePrec(empty.cell(), 3), "[]");

  // A one-index array with more than one row writes its rows.
  ASSERT_TRUE(a->ResizeValue(array.cell(), 2, 1));
  EXPECT_EQ(a->FormatValuePrec(array.cell(), -1), "[2,1]");
  EXPECT_EQ(array.Text(), "{{1}, {0}}");

  // Numbers are written and read with '.', whatever the locale.
  TScopedCommaLocale comma;
  auto d = MakeMatrixVar("MD");
  TMatrixValue dv(d.get(), "{{1.5, -2.25}, {?, 0}}");
  EXPECT_EQ(dv.Text(), "{{1.5, -2.25}, {?, 0}}");
}

TEST(ArrayVar, ParsingValueTexts) {
  // The rows of type "MA" have text elements, and their kind must be registered before such a
  // matrix can be made.
  RegisterStringVarKind();
  // Three groups of rule stand here. A size in brackets resizes and then fills; one number alone
  // means columns, so "[3] -1" gives 1 x 3, and without a fill kept cells stay. A list takes its
  // columns from the longest row: "{{1}, {2, 3, 4}}" gives 2 x 3 with defaults in the gaps, while
  // a blank place such as in "{{9, }, {, 8}}" keeps the old element. Text that is not well formed
  // changes nothing.
  const struct {
    const char* type;
    // Decides how a flat list is read: "{1, 2, 3}" is a column of three rows for a matrix, but
    // "{4, 5, 6}" is one row of three for a one-index array.
    bool oneIndex;
    const char* before;  // the value first set, or ""
    // Brackets and commas inside quoted texts do not split elements, and an element that is itself
    // a matrix may use either form, as in "{{[2] 1, [1,1] 2}}".
    const char* text;    // given to ParseValueFull
    const char* after;
  } cases[] = {
      {"MI", false, "", "  [2,2] 7", "{{7, 7}, {7, 7}}"},
      {"MI", false, "", "\r\n\t[3] -1", "{{-1, -1, -1}}"},
      {"MI", false, "", "[2,3]", "{{0, 0, 0}, {0, 0, 0}}"},
      {"MI", false, "{{1, 2}}", "[1,2]", "{{1, 2}}"},  // same size, no fill: kept
      {"MI", false, "", "{{1,2},{3}}", "{{1, 2}, {3, 0}}"},
      {"MI", false, "", "{{1}, {2, 3, 4}}", "{{1, 0, 0}, {2, 3, 4}}"},
      {"MI", false, "{{1, 2}, {3, 4}}", "{{9}, {8}}", "{{9}, {8}}"},
      {"MI", false, "{{1, 2}, {3, 4}}", "{{9, }, {, 8}}", "{{9, 2}, {3, 8}}"},
      {"MI", false, "", "{1, 2, 3}", "{{1}, {2}, {3}}"},
      {"MI", false, "{{1, 2}}", "", "{}"},
      {"MI", false, "{{1, 2}}", "   ", "{}"},
      {"MI", false, "{{1, 2}}", "{}", "{}"},
      {"MI", false, "{{1, 2}}", "{{}}", "{}"},
      {"MI", false, "{{1, 2}}", "{{}, {}}", "{}"},
      {"MI", false, "{{1, 2}}", "[0,4] 1", "{}"},
      {"MI", false, "{{1, 2}}", "x", "{{1, 2}}"},
      {"MI", false, "{{1, 2}}", "(2,2) 1", "{{1, 2}}"},  // the full form takes '[' only
      {"MI", false, "{{1, 2}}", "[2,-3] 1", "{{1, 2}}"},
      {"MI", false, "{{1, 2}}", "[+3] 1", "{{1, 2}}"},
      {"MI", false, "{{1, 2}}", "[2;3] 1", "{{1, 2}}"},
      {"MI", false, "{{1, 2}}", "[2,3 1", "{{1, 2}}"},
      {"MI", false, "{{1, 2}}", "[100000,100000] 1", "{{1, 2}}"},
      {"MI", false, "{{1, 2}}", "{{1, 2]}", "{{1, 2}}"},  // unbalanced
      {"MI", true, "", "{4, 5, 6}", "{4, 5, 6}"},
      {"MI", true, "{1, 2, 3}", "{7}", "{7}"},
      {"MI", true, "{1, 2, 3}", "{}", "{}"},
      {"MMI", false, "", "{{[2] 1, [1,1] 2}}", "{{{{1, 1}}, {{2}}}}"},
      {"MMI", false, "", "{{{{1, 2}, {3, 4}}}}", "{{{{1, 2}, {3, 4}}}}"},
      {"MA", false, "", "{{\"a,b\", \"c}\"}, {\"\\\"\"}}", "{{\"a,b\", \"c}\"}, {\"\\\"\", \"\"}}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.before + " <- " + c.text);
    auto m = MakeMatrixVar(c.type, c.oneIndex);
    // A null result means that the type text was not accepted; the value below needs the variable.
    ASSERT_NE(m, nullptr);
    TMatrixValue v(m.get(), c.before);
    m->ParseValueFull(v.cell(), c.text, true);
    EXPECT_EQ(v.Text(), c.after);
  }
}

TEST(ArrayVar, SizeAndFillForm) {
  auto m = MakeMatrixVar("MD");
  TMatrixValue v(m.get());
  // This form takes round brackets as well as square ones, and blanks around the fill value do not
  // count.
  m->ParseValue(v.cell(), "(1,2)\t 4.5  ");
  EXPECT_EQ(v.Text(), "{{4.5, 4.5}}");
  m->ParseValue(v.cell(), "[2,3] 5");
  EXPECT_EQ(v.Text(), "{{5, 5, 5}, {5, 5, 5}}");
  m->ParseValue(v.cell(), " [1,1] 5");  // no leading blanks in this form
  // The text was refused because of its leading blank. Had it been read, the matrix would now have
  // 1 row instead of 2.
  EXPECT_EQ(v.Rows(), 2);

  // What FormatValue writes reads back through the full form.
  TMatrixValue w(m.get(), "{{1.25, -3}, {1e+300, 0.1}}");
  TMatrixValue copy(m.get(), w.Text());
  EXPECT_EQ(copy.Text(), w.Text());
}

TEST(ArrayVar, DefaultTexts) {
  auto m = MakeMatrixVar("MI");
  // The blank between the brackets stands for the missing default size; the number after them is
  // the element's own default.
  EXPECT_EQ(m->DefaultText(), "[ ] 0");
  m->ParseDefaultText("[2,3] 0");
  EXPECT_EQ(m->DefaultText(), "[2,3] 0");
  // A single number gives the columns and sets the rows to 1. The array mark changes only how this
  // is written: "[1,4] 0" becomes "[4] 0".
  m->ParseDefaultText("[4] 0");
  EXPECT_EQ(m->DefaultText(), "[1,4] 0");
  m->OneIndex = 1;
  EXPECT_EQ(m->DefaultText(), "[4] 0");
  // One zero clears both sizes, so the 5 is lost too, but the fill value 3 is still taken as the
  // element's default.
  m->ParseDefaultText("[0,5] 3");
  EXPECT_EQ(m->DefRows, 0);
  EXPECT_EQ(m->DefColumns, 0);
  EXPECT_EQ(m->DefaultText(), "[ ] 3");
  EXPECT_EQ(m->OneIndex, 1);  // the default text never changes the mark

  auto d = MakeMatrixVar("MD");
  d->ParseDefaultText("(2,3) 1.5  \t");
  EXPECT_EQ(d->DefRows, 2);
  EXPECT_EQ(d->DefColumns, 3);
  // The fill part is handed on to the element without its trailing blanks.
  EXPECT_EQ(d->Element->DefaultText(), "1.5");
  for (const char* bad : {"2,3 1", " [1,1] 1", "[-2] 1", "[2,x] 1", "[2 1", ""}) {
    SCOPED_TRACE(bad);
    d->ParseDefaultText(bad);
    // A refused text must change neither the size nor the element's default, even where the size
    // was good and only the end was wrong, as in "[2 1".
    EXPECT_EQ(d->DefaultText(), "[2,3] 1.5");
  }
  TMatrixValue v(d.get());
  EXPECT_EQ(v.Text(), "{{1.5, 1.5, 1.5}, {1.5, 1.5, 1.5}}");
}

TEST(ArrayVar, DefaultsAndValueLifecycle) {
  auto m = MakeMatrixVar("MI");
  m->ParseDefaultText("[1,2] 4");
  TMatrixValue v(m.get(), "{{1, 2, 3}, {4, 5, 6}}");
  // Of the six elements only (0, 0) becomes the default, as there is a single fill value; the 2 to
  // 6 are not kept anywhere.
  m->TakeValueAsDefault(v.cell());
  EXPECT_EQ(m->DefaultText(), "[2,3] 1");  // the size, and element (0, 0)
  m->ParseValueFull(v.cell(), "{{9}}", true);
  // The value was 1 x 1 before, so the reset must bring back the size 2 x 3 as well as the fill.
  m->ResetToDefault(v.cell());
  EXPECT_EQ(v.Text(), "{{1, 1, 1}, {1, 1, 1}}");
  m->ResizeValue(v.cell(), 0, 0);
  // An empty matrix has no element (0, 0): the default size is cleared and the element keeps its
  // earlier default 1.
  m->TakeValueAsDefault(v.cell());
  EXPECT_EQ(m->DefaultText(), "[ ] 1");

  // A new variable object takes the value over.
  std::unique_ptr<TVar> clone(m->Clone());
  auto* other = static_cast<TArrayVar*>(clone.get());
  m->ParseValueFull(v.cell(), "{{2}}", true);
  // Only the owner in the cell changes hands; the block with its 2 is taken over and not copied or
  // set anew.
  other->RebindValue(v.cell());
  EXPECT_EQ(MatrixOwnerOf(v.cell()), other);
  EXPECT_EQ(other->FormatValue(v.cell(), true), "{{2}}");
  // The clone is destroyed before v at the end of the test, so the cell must name m again or it
  // would be left pointing to a deleted variable.
  m->RebindValue(v.cell());

  // Outputs are cleared to 0 x 0; other variables keep their values.
  m->ResetOutputValue(v.cell());
  EXPECT_EQ(v.Text(), "{{2}}");
  // The small letter marks an output too.
  m->SetDirLetter('o');
  m->ResetOutputValue(v.cell());
  EXPECT_EQ(v.Text(), "{}");

  auto s = MakeMatrixVar("MS");
  TMatrixValue signals(s.get(), "{{1, 0, 1}}");
  // Signals are cleared in place: the elements go to 0 and the size 1 x 3 remains, unlike the
  // output reset above.
  s->ClearSignals(signals.cell());
  EXPECT_EQ(signals.Text(), "{{0, 0, 0}}");

  EXPECT_EQ(m->ValueAsDouble(v.cell()), 0.0);
  // Both start as true, so the call has to store false in each: matrices have no order.
  bool greater = true, less = true;
  m->OrderValues(v.cell(), v.cell(), greater, less, m.get());
  EXPECT_FALSE(greater);
  EXPECT_FALSE(less);
}

TEST(ArrayVar, CellAddresses) {
  auto m = MakeMatrixVar("MMI");
  TMatrixValue v(m.get(), "{{[2] 1}}");
  auto* inner = static_cast<TArrayVar*>(m->Element);
  // With no indices left to follow, the address of a matrix is its own cell; the null path is not
  // read.
  EXPECT_EQ(m->CellAddress(nullptr, false, v.cell(), 0), v.cell());

  // Each level uses two indices: (0, 0) picks the inner matrix and (0, 1) its second element. The
  // count 4 ends at the number, and a count of 2 at the inner matrix.
  const int32_t path[] = {0, 0, 0, 1};
  void* address = m->CellAddress(path, false, v.cell(), 4);
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(address, inner->ElementCell(m->ElementCell(v.cell(), 0, 0), 0, 1));
  EXPECT_EQ(m->CellAddress(path, false, v.cell(), 2), m->ElementCell(v.cell(), 0, 0));
  EXPECT_EQ(m->CellAddress(path, false, v.cell(), 3), nullptr);  // one index left
  EXPECT_EQ(m->CellAddress(path, false, v.cell(), 6), nullptr);  // an index at a plain value

  const int32_t outside[] = {1, 2, 0, 0};
  // Without leave to grow, an index outside gives null, and the outer matrix still has its one
  // row.
  EXPECT_EQ(m->CellAddress(outside, false, v.cell(), 4), nullptr);
  EXPECT_EQ(v.Rows(), 1);
  // Outer index (1, 2) needs 2 x 3 cells, so five new inner matrices appear, all empty at first.
  // Inner index (0, 0) then makes the one at (1, 2) grow to 1 x 1 with the default 0. The old {{1,
  // 1}} stays.
  ASSERT_NE(m->CellAddress(outside, true, v.cell(), 4), nullptr);  // grows both levels
  EXPECT_EQ(v.Text(), "{{{{1, 1}}, {}, {}}, {{}, {}, {{0}}}}");

  const int32_t negative[] = {0, -1};
  // Growing cannot create a cell before the first one, so a negative index is refused even here.
  EXPECT_EQ(m->CellAddress(negative, true, v.cell(), 2), nullptr);
}

TEST(ArrayVar, PathsAndPathTexts) {
  TArrayVar m("m", 0, 0, new TRecordingVar());
  auto* element = static_cast<TRecordingVar*>(m.Element);
  // The count is the room in the index array. A matrix stores a row and a column even for "[3]",
  // which becomes 0 and 3, so "[1,2]" with room for one index fails. A dot after the bracket is
  // dropped before the element gets the rest, but a further bracket is passed on whole.
  const struct {
    const char* rest;
    int32_t count;
    bool found;
    int32_t row, column;
    const char* elementRest;
  } cases[] = {
      {"[3]", 2, true, 0, 3, ""},      {"(3)", 2, true, 0, 3, ""},
      {"[1,2].x", 4, true, 1, 2, "x"}, {"[ 1, 2 ][4]", 4, true, 1, 2, "[4]"},
      {"[1,2]", 1, false, 0, 0, ""},   {"[-1]", 2, false, 0, 0, ""},
      {"[1,-2]", 2, false, 0, 0, ""},  {"[1;2]", 2, false, 0, 0, ""},
      {"x", 2, false, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rest);
    // The values -7 and, below, "?" cannot come from any path in the table, so a match shows that
    // the matrix stored an index or called the element.
    int32_t indices[4] = {-7, -7, -7, -7};
    uint8_t mode = VarPathFixed;
    element->rest = "?";
    TVar* found = m.FindByPath(c.rest, indices, mode, c.count);
    // The mode becomes VarPathElement as soon as a path is looked into, also when the path turns
    // out wrong; callers cannot take it as a sign of success.
    EXPECT_EQ(mode, VarPathElement);
    if (!c.found) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    EXPECT_EQ(found, element);
    EXPECT_EQ(indices[0], c.row);
    EXPECT_EQ(indices[1], c.column);
    EXPECT_EQ(element->rest, c.elementRest);
  }
  uint8_t mode = VarPathFixed;
  // With nothing left of the path the matrix itself is meant. The indices are not touched, so null
  // is allowed, and the mode keeps its value.
  EXPECT_EQ(m.FindByPath("", nullptr, mode, 0), &m);
  EXPECT_EQ(mode, VarPathFixed);

  const int32_t indices[] = {1, 2};
  std::string out;
  m.PathText(indices, 2, out);
  EXPECT_EQ(out, "m[1,2]");
  TArrayVar v("v", 0, 0, new TIntVar());
  v.OneIndex = 1;
  // The row 0 is still stored for an array, but the text shows the column only.
  const int32_t arrayIndices[] = {0, 3};
  out.clear();
  v.PathText(arrayIndices, 2, out);
  EXPECT_EQ(out, "v[3]");
  out.clear();
  v.SetRem("скорость");
  v.ShowRemMark = 1;
  // With ShowRemMark set, the remark takes the place of the name; a count of 0 adds no brackets.
  v.PathText(arrayIndices, 0, out);
  EXPECT_EQ(out, "скорость");
}

TEST(ArrayVar, TypeAnswersAndFactory) {
  // The factory can make a matrix only after this registration.
  RegisterArrayVarKind();
  // An empty element type is accepted and gives a matrix without element, which the star marks in
  // both type texts.
  std::unique_ptr<TVar> bare(NewVarOfType('M', "", nullptr, false));
  auto* m = dynamic_cast<TArrayVar*>(bare.get());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Element, nullptr);
  EXPECT_EQ(m->TypeText(), "M*");
  EXPECT_EQ(m->TypeDisplayText(), QStringLiteral("[ ]*"));
  EXPECT_EQ(m->DescriptionText(), "matrix");
  EXPECT_EQ(m->Depth(), 1);

  auto mmi = MakeMatrixVar("MMI");
  ASSERT_NE(mmi, nullptr);
  EXPECT_EQ(mmi->TypeText(), "MMI");
  EXPECT_EQ(mmi->TypeLetter(), 'M');
  // A cell is the block pointer and the owner pointer, 8 bytes each, whatever the element and the
  // number of cells.
  EXPECT_EQ(mmi->ValueSize(), 16);
  EXPECT_FALSE(mmi->IsPlain());
  EXPECT_EQ(mmi->TypeDisplayText(), QStringLiteral("[ ][ ]") + TIntVar().TypeDisplayText());
  EXPECT_EQ(mmi->DescriptionText(), "matrix matrix int");
  EXPECT_EQ(mmi->Depth(), 2);
  EXPECT_EQ(mmi->StructDepth(), 0);
  // Counts the indices of this level only: 2 although a second matrix lies inside, and 1 for an
  // array.
  EXPECT_EQ(mmi->IndexCount(), 2);
  mmi->OneIndex = 1;
  EXPECT_EQ(mmi->IndexCount(), 1);
}

TEST(ArrayVar, CloneAndComparisons) {
  auto m = MakeMatrixVar("MD");
  m->Name.SetUtf8("m");
  m->ParseDefaultText("[2,2] 1.5");
  m->OneIndex = 1;
  m->SetDirLetter('I');
  m->SetRem("gain");
  std::unique_ptr<TVar> clone(m->Clone());
  auto* c = static_cast<TArrayVar*>(clone.get());
  EXPECT_EQ(c->NameUtf8(), "m");
  EXPECT_EQ(c->DefaultText(), "[2,2] 1.5");
  EXPECT_EQ(c->OneIndex, 1);
  EXPECT_EQ(c->DirLetter, 'I');
  EXPECT_EQ(c->GetRem(), "gain");
  // The clone needs an element of its own; with a shared one, a change to the copy would reach the
  // original and both would delete it.
  EXPECT_NE(c->Element, m->Element);
  EXPECT_TRUE(m->SameAs(c, 0));
  EXPECT_TRUE(m->SameSignature(c));
  EXPECT_TRUE(m->SameType(c));

  // The first column of results is the comparison with mask 0, which holds in these rows exactly
  // when type, default and name all hold. The signature follows rules of its own: it ignores the
  // name and the element's default, but not the default size or the multi mark.
  const struct {
    const char* what;
    // A plain function pointer is enough, as none of the lambdas captures anything.
    void (*change)(TArrayVar&);
    bool same0, sameType, sameDefault, sameName, sameSignature, sameTypeCall;
  } cases[] = {
      {"one-index mark", [](TArrayVar& v) { v.OneIndex = 0; }, false, false, true, true, false,
       false},
      {"default size", [](TArrayVar& v) { v.DefRows = 3; }, false, true, false, true, false, true},
      {"element default", [](TArrayVar& v) { v.Element->ParseDefaultText("2"); }, false, true,
       false, true, true, true},
      {"element kind", [](TArrayVar& v) { v.SetElement(new TIntVar()); }, false, false, false, true,
       false, false},
      {"no element", [](TArrayVar& v) { v.SetElement(nullptr); }, false, false, false, true, false,
       false},
      {"name", [](TArrayVar& v) { v.Name.SetUtf8("n"); }, false, true, true, false, true, true},
      {"multi mark", [](TArrayVar& v) { v.MultiMark = 1; }, true, true, true, true, false, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh clone for every row, so that each row differs from m in one thing only.
    std::unique_ptr<TVar> other(m->Clone());
    auto* o = static_cast<TArrayVar*>(other.get());
    k.change(*o);
    EXPECT_EQ(m->SameAs(o, 0), k.same0);
    EXPECT_EQ(m->SameAs(o, VarSameType), k.sameType);
    EXPECT_EQ(m->SameAs(o, VarSameDefault), k.sameDefault);
    EXPECT_EQ(m->SameAs(o, VarSameName), k.sameName);
    EXPECT_EQ(m->SameSignature(o), k.sameSignature);
    EXPECT_EQ(m->SameType(o), k.sameTypeCall);
  }
  TDoubleVar plain;
  // A variable of another kind differs even when only the defaults are asked for.
  EXPECT_FALSE(m->SameAs(&plain, VarSameDefault));
  EXPECT_FALSE(m->SameType(&plain));
  EXPECT_TRUE(m->SameAs(&plain, VarSameRun));  // the attributes alone decide
}

// Collects the remarks a translation run is offered, with their paths.
class TRecordingTranslation : public TVarTranslation {
 public:
  std::vector<std::string> seen;
  bool Collecting() const override { return true; }
  // Keeps each remark as "path=text". Returning false means that nothing was replaced, so the
  // output parameters stay untouched and Translate must report no change.
  bool ProcessText(int32_t, const std::string& text, const std::string& path, std::string&,
                   int32_t&) override {
    seen.push_back(path + "=" + text);
    return false;
  }
  void BeginOwnerChange() override {}
  void SetChanged() override {}
  bool CollectsProblems() const override { return false; }
  void ReportMissingTranslation(int32_t, const std::string&, int32_t, const std::string&) override {
  }
};

TEST(ArrayVar, AttributesReachTheElement) {
  auto m = MakeMatrixVar("MMD");
  // Two matrix levels above a number, so a setting has to pass through the inner matrix to arrive
  // at the innermost element.
  auto* inner = static_cast<TArrayVar*>(m->Element);
  m->SetDirLetter('O');
  m->SetFlagByte(1);
  EXPECT_EQ(inner->DirLetter, 'O');
  EXPECT_EQ(inner->Element->DirLetter, 'O');
  EXPECT_EQ(inner->Element->RunMark, 1);
  m->SetFlagByte(7);
  // The byte is not copied as it is: 1 arrives as 1, but 7 arrives as 2.
  EXPECT_EQ(inner->Element->RunMark, 2);

  EXPECT_FALSE(m->HasRemarkText());
  // The remark is set on the innermost element alone, and the outer matrix must still find it
  // through both levels.
  inner->Element->SetRem("x");
  EXPECT_TRUE(m->HasRemarkText());
  m->SetRem("outer");
  TRecordingTranslation translation;
  EXPECT_FALSE(m->Translate(translation, "blk.m"));
  // Each level passed adds "[]" to the path, so the element two levels down is named blk.m[][].
  // The outer remark is offered first, and the inner matrix, having none, adds no entry.
  EXPECT_EQ(translation.seen, (std::vector<std::string>{"blk.m=outer", "blk.m[][]=x"}));
}

TEST(ArrayVar, ValueFormBytes) {
  auto m = MakeMatrixVar("MI");
  TMatrixValue v(m.get(), "{{1, 2}, {3, 4}}");
  const std::string bytes =
      WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(m->SaveValueBin(v.cell(), io)); });
  // The header is the element size 4, then 2 rows, 2 columns and the count 4; the elements follow
  // row by row.
  EXPECT_EQ(bytes, Int32Bytes({4, 2, 2, 4, 1, 2, 3, 4}));
  TMatrixValue empty(m.get());
  // An empty matrix still writes its four header numbers, with the element size in place, so a
  // reader always finds a whole header.
  EXPECT_EQ(WrittenBytes([&](TBaseIO* io) { m->SaveValueBin(empty.cell(), io); }),
            Int32Bytes({4, 0, 0, 0}));

  // Reading back; a stored 0 x 0 leaves no block.
  TMatrixValue back(m.get(), "{{9}}");
  TBytesStream in(bytes);
  // The 1 x 1 value there before must be replaced in size as well as in content.
  ASSERT_TRUE(m->LoadValueBin(back.cell(), in.io()));
  EXPECT_EQ(back.Text(), "{{1, 2}, {3, 4}}");
  // Reading moves the position in a stream, so every load and comparison gets a stream of its own.
  TBytesStream same(bytes);
  EXPECT_TRUE(m->CompareValues(back.cell(), same.io(), 0.0));
  TBytesStream none(Int32Bytes({4, 0, 0, 0}));
  ASSERT_TRUE(m->LoadValueBin(back.cell(), none.io()));
  EXPECT_EQ(MatrixBlockOf(back.cell()), nullptr);
  TBytesStream differs(bytes);
  // The cell is empty by now while the stream holds 2 x 2, so the sizes alone make them different.
  EXPECT_FALSE(m->CompareValues(back.cell(), differs.io(), 0.0));

  // Elements that are not plain write their own forms.
  auto mm = MakeMatrixVar("MMI");
  TMatrixValue nested(mm.get(), "{{[1] 5}}");
  const std::string nestedBytes =
      WrittenBytes([&](TBaseIO* io) { mm->SaveValueBin(nested.cell(), io); });
  // The outer header has the element size 16, the cell of a matrix, although no such cell is
  // stored. In its place comes the inner form with its own header, 4, 1, 1, 1, and then the 5.
  EXPECT_EQ(nestedBytes, Int32Bytes({16, 1, 1, 1, 4, 1, 1, 1, 5}));
  TMatrixValue nestedBack(mm.get());
  TBytesStream nestedIn(nestedBytes);
  ASSERT_TRUE(mm->LoadValueBin(nestedBack.cell(), nestedIn.io()));
  EXPECT_EQ(nestedBack.Text(), "{{{{5}}}}");
}

TEST(ArrayVar, BadValueFormsFailBeforeTheCellChanges) {
  auto d = MakeMatrixVar("MD");
  // Each form is broken in one place and right in the others. In the count mismatch the 32 bytes
  // do fit 2 x 2 doubles, and only the 3 is wrong. With negative rows, -1 * -1 gives the stored
  // count 1, so the sign needs a check of its own. 10000 * 10000 agrees with its count too, but no
  // data follows, so the size must be held against the bytes left.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"ints into doubles", Int32Bytes({4, 1, 1, 1, 7})},
      {"count mismatch", Int32Bytes({8, 2, 2, 3}) + std::string(32, '\0')},
      {"negative rows", Int32Bytes({8, -1, -1, 1}) + std::string(8, '\0')},
      {"more elements than bytes", Int32Bytes({8, 10000, 10000, 100000000})},
      {"header cut short", Int32Bytes({8, 1, 1})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new value for each case, since it must still hold 1 and 2 afterwards: the whole header is
    // checked before the old block is given up.
    TMatrixValue v(d.get(), "{{1, 2}}");
    TBytesStream in(c.bytes);
    EXPECT_FALSE(d->LoadValueBin(v.cell(), in.io()));
    EXPECT_EQ(v.Text(), "{{1, 2}}");
  }
}

}  // namespace
