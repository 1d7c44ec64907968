// The helpers that read and change blocks and connections through the
// program: the text rectangle, variable names and links, the variable
// structure, saved texts, connection colours, matrices and icons.

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "block_helpers.h"
#include "connection_colors.h"
#include "helper_fakes.h"
#include "helper_object_list.h"
#include "library_state.h"
#include "matrix_equality.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/text_rect_text.h"

using wv3test::TFakeHelperProgram;
using wv3test::TFakeHost;

namespace {

// What the fake program knows of blocks and connections.
struct TFakeScheme {
  // Handed out by the reading fake. A recorded write does not change it, so the current text stays
  // the same through a whole test.
  std::string TextRect = "old";
  int32_t TextRectReadable = 1;
  std::vector<std::string> TextRectWrites;
  // x at index 2 is the beginning of xy at index 3; the link tests use this to tell a match by
  // beginning from an exact one.
  std::vector<std::string> VarNames = {"_Start", "_Ready", "x", "xy"};
  struct TLink {
    const char* VarName;
    bool Input, Active;
  };
  std::vector<TLink> Links;
  // A program that does not know the link passed back: every answer is
  // the first of the list.
  bool LinksStartOver = false;
  // One log shared by many fakes, so a test can compare the order of calls across them and has to
  // clear it between steps.
  std::vector<std::string> Calls;
  std::string Saved;
  struct TConn {
    bool HasParam;
    int32_t Param;
    uint32_t Color;
    std::vector<std::string> Ops;
  };
  // Pointers to these elements serve as connection handles, so the vector must not grow or shrink
  // during a walk.
  std::vector<TConn> Conns;
  std::map<void*, ZPX_ARRAYACCESSDATA> Matrices;
  std::map<void*, int32_t> ElementTypes;
  bool EditMode = true;
};
// The fakes are plain functions and reach the running test's data through this pointer. It is null
// before SetUp and after TearDown, so no fake that uses it may run then.
TFakeScheme* Scheme = nullptr;

int32_t FakeGetTextRect(void*, ZPX_BLOCKTEXTRECTDATA* data, ZPX_SERVFONTPARAMS* font) {
  // The caller has to fill in servSize of both structures beforehand; with another size the call
  // returns 0 and hands out no text.
  if (data->servSize != 104 || font->servSize != 864) return 0;
  data->TextA = Scheme->TextRect.c_str();
  return Scheme->TextRectReadable;
}
int32_t FakeSetTextRect(void*, const ZPX_BLOCKTEXTRECTDATA* data, const ZPX_SERVFONTPARAMS*,
                        int32_t) {
  Scheme->TextRectWrites.emplace_back(data->TextA ? data->TextA : "(null)");
  return 1;
}
void* FakeVSCreateEditor() {
  Scheme->Calls.push_back("create");
  return reinterpret_cast<void*>(0xED);
}
int32_t FakeVSCreateByDescr(void*, const char* text) {
  Scheme->Calls.push_back(std::string("vars:") + text);
  return std::strcmp(text, "bad") != 0;
}
int32_t FakeVSAutoConns(void*, const char* text) {
  Scheme->Calls.push_back(std::string("conns:") + text);
  return 1;
}
int32_t FakeVSApply(void*, void*, int32_t* error) {
  Scheme->Calls.push_back("apply");
  if (error) *error = 0;
  return 1;
}
void FakeWriteWordString(const char* word, const char* text) {
  Scheme->Saved += std::string(word) + " [" + text + "]";
}
// Text and line end are separate: a null text with newLine set adds just the bar that marks the
// end of a line in Saved.
void FakeWriteBlockDataText(const char* text, int32_t newLine) {
  if (text) Scheme->Saved += text;
  if (newLine) Scheme->Saved += "|";
}
void* FakeGetBlockVar(void*, int32_t index, ZPX_VARDESCRIPTION* description) {
  if (index < 0 || index >= static_cast<int32_t>(Scheme->VarNames.size())) return nullptr;
  if (description && description->servSize >= 32)
    description->NameA = Scheme->VarNames[static_cast<size_t>(index)].c_str();
  return &Scheme->VarNames[static_cast<size_t>(index)];
}
// Connections are handles 1, 2, ... of the link list, filtered by side.
void* FakeGetBlockLink(void*, void* previous, int32_t inputs, int32_t outputs,
                       ZPX_POINTDESCRIPTION* point) {
  // A null previous is 0 and starts at the first link. Handle k belongs to index k - 1, so after
  // handle 1 the search goes on at index 1, the second link.
  const size_t from = Scheme->LinksStartOver ? 0 : reinterpret_cast<size_t>(previous);
  for (size_t i = from; i < Scheme->Links.size(); ++i) {
    const auto& link = Scheme->Links[i];
    if ((link.Input && inputs) || (!link.Input && outputs)) {
      if (point->servSize == 152) point->VarNameA = link.VarName;
      // One is added so that the link at index 0 does not get a null handle, which would read as
      // the end of the list.
      return reinterpret_cast<void*>(i + 1);
    }
  }
  return nullptr;
}
int32_t FakeGetConnDescription(void* connection, ZPX_CONNDESCRIPTION* description) {
  if (description->servSize != 184) return 0;
  description->Active = Scheme->Links[reinterpret_cast<size_t>(connection) - 1].Active;
  return 1;
}
void* FakeGetFirstConn(void*, int32_t mask, ZPX_CONNDESCRIPTION*) {
  return mask == 16 && !Scheme->Conns.empty() ? &Scheme->Conns[0] : nullptr;
}
void* FakeGetNextConn(void* connection, int32_t, ZPX_CONNDESCRIPTION*) {
  auto* c = static_cast<TFakeScheme::TConn*>(connection);
  return c + 1 < Scheme->Conns.data() + Scheme->Conns.size() ? c + 1 : nullptr;
}
int32_t FakeGetConnExtParam(void* connection, int32_t id, int32_t* value, double*, const char**,
                            int32_t*) {
  auto* c = static_cast<TFakeScheme::TConn*>(connection);
  *value = c->HasParam && id == 7 ? c->Param : 0;
  // The result tells whether the parameter exists. A missing one also sets the value to 0, which
  // alone could be mistaken for a real value.
  return c->HasParam && id == 7;
}
void FakeGetConnAppearance(void* connection, ZPX_CONNAPPEARANCE* appearance) {
  appearance->LineColor = static_cast<TFakeScheme::TConn*>(connection)->Color;
  // A fixed width that reappears as /3 in the logged operation, which shows that recolouring keeps
  // the line width.
  appearance->LineWidth = 3;
}
int32_t FakeAltAppearance(void* connection, int32_t operation, int32_t index,
                          ZPX_CONNAPPEARANCE* appearance) {
  auto* c = static_cast<TFakeScheme::TConn*>(connection);
  // Logged as operation:index, with :colour/width added if an appearance is passed: operation 0 at
  // index 0 with colour 0xFF and width 3 gives 0:0:255/3.
  std::string op = std::to_string(operation) + ":" + std::to_string(index);
  if (appearance)
    op += ":" + std::to_string(appearance->LineColor) + "/" + std::to_string(appearance->LineWidth);
  c->Ops.push_back(op);
  // Operation 0 answers 4, and the caller has to pass that on: the colour test expects 4:4 next,
  // operation 4 on index 4.
  return operation == 0 ? 4 : 0;
}
void* FakeRootSystem(ZPX_BLOCKDESCRIPTION*) { return &Scheme->Conns; }
int32_t FakeArrayAccess(void* matrix, ZPX_ARRAYACCESSDATA* data) {
  auto found = Scheme->Matrices.find(matrix);
  if (found == Scheme->Matrices.end()) return 0;
  *data = found->second;
  return 1;
}
int32_t FakeElementType(void* matrix) { return Scheme->ElementTypes[matrix]; }
void* FakeParentBlock(void* block, ZPX_BLOCKDESCRIPTION*) {
  Scheme->Calls.push_back("parent");
  return block ? reinterpret_cast<void*>(0x5) : nullptr;
}
void FakeOpenSystemWindow(void*) { Scheme->Calls.push_back("open"); }
void FakeScrollToBlock(void*) { Scheme->Calls.push_back("scroll"); }
int32_t FakeInEditMode() { return Scheme->EditMode; }
void FakeSelectAll(void*, int32_t select, int32_t) {
  Scheme->Calls.push_back("selectall:" + std::to_string(select));
}
void FakeSelectBlock(void*, int32_t select, int32_t) {
  Scheme->Calls.push_back("select:" + std::to_string(select));
}
int32_t FakeStdIconSize(int32_t icon, int32_t* width, int32_t* height) {
  *width = 16;
  *height = 15;
  // Width and height are filled in for other icons too; the result alone says whether the icon
  // exists.
  return icon == 27;
}
void FakeDrawStdIcon(int32_t x, int32_t y, int32_t icon) {
  Scheme->Calls.push_back("icon:" + std::to_string(x) + "," + std::to_string(y) + "," +
                          std::to_string(icon));
}
int32_t FakeGetBlockDescription(void*, ZPX_BLOCKDESCRIPTION* description) {
  if (description->servSize < 176) return 0;
  description->ExtId = 0x12345678;
  return 1;
}
int32_t FakeCallBlockFunction(void* block, int32_t function, void* data) {
  Scheme->Calls.push_back("call:" + std::to_string(function));
  return block && data ? 42 : 0;
}
ZPX_WCHAR* FakeInputString(const ZPX_WCHAR*, const ZPX_WCHAR*, const ZPX_WCHAR* initial, int32_t) {
  const std::string present = wv3test::Utf8Of(initial);
  if (present == "cancel") return nullptr;
  static const char16_t answer[] = u"ответ";
  // The text is a heap copy that its receiver has to release. The counter goes up here and
  // TearDown expects it back at 0, so a missed release fails the test.
  auto* copy = static_cast<ZPX_WCHAR*>(std::malloc(sizeof answer));
  std::memcpy(copy, answer, sizeof answer);
  ++TFakeHost::Current()->LiveAllocations;
  return copy;
}

// Puts the fakes above in place of the program's functions. GoogleTest builds a new fixture object
// for each test, so State, the logs and the option start fresh. A test sets State, calls a helper
// and then reads the logs.
class Wv3BlockHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheme = &State;
    wv3test::InstallHelperFakes(Host, &Program);
    Host.Install("zpxGetBlockTextRectParams", &FakeGetTextRect);
    Host.Install("zpxSetBlockTextRectParamsA", &FakeSetTextRect);
    Host.Install("zpxVSCreateEditor", &FakeVSCreateEditor);
    Host.Install("zpxVSCreateByDescrA", &FakeVSCreateByDescr);
    Host.Install("zpxVSCreateAutoConnsByDescrA", &FakeVSAutoConns);
    Host.Install("zpxVSApplyToBlock", &FakeVSApply);
    Host.Install("zpxWriteWordStringTextA", &FakeWriteWordString);
    Host.Install("zpxWriteBlockDataTextA", &FakeWriteBlockDataText);
    Host.Install("zpxGetBlockVar", &FakeGetBlockVar);
    Host.Install("zpxGetBlockLink", &FakeGetBlockLink);
    Host.Install("zpxGetConnDescription", &FakeGetConnDescription);
    Host.Install("zpxGetFirstConn", &FakeGetFirstConn);
    Host.Install("zpxGetNextConn", &FakeGetNextConn);
    Host.Install("zpxGetConnExtParamByIdExA", &FakeGetConnExtParam);
    Host.Install("zpxGetConnAppearance", &FakeGetConnAppearance);
    Host.Install("zpxAltConnAppearanceOp", &FakeAltAppearance);
    Host.Install("zpxGetRootSystem", &FakeRootSystem);
    Host.Install("zpxGetVarArrayAccessData", &FakeArrayAccess);
    Host.Install("zpxGetVarArrayElementType", &FakeElementType);
    Host.Install("zpxGetParentBlock", &FakeParentBlock);
    Host.Install("zpxOpenSystemWindow", &FakeOpenSystemWindow);
    Host.Install("zpxScrollWindowToBlock", &FakeScrollToBlock);
    Host.Install("zpxSystemInEditMode", &FakeInEditMode);
    Host.Install("zpxSelectAll", &FakeSelectAll);
    Host.Install("zpxSelectBlock", &FakeSelectBlock);
    Host.Install("zpxXGGetStdIconSize", &FakeStdIconSize);
    Host.Install("zpxXGDrawStdIcon", &FakeDrawStdIcon);
    Host.Install("zpxGetBlockDescription", &FakeGetBlockDescription);
    Host.Install("zpxCallBlockFunction", &FakeCallBlockFunction);
    Host.Install("zpxInputStringW", &FakeInputString);
    // Reads TextRectOption at the time of the call, so a test may switch the option halfway.
    Host.ToolAnswer = [this](ZPX_TOOLEXTCALLDATA* record) { record->Result = TextRectOption; };
    Host.Attach();
  }
  void TearDown() override {
    EXPECT_EQ(Host.LiveAllocations, 0);
    Scheme = nullptr;
  }
  TFakeHost Host;
  TFakeHelperProgram Program;
  TFakeScheme State;
  int32_t TextRectOption = 1;
  // Its address is the block handle; the fakes do not look at the value.
  int Block = 0;
};

}  // namespace

