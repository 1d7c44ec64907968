/*
 * Exercises a set of named line styles: its "styles" text section, its file and binary forms, its
 * ids, searches and merging, and the choice of a default style for a new connection or bus.
 * LoadStylesText and StylesText mirror each other, so a test can write one set, read the text into
 * a second and compare the two. The plain tests build local sets, while those on SchemeStylesTest
 * fill the shared set behind SchemeLineStyles(), because ApplyDefaultStyleFor and
 * ApplyDefaultStyle take no set as an argument.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/connections/conn_test_support.h"
#include "connections/bus.h"
#include "connections/line_styles.h"
#include "scheme/macro_block.h"
#include "scheme_files/line_styles_form.h"
#include "variables/array_var.h"
#include "variables/plain_vars.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"

namespace {

// Reads a "styles" section into `styles`; the load errors go to `errors`.
bool LoadStylesText(TLineStyleHolder& styles, const std::string& text,
                    const TStructHolder* types = nullptr, QStringList* errors = nullptr) {
  // ReadLineStylesText starts with the reader already on the "styles" line, so that line is
  // fetched first. EXPECT is used because the ASSERT macros only work in functions returning void.
  TTestTextReader t(text);
  EXPECT_TRUE(t.reader.NextLine(true));
  const bool ok = ReadLineStylesText(styles, t.reader, types);
  if (errors) *errors = t.Errors();
  return ok;
}

// A style whose id is 0 gets no id in the text even when `withIds` is true; the file round trip
// below relies on this.
std::string StylesText(const TLineStyleHolder& styles, bool withIds) {
  TTestSink sink;
  EXPECT_TRUE(styles.SaveText(&sink.io, 0, withIds));
  return sink.Bytes();
}

// Keeps tests that fill the shared style set independent of the order in which they run.
class SchemeStylesTest : public ::testing::Test {
 protected:
  // The id counter is set to 0 explicitly, so ids start afresh whatever Clear does with it.
  void SetUp() override { SchemeLineStyles().Clear(); SchemeLineStyles().LastId = 0; }
  void TearDown() override { SetUp(); }
};

}  // namespace

// DefaultUse 1 marks a rule in force and 2 one that is off; DefaultTarget 1 stands for connections
// and 2 for buses. The letters narrow the rule to a variable type: "matrix double" gives "MD",
// "matrix" alone gives "M", and no letters means any type.
TEST(LineStyles, DefaultRuleWords) {
  const struct {
    const char* words;
    const char* letters;
    uint8_t use;
    uint8_t target;
  } cases[] = {
      {"default conn matrix double", "MD", 1, 1},
      {"default conn all matrix", "M", 1, 1},
      {"default conn all types", "", 1, 1},
      {"default conn all struct", "{", 1, 1},
      {"default conn int", "I", 1, 1},
      {"default bus", "", 1, 2},
      {"default conn all sorts", "", 2, 1},
      {"default elsewhere", "", 2, 1},
  };
  // The last two rows end in words the rule does not know. The style is still created, but with
  // its rule switched off (use 2) and the target left at 1.
  for (const auto& k : cases) {
    TLineStyleHolder styles;
    LoadStylesText(styles, std::string("styles\nbegin\nstyle name \"a\" ") + k.words + "\nend\n");
    ASSERT_EQ(styles.Count(), 1) << k.words;
    const TLineStyleItem* item = styles.Item(0);
    EXPECT_EQ(item->DefaultUse, k.use) << k.words;
    EXPECT_EQ(item->DefaultTarget, k.target) << k.words;
    // Letters and the second reading are checked just for rules in force; what a switched-off rule
    // keeps is left open.
    if (k.use == 1) {
      EXPECT_EQ(item->TypeLetters, k.letters) << k.words;
      // Written and read again, the rule stays.
      TLineStyleHolder again;
      LoadStylesText(again, StylesText(styles, true));
      EXPECT_EQ(again.Item(0)->TypeLetters, k.letters) << k.words;
      EXPECT_EQ(again.Item(0)->DefaultTarget, k.target) << k.words;
    }
  }
}

// The empty `types` holder makes the lookup of "X" fail. That costs the style its default rule and
// adds one error, while the load succeeds and the dot size read earlier is kept.
TEST(LineStyles, UndefinedStructureTurnsTheDefaultOff) {
  TLineStyleHolder styles;
  QStringList errors;
  TStructHolder types;
  ASSERT_TRUE(LoadStylesText(styles,
                             "styles\nbegin\nstyle name \"s\" dotsize 4 default conn struct type "
                             "\"X\" linkstyle\nend\n",
                             &types, &errors));
  ASSERT_EQ(styles.Count(), 1);
  EXPECT_EQ(styles.Item(0)->DefaultUse, 2);
  EXPECT_EQ(styles.Item(0)->Style.DotSize, 4);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0].toStdString(), "Стили связей и шин: структура \"X\" не описана");
}

TEST(LineStyles, NewIdSkipsTakenIdsAndZero) {
  TLineStyleHolder styles;
  // Adding 1 to the highest 32-bit value wraps to 0, which means "no id", so the next id is 1.
  styles.LastId = 0xFFFFFFFFu;
  EXPECT_EQ(styles.NewId(), 1u);
  styles.AddStyle("a", nullptr);
  styles.Item(0)->Id = 2;
  styles.AddStyle("b", nullptr);
  styles.Item(1)->Id = 3;
  // The counter stands at 1, and 2 and 3 are taken by the two styles, so the search goes on to 4
  // and stores it in LastId.
  EXPECT_EQ(styles.NewId(), 4u);
  EXPECT_EQ(styles.LastId, 4u);
  EXPECT_EQ(styles.IndexOfId(0), -1);
  EXPECT_EQ(styles.IndexOfId(3), 1);
}

TEST(LineStyles, SectionWithoutEndReadsEveryStyle) {
  TLineStyleHolder styles;
  // The result reports the missing "end", yet both styles read so far stay in the set.
  EXPECT_FALSE(LoadStylesText(styles, "styles\nbegin\nstyle name \"a\"\nstyle name \"b\"\n"));
  EXPECT_EQ(styles.Count(), 2);
  // An unknown word stops the section, which then counts as read.
  QStringList errors;
  EXPECT_TRUE(LoadStylesText(styles, "styles\nbegin\nstyle name \"a\"\nbogus\nend\n", nullptr,
                             &errors));
  // The count drops from 2 to 1: a load replaces the earlier contents instead of adding to them.
  EXPECT_EQ(styles.Count(), 1);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0].toStdString(),
            "Стили связей и шин: неизвестное слово в описании стилей: \"bogus\"");
}

// An unknown word inside a style is skipped with one error, and the words after it still apply.
// That differs from an unknown word between styles, which stops the section.
TEST(LineStyles, UnknownPenWordKeepsTheOthers) {
  TLineStyleHolder styles;
  QStringList errors;
  LoadStylesText(styles, "styles\nbegin\nstyle dash wobble width 3 dotsize 6\nend\n", nullptr,
                 &errors);
  ASSERT_EQ(styles.Count(), 1);
  const TLineStyleItem* item = styles.Item(0);
  // A style without a name gets a numbered one.
  EXPECT_EQ(item->Name, "Стиль 1");
  EXPECT_EQ(item->Style.Pen.Style, 1);
  EXPECT_EQ(item->Style.Pen.Width, 3);
  EXPECT_EQ(item->Style.DotSize, 6);
  // No "arrow" word: no arrows.
  EXPECT_EQ(item->Style.ArrowLength, 0);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith("Стили связей и шин: ошибка синтаксиса"))
      << errors[0].toStdString();
}

TEST(LineStyles, FileRoundTripWithoutIds) {
  TLineStyleHolder styles;
  TConnectionStyle red;
  red.Pen.Color = 255;
  red.Pen.Style = 2;
  red.DotSize = 3;
  // The quotes inside the name check that the writer escapes them and the reader restores them.
  styles.AddStyle("Красная \"1\"", &red);
  styles.AddStyle("Шина", nullptr);
  styles.Item(0)->Id = 9;
  styles.Item(0)->DefaultUse = 1;
  styles.Item(0)->TypeLetters = "MD";
  styles.Item(0)->Linked = 1;
  styles.Item(1)->DefaultUse = 1;
  styles.Item(1)->DefaultTarget = 2;
  styles.LastId = 9;
  QTemporaryDir dir;
  const QString path = dir.filePath("Styles.dat");
  ASSERT_TRUE(SaveStylesFile(styles, path));

  TLineStyleHolder back;
  LoadStylesFile(back, path, nullptr);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Item(0)->Name, "Красная \"1\"");
  EXPECT_TRUE(back.Item(0)->Style.SameAs(red));
  EXPECT_EQ(back.Item(0)->TypeLetters, "MD");
  EXPECT_EQ(back.Item(0)->Linked, 1);
  EXPECT_EQ(back.Item(1)->DefaultTarget, 2);
  // Written without ids: the styles come back with id 0, the set's last id
  // from its own line.
  EXPECT_EQ(back.Item(0)->Id, 0u);
  EXPECT_EQ(back.LastId, 9u);
  // `back` has only zero ids, so writing it with ids must give the same text as writing the
  // original without them.
  EXPECT_EQ(StylesText(back, true), StylesText(styles, false));

  // A missing file leaves the set as it was.
  LoadStylesFile(back, dir.filePath("none.dat"), nullptr);
  EXPECT_EQ(back.Count(), 2);
}

TEST(LineStyles, TextWithIdsRestoresIds) {
  TLineStyleHolder styles;
  styles.AddStyle("a", nullptr);
  // The value lies above the signed 32-bit range, so the test fails if the id is written or parsed
  // as a signed number: the text must hold 2415919104.
  styles.Item(0)->Id = 0x90000000u;
  const std::string text = StylesText(styles, true);
  EXPECT_EQ(text,
            "styles\r\n begin\r\n  style name \"a\" solid scalewidth color 0 arrow 10 2 dotsize 0 "
            "transid 2415919104\r\n end\r\n");
  TLineStyleHolder back;
  ASSERT_TRUE(LoadStylesText(back, text));
  EXPECT_EQ(back.Item(0)->Id, 0x90000000u);
  // Without a "transid" line the last id is the highest id read.
  EXPECT_EQ(back.LastId, 0x90000000u);
}

TEST(LineStyles, BinaryRoundTripAndFailureLeavesEmptySet) {
  TLineStyleHolder styles;
  TConnectionStyle s;
  s.Pen.ScaleWidth = false;
  s.Pen.Style = 5;
  styles.AddStyle("x", &s);
  // Set again on the stored item, so the test does not depend on how AddStyle treats this flag.
  styles.Item(0)->Style.Pen.ScaleWidth = false;
  styles.Item(0)->StructName = "T";
  styles.Item(0)->TypeLetters = "M{";
  styles.Item(0)->Id = 4;
  styles.LastId = 7;
  TTestSink sink;
  ASSERT_TRUE(styles.SaveBin(&sink.io));
  std::string bytes = sink.Bytes();
  TLineStyleHolder back;
  TTestSource source(bytes);
  ASSERT_TRUE(ReadLineStylesBin(back, &source.io));
  TTestSink again;
  ASSERT_TRUE(back.SaveBin(&again.io));
  // Comparing the bytes of a second save covers every saved field without naming each one.
  EXPECT_EQ(again.Bytes(), bytes);
  EXPECT_FALSE(back.Item(0)->Style.Pen.ScaleWidth);
  // The text form keeps the pen without line and the fixed width too.
  TLineStyleHolder fromText;
  LoadStylesText(fromText, StylesText(styles, true));
  EXPECT_EQ(fromText.Item(0)->Style.Pen.Style, 5);
  EXPECT_FALSE(fromText.Item(0)->Style.Pen.ScaleWidth);

  // One missing byte is enough to fail the read. `back` held a style from the earlier read, so the
  // count of 0 shows that a failed read empties the set.
  std::string cut = bytes.substr(0, bytes.size() - 1);
  TTestSource shorter(cut);
  EXPECT_FALSE(ReadLineStylesBin(back, &shorter.io));
  EXPECT_EQ(back.Count(), 0);
  // The length is passed explicitly because the text contains zero bytes, at which a plain C
  // string would end.
  std::string huge("\xFF\xFF\xFF\x7F\0\0\0\0", 8);
  TTestSource big(huge);
  EXPECT_FALSE(ReadLineStylesBin(back, &big.io));
}

// Names may repeat, and a search returns the first match. Name searches respect letter case.
TEST(LineStyles, SearchesMovesAndMerges) {
  TLineStyleHolder styles;
  TConnectionStyle wide;
  wide.Pen.Width = 6;
  styles.AddStyle("a", nullptr);
  styles.AddStyle("b", &wide);
  styles.AddStyle("a", &wide);
  EXPECT_EQ(styles.IndexOfName("a"), 0);
  EXPECT_EQ(styles.IndexOfName("A"), -1);
  // The addresses are compared: the result points at the style inside the set, not at a copy.
  EXPECT_EQ(styles.FindAppearanceByName("a"), &styles.Item(0)->Style);
  EXPECT_EQ(styles.IndexOfAppearance(&wide, false), 1);
  TConnectionStyle wideFixed = wide;
  wideFixed.Pen.ScaleWidth = false;
  EXPECT_EQ(styles.IndexOfAppearance(&wideFixed, false), -1);
  // With true as second argument the ScaleWidth difference is ignored, so the fixed-width variant
  // matches style 1; with false it matches nothing.
  EXPECT_EQ(styles.IndexOfAppearance(&wideFixed, true), 1);
  EXPECT_EQ(styles.IndexOfAppearance(nullptr, true), -1);

  // A target past the end means the last place: a, b, a becomes b, a, a.
  styles.Move(0, 99);
  QStringList names;
  styles.ListNames(names);
  EXPECT_EQ(names, (QStringList{"b", "a", "a"}));
  styles.Move(2, 0);
  names.clear();
  styles.ListNames(names);
  EXPECT_EQ(names, (QStringList{"a", "b", "a"}));

  TLineStyleHolder other;
  // This "b" looks different from the one already present but is still not added, since AddMissing
  // goes by name alone.
  other.AddStyle("b", nullptr);
  other.AddStyle("c", &wide);
  other.Item(1)->Id = 5;
  other.Item(1)->DefaultUse = 1;
  const int32_t before = styles.Count();
  styles.AddMissing(other);
  ASSERT_EQ(styles.Count(), before + 1);
  EXPECT_EQ(styles.Item(before)->Name, "c");
  // The added copy drops its id 5 and its default rule, so it cannot clash with ids or defaults
  // already in the receiving set.
  EXPECT_EQ(styles.Item(before)->Id, 0u);
  EXPECT_EQ(styles.Item(before)->DefaultUse, 2);
  styles.AddMissing(other);
  EXPECT_EQ(styles.Count(), before + 1);
}

TEST_F(SchemeStylesTest, MatrixSourcePicksTheClosestDefault) {
  TLineStyleHolder& styles = SchemeLineStyles();
  // The pen width serves as the mark of each style, so later checks can tell which one was picked.
  // The returned pointers are used after further styles are added.
  auto addDefault = [&](const std::string& name, const std::string& letters, int32_t width) {
    TConnectionStyle s;
    s.Pen.Width = width;
    TLineStyleItem* item = styles.Item(styles.AddStyle(name, &s));
    item->DefaultUse = 1;
    item->TypeLetters = letters;
    return item;
  };
  addDefault("any structure", "{", 9);
  TLineStyleItem* all = addDefault("all", "", 2);
  TLineStyleItem* matrix = addDefault("matrix", "M", 3);
  TLineStyleItem* exact = addDefault("matrix of double", "MD", 4);
  exact->Linked = 1;

  TArrayVar source("m", 2, 2, new TDoubleVar());
  TDoubleVar plain;
  const struct {
    const TVar* var;
    int32_t width;
  } steps[] = {{&source, 4}, {&plain, 2}, {nullptr, 2}};
  TPlainConnection c(nullptr);
  c.ApplyDefaultStyleFor(&source);
  EXPECT_EQ(c.Style.Pen.Width, 4);
  // Linked: the style got an id and the connection follows it.
  EXPECT_NE(exact->Id, 0u);
  EXPECT_EQ(c.LinkStyleId, exact->Id);
  EXPECT_TRUE(c.Flags & cfLinkStyle);
  for (const auto& step : steps) {
    TPlainConnection d(nullptr);
    d.ApplyDefaultStyleFor(step.var);
    EXPECT_EQ(d.Style.Pen.Width, step.width);
    // Just the style with Linked set leaves its id in the connection; the other one is copied
    // without a link.
    EXPECT_EQ(d.LinkStyleId, step.width == 4 ? exact->Id : 0u);
  }
  // Switching off the best rule each time exposes the next: width 4 gives way to 3, then 2, then
  // the connection's own 1.
  exact->DefaultUse = 2;
  TPlainConnection e(nullptr);
  e.ApplyDefaultStyleFor(&source);
  EXPECT_EQ(e.Style.Pen.Width, 3);
  matrix->DefaultUse = 2;
  TPlainConnection f(nullptr);
  f.ApplyDefaultStyleFor(&source);
  EXPECT_EQ(f.Style.Pen.Width, 2);
  all->DefaultUse = 2;
  // Never the any-structure style: the appearance stays.
  TPlainConnection g(nullptr);
  g.ApplyDefaultStyleFor(&source);
  EXPECT_EQ(g.Style.Pen.Width, 1);
}

TEST_F(SchemeStylesTest, NewBusDefault) {
  TBus bus(nullptr);
  // With no styles in the set, the bus falls back to a built-in appearance.
  bus.ApplyDefaultStyle();
  EXPECT_EQ(bus.Style.Pen.Width, 5);
  EXPECT_EQ(bus.Style.ArrowLength, 10);
  EXPECT_EQ(bus.Style.ArrowWidth, 5);
  EXPECT_EQ(bus.Style.DotSize, 0);

  TConnectionStyle s;
  s.Pen.Width = 8;
  TLineStyleItem* item = SchemeLineStyles().Item(SchemeLineStyles().AddStyle("bus", &s));
  item->DefaultUse = 1;
  // Without target 2 the rule would not be one for buses.
  item->DefaultTarget = 2;
  TBus second(nullptr);
  second.ApplyDefaultStyle();
  EXPECT_EQ(second.Style.Pen.Width, 8);
  // Linked was not set, so the bus takes the look without following the style.
  EXPECT_EQ(second.LinkStyleId, 0u);
}

// An empty name counts as no name, so the style keeps its generated one.
TEST(LineStyles, EmptyNameKeepsTheNumberedName) {
  TLineStyleHolder styles;
  LoadStylesText(styles, "styles\nbegin\nstyle name \"\" dotsize 1\nstyle name \"b\"\nend\n");
  ASSERT_EQ(styles.Count(), 2);
  EXPECT_EQ(styles.Item(0)->Name, "Стиль 1");
  EXPECT_EQ(styles.Item(1)->Name, "b");
}
