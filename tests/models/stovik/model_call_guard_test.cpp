// No exception leaves the library's model functions: memory that runs out
// inside a call (the next allocation made to fail) or any other exception
// becomes the call's failure answer, stops a running calculation and is
// told to the user.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#include "chain_mmmn.h"
#include "control_block.h"
#include "data_reader.h"
#include "fake_host.h"
#include "graph_node.h"
#include "model_call_guard.h"
#include "model_time_clock.h"
#include "num_int_setup_block.h"

extern "C" int32_t StovikNode(int32_t mode, ZPX_BLOCKDATA* data, void* extra);

namespace {

// The allocations still to be refused (each takes one).
std::atomic<int> gRefusedAllocations{0};

}  // namespace

// The replacement pair allocates with malloc and frees with free (the
// compiler, seeing the pair inlined, takes free for a mismatch).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  for (int left = gRefusedAllocations.load(); left > 0;)
    if (gRefusedAllocations.compare_exchange_weak(left, left - 1)) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const std::string kMemoryText = "Произошла ошибка при выделении памяти";

int32_t ThrowsOutOfRange(int32_t, ZPX_BLOCKDATA*, void*) { throw std::out_of_range("index 7"); }
int32_t ThrowsAnInt(int32_t, ZPX_BLOCKDATA*, void*) { throw 5; }

class StovikModelCallGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    BindLibraryToFakeHost();
    Host.CalcRunning = true;
  }
  void TearDown() override { gRefusedAllocations = 0; }
};

}  // namespace

TEST_F(StovikModelCallGuard, MemoryRunningOutInACallBecomesItsFailureAnswer) {
  struct Case {
    const char* name;
    stovik::TModelFunction function;
    int32_t mode;
  } cases[] = {
      {"Chain_MMmN", Chain_MMmN, ZPX_BFM_INIT},
      {"DataGet", DataGet, ZPX_BFM_INIT},
      {"GraphNode", GraphNode, ZPX_BFM_INIT},
      {"ModelTimeClock", ModelTimeClock, ZPX_BFM_INIT},
      {"NumIntSetup", NumIntSetup, ZPX_BFM_INIT},
      {"StovikControlBlock", StovikControlBlock, ZPX_BFM_INIT},
      {"StovikNode", StovikNode, ZPX_BFM_INIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host.Messages.clear();
    Host.StopCalls = 0;
    std::vector<char> area(512, 0);
    ZPX_BLOCKDATA record{};
    record.VarTreeData = area.data();
    record.Block = &record;
    gRefusedAllocations = 1;
    int32_t result = -1;
    EXPECT_NO_THROW(result = c.function(c.mode, &record, nullptr));
    EXPECT_EQ(gRefusedAllocations.exchange(0), 0) << "the call asked for no memory";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(record.BlockData, nullptr);
    EXPECT_EQ(Host.StopCalls, 1);
    ASSERT_EQ(Host.Messages.size(), 1u);
    EXPECT_EQ(Host.Messages[0].Text, kMemoryText);
    EXPECT_EQ(Host.Messages[0].Caption, "Stovik.dll");
  }
}

TEST_F(StovikModelCallGuard, OtherExceptionsAreInternalErrors) {
  struct Case {
    stovik::TModelFunction function;
    int32_t mode;
    int32_t result;
    const char* message;
  } cases[] = {
      {ThrowsOutOfRange, ZPX_BFM_MODEL, 0, "Внутренняя ошибка: index 7"},
      {ThrowsAnInt, ZPX_BFM_MODEL, 0, "Внутренняя ошибка"},
      // A block whose variables could not be checked is refused.
      {ThrowsOutOfRange, ZPX_BFM_VARCHECK, 1, "Внутренняя ошибка: index 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Host.Messages.clear();
    Host.StopCalls = 0;
    ZPX_BLOCKDATA record{};
    EXPECT_EQ(stovik::GuardModelCall(c.function, c.mode, &record, nullptr), c.result);
    EXPECT_EQ(Host.StopCalls, 1);
    ASSERT_EQ(Host.Messages.size(), 1u);
    EXPECT_EQ(Host.Messages[0].Text, c.message);
  }
  // Without a running calculation nothing is stopped.
  Host.CalcRunning = false;
  Host.StopCalls = 0;
  ZPX_BLOCKDATA record{};
  EXPECT_EQ(stovik::GuardModelCall(ThrowsAnInt, ZPX_BFM_SETUP, &record, nullptr), 0);
  EXPECT_EQ(Host.StopCalls, 0);
}
