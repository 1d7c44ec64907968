// The service functions of connection watchers, name validators and
// interface modification objects: creation rules, handle checks and what
// invalid handles answer.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "api_scheme_fixture.h"
#include "helper_objects/conn_watcher_object.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

namespace {

class WatcherServicesTest : public ::testing::Test {
 protected:
  void TearDown() override { HelperObjects().DeleteAll(); }
  static TConnWatcherHelper* Watcher(void* handle) {
    auto* object = HelperObjectAs<TConnWatcherObject>(handle, hocConnWatcher);
    return object ? &object->Watcher() : nullptr;
  }
  TApiSchemeFixture scheme_;
};

TEST_F(WatcherServicesTest, OnlyModelBlocksGetWatchers) {
  EXPECT_NE(zpxCWCreateA(scheme_.Block("A"), "y", 0, 1, nullptr, 0), nullptr);
  EXPECT_NE(zpxCWCreateA(scheme_.Block("Sub/Inner"), nullptr, 0, 1, nullptr, 0), nullptr);
  for (const char* path : {"Sub", "In1", "Out1"})
    EXPECT_EQ(zpxCWCreateA(scheme_.Block(path), nullptr, 0, 1, nullptr, 0), nullptr) << path;
  EXPECT_EQ(zpxCWCreateA(scheme_.Bus(), nullptr, 0, 1, nullptr, 0), nullptr);
  // No block and no model being called.
  EXPECT_EQ(zpxCWCreateA(nullptr, nullptr, 0, 1, nullptr, 0), nullptr);
}

TEST_F(WatcherServicesTest, ANameGivenNamesTheVariableEvenWhenEmpty) {
  void* a = scheme_.Block("A");
  const char16_t empty[] = u"";
  const char16_t ready[] = u"Ready";
  const struct {
    void* Handle;
    int32_t VarIndex;
    const char* VarName;
  } cases[] = {
      {zpxCWCreateW(a, nullptr, 3, 7, nullptr, 0), 3, ""},
      {zpxCWCreateW(a, empty, 3, 7, nullptr, 0), -1, ""},
      {zpxCWCreateW(a, ready, 3, 7, nullptr, 0), -1, "Ready"},
      {zpxCWCreateA(a, "y", 2, 7, nullptr, 0), -1, "y"},
      {zpxCWCreateA(a, nullptr, 2, 7, nullptr, 0), 2, ""},
  };
  for (const auto& c : cases) {
    TConnWatcherHelper* w = Watcher(c.Handle);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->VarIndex, c.VarIndex) << c.VarName;
    EXPECT_EQ(w->VarName, c.VarName);
    EXPECT_EQ(w->Id, 7);
    // The watcher reports under the model's handle.
    EXPECT_EQ(w->ObjectHandle, c.Handle);
  }
}

TEST_F(WatcherServicesTest, ParametersAndCopies) {
  void* a = scheme_.Block("A");
  ZPX_CWCREATEDATA given{};
  given.servSize = sizeof(given);
  given.Ticks = 4;
  given.RelDelta = 0.01;
  given.MinDeltaRel = 1e-6;
  given.AbsDelta = 0.5;
  given.CheckBadProcess = 1;
  given.MinBadProcessTicks = 9;
  void* source = zpxCWCreateA(a, "y", 0, 1, &given, 0);

  ZPX_CWCREATEDATA out{};
  out.servSize = 39;
  EXPECT_EQ(zpxCWGetParameters(source, &out), 0);
  EXPECT_EQ(out.Ticks, 0);
  out.servSize = 40;  // the tolerances only
  EXPECT_EQ(zpxCWGetParameters(source, &out), 1);
  EXPECT_EQ(out.Ticks, 4);
  EXPECT_EQ(out.AbsDelta, 0.5);
  EXPECT_EQ(out.MinBadProcessTicks, 0);
  out.servSize = sizeof(out);
  EXPECT_EQ(zpxCWGetParameters(source, &out), 1);
  EXPECT_EQ(out.MinBadProcessTicks, 9);
  EXPECT_EQ(zpxCWGetParameters(source, nullptr), 0);
  EXPECT_EQ(zpxCWGetParameters(scheme_.Block("A"), &out), 0);

  // A copy takes the source's parameters and its own block, name and id.
  void* copy = zpxCWCreateCopyA(scheme_.Block("B"), "u", 0, 5, 2, source);
  TConnWatcherHelper* c = Watcher(copy);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Block, scheme_.Block("B"));
  EXPECT_EQ(c->Id, 5);
  EXPECT_EQ(c->WatchFlags, 2u);
  EXPECT_EQ(c->Params.Ticks, 4);
  EXPECT_EQ(c->Params.RelDelta, 0.01);
  EXPECT_EQ(c->Params.MinDeltaRel, 1e-6);
  EXPECT_EQ(c->Params.CheckBadProcess, 1);
  EXPECT_EQ(c->Params.MinBadProcessTicks, 9);
  // Without a source: the defaults.
  TConnWatcherHelper* d = Watcher(zpxCWCreateCopyW(a, nullptr, 1, 5, 0, nullptr));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->VarIndex, 1);
  EXPECT_EQ(d->Params.Ticks, 0);
  EXPECT_EQ(d->Params.AbsDelta, -1.0);
  // A source of another kind, or whose block is gone, gives nothing.
  EXPECT_EQ(zpxCWCreateCopyA(a, "y", 0, 1, 0, zpxINTCreate(0)), nullptr);
  scheme_.DeleteBlock(a);
  EXPECT_EQ(zpxCWCreateCopyA(scheme_.Block("B"), "u", 0, 1, 0, source), nullptr);
  EXPECT_EQ(zpxCWGetParameters(source, &out), 0);
}

