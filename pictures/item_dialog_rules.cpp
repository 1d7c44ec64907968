/*
 * Turns the texts and combo indexes of item dialogs into stored values and back, without keeping
 * any state of its own. Number texts pass through one filter and two lenient readers that answer 0
 * for what they cannot read, and the size, scale and angle rules build on that 0. The binding
 * rules create, update or drop the object behind the caller's pointer, and go through
 * SetConnectorName so that a changed name does not stay bound to the old variable.
 */
#include "pictures/item_dialog_rules.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <numbers>

#include "foundation/double_text.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "pictures/color_connection.h"
#include "pictures/graph_box_connection.h"
#include "pictures/optional_binding.h"

QString CleanCoordText(const QString& text) { return FilterNumericTextW(text, true, false); }

// A number too large for int32 also reads as 0 and therefore becomes "1".
QString CleanSizeText(const QString& text) {
  const QString filtered = FilterNumericTextW(text, false, false);
  return DialogTextToInt(filtered) <= 0 ? QStringLiteral("1") : filtered;
}

int32_t DialogTextToInt(const QString& text) {
  const std::string chars = text.trimmed().toStdString();
  if (chars.empty()) return 0;
  const char* first = chars.data();
  const char* last = first + chars.size();
  // from_chars takes a leading minus but no plus, so a plus is skipped here. "+-5" keeps its plus
  // and fails to parse, giving 0 instead of -5.
  if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // Requiring the end of the text rejects "12abc", and a value outside int32 sets the error; both
  // give 0.
  return error == std::errc() && end == last ? value : 0;
}

double DialogTextToDouble(const QString& text) {
  const double value = CTextToDouble(text.toUtf8().constData());
  return std::isfinite(value) ? value : 0.0;
}

QString SnapHalfText(const QString& text) {
  const qsizetype n = text.size();
  // The length check keeps the index in range and asks for at least one character before the
  // point, so ".7" comes back as it is.
  if (n < 3 || text[n - 2] != QLatin1Char('.')) return text;
  const QChar last = text[n - 1];
  if (!last.isDigit()) return text;
  const QString whole = text.left(n - 2);
  return last.digitValue() >= 5 ? whole + QStringLiteral(".5") : whole;
}

void KeepLineOrFill(bool& line, bool& fill, bool lineClicked) {
  if (line || fill) return;
  if (lineClicked)
    fill = true;
  else
    line = true;
}

int32_t HorzAnchorIndex(uint8_t anchor) { return anchor == 0 ? 0 : anchor == 1 ? 1 : 2; }
// An index outside the list, such as -1 for no selection, falls back to left; the vertical
// counterpart falls back to top.
uint8_t HorzAnchorOfIndex(int32_t index) { return index == 1 ? 1 : index == 2 ? 2 : 0; }
int32_t VertAnchorIndex(uint8_t anchor) { return anchor == 3 ? 0 : anchor == 4 ? 1 : 2; }
uint8_t VertAnchorOfIndex(int32_t index) { return index == 1 ? 4 : index == 2 ? 5 : 3; }

void SetConnectorName(TGraphConnector& connector, const std::string& name) {
  if (connector.Name == name) return;
  connector.Unbind();
  connector.Name = name;
}

void ApplySizeBindingChoice(std::unique_ptr<TGraphBoxConnection>& binding, const QString& xName,
                            const QString& yName, int32_t xIndex, int32_t yIndex) {
  const std::string x = UStrToUtf8(xName.trimmed());
  const std::string y = UStrToUtf8(yName.trimmed());
  if (x.empty() && y.empty()) {
    binding.reset();
    return;
  }
  TGraphBoxConnection& made = MadeBinding(binding);
  SetConnectorName(made.XVar, x);
  SetConnectorName(made.YVar, y);
  made.XAnchor = HorzAnchorOfIndex(xIndex);
  made.YAnchor = VertAnchorOfIndex(yIndex);
  // Cleared even when both names stay the same, because the anchors may have changed.
  made.Applied = false;
}

void ApplyColorBindingChoice(std::unique_ptr<TColorConnection>& binding, bool filled,
                             const QString& colorName, const QString& conditionName,
                             int32_t relation, const QString& operand, uint32_t altColor) {
  const std::string color = UStrToUtf8(colorName.trimmed());
  if (!filled || (color.empty() && conditionName.trimmed().isEmpty())) {
    binding.reset();
    return;
  }
  TColorConnection& made = MadeBinding(binding);
  SetConnectorName(made.ColorVar, color);
  SetConnectorName(made.AltCondition.Var, UStrToUtf8(conditionName));
  // The range is checked before narrowing to a byte: 258 becomes 0, where a bare cast would make
  // it 2.
  made.AltCondition.Relation = static_cast<uint8_t>(relation >= 0 && relation <= 7 ? relation : 0);
  const std::string oldOperand = made.AltCondition.OperandVar.Name;
  made.AltCondition.SetOperand(UStrToUtf8(operand.trimmed()));
  // SetOperand may have put another variable name in place. The connector is then unbound, with
  // the name saved first and written back, so the result does not depend on what Unbind does to
  // it.
  if (made.AltCondition.OperandVar.Name != oldOperand) {
    const std::string name = made.AltCondition.OperandVar.Name;
    made.AltCondition.OperandVar.Unbind();
    made.AltCondition.OperandVar.Name = name;
  }
  made.AltColor = altColor;
  made.Applied = false;
}

