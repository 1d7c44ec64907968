#include "tools/uninstaller/text_helpers.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>
#include <random>

#include "foundation/utf_codec.h"

namespace uninstaller {

std::string FormatUtf8(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (length > 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    text.assign(buffer.data(), static_cast<size_t>(length));
  }
  va_end(again);
  return text;
}

QString InternalErrorFormat = QStringLiteral("Внутренняя ошибка (%d)");

QString CharToText(char16_t c) { return c == 0 ? QString() : QString(QChar(c)); }

QString RepeatChar(char16_t c, int32_t count) {
  return count < 1 ? QString() : QString(count, QChar(c));
}

QString ReplacePlaceholdersList(const QString& text, const char16_t* const* list) {
  QString result = text;
  if (!list) return result;
  for (size_t i = 0; list[i]; i += 2) {
    const QString name = UStrFromChars(list[i]);
    const QString value = list[i + 1] ? UStrFromChars(list[i + 1]) : QString();
    if (name.isEmpty()) continue;
    // QString::replace scans left to right and never re-scans what it put in.
    result.replace(name, value, Qt::CaseSensitive);
  }
  return result;
}

QString InsertNumber(const QString& text, int32_t number) {
  const QString digits = QString::fromLatin1(std::to_string(number));
  return ReplacePlaceholders(text, u"%d", UStrChars(digits));
}

QString InternalErrorText(int32_t error) { return InsertNumber(InternalErrorFormat, error); }

void SplitAtFirstOf(const std::string& text, std::string& before, std::string& after,
                    const char* separators) {
  const size_t stretch = std::strcspn(text.c_str(), separators ? separators : "");
  if (stretch == 0) {
    before.clear();
    after = text.empty() ? std::string() : text.substr(1);
  } else if (stretch >= text.size()) {
    before = text;
    after.clear();
  } else {
    before = text.substr(0, stretch);
    after = text.substr(stretch + 1);
  }
}

void SplitAtFirstOfW(const QString& text, QString& before, QString& after, const char* separators) {
  std::string b, a;
  SplitAtFirstOf(UStrToUtf8(text), b, a, separators);
  before = Utf8ToUStr(b);
  after = Utf8ToUStr(a);
}

namespace {

QString TrimControls(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= 32) ++b;
  while (e > b && s[e - 1].unicode() <= 32) --e;
  return s.mid(b, e - b);
}

}  // namespace

void SplitAtFirstOfTrimmed(const QString& text, QString& before, QString& after,
                           const char* separators) {
  SplitAtFirstOfW(text, before, after, separators);
  before = TrimControls(before);
  after = TrimControls(after);
}

void PutIndexedLines(const QString& text, QStringList& list, bool extend) {
  if (!text.isEmpty()) ::PutIndexedLines(UStrToUtf8(text), list, extend);
}

QString ToLfText(const QString& text) {
  if (!text.contains(u'\r')) return text;
  QString result = text;
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return result;
}

QString FirstLine(const QString& text) {
  qsizetype n = 0;
  while (n < text.size() && text[n] != u'\r' && text[n] != u'\n') ++n;
  return text.left(n);
}

QString RandomName(int32_t length) {
  if (length < 1) length = 1;
  static constexpr int kAlphabetLength = sizeof(kRandomNameAlphabet) / sizeof(char16_t) - 1;
  static_assert(kAlphabetLength == 63);
  thread_local std::minstd_rand generator(std::random_device{}());
  QString result = RepeatChar(u'_', length);
  for (int32_t i = 0; i < length; ++i) {
    const uint32_t draw = static_cast<uint32_t>(generator()) & 0x7FFFFFFF;
    result[i] = QChar(kRandomNameAlphabet[draw % kAlphabetLength]);
  }
  return result;
}

char* WideToUtf8AllocLen(const char16_t* text, uint32_t* byteCount) {
  if (byteCount) *byteCount = 0;
  if (!text) return nullptr;
  uint64_t sum = 0;
  for (const char16_t* p = text; *p;) {
    TCodePoint c = 0;
    p += DecodeUtf16Char(&c, p);
    sum += static_cast<uint64_t>(Utf8CharLength(c));
  }
  char* buffer = new char[sum + 1];
  size_t written = 0;
  for (const char16_t* p = text; *p && written < sum;) {
    TCodePoint c = 0;
    p += DecodeUtf16Char(&c, p);
    written += static_cast<size_t>(EncodeUtf8Char(buffer + written, c));
  }
  buffer[written] = 0;
  if (byteCount) *byteCount = static_cast<uint32_t>(written);
  return buffer;
}

void FreeUtf8Buffer(char* buffer) { delete[] buffer; }

std::string WideToUtf8(const char16_t* text) {
  uint32_t count = 0;
  char* buffer = WideToUtf8AllocLen(text, &count);
  if (!buffer) return {};
  std::string result(buffer, count);
  FreeUtf8Buffer(buffer);
  return result;
}

std::string WideToUtf8(const QString& text) { return WideToUtf8(UStrChars(text)); }

int32_t IndexOfTextIgnoreCase(const QStringList* list, const QString& text) {
  if (!list) return -1;
  for (qsizetype i = 0; i < list->size(); ++i)
    if (list->at(i).compare(text, Qt::CaseInsensitive) == 0) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace uninstaller
