#include "tools/copier/string_list_holder.h"

#include <string>

namespace copier {

namespace {

bool IsTokenSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool IsQuoteOf(char16_t c, const char16_t* quotes) {
  if (!quotes || c == 0) return false;
  for (const char16_t* q = quotes; *q; ++q)
    if (*q == c) return true;
  return false;
}

}  // namespace

void TStringListHolder::EnsureIndex(int32_t n) {
  if (n < 0 || n < Count()) return;
  while (Count() < n + 1) items_.push_back(std::make_unique<TDynString>());
}

TDynString& TStringListHolder::Add(const char16_t* text) {
  EnsureIndex(Count());
  TDynString& last = *items_.back();
  last.Assign(text);
  return last;
}

void TStringListHolder::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

void TStringListHolder::SetText(const char16_t* text) {
  Clear();
  if (!text || !text[0]) return;
  const char16_t* start = text;
  for (const char16_t* p = text;; ++p) {
    if (*p == u'\n' || *p == 0) {
      size_t length = static_cast<size_t>(p - start);
      if (length > 0 && start[length - 1] == u'\r') --length;
      Add(std::u16string(start, length));
      if (*p == 0) break;
      start = p + 1;
    }
  }
}

void TStringListHolder::Tokenize(const char16_t* text, const char16_t* quotes) {
  Clear();
  if (!text) return;
  const char16_t* p = text;
  for (;;) {
    while (IsTokenSpace(*p)) ++p;
    if (*p == 0) return;
    std::u16string token;
    if (IsQuoteOf(*p, quotes)) {
      const char16_t quote = *p++;
      for (;;) {
        if (*p == 0) break;
        if (*p == quote) {
          if (p[1] == quote) {
            token += quote;
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        token += *p++;
      }
    } else {
      while (*p && !IsTokenSpace(*p)) token += *p++;
    }
    Add(token);
  }
}

}  // namespace copier
