// A block's part in the translation of scheme texts, and its classes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/long_uid.h"
#include "interface_texts/translation_problems.h"
#include "scheme/class_edits.h"
#include "scheme/picture_hooks.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme/translation_table.h"
#include "scheme_test_support.h"
#include "tests/common/fake_block_picture_hooks.h"

namespace {

// A translation table held in memory. Collecting appends entries to a list the tests inspect;
// translating looks up the pair of kind and text, so the same text under another kind is a miss.
class TFakeTable : public TTranslTextList {
 public:
  struct Entry {
    bool MultiLine;
    std::string Text;
    std::string Owner;
    int32_t Kind;
  };
  void CollectText(bool multiLine, const std::string& text, const TLongUID* owner, int32_t kind,
                   const std::string&) override {
    Collected.push_back({multiLine, text, owner ? LongUidToHex(*owner) : "", kind});
  }
  // On a miss, translation stays as it was and row carries MissingRow. On a hit, row is left
  // untouched.
  bool TranslateText(bool, const std::string& text, const TLongUID*, int32_t kind,
                     const std::string&, std::string& translation, int32_t& row) override {
    const auto it = Translations.find({kind, text});
    if (it == Translations.end()) {
      row = MissingRow;
      return false;
    }
    translation = it->second;
    return true;
  }
  std::vector<Entry> Collected;
  std::map<std::pair<int32_t, std::string>, std::string> Translations;
  // The row given for a miss. With -2 the block reports a missing translation, with -1 it stays
  // silent.
  int32_t MissingRow = -2;
};

// A simple appearance as the picture library would keep it.
struct TFakeLook {
  std::string Text;
  bool Translatable = true;
};
// The parameter type is used here only as an opaque pointer. It really points to a TFakeLook, so
// it may be read only after AsLook has turned it back.
TBlockSimpleDispParams* AsParams(TFakeLook* look) {
  return reinterpret_cast<TBlockSimpleDispParams*>(look);
}
TFakeLook* AsLook(TBlockSimpleDispParams* params) { return reinterpret_cast<TFakeLook*>(params); }

class BlockTranslation : public ::testing::Test {
 protected:
  void SetUp() override {
    hooks.SimpleDispWidth = hooks.SimpleDispHeight = 10;
    hooks.PictureRect = TERect(0, 0, -1, -1);
    hooks.SimpleDispTextOf = [](TBlockSimpleDispParams* params, std::string& text,
                                bool& translatable) {
      text = AsLook(params)->Text;
      translatable = AsLook(params)->Translatable;
      return true;
    };
    // Returns a new look and leaves the given one unchanged. It is made with new to match the
    // delete in OnDeleteSimpleDisp.
    hooks.SimpleDispCopyWithText = [](TBlockSimpleDispParams* params, const std::string& text) {
      auto* copy = new TFakeLook(*AsLook(params));
      copy->Text = text;
      return AsParams(copy);
    };
    hooks.OnDeleteSimpleDisp = [](TBlockSimpleDispParams* params) { delete AsLook(params); };
    // Made after the hooks are filled in, so the blocks find working hooks from the start.
    root = std::make_unique<TMacroBlock>(nullptr, std::string(), false);
    block = new TRecordingBlock(root.get(), "Pump", nullptr, bkModel);
    block->Options |= boNameTranslated;
  }
  // Adds a block beside Pump but does not select it: a test must assign the result to block before
  // Run works on it.
  TRecordingBlock* NewBlock(const std::string& name, const std::string& look) {
    auto* b = new TRecordingBlock(root.get(), name, nullptr, bkModel);
    b->Options |= boNameTranslated;
    b->SimpleDisp = AsParams(new TFakeLook{look});
    return b;
  }
  void Run(bool collect, TBlockTranslation* record = nullptr) {
    // Reset for each run, so changed tells about the latest pass and not an earlier one.
    changed = false;
    block->TranslateTexts(&table, collect, record, changed);
  }
  TFakeSchemeProgramServices program;
  TFakeBlockPictureHooks hooks;
  TFakeTable table;
  // Declared after the services, hooks and table, so it is destroyed before them. The looks of its
  // blocks are freed through OnDeleteSimpleDisp, which must still exist then.
  std::unique_ptr<TMacroBlock> root;
  TRecordingBlock* block = nullptr;
  bool changed = false;
};

TEST_F(BlockTranslation, NamesWithoutLettersAreNeverRegistered) {
  // A letter alone does not make a name translatable: 1E5 and 2g contain one and are still left
  // out.
  for (const char* name : {"12.5", "--", "1E5", "(3) 4", "2g"}) {
    table.Collected.clear();
    block->SetName(name);
    Run(true);
    EXPECT_TRUE(table.Collected.empty()) << name;
  }
  block->SetName("Pump 2");
  Run(true);
  ASSERT_EQ(table.Collected.size(), 1u);
  EXPECT_EQ(table.Collected[0].Kind, tkBlockName);
  EXPECT_FALSE(table.Collected[0].MultiLine);
  // The entry is owned by the block's translation id, which ties the collected text to this block.
  EXPECT_EQ(table.Collected[0].Owner, LongUidToHex(block->TransId));
}

TEST_F(BlockTranslation, NameTakenBySiblingIsKept) {
  new TRecordingBlock(root.get(), "Valve", nullptr, bkModel);
  // The translation exists but would give two blocks in one subsystem the same name, so it is
  // dropped and changed stays false.
  table.Translations[{tkBlockName, "Pump"}] = "Valve";
  Run(false);
  EXPECT_EQ(block->NameUtf8(), "Pump");
  EXPECT_FALSE(changed);
  // The colon separates names in block paths, so it is replaced by an underscore. The key is still
  // Pump because the first run did not rename the block.
  table.Translations[{tkBlockName, "Pump"}] = "Na:sos";
  Run(false);
  EXPECT_EQ(block->NameUtf8(), "Na_sos");
  EXPECT_TRUE(changed);
}

TEST_F(BlockTranslation, SimpleTextEqualToTheNameFollowsIt) {
  TRecordingBlock* b = NewBlock("Tank", "Tank");
  block = b;
  Run(true);
  ASSERT_EQ(table.Collected.size(), 1u);  // the text is not registered on its own
  EXPECT_EQ(table.Collected[0].Kind, tkBlockName);
  // A single entry for the name changes the look as well: Tank becomes the new word in both
  // places, with no entry of kind tkSimpleDispText.
  table.Translations[{tkBlockName, "Tank"}] = "Бак";
  Run(false);
  EXPECT_EQ(b->NameUtf8(), "Бак");
  EXPECT_EQ(AsLook(b->SimpleDisp)->Text, "Бак");
}

TEST_F(BlockTranslation, MultiLineSimpleTextIsLookedUpWithCrLfAndStoredWithLf) {
  TRecordingBlock* b = NewBlock("Tank", "line one\nline two");
  block = b;
  Run(true);
  ASSERT_EQ(table.Collected.size(), 2u);
  EXPECT_EQ(table.Collected[1].Kind, tkSimpleDispText);
  EXPECT_TRUE(table.Collected[1].MultiLine);
  // The table's form of a line break is CR LF, while the look keeps a bare LF. Without the
  // conversion back, the stored text would gain a CR with every translation.
  EXPECT_EQ(table.Collected[1].Text, "line one\r\nline two");
  table.Translations[{tkSimpleDispText, "line one\r\nline two"}] = "один\r\nдва";
  Run(false);
  EXPECT_EQ(AsLook(b->SimpleDisp)->Text, "один\nдва");
  EXPECT_TRUE(changed);
}

TEST_F(BlockTranslation, CollectingTwiceGivesOneIdAndClearingRemovesIt) {
  Run(true);
  // The first pass gives the block its id, which counts as a change; the second finds the id in
  // place and reports none.
  EXPECT_TRUE(changed);
  const std::string first = LongUidToHex(block->TransId);
  EXPECT_FALSE(first.empty());
  Run(true);
  EXPECT_FALSE(changed);
  EXPECT_EQ(LongUidToHex(block->TransId), first);
  block->ClearTranslIds();
  EXPECT_EQ(LongUidLength(block->TransId), 0);
}

TEST_F(BlockTranslation, RemarkAndSetupText) {
  block->Remark.SetUtf8("first\nsecond");
  block->ModelFlags |= bmSetup;
  block->SetupText = "Settings";
  Run(true);
  // The order is fixed: name, setup text, then remark. The indexes below rely on it.
  ASSERT_EQ(table.Collected.size(), 3u);
  EXPECT_EQ(table.Collected[1].Kind, tkSetupText);
  EXPECT_EQ(table.Collected[2].Kind, tkBlockRemark);
  EXPECT_EQ(table.Collected[2].Text, "first\r\nsecond");
  table.Translations[{tkBlockRemark, "first\r\nsecond"}] = "1\r\n2";
  table.Translations[{tkSetupText, "Settings"}] = "Настройки";
  Run(false);
  EXPECT_EQ(block->Remark.Utf8(), "1\n2");
  EXPECT_EQ(block->SetupText, "Настройки");
}

TEST_F(BlockTranslation, MissingTranslationsAreReportedOnlyToAList) {
  // The table reports -2 here as well, so this shows that a miss is harmless when no record is
  // passed.
  Run(false);  // no list: nothing to report to, nothing happens
  QStringList problems;
  TStringListLines lines(problems);
  TBlockTranslation record;
  record.Errors = &lines;
  Run(false, &record);
  ASSERT_FALSE(problems.isEmpty());
  EXPECT_TRUE(problems.join("\n").contains("Pump"));
  problems.clear();
  table.MissingRow = -1;  // found, or nothing worth a report
  Run(false, &record);
  EXPECT_TRUE(problems.isEmpty());
}

TEST_F(BlockTranslation, ClassFilter) {
  TConfig config;
  struct Case {
    std::vector<int32_t> classes;
    bool noClassShown;
    bool passes;
  };
  TObjectClassList marked;
  // Class 1 is the only one shown. A block passes if at least one of its classes is marked, so {0,
  // 1} passes and {0} does not. NoClassShown decides just for blocks without classes.
  marked.Add(1);
  const Case cases[] = {
      {{}, true, true},   {{}, false, false}, {{0}, true, false},
      {{0, 1}, false, true}, {{7}, true, false},  // not among the shown classes
  };
  for (const Case& c : cases) {
    TRecordingBlock b(nullptr, "B", nullptr);
    for (int32_t cls : c.classes) b.Classes.Add(cls);
    config.NoClassShown = c.noClassShown;
    EXPECT_EQ(b.PassesClassFilter(marked, config), c.passes);
  }
}

TEST_F(BlockTranslation, ClassEditsReachEveryListAndAreRecordedWhenTheyChangeOne) {
  struct TDropOne : TClassEditApplier {
    bool ApplyClassEdits(TObjectClassList& list) override {
      // Returning false for a list without class 1 is what keeps the block Other out of the undo
      // records.
      if (!list.Contains(1)) return false;
      list.Remove(1);
      return true;
    }
  } edits;
  struct TRecorder : TClassEditUndo {
    void RecordBlock(TBlock* b, const TObjectClassList& before,
                     const TObjectClassList& after) override {
      Records.push_back(b->NameUtf8() + " " + std::to_string(before.Count()) + ">" +
                        std::to_string(after.Count()));
    }
    std::vector<std::string> Records;
  } undo;
  block->Classes.Add(1);
  block->Classes.Add(2);
  auto* other = new TRecordingBlock(root.get(), "Other", nullptr, bkModel);
  other->Classes.Add(2);
  root->LayerConfigs[0]->AllClasses = false;
  root->LayerConfigs[0]->ShownClasses.Add(1);
  // The edit also reaches the layer's list of shown classes, but the recorder is told about blocks
  // only, so a single record results.
  root->ObjectClasses(edits, &undo);
  // Read as name, count before and count after: Pump held classes 1 and 2 and keeps 2.
  EXPECT_EQ(undo.Records, std::vector<std::string>{"Pump 2>1"});
  EXPECT_FALSE(block->Classes.Contains(1));
  EXPECT_TRUE(root->LayerConfigs[0]->ShownClasses.IsEmpty());
}

}  // namespace
