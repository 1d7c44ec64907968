#pragma once
// Horizontal stripe blocks: decoration blocks that divide a subsystem's
// work area into header stripes, left and right columns and plain stripes
// between them, and the query through which the adjustment finds them.

#include <cstdint>

namespace wv3 {

// 1 header, 2 left vertical, 3 stripe, 4 right vertical; 0 deleted.
enum THorzStripeType : int32_t { hsNone = 0, hsHeader = 1, hsLeft = 2, hsStripe = 3, hsRight = 4 };

struct THorzStripe {
  int32_t Type = hsStripe;
  int32_t Order = 0;
  int32_t AutoMove = 1;
  int32_t Busy = 0;
  int32_t GeometryValid = 0;
  int32_t LastLeft = 0, LastTop = 0, LastWidth = 0, LastHeight = 0;
};

// The record of a "QEL.Wv3.IsHorzStripeBlock" call (48 bytes).
struct THorzStripeQuery {
  int32_t Size = sizeof(THorzStripeQuery);
  int32_t SetBusy = 0;
  int32_t BusyValue = 0;
  int32_t Order = 0;
  int32_t GeometryValid = 0;
  int32_t LastLeft = 0, LastTop = 0, LastWidth = 0, LastHeight = 0;
  int32_t RefreshGeometry = 0;
  int32_t SetAutoMove = 0;
  int32_t AutoMoveValue = 0;
};
static_assert(sizeof(THorzStripeQuery) == 48, "the stripe query record is 48 bytes");

// The id of the registered stripe query (registered on first use).
int32_t HorzStripeFunctionId();
// The answer of `stripe` (the block `block`) to a stripe query: the type,
// and with a record of 48 bytes or more its settings and remembered
// geometry reported, busy and auto-move set as the record asks.
int32_t AnswerStripeQuery(void* block, THorzStripe& stripe, THorzStripeQuery* query);
// Remembers the block's present rectangle (nothing valid when it cannot
// be read).
void RefreshStripeGeometry(void* block, THorzStripe& stripe);

// The type a block answers to the stripe query (0 for every other block),
// and with `query` its report.
int32_t QueryStripe(void* block, THorzStripeQuery* query = nullptr);
// The OR of the auto-move of the other stripes of `subsystem`, or `own`
// when there is none.
int32_t OtherStripesAutoMove(void* subsystem, void* self, int32_t own);
// Gives every stripe of `subsystem` the auto-move `value`.
void SetStripesAutoMove(void* subsystem, int32_t value);

}  // namespace wv3
