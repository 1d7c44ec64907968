// The scheme's class filters: how an option's condition judges an object's
// classes, and the "classfilters" text section (written in the user's
// order, read leniently, with the ids kept unique).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/class_filters_list.h"
#include "scheme/object_class_list.h"
#include "scheme/scheme_program_services.h"
#include "tests/common/fake_scheme_program_services.h"
#include "scheme_files/class_filters_form.h"

namespace {

TObjectClassList FilterTestClasses(std::initializer_list<int32_t> entries) {
  TObjectClassList list;
  for (int32_t e : entries) list.Add(e);
  return list;
}

TClassFilterOperation FilterLeaf(uint8_t kind, int32_t cls = -1, bool negate = false) {
  TClassFilterOperation op;
  op.Kind = kind;
  op.Class = cls;
  op.Negate = negate ? 1 : 0;
  return op;
}

TClassFilterOperation FilterGroup(uint8_t kind, std::vector<TClassFilterOperation> children,
                            bool negate = false) {
  TClassFilterOperation op = FilterLeaf(kind, -1, negate);
  op.Children = std::move(children);
  return op;
}

std::string FilterListText(TClassFiltersList& list, int32_t depth = 0) {
  TLocalMemIO out;
  out.Create(0, 256);
  EXPECT_TRUE(list.WriteText(&out, depth));
  return std::string(out.Buffer() ? out.Buffer() : "", static_cast<size_t>(out.GetPosition()));
}

// Reads the section (starting on its "classfilters" line).
bool ReadFilterListText(TClassFiltersList& list, std::string text, QStringList* errors = nullptr) {
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("t"), false);
  EXPECT_TRUE(reader.NextLine(true));
  const bool ok = ReadClassFiltersText(list, reader);
  if (errors && reader.ErrorList()) *errors = *reader.ErrorList();
  return ok;
}

using TO = TClassFilterOperation;

