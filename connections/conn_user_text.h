#pragma once
// TConnUserText: the label of a connection, a multi-line text placed near
// its segments. The text is kept trimmed, split at LF into lines given as
// byte ranges of its UTF-8 form (CR bytes stay part of their line). Width and
// height of each line are filled when the label is measured for drawing.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dual_string.h"

class TConnUserText {
 public:
  struct TLine {
    int32_t Start = 0;   // byte offset in the UTF-8 text
    int32_t Length = 0;  // bytes, the LF excluded
    int32_t Width = 0;   // as last measured
    int32_t Height = 0;
  };

  // Frees the lines and empties the text; the anchor stays.
  void Clear();
  // Replaces the text: trimmed of leading and trailing bytes up to and
  // including blank, then split at every LF.
  void SetText(const std::string& utf8);
  int32_t LineCount() const { return static_cast<int32_t>(Lines.size()); }
  // The UTF-8 text of one line; empty out of range.
  std::string LineText(int32_t line) const;

  std::vector<TLine> Lines;
  TDualString Text;
  // An absolute scheme position while SegmentIndex is -1, else an offset
  // from the point at Param on that segment.
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;
  int8_t Alignment = 0;  // -1 left, 0 centred, 1 right
  int32_t SegmentIndex = -1;
  // Position along the segment scaled to 0..kLabelParameterEnd.
  int32_t Param = -1;
};

// The label parameter that stands for the segment's end.
constexpr int32_t kLabelParameterEnd = 2147483646;
