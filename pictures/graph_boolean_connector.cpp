/*
 * Tests a variable against a constant or a second variable, and turns that test into words of a
 * text line and back. Evaluate reads values through the two connectors, so Bind has to come first;
 * without it the caller's default is returned. ReadWord collects the condition word by word and
 * ToText writes it in the same order. OperandVar's name decides which operand counts: once it is
 * not blank, Constant is ignored.
 */
#include "pictures/graph_boolean_connector.h"

#include <cmath>

#include "foundation/double_text.h"
#include "foundation/number_texts.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"

namespace {

// An absolute distance, not a relative one: 0 and 5e-21 count as equal, while 1.0 and the next
// larger double, about 2.2e-16 away, do not.
constexpr double kConditionTolerance = 1e-20;

// Indexed by the relation code. Slot 0 is null because relation 0 has no word, so loops that
// compare words must not touch it.
const char* const kGraphRelationWords[] = {nullptr, "false",   "equ",  "neq",
                                           "greater", "grequal", "less", "lessequal"};

// The cast to unsigned char keeps bytes from 128 up from turning negative and being cut as blanks.
// Text made only of blanks ends with begin equal to end and gives an empty string.
std::string TrimConditionText(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

// The operand variable only counts when its trimmed name is not empty.
bool HasOperandVariable(const TGraphConnector& operand) {
  return !TrimConditionText(operand.Name).empty();
}

}  // namespace

// The range check keeps the index inside the table; ToText takes the null as "write no relation".
const char* GraphRelationWord(uint8_t relation) {
  return relation >= 1 && relation <= 7 ? kGraphRelationWords[relation] : nullptr;
}

void TGraphBooleanConnector::Bind(TBlock* block) {
  Var.Bind(block);
  OperandVar.Bind(block);
}

void TGraphBooleanConnector::Unbind() {
  Var.Unbind();
  OperandVar.Unbind();
}

// Relations 0 and 1 are settled before the type is looked at, so they test the low byte of a real
// variable too. A code above 7 gives the default, like an unbound variable.
bool TGraphBooleanConnector::Evaluate(TBlock* block, bool defaultValue) {
  if (!Var.Bound) return defaultValue;
  if (Relation == 0) return (Var.ReadUnsigned(block) & 0xFFu) != 0;
  if (Relation == 1) return (Var.ReadUnsigned(block) & 0xFFu) == 0;
  if (Relation > 7) return defaultValue;
  const char letter = Var.TypeLetter();
  if (letter == 'F' || letter == 'D') {
    const double x = Var.ReadDouble(block);
    double y = Constant;
    // A named but unbound operand counts as 0; it does not bring back the caller's default.
    if (HasOperandVariable(OperandVar)) y = OperandVar.Bound ? OperandVar.ReadDouble(block) : 0.0;
    // With a NaN on either side every comparison fails, "neq" included.
    if (std::isnan(x) || std::isnan(y)) return false;
    switch (Relation) {
      case 2: return std::fabs(x - y) <= kConditionTolerance;
      case 3: return std::fabs(x - y) > kConditionTolerance;
      case 4: return x > y;
      case 5: return x >= y - kConditionTolerance;
      case 6: return x < y;
      default: return x <= y + kConditionTolerance;
    }
  }
  const int32_t i = Var.ReadInt(block);
  // Stays 0 for an infinite or NaN constant. Otherwise the fraction is dropped: 2.7 compares as 2,
  // so "equ" holds for 2 and "greater" for 3. The limits are tested before the cast because
  // converting an out-of-range double to an integer is undefined in C++.
  int32_t j = 0;
  if (HasOperandVariable(OperandVar)) {
    j = OperandVar.Bound ? OperandVar.ReadInt(block) : 0;
  } else if (std::isfinite(Constant)) {
    // Truncated toward zero; a constant beyond the 32-bit range saturates.
    j = Constant >= 2147483647.0 ? 2147483647
        : Constant <= -2147483648.0 ? int32_t(-2147483647 - 1)
                                     : static_cast<int32_t>(Constant);
  }
  switch (Relation) {
    case 2: return i == j;
    case 3: return i != j;
    case 4: return i > j;
    case 5: return i >= j;
    case 6: return i < j;
    default: return i <= j;
  }
}

// Both operand forms are cleared first, since a name left over would win over a new constant. "-5"
// becomes the constant, "speed" the variable; a name that begins with a digit is taken as a
// number.
void TGraphBooleanConnector::SetOperand(const std::string& text) {
  const std::string trimmed = TrimConditionText(text);
  OperandVar.Bind(nullptr);
  OperandVar.Name.clear();
  Constant = 0;
  if (trimmed.empty()) return;
  const char first = trimmed[0];
  if ((first >= '0' && first <= '9') || first == '+' || first == ',' || first == '-' ||
      first == '.')
    Constant = TextToDouble(trimmed);
  else
    OperandVar.Name = trimmed;
}

std::string TGraphBooleanConnector::OperandText() const {
  if (Relation <= 1) return std::string();
  if (HasOperandVariable(OperandVar)) return TrimConditionText(OperandVar.Name);
  return DoubleToTextPrec(-1, Constant);
}

std::string TGraphBooleanConnector::OperandWordText() const {
  const std::string operand = OperandText();
  // A variable name that is not one plain word is quoted, so that it reads
  // back whole.
  bool plain = !operand.empty();
  // A plus sign also forces quoting, so a constant whose text holds one is quoted like a name.
  for (const char c : operand)
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '+' || c == '\\') plain = false;
  return plain ? operand : EscapeTextValue(operand, true);
}

