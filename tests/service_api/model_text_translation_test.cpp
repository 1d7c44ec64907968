// Translation of model texts: the functions a model calls in mode 37 enter
// its texts into the table (save pass) or give their translations (apply
// pass), and give null everywhere else.

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/long_uid.h"
#include "interface_texts/translation_problems.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/translation_table.h"
#include "service_api/model_text_translation.h"
#include "service_api/zpx_model_api.h"
#include "tests/common/fake_model_call_gate.h"

namespace {

// Checks how the text functions of the model API behave in the two translation passes over a
// block. TranslateModelTextsOfBlock calls the model through the fake gate, which runs the lambda a
// test stored in Model; the function below only supplies an address for ModelFunc. What the lambda
// asks for reaches the recording table, either as a text to collect or as a lookup. Tests compare
// the recorded lines, the returned texts and whether the block counts as changed.
int32_t TranslationTestModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

// A table keyed by text alone (the keys the calls pass are recorded).
class TRecordingTranslTable : public TTranslTextList {
 public:
  void CollectText(bool multiLine, const std::string& text, const TLongUID* owner, int32_t kind,
                   const std::string& ownerData) override {
    // Builds one line to compare: text, optional marks, kind, owner data. "Hello" collected as
    // multi-line without an owner gives "Hello [m] 0 ", with a trailing space because the owner
    // data is empty.
    Collected.push_back(text + (multiLine ? " [m]" : "") + (owner ? " [id]" : "") + " " +
                        std::to_string(kind) + " " + ownerData);
  }
  bool TranslateText(bool, const std::string& text, const TLongUID* owner, int32_t kind,
                     const std::string& ownerData, std::string& translation,
                     int32_t& row) override {
    Looked.push_back(text + (owner ? " [id]" : "") + " " + std::to_string(kind) + " " + ownerData);
    const auto found = Translations.find(text);
    if (found == Translations.end()) {
      // A miss is told by the false result and a negative row; on a hit the row is left as the
      // caller set it.
      row = -2;
      return false;
    }
    translation = found->second;
    return true;
  }
  std::map<std::string, std::string> Translations;
  std::vector<std::string> Collected;
  std::vector<std::string> Looked;
};

class TRecordingTranslUndo : public TTranslationUndo {
 public:
  void BeginBlock(TBlock*) override { ++Begun; }
  void EndBlock(TBlock*) override {}
  // Counts blocks opened for undo, not texts.
  int Begun = 0;
};

// Runs `model` as the block's mode-37 call.
struct TTranslateModel {
  TTranslateModel() {
    Gate.Answer = [this](const TModelCall& call) {
      int32_t answer = 0;
      // Other modes, and a call made before a test has set a model, just get the answer 0.
      if (call.Mode == ZPX_BFM_TRANSLATE && Model) {
        // Copied out during the call so that a test can check afterwards which pass the model was
        // told about.
        Save = static_cast<ZPX_TRANSLATEDATA*>(call.Record)->Save;
        Model();
      }
      return answer;
    };
  }
  TFakeModelCallGate Gate;
  std::function<void()> Model;
  // 1 in the save pass, 0 in the apply pass; -1 means that no translate call has arrived.
  int32_t Save = -1;
};

class ModelTextTranslation : public ::testing::Test {
 protected:
  ModelTextTranslation() {
    block_ = new TBlock(&root_, "B");
    block_->ModelFunc = reinterpret_cast<void*>(&TranslationTestModel);
  }
  // The apply pass over the block; true when the block changed.
  bool Apply(std::function<void()> model, TBlockTranslation* record = nullptr) {
    gate_.Model = std::move(model);
    return TranslateModelTextsOfBlock(block_, &table_, false, record);
  }
  // The save pass over the block; true when the block changed, which here happens when it receives
  // a translation id.
  bool Collect(std::function<void()> model) {
    gate_.Model = std::move(model);
    return TranslateModelTextsOfBlock(block_, &table_, true, nullptr);
  }
  // Makes a copy, which matters because the next translate call replaces the returned text, and
  // turns null into a visible mark, since a std::string must not be built from null.
  static std::string Text(const char* t) { return t ? t : "<null>"; }

