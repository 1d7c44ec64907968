#pragma once
// TDualString holds one text as UTF-8 and UTF-16. Whichever form was set is
// the master; the other is converted the first time it is asked for and kept.
// The text itself lives in one shared, unchanging copy per distinct master
// text (names of variables, blocks and model references repeat by the
// thousand: "u", "y", "Start"), so a holder is one pointer: 8 bytes instead
// of a string's 32 and a pointer. The low bits of that pointer say which
// forms this holder has made, which gives its state; the shared copy makes
// the other form once for all its holders. Any thread may hold and read a
// shared copy; one holder is used by one thread at a time.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/pointer_list.h"

class TDualString {
 public:
  enum : int32_t { StateEmpty = 0, StateUtf8 = 1, StateUnicode = 2, StateBoth = 3 };

  TDualString() = default;
  TDualString(const TDualString& other);
  TDualString& operator=(const TDualString& other);
  TDualString(TDualString&& other) noexcept : bits_(other.bits_) { other.bits_ = 0; }
  TDualString& operator=(TDualString&& other) noexcept;
  ~TDualString() { Release(); }

  void EnsureUnicode();
  void EnsureUtf8();

  const char* Utf8Chars();
  const char16_t* WideChars();
  std::string GetUtf8();
  QString GetUnicode();
  void GetBothChars(const char** utf8, const char16_t** wide);

  void SetUtf8(const std::string& s);
  void SetUnicode(const QString& s);
  void SetUtf8Chars(const char* s);
  void SetWideChars(const char16_t* s);

  bool Equals(TDualString& other);
  bool EqualsUtf8(const std::string& s);
  bool EqualsUnicode(const QString& s);
  bool SameFileName(TDualString& other);

  struct TEntry;

  int32_t State() const;
  bool IsEmpty() const { return bits_ == 0; }
  // Both hold the one shared copy (so the same text), whatever forms each
  // has made; false for two empty texts.
  bool SameCopy(const TDualString& other) const {
    return Entry() != nullptr && Entry() == other.Entry();
  }

  // The forms exactly as they are, without conversion.
  const std::string& RawUtf8() const;
  const QString& RawUnicode() const;
  // The stored forms as characters ("" for a form not made): for texts
  // whose both forms are made, such as a shared model reference's.
  const char* StoredUtf8Chars() const { return RawUtf8().c_str(); }
  const char16_t* StoredWideChars() const;
  // Conversions of a text that is not to change (nothing is kept).
  std::string GetUtf8() const;
  QString GetUnicode() const;

 private:
  enum : uintptr_t { kUtf8Made = 1, kUnicodeMade = 2, kFormBits = 3 };
  TEntry* Entry() const { return reinterpret_cast<TEntry*>(bits_ & ~uintptr_t(kFormBits)); }
  uintptr_t Forms() const { return bits_ & kFormBits; }
  // Takes the shared copy of a non-empty text (null for an empty one) with
  // the forms made; the old copy is let go only afterwards.
  void Take(TEntry* entry, uintptr_t forms);
  // The shared copy of a text with one more holder; null for an empty text.
  static TEntry* Intern(const std::string& text);
  static TEntry* Intern(const QString& text);
  void Release();

  uintptr_t bits_ = 0;  // the shared copy | the forms made (null: empty text)
};

// Distinct texts held (for tests).
int64_t DualStringTextCount();

inline std::string DualStrToUtf8(TDualString& s) { return s.GetUtf8(); }
inline QString DualStrToUStr(TDualString& s) { return s.GetUnicode(); }

TDualString DualStrLowerCase(TDualString& s);
TDualString DualStrUpperCase(TDualString& s);

// A pointer list whose every entry is a TDualString the list owns.
class TDualStringList {
 public:
  TDualStringList() = default;
  ~TDualStringList();
  TDualStringList(const TDualStringList&) = delete;
  TDualStringList& operator=(const TDualStringList&) = delete;

  void ClearDualStringList();
  TDualString* AddDualString();
  int32_t FindDualStringUtf8(const std::string& s) const;
  void DeleteDualStringAt(int32_t index);
  void CopyDualStringList(const TDualStringList& source);
  void EnsureDualStringCount(int32_t n);

  int32_t Count() const { return List.Count; }
  TDualString* At(int32_t index) const { return static_cast<TDualString*>(List.GetItem(index)); }

  TVList List;
};
