#pragma once
// TSharedUtf8: a UTF-8 text held as a reference to the one shared copy that
// dual strings keep of it (dual_string.h): 8 bytes instead of a string's
// 32, and equal texts share their characters. For names that many objects
// repeat: a connection end's block and variable names share the copies of
// the block's own name and of its variables' names. It reads like a
// constant std::string; it changes only by assignment.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/dual_string.h"

class TSharedUtf8 {
 public:
  static constexpr size_t npos = std::string::npos;

  TSharedUtf8() = default;
  TSharedUtf8(const std::string& text) { text_.SetUtf8(text); }
  TSharedUtf8(const char* text) { text_.SetUtf8Chars(text); }
  TSharedUtf8& operator=(const std::string& text) {
    text_.SetUtf8(text);
    return *this;
  }
  TSharedUtf8& operator=(const char* text) {
    text_.SetUtf8Chars(text);
    return *this;
  }

  const std::string& Get() const { return text_.RawUtf8(); }
  // Lets `change` work on a copy of the text (as a std::string&), keeps what
  // it left and gives back its answer.
  template <class TChange>
  decltype(auto) Change(TChange&& change) {
    std::string text = Get();
    if constexpr (std::is_void_v<std::invoke_result_t<TChange, std::string&>>) {
      change(text);
      *this = text;
    } else {
      auto answer = change(text);
      *this = text;
      return answer;
    }
  }
  operator const std::string&() const { return Get(); }
  const char* c_str() const { return Get().c_str(); }
  bool empty() const { return text_.IsEmpty(); }
  size_t size() const { return Get().size(); }
  size_t length() const { return Get().size(); }
  void clear() { text_.SetUtf8(std::string()); }
  char operator[](size_t i) const { return Get()[i]; }
  std::string substr(size_t pos, size_t count = npos) const { return Get().substr(pos, count); }
  size_t find(std::string_view what, size_t pos = 0) const { return Get().find(what, pos); }
  size_t find(char what, size_t pos = 0) const { return Get().find(what, pos); }
  size_t find_first_of(std::string_view what, size_t pos = 0) const {
    return Get().find_first_of(what, pos);
  }
  size_t rfind(char what, size_t pos = npos) const { return Get().rfind(what, pos); }
  int compare(const std::string& other) const { return Get().compare(other); }

  friend bool operator==(const TSharedUtf8& a, const TSharedUtf8& b) { return a.Get() == b.Get(); }
  friend bool operator==(const TSharedUtf8& a, const std::string& b) { return a.Get() == b; }
  friend bool operator==(const TSharedUtf8& a, const char* b) { return a.Get() == b; }
  friend bool operator==(const TSharedUtf8& a, std::string_view b) { return a.Get() == b; }
  friend std::string operator+(const TSharedUtf8& a, const std::string& b) { return a.Get() + b; }
  friend std::string operator+(const std::string& a, const TSharedUtf8& b) { return a + b.Get(); }
  friend std::string operator+(const TSharedUtf8& a, const char* b) { return a.Get() + b; }
  friend std::string operator+(const char* a, const TSharedUtf8& b) { return a + b.Get(); }
  friend std::string operator+(const TSharedUtf8& a, char b) { return a.Get() + b; }

 private:
  TDualString text_;
};