// Relation 0 leaves just the keyword and the name. With keyword "cond", variable a, relation 4 and
// constant 5 the text is: cond "a" greater 5.
std::string TGraphBooleanConnector::ToText(const std::string& keyword) const {
  if (Var.Name.empty()) return std::string();
  std::string text = keyword + " " + EscapeTextValue(Var.Name, true);
  if (Relation == 1)
    text += " false";
  else if (const char* word = GraphRelationWord(Relation))
    text += std::string(" ") + word + " " + OperandWordText();
  return text;
}

bool TGraphBooleanConnector::AppendText(std::string& line, const std::string& keyword,
                                        bool alwaysBlank) const {
  const std::string text = ToText(keyword);
  if (text.empty()) return false;
  if (alwaysBlank || !line.empty()) line += ' ';
  line += text;
  return true;
}

// The keyword starts a fresh condition and wipes relation and operand, so it must come before the
// relation word of the same condition.
bool TGraphBooleanConnector::ReadWord(bool& consumed, TTextFileStack& reader,
                                      const std::string& word, const char*& cursor,
                                      const std::string& keyword) {
  consumed = false;
  if (word == keyword) {
    Var.Bind(nullptr);
    Var.Name = UnescapeTextValue(reader.ReadValue(cursor));
    Relation = 0;
    SetOperand(std::string());
    consumed = true;
  } else if (word == "false") {
    Relation = 1;
    SetOperand(std::string());
    consumed = true;
  } else {
    // Starts at 2: "false" was handled above and slot 0 holds no string to compare with.
    for (uint8_t relation = 2; relation <= 7; ++relation) {
      if (word != kGraphRelationWords[relation]) continue;
      const std::string value = UnescapeTextValue(reader.ReadValue(cursor));
      // An empty operand leaves the earlier relation and operand standing, yet the word and its
      // value are still used up.
      if (!value.empty()) {
        SetOperand(value);
        Relation = relation;
      }
      consumed = true;
      break;
    }
  }
  return true;
}

// Operands are compared as written text, so blanks around a variable name make no difference. For
// relations 0 and 1 a leftover operand is ignored.
bool TGraphBooleanConnector::SameAs(const TGraphBooleanConnector& other) const {
  if (!Var.SameAs(other.Var) || Relation != other.Relation) return false;
  if (Relation >= 2 && Relation <= 7) return OperandText() == other.OperandText();
  return true;
}

void TGraphBooleanConnector::CopyFrom(const TGraphBooleanConnector& other) {
  Var = other.Var;
  OperandVar = other.OperandVar;
  Constant = other.Constant;
  Relation = other.Relation;
}
