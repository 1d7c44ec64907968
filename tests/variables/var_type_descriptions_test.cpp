// Type descriptions of the text format, the type chooser list, tree paths,
// and the text operations on access paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/shell_services.h"
#include "foundation/string_pairs.h"
#include "struct_test_support.h"
#include "variables/struct_holder.h"
#include "variables/type_letters.h"
#include "variables/var_paths.h"
#include "variables/var_type_descriptions.h"

namespace {

struct TParsed {
  bool ok;
  std::string letters, name, rest;
};

TParsed Parse(const std::string& line, const TStringPairs* renames = nullptr) {
  TTextSource source(line);
  EXPECT_TRUE(source.reader.NextLine(true));
  const char* cursor = nullptr;
  const std::string word = source.reader.ReadValue(cursor);
  TParsed p;
  p.letters = "unchanged";
  p.ok = ParseVarTypeDescr(source.reader, word, cursor, renames, &p.name, &p.letters);
  p.rest = source.reader.ReadValue(cursor);
  return p;
}

}  // namespace

TEST(VarTypeDescriptions, ParseVarTypeDescr) {
  const struct {
    const char* line;
    bool ok;
    const char* letters;
    const char* name;
    const char* rest;
  } cases[] = {
      {"double x", true, "D", "", "x"},
      {"matrix matrix int m", true, "MMI", "", "m"},
      {"matrix struct type \"T\" v", true, "M{", "T", "v"},
      {"MATRIX Runtime r", true, "MV", "", "r"},
      {"struct type \"a\\\"b\" s", true, "{", "a\"b", "s"},
      {"matrix widget w", false, "unchanged", "", ""},
      {"struct name \"T\"", false, "unchanged", "", ""},
      {"matrix struct type \"\" v", false, "unchanged", "", ""},
      {"matrix", false, "unchanged", "", ""},
      {"bogus x", false, "unchanged", "", ""},
  };
  for (const auto& c : cases) {
    // The caller lower-cases the first word.
    std::string line = c.line;
    for (size_t i = 0; i < line.size() && line[i] != ' '; ++i)
      line[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
    const TParsed p = Parse(line);
    EXPECT_EQ(p.ok, c.ok) << c.line;
    EXPECT_EQ(p.letters, c.letters) << c.line;
    if (c.ok) {
      EXPECT_EQ(p.name, c.name) << c.line;
      EXPECT_EQ(p.rest, c.rest) << c.line;
    }
  }
  TStringPairs renames;
  renames.AddRename("Old", "New");
  EXPECT_EQ(Parse("struct type \"Old\" s", &renames).name, "New");
  EXPECT_EQ(Parse("struct type \"Other\" s", &renames).name, "Other");

  // Nesting deeper than the variable readers accept fails rather than runs on.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "matrix ";
  EXPECT_FALSE(Parse(deep + "double d").ok);
  // Outputs may be absent.
  TTextSource source("int");
  ASSERT_TRUE(source.reader.NextLine(true));
  const char* cursor = nullptr;
  EXPECT_TRUE(ParseVarTypeDescr(source.reader, "int", cursor, nullptr, nullptr, nullptr));
}

class VarTypeListTest : public StructKinds {
 protected:
  void TearDown() override {
    SchemeStructTypes.Clear();
    StructKinds::TearDown();
  }
};

TEST_F(VarTypeListTest, FillVarTypeList) {
  auto inner = MakeStruct({{"D", "x"}}, "Inner");
  auto outer = MakeStruct({{"I", "n"}}, "Outer");
  TVar* innerField = inner->Clone();
  innerField->Name.SetUtf8("in");
  outer->AppendField(innerField);
  SchemeStructTypes.AddCopy(inner.get());
  SchemeStructTypes.AddCopy(outer.get());
  auto other = MakeStruct({{"A", "s"}}, "Other");
  SchemeStructTypes.AddCopy(other.get());

  QStringList list{"old entry"};
  FillVarTypeList(list, 0x41, "");
  EXPECT_EQ(list, (QStringList{VarTypeDisplayName('D', false), "Inner", "Outer", "Other"}));
  // No structure that uses the named type (nor the type itself).
  FillVarTypeList(list, 0x1, "Inner");
  EXPECT_EQ(list, (QStringList{"Other"}));

  VarTypeChooserTexts[0] = QStringLiteral("Матрица");
  VarTypeChooserTexts[1] = QStringLiteral("Массив");
  FillVarTypeList(list, 0x1FFE, "");
  const QStringList all{VarTypeDisplayName('D', false), VarTypeDisplayName('I', false),
                        VarTypeDisplayName('C', false), VarTypeDisplayName('H', false),
                        VarTypeDisplayName('F', false), VarTypeDisplayName('L', false),
                        VarTypeDisplayName('S', false), VarTypeDisplayName('A', false),
                        VarTypeDisplayName('V', false), "Матрица", "Массив"};
  EXPECT_EQ(list, all);
  VarTypeChooserTexts[0].clear();
  VarTypeChooserTexts[1].clear();
}

TEST_F(VarTypeListTest, VarTreeNodePath) {
  // m: a two-index matrix of structures with the field f; a: a one-index
  // array of doubles; s: a structure with the field g.
  auto element = MakeStruct({{"D", "f"}}, "E");
  auto ownedM = std::make_unique<TArrayVar>(element->Clone());
  TVar* m = ownedM.get();
  m->Name.SetUtf8("m");
  auto elementOf = [](TVar* matrix) { return static_cast<TArrayVar*>(matrix)->Element; };
  TVar* mElement = elementOf(m);
  TVar* f = static_cast<TStructVar*>(mElement)->GetField(0);

  std::unique_ptr<TVar> a(NewField("MD", "a"));
  static_cast<TArrayVar*>(a.get())->OneIndex = 1;
  auto s = MakeStruct({{"D", "g"}});
  s->Name.SetUtf8("s");

  const struct {
    std::vector<TVar*> chain;
    bool withIndices;
    const char* path;
  } cases[] = {
      {{f, mElement, m}, true, "m[0,0].f"},
      {{f, mElement, m}, false, "m[].f"},
      {{elementOf(a.get()), a.get()}, true, "a[0]"},
      {{s->GetField(0), s.get()}, true, "s.g"},
      {{s.get()}, true, "s"},
      {{}, true, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(VarTreeNodePath(c.chain, c.withIndices), c.path);
}

TEST(VarPathTexts, SplitVarPath) {
  const struct {
    const char* path;
    const char* head;
    const char* rest;
  } cases[] = {
      {"a.b.c", "a", "b.c"}, {"m[1,2].x", "m", "[1,2].x"}, {"f(x)", "f", "(x)"},
      {".x", ".x", ""},      {"abc", "abc", ""},           {"", "", ""},
      {"[1]", "[1]", ""},
  };
  for (const auto& c : cases) {
    std::string head = "?", rest = "?";
    SplitVarPath(c.path, &head, &rest);
    EXPECT_EQ(head, c.head) << c.path;
    EXPECT_EQ(rest, c.rest) << c.path;
  }
  std::string path = "a.b";
  SplitVarPath(path, &path, nullptr);  // an output may be the path itself
  EXPECT_EQ(path, "a");
}

TEST(VarPathTexts, PathStartsWithName) {
  const struct {
    const char* name;
    const char* path;
    int32_t length;
    bool result;
  } cases[] = {
      {"a", "a1", -1, false}, {"a", "a.x", -1, true}, {"a", "a[2]", -1, true},
      {"a", "a", -1, true},   {"a", "a b", -1, true}, {"ab", "a", -1, false},
      {"abc", "ab.x", 2, true}, {"a", "a)", -1, true}, {"x", "a", -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PathStartsWithName(c.name, c.path, c.length), c.result) << c.name << " " << c.path;
  EXPECT_FALSE(PathStartsWithName(nullptr, "a"));
}

TEST(VarPathTexts, EmptyBracketIndicesAndTail) {
  EXPECT_EQ(EmptyBracketIndices("m[1,2].x[3]"), "m[].x[]");
  EXPECT_EQ(EmptyBracketIndices("a[1"), "a[]");
  EXPECT_EQ(EmptyBracketIndices("plain.name"), "plain.name");
  EXPECT_EQ(EmptyBracketIndices("a[]"), "a[]");
  EXPECT_EQ(TailFrom("abcdef", 3), "cdef");
  EXPECT_EQ(TailFrom("abc", 4), "");
  EXPECT_EQ(TailFrom("abc", 3), "c");
  EXPECT_EQ(TailFrom("abc", 1), "abc");
}
