// User variables: unique names, the section text, the one-line form, grid
// cell texts, type names and the connection sources.

#include <gtest/gtest.h>

#include <cstring>

#include "fake_host.h"
#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "userfuncs/user_var_list.h"
#include "userfuncs/var_conn_list.h"

namespace {

using wv3::TWv3UserVarList;

// Decodes each literal as UTF-8, so text outside ASCII compares by character and not by byte.
// Lists built here are compared whole, which checks the order and the number of lines too.
QStringList Lines(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list << QString::fromUtf8(line);
  return list;
}

// Appends the names in the order given. Everything but Name keeps what AddNewVar set, so tests
// using this depend on names and positions alone.
void AddNames(TWv3UserVarList& list, std::initializer_list<const char*> names) {
  for (const char* name : names) list.AddNewVar()->Name = name;
}

// A trailing number is not simply counted up: a taken "x5" gives "x4", while "x1" with "x2" also
// taken gives "x3" and not "x0". A change to the search order shows up here first.
TEST(Wv3UserVarList, MakesUniqueNamesFromTheTrailingNumber) {
  struct Case {
    const char* Name;
    std::initializer_list<const char*> Here, Extra, Other;
    const char* Expected;
  } const cases[] = {
      {"x", {"x"}, {}, {}, "x1"},
      {"x", {"x", "x1"}, {}, {}, "x2"},
      {"x5", {"x5"}, {}, {}, "x4"},
      {"x1", {"x1", "x2"}, {}, {}, "x3"},
      {"y", {"x", "x1"}, {}, {}, "y"},     // not in use: unchanged
      {"X", {"x"}, {}, {}, "X"},           // case counts
      {"x", {}, {"x"}, {}, "x1"},          // the extra names count
      {"x3", {}, {}, {"x3", "x7"}, "x2"},  // and the other list
      {"7", {"7"}, {}, {}, "6"},
  };
  // Both lists are built anew for each case, so names of one case can't make a name of the next
  // look taken.
  for (const Case& c : cases) {
    TWv3UserVarList list, other;
    AddNames(list, c.Here);
    AddNames(other, c.Other);
    QStringList extra;
    for (const char* name : c.Extra) extra << QString::fromUtf8(name);
    // A name is in use if it stands in the list itself, in the extra names or in the other list.
    // In the "x3" case the first two are empty, the other list holds "x3" and "x7", and "x2" is
    // expected. The input name is printed on failure to tell the cases apart.
    EXPECT_EQ(list.MakeUniqueVarName(c.Name, &extra, &other), c.Expected) << c.Name;
  }
}

TEST(Wv3UserVarList, WritesANewVariableOfAComplexList) {
  TWv3UserVarList list;
  // Must be off to get the limit and step lines ("[", "]", "D", "E") into the record; the simple
  // list further down writes none of them.
  list.Simple = false;
  list.AddNewVar()->Name = "x";
  wv3::TWv3UserVar* flag = list.AddNewVar();
  flag->Name = "on";
  flag->ValueKind = 'B';
  flag->ValueFromInput = true;
  // The blanks around the text are dropped in writing: " src " becomes "V*src". The "*" in place
  // of "=" comes from ValueFromInput.
  flag->Value = " src ";
  QStringList lines;
  list.WriteSection(lines);
  // The first record shows what an untouched variable holds: value 0, limits 0 and 100, step 10,
  // end step 1. Its type line is a bare "TV", while kind 'B' is added to the letter as "TVB". A
  // list without column widths still writes its "W" line.
  EXPECT_EQ(lines, Lines({" W", " {V", "  Nx", "  TV", "  V=0", "  [=0", "  ]=100", "  D=10",
                          "  E=1", " }", " {V", "  Non", "  TVB", "  V*src", "  [=0", "  ]=100",
                          "  D=10", "  E=1", " }"}));
  // A simple list writes no limits; a matrix has no value line.
  TWv3UserVarList simple;
  wv3::TWv3UserVar* m = simple.AddNewVar();
  m->Name = "m";
  m->Type = 'M';
  simple.KeepOffered = true;
  // With this mark and the list's KeepOffered both set, the expected record has an additional "_"
  // line, which the records above lack.
  m->KeepOnNewFunction = true;
  simple.ColWidths.Add(40);
  // A negative width is written as it stands, giving "W40,-2" with no blank after the comma.
  simple.ColWidths.Add(-2);
  lines.clear();
  simple.WriteSection(lines);
  EXPECT_EQ(lines, Lines({" W40,-2", " {V", "  Nm", "  TM", "  _", " }"}));
}

// Writes a list, reads it into another and writes that again. Comparing the two texts covers all
// written parts at once; the field checks at the end make sure that the values also landed in the
// right members.
TEST(Wv3UserVarList, SectionTextReadsBack) {
  TWv3UserVarList list;
  list.Simple = false;
  list.Flags = 1;
  wv3::TWv3UserVar* a = list.AddNewVar();
  a->Name = "a b";
  a->ValueKind = '3';
  a->Value = "-0.5";
  a->MaxFromInput = true;
  // Text, not a number: a part taken from an input may hold a word, and it has to survive the
  // round trip together with its mark.
  a->Max = "top";
  a->End = "0.01";
  wv3::TWv3UserVar* t = list.AddNewVar();
  t->Name = "t";
  t->Type = '2';
  list.ColWidths.Add(7);
  QStringList lines;
  list.WriteSection(lines);
  lines << "}" << "after";  // the owner closes the section

  TWv3UserVarList back;
  // Set as in the source list, because a simple list writes no limits or steps and the two texts
  // could not match.
  back.Simple = false;
  int32_t index = 0;
  ASSERT_TRUE(back.ReadSection(lines, index, true, false));
  // Reading takes the closing "}" and leaves the index on the line behind it, here "after", so the
  // owner can go on from there.
  EXPECT_EQ(index, lines.size() - 1);
  QStringList again;
  back.WriteSection(again);
  again << "}" << "after";
  EXPECT_EQ(again, lines);
  EXPECT_EQ(back.At(0)->ValueKind, '3');
  EXPECT_TRUE(back.At(0)->MaxFromInput);
  EXPECT_EQ(back.At(1)->Type, '2');
}

// Mixes lines that set something with lines to be passed over, under varying indents. The fields
// checked below show which were taken, and none of the odd lines may make the reading fail.
TEST(Wv3UserVarList, ReadsLayoutLinesAndPartMarks) {
  const QStringList lines = Lines({
      "  BA0U+D1X-P1Q",
      "\tC1#,,\"NName, first\",TType",
      "  E+[Low,]High,\"VStart value\",Zz",
      "  TTitle ",
      "  W 10, 20",
      "  {X skipped",
      "  {V also skipped",
      "  {V",
      "   Nv",
      "   TVB",
      "   V*feed",
      "   [",
      "   ]=",
      "   Dx7",
      "   other",
      "  }",
      "  junk",
      " }",
  });
  TWv3UserVarList list;
  int32_t index = 0;
  ASSERT_TRUE(list.ReadSection(lines, index, true, true));
  // The last line closes the section, so the index ends one past the end of the list. Callers must
  // check it before reading on.
  EXPECT_EQ(index, lines.size());
  // These come from the "B" line, a letter followed by its switch: "A0" and "X-" turn off, "U+",
  // "D1" and "P1" turn on. The lone "Q" at the end does no harm.
  EXPECT_FALSE(list.ShowAdd);
  EXPECT_TRUE(list.ShowUp);
  EXPECT_TRUE(list.ShowDown);
  EXPECT_FALSE(list.ShowDelete);
  EXPECT_TRUE(list.ShowProperties);
  EXPECT_EQ(list.ColCount, 4);  // the empty item counts as a column
  // An item is a code letter followed by its title, and quotes protect a comma inside it. The
  // empty item adds no code and no title, so ColCount is 4 while there are three codes and three
  // titles; the two must not be used as one index range.
  EXPECT_EQ(list.ColCodes, "1NT");
  EXPECT_EQ(list.ColTitles, Lines({"#", "Name, first", "Type"}));
  // Cleared by the "E+" line, since the list was not changed by hand. The items behind the mark
  // begin with the letter of the caption they set; "Zz" matches none of them and is dropped.
  EXPECT_FALSE(list.Simple);
  EXPECT_EQ(list.MinCaption, QStringLiteral("Low"));
  EXPECT_EQ(list.MaxCaption, QStringLiteral("High"));
  EXPECT_EQ(list.ValueCaption, QStringLiteral("Start value"));
  EXPECT_TRUE(list.StepCaption.isEmpty());
  // The indent before the letter is skipped, but the blank after the title belongs to it and
  // stays.
  EXPECT_EQ(list.Title, QStringLiteral("Title "));
  EXPECT_EQ(list.ColWidths.ToText(), QStringLiteral("10,20"));
  // "{X skipped" and "{V also skipped" open no record; the bare "{V" does.
  ASSERT_EQ(list.Count(), 1);
  const wv3::TWv3UserVar& v = *list.At(0);
  EXPECT_EQ(v.Name, "v");
  EXPECT_EQ(v.ValueKind, 'B');
  EXPECT_TRUE(v.ValueFromInput);
  EXPECT_EQ(v.Value, "feed");
  // A "[" with nothing behind it stores an empty text in place of the default 0 and does not count
  // as an input mark. The "]=" line does the same for the upper limit.
  EXPECT_EQ(v.Min, "");
  EXPECT_FALSE(v.MinFromInput);
  EXPECT_EQ(v.Max, "");
  EXPECT_FALSE(v.MaxFromInput);
  EXPECT_TRUE(v.StepFromInput);  // any mark but "=" takes the part from an input
  EXPECT_EQ(v.Step, "7");
}

TEST(Wv3UserVarList, SectionReadingFails) {
  struct Case {
    std::initializer_list<const char*> Lines;
    int32_t VarsRead;
  } const cases[] = {
      {{"  {V", "  Nx", "  $", "}"}, 1},
      {{"  {V", "  Nx", "  }", "$"}, 1},
      {{"  {V", "  Nx"}, 1},  // the record never closes
      {{"  T x"}, 0},         // the section never closes
  };
  for (const Case& c : cases) {
    TWv3UserVarList list;
    int32_t index = 0;
    EXPECT_FALSE(list.ReadSection(Lines(c.Lines), index, true, true));
    // A failed reading is not undone. In the third case the text ends inside the record and the
    // variable is in the list all the same, so a caller has to discard the list after a false
    // answer.
    EXPECT_EQ(list.Count(), c.VarsRead);
  }
  // Without variables the records are read and dropped, the layout kept.
  TWv3UserVarList list;
  list.AddNewVar()->Name = "kept";
  int32_t index = 0;
  // With the first flag off, the lines are still parsed up to the closing brace, but "new" is not
  // added and the "W5" line sets no widths. The lines have no indent here, which is accepted too.
  EXPECT_TRUE(list.ReadSection(Lines({"{V", "Nnew", "}", "W5", "}"}), index, false, true));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0)->Name, "kept");
  EXPECT_EQ(list.ColWidths.Count, 0);
}

