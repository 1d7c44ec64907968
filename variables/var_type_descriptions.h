#pragma once
// Variable types as the scheme text format and the type choosers see them:
// reading a type description ("matrix" any number of times, then a type
// keyword, or "struct type" and the structure type's name), the list of
// types a chooser offers, and the access path of a node of a variable tree.

#include <QStringList>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class TStringPairs;
class TTextFileStack;
class TVar;

// Reads a type description from `word` (the first word, lower case) on at
// the cursor: one 'M' per "matrix", then the element's letter ('{' for a
// structure, whose name follows "type" and is unescaped, and renamed through
// `renames` when given). False for an empty or unknown word, a structure
// without "type", or more than MaxVarNesting levels. Outputs may be null.
bool ParseVarTypeDescr(TTextFileStack& reader, std::string_view word, const char*& cursor,
                       const TStringPairs* renames, std::string* structName,
                       std::string* letters);

// Type choice flags of FillVarTypeList.
enum : int32_t {
  VarTypeChoiceStructs = 0x1,
  VarTypeChoiceMatrix = 0x2,
  VarTypeChoiceArray = 0x4,
  VarTypeChoiceRuntime = 0x8,
  VarTypeChoiceInt = 0x20,
  VarTypeChoiceDouble = 0x40,
  VarTypeChoiceChar = 0x80,
  VarTypeChoiceShort = 0x100,
  VarTypeChoiceFloat = 0x200,
  VarTypeChoiceLogical = 0x400,
  VarTypeChoiceSignal = 0x800,
  VarTypeChoiceString = 0x1000,
};

// Replaces the list by the display names of the chosen types (double, int,
// char, short, float, logical, signal, string, runtime), the matrix and
// array entries, then the scheme's structure types that do not use the type
// `structName` (so that a structure gets no field of its own type).
void FillVarTypeList(QStringList& list, int32_t flags, const std::string& structName);

// The access path of a node of a variable tree. `chain` holds the variables
// from the node up to the top variable (each entry's parent follows it). A
// field of a structure puts ".name" before the path, an element of a matrix
// "[0]" or "[0,0]" (one- or two-index; "[]" without indices), anything else
// its name. Empty for an empty chain.
std::string VarTreeNodePath(std::span<TVar* const> chain, bool withIndices);
