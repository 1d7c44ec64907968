// The block variables of transferred functions: declaration and link
// texts, transfer items, their state lines and the check of stored items
// against the block's variables.

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "fake_host.h"
#include "userfuncs/func_transfer.h"
#include "userfuncs/transfer_declarations.h"
#include "userfuncs/user_var_list.h"

namespace {

// The program's user-name sets, block-text writer, word reader and block
// variables, as far as the transfer uses them.
struct TTransferProgram {
  std::vector<std::string> Names;  // ids are positions
  std::string Written;             // the block text, lines ended by "\n"
  std::vector<std::pair<int32_t, int32_t>> Vars;  // offset and size per block variable
  // When false, FakeGetBlockVar answers null, like a block that offers no variable structure.
  bool HasStructure = true;
  // Owns the word last returned by FakeTextWord, so that pointer is valid just until the next word
  // is read.
  std::string WordCache;
};
// The host functions are plain functions without a context argument, so they reach the fixture's
// state through this pointer. SetUp sets it and TearDown clears it.
TTransferProgram* Program = nullptr;

int32_t FakeRegisterSet(const char*) { return 7; }
// A known name gets its old id back and a new one is appended, so an id is the position in Names
// and stays stable during a test.
int32_t FakeRegisterName(int32_t set, const char* name) {
  EXPECT_EQ(set, 7);
  for (size_t i = 0; i < Program->Names.size(); ++i)
    if (Program->Names[i] == name) return static_cast<int32_t>(i);
  Program->Names.push_back(name);
  return static_cast<int32_t>(Program->Names.size() - 1);
}
const char* FakeRegisteredName(int32_t, int32_t id) {
  if (id < 0 || id >= static_cast<int32_t>(Program->Names.size())) return nullptr;
  return Program->Names[static_cast<size_t>(id)].c_str();
}
// Each word and value ends with a blank, and FakeWriteLine takes the last one off: "transnum " and
// "3 " become the line "transnum 3". A null word writes the value alone.
void FakeWriteValue(const char* word, int32_t value) {
  if (word) Program->Written += std::string(word) + " ";
  Program->Written += std::to_string(value) + " ";
}
void FakeWriteString(const char* word, const char* text) {
  Program->Written += std::string(word) + " \"" + text + "\" ";
}
void FakeWriteLine(const char*, int32_t) {
  if (!Program->Written.empty() && Program->Written.back() == ' ') Program->Written.pop_back();
  Program->Written += "\n";
}
// Words separated by blanks, a quoted word without its quotes; null at the end.
const char* FakeTextWord(const char* text, int32_t* position, char* kind, int32_t) {
  // The scan starts at the caller's position and moves it on just when a word was found. At the
  // end of the text the position stays where it was.
  const char* p = text + *position;
  while (*p == ' ') ++p;
  if (!*p) return nullptr;
  std::string word;
  if (*p == '"') {
    for (++p; *p && *p != '"'; ++p) word += *p;
    // Steps over the closing quote. A quoted word that is never closed ends with the text, and
    // then there is nothing to step over.
    if (*p) ++p;
  } else {
    for (; *p && *p != ' '; ++p) word += *p;
  }
  *position = static_cast<int32_t>(p - text);
  if (kind) *kind = 0;
  Program->WordCache = word;
  return Program->WordCache.c_str();
}
// Index -1 asks for the block's whole structure, answered by the number of variables in
// StructFields. The block itself serves as the non-null result and is never read.
void* FakeGetBlockVar(void* block, int32_t index, ZPX_VARDESCRIPTION* description) {
  EXPECT_EQ(index, -1);
  EXPECT_EQ(description->servSize, 104);
  if (!block || !Program->HasStructure) return nullptr;
  description->StructFields = static_cast<int32_t>(Program->Vars.size());
  return block;
}
// An index out of range gives -1 and leaves size untouched, so the caller has to test the offset
// first.
int32_t FakeVarOffset(void*, int32_t index, int32_t* size) {
  if (index < 0 || index >= static_cast<int32_t>(Program->Vars.size())) return -1;
  *size = Program->Vars[static_cast<size_t>(index)].second;
  return Program->Vars[static_cast<size_t>(index)].first;
}

class Wv3TransferDeclarations : public ::testing::Test {
 protected:
  void SetUp() override {
    Program = &State;
    Host.Install("zpxRegisterUserNameSetA", &FakeRegisterSet);
    Host.Install("zpxRegisterUserNameA", &FakeRegisterName);
    Host.Install("zpxGetRegisteredUserNameA", &FakeRegisteredName);
    Host.Install("zpxWriteWordValueTextA", &FakeWriteValue);
    Host.Install("zpxWriteWordStringTextA", &FakeWriteString);
    Host.Install("zpxWriteBlockDataTextA", &FakeWriteLine);
    Host.Install("zpxGetTextWordA", &FakeTextWord);
    Host.Install("zpxGetBlockVar", &FakeGetBlockVar);
    Host.Install("zpxGetBlockVarOffset", &FakeVarOffset);
    Host.Attach();
    // Created after Host.Attach, so the host functions are in place before any transfer code runs.
    Transfer = std::make_unique<wv3::Wv3_FuncTransfer>();
  }
  void TearDown() override { Program = nullptr; }
  // The defaults make a number variable. Vars owns it, and the returned pointer lets a test change
  // it before the declaration.
  wv3::TWv3UserVar* Add(const char* name, char type = 'V', char kind = 'D') {
    wv3::TWv3UserVar* var = Vars.AddNewVar();
    var->Name = name;
    var->Type = type;
    var->ValueKind = kind;
    return var;
  }
  // The fields are the name, sub key, matrix flag, variable index, signal offset and value offset.
  // "x 2 0 11 13 30" is part 2 of x, no matrix, in variable 11, with its signal at byte 13 and its
  // value at byte 30.
  std::string ItemText(int32_t i) const {
    const wv3::Wv3_FuncTransferParameter& item = Transfer->At(i);
    return State.Names[static_cast<size_t>(item.NameId)] + " " + std::to_string(item.SubKey) +
           " " + std::to_string(item.IsMatrix) + " " + std::to_string(item.Var) + " " +
           std::to_string(item.SignalOffset) + " " + std::to_string(item.ValueOffset);
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int32_t i = 0; i < Transfer->Count(); ++i) items.push_back(ItemText(i));
    return items;
  }
  TTransferProgram State;
  wv3test::TFakeHost Host;
  wv3::TWv3UserVarList Vars;
  std::unique_ptr<wv3::Wv3_FuncTransfer> Transfer;
};