TEST_F(Wv3BlockHelpers, TheTextRectangleJoinsItsTextsByMode) {
  struct TCase {
    int32_t Mode;
    const char *First, *Second, *Third;
    const char* Written;  // null: nothing written
  };
  // Mode 1 puts the second text above the first and mode 2 below it; 4 and 5 do the same with the
  // third, 3 takes the first alone and 0 writes nothing. A line break goes between two texts if
  // neither is blank. With white space on one side they are joined directly, so two blanks as the
  // first text and S give S and the two blanks.
  const TCase cases[] = {
      {1, "F", "S", "T", "S\nF"},
      {2, "F", "S", "T", "F\nS"},
      {3, "F", "S", "T", "F"},
      {4, "F", "S", "T", "T\nF"},
      {5, "F", "S", "T", "F\nT"},
      {1, "F", "", "T", "F"},
      {4, "F", nullptr, "T", "F"},
      {2, "F", " \r\n", "T", "F \r\n"},
      {1, "  ", "S", "T", "S  "},
      {5, "F", "S", nullptr, "F"},
      {0, "F", "S", "T", nullptr},
  };
  for (const TCase& c : cases) {
    State.TextRectWrites.clear();
    wv3::SetBlockTextRectText(&Block, c.Mode, c.First, c.Second, false, c.Third);
    if (!c.Written) {
      EXPECT_TRUE(State.TextRectWrites.empty()) << c.Mode;
      continue;
    }
    ASSERT_EQ(State.TextRectWrites.size(), 1u) << c.Mode;
    EXPECT_EQ(State.TextRectWrites[0], c.Written) << c.Mode;
  }
}

