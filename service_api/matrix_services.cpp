// Service functions over the matrices (type letter M) and run-time typed
// values (type letter V) that models keep in their block data. A handle is
// the address of the value's 16-byte cell. A matrix cell names its variable
// in its second word; that variable is looked up among the live blocks'
// variables before it is used. A run-time value's cell is accepted only
// where a live block keeps a run-time variable.

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "execution/block_call_stack.h"
#include "execution/engine_host.h"
#include "foundation/utf_codec.h"
#include "interface_texts/translated_texts.h"
#include "scheme/block.h"
#include "scheme/dyn_vars.h"
#include "scheme/live_blocks.h"
#include "service_api/array_index_messages.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "variables/array_var.h"
#include "variables/matrix_operations.h"
#include "variables/runtime_var.h"
#include "variables/struct_var.h"
#include "variables/value_compare.h"
#include "variables/value_conversion.h"
#include "variables/var.h"

namespace {

// One switch for the whole program: a report with ZPX_AIC_ONCE turns it off and
// EnableArrayIndexMessages turns it on again. It is atomic so that different threads may test and
// change it.
std::atomic<bool> gArrayIndexMessages{true};

// Travels through the walks as an untyped pointer: Cell is the address looked for, Found receives
// the variable that owns it.
struct TCellFieldSearch {
  const void* Cell;
  TVar* Found;
};

// Searches depth first for a field whose cell starts exactly at the searched address. With the
// base at 1000 and a field at offset 24, only 1024 matches; an address inside a cell does not. The
// searched address is compared and never read. The level limit bounds the recursion.
bool FieldOfCellInStruct(TStructVar* structure, uint8_t* base, TCellFieldSearch& search,
                         int32_t level) {
  if (!structure || !base || level > 256) return false;
  for (int32_t i = 0; i < structure->FieldCount(); ++i) {
    TVar* field = structure->GetField(i);
    const int32_t offset = structure->FieldOffset(i);
    if (!field || offset < 0) continue;
    uint8_t* cell = base + offset;
    if (cell == search.Cell) {
      search.Found = field;
      return true;
    }
    // The cell of a nested structure leads to a separate value block, so the search continues from
    // the base that ValueBlock returns. A null base ends it in the test at the top.
    if (auto* inner = dynamic_cast<TStructVar*>(field))
      if (FieldOfCellInStruct(inner, TStructVar::ValueBlock(cell), search, level + 1)) return true;
  }
  return false;
}

// The live-block walk passes its data as const. The const_cast is allowed because the object
// behind it is the non-const local `search` of BlockFieldOfCell.
bool FieldOfCellInBlock(TBlock* block, const void* data) {
  auto& search = *static_cast<TCellFieldSearch*>(const_cast<void*>(data));
  return FieldOfCellInStruct(block->VarStruct, block->VarValues(), search, 0);
}

bool FieldOfCellInDynVar(TDVReal* variable, void* data) {
  auto& search = *static_cast<TCellFieldSearch*>(data);
  // A variable without a structure or without values is passed over by the null test in
  // FieldOfCellInStruct.
  return FieldOfCellInStruct(variable->ValueVar, variable->Values, search, 0);
}

// The variable whose cell `handle` is in a block's value area (the calling
// model's first, then every live block's) or in the value of a dynamic
// variable (models keep matrices there too), or null when it is none.
TVar* BlockFieldOfCell(const void* handle) {
  TCellFieldSearch search{handle, nullptr};
  // Trying the calling block first avoids walking all the live blocks for a model's own handle.
  // Outside a model call there may be no current block, and the search starts with the walk.
  TBlock* caller = BFStack().CurrentBlock();
  if (caller && FieldOfCellInBlock(caller, &search)) return search.Found;
  if (FindAmongLiveBlocks(FieldOfCellInBlock, &search)) return search.Found;
  // The walk's result is not needed: `Found` stays null when nothing matched.
  FindAmongRealDynVars(FieldOfCellInDynVar, &search);
  return search.Found;
}

// The kind of a handle is known before its cell is read: a block variable
// that is no matrix (a number, a run-time value: cells of 8 bytes or
// fewer) is never read as a 16-byte matrix cell. Other handles (matrices
// outside value areas) are taken by the owner their cell names.
TArrayVar* MatrixHandleVar(const void* handle) {
  if (!handle) return nullptr;
  // A field that is found but is not a matrix gives null at once through the dynamic_cast; it must
  // not fall through to the line below, which reads the cell.
  if (TVar* field = BlockFieldOfCell(handle)) return dynamic_cast<TArrayVar*>(field);
  // MatrixOwnerOf takes the owner pointer from the cell, and ServiceVar checks it before the
  // dynamic_cast looks at the object.
  return dynamic_cast<TArrayVar*>(ServiceVar(MatrixOwnerOf(handle)));
}

// There is no fallback through the cell as there is for matrices: a handle outside the searched
// value areas gives null.
TRuntimeVar* RuntimeHandleVar(const void* handle) {
  if (!handle) return nullptr;
  return dynamic_cast<TRuntimeVar*>(BlockFieldOfCell(handle));
}

// A matrix or run-time value handle's variable.
TVar* MatrixOrRuntimeVar(const void* handle) {
  if (!handle) return nullptr;
  if (TVar* field = BlockFieldOfCell(handle)) {
    if (auto* matrix = dynamic_cast<TArrayVar*>(field)) return matrix;
    return dynamic_cast<TRuntimeVar*>(field);
  }
  // Only a matrix can be accepted by the owner its cell names; a run-time value has to be found as
  // a field above.
  return dynamic_cast<TArrayVar*>(ServiceVar(MatrixOwnerOf(handle)));
}

// The caller must have checked the handle and `data`. A matrix without data reports Exists 0 and a
// null Data, but ItemSize is still given when the element type is known.
void FillArrayAccess(TArrayVar* var, void* cell, ZPX_ARRAYACCESSDATA* data) {
  int32_t rows = 0;
  int32_t columns = 0;
  unsigned char* first = MatrixDims(cell, &rows, &columns);
  data->Exists = first ? 1 : 0;
  data->Rows = rows;
  data->Cols = columns;
  data->ItemSize = var->Element ? var->Element->ValueSize() : 0;
  data->Data = first;
}

// The address of element (row, column); with `check` the handle and the
// indices are tested, without it the caller vouches for both.
void* MatrixItem(void* handle, int32_t row, int32_t column, bool linear, int32_t check,
                 int32_t* itemSize) {
  // With `check` the handle is searched for among the known cells. Without it the owner is taken
  // directly from the cell, which saves the search but requires a handle that really is a matrix
  // cell.
  TArrayVar* var = check ? MatrixHandleVar(handle) : MatrixOwnerOf(handle);
  if (!var || !var->Element) return nullptr;
  int32_t rows = 0;
  int32_t columns = 0;
  unsigned char* first = MatrixDims(handle, &rows, &columns);
  // In linear mode `row` arrives holding the element number. The test on `columns` keeps the
  // division below from dividing by zero.
  if (linear && columns > 0) {
    // The element number counts row by row.
    const int32_t index = row;
    // With 3 columns, number 7 becomes row 2 and column 1, and the address below comes back to 1 +
    // 2 * 3 = 7 elements from the start.
    row = index / columns;
    column = index % columns;
    // Integer division truncates toward zero, so -1 with 3 columns would give row 0 and column -1.
    // The sign is therefore tested on the number itself.
    if (check && index < 0) return nullptr;
  }
  if (check && (!first || row < 0 || row >= rows || column < 0 || column >= columns))
    return nullptr;
  // This applies without `check` too: a matrix with no data gives null, not an offset from a null
  // pointer.
  if (!first) return nullptr;
  const int32_t size = var->Element->ValueSize();
  if (itemSize) *itemSize = size;
  // The product is formed in 64 bits, because 50000 * 50000 elements already exceed the range of
  // int32_t.
  return first + static_cast<int64_t>(size) *
                     (static_cast<int64_t>(column) + static_cast<int64_t>(row) * columns);
}

std::string IndexPairText(int64_t a, int64_t b) {
  return "[" + std::to_string(a) + "," + std::to_string(b) + "]";
}

// Gives 1 when the element exists and 0 otherwise. The flags only decide what else happens on
// failure: stopping the calculation, showing a message, or showing it once.
int32_t ArrayIndexCheck(void* handle, int32_t i, int32_t j, int32_t flags,
                        const std::string* varName, const std::string* blockName) {
  int32_t rows = 0;
  int32_t columns = 0;
  // A handle that is no matrix leaves the size at 0 by 0, so every index counts as outside and is
  // reported like any other bad index.
  if (MatrixHandleVar(handle)) MatrixDims(handle, &rows, &columns);
  const bool array = (flags & ZPX_AIC_ARRAY) != 0;
  const int64_t count = static_cast<int64_t>(rows) * columns;
  // An array is addressed by the element number alone (i); the second
  // index takes no part.
  const bool inside = array ? (i >= 0 && i < count)
                            : (i >= 0 && i < rows && j >= 0 && j < columns);
  if (inside) return 1;
  // The stop comes before the message tests, so it takes effect even when messages are not asked
  // for or are switched off.
  if (flags & ZPX_AIC_STOP) EngineHost()->StopCalc();
  if (!(flags & ZPX_AIC_MESSAGE) || !gArrayIndexMessages.load()) return 0;
  // Switched off before the message is built and shown, so checks made meanwhile stay silent. This
  // silences messages for all matrices, not just this one.
  if (flags & ZPX_AIC_ONCE) gArrayIndexMessages.store(false);

  std::string text =
      array ? TranslatedText(nullptr, "ArrayIndexError1_Array", 2, u"Выход индекса массива за диапазон:")
            : TranslatedText(nullptr, "ArrayIndexError1_Matrix", 2,
                             u"Выход индекса матрицы за диапазон:");
  std::string name;
  // A name given by the caller is used even when it is empty; only a null pointer makes the
  // calling block name itself. If there is no such block, the line is added with an empty name.
  if (blockName) {
    name = *blockName;
  } else if (TBlock* caller = ServiceBlockOrCaller(nullptr)) {
    name = caller->GetFullNameOrRoot();
  }
  text += "\n" + TranslatedMessage(nullptr, "BlockMessageNameLine", 2, u"Блок: %NAME", "%NAME",
                                   name.c_str());
  if (varName)
    text += "\n" + TranslatedMessage(nullptr, "VariableMessageNameLine", 2, u"Переменная: %NAME",
                                     "%NAME", varName->c_str());
  // For a 2 by 3 matrix, element 7 in array mode is shown as size 6 and cell 7; in matrix mode a
  // bad row is shown as size [2,3] and cell [2,0].
  const std::string size = array ? std::to_string(count) : IndexPairText(rows, columns);
  const std::string cell = array ? std::to_string(i) : IndexPairText(i, j);
  text += "\n" + TranslatedMessage(nullptr, "ArrayIndexError2_Indices", 2,
                                   u"Размер: %SIZE, обращение к ячейке %CELL", "%SIZE",
                                   size.c_str(), "%CELL", cell.c_str());
  zpxMessageBoxA(text.c_str(), nullptr, MB_ICONWARNING);
  return 0;
}

// Values count as equal within the tolerance (exactly with none).
bool ToleranceOffer(void* context, double a, double b) {
  // `context` points to the caller's tolerance, which lives as long as the comparison. At zero or
  // below, values must be identical, and two NaNs count as equal. Above zero the limit itself is
  // excluded: 1.0 and 1.5 differ at tolerance 0.5. A NaN then equals nothing.
  const double tolerance = *static_cast<const double*>(context);
  if (tolerance <= 0) return a == b || (std::isnan(a) && std::isnan(b));
  return std::fabs(a - b) < tolerance;
}

// Each side takes the other's former value, through a copy of the first.
bool ExchangeConverted(TVar* aVar, void* aCell, TVar* bVar, void* bCell) {
  // Raw zeroed storage for one value of the first variable's type. It becomes a value only through
  // InitValue, and ReleaseValue has to give up what it holds before the buffer goes.
  std::vector<unsigned char> saved(static_cast<size_t>(aVar->ValueSize()) + 16, 0);
  void* copy = saved.data();
  aVar->InitValue(copy);
  // The first value must be saved before its cell is overwritten. The third argument names the
  // type of the source, so the last copy passes `aVar`: the saved value is still in the first
  // variable's form and is converted into the second's.
  aVar->CopyValueFrom(copy, aCell, aVar);
  aVar->CopyValueFrom(aCell, bCell, bVar);
  bVar->CopyValueFrom(bCell, copy, aVar);
  aVar->ReleaseValue(copy);
  return true;
}

// `typeText` is filled before the value is resolved, so a caller can get the type's text even when
// the data result is null. It stays as it was when the value has no type.
void* RuntimeTypeData(void* handle, std::string* typeText) {
  TVar* var = RuntimeHandleVar(handle);
  if (!var) return nullptr;
  if (typeText)
    if (TVar* type = TRuntimeVar::ValueType(handle)) *typeText = type->TypeText();
  void* cell = handle;
  // The runtime cell is only the starting point: the call moves `var` and `cell` on to the value
  // held, which is why both are local copies and why `cell`, not `handle`, is returned.
  if (!ResolveRuntimeValue(var, cell)) return nullptr;
  return cell;
}

void* SetRuntimeType(void* handle, const std::string& typeText) {
  TRuntimeVar* var = RuntimeHandleVar(handle);
  if (!var) return nullptr;
  // An empty type clears the value. The null returned then looks the same as the null for a
  // refused handle or type.
  if (typeText.empty()) {
    var->ReleaseValue(handle);
    return nullptr;
  }
  if (!SetRuntimeValueType(var, handle, typeText)) return nullptr;
  return TRuntimeVar::ValueData(handle);
}

// Turns null into an empty string. Callers that must tell the two apart keep looking at the
// original pointer.
std::string MatrixServiceUtf8(const ZPX_WCHAR* text) {
  return text ? WideToUtf8(text) : std::string();
}

}  // namespace