TEST_F(Wv3TransferDeclarations, NumberAndMatrixInputsFromTheGivenPlace) {
  wv3::TWv3UserVar* x = Add("x");
  // The blanks around the value are trimmed and the quote inside becomes a blank, giving "2 5".
  // Left in, the quote would end the quoted default too early.
  x->Value = " 2\"5 ";
  Add("m", 'A');
  Add("p", 'P');
  std::string links;
  // The first new variable has index 8 and lies at byte 13. The shared signal takes that place, so
  // x is variable 9 at byte 14, and its six numbers of 8 bytes end at 62. There the signal of m
  // follows as variable 15, and m itself is variable 16 at byte 63.
  const std::string text = wv3::DeclareArgumentInputs(Vars, &links, *Transfer, nullptr, 13, 8);
  EXPECT_EQ(text,
            "\nsignal name \"_allinval_dchg\" default 1"
            "\ndouble name \"x\" in menu run default \"2 5\""
            "\ndouble name \"x_0\" in run default \"?\""
            "\ndouble name \"x_min\" in run default \"?\""
            "\ndouble name \"x_max\" in run default \"?\""
            "\ndouble name \"x_step\" in run default \"?\""
            "\ndouble name \"x_end\" in run default \"?\""
            "\nsignal name \"_m_mchg\" default 1"
            "\nmatrix double oneindex name \"m\" in menu run default \"[ ] ?\"");
  // All parts of the number hang on one shared change signal, while the matrix has its own. The
  // lines are joined by line breaks, with none after the last.
  EXPECT_EQ(links,
            "var \"x\" ctrl \"_allinval_dchg\"\nvar \"x_0\" ctrl \"_allinval_dchg\"\n"
            "var \"x_min\" ctrl \"_allinval_dchg\"\nvar \"x_max\" ctrl \"_allinval_dchg\"\n"
            "var \"x_step\" ctrl \"_allinval_dchg\"\nvar \"x_end\" ctrl \"_allinval_dchg\"\n"
            "var \"m\" ctrl \"_m_mchg\"");
  // Six variables and 48 bytes for the number, two and 17 for the matrix.
  EXPECT_EQ(Items(), (std::vector<std::string>{"x 0 0 9 13 14", "x 1 0 10 13 22", "x 2 0 11 13 30",
                                               "x 3 0 12 13 38", "x 4 0 13 13 46", "x 5 0 14 13 54",
                                               "m 0 1 16 62 63"}));
  // The program variable has no item, but its name is registered.
  EXPECT_EQ(State.Names, (std::vector<std::string>{"x", "m", "p"}));
}

