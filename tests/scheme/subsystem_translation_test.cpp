// A subsystem's own texts in a translation of scheme texts: window caption,
// layer and configuration names, and the connections it holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "scheme/macro_block.h"
#include "scheme/translation_table.h"
#include "scheme_test_support.h"

namespace {

// Translations by (kind, text); what is collected and asked is recorded
// as "kind key text".
class TSubsystemTextTable : public TTranslTextList {
 public:
  void CollectText(bool, const std::string& text, const TLongUID*, int32_t kind,
                   const std::string& key) override {
    Seen.push_back(std::to_string(kind) + " " + key + " " + text);
  }
  bool TranslateText(bool, const std::string& text, const TLongUID*, int32_t kind,
                     const std::string& key, std::string& translation, int32_t& row) override {
    Seen.push_back(std::to_string(kind) + " " + key + " " + text);
    const auto it = Translations.find({kind, text});
    if (it == Translations.end()) {
      row = -2;
      return false;
    }
    translation = it->second;
    return true;
  }
  std::vector<std::string> Seen;
  std::map<std::pair<int32_t, std::string>, std::string> Translations;
};

class TTranslationUndoLog : public TTranslationUndo {
 public:
  void BeginBlock(TBlock* block) override { Log.push_back("begin " + block->NameUtf8()); }
  void EndBlock(TBlock* block) override { Log.push_back("end " + block->NameUtf8()); }
  void BeginLayers(TMacroBlock* subsystem) override {
    Log.push_back("layers " + subsystem->NameUtf8());
  }
  std::vector<std::string> Log;
};

// A connection that notes that the subsystem's translation reached it.
class TTranslatedConnection : public TRecordingConnection {
 public:
  using TRecordingConnection::TRecordingConnection;
  void TranslateTexts(TTranslTextList*, bool, TBlockTranslation*, bool&) override {
    Translated = true;
  }
  bool Translated = false;
};

TEST(SubsystemTranslation, LayersGetFreeIdsAndOwnTextsAreTranslated) {
  TMacroBlock root(nullptr, "", false);
  auto* sub = new TMacroBlock(&root, "S", false);
  sub->DefaultTitle = false;
  sub->Title = "Окно";
  // Layer 1 has no id; ids 1 and 2 are taken by a configuration and a
  // layer, so the next free one after the last given (0) is 3.
  sub->Layers[0]->TransId = 0;
  TLayer* second = nullptr;
  sub->AddLayer("Верх", false, 0, &second);
  second->TransId = 2;
  sub->LayerConfigs[0]->TransId = 1;
  sub->LayerTransId = 0;
  auto* conn = new TTranslatedConnection(sub);

  TSubsystemTextTable table;
  table.Translations[{tkWindowCaption, "Окно"}] = "Window";
  table.Translations[{tkLayerName, "Верх"}] = "Top";
  table.Translations[{tkLayerConfigName, "Основная"}] = "Main";
  TTranslationUndoLog undo;
  TBlockTranslation record;
  record.Undo = &undo;
  bool changed = false;
  sub->TranslateTexts(&table, false, &record, changed);

  EXPECT_TRUE(changed);
  EXPECT_EQ(sub->Layers[0]->TransId, 3);
  EXPECT_EQ(sub->Title, "Window");
  EXPECT_EQ(sub->Layers[1]->Name.GetUtf8(), "Top");
  EXPECT_EQ(sub->LayerConfigs[0]->Name.GetUtf8(), "Main");
  EXPECT_EQ(sub->GetCaption(), QStringLiteral("Window"));
  for (const char* asked : {"-6  Окно", "-4 3 Слой 1", "-4 2 Верх", "-5 1 Основная"})
    EXPECT_NE(std::find(table.Seen.begin(), table.Seen.end(), asked), table.Seen.end())
        << asked;
  // The subsystem's own texts were recorded before they changed.
  EXPECT_EQ(undo.Log.back(), "end S");
  EXPECT_NE(std::find(undo.Log.begin(), undo.Log.end(), "begin S"), undo.Log.end());
  EXPECT_NE(std::find(undo.Log.begin(), undo.Log.end(), "layers S"), undo.Log.end());
  EXPECT_TRUE(conn->Translated);
}

// The layers and configurations are recorded apart from the subsystem's
// own texts, before the first of them changes, and the record is closed at
// the end of the subsystem's texts; nothing is recorded when they stay.
TEST(SubsystemTranslation, LayerAndConfigurationChangesAreRecordedAsTheSubsystemsLayers) {
  struct Case {
    const char* what;
    int32_t kind;
    const char* text;
    bool newIds;
    std::vector<std::string> log;
  } cases[] = {
      {"layer name", tkLayerName, "Слой 1", false, {"end S", "layers S", "end S"}},
      {"configuration name", tkLayerConfigName, "Основная", false, {"end S", "layers S", "end S"}},
      {"new ids only", tkLayerName, "none", true, {"end S", "layers S", "end S"}},
      {"nothing", tkLayerName, "none", false, {"end S"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMacroBlock root(nullptr, "", false);
    auto* sub = new TMacroBlock(&root, "S", false);
    sub->Layers[0]->TransId = c.newIds ? 0 : 5;
    sub->LayerConfigs[0]->TransId = 6;
    TSubsystemTextTable table;
    table.Translations[{c.kind, c.text}] = "Other";
    TTranslationUndoLog undo;
    TBlockTranslation record;
    record.Undo = &undo;
    bool changed = false;
    sub->TranslateTexts(&table, false, &record, changed);
    // The block's own texts come first and close their record.
    EXPECT_EQ(undo.Log, c.log);
    EXPECT_EQ(changed, c.log.size() > 1);
  }
}

TEST(SubsystemTranslation, CollectingChangesNoTextAndACaptionFollowingTheNameIsNotAsked) {
  TMacroBlock root(nullptr, "", false);
  auto* sub = new TMacroBlock(&root, "S", false);
  sub->Layers[0]->TransId = 5;
  sub->LayerConfigs[0]->TransId = 6;
  TSubsystemTextTable table;
  table.Translations[{tkLayerName, "Слой 1"}] = "Layer 1";
  bool changed = false;
  sub->TranslateTexts(&table, true, nullptr, changed);
  EXPECT_EQ(sub->Layers[0]->Name.GetUtf8(), "Слой 1");
  for (const std::string& seen : table.Seen) EXPECT_NE(seen.rfind("-6", 0), 0u) << seen;
  EXPECT_NE(std::find(table.Seen.begin(), table.Seen.end(), "-4 5 Слой 1"), table.Seen.end());
  // Without a table nothing happens.
  sub->TranslateTexts(nullptr, false, nullptr, changed);
}

}  // namespace