TEST_F(WatcherServicesTest, TranslatingChangesMovesOnlyASeenChange) {
  void* source = zpxCWCreateA(scheme_.Block("A"), "y", 0, 1, nullptr, 0);
  void* target = zpxCWCreateA(scheme_.Block("B"), "u", 0, 2, nullptr, 0);
  EXPECT_EQ(zpxCWTranslateChanges(source, target), 0);
  EXPECT_EQ(zpxGetObjectInt(target, 0, 0), 0);
  zpxSetObjectDouble(source, 0, 0, 2.5);  // a change of 2.5 seen
  EXPECT_EQ(zpxCWTranslateChanges(source, target), 1);
  EXPECT_EQ(zpxGetObjectInt(target, 0, 0), 1);
  EXPECT_EQ(zpxCWTranslateChanges(source, nullptr), 0);
  EXPECT_EQ(zpxCWTranslateChanges(zpxINTCreate(0), target), 0);
}

TEST(NameValidatorServicesTest, ChecksAndCopiesAndInvalidHandles) {
  void* validator = zpxVNCreateNameValidatorA(2, "Item");
  void* other = zpxINTCreate(0);
  EXPECT_EQ(zpxVNCheckA(validator, "speed"), 0);
  EXPECT_NE(zpxVNCheckA(validator, "1 speed"), 0);
  EXPECT_EQ(zpxVNCheckA(other, "speed"), 1);
  EXPECT_EQ(zpxVNCheckA(nullptr, "speed"), 1);
  const char16_t wide[] = u"speed";
  EXPECT_EQ(zpxVNCheckW(validator, wide), 0);
  EXPECT_EQ(zpxVNCheckW(other, wide), 1);

  int32_t flags = -5;
  char* fixed = zpxVNValidateA(validator, "", &flags);
  ASSERT_NE(fixed, nullptr);
  EXPECT_STREQ(fixed, "Item");
  EXPECT_NE(flags, 0);
  zpxFree(fixed);
  flags = -5;
  EXPECT_EQ(zpxVNValidateA(other, "x", &flags), nullptr);
  EXPECT_EQ(flags, 1);
  flags = -5;
  EXPECT_EQ(zpxVNValidateW(nullptr, wide, &flags), nullptr);
  EXPECT_EQ(flags, 1);
  ZPX_WCHAR* copy = zpxVNValidateW(validator, wide, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::u16string(copy), u"speed");
  zpxFree(copy);
  // A null default name in the UTF-16 form stays null: the validator's own.
  void* plain = zpxVNCreateNameValidatorW(0, nullptr);
  char* name = zpxVNValidateA(plain, nullptr, nullptr);
  EXPECT_STREQ(name, "Name1");
  zpxFree(name);
  HelperObjects().DeleteAll();
}

TEST(InterfaceModServicesTest, InvalidHandlesAndMissingTextsGiveTheDefault) {
  void* mods = zpxUIMODCreate();
  void* other = zpxINTCreate(0);
  int32_t kind = 5;
  EXPECT_STREQ(zpxUIMODGetParamStrByNumA(mods, nullptr, 3, &kind, "def"), "def");
  EXPECT_EQ(kind, -1);
  kind = 5;
  EXPECT_STREQ(zpxUIMODGetParamStrByNumA(other, nullptr, 0, &kind, "def"), "def");
  EXPECT_EQ(kind, -1);
  const char16_t def[] = u"def";
  kind = 5;
  EXPECT_EQ(zpxUIMODGetParamStrByNumW(mods, nullptr, -1, &kind, def), def);
  EXPECT_EQ(kind, -1);
  EXPECT_STREQ(zpxUIMODGetParamStringA(other, nullptr, 1, "d"), "d");
  EXPECT_STREQ(zpxUIMODGetParamListStringA(nullptr, nullptr, 1, "a\nb"), "a\nb");
  EXPECT_STREQ(zpxUIMODGetParamStrByNameA(mods, nullptr, "Caption", "d"), "d");
  EXPECT_EQ(zpxUIMODGetParamStrByNameW(other, nullptr, u"Caption", def), def);
  EXPECT_EQ(zpxUIMODLoadGroupA(mods, nullptr, "g"), 0);
  EXPECT_EQ(zpxUIMODLoadGroupA(mods, "file", nullptr), 0);
  EXPECT_EQ(zpxUIMODLoadGroupA(other, "file", "g"), 0);
  EXPECT_EQ(zpxUIMODLoadSingleObjectA(mods, "file", "g", nullptr), 0);
  EXPECT_EQ(zpxUIMODLoadGroupW(mods, u"missing-file", u"g"), 0);
  zpxUIMODSetParamStrByNameA(other, "o", "p", "t");  // ignored
  HelperObjects().DeleteAll();
}

}  // namespace
