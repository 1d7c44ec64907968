#pragma once
// The type letters of variables: their display names in the interface, their
// keywords in the scheme text format, the size of their value cells and the
// size macros written into generated C declarations.
//
// Letters: 'D' double, 'F' float, 'I' int, 'H' short, 'C' char, 'L' logical,
// 'S' signal, 'A' string, 'V' value of run-time type, 'M' matrix (a prefix
// before the element's letters), '{' structure. A type string holds one letter
// per level: MMD is a matrix of matrices of doubles.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// Entries of the display-name table, in its order.
enum TVarTypeNameIndex : int32_t {
  VtnMatrix = 0,       // "Матрица"
  VtnArray,            // "Массив" (a matrix marked as a one-index array)
  VtnMatrixLower,      // "матрица"
  VtnArrayLower,       // "массив"
  VtnLogical,          // "Логический"
  VtnLogicalLower,     // "логический"
  VtnSignal,           // "Сигнал"
  VtnSignalLower,      // "сигнал"
  VtnString,           // "Строка"
  VtnStringLower,      // "строка"
  VtnRuntime,          // "Произв."
  VtnRuntimeLower,     // "произвольный"
  VtnByteBlock,        // "набор байтов" (global parameters, main window)
  VtnCount
};

// One entry of the display-name table: its built-in Russian text until the
// main window translates it at start-up (var_type_words.h). An index outside
// the table gives an empty text.
const QString& DisplayNameTable(int32_t index);
// Replaces one entry (an index outside the table changes nothing), or every
// entry back to its built-in text.
void SetDisplayNameTableEntry(int32_t index, const QString& text);
void ResetDisplayNameTable();

// The display name of a type letter; the lower-case form when asked. '{' and
// letters outside the table give an empty text.
QString VarTypeDisplayName(char letter, bool lowerCase);

// The whole type of a type string for display: one "[ ]" per leading 'M',
// then the structure type name for '{' or the display name of the letter.
QString TypeStringDisplayText(const std::string& typeString, const std::string& structTypeName);

// The letter whose display name (either form) equals the text exactly; '{'
// for any other text, which is then taken to be a structure type name.
char TypeLetterFromDisplayName(const QString& text);

// The keyword of the letter in the scheme text format; "????" for a letter
// outside the table.
const char* TypeKeyword(char letter);

// The letter of a type keyword (compared exactly, case matters); 0 when the
// text is no type keyword.
char TypeLetterFromKeyword(std::string_view keyword);

// Bytes of the value cell of the letter; 0 for a letter outside the table.
int32_t ValueSizeOfLetter(char letter);

// The name of the C size macro of the letter ("ZPX_VSZ_D" …) with found = 1;
// for a letter outside the table an empty text with found = 0.
std::string SizeMacroName(char letter, int32_t& found);