TEST(Wv3UserVarList, VariableLines) {
  TWv3UserVarList list;
  list.AddNewVar()->Name = "v";
  wv3::TWv3UserVar* m = list.AddNewVar();
  m->Name = "m";
  m->Type = 'M';
  QStringList lines, names;
  // The last argument chooses the leading letter: false writes "V", true writes "S". The names are
  // collected beside the lines in the same order; the call below passes null to do without them.
  list.WriteVarLines(lines, &names, false);
  // A number variable ends with its value, a matrix with its type letter, as it has no value to
  // write.
  EXPECT_EQ(lines, Lines({"V v V 0", "V m M"}));
  EXPECT_EQ(names, Lines({"v", "m"}));

  TWv3UserVarList service;
  wv3::TWv3UserVar* n = service.AddNewVar();
  n->Name = "n";
  n->ValueKind = 'B';
  n->Value = "1";
  lines.clear();
  service.WriteVarLines(lines, nullptr, true);
  EXPECT_EQ(lines, Lines({"S n VB 1"}));

  struct Case {
    const char* Text;
    bool Ok;
    char Type, Kind;
    const char* Value;
  } const cases[] = {
      {"V v V 0", true, 'V', 'D', "0"},
      {"S n VB 1", true, 'V', 'B', "1"},
      {"V \"a \"\"b\"\"\" V3", true, 'V', '3', ""},
      {"V t 1", true, '1', 'D', "0"},
      {"V x", false, 0, 0, nullptr},
      {"X a V 1", false, 0, 0, nullptr},
      {"V a Q", false, 0, 0, nullptr},
      {"V a VX 1", false, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    TWv3UserVarList read;
    EXPECT_EQ(read.ReadVarLine(c.Text), c.Ok) << c.Text;
    // The expected fields of a refused line are fillers, and there may be no variable to look at.
    if (!c.Ok) continue;
    // Stops the test here if nothing was added, because the checks below reach into the first
    // record.
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.At(0)->Type, c.Type) << c.Text;
    EXPECT_EQ(read.At(0)->ValueKind, c.Kind) << c.Text;
    EXPECT_EQ(read.At(0)->Value, c.Value) << c.Text;
  }
  TWv3UserVarList quoted;
  ASSERT_TRUE(quoted.ReadVarLine("V \"a \"\"b\"\"\" V3"));
  // Inside a quoted name a doubled quote stands for one, so the seven characters between the outer
  // quotes give the name a "b".
  EXPECT_EQ(quoted.At(0)->Name, "a \"b\"");
  TWv3UserVarList empty;
  // An empty line counts as read and adds nothing, so callers can pass blank lines through.
  EXPECT_TRUE(empty.ReadVarLine(""));
  EXPECT_EQ(empty.Count(), 0);
}

