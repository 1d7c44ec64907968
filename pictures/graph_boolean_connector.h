#pragma once
// TGraphBooleanConnector: a condition of a picture — a variable compared
// with a constant or another variable. Relations: 0 the variable is set (its
// low 8 bits), 1 "false" (they are clear), 2 "equ", 3 "neq", 4 "greater",
// 5 "grequal", 6 "less", 7 "lessequal". Real variables ("F", "D") compare in
// doubles with the tolerance 1e-20, others in 32-bit integers. An unbound
// variable gives the caller's default.

#include <cstdint>
#include <string>

#include "pictures/graph_connector.h"

class TTextFileStack;

class TGraphBooleanConnector {
 public:
  TGraphConnector Var;
  TGraphConnector OperandVar;  // its name empty: the constant is the operand
  double Constant = 0;
  uint8_t Relation = 0;

  void Bind(TBlock* block);  // both connectors
  void Unbind();
  bool Evaluate(TBlock* block, bool defaultValue);
  // A trimmed text starting with a digit or one of "+,-." is the constant,
  // any other non-empty text the operand variable; empty clears both.
  void SetOperand(const std::string& text);
  // Empty for relations 0 and 1; the operand variable's name, or the
  // constant in full precision.
  std::string OperandText() const;
  // OperandText as a word of a text line (quoted when it must be).
  std::string OperandWordText() const;
  // `keyword` "name" [false | relation operand]; empty without a variable.
  std::string ToText(const std::string& keyword) const;
  // Appends ToText, after a blank when `alwaysBlank` or the line is not
  // empty; false when there is nothing to append.
  bool AppendText(std::string& line, const std::string& keyword, bool alwaysBlank) const;
  // Takes a word of an item's text line that belongs to the condition
  // (`keyword` and its name, "false", a relation word and its operand);
  // `consumed` tells whether it did. Always true.
  bool ReadWord(bool& consumed, TTextFileStack& reader, const std::string& word,
                const char*& cursor, const std::string& keyword);
  // Equal variable names and relations, and equal operands for 2 to 7.
  bool SameAs(const TGraphBooleanConnector& other) const;
  // Copies the names, the constant and the relation (unbound).
  void CopyFrom(const TGraphBooleanConnector& other);
};

// The relation word of a code 1..7 ("false", "equ" ...), or null.
const char* GraphRelationWord(uint8_t relation);
