/*
 * Tests names for being C identifiers and turns any UTF-8 name into one. Both makers first call
 * TakesNameAsIs, which settles valid, null and empty names, so the code after it may read name[0]
 * freely. MakeCIdentifier then swaps letters through a table and sweeps the resulting bytes, while
 * MakeCIdentifierTranslit walks whole characters and looks at their neighbours. Nothing keeps
 * results distinct: "a b" and "a_b" both give "a_b", so a caller that needs unique names must see
 * to that itself.
 */
#include "foundation/c_identifiers.h"

#include <QString>
#include <QStringList>

#include <cstring>
#include <vector>

#include "foundation/char_replace.h"
#include "foundation/utf_codec.h"

namespace {

bool IsAsciiLetterOrDigit(char16_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The cast keeps bytes of 0x80 and more at 128 to 255, outside the ASCII ranges, so no byte of a
// multi-byte character passes.
bool IsIdentifierByte(char c) { return c == '_' || IsAsciiLetterOrDigit(static_cast<unsigned char>(c)); }

// One Latin character per Cyrillic letter; the soft and hard signs give '_'.
constexpr char16_t kSingleFrom[] =
    u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯ"
    u"абвгдеёжзийклмнопрстуфхцчшщьыъэюя";
// Pairs with kSingleFrom by position, where the signs stand as Ь, Ы, Ъ; hence "_Y_" at 27 to 29.
constexpr char16_t kSingleTo[] =
    u"ABVGDEEZZIIKLMNOPRSTUFHCCSS_Y_EUJ"
    u"abvgdeezziiklmnoprstufhccss_y_euj";
// ReplaceCharsByTable uses only as many pairs as the shorter table has, so a lost letter would not
// show at run time; these checks catch it when compiling.
static_assert(std::char_traits<char16_t>::length(kSingleFrom) == 66);
static_assert(std::char_traits<char16_t>::length(kSingleTo) == 66);

// Transliteration: a small letter has one form; a capital has its
// all-capitals form and its capitalised form. The soft and hard signs have
// no entry.
struct TTranslit {
  char16_t Letter;
  bool Capital;
  const char* Upper;
  const char* Capitalised;
};

constexpr TTranslit kTranslit[] = {
    {u'а', false, "a", "a"},     {u'б', false, "b", "b"},     {u'в', false, "v", "v"},
    {u'г', false, "g", "g"},     {u'д', false, "d", "d"},     {u'е', false, "e", "e"},
    {u'ё', false, "yo", "yo"},   {u'ж', false, "zh", "zh"},   {u'з', false, "z", "z"},
    {u'и', false, "i", "i"},     {u'й', false, "j", "j"},     {u'к', false, "k", "k"},
    {u'л', false, "l", "l"},     {u'м', false, "m", "m"},     {u'н', false, "n", "n"},
    {u'о', false, "o", "o"},     {u'п', false, "p", "p"},     {u'р', false, "r", "r"},
    {u'с', false, "s", "s"},     {u'т', false, "t", "t"},     {u'у', false, "u", "u"},
    {u'ф', false, "f", "f"},     {u'х', false, "h", "h"},     {u'ц', false, "ts", "ts"},
    {u'ч', false, "ch", "ch"},   {u'ш', false, "sh", "sh"},   {u'щ', false, "sch", "sch"},
    {u'ы', false, "y", "y"},     {u'э', false, "e", "e"},     {u'ю', false, "yu", "yu"},
    {u'я', false, "ja", "ja"},
    {u'А', true, "A", "A"},      {u'Б', true, "B", "B"},      {u'В', true, "V", "V"},
    {u'Г', true, "G", "G"},      {u'Д', true, "D", "D"},      {u'Е', true, "E", "E"},
    {u'Ё', true, "YO", "Yo"},    {u'Ж', true, "ZH", "Zh"},    {u'З', true, "Z", "Z"},
    {u'И', true, "I", "I"},      {u'Й', true, "J", "J"},      {u'К', true, "K", "K"},
    {u'Л', true, "L", "L"},      {u'М', true, "M", "M"},      {u'Н', true, "N", "N"},
    {u'О', true, "O", "O"},      {u'П', true, "P", "P"},      {u'Р', true, "R", "R"},
    {u'С', true, "S", "S"},      {u'Т', true, "T", "T"},      {u'У', true, "U", "U"},
    {u'Ф', true, "F", "F"},      {u'Х', true, "H", "H"},      {u'Ц', true, "TS", "Ts"},
    {u'Ч', true, "CH", "Ch"},    {u'Ш', true, "SH", "Sh"},    {u'Щ', true, "SCH", "Sch"},
    {u'Ы', true, "Y", "Y"},      {u'Э', true, "E", "E"},      {u'Ю', true, "YU", "Yu"},
    {u'Я', true, "JA", "Ja"},
};
// 33 letters less the two signs, in both cases: 31 * 2 = 62.
static_assert(sizeof(kTranslit) / sizeof(kTranslit[0]) == 62);

// Gives null for a surrogate pair and for a character without an entry; otherwise a pointer into
// the constant table, which stays valid.
const TTranslit* FindTranslit(const QString& item) {
  if (item.size() != 1) return nullptr;
  const char16_t c = item[0].unicode();
  for (const TTranslit& t : kTranslit)
    if (t.Letter == c) return &t;
  return nullptr;
}

// The common start: valid names unchanged, "Var1" for an empty one.
bool TakesNameAsIs(const char* name, bool* changed, std::string& result) {
  if (IsCIdentifier(name, 0)) {
    if (changed) *changed = false;
    result = name;
    return true;
  }
  if (changed) *changed = true;
  // A null name gets here too, because IsCIdentifier refuses it.
  if (!name || !*name) {
    result = "Var1";
    return true;
  }
  return false;
}

}  // namespace

bool IsCIdentifier(const char* text, int32_t maxLength) {
  if (!text || !*text) return false;
  if (text[0] >= '0' && text[0] <= '9') return false;
  size_t length = 0;
  for (const char* p = text; *p; ++p, ++length)
    if (!IsIdentifierByte(*p)) return false;
  // The limit is tested for being below 1 first, so a negative one is never cast to a huge size_t.
  return maxLength < 1 || length <= static_cast<size_t>(maxLength);
}

std::string MakeCIdentifier(const char* name, bool* changed) {
  std::string result;
  if (TakesNameAsIs(name, changed, result)) return result;
  if (name[0] >= '0' && name[0] <= '9') result = "_";
  // Letters must be replaced before the byte sweep, which would otherwise turn each Cyrillic
  // letter into two '_'. "Блок 1" becomes "Blok 1" here and "Blok_1" below.
  result += UStrToUtf8(ReplaceCharsByTable(Utf8CStrToUStr(name), kSingleFrom, kSingleTo));
  for (char& c : result)
    if (!IsIdentifierByte(c)) c = '_';
  return result;
}

std::string MakeCIdentifierTranslit(const char* name, bool* changed) {
  std::string result;
  if (TakesNameAsIs(name, changed, result)) return result;
  std::string text = name;
  if (text[0] >= '0' && text[0] <= '9') text.insert(0, 1, '_');
  // Splitting by characters keeps a surrogate pair in one item, so that it counts as one character
  // without a form.
  const QStringList items = SplitIntoCharacters(Utf8ToUStr(text));
  const qsizetype n = items.size();
  // Capital letters with an entry; one clear mark more behind the last.
  std::vector<const TTranslit*> entries(static_cast<size_t>(n));
  // The extra mark lets the last letter read capital[i + 1] without a bounds test.
  std::vector<bool> capital(static_cast<size_t>(n) + 1, false);
  // Filled before any output, since the form of a capital depends on the letter after it as well.
  for (qsizetype i = 0; i < n; ++i) {
    entries[i] = FindTranslit(items[i]);
    capital[i] = entries[i] && entries[i]->Capital;
  }
  bool lastUnderscore = false;
  for (qsizetype i = 0; i < n; ++i) {
    const QString& item = items[i];
    // A surrogate pair gives 0, which fails the tests for '_' and ASCII and, having no entry, ends
    // in the last branch.
    const char16_t c = item.size() == 1 ? item[0].unicode() : 0;
    if (c == u'_') {
      if (!lastUnderscore) result += '_';
      lastUnderscore = true;
    } else if (c && IsAsciiLetterOrDigit(c)) {
      result += static_cast<char>(c);
      lastUnderscore = false;
    } else if (const TTranslit* t = entries[i]) {
      // A capital next to another capital from the table takes the all-capitals form: in "ЩУКА"
      // the У makes Щ "SCH", in "Щука" it is "Sch". Latin capitals have no entry and do not count
      // as neighbours.
      if (!t->Capital)
        result += t->Upper;
      else
        result += (i > 0 && capital[i - 1]) || capital[i + 1] ? t->Upper : t->Capitalised;
      lastUnderscore = false;
    } else {
      // Shares lastUnderscore with the '_' branch, so mixed runs shrink too: in "Конь-1" the soft
      // sign writes '_' and the '-' adds nothing, giving "Kon_1".
      if (!lastUnderscore) result += '_';
      lastUnderscore = true;
    }
  }
  return result;
}

bool IsAllChar(const char* text, char c) {
  if (!text) return c == 0;
  // With c 0 a non-empty text fails at its first byte, as the loop never reaches the terminator.
  for (const char* p = text; *p; ++p)
    if (*p != c) return false;
  return true;
}
