#include "tools/copier/dyn_string.h"

#include <cstring>

namespace copier {

namespace {

size_t WideLength(const char16_t* text) {
  size_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

char16_t* NewWideCopy(const char16_t* text, size_t n) {
  auto* buffer = new char16_t[n + 1];
  if (n) std::memcpy(buffer, text, n * sizeof(char16_t));
  buffer[n] = 0;
  return buffer;
}

}  // namespace

void FreeWide(char16_t* buffer) { delete[] buffer; }

TDynString::TDynString(const char16_t* text, int32_t n) { AssignN(text, n); }

TDynString& TDynString::operator=(const TDynString& other) {
  if (this != &other) Assign(other.Text());
  return *this;
}

size_t TDynString::Length() const { return WideLength(text_); }

void TDynString::Clear() {
  FreeWide(text_);
  text_ = nullptr;
}

void TDynString::Assign(const char16_t* text) {
  char16_t* copy = (text && text[0]) ? NewWideCopy(text, WideLength(text)) : nullptr;
  Clear();
  text_ = copy;
}

void TDynString::AssignN(const char16_t* text, int32_t n) {
  char16_t* copy = nullptr;
  if (text && text[0] && n > 0) {
    size_t length = 0;
    while (length < static_cast<size_t>(n) && text[length]) ++length;
    copy = NewWideCopy(text, length);
  }
  Clear();
  text_ = copy;
}

void TDynString::AssignInt(int32_t n) {
  const std::string digits = std::to_string(n);
  const std::u16string text(digits.begin(), digits.end());
  Assign(text);
}

void TDynString::Append(const char16_t* text, bool nullIfEmpty) {
  char16_t* joined = ConcatWide(text_, text, nullIfEmpty);
  Clear();
  text_ = joined;
}

bool TDynString::IsBlank() const {
  if (!text_) return true;
  for (const char16_t* p = text_; *p; ++p)
    if (*p != u' ' && *p != u'\t' && *p != u'\n' && *p != u'\r') return false;
  return true;
}

void TDynString::ReplaceAll(const char16_t* from, const char16_t* to) {
  if (IsBlank() || from == nullptr || from[0] == 0) return;
  char16_t* replaced = ReplaceAllWide(text_, from, to);
  Clear();
  text_ = replaced;
}

void TDynString::Swap(TDynString& other) { std::swap(text_, other.text_); }

char16_t* ConcatWide(const char16_t* a, const char16_t* b, bool nullIfEmpty) {
  const size_t la = WideLength(a);
  const size_t lb = WideLength(b);
  if (la + lb == 0 && nullIfEmpty) return nullptr;
  auto* buffer = new char16_t[la + lb + 1];
  if (la) std::memcpy(buffer, a, la * sizeof(char16_t));
  if (lb) std::memcpy(buffer + la, b, lb * sizeof(char16_t));
  buffer[la + lb] = 0;
  return buffer;
}

char16_t* ReplaceAllWide(const char16_t* text, const char16_t* from, const char16_t* to) {
  if (!text) return nullptr;
  std::u16string source(text);
  if (from && from[0]) {
    const std::u16string f(from);
    const std::u16string t = to ? std::u16string(to) : std::u16string();
    std::u16string out;
    size_t pos = 0;
    for (;;) {
      const size_t hit = source.find(f, pos);
      if (hit == std::u16string::npos) break;
      out.append(source, pos, hit - pos);
      out += t;
      pos = hit + f.size();
    }
    out.append(source, pos, std::u16string::npos);
    source.swap(out);
  }
  return source.empty() ? nullptr : NewWideCopy(source.data(), source.size());
}

}  // namespace copier
