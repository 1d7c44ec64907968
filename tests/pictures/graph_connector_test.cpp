// Variable connectors: binding plain and "$" names, reading through them,
// conditions and their operands, colour bindings, and a subscription whose
// holder block is gone.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "picture_test_items.h"
#include "pictures/color_connection.h"
#include "pictures/graph_boolean_connector.h"
#include "pictures/graph_connector.h"
#include "foundation/text_file_stack.h"
#include "scheme/dyn_vars.h"
#include "scheme/macro_block.h"
#include "tests/scheme/scheme_test_support.h"

namespace {

// root > S > B; B has a double x, an integer n and a string s.
struct TConnectorTree {
  TConnectorTree() {
    // `limit` gets no value in any test and so reads as 0, which several conditions below rely on.
    // `s` and `b` are handed to their owner blocks when created; this struct deletes neither.
    AddPictureTestVars(*b, {{"x", 'D'}, {"n", 'I'}, {"s", 'A'}, {"limit", 'I'}});
  }
  TFakeSchemeProgramServices program;
  TMacroBlock root{nullptr, "root", false};
  TMacroBlock* s = new TMacroBlock(&root, "S", false);
  TBlock* b = new TBlock(s, "B");
};

TEST(GraphConnectorTest, PlainNamesBindToTheBlocksVariables) {
  TConnectorTree t;
  SetPictureTestValue(*t.b, "x", "2.7");
  TGraphConnector c;
  c.Name = "x";
  c.Bind(t.b);
  ASSERT_TRUE(c.Bound);
  EXPECT_EQ(c.TypeLetter(), 'D');
  EXPECT_DOUBLE_EQ(c.ReadDouble(t.b), 2.7);
  // The second argument is the number of decimals: 2.7 with two of them gives 2.70.
  EXPECT_EQ(c.ValueText(t.b, 2), "2.70");

  TGraphConnector missing;
  missing.Name = "nothing";
  missing.Bind(t.b);
  EXPECT_FALSE(missing.Bound);
  // An unbound connector can be read without a check: it gives 0 as a number, 0 as a type letter
  // and an empty text.
  EXPECT_EQ(missing.ReadInt(t.b), 0);
  EXPECT_EQ(missing.TypeLetter(), 0);
  EXPECT_EQ(missing.ValueText(t.b, -1), "");

  // Binding to no block undoes the earlier binding instead of keeping it.
  c.Bind(nullptr);
  EXPECT_FALSE(c.Bound);
}

TEST(GraphConnectorTest, DollarNamesSubscribeWhereTheirPrefixSays) {
  TConnectorTree t;
  // One name on three blocks with different values, so the number read tells which block answered:
  // 5 for B, 6 for S and 7 for the root.
  ASSERT_NE(t.b->CreateDynamicVar(t.b, "speed", "D", false, "5"), nullptr);
  ASSERT_NE(t.root.CreateDynamicVar(&t.root, "speed", "D", false, "7"), nullptr);
  ASSERT_NE(t.s->CreateDynamicVar(t.s, "speed", "D", false, "6"), nullptr);
  struct Case {
    const char* name;
    bool bound;
    double value;
  } cases[] = {
      {"$DYN.speed", true, 5},     {"$DYNAMIC.speed", true, 5},  // only the start counts
      {"$PARENT.speed", true, 6},  {"$SEARCH.speed", true, 6},
      {"$ROOT.speed", true, 7},    {"$DYN", false, 0},           // no dot
  };
  // `$SEARCH` finds 6, not 5, so the search passes over the block's own variable and begins with
  // the one above it. Without a dot there is no variable name, and the connector stays unbound.
  for (const Case& c : cases) {
    TGraphConnector connector;
    connector.Name = c.name;
    connector.Bind(t.b);
    EXPECT_EQ(connector.Bound, c.bound) << c.name;
    EXPECT_DOUBLE_EQ(connector.ReadDouble(t.b), c.value) << c.name;
  }
  // Every connector released its subscription when it went.
  EXPECT_EQ(t.b->DynRequests()->Count(), 0);
}

TEST(GraphConnectorTest, SubscriptionToAMissingVariableIsBoundAndReadsZero) {
  TConnectorTree t;
  TGraphConnector c;
  c.Name = "$DYN.later";
  c.Bind(t.b);
  // For a `$` name, bound means subscribed, not that the variable exists. Once it is created, the
  // same connector reads 42 and learns its type without another `Bind`.
  EXPECT_TRUE(c.Bound);
  EXPECT_EQ(c.ReadDouble(t.b), 0.0);
  ASSERT_NE(t.b->CreateDynamicVar(t.b, "later", "I", false, "42"), nullptr);
  EXPECT_EQ(c.ReadInt(t.b), 42);
  EXPECT_EQ(c.TypeLetter(), 'I');
}

TEST(GraphConnectorTest, SubscriptionOfADeletedHolderIsForgottenNotRead) {
  auto t = std::make_unique<TConnectorTree>();
  TGraphConnector c;
  c.Name = "$PARENT.v";
  // The variable lives on S, the block above, so deleting B removes only the holder of the
  // subscription and not the value.
  ASSERT_NE(t->s->CreateDynamicVar(t->s, "v", "I", false, "3"), nullptr);
  c.Bind(t->b);
  ASSERT_EQ(c.ReadInt(t->b), 3);
  delete t->b;  // the holder goes, and its subscriptions with it
  t->b = nullptr;
  // The connector has not been told about the deletion; it has to find out for itself that its
  // request is gone before reading through it.
  EXPECT_EQ(c.ReadInt(nullptr), 0);
  EXPECT_EQ(c.TypeLetter(), 0);
  c.Unbind();  // nothing is released through the dead pointer
  EXPECT_EQ(c.DynRequest, nullptr);
  EXPECT_FALSE(c.Bound);
}

TEST(GraphConnectorTest, CopiesCarryTheNameOnly) {
  TConnectorTree t;
  TGraphConnector c;
  c.Name = "x";
  c.Bind(t.b);
  // The copy shares neither the binding nor a subscription and has to be bound itself before it
  // reads anything. `SameAs` therefore compares names and ignores whether either side is bound.
  TGraphConnector copy(c);
  EXPECT_EQ(copy.Name, "x");
  EXPECT_FALSE(copy.Bound);
  TGraphConnector other;
  other.Name = "X";
  EXPECT_FALSE(other.SameAs(c));  // letter case counts
  EXPECT_TRUE(copy.SameAs(c));
}

TEST(GraphBooleanConnectorTest, SetOperandTellsConstantsFromVariables) {
  TGraphBooleanConnector condition;
  struct Case {
    const char* text;
    double constant;
    const char* variable;
  } cases[] = {{" -3.5 ", -3.5, ""}, {".5", 0.5, ""}, {"+2", 2, ""}, {"limit", 0, "limit"},
               {"", 0, ""}};
  for (const Case& c : cases) {
    // Both fields start with leftovers, so each case also shows that the unused one is cleared: a
    // number empties the name, and a name sets the constant to 0. Blanks around the text are
    // ignored.
    condition.OperandVar.Name = "old";
    condition.Constant = 9;
    condition.SetOperand(c.text);
    EXPECT_DOUBLE_EQ(condition.Constant, c.constant) << c.text;
    EXPECT_EQ(condition.OperandVar.Name, c.variable) << c.text;
  }
}

TEST(GraphBooleanConnectorTest, EvaluateComparesByTheVariablesType) {
  TConnectorTree t;
  SetPictureTestValue(*t.b, "x", "0.1");
  SetPictureTestValue(*t.b, "n", "0");
  // Relations 0 and 1 look at the low byte: 256 leaves 0 and is false, 257 leaves 1 and is true.
  // With an integer variable the operand is cut to an integer, so 3 is compared with 3 rather than
  // 3.9. Relations 5 and 7 hold for equal values, 3 does not.
  struct Case {
    const char* var;
    const char* value;
    uint8_t relation;
    const char* operand;
    bool expected;
  } cases[] = {
      {"x", "0.1", 2, "0.1", true},   // doubles, within the tolerance
      {"n", "0", 2, "0.1", true},     // integers: 0 against trunc(0.1) = 0
      {"n", "256", 0, "", false},     // only the low 8 bits count
      {"n", "257", 0, "", true},
      {"n", "256", 1, "", true},      // "false"
      {"n", "-1", 6, "unbound", true},  // an unbound operand variable is 0
      {"n", "5", 4, "limit", true},   // limit is 0
      {"x", "2", 5, "2", true},
      {"x", "2", 3, "2", false},
      {"n", "3", 7, "3.9", true},
  };
  for (const Case& c : cases) {
    SetPictureTestValue(*t.b, c.var, c.value);
    TGraphBooleanConnector condition;
    condition.Var.Name = c.var;
    condition.Relation = c.relation;
    condition.SetOperand(c.operand);
    condition.Bind(t.b);
    // The fallback passed in is the opposite of the expected answer, so a condition that wrongly
    // took itself for unbound would fail.
    EXPECT_EQ(condition.Evaluate(t.b, !c.expected), c.expected)
        << c.var << "=" << c.value << " rel " << int(c.relation) << " " << c.operand;
  }
  TGraphBooleanConnector unbound;
  unbound.Var.Name = "none";
  unbound.Bind(t.b);
  // With no variable to test, the caller's fallback is the answer, whichever it is.
  EXPECT_TRUE(unbound.Evaluate(t.b, true));
  EXPECT_FALSE(unbound.Evaluate(t.b, false));
}

TEST(GraphBooleanConnectorTest, ComparisonsWithNaNAreFalse) {
  TConnectorTree t;
  SetPictureTestValue(*t.b, "x", "nan");
  TGraphBooleanConnector condition;
  condition.Var.Name = "x";
  condition.Bind(t.b);
  // The test needs a real NaN in the variable; where the text is not read as one, it is skipped
  // rather than failed.
  if (!std::isnan(condition.Var.ReadDouble(t.b))) GTEST_SKIP() << "no NaN text for doubles";
  // Opposite relations must both be false here, so none of them can be worked out by negating
  // another. The fallback is true, so each false comes from a comparison.
  for (uint8_t relation : {2, 3, 4, 5, 6, 7}) {
    condition.Relation = relation;
    EXPECT_FALSE(condition.Evaluate(t.b, true)) << int(relation);
  }
}

TEST(GraphBooleanConnectorTest, TextFormAndComparison) {
  TGraphBooleanConnector condition;
  // Without a variable name there is no condition, and nothing is written, not even the keyword.
  EXPECT_EQ(condition.ToText("showvar"), "");
  condition.Var.Name = "a\"b";
  // Quotes inside a name are escaped with a backslash. Relation 0 is the default and adds no word,
  // while 1 adds `false`.
  EXPECT_EQ(condition.ToText("showvar"), "showvar \"a\\\"b\"");
  condition.Relation = 1;
  EXPECT_EQ(condition.ToText("showvar"), "showvar \"a\\\"b\" false");
  condition.Relation = 4;
  condition.SetOperand("1.5");
  EXPECT_EQ(condition.ToText("showvar"), "showvar \"a\\\"b\" greater 1.5");
  condition.SetOperand("  limit ");
  EXPECT_EQ(condition.OperandText(), "limit");
  std::string line;
  EXPECT_TRUE(condition.AppendText(line, "altcolvar", false));
  EXPECT_EQ(line, "altcolvar \"a\\\"b\" greater limit");

  TGraphBooleanConnector other;
  other.CopyFrom(condition);
  EXPECT_TRUE(other.SameAs(condition));
  other.SetOperand("limit2");
  // The operand takes part in the comparison as long as the relation uses it.
  EXPECT_FALSE(other.SameAs(condition));
  // Relations 0 and 1 ignore the operand.
  other.Relation = condition.Relation = 1;
  EXPECT_TRUE(other.SameAs(condition));
}

TEST(ColorConnectionTest, ColourVariableAndAlternativeCondition) {
  TConnectorTree t;
  SetPictureTestValue(*t.b, "n", "255");
  TColorConnection colour;
  colour.AltColor = 0x00FF00;
  colour.AltCondition.Var.Name = "limit";
  colour.AltCondition.Relation = 1;  // true while limit is 0
  colour.Bind(t.b);
  // Goes in as the item's own colour and comes back as the one to draw with.
  uint32_t value = 0x123456;
  colour.Evaluate(t.b, value, true);
  EXPECT_EQ(value, 0x00FF00u);  // the condition alone replaces the own colour
  EXPECT_TRUE(colour.Applied);
  // No colour variable is bound, so this is not the colour returned above but 0xFFFFFF.
  EXPECT_EQ(colour.LastColor, 0xFFFFFFu);

  colour.ColorVar.Name = "n";
  colour.AltCondition.Relation = 0;  // true while limit is set: false now
  // Names are looked up only when binding, so a changed name has no effect until this call. The
  // condition is now false because `limit` is 0, and the colour comes from `n`.
  colour.Bind(t.b);
  value = 0x123456;
  colour.Evaluate(t.b, value, true);
  EXPECT_EQ(value, 255u);
  // `Evaluate` stored the 255 it read, and the change to 254 is measured against that.
  EXPECT_FALSE(colour.VarsChanged(t.b));
  SetPictureTestValue(*t.b, "n", "254");
  EXPECT_TRUE(colour.VarsChanged(t.b));
  // The text begins with a blank so it can be appended to an item line. The colour is decimal:
  // 0x00FF00 is 65280.
  EXPECT_EQ(colour.ToText(), " colorvar \"n\" altcolvar \"limit\" altcol 65280");

  // The caller owns the clone, hence the `unique_ptr`. Like a copied connector, it starts unbound.
  std::unique_ptr<TColorConnection> copy(colour.Clone());
  EXPECT_TRUE(copy->SameAs(colour));
  EXPECT_FALSE(copy->ColorVar.Bound);
}

}  // namespace

