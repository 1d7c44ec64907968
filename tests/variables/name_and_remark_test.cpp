// Names typed with remarks, display names, and the pooled remark texts.
#include <gtest/gtest.h>

#include <memory>

#include "variables/name_and_remark.h"
#include "variables/plain_vars.h"
#include "variables/shared_var_rem.h"

namespace {

// A row gives the typed text, the two parts expected from it and whether a quote was met. Blanks
// around both parts are dropped while blanks inside the remark stay, so "  k   gain of  loop  "
// yields "k" and "gain of  loop".
TEST(NameAndRemark, SplitTable) {
  const struct {
    const char* text;
    const char* name;
    const char* remark;
    bool quoted;
  } cases[] = {
      {"x1 'speed", "x1", "speed", true},
      {"x1 'speed'", "x1", "speed", true},
      {"x1 \"speed\"", "x1", "speed", true},
      {"x1 \"speed'", "x1", "speed", true},   // any quote closes
      {"speed", "speed", "", false},
      {"a  b", "a", "b", false},
      {"  k   gain of  loop  ", "k", "gain of  loop", false},
      {"x'y'", "x", "y", true},               // a quote splits as a blank does
      {"'only remark'", "", "only remark", true},
      {"v \"", "v", "", true},                // the quote alone
      {"", "", "", false},
      {"   ", "", "", false},
      {"\tn\t", "n", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Both strings start as "old", so a row that expects an empty part fails if the split leaves
    // its output untouched, even for the empty text.
    std::string name = "old", remark = "old";
    EXPECT_EQ(SplitNameAndRem(c.text, name, remark), c.quoted);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(remark, c.remark);
    // The helpers that return one part must agree with the split on the same text: false selects
    // the name, true the remark.
    EXPECT_EQ(NameOrRemOfText(c.text, false), c.name);
    EXPECT_EQ(NameOrRemOfText(c.text, true), c.remark);
    EXPECT_EQ(ProcessNameRemText(c.text, true), c.remark);
  }
  // A null text counts as an empty one, whichever part is asked for.
  EXPECT_EQ(ProcessNameRemText(nullptr, false), "");
  EXPECT_EQ(ProcessNameRemText(nullptr, true), "");
}

TEST(NameAndRemark, JoinIsTheInverseOfSplit) {
  EXPECT_EQ(JoinNameAndRem("v", "", true), "v");
  EXPECT_EQ(JoinNameAndRem("v", "gain", false), "v gain");
  EXPECT_EQ(JoinNameAndRem("v", "gain", true), "v \"gain\"");
  // The flag given to the join must come back as the result of the split. The unquoted form is "k
  // loop gain", where the first blank ends the name and the second stays in the remark.
  for (bool quoted : {false, true}) {
    std::string name, remark;
    EXPECT_EQ(SplitNameAndRem(JoinNameAndRem("k", "loop gain", quoted), name, remark), quoted);
    EXPECT_EQ(name, "k");
    EXPECT_EQ(remark, "loop gain");
  }
}

TEST(NameAndRemark, DisplayNameOfAVariable) {
  TDoubleVar v("v");
  EXPECT_EQ(v.DisplayName(), "v");
  v.SetRem("gain");
  EXPECT_EQ(v.DisplayName(), "v gain");
  v.ShowRemMark = 1;
  EXPECT_EQ(v.DisplayName(), "v \"gain\"");
  // ShowRemMark is still 1 here, so an empty remark must add neither a blank nor a pair of quotes.
  v.SetRem("");
  EXPECT_EQ(v.DisplayName(), "v");
}

TEST(VarRemarks, SetClearAndPointers) {
  TIntVar v("n");
  EXPECT_FALSE(v.HasRem());
  EXPECT_FALSE(v.HasRemarkText());
  EXPECT_STREQ(v.RemUtf8(), "");
  EXPECT_EQ(std::u16string(v.RemWide()), u"");

  // Eight Cyrillic letters take 16 bytes in UTF-8 but eight UTF-16 units, so the two pointer forms
  // cannot pass by sharing one buffer.
  v.SetRem("скорость");
  EXPECT_TRUE(v.HasRem());
  EXPECT_TRUE(v.HasRemarkText());
  EXPECT_EQ(v.GetRem(), "скорость");
  EXPECT_STREQ(v.RemUtf8(), "скорость");
  EXPECT_EQ(std::u16string(v.RemWide()), u"скорость");

  v.SetRem("");  // an empty text removes the remark
  EXPECT_FALSE(v.HasRem());
  v.SetRem("x");
  v.ClearRem();
  EXPECT_FALSE(v.HasRem());
  EXPECT_EQ(v.GetRem(), "");
}

TEST(VarRemarks, EqualTextsShareOneEntryThatLivesWhileAnyUserRemains) {
  const std::string text = "pooled remark for the sharing test";
  TSharedStrPool& pool = VarRemarkPool();
  // The pool outlives a single test, so entries are counted relative to this start value and not
  // from zero.
  const int32_t entriesBefore = pool.EntryCount();

  auto a = std::make_unique<TDoubleVar>("a");
  auto b = std::make_unique<TIntVar>("b");
  a->SetRem(text);
  b->SetRem(text);
  EXPECT_EQ(pool.EntryCount(), entriesBefore + 1);
  EXPECT_EQ(pool.UseCount(text), 2);
  EXPECT_EQ(a->RemUtf8(), b->RemUtf8());  // the very same characters
  EXPECT_EQ(a->RemWide(), b->RemWide());

  // Both pointers are taken while two users exist, so the checks after the reset show that the
  // entry was neither freed nor moved.
  const char* utf8 = b->RemUtf8();
  const char16_t* wide = b->RemWide();
  a.reset();  // one user goes: the other's pointers stay valid
  EXPECT_EQ(pool.UseCount(text), 1);
  EXPECT_EQ(b->RemUtf8(), utf8);
  EXPECT_STREQ(utf8, text.c_str());
  EXPECT_EQ(std::u16string(wide), u"pooled remark for the sharing test");

  // A clone shares the entry too; a changed remark moves to another entry.
  std::unique_ptr<TVar> clone(b->Clone());
  EXPECT_EQ(pool.UseCount(text), 2);
  clone->SetRem("another text");
  EXPECT_EQ(pool.UseCount(text), 1);
  EXPECT_EQ(pool.UseCount("another text"), 1);

  b.reset();
  clone.reset();
  EXPECT_EQ(pool.UseCount(text), 0);
  EXPECT_EQ(pool.UseCount("another text"), 0);
  EXPECT_EQ(pool.EntryCount(), entriesBefore);
}

TEST(VarRemarks, ReferenceSetFromItsOwnText) {
  TSharedVarRem rem("self");
  rem.SetUtf8(rem.Utf8());  // the text comes from the entry being replaced
  EXPECT_EQ(rem.Utf8(), "self");
  // The count must be back at one: a lost use would free the text, an extra one would keep the
  // entry for good.
  EXPECT_EQ(VarRemarkPool().UseCount("self"), 1);

  TSharedVarRem copy(rem);
  EXPECT_EQ(VarRemarkPool().UseCount("self"), 2);
  // Self-assignment must neither add a use nor drop one.
  copy = copy;
  EXPECT_EQ(VarRemarkPool().UseCount("self"), 2);
  copy.SetUnicode(QStringLiteral("other"));
  EXPECT_EQ(copy.Utf8(), "other");
  EXPECT_EQ(VarRemarkPool().UseCount("self"), 1);
  rem.Release();
  EXPECT_TRUE(rem.IsEmpty());
  EXPECT_EQ(VarRemarkPool().UseCount("self"), 0);
}

}  // namespace
