#pragma once
// The copier's owned UTF-16 string: one heap buffer holding a NUL-terminated
// text, or null. Null and a buffer holding only the NUL are both the empty
// string; most operations store null for an empty result.

#include <cstddef>
#include <cstdint>
#include <string>

namespace copier {

class TDynString {
 public:
  TDynString() = default;
  // At most `n` units of the text; null when n ≤ 0 or the text is empty.
  TDynString(const char16_t* text, int32_t n);
  explicit TDynString(const std::u16string& text) { Assign(text); }
  ~TDynString() { Clear(); }
  TDynString(const TDynString& other) { Assign(other.Text()); }
  TDynString& operator=(const TDynString& other);

  const char16_t* Text() const { return text_; }
  bool IsNull() const { return text_ == nullptr; }
  bool IsEmpty() const { return text_ == nullptr || text_[0] == 0; }
  size_t Length() const;
  std::u16string Str() const { return text_ ? std::u16string(text_) : std::u16string(); }

  void Clear();
  void Assign(const char16_t* text);
  void Assign(const std::u16string& text) { Assign(text.c_str()); }
  void AssignN(const char16_t* text, int32_t n);
  // The signed decimal text of the value ("-2147483648" at the low end).
  void AssignInt(int32_t n);
  // The old text followed by `text`; with `nullIfEmpty` an empty result is
  // stored as null, otherwise as an allocated empty text.
  void Append(const char16_t* text, bool nullIfEmpty);
  // Null, empty, or only tab, line feed, carriage return and blanks.
  bool IsBlank() const;
  // Every occurrence of `from`, left to right without overlap, becomes `to`;
  // nothing for a blank string, a null or an empty `from`.
  void ReplaceAll(const char16_t* from, const char16_t* to);
  void Swap(TDynString& other);

 private:
  char16_t* text_ = nullptr;
};

// A new buffer holding a then b (either may be null); null when
// `nullIfEmpty` is set and both are empty. Release with FreeWide.
char16_t* ConcatWide(const char16_t* a, const char16_t* b, bool nullIfEmpty);
// A new buffer with every `from` replaced by `to`; null for a null text or
// an empty result.
char16_t* ReplaceAllWide(const char16_t* text, const char16_t* from, const char16_t* to);
void FreeWide(char16_t* buffer);

}  // namespace copier
