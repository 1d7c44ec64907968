#pragma once
// The drawing parameters set at once on the selected items of a picture:
// each parameter that is given is applied to every selected item at the
// top level and to every item inside selected nested pictures, and each
// item then corrects what it cannot show (NormalizeParams).

#include <cstdint>
#include <optional>
#include <string>

class TGraphContainer;
class TGraphItem;

struct TGroupDrawChoice {
  std::optional<std::string> FontName;  // UTF-8
  std::optional<int32_t> FontHeight;    // negative: pixels
  std::optional<uint32_t> FontColor;
  std::optional<bool> Bold;
  std::optional<bool> Italic;
  std::optional<bool> Underline;
  std::optional<bool> StrikeOut;
  std::optional<uint8_t> LineStyle;  // 0..5
  std::optional<int32_t> LineWidth;
  std::optional<uint32_t> LineColor;
  std::optional<uint8_t> FillStyle;  // 0 solid, 1 none
  std::optional<uint32_t> FillColor;
  std::optional<bool> LineScaling;
  bool RemoveArrows = false;
};

void ApplyGroupDrawParams(TGraphContainer* picture, const TGroupDrawChoice& choice);
// One item (and, for a nested picture, all of its items).
void ApplyGroupDrawParamsToItem(TGraphItem* item, const TGroupDrawChoice& choice);