TEST_F(Wv3TransferDeclarations, MarkedPartsLogicalValuesExclusionsAndNoDeclarations) {
  wv3::TWv3UserVar* marked = Add("a");
  // Just the parts marked as inputs are declared, here the minimum alone. Both the declared name
  // and the item name come from SourceName, not from "a".
  marked->DeclareMarkedPartsOnly = true;
  marked->MinFromInput = true;
  marked->Min = " -1 ";
  marked->SourceName = "src";
  // A logical value is declared as one double with a single item, without the five further parts
  // of a number.
  Add("b", 'V', 'B')->Value = "1";
  Add("skip", 'M');
  Add("z");
  // The exclusion ignores case. Excluded variables lose their declaration but keep their items,
  // with variable index -1 and both offsets 0, so their values can still be passed on.
  QStringList exclude{QStringLiteral("SKIP"), QStringLiteral("Z")};
  std::string links;
  const std::string text = wv3::DeclareArgumentInputs(Vars, &links, *Transfer, &exclude, 0, 0);
  EXPECT_EQ(text,
            "\nsignal name \"_allinval_dchg\" default 1"
            "\ndouble name \"src_min\" in menu run default \"-1\""
            "\ndouble name \"b\" in menu run default \"1\"");
  EXPECT_EQ(links, "var \"src_min\" ctrl \"_allinval_dchg\"\nvar \"b\" ctrl \"_allinval_dchg\"");
  EXPECT_EQ(Items(), (std::vector<std::string>{"src 2 0 1 0 1", "b 0 0 2 0 9", "skip 0 1 -1 0 0",
                                               "z 0 0 -1 0 0", "z 1 0 -1 0 0", "z 2 0 -1 0 0",
                                               "z 3 0 -1 0 0", "z 4 0 -1 0 0", "z 5 0 -1 0 0"}));

  // A negative index declares nothing and only rebuilds the items.
  const std::string none = wv3::DeclareArgumentInputs(Vars, &links, *Transfer, nullptr, 40, -1);
  EXPECT_EQ(none, "");
  EXPECT_EQ(links, "");
  // The items are rebuilt, not appended: one for the marked part, one for "b", one for "skip" and
  // six for "z". Nothing is declared, so each has variable index -1.
  ASSERT_EQ(Transfer->Count(), 9);
  for (const auto& item : Transfer->Items) EXPECT_EQ(item.Var, -1);

  // An empty list: no text and no items.
  wv3::TWv3UserVarList empty;
  EXPECT_EQ(wv3::DeclareArgumentInputs(empty, &links, *Transfer, nullptr, 0, 0), "");
  EXPECT_EQ(Transfer->Count(), 0);
}

TEST_F(Wv3TransferDeclarations, FunctionOutputs) {
  wv3::TWv3UserVar* y = Add("y");
  y->Value = "3";
  y->Max = "9";
  Add("t", '1');
  std::string links;
  // Every output part has its own enabling signal in front, so a pair takes two variables and 9
  // bytes. From index 2 and byte 100, the first signal is variable 2 at 100 and y is variable 3 at
  // 101. The next signal is then variable 4 at byte 109.
  const std::string text = wv3::DeclareFunctionOutputs(Vars, &links, *Transfer, 100, 2);
  EXPECT_EQ(text,
            "\nsignal name \"_y_en\" default 1\ndouble name \"y\" out menu default \"3\""
            "\nsignal name \"_y_0_en\" default 1\ndouble name \"y_0\" out default \"?\""
            "\nsignal name \"_y_min_en\" default 1\ndouble name \"y_min\" out default \"0\""
            "\nsignal name \"_y_max_en\" default 1\ndouble name \"y_max\" out default \"9\""
            "\nsignal name \"_y_step_en\" default 1\ndouble name \"y_step\" out default \"10\""
            "\nsignal name \"_y_end_en\" default 1\ndouble name \"y_end\" out default \"1\""
            "\nsignal name \"_t_en\" default 0"
            "\nmatrix double name \"t\" out menu default \"[ ] ?\"");
  EXPECT_EQ(links.substr(0, links.find('\n')), "var \"y\" ctrl \"_y_en\"");
  EXPECT_EQ(links.substr(links.rfind('\n') + 1), "var \"t\" ctrl \"_t_en\"");
  // Twelve variables and 54 bytes for the number output, two and 17 for the table.
  EXPECT_EQ(Items(), (std::vector<std::string>{"y 0 0 3 100 101", "y 1 0 5 109 110",
                                               "y 2 0 7 118 119", "y 3 0 9 127 128",
                                               "y 4 0 11 136 137", "y 5 0 13 145 146",
                                               "t 0 1 15 154 155"}));
}

