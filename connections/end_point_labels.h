#pragma once
// Label placement of the ends that sit on a block (block variables and bus
// ports): the label's extent in the subsystem's variable-name font at zoom
// 1, its quadrant beside the point and its automatic place outside the side
// of the block's frame the point lies on.

#include <cstdint>

class TBlock;
class TConnVarPoint;
class TMacroBlock;

// Width and height of the point's label text in `subsystem`'s variable-name
// font (the application font without a subsystem).
void MeasureEndLabel(const TConnVarPoint& point, const TMacroBlock* subsystem, int32_t& width,
                     int32_t& height);
// The label goes left (else right) and up (else down) of the point, 5 units
// off; the offset stops being explicit and `show` shows the label.
void PlaceEndLabelInQuadrant(TConnVarPoint& point, const TMacroBlock* subsystem, bool left,
                             bool up, bool show);
// The label beside the point outside its side of `block`'s frame (above and
// right without a block); clears the explicit-offset flag, and the fixed
// flag as well when `unfix` is set.
void PlaceEndLabelBesideBlock(TConnVarPoint& point, const TMacroBlock* subsystem,
                              TBlock* block, bool unfix);
