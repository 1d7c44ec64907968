// The fatal check of an allocation.
#include <gtest/gtest.h>

#include "foundation/allocation_checks.h"
#include "interface_texts/application_end.h"
#include "interface_texts/message_boxes.h"

namespace {
int endRequests = 0;
void CountEndRequest() { ++endRequests; }
}  // namespace

TEST(AllocationChecks, NullEndsTheProgram) {
  SetTerminateRequestHandler(CountEndRequest);
  endRequests = 0;
  int value = 0;
  EXPECT_NO_THROW(AbortIfNull(&value));
  EXPECT_EQ(endRequests, 0);
  EXPECT_THROW(AbortIfNull(nullptr), TOutOfMemoryError);
  EXPECT_EQ(endRequests, 1);
  SetTerminateRequestHandler(nullptr);
}