TEST_F(Wv3BlockHelpers, ACheckedTextRectangleFollowsTheOptionAndSkipsAnUnchangedText) {
  // Mode 2 with an empty second text gives just the first, which equals the current text, so the
  // checked call writes nothing.
  wv3::SetBlockTextRectText(&Block, 2, "old", "", true, nullptr);
  EXPECT_TRUE(State.TextRectWrites.empty());
  wv3::SetBlockTextRectText(&Block, 2, "new", "", true, nullptr);
  EXPECT_EQ(State.TextRectWrites, std::vector<std::string>({"new"}));
  TextRectOption = 0;
  wv3::SetBlockTextRectText(&Block, 2, "newer", "", true, nullptr);
  EXPECT_EQ(State.TextRectWrites.size(), 1u);
  // Unchecked, the option does not matter; an unreadable block or none
  // gets nothing.
  wv3::SetBlockTextRectText(&Block, 2, "old", "", false, nullptr);
  EXPECT_EQ(State.TextRectWrites.size(), 2u);
  State.TextRectReadable = 0;
  wv3::SetBlockTextRectText(&Block, 2, "x", "", false, nullptr);
  wv3::SetBlockTextRectText(nullptr, 2, "x", "", false, nullptr);
  EXPECT_EQ(State.TextRectWrites.size(), 2u);
}

