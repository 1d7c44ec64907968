/*
 * Holds the 16 custom colours in one array and carries them as text to and from the colour
 * dialog's list and the settings file. Both routes share the same key names and hexadecimal
 * conversions, so a change to either conversion affects both.
 */
#include "foundation/custom_colors.h"

#include "foundation/app_ini_file.h"

uint32_t CustomColors[kCustomColorCount] = {
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
};

namespace {

constexpr uint32_t kCustomColorDefault = 0xFFFFFF;

QString CustomColorKey(int index) {
  // Index 0 gives "ColorA" and 15 gives "ColorP".
  return QStringLiteral("Color") + QChar(char16_t(u'A' + index));
}

const QString& CustomColorsSection() {
  static const QString section = QStringLiteral("CustomColors");
  return section;
}

}  // namespace

QString CustomColorText(uint32_t color) {
  // Padding fills up to six digits but cuts nothing: 0xFF becomes "0000FF", while 0x1FFFFFF keeps
  // its seven digits.
  return QString::number(color, 16).toUpper().rightJustified(6, u'0');
}

uint32_t CustomColorFromText(const QString& text) {
  // Read as "0x" + text with a 32-bit conversion: hexadecimal digits only,
  // and no more than fit in 32 bits.
  if (text.isEmpty()) return kCustomColorDefault;
  uint64_t value = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    int digit;
    if (u >= u'0' && u <= u'9')
      digit = u - u'0';
    else if (u >= u'a' && u <= u'f')
      digit = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
      digit = u - u'A' + 10;
    else
      return kCustomColorDefault;
    value = value * 16 + uint64_t(digit);
    // Testing after each digit keeps the 64-bit value from overflowing however long the text is;
    // "100000000" gives white, and leading zeros do no harm.
    if (value > 0xFFFFFFFFu) return kCustomColorDefault;
  }
  return static_cast<uint32_t>(value);
}

void FillColorDialogCustomColors(QStringList* list) {
  if (list == nullptr) return;
  list->clear();
  for (int i = 0; i < kCustomColorCount; ++i)
    list->append(CustomColorKey(i) + u'=' + CustomColorText(CustomColors[i]));
}

void TakeColorDialogCustomColors(const QStringList* list) {
  if (list == nullptr) return;
  for (int i = 0; i < kCustomColorCount; ++i) {
    const QString prefix = CustomColorKey(i) + u'=';
    // The first matching line wins, its key compared without regard to case. With no match the
    // value stays empty, so that colour becomes white instead of keeping its old value.
    QString value;
    for (const QString& line : *list) {
      if (!line.startsWith(prefix, Qt::CaseInsensitive)) continue;
      value = line.mid(prefix.size());
      break;
    }
    CustomColors[i] = CustomColorFromText(value);
  }
}

void SaveCustomColors(TAppIniFile* ini) {
  if (ini == nullptr) return;
  for (int i = 0; i < kCustomColorCount; ++i)
    ini->WriteString(CustomColorsSection(), CustomColorKey(i), CustomColorText(CustomColors[i]));
}

void LoadCustomColors(TAppIniFile* ini) {
  if (ini == nullptr) return;
  for (int i = 0; i < kCustomColorCount; ++i)
    CustomColors[i] = CustomColorFromText(
        ini->ReadString(CustomColorsSection(), CustomColorKey(i), QStringLiteral("FFFFFF")));
}
