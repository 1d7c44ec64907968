/*
 * Runs connections and buses through TranslateTexts in two kinds of pass: a collecting one (second
 * argument true) hands their texts to a recording table, a translating one (false) looks texts up
 * there and writes the results back. Where both passes run, the test fills the table's
 * Translations in between, keyed by the kind and text that the first pass offered. An undo
 * recorder and an error list are attached through the optional TBlockTranslation record, and the
 * changed flag tells whether a pass altered the object.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_external_params.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "foundation/long_uid.h"
#include "interface_texts/translation_problems.h"
#include "scheme/macro_block.h"
#include "scheme/translation_table.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// A table held in memory: one method stores what is offered, the other answers from a map that the
// test fills. Lookup ignores owner and extra, so two objects offering the same kind and text would
// get the same translation.
class TConnTranslationTable : public TTranslTextList {
 public:
  struct Entry {
    std::string Text;
    // Kept as a pointer, so the tests compare it with the address of the object's TransId, not
    // with the bytes of the id.
    const TLongUID* Owner;
    int32_t Kind;
    std::string Extra;
  };
  void CollectText(bool, const std::string& text, const TLongUID* owner, int32_t kind,
                   const std::string& extra) override {
    Collected.push_back({text, owner, kind, extra});
  }
  bool TranslateText(bool, const std::string& text, const TLongUID*, int32_t kind,
                     const std::string&, std::string& translation, int32_t& row) override {
    // The match is exact, line breaks included: {-7, "Flow\r\nrate"} is found, while the same text
    // with a bare LF would miss. A miss leaves `translation` untouched.
    const auto it = Translations.find({kind, text});
    if (it == Translations.end()) {
      row = -2;  // not in the table
      return false;
    }
    translation = it->second;
    return true;
  }
  std::vector<Entry> Collected;
  std::map<std::pair<int32_t, std::string>, std::string> Translations;
};

// Logs the begin and end calls of connections in order, so a test can see how many pairs a run
// makes. The block calls are accepted and dropped.
class TConnTranslationUndo : public TTranslationUndo {
 public:
  void BeginBlock(TBlock*) override {}
  void EndBlock(TBlock*) override {}
  void BeginConnection(TConnection* c) override { Events.push_back({"begin", c}); }
  void EndConnection(TConnection* c) override { Events.push_back({"end", c}); }
  std::vector<std::pair<std::string, TConnection*>> Events;
};

TVar* TranslatedChannel(const std::string& name, const std::string& remark) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, true);
  var->Name.SetUtf8(name);
  // With an empty remark SetRem is not called, which gives a channel that has nothing to
  // translate.
  if (!remark.empty()) var->SetRem(remark);
  return var;
}

TEST(ConnTranslation, LabelAndTextParametersCollectedThenTranslated) {
  TMacroBlock root(nullptr, "", false);
  auto* c = new TPlainConnection(&root);
  c->SetUserText("Flow\nrate", 1);
  c->ExtParams = std::make_unique<TConnectionExternalParams>();
  TConnectionExternalParam text;
  text.Name = "title";
  text.SetString("Pump");
  // The copy also takes the name "title", so the two items differ only in flag and string.
  TConnectionExternalParam untranslated = text;
  untranslated.Flags = cepNoTranslate;
  untranslated.SetString("Valve");
  TConnectionExternalParam number;
  number.SetString("12.5");  // no letters: never offered
  c->ExtParams->Items = {text, untranslated, number};

  TConnTranslationTable table;
  bool changed = false;
  c->TranslateTexts(&table, true, nullptr, changed);
  EXPECT_TRUE(changed);  // the connection got its translation id
  EXPECT_GT(LongUidLength(c->TransId), 0);
  ASSERT_EQ(table.Collected.size(), 2u);
  // The label is set with LF but offered with CR LF, so a table key for a label of several lines
  // needs CR LF.
  EXPECT_EQ(table.Collected[0].Text, "Flow\r\nrate");
  EXPECT_EQ(table.Collected[0].Kind, -7);
  EXPECT_EQ(table.Collected[0].Owner, &c->TransId);
  EXPECT_EQ(table.Collected[1].Text, "Pump");
  EXPECT_EQ(table.Collected[1].Kind, -11);
  EXPECT_EQ(table.Collected[1].Extra, "title");

  table.Translations[{-7, "Flow\r\nrate"}] = "Расход\r\nжидкости";
  table.Translations[{-11, "Pump"}] = "Насос";
  TConnTranslationUndo undo;
  TBlockTranslation record;
  record.Undo = &undo;
  // Reset, so that a true below can only come from the translating pass.
  changed = false;
  c->TranslateTexts(&table, false, &record, changed);
  EXPECT_TRUE(changed);
  // The way back folds CR LF to LF again, and the alignment given to SetUserText outlives the
  // change of text.
  EXPECT_EQ(c->Label->Text.GetUtf8(), "Расход\nжидкости");
  EXPECT_EQ(c->Label->Alignment, 1);
  EXPECT_EQ(c->ExtParams->Items[0].Text, "Насос");
  EXPECT_EQ(c->ExtParams->Items[1].Text, "Valve");
  // One record for the connection, begun before its first change.
  ASSERT_EQ(undo.Events.size(), 2u);
  EXPECT_EQ(undo.Events[0], std::make_pair(std::string("begin"), static_cast<TConnection*>(c)));
  EXPECT_EQ(undo.Events[1].first, "end");

  // A label marked untranslatable is left alone; nothing without a table.
  c->Flags |= cfLabelNoTranslate;
  table.Collected.clear();
  c->TranslateTexts(&table, true, nullptr, changed);
  // The one entry left is the parameter "title", which now holds "Насос": cfLabelNoTranslate holds
  // back the label and not the parameters.
  EXPECT_EQ(table.Collected.size(), 1u);
  c->TranslateTexts(nullptr, true, nullptr, changed);
  EXPECT_EQ(table.Collected.size(), 1u);
}

TEST(ConnTranslation, MissingTranslationsAreReportedForTheirOwner) {
  TMacroBlock root(nullptr, "", false);
  auto* bus = new TBus(&root);
  bus->Name = "Main";
  bus->SetUserText("Signals", 0);
  TConnTranslationTable table;
  QStringList problems;
  TStringListLines lines(problems);
  TBlockTranslation record;
  record.Errors = &lines;
  bool changed = false;
  // The table has no translations, so looking up "Signals" fails with row -2. Nothing is changed,
  // and the problem text names the bus, not just the text that was missed.
  bus->TranslateTexts(&table, false, &record, changed);
  EXPECT_FALSE(changed);
  EXPECT_TRUE(problems.join("\n").contains("Main")) << problems.join("\n").toStdString();
}

TEST(ConnTranslation, BusNameStaysUniqueAndChannelRemarksFollow) {
  TMacroBlock root(nullptr, "", false);
  auto* other = new TBus(&root);
  other->Name = "Шина";
  auto* bus = new TBus(&root);
  bus->Name = "Bus";
  bus->Flags |= cfBusNameTranslate;
  bus->AddChannel(TranslatedChannel("x", "speed"));
  bus->AddChannel(TranslatedChannel("y", ""));

  TConnTranslationTable table;
  bool changed = false;
  bus->TranslateTexts(&table, true, nullptr, changed);
  EXPECT_TRUE(changed);
  // One name and two channels give two entries, because "y" has no remark to offer.
  ASSERT_EQ(table.Collected.size(), 2u);
  EXPECT_EQ(table.Collected[0].Kind, -8);
  EXPECT_EQ(table.Collected[0].Text, "Bus");
  EXPECT_EQ(table.Collected[1].Text, "speed");
  EXPECT_EQ(table.Collected[1].Owner, &bus->TransId);
  EXPECT_EQ(table.Collected[1].Extra, "x");

  // The translated name is taken by another bus: the bus gets a free one.
  table.Translations[{-8, "Bus"}] = "Шина";
  // Takes the kind from the collected entry, so it has to run before Collected is cleared further
  // down.
  table.Translations[{table.Collected[1].Kind, "speed"}] = "скорость";
  changed = false;
  bus->TranslateTexts(&table, false, nullptr, changed);
  EXPECT_TRUE(changed);
  EXPECT_NE(bus->Name, "Шина");
  // rfind with start 0 is a prefix test: the free name must begin with "Шина" and, by the check
  // before, be longer than it.
  EXPECT_EQ(bus->Name.rfind("Шина", 0), 0u) << bus->Name;
  EXPECT_EQ(bus->ChannelVar(0)->GetRem(), "скорость");

  // Without the translate flag the name is not offered.
  bus->Flags &= ~cfBusNameTranslate;
  table.Collected.clear();
  bus->TranslateTexts(&table, true, nullptr, changed);
  ASSERT_EQ(table.Collected.size(), 1u);
  EXPECT_EQ(table.Collected[0].Extra, "x");
}

TEST(ConnTranslation, ASubsystemPassesTheRunToItsConnections) {
  TMacroBlock root(nullptr, "", false);
  auto* c = new TPlainConnection(&root);
  c->SetUserText("Level", 0);
  TConnTranslationTable table;
  bool changed = false;
  root.TranslateTexts(&table, true, nullptr, changed);
  bool found = false;
  // Searches the entries instead of relying on their count or order, so other texts offered by the
  // subsystem would not disturb the test.
  for (const auto& entry : table.Collected) found = found || (entry.Text == "Level" && entry.Kind == -7);
  EXPECT_TRUE(found);
}

}  // namespace