void EnableArrayIndexMessages() { gArrayIndexMessages.store(true); }

extern "C" {

int32_t zpxVarArrayIndexCheckA(void* matrix, int32_t i, int32_t j, int32_t flags,
                               const char* varName, const char* blockName) {
  try {
    const std::string var = varName ? varName : "";
    const std::string block = blockName ? blockName : "";
    // Null and empty names differ: a null variable name leaves out its line, and a null block name
    // brings in the calling block's name. So the strings are passed only when the original
    // pointers were set.
    return ArrayIndexCheck(matrix, i, j, flags, varName ? &var : nullptr,
                           blockName ? &block : nullptr);
  } catch (...) {
    return 0;
  }
}

int32_t zpxVarArrayIndexCheckW(void* matrix, int32_t i, int32_t j, int32_t flags,
                               const ZPX_WCHAR* varName, const ZPX_WCHAR* blockName) {
  try {
    const std::string var = MatrixServiceUtf8(varName);
    const std::string block = MatrixServiceUtf8(blockName);
    return ArrayIndexCheck(matrix, i, j, flags, varName ? &var : nullptr,
                           blockName ? &block : nullptr);
  } catch (...) {
    return 0;
  }
}

void* zpxGetVarArrayParams(void* matrix, int32_t* rows, int32_t* cols) {
  try {
    // On a refused handle `rows` and `cols` are not written.
    if (!MatrixHandleVar(matrix)) return nullptr;
    return MatrixDims(matrix, rows, cols);
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxGetVarArrayElementType(void* matrix) {
  try {
    TArrayVar* var = MatrixHandleVar(matrix);
    // The letter is returned as a character code, so an element type 'M' gives 77. The cast
    // through unsigned char keeps codes above 127 from turning negative.
    return var && var->Element ? static_cast<unsigned char>(var->Element->TypeLetter()) : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetVarArrayAccessData(void* matrix, ZPX_ARRAYACCESSDATA* data) {
  try {
    TArrayVar* var = MatrixHandleVar(matrix);
    if (!var || !data) return 0;
    FillArrayAccess(var, matrix, data);
    return 1;
  } catch (...) {
    return 0;
  }
}

void* zpxGetVarArrayItemAddr(void* matrix, int32_t index, int32_t check, int32_t* itemSize) {
  try {
    // The number goes in as `row`, and the 0 is a placeholder that linear mode replaces with the
    // computed column.
    return MatrixItem(matrix, index, 0, true, check, itemSize);
  } catch (...) {
    return nullptr;
  }
}

void* zpxGetVarMatrItemAddr(void* matrix, int32_t row, int32_t column, int32_t check,
                            int32_t* itemSize) {
  try {
    return MatrixItem(matrix, row, column, false, check, itemSize);
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxResizeVarArray(void* matrix, int32_t rows, int32_t cols, int32_t keep,
                          ZPX_ARRAYACCESSDATA* data) {
  try {
    TArrayVar* var = MatrixHandleVar(matrix);
    if (!var) return 0;
    // Shrinking to 0 by 0 first drops the old elements, so the next resize has nothing to carry
    // over. If that resize then fails, the old contents are already gone.
    if (!keep) var->ResizeValue(matrix, 0, 0);
    if (!var->ResizeValue(matrix, rows, cols)) return 0;
    // Filled after the resize, so that the size and address describe the new block. Addresses
    // obtained before the call should be fetched again.
    if (data) FillArrayAccess(var, matrix, data);
    return 1;
  } catch (...) {
    return 0;
  }
}

void zpxSortVarArray(void* matrix, int32_t index, int32_t flags) {
  try {
    // Both flag bits work inverted: a clear bit passes true. Flags 0 gives true and true, 1 gives
    // false and true, 3 gives false and false.
    if (TArrayVar* var = MatrixHandleVar(matrix))
      SortMatrix(var, matrix, index, (flags & 1) == 0, (flags & 2) == 0);
  } catch (...) {
  }
}

int32_t zpxCopyVarArray(void* destination, void* source) {
  try {
    TArrayVar* dst = MatrixHandleVar(destination);
    // The destination has to be a matrix, while the source may also be a run-time value, which
    // CopyValueFrom receives together with its own variable.
    TVar* src = dst ? MatrixOrRuntimeVar(source) : nullptr;
    if (!src) return 0;
    // Copying a matrix onto itself is skipped and still counts as success.
    if (destination != source) dst->CopyValueFrom(destination, source, src);
    return 1;
  } catch (...) {
    return 0;
  }
}

// The result is 1 only for equal values; a refused handle and a real difference both give 0.
int32_t zpxCompareVarArray(void* matrix, void* other, double tolerance) {
  try {
    TArrayVar* var = MatrixHandleVar(matrix);
    TVar* otherVar = var ? MatrixOrRuntimeVar(other) : nullptr;
    if (!otherVar) return 0;
    return CompareConvertedValue(var, matrix, other, otherVar, ToleranceOffer, &tolerance) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxExchangeVarArrays(void* matrix, void* other) {
  try {
    TArrayVar* var = MatrixHandleVar(matrix);
    TVar* otherVar = var ? MatrixOrRuntimeVar(other) : nullptr;
    if (!otherVar) return 0;
    if (matrix == other) return 1;
    // Trading block pointers copies no elements, but it is valid only when both variables have the
    // same type, since each cell's variable goes on interpreting the block it receives. Other
    // pairs go through conversion.
    if (otherVar->TypeLetter() == 'M' && var->SameType(otherVar)) {
      // Same layout: the matrices trade their blocks, each cell keeping its
      // own variable.
      unsigned char* a = MatrixBlockOf(matrix);
      unsigned char* b = MatrixBlockOf(other);
      // Both block addresses have been read before either cell is changed.
      SetMatrixBlock(matrix, b);
      SetMatrixBlock(other, a);
      return 1;
    }
    return ExchangeConverted(var, matrix, otherVar, other) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxVarArrayOp(void* destination, void* source, int32_t operation, int32_t a, int32_t b,
                      int32_t c, int32_t d) {
  try {
    TArrayVar* src = MatrixHandleVar(source);
    if (!src) return 0;
    TArrayVar* dst = nullptr;
    if (destination) {
      dst = MatrixHandleVar(destination);
      if (!dst) return 0;
      // The moves work on one matrix only.
      if (operation >= MatrixOpShiftRows && destination != source) return 0;
    }
    // A null destination means the operation works in place, with the source's variable and cell
    // used for both sides. A destination that is given but refused has already ended the call
    // above.
    return MatrixOp(src, dst ? dst : src, destination ? destination : source, source, operation, a,
                    b, c, d)
               ? 1
               : 0;
  } catch (...) {
    return 0;
  }
}

// Takes a variable and the address of its data instead of a cell handle. The variable goes through
// ServiceVar, but the data is tested only for null, so the caller must pass data laid out for that
// variable.
int32_t zpxCopyVarGeneral(void* var, void* data, void* sourceVar, void* sourceData) {
  try {
    TVar* dst = ServiceVar(var);
    if (!dst || !data) return 0;
    // No source variable means a reset to the default value. A source variable that is given but
    // not accepted is refused below and does not cause a reset.
    if (!sourceVar) {
      dst->ResetToDefault(data);
      return 1;
    }
    TVar* src = ServiceVar(sourceVar);
    if (!src || !sourceData) return 0;
    if (data != sourceData) dst->CopyValueFrom(data, sourceData, src);
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxCompareVarGeneral(void* var1, void* data1, void* var2, void* data2, double tolerance) {
  try {
    TVar* a = ServiceVar(var1);
    TVar* b = ServiceVar(var2);
    if (!a || !b || !data1 || !data2) return 0;
    return CompareConvertedValue(a, data1, data2, b, ToleranceOffer, &tolerance) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxCopyRuntimeType(void* destination, void* source) {
  try {
    TRuntimeVar* dst = RuntimeHandleVar(destination);
    TRuntimeVar* src = dst ? RuntimeHandleVar(source) : nullptr;
    if (!src) return 0;
    if (destination == source) return 1;
    // A source without a type empties the destination, so both end up untyped. The test for equal
    // handles comes first, so a value is never released or copied onto itself.
    if (!TRuntimeVar::ValueType(source)) {
      dst->ReleaseValue(destination);
      return 1;
    }
    dst->CopyValueFrom(destination, source, src);
    return 1;
  } catch (...) {
    return 0;
  }
}

void zpxClearRuntimeType(void* value) {
  try {
    if (TRuntimeVar* var = RuntimeHandleVar(value)) var->ReleaseValue(value);
  } catch (...) {
  }
}

void* zpxGetRuntimeTypeDataA(void* value, char** typeText) {
  try {
    // Cleared before anything can fail, so the caller reads null whenever no text is delivered,
    // also after an exception.
    if (typeText) *typeText = nullptr;
    std::string text;
    void* data = RuntimeTypeData(value, typeText ? &text : nullptr);
    // The text is copied because `text` ends with this function. A value without a type leaves the
    // pointer null, not pointing to an empty string.
    if (typeText && !text.empty()) *typeText = zpxDynStrCopyA(text.c_str());
    return data;
  } catch (...) {
    return nullptr;
  }
}

void* zpxGetRuntimeTypeDataW(void* value, ZPX_WCHAR** typeText) {
  try {
    if (typeText) *typeText = nullptr;
    std::string text;
    void* data = RuntimeTypeData(value, typeText ? &text : nullptr);
    if (typeText && !text.empty()) {
      char16_t* wide = Utf8ToWideAlloc(text.c_str());
      *typeText = zpxDynStrCopyW(wide);
      // The converted buffer is only an intermediate and is freed once its copy has been made.
      FreeCodecBuffer(wide);
    }
    return data;
  } catch (...) {
    return nullptr;
  }
}

void* zpxSetRuntimeTypeA(void* value, const char* typeText) {
  try {
    // A null type text acts like an empty one and clears the value.
    return SetRuntimeType(value, typeText ? typeText : "");
  } catch (...) {
    return nullptr;
  }
}

void* zpxSetRuntimeTypeW(void* value, const ZPX_WCHAR* typeText) {
  try {
    return SetRuntimeType(value, MatrixServiceUtf8(typeText));
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