// A block's variables in its text rectangle: the inputs for the modes that
// show a second text, the outputs for those that show a third, one a line.
TEST_F(Wv3BlockHelpers, TheVariablesGoIntoTheTextRectangleByMode) {
  wv3::TWv3UserVarsAndFuncs set;
  for (const char* name : {"a", "b"}) set.SimpleVars.AddNewVar()->Name = name;
  set.NumVars.AddNewVar()->Name = "k";
  const struct {
    int32_t Mode;
    const char* Written;
  } cases[] = {{1, "a\nb\nF"}, {2, "F\na\nb"}, {3, "F"}, {4, "k\nF"}, {5, "F\nk"}};
  for (const auto& c : cases) {
    State.TextRectWrites.clear();
    wv3::ApplyVarsToTextRect(set, &Block, c.Mode, "F");
    ASSERT_EQ(State.TextRectWrites.size(), 1u) << c.Mode;
    EXPECT_EQ(State.TextRectWrites[0], c.Written) << c.Mode;
  }
  State.TextRectWrites.clear();
  TextRectOption = 0;  // the library's text rectangles are off
  wv3::ApplyVarsToTextRect(set, &Block, 2, "G");
  EXPECT_TRUE(State.TextRectWrites.empty());
}

TEST_F(Wv3BlockHelpers, VariableNamesAndTheirActiveLinks) {
  EXPECT_EQ(wv3::BlockVarName(&Block, 2), "x");
  EXPECT_EQ(wv3::BlockVarName(&Block, 9), "");
  // The first link matches xy but is inactive, so the search for the input of xy has to go on to
  // the third. The second, x[2], is an output that matches x by its beginning.
  State.Links = {{"xy", true, false}, {"x[2]", false, true}, {"xy", true, true}};
  std::string name;
  EXPECT_TRUE(wv3::FindInputLinkOfVar(&Block, 3, &name));
  EXPECT_EQ(name, "xy");
  EXPECT_TRUE(wv3::FindOutputLinkOfVar(&Block, 2, &name));
  EXPECT_EQ(name, "x");
  // The only active input link of "x" starts with its name: "xy" counts.
  EXPECT_TRUE(wv3::FindInputLinkOfVar(&Block, 2, &name));
  EXPECT_FALSE(wv3::FindOutputLinkOfVar(&Block, 3, &name));
  State.Links = {{"xy", true, false}};
  EXPECT_FALSE(wv3::FindInputLinkOfVar(&Block, 3, &name));
  // A program that starts the list over: the walk ends after one round.
  State.LinksStartOver = true;
  // With LinksStartOver the fake returns the first link again and again. It does not match in
  // either list, once for being inactive and once for its name, so the walk must notice the
  // repeated handle or it would not end.
  for (const auto& links : {std::vector<TFakeScheme::TLink>{{"xy", true, false}},
                            std::vector<TFakeScheme::TLink>{{"a", true, true}, {"b", true, true}}}) {
    State.Links = links;
    EXPECT_FALSE(wv3::FindInputLinkOfVar(&Block, 2, &name));
  }
  State.Links = {{"xy", true, true}};
  EXPECT_TRUE(wv3::FindInputLinkOfVar(&Block, 3, &name));
}

