/*
 * Translates type letters to and from names, keywords, cell sizes and macro names, with one
 * constant row per letter as the source. Display names sit in a second table that can be changed
 * at run time; rows refer to it by index, so a replaced entry takes effect both when a letter is
 * shown and when a shown text is turned back into a letter.
 */
#include "variables/type_letters.h"
#include "foundation/utf_codec.h"

#include <array>
#include <cstring>
#include <string>

namespace {

struct TLetterRow {
  char letter;
  // -2 marks the structure row: its name depends on the type, so VarTypeDisplayName gives an empty
  // text and TypeStringDisplayText puts in the name its caller passes.
  int32_t displayIndex;  // -1: the display name is the keyword itself
  int32_t lowerIndex;
  const char* keyword;
  int32_t size;
  const char* macro;
};

// One row per type letter. The C type names double … char are their own
// display names and have one form only.
constexpr std::array<TLetterRow, 11> kLetters{{
    {'D', -1, -1, "double", 8, "ZPX_VSZ_D"},
    {'F', -1, -1, "float", 4, "ZPX_VSZ_F"},
    {'I', -1, -1, "int", 4, "ZPX_VSZ_I"},
    {'H', -1, -1, "short", 2, "ZPX_VSZ_H"},
    {'C', -1, -1, "char", 1, "ZPX_VSZ_C"},
    {'L', VtnLogical, VtnLogicalLower, "logical", 1, "ZPX_VSZ_L"},
    {'S', VtnSignal, VtnSignalLower, "signal", 1, "ZPX_VSZ_S"},
    {'A', VtnString, VtnStringLower, "string", 8, "ZPX_VSZ_A"},
    {'V', VtnRuntime, VtnRuntimeLower, "runtime", 16, "ZPX_VSZ_V"},
    {'M', VtnMatrix, VtnMatrixLower, "matrix", 16, "ZPX_VSZ_M"},
    {'{', -2, -2, "struct", 8, "ZPX_VSZ_STRUCT"},  // display name: the type's name
}};

const TLetterRow* FindRow(char letter) {
  for (const TLetterRow& row : kLetters)
    if (row.letter == letter) return &row;
  return nullptr;
}

struct TDisplayNames {
  QString texts[VtnCount];
  QString empty;
  TDisplayNames() { Reset(); }
  void Reset() {
    // The position is the index, so this order must follow TVarTypeNameIndex: the fifth text,
    // "Логический", is entry 4, VtnLogical.
    const char16_t* const source[VtnCount] = {
        u"Матрица", u"Массив",     u"матрица", u"массив",  u"Логический",
        u"логический", u"Сигнал",  u"сигнал",  u"Строка",  u"строка",
        u"Произв.", u"произвольный", u"набор байтов"};
    for (int32_t i = 0; i < VtnCount; ++i) texts[i] = UStrFromChars(source[i]);
  }
};

TDisplayNames& Names() {
  // Built once on first use and kept for the whole run.
  static TDisplayNames* names = new TDisplayNames();
  return *names;
}

}  // namespace

// The reference leads into the shared table, so a later change of the same entry shows through it;
// copy the text to keep the old one.
const QString& DisplayNameTable(int32_t index) {
  const TDisplayNames& names = Names();
  if (index < 0 || index >= VtnCount) return names.empty;
  return names.texts[index];
}

void SetDisplayNameTableEntry(int32_t index, const QString& text) {
  if (index >= 0 && index < VtnCount) Names().texts[index] = text;
}

void ResetDisplayNameTable() { Names().Reset(); }

QString VarTypeDisplayName(char letter, bool lowerCase) {
  const TLetterRow* row = FindRow(letter);
  if (!row || row->displayIndex == -2) return QString();
  if (row->displayIndex == -1) return QString::fromLatin1(row->keyword);
  return DisplayNameTable(lowerCase ? row->lowerIndex : row->displayIndex);
}

QString TypeStringDisplayText(const std::string& typeString, const std::string& structTypeName) {
  QString prefix;
  // "MMD" gives "[ ][ ]double". The first letter other than 'M' ends the walk, and anything after
  // it is ignored.
  for (char letter : typeString) {
    if (letter == 'M') {
      prefix += QStringLiteral("[ ]");
      continue;
    }
    if (letter == '{') return prefix + QString::fromUtf8(structTypeName);
    return prefix + VarTypeDisplayName(letter, false);
  }
  return prefix;  // empty, or 'M' letters only
}

char TypeLetterFromDisplayName(const QString& text) {
  // 'M' is tried separately below because four names lead to it. Should two entries hold the same
  // text, the letter that stands earlier here wins.
  static const char order[] = {'I', 'D', 'F', 'C', 'L', 'S', 'H', 'A', 'V'};
  for (char letter : order) {
    if (text == VarTypeDisplayName(letter, false) || text == VarTypeDisplayName(letter, true))
      return letter;
  }
  for (int32_t index : {VtnMatrix, VtnMatrixLower, VtnArray, VtnArrayLower})
    if (text == DisplayNameTable(index)) return 'M';
  return '{';
}

const char* TypeKeyword(char letter) {
  const TLetterRow* row = FindRow(letter);
  return row ? row->keyword : "????";
}

char TypeLetterFromKeyword(std::string_view keyword) {
  // The keywords differ from one another, so the rows are tried in table
  // order; the first byte rules out most of them without a comparison.
  static constexpr auto kLengths = [] {
    std::array<size_t, kLetters.size()> lengths{};
    for (size_t i = 0; i < kLetters.size(); ++i)
      lengths[i] = std::char_traits<char>::length(kLetters[i].keyword);
    return lengths;
  }();
  // The loop reads keyword[0], which an empty view does not have.
  if (keyword.empty()) return 0;
  for (size_t i = 0; i < kLetters.size(); ++i) {
    const TLetterRow& row = kLetters[i];
    // Equal lengths also keep k inside both texts in the loop below. For "string" the first byte
    // leaves short, signal, string and struct; length 6 drops short, signal fails at k = 1, and
    // the string row matches before struct is reached.
    if (row.keyword[0] != keyword[0] || kLengths[i] != keyword.size()) continue;
    size_t k = 1;
    while (k < keyword.size() && row.keyword[k] == keyword[k]) ++k;
    if (k == keyword.size()) return row.letter;
  }
  return 0;
}

int32_t ValueSizeOfLetter(char letter) {
  const TLetterRow* row = FindRow(letter);
  return row ? row->size : 0;
}

std::string SizeMacroName(char letter, int32_t& found) {
  const TLetterRow* row = FindRow(letter);
  found = row ? 1 : 0;
  return row ? std::string(row->macro) : std::string();
}