TEST(Wv3UserVarList, CellTexts) {
  wv3::TWv3UserVar var;
  var.Name = "x";
  var.Value = "2";
  wv3::TWv3UserVar fed = var;
  // Fed is a copy taken before these marks, so both share name and value. MaxFromInput stays off,
  // which is why code 'D' gives "x_min...100" with an input name on one side and a number on the
  // other.
  fed.ValueFromInput = fed.MinFromInput = fed.StepFromInput = fed.EndFromInput = true;
  struct Case {
    const wv3::TWv3UserVar* Var;
    char Code;
    int32_t Count, Row;
    uint32_t Flags;
    const char* Text;
    int32_t Align;
  } const cases[] = {
      {&var, '1', 3, 0, 0, "1", 0},
      {&var, 'I', 3, 2, 0, "2", 0},
      {&var, 'N', 3, 0, 0, "x", -1},
      {&var, 'T', 3, 0, 0, "Число", 0},
      {&var, 'V', 3, 0, 0, "2", 1},
      {&var, 'P', 3, 0, 0, "2", 1},
      {&fed, 'P', 3, 0, 0, "x", -1},
      {&fed, 'X', 3, 0, 0, "x_0", -1},
      {&var, 'D', 3, 0, 0, "0...100", 0},
      {&fed, 'D', 3, 0, 0, "x_min...100", 0},
      {&var, 'S', 3, 0, 0, "10", 0},
      {&fed, 'S', 3, 0, 1, "x_step / x_end", 0},
      {&var, 'M', 1, 0, 0, "[0]", 0},
      {&var, 'M', 2, 0, 0, "[*,0]", 0},
      {&var, 'M', 2, 1, 0, "[0,*]", 0},
      {&var, 'Q', 2, 1, 0, "?", 0},
  };
  // Rows count from 0, so code '1' shows row 0 as "1" and code 'I' shows row 2 as "2". The matrix
  // codes depend on the count: one variable gives "[0]", two give "[*,0]" and "[0,*]". Flag 1 adds
  // the end step to 'S'. An unknown code gives "?".
  for (const Case& c : cases) {
    const auto [text, align] = wv3::VarCellText(*c.Var, c.Code, c.Count, c.Row, c.Flags);
    EXPECT_EQ(text, QString::fromUtf8(c.Text)) << c.Code;
    // Names are expected with -1, values with 1 and the other texts with 0. Code 'P' changes sides
    // with its content: -1 for an input name, 1 for a value.
    EXPECT_EQ(align, c.Align) << c.Code;
  }
}

