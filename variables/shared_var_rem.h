#pragma once
// Remark texts held as counted references into a pool: equal texts of many
// objects share one pooled entry; the entry goes with its last reference, so
// the character pointers of a reference stay valid while it refers to that
// text. TSharedVarRem holds a variable's remark.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/utf_codec.h"

// A pool of shared strings: one entry per distinct text, with a use count.
class TSharedStrPool {
 public:
  struct TEntry {
    std::string Utf8;
    QString Wide;
    int32_t Uses = 0;
  };

  TSharedStrPool() = default;
  TSharedStrPool(const TSharedStrPool&) = delete;
  TSharedStrPool& operator=(const TSharedStrPool&) = delete;

  // The entry of the text with its use count raised; added when new.
  TEntry* Acquire(const std::string& utf8);
  // Lowers the use count; the entry is deleted with its last use.
  void Release(TEntry* entry);

  // `entry` (null or an entry of this pool) becomes the entry of `utf8`,
  // none for an empty text. The new one is taken before the old one goes,
  // so that a text read from the old entry survives.
  void Assign(TEntry*& entry, const std::string& utf8);
  // An entry's texts; empty ones for none.
  static const std::string& Utf8Of(const TEntry* entry);
  static const QString& WideOf(const TEntry* entry);

  int32_t EntryCount() const { return static_cast<int32_t>(entries_.size()); }
  // Uses of the text's entry; 0 when the pool has none.
  int32_t UseCount(const std::string& utf8) const;

 private:
  std::unordered_map<std::string, std::unique_ptr<TEntry>> entries_;
};

// A counted reference into the pool `PoolOf` answers. It knows its pool by
// its kind, so it takes one pointer in every object that holds one.
template <TSharedStrPool& (*PoolOf)()>
class TSharedRem {
 public:
  TSharedRem() = default;
  explicit TSharedRem(const std::string& utf8) { SetUtf8(utf8); }
  ~TSharedRem() { Release(); }
  TSharedRem(const TSharedRem& other) { SetUtf8(other.Utf8()); }
  TSharedRem& operator=(const TSharedRem& other) {
    if (this != &other) SetUtf8(other.Utf8());
    return *this;
  }

  // Set from a text; an empty text releases the reference.
  void SetUtf8(const std::string& utf8) {
    if (entry_ || !utf8.empty()) PoolOf().Assign(entry_, utf8);
  }
  void SetUnicode(const QString& text) { SetUtf8(UStrToUtf8(text)); }
  void Release() {
    if (entry_) PoolOf().Assign(entry_, std::string());
  }

  bool IsEmpty() const { return entry_ == nullptr; }
  // The text; an empty text when there is none.
  const std::string& Utf8() const { return TSharedStrPool::Utf8Of(entry_); }
  const QString& Unicode() const { return TSharedStrPool::WideOf(entry_); }
  // The characters, never null; valid while this reference holds the text.
  const char* Utf8Chars() const { return Utf8().c_str(); }
  const char16_t* WideChars() const { return UStrChars(Unicode()); }

 private:
  TSharedStrPool::TEntry* entry_ = nullptr;
};

// The program's pool of variable remarks.
TSharedStrPool& VarRemarkPool();

// The remark text of a variable, in the pool of variable remarks.
using TSharedVarRem = TSharedRem<&VarRemarkPool>;
