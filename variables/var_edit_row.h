#pragma once
// One row of the variable list editor: a variable of a block or a field of a
// structure type while it is being edited, and an automatic connection as
// the editor loads and hands it back. Texts are UTF-8.

#include <cstdint>
#include <string>

struct TVarEditData {
  std::string Name;        // empty for a row not named yet
  std::string TypeLabel;   // display name of the type, or the structure type's name
  char Letter = 0;         // element letter for a matrix; 0 for a new row
  std::string Default;     // escaped default text
  int32_t Levels = 0;      // matrix levels around the element
  uint8_t OneIndex = 0;    // 1: the outermost matrix is a one-index array
  int32_t Offset = 0;      // byte offset in the data area
  int32_t Size = 0;        // value size in bytes
  std::string OffsetExpr;  // the offset as a sum of size macros
  uint8_t Dir = 0;         // 'I', 'i', 'O', 'o' or 0 (internal)
  uint8_t Run = 2;
  uint8_t ShowName = 1;
  uint8_t Multi = 2;
  uint8_t ShowRem = 2;
  uint8_t AutoConn = 0;    // 1: carries an automatic connection
  std::string AutoTarget;  // the partner variable's name
  std::string Remark;
};

// An automatic connection: variable Var is tied to its control variable Target.
struct TVarEditAutoConn {
  std::string Var;
  std::string Target;
};
