#pragma once
// TSharedVarRem: the remark text of a variable, held as a counted reference
// into the program's pool of variable remarks. Equal texts of many variables
// share one pooled entry; the entry goes with its last reference, so the
// character pointers of a reference stay valid while it refers to that text.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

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

  int32_t EntryCount() const { return static_cast<int32_t>(entries_.size()); }
  // Uses of the text's entry; 0 when the pool has none.
  int32_t UseCount(const std::string& utf8) const;

 private:
  std::unordered_map<std::string, std::unique_ptr<TEntry>> entries_;
};

class TSharedVarRem {
 public:
  TSharedVarRem() = default;
  explicit TSharedVarRem(const std::string& utf8) { SetUtf8(utf8); }
  virtual ~TSharedVarRem();
  TSharedVarRem(const TSharedVarRem& other);
  TSharedVarRem& operator=(const TSharedVarRem& other);

  // The pool this kind of reference lives in: the program's pool of variable
  // remarks, which lasts from the first use to the end of the program.
  virtual TSharedStrPool& Pool() const;

  // Set from a text; an empty text releases the reference.
  void SetUtf8(const std::string& utf8);
  void SetUnicode(const QString& text);
  void Release();

  bool IsEmpty() const { return entry_ == nullptr; }
  // The text; an empty text when there is none.
  const std::string& Utf8() const;
  const QString& Unicode() const;
  // The characters, never null; valid while this reference holds the text.
  const char* Utf8Chars() const;
  const char16_t* WideChars() const;

 private:
  TSharedStrPool::TEntry* entry_ = nullptr;
  TSharedStrPool* pool_ = nullptr;  // the pool that holds entry_
};

// The program's pool of variable remarks.
TSharedStrPool& VarRemarkPool();
