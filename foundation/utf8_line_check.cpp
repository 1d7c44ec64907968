/*
 * Gathers each line's bytes across pieces and checks them as UTF-8 only once the line ends, so a
 * character split between two pieces is judged whole.
 */
#include "foundation/utf8_line_check.h"

#include <QByteArrayView>

void TUtf8LineCheck::EndLine() {
  if (bad_ == 0 && !QByteArrayView(line_.data(), static_cast<qsizetype>(line_.size())).isValidUtf8())
    bad_ = number_;
  ++number_;
  line_.clear();
}

void TUtf8LineCheck::Feed(const char* bytes, size_t count) {
  size_t i = 0;
  while (i < count && bad_ == 0) {
    size_t end = i;
    while (end < count && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    if (end > i) {
      line_.append(bytes + i, end - i);
      afterCr_ = false;
    }
    if (end == count) break;
    if (bytes[end] == '\r') {
      EndLine();
      // Outlives the call: "a\r" then "\nb" is two lines, not three.
      afterCr_ = true;
    } else {
      // The LF of a CR LF pair: the CR ended the line already.
      if (!afterCr_) EndLine();
      afterCr_ = false;
    }
    i = end + 1;
  }
}

int32_t TUtf8LineCheck::Finish() {
  // The text after the last break is still unchecked here; a bad line found earlier keeps its
  // number.
  if (bad_ == 0) EndLine();
  return bad_;
}
