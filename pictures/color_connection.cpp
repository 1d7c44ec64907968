/*
 * Picks the colour to draw from a bound variable and a condition, where the condition wins.
 * Evaluate with `remember` stores what it read; VarsChanged reads again and compares, and reports
 * a change until a first evaluation has been remembered.
 */
#include "pictures/color_connection.h"

#include "foundation/binary_values.h"
#include "foundation/text_keywords.h"
#include "pictures/optional_binding.h"

// Applied stays false in the copy, so its first VarsChanged returns true.
TColorConnection* TColorConnection::Clone() const {
  auto* copy = new TColorConnection;
  copy->ColorVar = ColorVar;
  copy->AltCondition.CopyFrom(AltCondition);
  copy->AltColor = AltColor;
  return copy;
}

void TColorConnection::Bind(TBlock* block) {
  ColorVar.Bind(block);
  AltCondition.Bind(block);
}

void TColorConnection::Unbind() {
  ColorVar.Unbind();
  AltCondition.Unbind();
}

void TColorConnection::Evaluate(TBlock* block, uint32_t& color, bool remember) {
  if (ColorVar.Bound) {
    color = static_cast<uint32_t>(ColorVar.ReadInt(block));
    // Stored before AltColor can replace it, because VarsChanged compares the variable and the
    // condition separately. With variable 255, AltColor 0 and a true condition, 0 is drawn and
    // LastColor is 255.
    if (remember) LastColor = color;
  } else if (remember) {
    LastColor = 0xFFFFFF;
  }
  bool condition = false;
  if (AltCondition.Var.Bound) {
    condition = AltCondition.Evaluate(block, false);
    if (condition) color = AltColor;
  }
  if (remember) {
    LastCondition = condition;
    Applied = true;
  }
}

bool TColorConnection::VarsChanged(TBlock* block) {
  if (!Applied) return true;
  if (ColorVar.Bound && static_cast<uint32_t>(ColorVar.ReadInt(block)) != LastColor) return true;
  return AltCondition.Var.Bound && AltCondition.Evaluate(block, false) != LastCondition;
}

bool TColorConnection::SameAs(const TColorConnection& other) const {
  return ColorVar.SameAs(other.ColorVar) && AltColor == other.AltColor &&
         AltCondition.SameAs(other.AltCondition);
}

std::string TColorConnection::ToText() const {
  std::string text;
  if (!ColorVar.Name.empty()) text += " colorvar " + EscapeTextValue(ColorVar.Name, true);
  // AltColor is written only together with a condition, as it has no effect without one.
  if (AltCondition.AppendText(text, "altcolvar", true))
    text += " altcol " + std::to_string(AltColor);
  return text;
}

void SetColorBindingFromText(std::unique_ptr<TColorConnection>& binding,
                             const std::string& colorName,
                             const TGraphBooleanConnector& condition, uint32_t altColor) {
  // A binding that already exists stays as it was in this case.
  if (colorName.empty() && condition.Var.Name.empty()) return;
  TColorConnection& made = MadeBinding(binding);
  made.ColorVar.Name = colorName;
  made.AltCondition.CopyFrom(condition);
  made.AltColor = altColor;
}