TEST(Wv3UserVarList, OrderCopiesAndInputParts) {
  TWv3UserVarList list;
  AddNames(list, {"a", "b", "c"});
  // The listed names come first in the order given, "zz" is passed over because no variable has
  // it, and "b", which is not listed, goes behind them.
  list.ApplyOrder(Lines({"c", "zz", "a"}));
  EXPECT_EQ(list.At(0)->Name, "c");
  EXPECT_EQ(list.At(1)->Name, "a");
  EXPECT_EQ(list.At(2)->Name, "b");
  // Moving records leaves their Order numbers alone, so the list counts as unnumbered until
  // Renumber is called.
  EXPECT_FALSE(list.IsNumbered());
  list.Renumber();
  EXPECT_TRUE(list.IsNumbered());
  EXPECT_FALSE(list.Exchange(1, 1));
  // With three variables the last index is 2; 3 is refused and nothing is deleted.
  EXPECT_FALSE(list.DeleteAt(3));

  list.At(0)->InUse = true;
  list.At(1)->KeepOnNewFunction = true;
  list.At(1)->Min = "5";
  TWv3UserVarList copy;
  copy.CopyVarsFrom(list, false, false);
  EXPECT_EQ(copy.At(1)->Min, "0");  // limits are not copied
  EXPECT_EQ(copy.At(2)->Order, 2);
  copy.CopyVarsFrom(list, false, true);
  // Copying into a list that already holds the three variables again gives three, not six.
  EXPECT_EQ(copy.Count(), 3);
  // Either mark is enough to stay: "c" is in use and "a" is to be kept. "b" has neither and goes.
  list.DeleteUnused();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(1)->Name, "a");

  TWv3UserVarList complex;
  complex.Simple = false;
  wv3::TWv3UserVar* v = complex.AddNewVar();
  v->Name = "v";
  v->ValueFromInput = v->StepFromInput = v->EndFromInput = true;
  v->Value = " \"q\" ";
  v->Step = " 2 ";
  QStringList names, positions, defaults, suffixes;
  // Fills four parallel lists, one entry per part fed by an input. Both positions are 0, as both
  // parts belong to the first variable.
  complex.ListInputParts(names, positions, defaults, suffixes);
  EXPECT_EQ(names, Lines({"v_0", "v_step"}));  // no end part without end steps
  EXPECT_EQ(positions, Lines({"0", "0"}));
  // The value loses its outer blanks and quotes, while the step text is passed on with its blanks.
  EXPECT_EQ(defaults, Lines({"q", " 2 "}));
  EXPECT_EQ(suffixes, Lines({"_0", "_step"}));
  complex.Flags = 1;
  complex.ListInputParts(names, positions, defaults, suffixes);
  // The same lists are passed again and hold three names, not five, so they are emptied on entry.
  // The flag brings in the end part.
  EXPECT_EQ(names.size(), 3);
}

