// Matrices and run-time typed values in block data, as models work on them
// through the public header: index checks and their message, element
// addresses, size changes, sorting, copying, comparing, exchanging and the
// run-time types.

#include <gtest/gtest.h>

#include <QString>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "execution/engine_host.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/dyn_vars.h"
#include "scheme/macro_block.h"
#include "service_api/array_index_messages.h"
#include "service_api/zpx_model_api.h"
#include "tests/common/fake_engine_host.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/runtime_var.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Runs the matrix and run-time value functions of the model API on the variables of one block,
// rebuilt for each test. The fixture hands out the addresses of the variables' cells; Fill, Read
// and D reach the elements through the same API. Message texts are collected here and calculation
// stops are counted by the fake engine host, so a test can tell which side effects a failed check
// had. A cell keeps its place while the matrix block behind it can be exchanged or disappear, so
// element addresses have to be fetched anew after such calls.
std::vector<QString> gMatrixBoxes;

// Takes the place of the message box and returns at once, so no test waits for a user. Being a
// plain function it has no fixture to write to, hence the global list that SetUp empties.
int RecordMatrixBox(const QString& text, const QString&, int) {
  gMatrixBoxes.push_back(text);
  return 1;
}

// Runs for every variable made, so the registration has to bear being repeated. The result has no
// name: x and i are named afterwards, while the arrays take it as their element type.
TVar* MatrixTestPlain(char letter) {
  RegisterBuiltInVarKinds();
  return NewVarOfType(letter, "", nullptr, false);
}

// Block "B" with the variables m (2 x 3 of D), n (2 x 3 of D), k (2 x 2 of
// I), v and w (run-time values), x (a double) and i (an integer).
class MatrixServices : public ::testing::Test {
 protected:
  void SetUp() override {
    gMatrixBoxes.clear();
    SetMessageBoxPresenter(RecordMatrixBox);
    engineHostInstalled_.emplace(InstallEngineHost, &host);
    // The one-time flag silences the messages beyond the test that used it, so they are switched
    // on again for each test.
    EnableArrayIndexMessages();
    block = new TBlock(&root, "B");
    block->AddVar(new TArrayVar("m", 2, 3, MatrixTestPlain('D')));
    block->AddVar(new TArrayVar("n", 2, 3, MatrixTestPlain('D')));
    block->AddVar(new TArrayVar("k", 2, 2, MatrixTestPlain('I')));
    block->AddVar(new TRuntimeVar("v"));
    block->AddVar(new TRuntimeVar("w"));
    TVar* x = MatrixTestPlain('D');
    x->Name.SetUtf8("x");
    block->AddVar(x);
    TVar* i = MatrixTestPlain('I');
    i->Name.SetUtf8("i");
    block->AddVar(i);
    // The addresses are taken only when all variables are in, because the offsets belong to the
    // finished structure; the numbers follow the order of the AddVar calls.
    m = Cell(0);
    n = Cell(1);
    k = Cell(2);
    v = Cell(3);
    w = Cell(4);
    x_ = Cell(5);
    i_ = Cell(6);
  }
  void TearDown() override {
    engineHostInstalled_.reset();
    // The presenter is global, so the recorder is taken out again when the test ends.
    SetMessageBoxPresenter(nullptr);
  }
  // A cell is the start of the block's values plus the offset of the field with that index.
  void* Cell(int32_t index) {
    return block->VarValues() + block->VarStruct->FieldOffset(index);
  }
  // The indices must lie inside the matrix: the checked address is null otherwise, and the
  // reference is made from it. The elements must be doubles, so k is not read this way.
  double& D(void* matrix, int32_t i, int32_t j) {
    return *static_cast<double*>(zpxGetVarMatrItemAddr(matrix, i, j, 1, nullptr));
  }
  // Needs at least one row, and rows of equal length, since the first one sets the column count. A
  // failed assertion leaves only this helper; the calling test goes on.
  void Fill(void* matrix, const std::vector<std::vector<double>>& rows) {
    ASSERT_EQ(zpxResizeVarArray(matrix, int32_t(rows.size()), int32_t(rows[0].size()), 0, nullptr), 1);
    for (size_t i = 0; i < rows.size(); ++i)
      for (size_t j = 0; j < rows[i].size(); ++j) D(matrix, int32_t(i), int32_t(j)) = rows[i][j];
  }
  // Takes the size from the matrix itself, so comparing the result checks dimensions and elements
  // together.
  std::vector<std::vector<double>> Read(void* matrix) {
    int32_t rows = 0;
    int32_t cols = 0;
    zpxGetVarArrayParams(matrix, &rows, &cols);
    std::vector<std::vector<double>> out(static_cast<size_t>(rows),
                                         std::vector<double>(static_cast<size_t>(cols)));
    for (int32_t i = 0; i < rows; ++i)
      for (int32_t j = 0; j < cols; ++j) out[size_t(i)][size_t(j)] = D(matrix, i, j);
    return out;
  }