TEST(ClassFilterConditions, ConditionsJudgeTheClassesOfAnObject) {
  const TObjectClassList twoAndFive = FilterTestClasses({2, 5});
  const TObjectClassList none;
  const TObjectClassList onlyTwo = FilterTestClasses({2});
  struct Case {
    const char* what;
    TClassFilterOperation op;
    const TObjectClassList& classes;
    bool matches;
  } cases[] = {
      {"class held", FilterLeaf(TO::okClass, 2), twoAndFive, true},
      {"class not held", FilterLeaf(TO::okClass, 3), twoAndFive, false},
      {"negated class, no classes", FilterLeaf(TO::okClass, 7, true), none, true},
      {"class -1 never held", FilterLeaf(TO::okClass, -1), twoAndFive, false},
      {"classonly with two classes", FilterLeaf(TO::okClassOnly, 2), twoAndFive, false},
      {"classonly with just that one", FilterLeaf(TO::okClassOnly, 2), onlyTwo, true},
      {"classonly ignores negation", FilterLeaf(TO::okClassOnly, 2, true), onlyTwo, true},
      {"empty with classes", FilterLeaf(TO::okEmpty), twoAndFive, false},
      {"negated empty with classes", FilterLeaf(TO::okEmpty, -1, true), twoAndFive, true},
      {"empty without classes", FilterLeaf(TO::okEmpty), none, true},
      {"all, even negated", FilterLeaf(TO::okAll, -1, true), none, true},
      {"off never", FilterLeaf(TO::okOff), twoAndFive, false},
      {"and without children", FilterGroup(TO::okAnd, {}), none, true},
      {"or without children", FilterGroup(TO::okOr, {}), twoAndFive, false},
      {"and of both held", FilterGroup(TO::okAnd, {FilterLeaf(TO::okClass, 2), FilterLeaf(TO::okClass, 5)}),
       twoAndFive, true},
      {"and with one missing", FilterGroup(TO::okAnd, {FilterLeaf(TO::okClass, 2), FilterLeaf(TO::okClass, 4)}),
       twoAndFive, false},
      {"or with one held", FilterGroup(TO::okOr, {FilterLeaf(TO::okClass, 4), FilterLeaf(TO::okClass, 5)}),
       twoAndFive, true},
      {"negated or", FilterGroup(TO::okOr, {FilterLeaf(TO::okClass, 4), FilterLeaf(TO::okClass, 5)}, true),
       twoAndFive, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.op.Matches(c.classes), c.matches) << c.what;
}

TEST(ClassFiltersText, AListWritesInTheUsersOrderAndReadsBackTheSame) {
  TFakeSchemeProgramServices services{{.ClassesOn = true, .FiltersOn = true}};
  TClassFiltersList list;
  list.NextId = 7;
  TClassFilter& pumps = list.Filters.emplace_back();
  pumps.Name.SetUtf8("Pumps \"main\"");
  pumps.Id = 3;
  pumps.Kind = 1;
  pumps.NextOptionId = 2;
  TClassFilterOption& any = pumps.Options.emplace_back();
  any.Name.SetUtf8("Any");
  any.Id = 1;
  // The group's children in the order the user gave them: the nested
  // group first, although evaluation tries the leaf first.
  TClassFilterOperation nested = FilterGroup(TO::okAnd, {FilterLeaf(TO::okClass, 0), FilterLeaf(TO::okOff)});
  nested.Order = 0;
  TClassFilterOperation leaf = FilterLeaf(TO::okEmpty, -1, true);
  leaf.Order = 1;
  any.Condition = FilterGroup(TO::okOr, {leaf, nested});
  TClassFilterOption& unset = pumps.Options.emplace_back();
  unset.Name.SetUtf8("Unset");
  unset.Id = 2;
  TClassFilter& hidden = list.Filters.emplace_back();
  hidden.Name.SetUtf8("Hidden");
  hidden.Id = 5;
  hidden.Kind = 2;
  hidden.Hidden = true;

  const std::string expected =
      " classfilters\r\n"
      "  begin\r\n"
      "   transid 7\r\n"
      "   filter id 3 or transid 2 name \"Pumps \\\"main\\\"\"\r\n"
      "    begin\r\n"
      "     option id 1 name \"Any\"\r\n"
      "     op or\r\n"
      "      begin\r\n"
      "       op and\r\n"
      "        begin\r\n"
      "         op class id 0\r\n"
      "        end\r\n"
      "       op not empty\r\n"
      "      end\r\n"
      "     option id 2 name \"Unset\"\r\n"
      "     op off\r\n"
      "    end\r\n"
      "   filter id 5 hide single transid 0 name \"Hidden\"\r\n"
      "    begin\r\n"
      "    end\r\n"
      "  end\r\n"
      "\r\n";
  EXPECT_EQ(FilterListText(list, 1), expected);
  // After writing the cheap test comes first again for evaluation.
  EXPECT_EQ(list.Filters[0].Options[0].Condition.Children[0].Kind, TO::okEmpty);

  TClassFiltersList read;
  ASSERT_TRUE(ReadFilterListText(read, expected));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.NextId, 7);
  EXPECT_EQ(read.Filters[0].Name.GetUtf8(), "Pumps \"main\"");
  EXPECT_EQ(read.Filters[0].Kind, 1);
  EXPECT_TRUE(read.Filters[1].Hidden);
  EXPECT_EQ(read.Filters[1].Kind, 2);
  EXPECT_TRUE(read.Filters[1].Options.empty());
  const TClassFilterOperation& root = read.Filters[0].Options[0].Condition;
  ASSERT_EQ(root.Children.size(), 2u);
  EXPECT_TRUE(root.Matches(FilterTestClasses({0})));
  EXPECT_FALSE(root.Matches(TObjectClassList()));
  EXPECT_TRUE(read.Shown());
  EXPECT_EQ(FilterListText(read, 1), expected);
}

TEST(ClassFiltersText, ReadingIsLenientAndWritingNormalises) {
  TFakeSchemeProgramServices services{{.ClassesOn = true, .FiltersOn = true}};
  struct Case {
    const char* what;
    std::string condition;  // the condition lines of one option
    std::string written;    // how they come back
  } cases[] = {
      {"classonly drops not", "op not classonly id 2", "op classonly id 2"},
      {"keywords in any case", "OP Not Class ID 4", "op not class id 4"},
      {"id before a class kind is dropped", "op id 3 class", "op class id -1"},
      {"seq and its value are dropped", "op seq 5 all", "op all"},
      {"negated all stays", "op not all", "op not all"},
      {"an unknown word ends the line", "op empty junk not", "op empty"},
      {"an off child is not written",
       "op and\r\n begin\r\n op off\r\n op class id 1\r\n end",
       "op and\r\n begin\r\n  op class id 1\r\n end"},
  };
  for (const Case& c : cases) {
    TClassFiltersList list;
    const std::string text = "classfilters\r\nbegin\r\nfilter id 1 and name \"F\"\r\nbegin\r\n"
                             "option id 1 name \"O\"\r\n" +
                             c.condition + "\r\nend\r\nend\r\n";
    ASSERT_TRUE(ReadFilterListText(list, text)) << c.what;
    const std::string out = FilterListText(list, -1);
    const std::string head = "option id 1 name \"O\"\r\n";
    const size_t at = out.find(head);
    ASSERT_NE(at, std::string::npos) << c.what << out;
    std::string written = out.substr(at + head.size());
    written = written.substr(0, written.rfind("\r\nend\r\nend\r\n"));
    // Flat text keeps no indentation, so compare without blanks at line starts.
    std::string expected = c.written;
    auto flat = [](std::string s) {
      std::string r;
      bool lineStart = true;
      for (char ch : s) {
        if (lineStart && ch == ' ') continue;
        lineStart = ch == '\n';
        r += ch;
      }
      return r;
    };
    EXPECT_EQ(written, flat(expected)) << c.what;
  }
}

