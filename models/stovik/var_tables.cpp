/*
 * Lays out tables of variable descriptions, compares them with a block's signature and edits the
 * block's variable set to agree with them. A row with a null Name closes a table. VarTableLayout
 * has to run first, because matching relies on the TypeLength it fills in and editing on the
 * Index. The array routines at the end work on matrix variables, whose place in the value area
 * holds a pointer to a separate buffer.
 */
#include "var_tables.h"

#include <cstring>

#include "service_table.h"
#include "str.h"

namespace stovik {

namespace {

TVarDescr StovikDataGetTable[] = {
    {"Start", "S", 1, nullptr, 0x1, 0, 0, 0},
    {"Ready", "S", 1, nullptr, 0x2, 0, 0, 0},
    {"A_out", "S", 1, nullptr, 0x0, 0, 0, 0},
    {"A", "MD", 16, "A_out", 0x18, 0, 0, 0},
    {"p_out", "S", 1, nullptr, 0x0, 0, 0, 0},
    {"p", "MD", 16, "p_out", 0x38, 0, 0, 0},
    {"tp_out", "S", 1, nullptr, 0x0, 0, 0, 0},
    {"tp", "MD", 16, "tp_out", 0x38, 0, 0, 0},
    {"Calc_out", "S", 1, nullptr, 0x0, 0, 0, 0},
    {"Calc", "MD", 16, "Calc_out", 0x38, 0, 0, 0},
    {"tstart_out", "S", 1, nullptr, 0x0, 0, 0, 0},
    {"tstart", "D", 8, "tstart_out", 0x18, 0, 0, 0},
    {"tend_out", "S", 1, nullptr, 0x0, 0, 0, 0},
    {"tend", "D", 8, "tend_out", 0x18, 0, 0, 0},
    {"tdur_out", "S", 1, nullptr, 0x0, 0, 0, 0},
    {"tdur", "D", 8, "tdur_out", 0x18, 0, 0, 0},
    {nullptr, nullptr, 0, nullptr, 0, 0, 0, 0},
};

// The value buffer of a matrix variable: rows and columns (int32), then
// the elements from byte 8.
char* MatrixBufferOf(const void* var) {
  char* buffer;
  // The variable may be unaligned, so the pointer's bytes are copied out instead of being read
  // through a cast.
  std::memcpy(&buffer, var, sizeof buffer);
  return buffer;
}

}  // namespace

TVarDescr* DataGetVarTable() { return StovikDataGetTable; }

// Offsets are packed without padding: from offset 0 the data table puts Start at 0, Ready at 1,
// A_out at 2, the 16-byte A at 3 and p_out at 19. The answer is the first index after the table.
int32_t VarTableLayout(TVarDescr* table, int32_t firstIndex, int32_t firstOffset) {
  int32_t index = firstIndex, offset = firstOffset;
  for (TVarDescr* row = table; row && row->Name; ++row) {
    row->Index = index++;
    row->Offset = offset;
    offset += row->Size;
    row->TypeLength = row->Type ? static_cast<int32_t>(std::strlen(row->Type)) : 0;
  }
  return index;
}

// The answer is the position in the table, which differs from the row's Index when the layout
// began at another number than 0.
int32_t VarTableFind(const TVarDescr* table, const char* name) {
  if (!table || !name) return -1;
  for (int32_t i = 0; table[i].Name; ++i) {
    if (std::strcmp(table[i].Name, name) == 0) return i;
  }
  return -1;
}

// Compares the types joined in row order, so the data table expects a signature beginning
// "{SSSMDSMD". Text after the last row's type is not looked at. The table must be laid out, since
// rows with a zero TypeLength are skipped.
bool VarTableMatches(const TVarDescr* table, const char* signature) {
  if (!table || !signature) return false;
  const char* p = signature;
  if (*p == '{') ++p;
  for (const TVarDescr* row = table; row->Name; ++row) {
    if (row->TypeLength <= 0) continue;
    if (std::strncmp(p, row->Type, static_cast<size_t>(row->TypeLength)) != 0) return false;
    p += row->TypeLength;
  }
  return true;
}

// Counts the leading M letters: "MD" gives depth 1 and base letter D, "S" gives 0 and S.
int32_t VarTypeMatrixDepth(const char* type, char* baseLetter) {
  int32_t depth = 0;
  if (!type) {
    if (baseLetter) *baseLetter = 0;
    return 0;
  }
  while (type[depth] == 'M') ++depth;
  if (baseLetter) *baseLetter = type[depth];
  return depth;
}

// True means the variable was added or replaced, false that it already fits or an argument is
// null.
bool VarTableEnsureVar(void* editor, const TVarDescr* row) {
  if (!editor || !row) return false;
  char baseLetter = 0;
  const int32_t depth = VarTypeMatrixDepth(row->Type, &baseLetter);
  // The two low flag bits are the row's kind. With kind 0, as in 0x18, neither the present
  // variable's low bits nor its partner are compared.
  const uint32_t kind = row->Flags & 3;
  const char* name = nullptr;
  char letter = 0;
  int32_t flags = 0, depth2 = 0;
  uint32_t keptBits = 0;
  if (Svc.zpxVSGetVarParamsA(editor, row->Index, &name, &letter, nullptr, &flags, &depth2,
                             nullptr)) {
    // Copy the name: the editor's text goes away with the variable.
    TStr present(StrNew(name));
    const char* partner = Svc.zpxVSFindAutoConnA(editor, present.Text());
    const uint32_t uflags = static_cast<uint32_t>(flags);
    const bool fits = letter == baseLetter && (uflags & 0x20) == (row->Flags & 0x20) &&
                      depth2 == depth && (kind == 0 || kind == (uflags & 3)) &&
                      std::strcmp(present.Text(), row->Name) == 0;
    if (fits && (kind == 0 || SameOptText(partner, row->ReadyName))) return false;
    // Bit 0x4 is taken over from the present variable; the other flags come from the row.
    keptBits = uflags & 0x4;
    // Connection rules are found by name, so those of the old variable are dropped under its own
    // name, which may differ from the row's.
    VarEditorDropAutoConn(editor, present.Text());
    Svc.zpxCommandObjectEx(editor, 8, row->Index, 0);
  }
  Svc.zpxVSAddVarA(editor, row->Index, row->Name, baseLetter, nullptr,
                   static_cast<int32_t>(row->Flags | keptBits), depth, nullptr);
  if (row->ReadyName && kind != 0) Svc.zpxVSAddAutoConnA(editor, row->Name, row->ReadyName);
  return true;
}

bool VarTableApply(void* editor, const TVarDescr* table) {
  bool changed = false;
  // The pass goes on after a change, so a single call handles the whole table.
  for (const TVarDescr* row = table; row && row->Name; ++row) {
    if (VarTableEnsureVar(editor, row)) changed = true;
  }
  return changed;
}

// `addFlags` takes the place of the row's two low bits: a row with 0x18 and `addFlags` 1 gives
// 0x19. Unlike in VarTableEnsureVar, bit 0x4 of the present variable is not carried over.
bool VarTableSetFlags(void* editor, const TVarDescr* row, uint32_t addFlags) {
  if (!editor || !row) return false;
  const char* name = nullptr;
  char letter = 0;
  int32_t flags = 0, depth = 0;
  if (!Svc.zpxVSGetVarParamsA(editor, row->Index, &name, &letter, nullptr, &flags, &depth,
                              nullptr)) {
    return false;
  }
  TStr present(StrNew(name));
  // Every bit (mask -1) takes the new value.
  Svc.zpxVSSetVarFlags(editor, row->Index, -1, static_cast<int32_t>((row->Flags & ~3u) | addFlags));
  VarEditorDropAutoConn(editor, present.Text());
  if (row->ReadyName && addFlags != 0) Svc.zpxVSAddAutoConnA(editor, row->Name, row->ReadyName);
  return true;
}

void VarEditorDropAutoConn(void* editor, const char* name) {
  int32_t i = 0;
  // The count is read again on each pass and `i` stays put after a removal, so the entry that
  // moves into the gap is tested too.
  while (i < Svc.zpxGetObjectInt(editor, 1, 0)) {
    const char* first = Svc.zpxGetObjectStrA(editor, 4, i);
    if (SameOptText(first, name)) {
      Svc.zpxCommandObjectEx(editor, 9, i, 0);
    } else {
      ++i;
    }
  }
}

// Without a variable or a buffer both dimensions are 0 and the answer is null.
double* VarArrayDims(const void* var, int32_t* rows, int32_t* cols) {
  char* buffer = var ? MatrixBufferOf(var) : nullptr;
  int32_t r = 0, c = 0;
  if (buffer) {
    std::memcpy(&r, buffer, 4);
    std::memcpy(&c, buffer + 4, 4);
  }
  if (rows) *rows = r;
  if (cols) *cols = c;
  return buffer ? reinterpret_cast<double*>(buffer + 8) : nullptr;
}

double* VarArrayData(const void* var, int32_t* count) {
  int32_t rows = 0, cols = 0;
  double* data = VarArrayDims(var, &rows, &cols);
  if (count) *count = data ? rows * cols : 0;
  return data;
}

// True says that a resize was asked for, not that it succeeded; `failed` tells that. Equal element
// counts are not enough to skip it: 2 × 3 to 3 × 2 still calls the program.
bool VarArrayResize(void* var, int32_t rows, int32_t cols, bool keep, bool* failed) {
  if (failed) *failed = false;
  int32_t presentRows = 0, presentCols = 0;
  VarArrayDims(var, &presentRows, &presentCols);
  if (presentRows == rows && presentCols == cols) return false;
  if (Svc.zpxResizeVarArray(var, rows, cols, keep ? 1 : 0, nullptr) == 0 && failed) *failed = true;
  return true;
}

double* VarArrayResizeData(void* var, int32_t rows, int32_t cols, bool* failed) {
  bool refused = false;
  VarArrayResize(var, rows, cols, true, &refused);
  if (failed) *failed = refused;
  if (refused) return nullptr;
  // The address is read afresh, because resizing may have put another buffer behind the variable.
  return VarArrayDims(var, nullptr, nullptr);
}

}  // namespace stovik