TEST(Wv3UserVarList, TypeNamesComeFromTheTranslation) {
  wv3test::TFakeHost host;
  host.Attach();
  // Done before the translation is set and once more at the end, so that names taken from this
  // host stay within this test.
  wv3::ResetVarTypeNames();
  host.Translations[wv3::CurrentLanguageFolder()][QStringLiteral("TWv3UserVar")]["MatrType"][1] =
      QStringLiteral("Matrix");
  wv3::TWv3UserVar var;
  var.Type = 'M';
  EXPECT_EQ(wv3::VarTypeName(var), QStringLiteral("Matrix"));
  var.Type = 'V';
  var.ValueKind = '3';
  // The translation holds no entry for this type, so the built-in Russian name is used.
  EXPECT_EQ(wv3::VarTypeName(var), QStringLiteral("Логическое (три состояния)"));
  var.Type = 'Z';
  EXPECT_EQ(wv3::VarTypeName(var), QStringLiteral("?"));
  // The lookup has to release the host objects it took; one left over would be counted here.
  EXPECT_EQ(host.LiveObjects, 0);
  wv3::ResetVarTypeNames();
}

// The fake program's block names and registered names.
ZPX_WCHAR* FakeVarConnBlockName(void* block, int32_t*) {
  // A null block has no name. AddSource must cope with the null answer, which the last source
  // below provokes.
  if (!block) return nullptr;
  const QString name = QStringLiteral("Sys:B%1").arg(reinterpret_cast<uintptr_t>(block));
  // Taken from the host's allocator, because the receiver has to free it there and the host counts
  // what is left. The size is in bytes with room for the end mark: "Sys:B1" has 6 characters and
  // needs 14 bytes.
  auto* out = static_cast<ZPX_WCHAR*>(wv3::Svc.zpxAllocate(static_cast<int32_t>(name.size() + 1) * 2));
  std::memcpy(out, name.utf16(), static_cast<size_t>(name.size()) * 2);
  out[name.size()] = 0;
  return out;
}
// Knows the single pair 7 and 3, which is why the list's NameSetId is set to 7 and the named
// variable has id 3.
const char* FakeVarConnRegisteredName(int32_t set, int32_t id) {
  return set == 7 && id == 3 ? "speed" : nullptr;
}

