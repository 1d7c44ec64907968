#pragma once
// The stripes adjustment: lays out every stripe block of a subsystem
// (headers across the top, a left and a right column, plain stripes
// between them) and carries the blocks and free connection points that lay
// in a moved stripe along with it, as one undoable edit.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wv3 {

struct THorzStripeArrayElement {
  void* Block = nullptr;
  int32_t Top = 0;
  int32_t Left = 0;
  int32_t Changed = 0;
  int32_t Order = 0;
  int32_t Valid = 0;
  int32_t OldLeft = 0, OldTop = 0, OldRight = 0, OldBottom = 0;
  // The block's present size and whether its dimensions could be read.
  int32_t Width = 0, Height = 0;
  bool HasDimensions = true;
};

class THorzStripeArray {
 public:
  std::vector<THorzStripeArrayElement> Items;

  // Ascending order, ties by ascending top.
  void Sort();
  // The first valid element whose old rectangle holds the row `y`; that
  // holds the place (x, y); that lies at the right of x in the row y.
  const THorzStripeArrayElement* FindRow(int32_t y) const;
  const THorzStripeArrayElement* FindContaining(int32_t x, int32_t y) const;
  const THorzStripeArrayElement* FindRightOf(int32_t x, int32_t y) const;
};

// One array per stripe type (index 1 header .. 4 right vertical; 0 unused).
using TStripeArrays = std::array<THorzStripeArray, 5>;

// A new rectangle the layout gives a stripe.
struct TStripePlacement {
  THorzStripeArrayElement* Element;
  int32_t Left, Top, Width, Height;
};
struct TStripeLayout {
  std::vector<TStripePlacement> Placements;
  int32_t HeaderAndStripeHeight = 0;  // the sum of header and stripe heights
};
// Sorts the arrays and lays the stripes out in a work area `workWidth`
// wide, the left column `askedWidth` wide when that is 0 or more (else as
// wide as its widest stripe); the elements' Left, Top and Changed follow
// their placements.
TStripeLayout LayOutStripes(TStripeArrays& arrays, int32_t workWidth, int32_t askedWidth);

// Where an object whose place is (x, y) moves: false when it stays.
bool CarryOffset(const TStripeArrays& arrays, int32_t x, int32_t y, int32_t* dx, int32_t* dy);

// The text of an adjustment request.
std::string StripesRequestText(const std::string& subsystemName, int32_t width, bool undo,
                               const std::string& newStripeName);

// Queues an adjustment of `subsystem` (see StripesAdjust), naming `block`
// as a newly inserted stripe when not null.
void RequestStripesAdjust(void* subsystem, int32_t width, bool undo, void* block);
// Puts a newly inserted stripe on the layer of the last other stripe and
// orders it next to it.
void PlaceNewStripe(void* subsystem, void* block);
// Lays out the stripes of `subsystem` now.
void AdjustStripes(void* subsystem, int32_t askedWidth, bool refreshWindows, bool undo);

}  // namespace wv3
