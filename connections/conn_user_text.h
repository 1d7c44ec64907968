#pragma once
// TConnUserText: the label of a connection, a text of one or more lines
// placed near its segments. The anchor is absolute while the segment index
// is -1, else an offset from the point at `Param` on that segment.

#include <cstdint>
#include <string>

class TConnUserText {
 public:
  std::string Text;         // UTF-8
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;
  int8_t Alignment = 0;     // -1 left, 0 centred, 1 right
  int32_t SegmentIndex = -1;
  int32_t Param = -1;       // 0..2147483646 along the segment
};
