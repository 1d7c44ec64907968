#pragma once
// TInternedString: a text held as a pointer to one shared copy per distinct
// text, for short texts that many objects repeat (the type text of every
// connection end, "D" at most of them): 8 bytes in the holder instead of a
// string's 32. The shared copy never changes; any thread may hold and read
// one.

#include <cstdint>
#include <string>
#include <string_view>

class TInternedString {
 public:
  TInternedString() = default;
  explicit TInternedString(const std::string& text) { Assign(text); }
  TInternedString(const TInternedString& other);
  TInternedString& operator=(const TInternedString& other);
  TInternedString& operator=(const std::string& text) {
    Assign(text);
    return *this;
  }
  ~TInternedString() { clear(); }

  // The text; empty when none is held.
  const std::string& Get() const;
  operator const std::string&() const { return Get(); }
  bool empty() const { return entry_ == nullptr; }
  void clear();

  friend bool operator==(const TInternedString& a, const TInternedString& b) {
    return a.entry_ == b.entry_;
  }
  friend bool operator==(const TInternedString& a, std::string_view b) {
    return std::string_view(a.Get()) == b;
  }

  struct TEntry;

 private:
  void Assign(const std::string& text);
  TEntry* entry_ = nullptr;  // null: the empty text
};

// Distinct texts held (for tests).
int64_t InternedStringCount();
