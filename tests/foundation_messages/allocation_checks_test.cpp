// The fatal check of an allocation.
#include <gtest/gtest.h>

#include <QString>

#include <new>
#include <stdexcept>
#include <vector>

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

namespace {
std::vector<QString> shownTexts;
int RecordAllocationBox(const QString& text, const QString&, int) {
  shownTexts.push_back(text);
  return 1;
}
}  // namespace

// A dialog whose creation runs out of memory ends the program with the
// message; one that is made comes back; other failures pass unchanged.
TEST(AllocationChecks, CreationThatRunsOutOfMemoryEndsTheProgram) {
  SetTerminateRequestHandler(CountEndRequest);
  SetMessageBoxPresenter(&RecordAllocationBox);
  endRequests = 0;
  shownTexts.clear();
  int made = 7;
  EXPECT_EQ(CreateOrAbort([&made] { return &made; }), &made);
  EXPECT_THROW(CreateOrAbort([]() -> int* { throw std::bad_alloc(); }), TOutOfMemoryError);
  EXPECT_EQ(endRequests, 1);
  ASSERT_EQ(shownTexts.size(), 1u);
  EXPECT_EQ(shownTexts[0], QStringLiteral("Произошла ошибка при выделении памяти"));
  EXPECT_THROW(CreateOrAbort([]() -> int* { throw std::runtime_error("other"); }),
               std::runtime_error);
  EXPECT_EQ(endRequests, 1);
  EXPECT_EQ(shownTexts.size(), 1u);
  SetMessageBoxPresenter(nullptr);
  SetTerminateRequestHandler(nullptr);
}