  TFakeEngineHost host{TFakeEngineHost::kNotInstalled};
  TMacroBlock root{nullptr, "", false};
  TBlock* block = nullptr;
  void* m = nullptr;
  void* n = nullptr;
  void* k = nullptr;
  void* v = nullptr;
  void* w = nullptr;
  void* x_ = nullptr;
  void* i_ = nullptr;
  std::optional<TInstallScope<TEngineHost*>> engineHostInstalled_;
};

TEST_F(MatrixServices, IndexCheckOfMatricesAndArrays) {
  struct TCase {
    int32_t i;
    int32_t j;
    int32_t flags;
    int32_t expected;
  };
  // The matrix is 2 x 3, so rows 0 to 1 and columns 0 to 2 are inside; as an array it has the
  // elements 0 to 5, so 5 passes and 6 fails.
  const TCase cases[] = {
      {1, 2, 0, 1}, {0, 0, 0, 1},  {2, 0, 0, 0}, {0, 3, 0, 0}, {-1, 0, 0, 0}, {0, -1, 0, 0},
      // An array is addressed by the element number; the second index
      // does not take part (a product of the two would let any i through).
      {5, 0, ZPX_AIC_ARRAY, 1}, {6, 0, ZPX_AIC_ARRAY, 0}, {7, 0, ZPX_AIC_ARRAY, 0},
      {2, 9, ZPX_AIC_ARRAY, 1}, {-1, 1, ZPX_AIC_ARRAY, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(zpxVarArrayIndexCheckA(m, c.i, c.j, c.flags, "m", nullptr), c.expected)
        << c.i << "," << c.j << " flags " << c.flags;
  // Without the message or stop flag a failed check only answers 0.
  EXPECT_TRUE(gMatrixBoxes.empty());
  EXPECT_EQ(host.Stops, 0);
  // Not a matrix: nothing lies inside.
  EXPECT_EQ(zpxVarArrayIndexCheckA(x_, 0, 0, 0, nullptr, nullptr), 0);
}

TEST_F(MatrixServices, FailedCheckMessageAndItsOneTimeSwitch) {
  // The one-time flag does not suppress this message; it shows it and silences those that follow.
  EXPECT_EQ(zpxVarArrayIndexCheckA(m, 2, 0, ZPX_AIC_MESSAGE | ZPX_AIC_ONCE, "m", "Блок1"), 0);
  ASSERT_EQ(gMatrixBoxes.size(), 1u);
  EXPECT_EQ(gMatrixBoxes[0],
            QString::fromUtf8("Выход индекса матрицы за диапазон:\nБлок: Блок1\nПеременная: m\n"
                              "Размер: [2,3], обращение к ячейке [2,0]"));
  // Silent from now on, also without the one-time flag ...
  EXPECT_EQ(zpxVarArrayIndexCheckW(m, 2, 0, ZPX_AIC_MESSAGE, u"m", nullptr), 0);
  EXPECT_EQ(gMatrixBoxes.size(), 1u);
  // ... until a scheme unload switches the messages on again.
  EnableArrayIndexMessages();
  EXPECT_EQ(zpxVarArrayIndexCheckW(m, 9, 0, ZPX_AIC_MESSAGE | ZPX_AIC_ARRAY, nullptr, u"Q"), 0);
  ASSERT_EQ(gMatrixBoxes.size(), 2u);
  // A null variable name drops its line from the text, and an array is described by its element
  // count, 2 * 3 = 6.
  EXPECT_EQ(gMatrixBoxes[1],
            QString::fromUtf8("Выход индекса массива за диапазон:\nБлок: Q\n"
                              "Размер: 6, обращение к ячейке 9"));
  // The message flag alone never stops the calculation, not even for a failed check.
  EXPECT_EQ(host.Stops, 0);
}

TEST_F(MatrixServices, StopFlagStopsTheCalculationWithoutMessage) {
  EXPECT_EQ(zpxVarArrayIndexCheckA(m, 0, 5, ZPX_AIC_STOP, nullptr, nullptr), 0);
  EXPECT_EQ(host.Stops, 1);
  EXPECT_TRUE(gMatrixBoxes.empty());
  // A check that passes leaves the stop count alone, even with the flag set.
  EXPECT_EQ(zpxVarArrayIndexCheckA(m, 0, 1, ZPX_AIC_STOP, nullptr, nullptr), 1);
  EXPECT_EQ(host.Stops, 1);
}

TEST_F(MatrixServices, ParametersAndElementAddresses) {
  int32_t rows = -1;
  int32_t cols = -1;
  // Held as a byte pointer, so the offsets added below count bytes, not elements.
  auto* first = static_cast<unsigned char*>(zpxGetVarArrayParams(m, &rows, &cols));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cols, 3);
  EXPECT_EQ(zpxGetVarArrayElementType(m), 'D');
  EXPECT_EQ(zpxGetVarArrayElementType(k), 'I');
  EXPECT_EQ(zpxGetVarArrayElementType(x_), 0);
  EXPECT_EQ(zpxGetVarArrayParams(x_, &rows, &cols), nullptr);

  ZPX_ARRAYACCESSDATA access{};
  EXPECT_EQ(zpxGetVarArrayAccessData(m, &access), 1);
  EXPECT_EQ(access.Exists, 1);
  EXPECT_EQ(access.Rows, 2);
  EXPECT_EQ(access.Cols, 3);
  EXPECT_EQ(access.ItemSize, 8);
  EXPECT_EQ(access.Data, first);

  // Element (i, j) lies at 8 + size * (j + i * columns) of the matrix block.
  int32_t size = 0;
  // The number is 2 + 1 * 3 = 5, so the element lies 40 bytes after the first one, which itself
  // follows the 8 bytes at the start of the block.
  EXPECT_EQ(zpxGetVarMatrItemAddr(m, 1, 2, 1, &size), first + 8 * 5);
  EXPECT_EQ(size, 8);
  EXPECT_EQ(zpxGetVarArrayItemAddr(m, 4, 1, nullptr), first + 8 * 4);
  EXPECT_EQ(zpxGetVarMatrItemAddr(m, 1, 2, 0, nullptr), first + 8 * 5);  // unchecked
  // With the check on, an index outside gives null: row 2 of 2 here, and elements 6 and -1 below.
  EXPECT_EQ(zpxGetVarMatrItemAddr(m, 2, 0, 1, nullptr), nullptr);
  EXPECT_EQ(zpxGetVarArrayItemAddr(m, 6, 1, nullptr), nullptr);
  EXPECT_EQ(zpxGetVarArrayItemAddr(m, -1, 1, nullptr), nullptr);
  EXPECT_EQ(zpxGetVarArrayItemAddr(x_, 0, 1, nullptr), nullptr);
}

TEST_F(MatrixServices, ResizeKeepsTheCommonElements) {
  Fill(m, {{1, 2}, {3, 4}});
  ZPX_ARRAYACCESSDATA access{};
  EXPECT_EQ(zpxResizeVarArray(m, 3, 1, 1, &access), 1);
  EXPECT_EQ(access.Rows, 3);
  EXPECT_EQ(access.Cols, 1);
  // Elements are kept by row and column, not by their place in memory: 1 and 3 stay in column 0, 2
  // goes with its column, and the new third row gets the default 0.
  EXPECT_EQ(Read(m), (std::vector<std::vector<double>>{{1}, {3}, {0}}));

  // Without keep every element starts from the default.
  EXPECT_EQ(zpxResizeVarArray(m, 2, 2, 0, nullptr), 1);
  EXPECT_EQ(Read(m), (std::vector<std::vector<double>>{{0, 0}, {0, 0}}));

  // A size with no rows leaves no matrix block at all, even though columns and keeping were asked
  // for; the call still succeeds.
  EXPECT_EQ(zpxResizeVarArray(m, 0, 5, 1, &access), 1);
  EXPECT_EQ(access.Exists, 0);
  EXPECT_EQ(access.Data, nullptr);
  EXPECT_EQ(MatrixBlockOf(m), nullptr);
  EXPECT_EQ(zpxResizeVarArray(x_, 1, 1, 0, nullptr), 0);
}

// Models keep matrices in dynamic variables as well: the services work on
// them as on a block's own.
TEST_F(MatrixServices, MatricesOfDynamicVariablesAreServed) {
  TDVReal* variable = block->CreateDynamicVar(block, "A", "MD", false, nullptr);
  ASSERT_NE(variable, nullptr);
  // The values pointer of the variable is used just as the address of a block's cell is elsewhere.
  void* matrix = variable->Values;
  ASSERT_NE(matrix, nullptr);
  Fill(matrix, {{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(Read(matrix), (std::vector<std::vector<double>>{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(zpxResizeVarArray(matrix, 3, 1, 1, nullptr), 1);
  EXPECT_EQ(Read(matrix), (std::vector<std::vector<double>>{{1}, {4}, {0}}));
  // Deleted last, because matrix points to the values of this variable.
  ASSERT_TRUE(block->DeleteDynamicVar("A", block));
}

TEST_F(MatrixServices, SortByRowOrColumnInEitherOrder) {
  struct TCase {
    int32_t index;
    int32_t flags;
    std::vector<std::vector<double>> expected;
  };
  // Flag 1 orders the rows by a column instead of the columns by a row, and flag 2 reverses the
  // order. In the first case row 0 is 2, 3, 1, so the columns are taken as 2, 0, 1 and row 1 turns
  // from 6, 4, 5 into 5, 6, 4.
  const TCase cases[] = {
      {0, 0, {{1, 2, 3}, {5, 6, 4}}},  // columns ordered by row 0
      {0, 2, {{3, 2, 1}, {4, 6, 5}}},
      {2, 1, {{2, 3, 1}, {6, 4, 5}}},  // rows ordered by column 2
      {2, 3, {{6, 4, 5}, {2, 3, 1}}},
      {5, 0, {{2, 3, 1}, {6, 4, 5}}},  // outside: nothing happens
  };
  for (const TCase& c : cases) {
    // Sorting works in place, so each case starts from a newly filled matrix.
    Fill(m, {{2, 3, 1}, {6, 4, 5}});
    zpxSortVarArray(m, c.index, c.flags);
    EXPECT_EQ(Read(m), c.expected) << c.index << " " << c.flags;
  }
}

TEST_F(MatrixServices, CopyCompareAndOperations) {
  Fill(m, {{1, 2.5}, {3, 4}});
  EXPECT_EQ(zpxCopyVarArray(k, m), 1);  // converted into integers
  // Element (0, 1) held 2.5 in the source and arrives as 2, the fraction dropped.
  int32_t* k10 = static_cast<int32_t*>(zpxGetVarMatrItemAddr(k, 0, 1, 1, nullptr));
  ASSERT_NE(k10, nullptr);
  EXPECT_EQ(*k10, 2);
  // The destination takes the size of the source as well: n was 2 x 3 and becomes 2 x 2.
  EXPECT_EQ(zpxCopyVarArray(n, m), 1);
  EXPECT_EQ(zpxCompareVarArray(n, m, 0), 1);
  // A difference of 0.05 lies between the two tolerances below, so 0.1 accepts it and 0.01 does
  // not.
  D(n, 1, 1) = 4.05;
  EXPECT_EQ(zpxCompareVarArray(n, m, 0), 0);
  EXPECT_EQ(zpxCompareVarArray(n, m, 0.1), 1);
  EXPECT_EQ(zpxCompareVarArray(n, m, 0.01), 0);
  EXPECT_EQ(zpxCopyVarArray(x_, m), 0);  // the destination must be a matrix

  // The first argument receives the result and m stays as it was; with null in its place, as
  // below, m itself is changed.
  EXPECT_EQ(zpxVarArrayOp(n, m, 0, 0, 0, 0, 0), 1);  // transposed into n
  EXPECT_EQ(Read(n), (std::vector<std::vector<double>>{{1, 3}, {2.5, 4}}));
  EXPECT_EQ(Read(m), (std::vector<std::vector<double>>{{1, 2.5}, {3, 4}}));
  EXPECT_EQ(zpxVarArrayOp(nullptr, m, 5, 0, 0, 0, 0), 1);  // row 0 deleted in place
  EXPECT_EQ(Read(m), (std::vector<std::vector<double>>{{3, 4}}));
  EXPECT_EQ(zpxVarArrayOp(n, m, 1002, 0, 0, 0, 1), 0);  // moves only in place
  EXPECT_EQ(zpxVarArrayOp(nullptr, x_, 0, 0, 0, 0, 0), 0);
}

TEST_F(MatrixServices, ExchangeOfSameTypesSwapsTheBlocks) {
  Fill(m, {{1, 2}});
  Fill(n, {{7}, {8}, {9}});
  // Noted before the exchange to prove that the blocks change places and the elements are not
  // copied; the two sizes differ, 1 x 2 and 3 x 1.
  unsigned char* mBlock = MatrixBlockOf(m);
  unsigned char* nBlock = MatrixBlockOf(n);
  TArrayVar* mOwner = MatrixOwnerOf(m);
  EXPECT_EQ(zpxExchangeVarArrays(m, n), 1);
  EXPECT_EQ(MatrixBlockOf(m), nBlock);
  EXPECT_EQ(MatrixBlockOf(n), mBlock);
  // The owner belongs to the cell, not to the block, and so does not move with the exchange.
  EXPECT_EQ(MatrixOwnerOf(m), mOwner);
  EXPECT_EQ(Read(m), (std::vector<std::vector<double>>{{7}, {8}, {9}}));
}

TEST_F(MatrixServices, ExchangeWithOtherTypesTradesTheValues) {
  Fill(m, {{1.5, 2}});
  ASSERT_NE(zpxSetRuntimeTypeA(v, "MD"), nullptr);
  void* inner = zpxGetRuntimeTypeDataA(v, nullptr);
  // The resize is a method of the variable that describes the value, so the type is fetched along
  // with the data; the cast holds because v was just given a matrix type.
  TVar* type = TRuntimeVar::ValueType(v);
  // Two rows of one double put the elements at the bytes 8 and 16 of the block, where they are
  // written directly.
  static_cast<TArrayVar*>(type)->ResizeValue(inner, 2, 1);
  *reinterpret_cast<double*>(MatrixBlockOf(inner) + 8) = 5;
  *reinterpret_cast<double*>(MatrixBlockOf(inner) + 16) = 6;

  EXPECT_EQ(zpxExchangeVarArrays(m, v), 1);
  EXPECT_EQ(Read(m), (std::vector<std::vector<double>>{{5}, {6}}));
  // Fetched again, as the address from before the exchange need not describe what v holds now.
  inner = zpxGetRuntimeTypeDataA(v, nullptr);
  int32_t rows = 0;
  int32_t cols = 0;
  unsigned char* first = MatrixDims(inner, &rows, &cols);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(cols, 2);
  EXPECT_EQ(*reinterpret_cast<double*>(first), 1.5);
  // A run-time value is a source for copying and comparing too.
  EXPECT_EQ(zpxCompareVarArray(n, v, 0), 0);
  EXPECT_EQ(zpxCopyVarArray(n, v), 1);
  EXPECT_EQ(Read(n), (std::vector<std::vector<double>>{{1.5, 2}}));
  EXPECT_EQ(zpxCompareVarArray(n, v, 0), 1);

  // Integers and doubles trade their values converted.
  Fill(m, {{1.5, 2}});
  // Made 1 x 1 against the 1 x 2 of m, so the checks below also show that sizes are traded with
  // the values.
  zpxResizeVarArray(k, 1, 1, 0, nullptr);
  *static_cast<int32_t*>(zpxGetVarMatrItemAddr(k, 0, 0, 1, nullptr)) = 9;
  EXPECT_EQ(zpxExchangeVarArrays(m, k), 1);
  EXPECT_EQ(Read(m), (std::vector<std::vector<double>>{{9}}));
  // The former 1 x 1 matrix now has a column 1, which holds the 2 of m as an integer.
  EXPECT_EQ(*static_cast<int32_t*>(zpxGetVarMatrItemAddr(k, 0, 1, 1, nullptr)), 2);
}

TEST_F(MatrixServices, RuntimeTypesAreSetReadCopiedAndCleared) {
  auto* data = static_cast<double*>(zpxSetRuntimeTypeA(v, "D"));
  ASSERT_NE(data, nullptr);
  *data = 2.5;
  char* text = nullptr;
  EXPECT_EQ(zpxGetRuntimeTypeDataA(v, &text), data);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "D");
  // The type text is handed over to the caller, who has to release it with zpxFree.
  zpxFree(text);

  EXPECT_EQ(zpxCopyRuntimeType(w, v), 1);
  ZPX_WCHAR* wide = nullptr;
  auto* copy = static_cast<double*>(zpxGetRuntimeTypeDataW(w, &wide));
  ASSERT_NE(copy, nullptr);
  // The copy has storage of its own, so w keeps its value when v is changed.
  EXPECT_NE(copy, data);
  EXPECT_EQ(*copy, 2.5);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(wide), u"D");
  zpxFree(wide);

  zpxClearRuntimeType(w);
  EXPECT_EQ(zpxGetRuntimeTypeDataA(w, &text), nullptr);
  // With no value the text is set to null, which replaces the pointer freed above and leaves
  // nothing to release.
  EXPECT_EQ(text, nullptr);
  // An empty source empties the destination.
  EXPECT_EQ(zpxCopyRuntimeType(v, w), 1);
  EXPECT_EQ(TRuntimeVar::ValueType(v), nullptr);

  EXPECT_NE(zpxSetRuntimeTypeW(v, u"I"), nullptr);
  EXPECT_EQ(zpxSetRuntimeTypeA(v, ""), nullptr);
  EXPECT_EQ(TRuntimeVar::ValueType(v), nullptr);
  EXPECT_EQ(zpxSetRuntimeTypeA(v, "?"), nullptr);
  // A cell that holds no run-time value is refused.
  EXPECT_EQ(zpxSetRuntimeTypeA(x_, "D"), nullptr);
  EXPECT_EQ(zpxCopyRuntimeType(m, v), 0);
}

TEST_F(MatrixServices, GeneralCopyAndCompareByVariable) {
  // Fields 5 and 6 describe the cells x_ and i_; each call needs a variable together with the cell
  // it describes.
  TVar* xVar = block->VarStruct->GetField(5);
  TVar* iVar = block->VarStruct->GetField(6);
  *static_cast<double*>(x_) = 4.75;
  EXPECT_EQ(zpxCopyVarGeneral(iVar, i_, xVar, x_), 1);  // converted
  EXPECT_EQ(*static_cast<int32_t*>(i_), 4);
  // The 4.75 is not cut to an integer for the comparison, or it would equal the 4 just copied from
  // it.
  EXPECT_EQ(zpxCompareVarGeneral(iVar, i_, xVar, x_, 0), 0);
  *static_cast<double*>(x_) = 4;
  EXPECT_EQ(zpxCompareVarGeneral(iVar, i_, xVar, x_, 0), 1);
  *static_cast<double*>(x_) = 4.5;
  // The values 4.5 and 4 differ by 0.5, which is within the tolerance of 1.
  EXPECT_EQ(zpxCompareVarGeneral(xVar, x_, iVar, i_, 1), 1);
  // Without a source the default comes back.
  EXPECT_EQ(zpxCopyVarGeneral(xVar, x_, nullptr, nullptr), 1);
  EXPECT_EQ(*static_cast<double*>(x_), 0);
  // The address of a plain int is no variable, so both calls refuse it with 0; for the comparison
  // that is also the answer for different values.
  int foreign = 0;
  EXPECT_EQ(zpxCopyVarGeneral(&foreign, x_, xVar, x_), 0);
  EXPECT_EQ(zpxCompareVarGeneral(xVar, x_, &foreign, i_, 0), 0);
}

}  // namespace
