#pragma once
// Reads a block's state text word by word through the program's word
// reader: keys (lower-cased, line ends skipped) and the value after each.

#include <cstdint>
#include <string>

namespace wv3 {

class TStateWordReader {
 public:
  explicit TStateWordReader(const char* text) : Text_(text) {}
  // The next key; false at the end of the text.
  bool Next(std::string* key);
  // The value after a key, as it stands (empty at the end).
  std::string Text();
  int32_t Integer();
  double Double();
  bool Flag() { return Integer() != 0; }
  int32_t Position() const { return Position_; }
  void SetPosition(int32_t position) { Position_ = position; }

 private:
  const char* Text_;
  int32_t Position_ = 0;
};

}  // namespace wv3