TEST_F(Wv3BlockHelpers, TheVariableStructureIsAppliedOnlyWhenEveryStepWorked) {
  EXPECT_EQ(wv3::ApplyVarStructure(&Block, "S _Start", "conn"), 1);
  EXPECT_EQ(State.Calls,
            std::vector<std::string>({"create", "vars:S _Start", "conns:conn", "apply"}));
  State.Calls.clear();
  // Once the variables have failed, neither the connections nor the apply step may run, or the
  // block would get an incomplete structure.
  EXPECT_EQ(wv3::ApplyVarStructure(&Block, "bad", "conn"), 0);
  EXPECT_EQ(State.Calls, std::vector<std::string>({"create", "vars:bad"}));
  State.Calls.clear();
  EXPECT_EQ(wv3::ApplyVarStructure(&Block, "S a", nullptr), 1);
  EXPECT_EQ(State.Calls, std::vector<std::string>({"create", "vars:S a", "apply"}));
  // The editor is deleted every time.
  EXPECT_EQ(Program.DeletedObjects.size(), 3u);
}

TEST_F(Wv3BlockHelpers, AMultilineTextIsSavedLineByLine) {
  // Four pieces are written. A piece keeps its line break, so the empty third line is a lone
  // break, and the last has none because the text ends without one.
  wv3::WriteMultilineText("line", "a\nb\n\nc");
  EXPECT_EQ(State.Saved, "line [a\n]|line [b\n]|line [\n]|line [c]|");
  State.Saved.clear();
  wv3::WriteMultilineText("line", "");
  EXPECT_EQ(State.Saved, "");
}

