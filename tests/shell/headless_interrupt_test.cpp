// An interrupt or a termination signal during a run without windows calls
// the stop from the event loop instead of ending the program, once per
// signal; when the object is gone the previous handling is back.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <csignal>

#include "shell/headless_interrupt.h"

namespace {

// Turns the event loop until `done` holds or a generous bound passes.
template <typename F>
bool ProcessEventsUntil(F done) {
  QDeadlineTimer bound(60000);
  while (!done() && !bound.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

TEST(HeadlessInterruptTest, EachSignalStopsTheRunFromTheEventLoop) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    int stops = 0;
    THeadlessInterrupt interrupt([&] { ++stops; });
    EXPECT_FALSE(interrupt.Interrupted());
    ASSERT_EQ(std::raise(signal), 0);
    // Not from inside the handler: only the event loop calls the stop.
    EXPECT_EQ(stops, 0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return stops > 0; }));
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(interrupt.Interrupted());
    EXPECT_EQ(interrupt.Signal(), signal);
  }
}

TEST(HeadlessInterruptTest, ThePreviousHandlingComesBack) {
  struct sigaction before = {};
  ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
  {
    THeadlessInterrupt interrupt([] {});
    struct sigaction during = {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &during), 0);
    EXPECT_NE(during.sa_handler, before.sa_handler);
  }
  struct sigaction after = {};
  ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
