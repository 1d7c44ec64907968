// The scheme's global parameters: their text and binary forms, the
// service functions models use, the notices every change sends and the
// undo step of a dialog edit.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "global_param_notices.h"
#include "recording_model_gate.h"
#include "interface_texts/translation_problems.h"
#include "model_api/zpx_service_records.h"
#include "scheme/global_param_services.h"
#include "scheme/global_params_editing.h"
#include "scheme/global_params_undo.h"
#include "scheme/global_scheme_params.h"
#include "scheme/registered_name_tables.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme/translation_table.h"

namespace {

// Only the parameters are emptied between tests. Nothing here resets the name table, so the tests
// use names of their own and compare ids with the table or with each other instead of expecting
// fixed numbers.
class GlobalSchemeParams : public ::testing::Test {
 protected:
  void SetUp() override { SchemeGlobalParams().Clear(); }
  void TearDown() override { SchemeGlobalParams().Clear(); }
  TGlobalParamNoticeRecorder notices_;
};

// The services check servSize before touching any other field, so each record needs it set; the
// zeroed rest means no id, no name and no value.
ZPX_SGPDATA NewRecord() {
  ZPX_SGPDATA r{};
  r.servSize = sizeof(ZPX_SGPDATA);
  return r;
}

TEST_F(GlobalSchemeParams, ServiceSetNoticesOnlyChanges) {
  ZPX_SGPDATA r = NewRecord();
  r.NameA = "svc.level";
  r.Type = 'I';
  r.IntValue = 5;
  ASSERT_EQ(SgpSetData(&r, false), 1);
  const int32_t id = r.Id;
  // The call looked the parameter up by name and wrote its id back into the record.
  EXPECT_EQ(id, SchemeGlobalParamRegTable().IdOfName("svc.level"));
  EXPECT_EQ(SgpSetData(&r, false), 1);  // the same value
  ASSERT_EQ(notices_.Seen.size(), 1u);
  EXPECT_EQ(notices_.Seen[0].Id, id);
  EXPECT_EQ(notices_.Seen[0].Exists, 1);
  EXPECT_EQ(notices_.Seen[0].Value, "5");
  r.Flags = 4;  // other flags are a change too
  EXPECT_EQ(SgpSetData(&r, false), 1);
  EXPECT_EQ(notices_.Seen.size(), 2u);

  // Another type is a change; equal texts are not, but an empty text
  // always is, whether given empty or null.
  r.Type = 'A';
  // Two notices have been sent so far. The switch to an empty text, its repeat and the null text
  // bring the total to 5; "abc" set twice then adds only one.
  r.StrValueA = "";
  EXPECT_EQ(SgpSetData(&r, false), 1);
  EXPECT_EQ(SgpSetData(&r, false), 1);
  r.StrValueA = nullptr;  // stores the empty text as well
  EXPECT_EQ(SgpSetData(&r, false), 1);
  EXPECT_EQ(notices_.Seen.size(), 5u);
  r.StrValueA = "abc";
  EXPECT_EQ(SgpSetData(&r, false), 1);
  EXPECT_EQ(SgpSetData(&r, false), 1);
  EXPECT_EQ(notices_.Seen.size(), 6u);

  // The wide form reads the UTF-16 fields; the name is looked up by them.
  ZPX_SGPDATA w = NewRecord();
  // NameA stays null here, so the call can succeed only by reading the wide name.
  w.NameW = u"svc.wide";
  w.Type = 'A';
  w.StrValueW = u"Ωmega";
  EXPECT_EQ(SgpSetData(&w, true), 1);
  ZPX_SGPDATA g = NewRecord();
  g.NameA = "svc.wide";
  // The narrow call finds the parameter that was set through the wide one, and reading fills both
  // text forms whichever form was asked for.
  ASSERT_EQ(SgpGetData(&g, false), 1);
  EXPECT_EQ(g.Exists, 1);
  EXPECT_STREQ(g.StrValueA, "Ωmega");
  EXPECT_EQ(QString::fromUtf16(g.StrValueW), QStringLiteral("Ωmega"));
  EXPECT_EQ(g.Id, w.Id);
}

TEST_F(GlobalSchemeParams, ServiceCallsRefuseBadInput) {
  // A record too short for Exists is neither read nor written.
  ZPX_SGPDATA shortRecord;
  // The fill pattern makes a stray write visible to the memcmp below. The id, name and type are
  // then made valid, so that the size of 96 instead of the full 104 is the only ground for
  // refusal.
  std::memset(&shortRecord, 0xCD, sizeof shortRecord);
  shortRecord.servSize = 96;
  shortRecord.Id = 0;
  shortRecord.NameA = "svc.short";
  shortRecord.Type = 'I';
  const ZPX_SGPDATA before = shortRecord;
  EXPECT_EQ(SgpSetData(&shortRecord, false), 0);
  EXPECT_EQ(SgpGetData(&shortRecord, false), 0);
  EXPECT_EQ(SgpGetDataByNum(0, &shortRecord), 0);
  EXPECT_EQ(std::memcmp(&before, &shortRecord, sizeof before), 0);
  EXPECT_EQ(SgpSetData(nullptr, false), 0);

  ZPX_SGPDATA r = NewRecord();
  r.NameA = "";
  r.Type = 'I';
  // With neither an id nor a name there is nothing to store the value under.
  EXPECT_EQ(SgpSetData(&r, false), 0);  // empty name
  r.NameA = "svc.badtype";
  r.Type = 'X';
  EXPECT_EQ(SgpSetData(&r, false), 0);
  EXPECT_EQ(SchemeGlobalParams().Count(), 0);

  ZPX_SGPDATA g = NewRecord();
  g.NameA = "svc.never.registered";
  // These stale values must be gone after the failed read, so that a caller who reuses a record
  // can't take an earlier result for this parameter's.
  g.Exists = 1;
  g.IntValue = 77;
  EXPECT_EQ(SgpGetData(&g, false), 0);
  EXPECT_EQ(g.Exists, 0);
  EXPECT_EQ(g.IntValue, 0);
  EXPECT_EQ(g.Id, 0);
  // Deleting an unknown id returns 0 and sends no notice, as the empty log at the end confirms.
  EXPECT_EQ(SgpDelete(123456), 0);
  EXPECT_EQ(SgpGetDataByNum(0, &g), 0);
  EXPECT_TRUE(notices_.Seen.empty());
}

TEST_F(GlobalSchemeParams, DeletingTheOnlyParameterStillAnnouncesIt) {
  ZPX_SGPDATA r = NewRecord();
  r.NameA = "svc.only";
  r.Type = 'D';
  r.DoubleValue = 4.5;
  ASSERT_EQ(SgpSetData(&r, false), 1);
  // Drops the notice of the set above, so that the single one counted below comes from the
  // deletion.
  notices_.Seen.clear();
  EXPECT_EQ(SgpDelete(r.Id), 1);
  EXPECT_EQ(SchemeGlobalParams().Count(), 0);
  ASSERT_EQ(notices_.Seen.size(), 1u);
  EXPECT_EQ(notices_.Seen[0].Exists, 0);
  EXPECT_EQ(notices_.Seen[0].Name, "svc.only");
  // The deletion notice still carries the name, id and last value; 4.5 appears as "4.500000"
  // because the recorder formats it with std::to_string.
  EXPECT_EQ(notices_.Seen[0].Value, "4.500000");
  EXPECT_EQ(notices_.Seen[0].Id, r.Id);
}

TEST_F(GlobalSchemeParams, ByNumberRunsInIdOrder) {
  const int32_t late = SchemeGlobalParamRegTable().RegisterName("svc.num.late");
  const int32_t early = SchemeGlobalParamRegTable().RegisterName("svc.num.early");
  // The name registered first has the smaller id, while the loop below sets the parameters the
  // other way round. Neither the order of setting nor the order of names would therefore put
  // "svc.num.late" first.
  ASSERT_LT(late, early);
  for (const char* name : {"svc.num.early", "svc.num.late"}) {
    ZPX_SGPDATA r = NewRecord();
    r.NameA = name;
    r.Type = 'V';
    // This array ends with each pass of the loop, so the bytes read back further down must come
    // from a copy made by the set.
    const uint8_t bytes[] = {9, 8};
    r.Bytes = bytes;
    r.BytesCount = 2;
    ASSERT_EQ(SgpSetData(&r, false), 1);
  }
  ZPX_SGPDATA g = NewRecord();
  ASSERT_EQ(SgpGetDataByNum(0, &g), 1);
  EXPECT_STREQ(g.NameA, "svc.num.late");
  EXPECT_EQ(g.Id, late);
  EXPECT_EQ(g.BytesCount, 2);
  EXPECT_EQ(static_cast<const uint8_t*>(g.Bytes)[0], 9);
  ASSERT_EQ(SgpGetDataByNum(1, &g), 1);
  EXPECT_STREQ(g.NameA, "svc.num.early");
  EXPECT_EQ(SgpGetDataByNum(2, &g), 0);
  // A number past the end also clears the record, so the name from the previous successful call
  // doesn't linger.
  EXPECT_EQ(g.NameA, nullptr);
  EXPECT_EQ(SgpGetDataByNum(-1, &g), 0);
}

TEST_F(GlobalSchemeParams, KindChangesAnnounceAndIdsEnumerateInOrder) {
  // The same number in another kind is a change.
  ZPX_SGPDATA r = NewRecord();
  r.NameA = "svc.kind";
  r.Type = 'I';
  r.IntValue = 3;
  ASSERT_EQ(SgpSetData(&r, false), 1);
  r.Type = 'D';
  r.DoubleValue = 3.0;
  ASSERT_EQ(SgpSetData(&r, false), 1);
  // The repeat of the same 'D' value is silent, so only the first set and the change of type are
  // counted.
  ASSERT_EQ(SgpSetData(&r, false), 1);
  EXPECT_EQ(notices_.Seen.size(), 2u);
  EXPECT_EQ(notices_.Seen[1].Type, 'D');

  // A bad kind with a new name: refused, but the name is registered and
  // its id written back.
  ZPX_SGPDATA bad = NewRecord();
  bad.NameA = "svc.kind.bad";
  bad.Type = 'X';
  EXPECT_EQ(SgpSetData(&bad, false), 0);
  EXPECT_NE(bad.Id, 0);
  EXPECT_EQ(bad.Id, SchemeGlobalParamRegTable().IdOfName("svc.kind.bad"));
  EXPECT_EQ(SchemeGlobalParams().Find(bad.Id), nullptr);

  // Parameters set by id run in id order whatever the order of setting.
  SchemeGlobalParams().Clear();
  // Ids well above the next free one can't belong to a registered name, so these parameters are
  // known by id alone. Offsets 5, 2 and 9 are set in that order and must come back as 2, 5, 9.
  const int32_t base = SchemeGlobalParamRegTable().NextId + 100;
  for (int32_t id : {base + 5, base + 2, base + 9}) {
    ZPX_SGPDATA p = NewRecord();
    p.Id = id;
    p.Type = 'I';
    p.IntValue = id;
    ASSERT_EQ(SgpSetData(&p, false), 1);
  }
  std::vector<int32_t> order;
  ZPX_SGPDATA g = NewRecord();
  // The numbering has no gaps, so the first call that doesn't return 1 marks the end.
  for (int32_t n = 0; SgpGetDataByNum(n, &g) == 1; ++n) order.push_back(g.Id - base);
  EXPECT_EQ(order, (std::vector<int32_t>{2, 5, 9}));
  // Reading an 'I' parameter leaves the other kinds' fields cleared.
  ASSERT_EQ(SgpGetDataByNum(0, &g), 1);
  EXPECT_EQ(g.IntValue, base + 2);
  EXPECT_EQ(g.StrValueA, nullptr);
  EXPECT_EQ(g.StrValueW, nullptr);
  EXPECT_EQ(g.Bytes, nullptr);
  EXPECT_EQ(g.DoubleValue, 0.0);
}

class TRecordingSgpUndo : public TSchemeGlobalUndoHistory {
 public:
  TInstallScope<TSchemeGlobalUndoHistory*> installed_{InstallSchemeGlobalUndoHistory, this};
  bool Enabled() override { return On; }
  // The history takes ownership of the step, and keeping it in Steps lets the test run Undo and
  // Redo on it by hand.
  void Add(std::unique_ptr<TUndoSchemeGlobalEdit> operation) override {
    Steps.push_back(std::move(operation));
  }
  void RedrawWindows() override { ++Redraws; }
  bool On = true;
  int Redraws = 0;
  std::vector<std::unique_ptr<TUndoSchemeGlobalEdit>> Steps;
};

TEST_F(GlobalSchemeParams, UndoOfARenameRestoresTheOldParameter) {
  TRecordingSgpUndo history;
  const int32_t oldId = SchemeGlobalParamRegTable().RegisterName("undo.old");
  SchemeGlobalParams().GetOrAdd(oldId, "undo.old")->SetInt(11);
  SchemeGlobalParams().GetOrAdd(SchemeGlobalParamRegTable().RegisterName("undo.same"),
                                "undo.same")->SetInt(2);

  TGlobalSchemeParamAuxHolder list;
  list.LoadFrom(SchemeGlobalParams());
  // Only the name differs from the loaded entry; the type and the text "11" stay the same.
  TGlobalParamEditInput input{QStringLiteral("undo.new"), 0, QStringLiteral("11"), false};
  ASSERT_EQ(ApplyGlobalParamEdit(list, list.FindByName("undo.old"), input, nullptr),
            TGlobalParamEditResult::Done);
  ApplyGlobalParamsWorkingCopy(list);
  // A parameter is known by its id, and the new name has another one, so a rename is applied as a
  // deletion followed by a creation. That makes two notices, and the untouched "undo.same" adds
  // none.
  ASSERT_EQ(notices_.Seen.size(), 2u);
  EXPECT_EQ(notices_.Seen[0].Name, "undo.old");
  EXPECT_EQ(notices_.Seen[0].Exists, 0);
  EXPECT_EQ(notices_.Seen[1].Name, "undo.new");
  EXPECT_EQ(notices_.Seen[1].Exists, 1);
  ASSERT_EQ(history.Steps.size(), 1u);

  notices_.Seen.clear();
  // Undo runs the same way in reverse: the new parameter goes first, then the old one returns with
  // its former id and value, so whatever refers to it by id finds it again.
  history.Steps[0]->Undo();
  ASSERT_EQ(notices_.Seen.size(), 2u);
  EXPECT_EQ(notices_.Seen[0].Name, "undo.new");
  EXPECT_EQ(notices_.Seen[0].Exists, 0);
  EXPECT_EQ(notices_.Seen[1].Name, "undo.old");
  EXPECT_EQ(notices_.Seen[1].Exists, 1);
  EXPECT_EQ(notices_.Seen[1].Id, oldId);
  ASSERT_EQ(SchemeGlobalParams().Count(), 2);
  EXPECT_EQ(SchemeGlobalParams().Find(oldId)->IntValue, 11);
  EXPECT_EQ(history.Redraws, 1);

  notices_.Seen.clear();
  history.Steps[0]->Redo();
  EXPECT_EQ(notices_.Seen.size(), 2u);
  EXPECT_EQ(SchemeGlobalParams().Find(oldId), nullptr);
  EXPECT_NE(SchemeGlobalParams().Find(SchemeGlobalParamRegTable().IdOfName("undo.new")), nullptr);

  // Without a recording history the edit applies and keeps no step.
  history.On = false;
  TGlobalSchemeParamAuxHolder again;
  again.LoadFrom(SchemeGlobalParams());
  // An entry missing from the working copy is deleted from the live parameters on applying, which
  // leaves only "undo.new".
  again.DeleteAt(again.IndexOfName("undo.same"));
  ApplyGlobalParamsWorkingCopy(again);
  EXPECT_EQ(history.Steps.size(), 1u);
  EXPECT_EQ(SchemeGlobalParams().Count(), 1);
}

// A table that translates by a map and records what was collected.
class TMapTranslations : public TTranslTextList {
 public:
  // Joins text, kind and owner data into one string, so that a test can compare all three at once.
  void CollectText(bool, const std::string& text, const TLongUID*, int32_t kind,
                   const std::string& ownerData) override {
    Collected.push_back(text + "|" + std::to_string(kind) + "|" + ownerData);
  }
  bool TranslateText(bool, const std::string& text, const TLongUID*, int32_t, const std::string&,
                     std::string& translation, int32_t& row) override {
    auto found = Map.find(text);
    if (found == Map.end()) {
      // A miss returns false and leaves the translation untouched; the caller is then expected to
      // report the text as a problem.
      row = -2;
      return false;
    }
    translation = found->second;
    return true;
  }
  std::map<std::string, std::string> Map;
  std::vector<std::string> Collected;
};

TEST_F(GlobalSchemeParams, MarkedTextsTakePartInTranslation) {
  // A holder of its own keeps this test off the shared parameters, and the ids are simply chosen
  // by hand.
  TGlobalSchemeParamsHolder h;
  auto add = [&h](int32_t id, const char* name, const char* text, uint32_t flags) {
    TGlobalSchemeParam* p = h.GetOrAdd(id, name);
    p->SetString(text);
    p->Flags = flags;
  };
  add(1, "title", "Hello", 1);
  add(2, "plain", "Hello", 0);   // not marked
  add(3, "number", "1.5e3", 1);  // nothing to translate
  add(4, "missing", "Absent", 1);
  TMapTranslations table;
  // With true the texts are only gathered for the table, so no context or change flag is needed;
  // the call with false further down replaces them.
  h.TranslateTexts(&table, true, nullptr, nullptr);
  // Just two of the four are collected: "plain" lacks flag 1, and "number" has it but its text
  // reads as a number.
  EXPECT_EQ(table.Collected,
            (std::vector<std::string>{"Hello|1|SchemeGlobal/title", "Absent|1|SchemeGlobal/missing"}));

  table.Map["Hello"] = "Привет";
  QStringList problems;
  TStringListLines lines(problems);
  TBlockTranslation context;
  context.Errors = &lines;
  bool changed = false;
  h.TranslateTexts(&table, false, &context, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(h.At(0)->ValueText(), "Привет");
  // This text is in the map as well, but without the mark it must stay as it is.
  EXPECT_EQ(h.At(1)->ValueText(), "Hello");
  EXPECT_FALSE(problems.isEmpty());
  EXPECT_TRUE(problems.join("\n").contains(QStringLiteral("missing")));
  // Translation replaces the texts without telling the models, unlike a set through the service or
  // the dialog.
  EXPECT_TRUE(notices_.Seen.empty());
}

// Models use the parameters on the calculation thread while the main
// thread edits them: while a calculation runs, both hold the scheme lock,
// the notices included.
class TCountingSchemeLock : public TSchemeLockHook {
 public:
  TInstallScope<TSchemeLockHook*> installed_{InstallSchemeLockHook, this};
  // Held is the current depth and must return to 0, while Acquired only grows and shows how often
  // the lock was taken.
  void Acquire(int32_t) override { ++Held; ++Acquired; }
  void Release() override { --Held; }
  int Held = 0;
  int Acquired = 0;
};

class TLockCheckingNotices : public TBlockModeCallHook {
 public:
  explicit TLockCheckingNotices(TCountingSchemeLock& lock) : lock_(lock) {
  }
  TInstallScope<TBlockModeCallHook*> blockModeCallHookInstalled_{InstallBlockModeCallHook, this};
  void EditMode(TBlock*, bool) override {}
  // Notes for each notice whether the lock was held at that moment, which the totals alone
  // couldn't show.
  void GlobalParamChange(ZPX_SGPDATA*) override { HeldDuringNotice.push_back(lock_.Held > 0); }
  std::vector<bool> HeldDuringNotice;

 private:
  TCountingSchemeLock& lock_;
};

TEST(GlobalSchemeParamsLock, ChangesHoldTheSchemeLockWhileACalculationRuns) {
  SchemeGlobalParams().Clear();
  TRecordingModelGate gate;
  TCountingSchemeLock lock;
  // The notices object keeps a reference to the lock, so the lock has to be declared first and
  // thus destroyed last.
  TLockCheckingNotices notices(lock);
  ZPX_SGPDATA r = NewRecord();
  r.NameA = "lock.p";
  r.Type = 'I';
  ASSERT_EQ(SgpSetData(&r, false), 1);
  EXPECT_EQ(lock.Acquired, 0);  // no calculation: nothing to lock

  gate.Running = true;
  r.IntValue = 1;
  ASSERT_EQ(SgpSetData(&r, false), 1);
  ZPX_SGPDATA g = NewRecord();
  g.Id = r.Id;
  ASSERT_EQ(SgpGetData(&g, false), 1);
  TGlobalSchemeParamAuxHolder list;
  // The working copy was never loaded and is empty, so applying it removes the one live parameter.
  ApplyGlobalParamsWorkingCopy(list);  // deletes the parameter
  // The set, the read and the applying each take the lock once, and the set made before Running
  // was switched on doesn't count.
  EXPECT_EQ(lock.Acquired, 3);
  EXPECT_EQ(lock.Held, 0);
  // The read sends no notice, so there are three: the first set without the lock, then the second
  // set and the deletion with it.
  EXPECT_EQ(notices.HeldDuringNotice, (std::vector<bool>{false, true, true}));
  // This test has no fixture to tidy up after it, so it empties the shared parameters itself.
  SchemeGlobalParams().Clear();
}

}  // namespace