TEST_F(Wv3BlockHelpers, ConnectionsWithTheParameterValueAreColoured) {
  // In turn: value 1, no parameter although Param holds 1, value 2, and value 1 again. A search
  // for 1 must touch the first and the last.
  State.Conns = {{true, 1, 0xAA, {}}, {false, 1, 0xBB, {}}, {true, 2, 0xCC, {}}, {true, 1, 0xDD, {}}};
  // Looks for parameter 7 with value 1. The last argument chooses between setting the colour and,
  // as in the next call, taking it away, logged as 6:0.
  wv3::ColorConnectionsByParam(&State.Conns, 7, 1, 0xFF, true);
  EXPECT_EQ(State.Conns[0].Ops, std::vector<std::string>({"0:0:255/3", "4:4"}));
  EXPECT_TRUE(State.Conns[1].Ops.empty());
  EXPECT_TRUE(State.Conns[2].Ops.empty());
  EXPECT_EQ(State.Conns[3].Ops, State.Conns[0].Ops);
  wv3::ColorConnectionsByParam(&State.Conns, 7, 2, 0xFF, false);
  EXPECT_EQ(State.Conns[2].Ops, std::vector<std::string>({"6:0"}));
  wv3::ResetConnectionColors(nullptr);
  for (const auto& c : State.Conns) EXPECT_EQ(c.Ops.back(), "6:0");
}

TEST_F(Wv3BlockHelpers, DoubleMatricesCompareBySizeAndBytes) {
  double a[] = {1, 2, 3, 4, 5, 6}, b[] = {1, 2, 3, 4, 5, 6}, c[] = {1, 2, 3, 4, 5, 7};
  // These serve as keys by their addresses; their values are not used. mnone gets no entry in
  // Matrices, so access to it fails.
  int ma, mb, mc, mempty, mint, mnone;
  State.Matrices[&ma] = {{1}, {2}, {3}, {8}, {a}};
  State.Matrices[&mb] = {{1}, {2}, {3}, {8}, {b}};
  State.Matrices[&mc] = {{1}, {2}, {3}, {8}, {c}};
  State.Matrices[&mempty] = {{1}, {2}, {3}, {8}, {nullptr}};
  State.Matrices[&mint] = {{1}, {2}, {3}, {4}, {a}};
  for (void* m : {(void*)&ma, (void*)&mb, (void*)&mc, (void*)&mempty}) State.ElementTypes[m] = 'D';
  State.ElementTypes[&mint] = 'I';
  struct TCase {
    void *First, *Second;
    bool Equal, NotComparable;
  };
  // Order matters: null data in the first matrix counts as equal, in the second as different. A
  // pair that cannot be compared is reported as equal with the flag set, so a caller has to look
  // at the flag as well.
  const TCase cases[] = {
      {&ma, &mb, true, false},  {&ma, &mc, false, false},   {&mempty, &ma, true, false},
      {&ma, &mempty, false, false}, {&ma, &mint, true, true}, {&mnone, &ma, true, true},
  };
  for (const TCase& t : cases) {
    // Starts as the opposite of what is expected, so the test fails if the helper leaves the flag
    // unwritten.
    bool notComparable = !t.NotComparable;
    EXPECT_EQ(wv3::DoubleMatricesEqual(t.First, t.Second, &notComparable), t.Equal);
    EXPECT_EQ(notComparable, t.NotComparable);
  }
  State.Matrices[&mc].Cols = 2;
  EXPECT_FALSE(wv3::DoubleMatricesEqual(&ma, &mc, nullptr));
}

