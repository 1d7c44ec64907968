#pragma once
// Which line of a text is the first whose bytes are not UTF-8. The text is
// fed in pieces of any size; lines end at CR LF, LF or a lone CR and count
// from 1, empty lines included, as a text editor numbers them.

#include <cstddef>
#include <cstdint>
#include <string>

class TUtf8LineCheck {
 public:
  void Feed(const char* bytes, size_t count);
  // The number of the first line that is not UTF-8 (the last line, which
  // no break ends, counted); 0 when every line is.
  int32_t Finish();

 private:
  void EndLine();

  std::string line_;
  int32_t number_ = 1;
  int32_t bad_ = 0;
  bool afterCr_ = false;
};
