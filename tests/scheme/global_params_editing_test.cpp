// The working copy the global parameter dialogs edit: the edit dialog's
// checks, the list lines, and what the list dialog's OK applies.

#include <gtest/gtest.h>

#include <QStringList>

#include <string>

#include "global_param_notices.h"
#include "scheme/global_params_editing.h"
#include "scheme/global_scheme_params.h"
#include "scheme/registered_name_tables.h"

namespace {

// The parameters are shared by the whole process, so they are emptied before and after each test.
// The recorder is a member, so it is installed before SetUp runs and stays until after TearDown.
class GlobalParamsEditing : public ::testing::Test {
 protected:
  void SetUp() override { SchemeGlobalParams().Clear(); }
  void TearDown() override { SchemeGlobalParams().Clear(); }
  // Creates the parameter when it is missing, whereas Found only looks and gives null, which lets
  // a test see whether applying the working copy created it.
  TGlobalSchemeParam* Live(const char* name) {
    return SchemeGlobalParams().GetOrAdd(SchemeGlobalParamRegTable().RegisterName(name), name);
  }
  TGlobalSchemeParam* Found(const char* name) {
    return SchemeGlobalParams().Find(SchemeGlobalParamRegTable().IdOfName(name));
  }
  TGlobalParamNoticeRecorder notices_;
};

TEST_F(GlobalParamsEditing, ByteBlockMemoMustHoldPairsOfDigits) {
  struct Case {
    const char* memo;
    bool valid;
    const char* hex;
  } cases[] = {
      {"0a 0b", false, ""},  // the blank is not a digit
      {"0a\n0b", true, "0a0b"},
      {"  0A \n\n 0b  ", true, "0A0b"},
      {"0a0", false, ""},
      {"0g", false, ""},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    // The preset text shows that a refused memo clears the output too. Blanks at the ends of a
    // line and empty lines are dropped and the rest is joined with its case kept, so "  0A \n\n 0b
    // " gives "0A0b". Three digits fail because they don't form pairs, while an empty memo is a
    // valid block of no bytes.
    std::string hex = "stale";
    EXPECT_EQ(GlobalParamHexOfMemo(QString::fromUtf8(c.memo), hex), c.valid) << c.memo;
    EXPECT_EQ(hex, c.hex) << c.memo;
  }
  TGlobalSchemeParamAuxHolder list;
  TGlobalParamEditInput input{QStringLiteral("blk"), 3, QStringLiteral("0a 0b"), false};
  EXPECT_EQ(ApplyGlobalParamEdit(list, nullptr, input, nullptr), TGlobalParamEditResult::BadHex);
  // A refused edit must leave the working copy as it was, with no half-made entry.
  EXPECT_EQ(list.Count(), 0);
  input.Memo = QStringLiteral("0a\n0b");
  ASSERT_EQ(ApplyGlobalParamEdit(list, nullptr, input, nullptr), TGlobalParamEditResult::Done);
  ApplyGlobalParamsWorkingCopy(list);
  ASSERT_NE(Found("blk"), nullptr);
  EXPECT_EQ(Found("blk")->ByteCount, 2);
  // The value reads back in upper case although it was typed as "0a" and "0b".
  EXPECT_EQ(Found("blk")->ValueText(), "0A0B");
}

TEST_F(GlobalParamsEditing, NamesMustBeGivenAndUnique) {
  TGlobalSchemeParamAuxHolder list;
  // A name of blanks counts as empty because names are trimmed before the check.
  TGlobalParamEditInput input{QStringLiteral("  "), 0, QStringLiteral("1"), false};
  EXPECT_EQ(ApplyGlobalParamEdit(list, nullptr, input, nullptr),
            TGlobalParamEditResult::EmptyName);
  input.Name = QStringLiteral(" b ");
  std::string name;
  ASSERT_EQ(ApplyGlobalParamEdit(list, nullptr, input, &name), TGlobalParamEditResult::Done);
  // The last argument, which may be null, receives the trimmed name under which the entry was
  // stored.
  EXPECT_EQ(name, "b");
  input.Name = QStringLiteral("a");
  ASSERT_EQ(ApplyGlobalParamEdit(list, nullptr, input, nullptr), TGlobalParamEditResult::Done);
  EXPECT_EQ(list.At(0)->Name, "a");  // sorted by name
  input.Name = QStringLiteral("b");
  EXPECT_EQ(ApplyGlobalParamEdit(list, nullptr, input, nullptr),
            TGlobalParamEditResult::NameExists);
  // Renaming "a" to "b" is refused because "b" belongs to a different entry than the one being
  // edited.
  EXPECT_EQ(ApplyGlobalParamEdit(list, list.FindByName("a"), input, nullptr),
            TGlobalParamEditResult::NameExists);
  // The entry's own name is no clash; names compare case-sensitively.
  EXPECT_EQ(ApplyGlobalParamEdit(list, list.FindByName("b"), input, nullptr),
            TGlobalParamEditResult::Done);
  input.Name = QStringLiteral("B");
  EXPECT_EQ(ApplyGlobalParamEdit(list, nullptr, input, nullptr), TGlobalParamEditResult::Done);
  EXPECT_EQ(list.Count(), 3);
}

TEST_F(GlobalParamsEditing, ListLines) {
  struct Case {
    int32_t type;
    bool translate;
    std::string value;
    std::string line;
  } cases[] = {
      {'I', false, "5", "n (int) = 5"},
      {'D', false, "2.5", "n (double) = 2.5"},
      {'A', true, "a\r\n\"b\"", "* n (строка) = \"a\\r\\n\\\"b\\\"\""},
      {'A', false, std::string(200, 'x'), "n (строка) = \"" + std::string(80, 'x') + "...\""},
      {'V', false, std::string(200, 'A'), "n (набор байтов, 100) = " + std::string(80, 'A') + "..."},
      {'V', false, "", "n (набор байтов, 0) = "},
      {0, false, "", "n (?) = "},
  };
  // Quotes and line breaks are escaped so that an entry stays on one line, and the asterisk marks
  // a text to be translated. For 'V' the number counts bytes, not digits: 200 digits are 100
  // bytes, of which the first 80 digits are shown.
  for (const Case& c : cases) {
    TGlobalSchemeParamAux entry;
    entry.Name = "n";
    entry.Type = c.type;
    entry.Translate = c.translate;
    entry.ValueText = c.value;
    EXPECT_EQ(GlobalParamListLine(entry).toStdString(), c.line);
  }
  // Shortening never cuts a character in two.
  TGlobalSchemeParamAux wide;
  wide.Name = "w";
  wide.Type = 'A';
  wide.ValueText = "x";
  // The leading "x" takes one byte and each "ж" two in UTF-8, so the limit of 80 bytes falls
  // inside the 40th "ж". The cut moves back to 1 + 39 * 2 = 79 bytes, which leaves 39 whole
  // letters.
  for (int i = 0; i < 60; ++i) wide.ValueText += "ж";
  EXPECT_EQ(GlobalParamListLine(wide).toStdString(),
            "w (строка) = \"x" + [] { std::string s; for (int i = 0; i < 39; ++i) s += "ж"; return s; }() + "...\"");
}

TEST_F(GlobalParamsEditing, OkWithoutDifferencesChangesNothing) {
  Live("same.int")->SetInt(3);
  Live("same.blk")->SetBytesFromHex("00FF");
  TGlobalSchemeParamAuxHolder list;
  list.LoadFrom(SchemeGlobalParams());
  // Reopening an entry and confirming it unchanged marks nothing.
  TGlobalParamEditInput same{QStringLiteral("same.int"), 0, QStringLiteral("3"), false};
  ASSERT_EQ(ApplyGlobalParamEdit(list, list.FindByName("same.int"), same, nullptr),
            TGlobalParamEditResult::Done);
  // Pending marks entries that differ from what was loaded. Confirming the same type, text and
  // translate choice must not set it, or OK would announce a change that never happened.
  EXPECT_FALSE(list.FindByName("same.int")->Pending);
  ApplyGlobalParamsWorkingCopy(list);
  // Setting the live values directly above sent no notice either, so the log would hold only what
  // applying sends.
  EXPECT_TRUE(notices_.Seen.empty());
  EXPECT_EQ(SchemeGlobalParams().Count(), 2);
}

TEST_F(GlobalParamsEditing, ChangedTextOfTheSameValueIsAppliedAndAnnounced) {
  Live("five")->SetInt(5);
  TGlobalSchemeParamAuxHolder list;
  list.LoadFrom(SchemeGlobalParams());
  TGlobalParamEditInput input{QStringLiteral("five"), 0, QStringLiteral("05"), false};
  ASSERT_EQ(ApplyGlobalParamEdit(list, list.FindByName("five"), input, nullptr),
            TGlobalParamEditResult::Done);
  // The texts are compared, not the numbers: "05" differs from "5", so the entry is marked and one
  // notice goes out, although the stored value is still 5.
  EXPECT_TRUE(list.At(0)->Pending);
  ApplyGlobalParamsWorkingCopy(list);
  ASSERT_EQ(notices_.Seen.size(), 1u);
  EXPECT_EQ(notices_.Seen[0].Exists, 1);
  EXPECT_EQ(Found("five")->IntValue, 5);
}

TEST_F(GlobalParamsEditing, AddedEntryConfirmedAgainUnchangedIsStillCreated) {
  TGlobalSchemeParamAuxHolder list;
  TGlobalParamEditInput input{QStringLiteral("fresh"), 2, QStringLiteral("one\ntwo"), true};
  ASSERT_EQ(ApplyGlobalParamEdit(list, nullptr, input, nullptr), TGlobalParamEditResult::Done);
  // The second confirmation finds nothing changed, but it must keep the mark left by the first
  // one; otherwise the new entry would not be created on OK.
  ASSERT_EQ(ApplyGlobalParamEdit(list, list.FindByName("fresh"), input, nullptr),
            TGlobalParamEditResult::Done);
  ApplyGlobalParamsWorkingCopy(list);
  ASSERT_NE(Found("fresh"), nullptr);
  EXPECT_EQ(Found("fresh")->ValueText(), "one\r\ntwo");  // memo lines joined by CR LF
  EXPECT_EQ(Found("fresh")->Flags, 1u);
  ASSERT_EQ(notices_.Seen.size(), 1u);
  EXPECT_EQ(notices_.Seen[0].Value, "one\r\ntwo");
  // Applying clears the mark once the entry has reached the live parameters.
  EXPECT_FALSE(list.At(0)->Pending);
}

TEST_F(GlobalParamsEditing, DialogChangeClearsFlagsAModelSet) {
  TGlobalSchemeParam* p = Live("flagged");
  p->SetString("text");
  // Bit 1 is the translate mark, and 0x30 stands for other bits that the dialog doesn't show.
  p->Flags = 0x30 | 1;
  TGlobalSchemeParam* untouched = Live("kept");
  untouched->SetInt(1);
  untouched->Flags = 0x30;
  TGlobalSchemeParamAuxHolder list;
  list.LoadFrom(SchemeGlobalParams());
  EXPECT_TRUE(list.FindByName("flagged")->Translate);
  TGlobalParamEditInput input{QStringLiteral("flagged"), 2, QStringLiteral("new text"), true};
  ASSERT_EQ(ApplyGlobalParamEdit(list, list.FindByName("flagged"), input, nullptr),
            TGlobalParamEditResult::Done);
  ApplyGlobalParamsWorkingCopy(list);
  // Applying an edited entry builds the flags anew from the translate choice, so 0x31 becomes 1.
  // The entry "kept" was not edited, so its 0x30 survives.
  EXPECT_EQ(Found("flagged")->Flags, 1u);
  EXPECT_EQ(Found("kept")->Flags, 0x30u);
}

TEST_F(GlobalParamsEditing, TypeItems) {
  const QStringList items = GlobalParamTypeItems();
  EXPECT_EQ(items, (QStringList{QStringLiteral("int"), QStringLiteral("double"),
                                QStringLiteral("строка"), QStringLiteral("набор байтов")}));
  for (int32_t item = 0; item < 4; ++item)
    EXPECT_EQ(GlobalParamItemOfType(GlobalParamTypeOfItem(item)), item);
  // Values outside the table fall back to the first item: index -1 gives 'I', and an unknown type
  // selects item 0, "int".
  EXPECT_EQ(GlobalParamTypeOfItem(-1), 'I');
  EXPECT_EQ(GlobalParamItemOfType('Q'), 0);
}

}  // namespace