TEST_F(Wv3TransferDeclarations, RegisterTransferAddsUndeclaredItemsAfterTheOthers) {
  Transfer->AddItem(FakeRegisterName(7, "old"), 3, false, 4, 5, 6);
  Add("v");
  Add("m", 'M');
  Add("p", 'P');
  // Unlike the declaring functions, this one keeps the items already there and appends one per
  // variable, with sub key 0 only. The program variable again gets a registered name but no item,
  // and an empty list changes nothing.
  wv3::RegisterTransfer(Vars, *Transfer);
  EXPECT_EQ(Items(), (std::vector<std::string>{"old 3 0 4 5 6", "v 0 0 -1 0 0", "m 0 1 -1 0 0"}));
  EXPECT_EQ(State.Names.back(), "p");
  wv3::TWv3UserVarList empty;
  wv3::RegisterTransfer(empty, *Transfer);
  EXPECT_EQ(Transfer->Count(), 3);
}

TEST_F(Wv3TransferDeclarations, StateLinesRoundTrip) {
  Transfer->AddItem(FakeRegisterName(7, "x y"), 2, false, 9, 13, 30);
  Transfer->AddItem(FakeRegisterName(7, "m"), 0, true, -1, 0, 0);
  Transfer->AddItem(12345, 0, false, 1, 1, 1);  // a name id without a name: skipped
  // The count line covers all three items, although the one without a name gets no line of its
  // own.
  Transfer->SaveText("transnum", "transparam");
  EXPECT_EQ(State.Written,
            "transnum 3\ntransparam \"x y\" 1 2 0 9 13 30\ntransparam \"m\" 1 0 1 -1 0 0\n");
  State.Written.clear();
  // An empty count word drops just the count line. An empty parameter word drops everything, the
  // count included.
  Transfer->SaveText("", "transparam");
  EXPECT_EQ(State.Written.substr(0, 10), "transparam");
  State.Written.clear();
  Transfer->SaveText("transnum", "");
  EXPECT_EQ(State.Written, "");

  wv3::Wv3_FuncTransfer back;
  int32_t cursor = 0;
  // The text starts after the line's key word, as the caller has already read that. The name may
  // be quoted or bare, and each call adds one item to those already loaded.
  EXPECT_TRUE(back.LoadText("\"x y\" 1 2 0 9 13 30", &cursor));
  cursor = 0;
  EXPECT_TRUE(back.LoadText("m 1 0 7 -1 0 0", &cursor));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(State.Names[static_cast<size_t>(back.At(0).NameId)], "x y");
  EXPECT_EQ(back.At(0).SubKey, 2);
  EXPECT_EQ(back.At(0).Var, 9);
  EXPECT_EQ(back.At(0).SignalOffset, 13);
  EXPECT_EQ(back.At(0).ValueOffset, 30);
  EXPECT_TRUE(back.At(1).IsMatrix);  // any value but 0
  EXPECT_EQ(back.At(1).Var, -1);
  // Six words after the key are too few: nothing is added.
  cursor = 0;
  EXPECT_FALSE(back.LoadText("m 1 0 1 -1 0", &cursor));
  EXPECT_EQ(back.Count(), 2);
}

TEST_F(Wv3TransferDeclarations, StoredItemsAreCheckedAgainstTheBlockVariables) {
  // The last variable starts at byte 10 and has 16 bytes, so the block's data ends at 26. That
  // makes 26 the first signal offset out of range in the cases below.
  State.Vars = {{0, 1}, {1, 8}, {9, 1}, {10, 16}};  // signal, number, signal, matrix
  // Its address is merely a non-null handle for the block.
  int block = 0;
  Transfer->AddItem(0, 0, false, 1, 0, 1);
  Transfer->AddItem(0, 0, true, 3, 9, 10);
  Transfer->AddItem(0, 0, false, -1, 0, 0);  // passed on without a declaration
  EXPECT_TRUE(wv3::TransferMatchesBlockVars(&block, *Transfer));
  EXPECT_FALSE(wv3::TransferMatchesBlockVars(nullptr, *Transfer));

  struct Case {
    const char* What;
    int32_t Var, SignalOffset, ValueOffset;
  } const cases[] = {
      {"a variable index past the count", 4, 0, 10},
      {"a negative index other than none", -2, 0, 0},
      {"another offset", 1, 0, 2},
      {"a signal past the end", 1, 26, 1},
  };
  // Each case sits alone in a fresh transfer, so the refusal can come from that one item only.
  for (const Case& c : cases) {
    wv3::Wv3_FuncTransfer one;
    one.AddItem(0, 0, false, c.Var, c.SignalOffset, c.ValueOffset);
    EXPECT_FALSE(wv3::TransferMatchesBlockVars(&block, one)) << c.What;
  }
  State.HasStructure = false;
  EXPECT_FALSE(wv3::TransferMatchesBlockVars(&block, *Transfer));
}

}  // namespace
