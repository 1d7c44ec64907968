// Binding the service functions while the library is being loaded.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "fake_host.h"
#include "service_table.h"

using namespace stovik;

namespace {

// Attaches the library to a fake program that can withhold chosen names, then checks what reached
// that program and the diagnostic callback. The tests share the global Host, the service table and
// this text, so AttachWith resets all three before it attaches. The last test calls
// BindServiceFunctions directly to count the lookups.
std::string LastDiagnostic;

void AttachWith(const std::set<std::string>& missing) {
  // The reset comes before Missing is filled, since it would otherwise wipe the names; the
  // resolver then gets that set as its context.
  Host = FakeHostState();
  Host.Missing = missing;
  ResetServiceTable();
  LastDiagnostic.clear();
  StovikProcessAttach(FakeHostResolve, &Host.Missing,
                      [](const char* text) { LastDiagnostic = text; });
}

}  // namespace

TEST(StovikBinding, AProgramWithEveryNameBindsSilentlyAndReportsTheVersion) {
  AttachWith({});
  EXPECT_TRUE(ModelCallsAllowed());
  EXPECT_TRUE(Host.Messages.empty());
  EXPECT_TRUE(LastDiagnostic.empty());
  EXPECT_EQ(Host.IncompatibleCalls, 0);
  // Infinite after a full bind and 0 after a failed one, so the value also shows how the attach
  // ended.
  EXPECT_TRUE(std::isinf(HugeDouble));
  ASSERT_EQ(Host.Reports.size(), 1u);
  EXPECT_EQ(Host.Reports[0], std::make_pair(4, 0x066C2000));
}

TEST(StovikBinding, AnyMissingNameGivesOneMessageTheReportAndDeclinedModels) {
  // A name the helpers call and one that is bound but never called alike.
  for (const char* missing : {"zpxGetBlockDimensions", "zpxServiceVersion", "zpxINIReadStringA"}) {
    SCOPED_TRACE(missing);
    AttachWith({missing});
    EXPECT_FALSE(ModelCallsAllowed());
    ASSERT_EQ(Host.Messages.size(), 1u);
    EXPECT_EQ(Host.Messages[0].Text, "This library needs ZPX 2.0.20");
    EXPECT_EQ(Host.Messages[0].Caption, "Stovik.dll");
    EXPECT_EQ(Host.Messages[0].Flags, 16);
    EXPECT_EQ(LastDiagnostic, "This library needs ZPX 2.0.20");
    EXPECT_EQ(Host.IncompatibleCalls, 1);
    EXPECT_EQ(HugeDouble, 0);
    // A failed bind still reports the version, with the same pair as a successful one.
    ASSERT_EQ(Host.Reports.size(), 1u);
    EXPECT_EQ(Host.Reports[0], std::make_pair(4, 0x066C2000));
    // The other names are still bound: a missing one does not end the pass.
    EXPECT_NE(Svc.zpxAtoDA, nullptr);
  }
}

TEST(StovikBinding, MissingReportAndMessageFunctionsAreSkipped) {
  AttachWith({"zpxReportVersion", "zpxMessageBoxA"});
  EXPECT_FALSE(ModelCallsAllowed());
  EXPECT_TRUE(Host.Messages.empty());
  EXPECT_TRUE(Host.Reports.empty());
  // With no message box to call, the callback is the one way left for the text to get out.
  EXPECT_EQ(LastDiagnostic, "This library needs ZPX 2.0.20");
}

TEST(StovikBinding, TheSixNamesOutsideTheListAreNeverRequired) {
  AttachWith({"zpxBMPLoadFromBuffer", "zpxBMPMakeDynamicBuffer", "zpxFORMTBLAddHeader",
              "zpxGetEditorToolBars", "zpxSetEditorToolBars", "zpxHideAllEditorToolBars"});
  EXPECT_TRUE(ModelCallsAllowed());
  EXPECT_TRUE(Host.Messages.empty());
  int count = 0;
  const char* const* names = BoundServiceNames(&count);
  std::set<std::string> unique;
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(std::strncmp(names[i], "zpx", 3), 0) << names[i];
    unique.insert(names[i]);
  }
  // The set drops repeats, so a name listed twice would leave it smaller than count.
  EXPECT_EQ(unique.size(), static_cast<size_t>(count));  // each looked up once
  for (const char* excluded : {"zpxBMPLoadFromBuffer", "zpxBMPMakeDynamicBuffer",
                               "zpxFORMTBLAddHeader", "zpxGetEditorToolBars",
                               "zpxSetEditorToolBars", "zpxHideAllEditorToolBars"}) {
    EXPECT_EQ(unique.count(excluded), 0u) << excluded;
  }
}

TEST(StovikBinding, EveryNameIsLookedUpExactlyOnce) {
  // Static, so the lambda can reach it without a capture; it also outlives a run of the test,
  // hence the clear.
  static std::multiset<std::string> asked;
  asked.clear();
  ResetServiceTable();
  BindServiceFunctions(
      [](const char* name, void* context) -> void* {
        asked.insert(name);
        return FakeHostResolve(name, context);
      },
      nullptr);
  int count = 0;
  BoundServiceNames(&count);
  // The total alone is not enough: for two names A and B, asking for A twice also gives 2. The
  // loop below catches that repeat.
  EXPECT_EQ(asked.size(), static_cast<size_t>(count));
  for (const auto& name : asked) EXPECT_EQ(asked.count(name), 1u) << name;
}
