#pragma once
// A word at a keyword position of a text line, lowered to ASCII lower case
// in a small buffer of its own, so that the readers of the text formats can
// compare it with their keywords without an allocation per word. Compared
// as a view: the lengths first, then the bytes.

#include <cstddef>
#include <string>
#include <string_view>

class TLowerWord {
 public:
  TLowerWord() = default;
  explicit TLowerWord(std::string_view word) { Assign(word); }
  TLowerWord(const TLowerWord&) = delete;
  TLowerWord& operator=(const TLowerWord&) = delete;

  void Assign(std::string_view word);
  std::string_view View() const { return view_; }
  bool empty() const { return view_.empty(); }
  std::string Str() const { return std::string(view_); }
  operator std::string_view() const { return view_; }

  friend bool operator==(const TLowerWord& word, std::string_view keyword) {
    return word.view_ == keyword;
  }

 private:
  static constexpr size_t SmallSize = 48;
  char small_[SmallSize];
  std::string long_;  // words longer than the small buffer
  std::string_view view_;
};
