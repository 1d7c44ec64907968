#pragma once
// TSharedBlockRem: a block's remark, held as a counted reference into the
// program's pool of block remarks (equal remarks share one entry). It knows
// its pool by its kind, so it takes one pointer in every block.

#include <QString>

#include <string>

#include "variables/shared_var_rem.h"

class TSharedBlockRem {
 public:
  TSharedBlockRem() = default;
  explicit TSharedBlockRem(const std::string& utf8) { SetUtf8(utf8); }
  ~TSharedBlockRem() { Release(); }
  TSharedBlockRem(const TSharedBlockRem& other) { SetUtf8(other.Utf8()); }
  TSharedBlockRem& operator=(const TSharedBlockRem& other) {
    if (this != &other) SetUtf8(other.Utf8());
    return *this;
  }

  // Set from a text; an empty text releases the reference.
  void SetUtf8(const std::string& utf8);
  void SetUnicode(const QString& text);
  void Release();

  bool IsEmpty() const { return entry_ == nullptr; }
  // The text; an empty text when there is none.
  const std::string& Utf8() const;
  const QString& Unicode() const;
  // The characters, never null; valid while this reference holds the text.
  const char* Utf8Chars() const { return Utf8().c_str(); }
  const char16_t* WideChars() const;

 private:
  TSharedStrPool::TEntry* entry_ = nullptr;
};

// The program's pool of block remarks.
TSharedStrPool& BlockRemarkPool();
