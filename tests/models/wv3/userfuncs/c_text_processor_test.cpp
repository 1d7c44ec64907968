// The C text processor: names found and replaced under the qualifier
// rules, and calls rewritten by position and by name.

#include <gtest/gtest.h>

#include "userfuncs/c_text_processor.h"

namespace {

using wv3::TCIdent;
using wv3::TCIdentList;

// The text before a name decides whether a rule counts it. In `x.a + b::a + p->a`, kCUnqualified
// takes the `a` after `->`, kCQualifiedOnly the one after `::` even across a comment, and
// kCAnyQualifier all three; the `a` after a dot is left to that last rule.
TEST(Wv3CTextProcessor, ReplacesOnlyWhatTheRuleCounts) {
  struct Case {
    const char* Text;
    const char* Name;
    int32_t Rule;
    const char* Expected;  // null: nothing replaced
  } const cases[] = {
      {"x.a + b::a + p->a", "a", wv3::kCUnqualified, "x.a + b::a + p->Z"},
      {"x.a + b:: /* c */ a + p->a", "a", wv3::kCQualifiedOnly, "x.a + b:: /* c */ Z + p->a"},
      {"x.a + b::a + p->a", "a", wv3::kCAnyQualifier, "x.Z + b::Z + p->Z"},
      {"c ? a : a", "a", wv3::kCUnqualified, "c ? Z : Z"},  // one colon qualifies nothing
      {"a2 + _a + ba + 2a", "a", wv3::kCAnyQualifier, nullptr},
      {"// a\n/* a */ \"a\" x", "a", wv3::kCAnyQualifier, nullptr},
      {"'a'", "a", wv3::kCAnyQualifier, "'Z'"},  // character literals are plain text
      {"/*/ a */ a", "a", wv3::kCAnyQualifier, "/*/ a */ Z"},
      {"\"x\\\" a\" a", "a", wv3::kCAnyQualifier, "\"x\\\" a\" Z"},
      {"a/*a*/a", "a", wv3::kCAnyQualifier, "Z/*a*/Z"},
      {"a//a\na", "a", wv3::kCAnyQualifier, "Z//a\nZ"},
      {"abc ab", "ab", wv3::kCAnyQualifier, "abc Z"},
      {"/* a", "a", wv3::kCAnyQualifier, nullptr},  // an unclosed comment runs to the end
      {"\"a", "a", wv3::kCAnyQualifier, nullptr},
      {"1 a", "1", wv3::kCAnyQualifier, "Z a"},  // a number's first digit starts a word
      {"", "a", wv3::kCAnyQualifier, nullptr},
  };
  for (const Case& c : cases) {
    std::string text = c.Text;
    // The new name comes before the searched one in the argument list. The text is edited in
    // place, and the result tells whether anything was replaced.
    EXPECT_EQ(wv3::ReplaceCIdentifier(text, "Z", c.Name, c.Rule), c.Expected != nullptr) << c.Text;
    EXPECT_EQ(text, c.Expected ? c.Expected : c.Text) << c.Text;
    // The scan gets the untouched c.Text, since `text` may have lost the name by now. It must
    // agree with the replacement on every row.
    EXPECT_EQ(wv3::ScanCTextForIdent(c.Text, c.Name, c.Rule), c.Expected != nullptr) << c.Text;
  }
}

// False here means the text was not changed, not that the name is absent: `a` occurs twice.
TEST(Wv3CTextProcessor, ReplacingANameByItselfScansNothing) {
  std::string text = "a + a";
  EXPECT_FALSE(wv3::ReplaceCIdentifier(text, "a", "a", wv3::kCAnyQualifier));
  EXPECT_EQ(text, "a + a");
}

// f listed with Replacement F and the parameters x and y (defaults x, y).
void ListF(TCIdentList& list) {
  TCIdent* f = list.Add("f");
  f->Replacement = "F";
  // The order of these adds is the order of the rewritten arguments, whatever order the call names
  // them in: `f(y=1, x = a==b)` becomes `F(a==b,1)`.
  wv3::AddCTextItemNamed(f->Params, "x");
  wv3::AddCTextItemNamed(f->Params, "y");
}

// A bare `f` takes all defaults, while `f()` fails. Commas inside parentheses do not split
// arguments, and a single `=` ends the parameter name, so `x = a==b` passes and `x == 1` does not.
TEST(Wv3CTextProcessor, NamedRewriteFillsLeftOutParameters) {
  struct Case {
    const char* Text;
    const char* Expected;  // null: the rewrite fails
  } const cases[] = {
      {"f(y = 2)", "F(Wv3_ORIGPARAM(x),2)"},
      {"f", "F(Wv3_ORIGPARAM(x),Wv3_ORIGPARAM(y))"},
      {"1+f*2", "1+F(Wv3_ORIGPARAM(x),Wv3_ORIGPARAM(y))*2"},
      {"f /* c */ (y=1, x = a==b)", "F(a==b,1)"},
      {"f(x = (1,2), y = g(3))", "F((1,2),g(3))"},
      {"f(x = 1, x = 2)", "F(2,Wv3_ORIGPARAM(y))"},  // a later argument wins
      {"s.f + f", "s.f + F(Wv3_ORIGPARAM(x),Wv3_ORIGPARAM(y))"},
      {"\"f\" // f", "\"f\" // f"},
      {"", ""},
      {"f(1)", nullptr},      // positional argument to a two-parameter function
      {"f(z = 1)", nullptr},  // no such parameter
      {"f(x == 1)", nullptr},
      {"f()", nullptr},
      {"f(x = 1", nullptr},  // unclosed call
      {"g(f(x=1)", "g(F(1,Wv3_ORIGPARAM(y))"},  // only listed calls are parsed
  };
  // One list serves all rows, so a rewrite must leave nothing behind in it; `found` is new for
  // each row.
  TCIdentList idents;
  ListF(idents);
  for (const Case& c : cases) {
    std::string text = c.Text;
    TCIdentList found;
    // Success does not require a change: the empty text and an `f` inside a string or comment
    // return true.
    EXPECT_EQ(wv3::RewriteCText(text, found, idents, wv3::kCUnqualified), c.Expected != nullptr)
        << c.Text;
    EXPECT_EQ(text, c.Expected ? c.Expected : c.Text) << c.Text;
  }
}

TEST(Wv3CTextProcessor, NestedCallsAreCollectedOuterFirst) {
  TCIdentList idents;
  TCIdent* f = idents.Add("f");
  f->Replacement = "F";
  wv3::AddCTextItemNamed(f->Params, "p");
  std::string text = "f(f(1)) + f";
  TCIdentList found;
  ASSERT_TRUE(wv3::RewriteCText(text, found, idents, wv3::kCUnqualified));
  EXPECT_EQ(text, "F(F(1)) + F(Wv3_ORIGPARAM(p))");
  ASSERT_EQ(found.Count(), 3);
  // A collected call has the names swapped against the listed identifier: Name holds the new one,
  // Replacement the old.
  EXPECT_EQ(found.At(0)->Name, "F");
  EXPECT_EQ(found.At(0)->Replacement, "f");
  // The outer entry comes first in the list, yet its value already holds the rewritten inner call.
  EXPECT_EQ((*found.At(0)->Params)[0]->Value, "F(1)");
  EXPECT_FALSE((*found.At(0)->Params)[0]->Defaulted);
  EXPECT_EQ((*found.At(1)->Params)[0]->Value, "1");
  EXPECT_TRUE((*found.At(2)->Params)[0]->Defaulted);
  // The listed identifier keeps its own defaults.
  EXPECT_EQ((*f->Params)[0]->Value, "p");
  // Two calls supplied a value for p, but the listed p is still marked as defaulted. If they
  // changed it, the bare `f` at the end could not become `F(Wv3_ORIGPARAM(p))`.
  EXPECT_TRUE((*f->Params)[0]->Defaulted);
}

TEST(Wv3CTextProcessor, PositionalRewriteFollowsParameterIndexes) {
  TCIdentList idents;
  TCIdent* g = idents.Add("g");
  // Index is the argument's position in the source call; the order of adding is its position in
  // the result. For `g( a , b )`, v takes argument 1 and w argument 0, which gives `g(b,a)`.
  wv3::AddCTextItemNamed(g->Params, "v")->Index = 1;
  wv3::AddCTextItemNamed(g->Params, "w")->Index = 0;
  struct Case {
    const char* Text;
    const char* Expected;  // null: fails, text unchanged
  } const cases[] = {
      {"g( a , b )", "g(b,a)"},
      {"g(a)", "g(Wv3_ORIGPARAM(v),a)"},
      {"y = g(g(1,2), 3) ;", "y = g(3,g(2,1)) ;"},
      {"g(a /* , */, (b, c))", "g((b, c),a /* , */)"},
      {"g", nullptr},         // a listed name without a call
      {"g(1,2,3)", nullptr},  // more arguments than parameters
      {"h(1)", nullptr},      // nothing to rewrite
      {"g(1) + g", nullptr},  // one failure leaves the whole text
  };
  for (const Case& c : cases) {
    std::string text = c.Text;
    // Unlike RewriteCText, this returns false when the text holds no listed call, so false alone
    // does not mean a malformed call.
    EXPECT_EQ(wv3::RemapCCallArguments(text, idents, wv3::kCAnyQualifier), c.Expected != nullptr)
        << c.Text;
    // In `g(1) + g` the first call is valid by itself, so its rewrite must not reach the text
    // before the rest has passed.
    EXPECT_EQ(text, c.Expected ? c.Expected : c.Text) << c.Text;
  }
}

TEST(Wv3CTextProcessor, DeeplyNestedCallsFailInsteadOfExhaustingTheStack) {
  TCIdentList idents;
  wv3::AddCTextItemNamed(idents.Add("f")->Params, "p");
  // Depth 2 gives `f(f(1))`.
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "f(";
    return text + "1" + std::string(static_cast<size_t>(depth), ')');
  };
  std::string shallow = nested(200);
  TCIdentList found;
  EXPECT_TRUE(wv3::RewriteCText(shallow, found, idents, wv3::kCAnyQualifier));
  // One entry is collected per nesting level.
  EXPECT_EQ(found.Count(), 200);
  // The depth limit itself is not pinned: 200 levels must pass and 10000 must fail.
  const std::string deep = nested(10000);
  std::string text = deep;
  EXPECT_FALSE(wv3::RewriteCText(text, found, idents, wv3::kCAnyQualifier));
  EXPECT_EQ(text, deep);
  // `text` still equals `deep` after the failed rewrite, so the positional rewrite meets the same
  // nesting.
  EXPECT_FALSE(wv3::RemapCCallArguments(text, idents, wv3::kCAnyQualifier));
}

TEST(Wv3CTextProcessor, FindsNothingInAnEmptyText) {
  EXPECT_FALSE(wv3::ScanCTextForIdent("", "a", wv3::kCAnyQualifier));
  // An empty name matches nowhere, rather than at every position.
  EXPECT_FALSE(wv3::ScanCTextForIdent("a", "", wv3::kCAnyQualifier));
  EXPECT_TRUE(wv3::ScanCTextForIdent("p->a", "a", wv3::kCUnqualified));
  EXPECT_FALSE(wv3::ScanCTextForIdent("p.a", "a", wv3::kCUnqualified));
}

}  // namespace
