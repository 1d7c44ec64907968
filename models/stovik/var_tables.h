#pragma once
// Static tables that describe the variables a block must have, the routines
// that lay them out, test a structure signature against them and bring a
// block's variables into line through the program's variable-set editor,
// and the readers of matrix variables in a block's value area.

#include <cstdint>

namespace stovik {

struct TVarDescr {
  const char* Name;
  const char* Type;       // "S", "D", "MD" ...
  int32_t Size;           // bytes in the value area
  const char* ReadyName;  // signal paired as automatic connection, or null
  uint32_t Flags;         // variable-set editor flags
  int32_t Index;          // filled by VarTableLayout
  int32_t Offset;         // filled by VarTableLayout
  int32_t TypeLength;     // filled by VarTableLayout
};

// The data reader block's table (16 rows and the closing row).
TVarDescr* DataGetVarTable();

int32_t VarTableLayout(TVarDescr* table, int32_t firstIndex, int32_t firstOffset);
int32_t VarTableFind(const TVarDescr* table, const char* name);
bool VarTableMatches(const TVarDescr* table, const char* signature);
bool VarTableEnsureVar(void* editor, const TVarDescr* row);
bool VarTableApply(void* editor, const TVarDescr* table);
bool VarTableSetFlags(void* editor, const TVarDescr* row, uint32_t addFlags);
void VarEditorDropAutoConn(void* editor, const char* name);
int32_t VarTypeMatrixDepth(const char* type, char* baseLetter);

// `var` is the address of a matrix variable in a block's value area (it
// may be unaligned).
double* VarArrayDims(const void* var, int32_t* rows, int32_t* cols);
double* VarArrayData(const void* var, int32_t* count);
bool VarArrayResize(void* var, int32_t rows, int32_t cols, bool keep, bool* failed);
double* VarArrayResizeData(void* var, int32_t rows, int32_t cols, bool* failed);

}  // namespace stovik