TEST(Wv3VarConnList, RecordsSourcesAndDescribesThem) {
  wv3test::TFakeHost host;
  host.Install("zpxCreateFullBlockNameStringW", &FakeVarConnBlockName);
  host.Install("zpxGetRegisteredUserNameA", &FakeVarConnRegisteredName);
  host.Attach();
  wv3::ResetVarConnTexts();
  wv3::TWv3VarConnList list;
  list.NameSetId = 7;
  // The pointer is a mere number that the fake puts into the name; it must not be dereferenced.
  auto block = [](uintptr_t n) { return reinterpret_cast<void*>(n); };
  wv3::AddSource(list, 3, wv3::kPartMax, block(1), false);
  wv3::AddSource(list, 3, wv3::kPartMax, block(2), false);
  wv3::AddSource(list, 3, wv3::kPartValue, block(1), false);
  // Replaces the function source recorded from block 1, so the value part ends with block 2 alone.
  // For the upper limit no connection comes, and both function sources add up.
  wv3::AddSource(list, 3, wv3::kPartValue, block(2), true);   // a connection wins
  wv3::AddSource(list, 3, wv3::kPartValue, block(3), false);  // and keeps winning
  wv3::AddSource(list, 9, wv3::kPartValue, nullptr, true);    // no block name: nothing
  ASSERT_EQ(list.Items.size(), 2u);
  // Shows that each block name taken from the program was freed again.
  EXPECT_EQ(host.LiveAllocations, 0);
  // The upper limit was recorded first; sorting puts "speed" before "speed_max", and the two
  // references below rely on that.
  wv3::SortByName(list);
  const wv3::TWv3VarConn& value = *list.Items[0];
  const wv3::TWv3VarConn& max = *list.Items[1];
  EXPECT_EQ(value.Name, "speed");
  EXPECT_EQ(value.State, 1);
  EXPECT_EQ(value.Blocks, Lines({"Sys:B2"}));
  EXPECT_EQ(max.Name, "speed_max");
  EXPECT_EQ(max.State, 2);
  // One source is named, several are counted. The input name has no effect on a connection (state
  // 1); for state 2 it decides between "по (in)" and the wording with "функцией".
  EXPECT_EQ(wv3::ConnectionText(value, QStringLiteral("in")), QStringLiteral("связь от \"Sys:B2\""));
  EXPECT_EQ(wv3::ConnectionText(max, QString()), QStringLiteral("с функцией от блоков: 2"));

  wv3::TWv3VarConn three;
  three.State = 2;
  three.Blocks = Lines({"a", "b", "c"});
  EXPECT_EQ(wv3::ConnectionText(three, QStringLiteral("in")), QStringLiteral("по (in) от блоков: 3"));
  three.State = 1;
  EXPECT_EQ(wv3::ConnectionText(three, QString()), QStringLiteral("связи от блоков: 3"));
  three.Blocks = Lines({"a"});
  three.State = 2;
  EXPECT_EQ(wv3::ConnectionText(three, QStringLiteral("in")), QStringLiteral("по (in) от \"a\""));
  // State 0 has no text even with a block in the list, and state 2 has none once the list is
  // empty.
  three.State = 0;
  EXPECT_TRUE(wv3::ConnectionText(three, QStringLiteral("in")).isEmpty());
  three.State = 2;
  three.Blocks.clear();
  EXPECT_TRUE(wv3::ConnectionText(three, QStringLiteral("in")).isEmpty());
  wv3::ClearOwnedRecordList(list);
  EXPECT_TRUE(list.Items.empty());
}

}  // namespace