  TMacroBlock root_{nullptr, "", false};
  TBlock* block_;
  TRecordingTranslTable table_;
  TTranslateModel gate_;
};

TEST_F(ModelTextTranslation, OutsideTheCallEverythingIsNull) {
  // Starts at a value other than 0 to show that the function writes the length even when it gives
  // null.
  int32_t length = 7;
  EXPECT_EQ(zpxTranslateTextA("Hello", 1, &length), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(zpxTranslateTextW(u"Hello", 1, nullptr), nullptr);
  EXPECT_EQ(zpxTranslateParameterA("Hello", 1, 0, "p", nullptr), nullptr);
  EXPECT_EQ(zpxTranslateParameterW(u"Hello", 1, 0, u"p", nullptr), nullptr);
}

TEST_F(ModelTextTranslation, SavePassEntersTextsAndGivesNull) {
  EXPECT_FALSE((block_->TransId.Chars != nullptr));
  std::vector<std::string> results;
  const bool changed = Collect([&] {
    results.push_back(Text(zpxTranslateTextA("Hello", 1, nullptr)));
    // This number, the digits with punctuation and the empty text are not entered: none of the
    // three appears in Collected below.
    results.push_back(Text(zpxTranslateTextA("1.5e3", 1, nullptr)));
    results.push_back(Text(zpxTranslateTextA("12, 3 - 4!", 0, nullptr)));
    results.push_back(Text(zpxTranslateTextA("", 0, nullptr)));
    // The line break is entered as "\r\n", so the key is the same however the model writes it.
    results.push_back(Text(zpxTranslateTextA("a\nb", 2, nullptr)));
    const ZPX_WCHAR* w = zpxTranslateParameterW(u"Gain", 0, -100000, u"k", nullptr);
    results.push_back(w ? "<text>" : "<null>");
  });
  EXPECT_EQ(gate_.Save, 1);
  // Six requests, six nulls: the save pass gives no translation even for texts it enters.
  EXPECT_EQ(results, std::vector<std::string>(6, "<null>"));
  EXPECT_EQ(table_.Collected,
            (std::vector<std::string>{"Hello [m] 0 ", "a\r\nb [m] 0 ", "Gain [id] -100000 k"}));
  // The parameter form gave the block a translation id: the block changed.
  EXPECT_TRUE(changed);
  EXPECT_TRUE((block_->TransId.Chars != nullptr));
}

TEST_F(ModelTextTranslation, VariantIndexes) {
  std::vector<std::string> entered;
  Collect([&] {
    // 0, 5, -100000 and -199999 are accepted; -1, -99999 and -200000 lie outside the accepted
    // ranges and enter nothing. An accepted variant is passed on as the kind.
    for (int32_t variant : {0, 5, -1, -99999, -100000, -199999, -200000})
      zpxTranslateParameterA("Text", 0, variant, "p", nullptr);
  });
  EXPECT_EQ(table_.Collected, (std::vector<std::string>{"Text [id] 0 p", "Text [id] 5 p",
                                                        "Text [id] -100000 p",
                                                        "Text [id] -199999 p"}));
}

TEST_F(ModelTextTranslation, ApplyPassGivesAdjustedTranslations) {
  // The values carry line breaks that need adjusting, and the second key uses "\r\n" although the
  // model will ask with "\n".
  table_.Translations = {{"One", "Ei\rns"},
                         {"Two\r\nlines", "Zwei\nZeilen"},
                         {"Same", "Same"},
                         {"Wide", "Größe"}};
  std::vector<std::string> results;
  int32_t length = -1;
  const bool changed = Apply([&] {
    results.push_back(Text(zpxTranslateTextA("One", 1, &length)));
    // The stray "\r" in "Ei\rns" is removed in mode 1, leaving four characters.
    EXPECT_EQ(length, 4);
    results.push_back(Text(zpxTranslateTextA("Two\nlines", 2, &length)));
    // "\n" becomes "\r\n" in mode 2, so the length is 4 + 2 + 6 = 12.
    EXPECT_EQ(length, 12);
    results.push_back(Text(zpxTranslateTextA("Missing", 1, &length)));
    EXPECT_EQ(length, 0);
    // Mode 3 returns the stored translation unadjusted, with its "\r" still inside.
    results.push_back(Text(zpxTranslateTextA("One", 3, nullptr)));
    const ZPX_WCHAR* w = zpxTranslateTextW(u"Wide", 1, &length);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::u16string(w), u"Größe");
    // The length counts UTF-16 units here; the same word takes 7 bytes in UTF-8.
    EXPECT_EQ(length, 5);
  });
  EXPECT_EQ(gate_.Save, 0);
  EXPECT_EQ(results, (std::vector<std::string>{"Eins", "Zwei\r\nZeilen", "<null>", "Ei\rns"}));
  EXPECT_TRUE(changed);

  // A translation equal to the text leaves the block unchanged.
  EXPECT_FALSE(Apply([&] { EXPECT_EQ(zpxTranslateTextA("Same", 1, nullptr), nullptr); }));
}

TEST_F(ModelTextTranslation, MissingTextsAreReportedAndChangesRecorded) {
  table_.Translations = {{"One", "Eins"}, {"Two", "Zwei"}};
  QStringList problems;
  TStringListLines errors(problems);
  TRecordingTranslUndo undo;
  TBlockTranslation record;
  // The record only points to the error list and the undo object, so both are locals that outlive
  // the Apply call.
  record.Errors = &errors;
  record.Undo = &undo;
  const char* first = nullptr;
  EXPECT_TRUE(Apply(
      [&] {
        first = zpxTranslateTextA("One", 1, nullptr);
        EXPECT_EQ(Text(first), "Eins");
        EXPECT_EQ(Text(zpxTranslateTextA("Two", 1, nullptr)), "Zwei");
        // The text returned by one call is replaced by the next call.
        EXPECT_EQ(Text(first), "Zwei");
        EXPECT_EQ(zpxTranslateTextA("Unknown", 1, nullptr), nullptr);
      },
      &record));
  // Two texts were translated, but the block is opened for undo once.
  EXPECT_EQ(undo.Begun, 1);
  // Only the text without a translation is reported, naming the block.
  const QString report = problems.join("\n");
  EXPECT_TRUE(report.contains("Unknown")) << report.toStdString();
  EXPECT_TRUE(report.contains("B")) << report.toStdString();
  EXPECT_FALSE(report.contains("One")) << report.toStdString();
  EXPECT_FALSE(report.contains("Two")) << report.toStdString();
}

}  // namespace