namespace {

// Reads the words of one item line through the condition, as an item's
// LoadText does; the words it does not take are returned.
std::vector<std::string> ReadConditionLine(TGraphBooleanConnector& condition, const char* text) {
  // The reader works on this copy through a pointer and a length, so the string must outlive it.
  std::string buffer = text;
  TTextFileStack reader;
  reader.OpenBuffer(buffer.data(), static_cast<int32_t>(buffer.size()), "test", false);
  std::vector<std::string> others;
  if (!reader.NextLine(true)) return others;
  // A null cursor makes the first `ReadWord` start at the beginning of the line; each later call
  // goes on from where the last one stopped.
  const char* cursor = nullptr;
  for (;;) {
    const std::string word = reader.ReadWord(cursor);
    if (word.empty()) break;
    bool consumed = false;
    // The condition may read on from the cursor by itself: at `showvar` it takes the name too, and
    // at `equ` the operand. Those words never come back to this loop, so only foreign ones are
    // collected.
    EXPECT_TRUE(condition.ReadWord(consumed, reader, word, cursor, "showvar"));
    if (!consumed) others.push_back(word);
  }
  return others;
}

TEST(GraphBooleanConnectorTest, ReadsItsWordsAnywhereOnTheLine) {
  TGraphBooleanConnector condition;
  EXPECT_EQ(ReadConditionLine(condition, "rect showvar \"a \\\"b\\\"\" equ 0.5 solid"),
            (std::vector<std::string>{"rect", "solid"}));
  EXPECT_EQ(condition.Var.Name, "a \"b\"");
  EXPECT_EQ(condition.Relation, 2);
  EXPECT_DOUBLE_EQ(condition.Constant, 0.5);

  // The keyword resets a relation read before it.
  TGraphBooleanConnector late;
  // `less limit` is taken first and sets a relation and an operand; `showvar` then starts the
  // condition afresh and drops both. Relation words count only after the keyword, as `false` does
  // in the next case.
  ReadConditionLine(late, "less limit showvar v");
  EXPECT_EQ(late.Relation, 0);
  EXPECT_EQ(late.OperandVar.Name, "");
  TGraphBooleanConnector negated;
  ReadConditionLine(negated, "showvar v false");
  EXPECT_EQ(negated.Relation, 1);
  EXPECT_EQ(negated.ToText("showvar"), "showvar \"v\" false");
}

}  // namespace
