#pragma once
// Type texts for models: one line per matrix level (the array word on the
// outermost line when the array flag is given, the matrix word otherwise),
// then the element's line: a structure type's name, or the type's display
// name. The two words follow the interface language ("Матрица", "Массив"
// by default).

#include <QString>

#include <cstdint>
#include <string>

// The words of the matrix and array lines in the current interface language.
QString VarTypeTextMatrixWord();
QString VarTypeTextArrayWord();

// The text for `letter` ('{' takes `structName`) under `depth` matrix levels;
// empty for a structure without a name. Flag 0x20: the outermost level is
// an array.
std::string VarTypeTextByParams(char letter, const char* structName, int32_t flags,
                                int32_t depth);

// What a type text describes. False when no line names an element type.
struct TVarTypeTextParams {
  char Letter = 0;
  std::string StructName;  // set for '{'
  bool HasStructName = false;
  int32_t Flags = 0;  // 0x20 or 0
  int32_t Depth = 0;
};
bool ParseVarTypeText(const std::string& text, TVarTypeTextParams& params);