TEST_F(Wv3BlockHelpers, ShowingABlockOpensItsSubsystemAndSelectsItInEditMode) {
  // The old selection is cleared before the block is selected; in the reverse order the block
  // would lose its selection again.
  wv3::ShowBlockInWindow(&Block, false);
  EXPECT_EQ(State.Calls, std::vector<std::string>(
                             {"parent", "open", "scroll", "selectall:0", "select:1"}));
  State.Calls.clear();
  // Outside edit mode the window is still opened and scrolled, but nothing is selected. The true
  // argument adds the message box.
  State.EditMode = false;
  wv3::ShowBlockInWindow(&Block, true);
  EXPECT_EQ(State.Calls, std::vector<std::string>({"parent", "open", "scroll"}));
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Text, "Нажмите OK или клавишу [Esc] для возврата в окно настроек");
  EXPECT_EQ(Host.Boxes[0].Flags, 64);
  State.Calls.clear();
  // Without a block the helper stops after asking for the parent, and no second box appears
  // although one was requested.
  wv3::ShowBlockInWindow(nullptr, true);
  EXPECT_EQ(State.Calls, std::vector<std::string>({"parent"}));
  EXPECT_EQ(Host.Boxes.size(), 1u);
}

TEST_F(Wv3BlockHelpers, SmallBlockServices) {
  ZPX_DRAWDATA draw{};
  // The icon is 16 by 15, so x is 10 + (41 - 16) / 2 = 22 and y is 20 + (30 - 15) / 2 = 27;
  // whole-number division drops the half in both.
  draw.Left = 10;
  draw.Top = 20;
  draw.Width = 41;
  draw.Height = 30;
  wv3::DrawStdIconCentered(&draw, 27);
  wv3::DrawStdIconCentered(&draw, 99);  // no such icon
  EXPECT_EQ(State.Calls, std::vector<std::string>({"icon:22,27,27"}));
  EXPECT_EQ(wv3::BlockExtId(&Block), 0x12345678u);

  ZPX_FUNCPROVIDERLINK link{};
  // The fake answers 42 only with a block and data. Data is given from the start, so the zeros
  // below are due to the missing block.
  int data = 0;
  EXPECT_EQ(wv3::CallFunctionOfLinkedBlock(&link, &data), 0);
  EXPECT_EQ(wv3::CallFunctionOfLinkedBlock(nullptr, &data), 0);
  link.Block = &Block;
  link.FuncId = 12;
  EXPECT_EQ(wv3::CallFunctionOfLinkedBlock(&link, &data), 42);
  EXPECT_EQ(State.Calls.back(), "call:12");

  std::string text = "present";
  EXPECT_TRUE(wv3::InputStringDialog("C", "P", &text, 300));
  EXPECT_EQ(text, "ответ");
  // FakeInputString returns null for this text, as if the user had cancelled; the string must then
  // keep its old content.
  text = "cancel";
  EXPECT_FALSE(wv3::InputStringDialog("C", "P", &text, 300));
  EXPECT_EQ(text, "cancel");
}

TEST_F(Wv3BlockHelpers, HelperObjectListsDeleteWhatTheyHold) {
  wv3::TVList list;
  int a = 0, b = 0;
  wv3::AppendToList(&list, &a);
  EXPECT_EQ(list.Capacity, 1);
  wv3::AppendToList(&list, &b);
  // A null entry is stored and counted, but the deletion passes over it. The others are deleted in
  // the order they were added, and Count returns to 0.
  wv3::AppendToList(&list, nullptr);
  EXPECT_EQ(list.Count, 3);
  wv3::DeleteHelperObjects(&list);
  EXPECT_EQ(Program.DeletedObjects, std::vector<void*>({&a, &b}));
  EXPECT_EQ(list.Count, 0);
}
