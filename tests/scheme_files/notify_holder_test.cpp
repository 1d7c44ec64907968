/*
 * Checks a list that pairs variables with control variables: lookup by variable path, comparison
 * of lists, and the text and binary forms. ReadAutoSection feeds the lines after "auto" to the
 * text reader and hands back its errors, and NotifyTestVar builds the variables of the block that
 * pairs are checked against. Both readers replace what the holder held before, which several tests
 * prove by putting a stale pair in first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/block.h"
#include "scheme/notify_holder.h"
#include "scheme_files/auto_connections_form.h"
#include "tests/scheme/scheme_test_support.h"
#include "variables/struct_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var_factory.h"

namespace {

// `dir` is a direction letter such as 'I' for an input; 0 leaves the variable neither input nor
// output.
TVar* NotifyTestVar(char letter, const char* name, uint8_t dir) {
  // Registered before the call below, which looks up the kind by its letter.
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// Reads `text` (the lines after "auto") into the holder; the error list.
QStringList ReadAutoSection(TNotifyHolder& holder, const std::string& text, TBlock* block,
                            int32_t* result = nullptr) {
  // OpenBuffer takes a writable pointer, so the text is copied. The copy is declared before the
  // reader and thus outlives it.
  std::string copy = text;
  TTextFileStack reader;
  reader.OpenBuffer(copy.data(), static_cast<int32_t>(copy.size()), QStringLiteral("t"), false);
  const int32_t r = ReadAutoConnectionsText(holder, reader, ":B", block);
  if (result) *result = r;
  // The list may be absent when nothing was reported. It is returned by value because the reader
  // ends with this function.
  return reader.ErrorList() ? *reader.ErrorList() : QStringList();
}

TEST(NotifyHolderTest, ControlForVarUsesTheTopLevelName) {
  TNotifyHolder holder;
  holder.Add("x", "cx");
  holder.Add("y", "cy");
  // The path is cut at the first '.', '(' or '[', so each of these is looked up as "x".
  for (const char* path : {"x", "x.a[1]", "x(2)", "x[3]"}) {
    SCOPED_TRACE(path);
    ASSERT_NE(holder.FindControlChars(path), nullptr);
    EXPECT_STREQ(holder.FindControlChars(path), "cx");
  }
  EXPECT_EQ(holder.ControlForVar("x(2)"), "cx");
  EXPECT_EQ(holder.ControlForVar("y.a[1]"), "cy");
  // The whole top-level name must match: "xx" does not find "x".
  EXPECT_EQ(holder.FindControlChars("xx"), nullptr);
  EXPECT_EQ(holder.FindControlChars(""), nullptr);
  // A missing pair gives an empty string here, whereas FindControlChars returns null.
  EXPECT_EQ(holder.ControlForVar("z"), "");
}

TEST(NotifyHolderTest, ElementsComparisonsAndDeletion) {
  TNotifyHolder a;
  a.AddElement("x", "cx");
  a.AddElement("y", "cy");
  TNotifyHolder b;
  b.AddElement("y", "cy");
  EXPECT_TRUE(a.ContainsAll(&b));
  EXPECT_FALSE(b.ContainsAll(&a));
  EXPECT_TRUE(a.ContainsAll(nullptr));
  EXPECT_FALSE(a.Equals(b));
  // True although `a` has a pair that `b` lacks, so this is a looser test than Equals. A null list
  // counts as an empty one.
  EXPECT_TRUE(SameAutoConnections(&a, &b));
  EXPECT_TRUE(SameAutoConnections(nullptr, nullptr));
  TNotifyHolder empty;
  EXPECT_TRUE(SameAutoConnections(nullptr, &empty));
  EXPECT_FALSE(SameAutoConnections(nullptr, &b));
  // An index out of range gives an empty element from GetElement and null from Item.
  EXPECT_EQ(a.GetElement(5).Var, "");
  EXPECT_EQ(a.Item(-1), nullptr);
  a.Delete(7);  // out of range: nothing
  a.Delete(0);
  EXPECT_TRUE(a.Equals(b));
  TNotifyHolder c;
  c.Assign(a);
  EXPECT_TRUE(c.Contains("y", "cy"));
  // Contains needs both halves of the pair to match.
  EXPECT_FALSE(c.Contains("y", "cx"));
}

TEST(NotifyHolderTest, TextFormRoundTripsAndKeepsEscapes) {
  TNotifyHolder holder;
  holder.Add("in 1", "c\"q\"");
  holder.Add("b", "d");
  TLocalMemIO out;
  out.Create(0, 256);
  ASSERT_TRUE(holder.SaveText(&out, 1));
  const std::string text(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  EXPECT_EQ(text,
            " auto\r\n  begin\r\n   var \"in 1\" ctrl \"c\\\"q\\\"\"\r\n   var \"b\" ctrl \"d\"\r\n"
            "  end\r\n");
  TNotifyHolder back;
  int32_t result = -1;
  // Drops the "auto" line, since the reading function expects to start at "begin".
  const std::string afterAuto = text.substr(text.find('\n') + 1);
  EXPECT_TRUE(ReadAutoSection(back, afterAuto, nullptr, &result).isEmpty());
  // A result of 1 means the closing "end" was reached. With a null block the names are not checked
  // against any variables.
  EXPECT_EQ(result, 1);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.At(0).Var, "in 1");
  EXPECT_EQ(back.At(0).Ctrl, "c\"q\"");
  EXPECT_EQ(back.At(1).Ctrl, "d");
}

TEST(NotifyHolderTest, ReadTextChecksPairsAgainstTheBlock) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  // Three variables cover the checks: "u" is an input, "k" has no direction, and "c" is of the
  // kind accepted as a control.
  auto* vars = new TStructVar();
  vars->AppendField(NotifyTestVar('D', "u", 'I'));
  vars->AppendField(NotifyTestVar('D', "k", 0));
  vars->AppendField(NotifyTestVar('S', "c", 0));
  block.SetVarStruct(vars, nullptr, nullptr, true);

  struct Case {
    const char* line;
    int32_t count;
    const char* error;  // a text the single error contains, or null
  };
  // The order of the two words is free. The variable must exist and be an input or output, and the
  // control must exist and be of a fitting kind: "c" passes and "k" is refused.
  const Case cases[] = {
      {"var \"u\"", 0, nullptr},                        // no ctrl: nothing
      {"var \"u\" ctrl \"c\"", 1, nullptr},
      {"ctrl \"c\" var \"u\"", 1, nullptr},
      {"var \"k\" ctrl \"c\"", 0, "не является входом или выходом"},
      {"var \"zz\" ctrl \"c\"", 0, "\"zz\" отсутствует"},
      {"var \"u\" ctrl \"zz\"", 0, "\"zz\" отсутствует"},
      {"var \"u\" ctrl \"k\"", 0, "служебная переменная \"u\" несоответствующего типа"},
      {"var \"u\" what \"c\"", 0, "ошибка синтаксиса"},
      {"other", 0, "ошибка синтаксиса"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TNotifyHolder holder;
    holder.Add("old", "stale");
    int32_t result = -1;
    const QStringList errors =
        ReadAutoSection(holder, std::string("begin\n") + c.line + "\nend\n", &block, &result);
    // A refused pair does not fail the section: the error is reported, the pair is left out and
    // reading goes on to "end".
    EXPECT_EQ(result, 1);
    EXPECT_EQ(holder.Count(), c.count);
    if (c.error) {
      ASSERT_EQ(errors.size(), 1);
      EXPECT_TRUE(errors.at(0).contains(QString::fromUtf8(c.error))) << errors.at(0).toStdString();
      EXPECT_TRUE(errors.at(0).startsWith(":B")) << errors.at(0).toStdString();
    } else {
      EXPECT_TRUE(errors.isEmpty());
    }
  }
  TNotifyHolder holder;
  int32_t result = -1;
  ReadAutoSection(holder, "begin\nvar \"u\" ctrl \"c\"\n", &block, &result);
  EXPECT_EQ(result, 0);  // the input ended before "end"
  // The pair read before the text ran out is kept, unlike in the binary form, where a failed read
  // leaves the holder empty.
  EXPECT_EQ(holder.Count(), 1);
}

TEST(NotifyHolderTest, BinaryFormRoundTripsAndRejectsDamagedCounts) {
  TNotifyHolder holder;
  holder.Add("a", "b");
  holder.Add("cc", "");
  TLocalMemIO out;
  out.Create(0, 64);
  ASSERT_TRUE(holder.SaveBin(&out));
  const int32_t size = out.GetPosition();
  // A 4-byte count, then each string as a 4-byte length and its bytes without a terminator: 4 + 10
  // + 10 = 24.
  EXPECT_EQ(size, 4 + (4 + 1 + 4 + 1) + (4 + 2 + 4));

  TLocalMemIO in;
  in.Attach(out.Buffer(), size);
  TNotifyHolder back;
  back.Add("x", "y");
  ASSERT_TRUE(ReadAutoConnectionsBin(back, &in));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.At(1).Var, "cc");
  EXPECT_EQ(back.At(1).Ctrl, "");

  const struct {
    // The buffer holds just the count, so 0 is a complete empty list while the huge value promises
    // elements that are not there.
    int32_t count;
    bool ok;
  } counts[] = {{0, true}, {-1, false}, {0x7fffffff, false}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c.count);
    int32_t bytes = c.count;
    TLocalMemIO damaged;
    damaged.Attach(&bytes, 4);
    TNotifyHolder target;
    target.Add("x", "y");
    EXPECT_EQ(ReadAutoConnectionsBin(target, &damaged), c.ok);
    // The old pair is gone in all three cases, whether the read succeeded or failed.
    EXPECT_EQ(target.Count(), 0);
  }
  // A truncated element fails and leaves nothing behind.
  TLocalMemIO cut;
  // 21 of the 24 bytes remain, which cuts into the length of the last, empty string. The first
  // pair is intact but is dropped as well.
  cut.Attach(out.Buffer(), size - 3);
  TNotifyHolder target;
  EXPECT_FALSE(ReadAutoConnectionsBin(target, &cut));
  EXPECT_EQ(target.Count(), 0);
}

}  // namespace
