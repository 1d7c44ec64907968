/*
 * Sends window configurations, popups, content changes and connection geometry to the models of a
 * small scheme and checks who hears what. TNoticeScheme builds the tree with a fake model on each
 * block. The script answers by block name and logs the modes, so tests put a lambda in Answers,
 * trigger a notice, then compare ModesOf or the captured record. Records are read or copied inside
 * the lambda, while the call is still running.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "block_services_support.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_program_call_records.h"
#include "scheme/macro_block.h"
#include "scheme/window_configs.h"
#include "scheme_test_support.h"

namespace {

// The tree is root with S and B, and A inside S. The services, gate and script are declared before
// the root, so they exist when it is built and outlast it. The plain pointers are children that
// the root's tree holds.
struct TNoticeScheme {
  TNoticeScheme() {
    sub = new TMacroBlock(&root, "S", false);
    a = new TBlock(sub, "A");
    b = new TBlock(&root, "B");
    // The casts give the list elements one common type, without which the loop would not compile.
    for (TBlock* block : {static_cast<TBlock*>(&root), static_cast<TBlock*>(sub), a, b})
      AttachFakeModel(*block);
  }
  TFakeSchemeProgramServices program;
  TRecordingModelGate gate;
  TModelScript script;
  TMacroBlock root{nullptr, "root", false};
  TMacroBlock* sub;
  TBlock* a;
  TBlock* b;
};

TEST(WindowConfigTest, ApplyingSendsEntriesAndClosesTheRest) {
  TNoticeScheme s;
  ZPX_BFM_WINCONFIGDATA received{};
  std::string info;
  s.script.Answers["A"] = [&](int32_t mode, void* record) -> int32_t {
    if (mode == kModeApplyWindowConfig) {
      std::memcpy(&received, record, sizeof received);
      // The text is copied during the call, because the copied record holds no more than a pointer
      // to it.
      info = received.AdditionalInfoA;
    }
    return 0;
  };
  TWinConfig config;
  TWinConfigEntry entry;
  entry.FullName = ":S:A";
  entry.PrivateId = 3;
  entry.AdditionalInfo.SetUtf8("info");
  entry.Left = 10;
  entry.Top = 20;
  entry.Width = 300;
  entry.Height = 200;
  entry.Maximized = 1;
  entry.Visible = 1;
  config.Entries.push_back(entry);
  TWinConfigEntry missing;
  // No block has this path. The entry must be passed over without a call and without disturbing
  // the others.
  missing.FullName = ":Nobody";
  config.Entries.push_back(missing);

  ApplyWindowConfig(&s.root, config);
  // A has an entry and gets only the apply call. The three blocks without one are told to close
  // their windows.
  EXPECT_EQ(s.script.ModesOf("A"), std::vector<int32_t>{kModeApplyWindowConfig});
  EXPECT_EQ(s.script.ModesOf("B"), std::vector<int32_t>{kModeCloseWindows});
  EXPECT_EQ(s.script.ModesOf("S"), std::vector<int32_t>{kModeCloseWindows});
  EXPECT_EQ(s.script.ModesOf("root"), std::vector<int32_t>{kModeCloseWindows});
  EXPECT_EQ(received.servSize, 80);
  EXPECT_EQ(received.PrivateId, 3);
  EXPECT_EQ(received.Left, 10);
  EXPECT_EQ(received.Top, 20);
  EXPECT_EQ(received.Width, 300);
  EXPECT_EQ(received.Height, 200);
  EXPECT_EQ(received.Maximized, 1);
  EXPECT_EQ(received.Visible, 1);
  EXPECT_EQ(info, "info");
  for (TBlock* block : {static_cast<TBlock*>(&s.root), static_cast<TBlock*>(s.sub), s.a, s.b})
    EXPECT_FALSE(block->Options & boMode602Sent) << block->NameUtf8();
}

TEST(WindowConfigTest, SavingCollectsWhatModelsAdd) {
  TNoticeScheme s;
  // No configuration is being saved at this moment, so the entry has nowhere to go and is refused.
  EXPECT_FALSE(SaveModelWindowConfig(s.a, 1, TDualString(), 0, 0, 1, 1, false, true));
  // The model answers the save request by calling back into SaveModelWindowConfig, which adds to
  // the configuration currently being saved.
  s.script.Answers["A"] = [&](int32_t mode, void*) -> int32_t {
    if (mode == kModeSaveWindowConfig)
      SaveModelWindowConfig(s.a, 7, TDualString(), 1, 2, 3, 4, false, true);
    return 0;
  };
  TWinConfig config;
  SaveWindowConfig(&s.root, config);
  ASSERT_EQ(config.Entries.size(), 1u);
  EXPECT_EQ(config.Entries[0].Kind, 0);
  EXPECT_EQ(config.Entries[0].FullName, ":S:A");
  EXPECT_EQ(config.Entries[0].PrivateId, 7);
  EXPECT_EQ(config.Entries[0].Height, 4);
  // The current configuration must be reset after the pass, or a later call would write to an
  // object that may be gone.
  EXPECT_EQ(WindowConfigBeingSaved(), nullptr);
  // Every block was asked once.
  EXPECT_EQ(s.script.Calls.size(), 4u);

  s.script.Answers.clear();
  TWinConfig empty;
  SaveWindowConfig(&s.root, empty);
  EXPECT_TRUE(empty.Entries.empty());
}

TEST(BlockNoticesTest, RefusedModelHearsNothing) {
  TNoticeScheme s;
  // State 1 makes the model refuse calls, so none of the five notices may reach the script. The
  // one with an answer gives 0.
  s.a->ModelState = 1;
  s.a->CallContextPopup(false);
  s.a->CallContentChange(s.sub, 1);
  s.a->CallWindowOperation(0, nullptr);
  EXPECT_EQ(s.a->CallMode600(false), 0);
  s.a->CallMode602(TWinConfigEntry());
  EXPECT_TRUE(s.script.Calls.empty());
}

TEST(BlockNoticesTest, RecordsOfTheNotices) {
  TNoticeScheme s;
  std::vector<std::vector<uint8_t>> records;
  s.script.Answers["A"] = [&](int32_t mode, void* record) -> int32_t {
    // The size is picked by mode, since each notice has its own record type. An unexpected mode
    // copies no bytes.
    size_t size = 0;
    if (mode == ZPX_BFM_CONTENTCHANGE) size = sizeof(ZPX_CONTENTCHANGE);
    if (mode == ZPX_BFM_CONTEXTPOPUP) size = sizeof(ZPX_CONTEXTPOPUPDATA);
    if (mode == ZPX_BFM_CONNGEOMETRY) size = sizeof(ZPX_CONNCHANGEGEOMETRYDATA);
    const auto* bytes = static_cast<const uint8_t*>(record);
    records.emplace_back(bytes, bytes + size);
    return mode == ZPX_BFM_CONNGEOMETRY ? 11 : 0;
  };
  s.a->CallContentChange(s.sub, 5);
  s.a->CallContentChange(&s.root, 6);
  s.a->CallContextPopup(true);
  EXPECT_EQ(s.a->SendConnGeometry(nullptr, 2, 3, 4, 5), 11);
  ASSERT_EQ(records.size(), 4u);
  // The slot holds a TBlock pointer, so the subsystem is cast to that type before the addresses
  // are compared.
  EXPECT_EQ(ReadRecordSlot<void*>(records[0], 0), static_cast<TBlock*>(s.sub));
  EXPECT_EQ(ReadRecordSlot<int32_t>(records[0], 8), 1);  // its own parent
  EXPECT_EQ(ReadRecordSlot<int32_t>(records[0], 16), 5);
  // The root is only an ancestor of A and not its direct parent, so the same field is 0.
  EXPECT_EQ(ReadRecordSlot<int32_t>(records[1], 8), 0);
  EXPECT_EQ(ReadRecordSlot<int32_t>(records[2], 0), 1);  // edit mode
  EXPECT_EQ(ReadRecordSlot<int32_t>(records[2], 8), 1);
  EXPECT_EQ(ReadRecordSlot<int32_t>(records[3], 0), 48);
  EXPECT_EQ(ReadRecordSlot<int32_t>(records[3], 40), 5);
}

TEST(BlockNoticesTest, ConnectionPopupNeedsAConnection) {
  TNoticeScheme s;
  struct {
    void* Conn;
    uint8_t Rest[56];
  } setup{};
  const void* seenRecord = nullptr;
  s.script.Answers["A"] = [&](int32_t, void*) -> int32_t {
    // The record can be reached through this function only while the popup call runs. After the
    // call it must be null again.
    seenRecord = CurrentConnSetupRecord();
    return 9;
  };
  EXPECT_EQ(s.a->CallConnPopup(&setup, false), 0);
  EXPECT_EQ(s.a->CallConnPopup(nullptr, true), 0);
  EXPECT_TRUE(s.script.Calls.empty());
  int connectionTag = 0;
  // Any address other than null will do, as the test never reads through it.
  setup.Conn = &connectionTag;
  // The flag chooses the mode: true sends the popup item call and false the popup itself. The
  // model's 9 is returned in both cases.
  EXPECT_EQ(s.a->CallConnPopup(&setup, true), 9);
  EXPECT_EQ(s.a->CallConnPopup(&setup, false), 9);
  EXPECT_EQ(s.script.ModesOf("A"),
            (std::vector<int32_t>{ZPX_BFM_CONNPOPUPITEM, ZPX_BFM_CONNPOPUP}));
  EXPECT_EQ(seenRecord, &setup);
  EXPECT_EQ(CurrentConnSetupRecord(), nullptr);
}

}  // namespace