// A filter, option or condition line joined onto the next one ("+" at its
// end) reads on from the next line, as one line would.
TEST(ClassFiltersText, ALineJoinedOntoTheNextReadsAsOneLine) {
  TFakeSchemeProgramServices services{{.ClassesOn = true, .FiltersOn = true}};
  const struct Case {
    const char* what;
    const char* filterLine;
    const char* optionLine;
    const char* conditionLine;
  } cases[] = {
      {"one line each", "filter id 7 single name \"F\"", "option id 3 name \"O\"", "op class id 5"},
      {"filter joined", "filter +\r\nid 7 single name \"F\"", "option id 3 name \"O\"",
       "op class id 5"},
      {"option joined", "filter id 7 single name \"F\"", "option +\r\nid 3 name \"O\"",
       "op class id 5"},
      {"condition joined", "filter id 7 single name \"F\"", "option id 3 name \"O\"",
       "op +\r\nclass id 5"},
  };
  for (const Case& c : cases) {
    TClassFiltersList list;
    ASSERT_TRUE(ReadFilterListText(list, std::string("classfilters\r\nbegin\r\n") + c.filterLine +
                                             "\r\nbegin\r\n" + c.optionLine + "\r\n" +
                                             c.conditionLine + "\r\nend\r\nend\r\n"))
        << c.what;
    ASSERT_EQ(list.Count(), 1) << c.what;
    const TClassFilter& filter = list.Filters[0];
    EXPECT_EQ(filter.Id, 7) << c.what;
    EXPECT_EQ(filter.Kind, 2) << c.what;
    EXPECT_EQ(filter.Name.GetUtf8(), "F") << c.what;
    ASSERT_EQ(filter.Options.size(), 1u) << c.what;
    EXPECT_EQ(filter.Options[0].Id, 3) << c.what;
    EXPECT_EQ(filter.Options[0].Name.GetUtf8(), "O") << c.what;
    EXPECT_EQ(filter.Options[0].Condition.Kind, TO::okClass) << c.what;
    EXPECT_EQ(filter.Options[0].Condition.Class, 5) << c.what;
  }
}

TEST(ClassFiltersText, IdsStayUniqueAndDamagedSectionsEndCleanly) {
  TFakeSchemeProgramServices services{{.ClassesOn = true, .FiltersOn = true}};
  // No "transid": the next id follows the highest read; filters and options
  // without ids get fresh ones.
  TClassFiltersList list;
  ASSERT_TRUE(ReadFilterListText(list,
                           "classfilters\r\nbegin\r\nfilter id 4 name \"A\"\r\nbegin\r\n"
                           "option id 3 name \"x\"\r\nop all\r\noption name \"y\"\r\nop all\r\n"
                           "end\r\nfilter name \"B\"\r\nbegin\r\nend\r\nend\r\n"));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Filters[1].Id, 5);
  EXPECT_EQ(list.NextId, 5);
  EXPECT_EQ(list.Filters[0].Options[1].Id, 4);

  struct Case {
    const char* what;
    std::string text;
    bool ok;
    int32_t filters;
    int32_t errors;
  } cases[] = {
      {"unknown word in the section skips the rest",
       "classfilters\r\nbegin\r\nfilter id 1 name \"A\"\r\nbegin\r\nend\r\nbogus\r\n"
       "filter id 2 name \"B\"\r\nbegin\r\nend\r\nend\r\n",
       true, 1, 1},
      {"unknown word in an option block skips the block",
       "classfilters\r\nbegin\r\nfilter id 1 name \"A\"\r\nbegin\r\nwhat\r\nend\r\n"
       "filter id 2 name \"B\"\r\nbegin\r\nend\r\nend\r\n",
       true, 2, 1},
      {"text ends where an option block waits", "classfilters\r\nbegin\r\nfilter id 1\r\nbegin\r\n",
       true, 1, 0},
      {"text ends inside a group", "classfilters\r\nbegin\r\nfilter id 1\r\nbegin\r\noption id 1\r\n"
       "op and\r\nbegin\r\nop all\r\n",
       false, 1, 0},
      {"text ends before the section's end", "classfilters\r\nbegin\r\ntransid 3\r\n", false, 0, 0},
  };
  for (const Case& c : cases) {
    TClassFiltersList read;
    QStringList errors;
    EXPECT_EQ(ReadFilterListText(read, c.text, &errors), c.ok) << c.what;
    EXPECT_EQ(read.Count(), c.filters) << c.what;
    EXPECT_EQ(errors.size(), c.errors) << c.what;
  }
}

