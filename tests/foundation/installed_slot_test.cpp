// A seam's slot: installing hands back what was there, and a scope puts it
// back when it ends, through the slot or through the layer's Install
// function, for interface pointers and for held functions alike.
#include "foundation/installed_slot.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

struct THooks {
  virtual ~THooks() = default;
  virtual int Answer() { return 0; }
};
struct TFakeHooks : THooks {
  explicit TFakeHooks(int answer) : answer_(answer) {}
  int Answer() override { return answer_; }
  int answer_;
};

TInstalledSlot<THooks*> gHooks;
THooks* InstallHooks(THooks* hooks) { return gHooks.Install(hooks); }

using TAsker = std::function<std::string(const std::string&)>;
TInstalledSlot<TAsker> gAsker;
TAsker InstallAsker(const TAsker& asker) { return gAsker.Install(asker); }

using TPlainCall = int (*)();
int CallOne() { return 1; }
int CallTwo() { return 2; }
TInstalledSlot<TPlainCall> gPlainCall(&CallOne);
TPlainCall InstallPlainCall(TPlainCall call) { return gPlainCall.Install(call); }

TEST(InstalledSlot, InstallHandsBackThePreviousValue) {
  TFakeHooks first(1), second(2);
  EXPECT_EQ(gHooks.Current(), nullptr);
  EXPECT_EQ(InstallHooks(&first), nullptr);
  EXPECT_EQ(InstallHooks(&second), &first);
  EXPECT_EQ(gHooks.Current()->Answer(), 2);
  EXPECT_EQ(InstallHooks(nullptr), &second);
  EXPECT_EQ(gHooks.Current(), nullptr);
}

TEST(InstalledSlot, NestedScopesRestoreInTurn) {
  TFakeHooks outer(1), inner(2);
  {
    const TInstallScope outerScope(InstallHooks, &outer);
    EXPECT_EQ(outerScope.Previous(), nullptr);
    {
      const TInstallScope innerScope(gHooks, &inner);
      EXPECT_EQ(innerScope.Previous(), &outer);
      EXPECT_EQ(gHooks.Current()->Answer(), 2);
    }
    EXPECT_EQ(gHooks.Current(), &outer);
  }
  EXPECT_EQ(gHooks.Current(), nullptr);
}

// A test that fails by throwing still leaves the slot as it found it.
TEST(InstalledSlot, ScopeRestoresWhenLeftByAnException) {
  TFakeHooks fake(7);
  try {
    const TInstallScope scope(InstallHooks, &fake);
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(gHooks.Current(), nullptr);
}

TEST(InstalledSlot, HeldFunctionsAndTheirInitialValue) {
  {
    const TInstallScope scope(InstallAsker, [](const std::string& q) { return q + "?"; });
    EXPECT_FALSE(static_cast<bool>(scope.Previous()));
    EXPECT_EQ(gAsker.Current()("who"), "who?");
  }
  EXPECT_FALSE(static_cast<bool>(gAsker.Current()));

  EXPECT_EQ(gPlainCall.Current()(), 1);
  {
    const TInstallScope scope(InstallPlainCall, &CallTwo);
    EXPECT_EQ(gPlainCall.Current()(), 2);
  }
  EXPECT_EQ(gPlainCall.Current()(), 1);
}

}  // namespace
