#pragma once
// The uninstaller's small text helpers: one-character and repeated texts,
// placeholders and the internal-error message, splitting at the first
// separator, indexed lines into a string list, blanks around a caption,
// line breaks, random names, the UTF-16 to UTF-8 conversion that its
// records and settings use, and the case-blind search of a string list.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

#include "foundation/text_helpers.h"

namespace uninstaller {

// printf-style formatting into a UTF-8 string. For integers and plain texts
// only: the C library formats those alike in every locale.
std::string FormatUtf8(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The one-character text; the NUL character gives an empty text.
QString CharToText(char16_t c);
// `count` copies; empty for a count below 1.
QString RepeatChar(char16_t c, int32_t count);

// `list` holds (name, value) pairs ended by a null name; a null value is the
// empty text. For each pair in order every occurrence of the name in the
// text so far is replaced (exactly, letter case counts); what a pair put in
// is not searched again by the same pair, but later pairs see it.
QString ReplacePlaceholdersList(const QString& text, const char16_t* const* list);
template <class... TPairs>
QString ReplacePlaceholders(const QString& text, TPairs... pairs) {
  const char16_t* list[] = {static_cast<const char16_t*>(pairs)..., nullptr};
  return ReplacePlaceholdersList(text, list);
}
// Every "%d" replaced by the number in decimal.
QString InsertNumber(const QString& text, int32_t number);

// "Внутренняя ошибка (%d)" at start; the main window puts its translated
// text here while it loads its texts.
extern QString InternalErrorFormat;
QString InternalErrorText(int32_t error);

// The part before the first byte of `separators` and the part after it
// (further separators stay in the part after). A string that begins with a
// separator gives an empty part before; one without any, the whole string
// and an empty part after.
void SplitAtFirstOf(const std::string& text, std::string& before, std::string& after,
                    const char* separators);
void SplitAtFirstOfW(const QString& text, QString& before, QString& after, const char* separators);
// The same with both parts trimmed of blanks and control characters.
void SplitAtFirstOfTrimmed(const QString& text, QString& before, QString& after,
                           const char* separators);

// Lines "index=text" replace items of the list; with `extend`, an index at or
// beyond the end first pads the list with empty items. The index is read by
// the atoi rule ("q" reads as 0); lines with nothing before "=" and negative
// indexes are passed over (the foundation's rule, on UTF-16 text).
void PutIndexedLines(const QString& text, QStringList& list, bool extend);

// A blank added at each end that has none; an empty text stays empty.
using ::PadWithBlanks;
// Every CR LF becomes LF; a lone CR stays.
QString ToLfText(const QString& text);
// The text up to its first CR or LF.
QString FirstLine(const QString& text);

// The 63 characters random names are drawn from.
inline constexpr char16_t kRandomNameAlphabet[] =
    u"0123456789_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// `length` characters (at least 1) of the alphabet, drawn from the calling
// thread's own generator.
QString RandomName(int32_t length);

// A UTF-16 text as a new NUL-terminated UTF-8 buffer (released with
// FreeUtf8Buffer) and the number of its bytes without the NUL. A null text
// gives null and 0; an empty text a one-byte buffer and 0. A lone or broken
// surrogate becomes "_".
char* WideToUtf8AllocLen(const char16_t* text, uint32_t* byteCount);
void FreeUtf8Buffer(char* buffer);
// The same as a string; null gives an empty string.
std::string WideToUtf8(const char16_t* text);
std::string WideToUtf8(const QString& text);

// The index of the first item equal to the text ignoring letter case; -1
// when none or for a null list.
int32_t IndexOfTextIgnoreCase(const QStringList* list, const QString& text);

}  // namespace uninstaller