// Wherever the text ends, what was read has ids (none twice, the next ids
// above them), its conditions in evaluation order, and writes a text that
// reads back to the same text.
TEST(ClassFiltersText, ASectionCutShortStillGetsItsIdsAndOrder) {
  TFakeSchemeProgramServices services{{.ClassesOn = true, .FiltersOn = true}};
  // An option without id, then one whose "or" holds a group before a leaf.
  const std::string head =
      "classfilters\r\nbegin\r\nfilter id 2\r\nbegin\r\noption name \"x\"\r\nop all\r\n"
      "option id 1\r\nop or\r\nbegin\r\nop and\r\nbegin\r\nop all\r\nop empty\r\nend\r\n"
      "op class id 3\r\n";
  struct Case {
    const char* what;
    std::string text;
    bool ok;
    int32_t filters;
  } const cases[] = {
      {"inside an option's condition", head, false, 1},
      {"inside a group of the condition", head + "op and\r\nbegin\r\nop all\r\n", true, 1},
      {"where the option block waits", head + "end\r\n", true, 1},
      {"after a filter without ids", head + "end\r\nend\r\nfilter\r\n", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TClassFiltersList list;
    EXPECT_EQ(ReadFilterListText(list, c.text), c.ok);
    ASSERT_EQ(list.Count(), c.filters);
    std::vector<int32_t> filterIds;
    for (const TClassFilter& filter : list.Filters) {
      EXPECT_GT(filter.Id, 0);
      EXPECT_LE(filter.Id, list.NextId);
      filterIds.push_back(filter.Id);
      std::vector<int32_t> optionIds;
      for (const TClassFilterOption& option : filter.Options) {
        EXPECT_GT(option.Id, 0);
        EXPECT_LE(option.Id, filter.NextOptionId);
        optionIds.push_back(option.Id);
        const auto& children = option.Condition.Children;
        EXPECT_TRUE(std::is_sorted(children.begin(), children.end(), [](const TO& a, const TO& b) {
          return a.Children.size() < b.Children.size();
        }));
      }
      std::sort(optionIds.begin(), optionIds.end());
      EXPECT_EQ(std::adjacent_find(optionIds.begin(), optionIds.end()), optionIds.end());
    }
    std::sort(filterIds.begin(), filterIds.end());
    EXPECT_EQ(std::adjacent_find(filterIds.begin(), filterIds.end()), filterIds.end());
    ASSERT_EQ(list.Filters[0].Options.size(), 2u);
    EXPECT_EQ(list.Filters[0].Options[1].Condition.Children.front().Kind, TO::okClass);

    const std::string written = FilterListText(list);
    TClassFiltersList again;
    EXPECT_TRUE(ReadFilterListText(again, written));
    EXPECT_EQ(FilterListText(again), written);
  }
}

TEST(ClassFiltersText, GroupsNestedWithoutEndAreCutOff) {
  TFakeSchemeProgramServices services{{.ClassesOn = true, .FiltersOn = true}};
  constexpr int kLevels = 100000;
  std::string text = "classfilters\r\nbegin\r\nfilter id 1\r\nbegin\r\noption id 1\r\n";
  for (int i = 0; i < kLevels; ++i) text += "op and\r\nbegin\r\n";
  text += "op all\r\n";
  for (int i = 0; i < kLevels; ++i) text += "end\r\n";
  text += "end\r\nfilter id 2\r\nbegin\r\nend\r\nend\r\n";
  TClassFiltersList list;
  ASSERT_TRUE(ReadFilterListText(list, text));
  ASSERT_EQ(list.Count(), 2);  // reading went on behind the deep group
  int depth = 0;
  for (const TClassFilterOperation* op = &list.Filters[0].Options[0].Condition;
       !op->Children.empty(); op = &op->Children[0])
    ++depth;
  EXPECT_GT(depth, 10);
  EXPECT_LT(depth, 100);
}

TEST(ClassFiltersText, NothingIsWrittenWithoutFiltersOrWhileFiltersAreOff) {
  TFakeSchemeProgramServices services{{.ClassesOn = true, .FiltersOn = true}};
  TClassFiltersList list;
  list.NextId = 4;
  EXPECT_EQ(FilterListText(list), "");
  list.Filters.emplace_back().Id = 1;
  services.FiltersOn = false;
  EXPECT_EQ(FilterListText(list), "");
}

}  // namespace