int32_t RelationIndex(uint8_t relation) { return relation <= 7 ? relation : 0; }

// Corner 10 with size 4 covers pixels 10 to 13, so the centre is 10 + 1.5 = 11.5; with size 5 it
// is 12.
QString EllipseCenterText(double corner, int32_t size) {
  const double center = corner + (static_cast<double>(size) - 1.0) * 0.5;
  return SnapHalfText(FilterNumericTextW(Utf8ToUStr(DoubleToTextPrec(1, center)), true, true));
}

int32_t EllipseCornerOfCenter(double center, int32_t size) {
  const double corner = center - (static_cast<double>(size) - 1.0) * 0.5;
  // The limits are exclusive and one beyond int32, since the fraction is cut off afterwards:
  // -2147483648.5 still truncates to a valid value. Anything outside gives 0, as the cast would be
  // undefined.
  if (!std::isfinite(corner) || corner >= 2147483648.0 || corner <= -2147483649.0) return 0;
  return static_cast<int32_t>(std::trunc(corner));
}

// Stored 1 is right and 2 is centre, while the list has centre before right. Swapping 1 and 2
// undoes itself, so both directions use the same mapping.
int32_t TextAlignIndex(uint8_t align) { return align == 1 ? 2 : align == 2 ? 1 : 0; }
uint8_t TextAlignOfIndex(int32_t index) { return index == 1 ? 2 : index == 2 ? 1 : 0; }

// The low nibble holds the horizontal part and the high nibble the vertical one. 0x32 gives h = 1
// and v = 2, so tag 5; back again, 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3 give 0x32.
int32_t TextBlockAlignTag(int32_t align) {
  const int32_t horizontal = align & 0x0F, vertical = align & 0xF0;
  const int32_t h = horizontal == 1 ? 0 : horizontal == 2 ? 1 : 2;
  const int32_t v = vertical == 0x20 ? 1 : vertical == 0x30 ? 2 : 0;
  return 3 * h + v;
}

int32_t TextBlockAlignOfTag(int32_t tag) {
  if (tag < 0 || tag > 8) tag = 0;
  return (tag / 3 + 1) | ((tag % 3 + 1) << 4);
}

QString TextAlignHint(int32_t tag) {
  if (tag < 0 || tag > 8) tag = 0;
  static const TGeneralWord horizontal[] = {gwText_Hleft, gwText_Hmiddle, gwText_Hright};
  static const TGeneralWord vertical[] = {gwText_Vtop, gwText_Vmiddle, gwText_Vbottom};
  QString hint = GeneralWord(gwTextAlignHint);
  hint.replace(QStringLiteral("%HORZ"), GeneralWord(horizontal[tag / 3]));
  hint.replace(QStringLiteral("%VERT"), GeneralWord(vertical[tag % 3]));
  return hint;
}

QString MemoTextToBlockText(const QString& memo) {
  QString plain = memo;
  // CR LF pairs go first; replacing single CRs first would turn each pair into two line breaks.
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (plain.isEmpty()) return QString();
  QStringList lines = plain.split(QLatin1Char('\n'));
  // After a final break, split yields an extra empty piece that is not a line of its own.
  if (plain.endsWith(QLatin1Char('\n'))) lines.removeLast();
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return text;
}

QString BlockTextToMemoText(const QString& text) {
  QString memo = text;
  memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  memo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (memo.endsWith(QLatin1Char('\n'))) memo.chop(1);
  return memo;
}

QString StepAngleText(const QString& text, bool degrees, bool up) {
  double value = DialogTextToDouble(text);
  if (degrees) {
    value = std::trunc(value) + (up ? 10.0 : -10.0);
    // fmod keeps the sign: 355 stepped up gives 365 and then 5, -355 stepped down gives -5.
    value = std::fmod(value, 360.0);
  } else {
    value += up ? std::numbers::pi / 18.0 : -std::numbers::pi / 18.0;
    value = std::fmod(value, 2.0 * std::numbers::pi);
  }
  return FilterNumericTextW(Utf8ToUStr(DoubleToTextPrec(degrees ? 2 : 6, value)), true, true);
}

double ScaleFactorFromText(const QString& text, double previous) {
  const double value = DialogTextToDouble(text);
  return value == 0.0 ? previous : value;
}
