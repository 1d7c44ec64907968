#pragma once
// Double values as short texts for dialogs and generated texts, cleaning up
// what users type into numeric fields, and angle fields that show degrees or
// radians. Every text here uses "." as the decimal point whatever the
// process locale is. The huge double (+infinity, the no-value marker) is
// always shown as "?".

#include <QString>
#include <QVariant>

#include <cstdint>
#include <string>

// precision < 0: "%.30lg" form; otherwise fixed notation with that many
// decimals (no trimming).
std::string DoubleToTextPrec(int32_t precision, double value);
// The one form the keyword texts (schemes, pictures, print layouts) store
// a real in: "%.30lg" with "." as the point whatever the locale, so every
// finite value reads back exactly through TTextFileStack::ReadDouble.
// Infinities and NaNs are written as "+INF", "-INF", "+NAN" and "-NAN";
// the readers refuse them where their value must be finite.
std::string StoredRealText(double value);
// "%.12lg" form; without an exponent, trailing zeros and a trailing "."
// are removed.
std::string DoubleToShortText(double value);
// Fixed notation with at most `maxDecimals` decimals and no trailing zeros,
// unless the short form needs an exponent.
std::string DoubleToTextMaxDecimals(int32_t maxDecimals, double value);
// Digits after the "." or "," of the last number in the text (0 when the
// last number has no fraction).
int32_t CountDecimalsInText(const std::string& text);
// Keeps only the characters of a number; "," becomes ".". Not validated.
std::string FilterNumericText(const std::string& text, bool minusAllowed, bool fractionAllowed);
QString FilterNumericTextW(const QString& text, bool minusAllowed, bool fractionAllowed);

QString PointToText(int32_t x, int32_t y);          // "(x,y)"
QString SizeToText(int32_t width, int32_t height);  // "WxH"
std::string CharToText(char c);

// Reads a number the way the C library's strtod does in the "C" locale:
// leading white space skipped, an optional sign, decimal or hexadecimal
// ("0x") digits, "inf"/"nan"; reading stops at the first character that
// cannot continue the number. No number gives 0 and *end == text.
double CTextToDouble(const char* text, const char** end = nullptr);

// Angle fields: an edit field with a unit combo box (index 1 degrees, any
// other index radians). The combo box's "Tag" property remembers the unit
// the edit field currently shows.
QString AngleEditText(double angle, bool degrees);  // 2 decimals for degrees, 6 for radians
double AngleFromEditText(const QString& text, bool degrees);  // result in radians

template <class Edit, class Combo>
void SetAngleEditValue(Edit* edit, Combo* units, double radians) {
  edit->setText(AngleEditText(radians, true));
  units->setCurrentIndex(1);
  units->setProperty("Tag", 1);
}

template <class Edit, class Combo>
void SwitchAngleEditUnits(Edit* edit, Combo* units) {
  const int index = units->currentIndex();
  const int shown = units->property("Tag").toInt();
  if (index == shown) return;
  const double number = CTextToDouble(edit->text().toUtf8().constData());
  if (index == 1)
    edit->setText(AngleEditText(number, true));
  else
    edit->setText(AngleEditText(number * 3.14159265358979323846 / 180.0, false));
  units->setProperty("Tag", index);
}

template <class Edit, class Combo>
double GetAngleEditValue(Edit* edit, Combo* units) {
  return AngleFromEditText(edit->text(), units->currentIndex() == 1);
}
