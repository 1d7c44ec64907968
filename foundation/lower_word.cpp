#include "foundation/lower_word.h"

void TLowerWord::Assign(std::string_view word) {
  char* out = small_;
  if (word.size() > SmallSize) {
    long_.resize(word.size());
    out = long_.data();
  }
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    out[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  view_ = std::string_view(out, word.size());
}
