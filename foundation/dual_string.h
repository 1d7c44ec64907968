#pragma once
// TDualString holds one text as UTF-8 and UTF-16. Whichever form was set is
// the master; the other is converted the first time it is asked for and kept.
// Most texts (names of blocks, variables, model references) are only ever
// read as UTF-8, and many stay empty, so the UTF-16 form sits behind a
// pointer made when a form of it first exists: a holder takes 40 bytes, not
// the 64 of both strings side by side. The state follows from which forms
// are there.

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
  TDualString(TDualString&& other) noexcept = default;
  TDualString& operator=(TDualString&& other) noexcept = default;
  ~TDualString() = default;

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

  int32_t State() const {
    return (unicode_ ? StateUnicode : StateEmpty) | (utf8_.empty() ? StateEmpty : StateUtf8);
  }
  bool IsEmpty() const { return !unicode_ && utf8_.empty(); }

  // The forms exactly as they are, without conversion.
  const std::string& RawUtf8() const { return utf8_; }
  const QString& RawUnicode() const;
  // The stored forms as characters ("" for a form not made): for texts
  // whose both forms are made, such as a shared model reference's.
  const char* StoredUtf8Chars() const { return utf8_.c_str(); }
  const char16_t* StoredWideChars() const;
  // Conversions of a text that is not to change (nothing is kept).
  std::string GetUtf8() const;
  QString GetUnicode() const;

 private:
  // Set only together with a non-empty text (a form converted from one
  // may be empty, which the state then ignores: it is converted again).
  std::string utf8_;
  std::unique_ptr<QString> unicode_;
};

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
  int32_t FindDualStringUtf8(const std::string& s);
  void DeleteDualStringAt(int32_t index);
  void CopyDualStringList(const TDualStringList& source);
  void EnsureDualStringCount(int32_t n);

  int32_t Count() const { return List.Count; }
  TDualString* At(int32_t index) const { return static_cast<TDualString*>(List.GetItem(index)); }

  TVList List;
};
