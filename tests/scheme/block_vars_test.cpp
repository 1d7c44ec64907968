/*
 * Checks how a block keeps its variable structure, the values behind it and the connectors,
 * displacement and bindings that refer to variables by name. Tests build fields with
 * BlockVarsTestVar, hand them to a block, then compare the layout through FieldSummary and the
 * values through SetValueText and ValueText. Each test declares its fake program services ahead of
 * its blocks, so the services are destroyed last. Variables, structures and holders given to a
 * block are not deleted here; only copies the block hands out are.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/string_pairs.h"
#include "scheme/block.h"
#include "scheme/block_displacement.h"
#include "scheme/conn_change_ask.h"
#include "scheme/macro_block.h"
#include "scheme/notify_holder.h"
#include "scheme/picture_binding_hooks.h"
#include "scheme_test_support.h"
#include "tests/scheme/fake_picture_bindings.h"
#include "variables/struct_var.h"
#include "variables/var_paths.h"
#include "variables/var_connector.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var_factory.h"

namespace {

// Registers the variable kinds before asking the factory for one, so a test needs no setup of its
// own. This runs for each variable made, so registration has to tolerate being repeated. A dir of
// 0 means no direction.
TVar* BlockVarsTestVar(char letter, const char* name, uint8_t dir = 0) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

std::string FieldSummary(TBlock& block) {
  std::string text;
  for (int32_t i = 0; i < block.VarStruct->FieldCount(); ++i) {
    TVar* f = block.VarStruct->GetField(i);
    if (i) text += " ";
    text += f->NameUtf8() + ":" + f->TypeLetter();
    if (f->DirLetter) text += static_cast<char>(f->DirLetter);
    text += std::to_string(f->RunMark);
  }
  return text;
}

// Binds a new connector on each call, so the answer never depends on a binding made before the
// structure changed. The 6 gives six decimals for a D variable: 5 reads as "5.000000".
std::string ValueText(TBlock& block, const char* path) {
  TVarConnector connector;
  block.BindVarConnector(path, connector);
  return block.GetVarValueText(connector, 6);
}

void SetValueText(TBlock& block, const char* path, const char* text) {
  TVarConnector connector;
  block.BindVarConnector(path, connector);
  block.SetVarValueText(connector, text);
}

TEST(BlockVarsTest, DefaultVarsAreStartAndReady) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  block.CreateDefaultVars();
  EXPECT_EQ(FieldSummary(block), "Start:SI1 Ready:SO2");
  ASSERT_NE(block.VarValues(), nullptr);
  // BlockData holds the same pointer as VarValues(), not a copy, so the two must change together.
  EXPECT_EQ(block.BlockData.VarTreeData, block.VarValues());
}

// Shows when the two signals are inserted. With Start and n present, only Ready is added, between
// them. In the last case an S input and an S output already stand first, so nothing is inserted,
// although their names differ and their direction letters are lower case. An inserted Start has
// mark 1, while one that was already there shows 2.
TEST(BlockVarsTest, BuildDefaultVarsInsertsMissingSignals) {
  TFakeSchemeProgramServices program;
  struct Case {
    // A function rather than a ready list: the block takes the variables over, so they are made
    // only when their case runs.
    std::vector<TVar*> (*fields)();
    const char* expected;
  };
  const Case cases[] = {
      {[] { return std::vector<TVar*>{BlockVarsTestVar('S', "Start", 'I'), BlockVarsTestVar('I', "n")}; },
       "Start:SI2 Ready:SO2 n:I2"},
      {[] { return std::vector<TVar*>{BlockVarsTestVar('I', "n")}; }, "Start:SI1 Ready:SO2 n:I2"},
      // Once Start is inserted Ready follows, whatever stands at index 1.
      {[] { return std::vector<TVar*>{BlockVarsTestVar('S', "r", 'O')}; },
       "Start:SI1 Ready:SO2 r:SO2"},
      {[] { return std::vector<TVar*>{}; }, "Start:SI1 Ready:SO2"},
      {[] { return std::vector<TVar*>{BlockVarsTestVar('S', "a", 'i'), BlockVarsTestVar('S', "b", 'o')}; },
       "a:Si2 b:So2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TBlock block(nullptr, "B");
    auto* vars = new TStructVar();
    for (TVar* f : c.fields()) vars->AppendField(f);
    block.SetVarStruct(vars, nullptr, nullptr, true);
    block.BuildDefaultVars();
    EXPECT_EQ(FieldSummary(block), c.expected);
  }
  // No structure is set beforehand, so BuildDefaultVars has to create one itself.
  TBlock bare(nullptr, "B");
  bare.BuildDefaultVars();
  EXPECT_EQ(FieldSummary(bare), "Start:SI1 Ready:SO2");
}

TEST(BlockVarsTest, SetVarStructKeepsValuesOnlyForTheSameLayout) {
  TFakeSchemeProgramServices program;
  struct Case {
    const char* secondType;
    bool reset;
    const char* expectedA;
  };
  const Case cases[] = {{"D", false, "5.000000"}, {"D", true, "0.000000"}, {"I", false, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.secondType) + (c.reset ? " reset" : ""));
    TBlock block(nullptr, "B");
    auto* first = new TStructVar();
    first->AppendField(BlockVarsTestVar('D', "a"));
    first->AppendField(BlockVarsTestVar('A', "s"));
    block.SetVarStruct(first, nullptr, nullptr, false);
    SetValueText(block, "a", "5");
    SetValueText(block, "s", "text");
    auto* second = new TStructVar();
    second->AppendField(BlockVarsTestVar(c.secondType[0], "a"));
    second->AppendField(BlockVarsTestVar('A', "s"));
    auto* holder = new TNotifyHolder;
    block.SetVarStruct(second, holder, nullptr, c.reset);
    EXPECT_EQ(block.VarStruct, second);
    // The block holds the very objects passed in, not copies of them.
    EXPECT_EQ(block.AutoConns, holder);
    EXPECT_EQ(ValueText(block, "a"), c.expectedA);
    // An expected text starting with 5 marks the one case where values are kept, so s must still
    // read "text" there and be empty in the others.
    EXPECT_EQ(ValueText(block, "s"), c.expectedA[0] == '5' ? "text" : "");
  }
  TBlock block(nullptr, "B");
  block.CreateDefaultVars();
  // Passing no structure removes the old one together with its values.
  block.SetVarStruct(nullptr, nullptr, nullptr, false);
  EXPECT_EQ(block.VarStruct, nullptr);
  EXPECT_EQ(block.VarValues(), nullptr);
}

TEST(BlockVarsTest, AddOrReplaceVarKeepsCaseMultiAndValues) {
  TFakeSchemeProgramServices program;
  struct Case {
    uint8_t oldDir;
    uint8_t newDir;
    bool keepCase;
    uint8_t expected;
  };
  const Case cases[] = {
      {'I', 'i', true, 'I'}, {'i', 'I', true, 'i'}, {'I', 'i', false, 'i'}, {'O', 'o', true, 'O'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, char(c.oldDir)) + "->" + char(c.newDir));
    TBlock block(nullptr, "B");
    block.AddVar(BlockVarsTestVar('D', "x", c.oldDir));
    // Set by hand on the old field only, so finding 1 after the replacement proves that it was
    // carried over.
    block.VarStruct->GetField(0)->MultiMark = 1;
    SetValueText(block, "x", "7");
    const int32_t index =
        block.AddOrReplaceVar("x", BlockVarsTestVar('D', "y", c.newDir), c.keepCase, true);
    EXPECT_EQ(index, 0);
    TVar* field = block.VarStruct->GetField(0);
    EXPECT_EQ(field->NameUtf8(), "y");
    EXPECT_EQ(field->DirLetter, c.expected);
    EXPECT_EQ(field->MultiMark, 1);
    // Read under the new name, since x no longer exists. A name is not part of the layout, so
    // renaming does not cost the value.
    EXPECT_EQ(ValueText(block, "y"), "7.000000");  // same layout: the value survives
  }
  TBlock block(nullptr, "B");
  block.AddVar(BlockVarsTestVar('D', "x"));
  SetValueText(block, "x", "7");
  // A new name is appended; a changed type gets the default.
  EXPECT_EQ(block.AddOrReplaceVar("", BlockVarsTestVar('I', "n"), false, false), 1);
  // The replacement keeps its place at index 0, so n stays at 1.
  EXPECT_EQ(block.AddOrReplaceVar("x", BlockVarsTestVar('I', "x"), false, false), 0);
  EXPECT_EQ(ValueText(block, "x"), "0");
  EXPECT_EQ(FieldSummary(block), "x:I2 n:I2");
}

TEST(BlockVarsTest, LookupsWithoutStructureOrPathGiveNothing) {
  TFakeSchemeProgramServices program;
  TBlock empty(nullptr, "E");
  TVarConnector connector;
  empty.BindVarConnector("a", connector);
  EXPECT_EQ(connector.Target, nullptr);
  EXPECT_EQ(empty.FindVarByName("a"), nullptr);
  EXPECT_EQ(empty.VarIndexByPath("a"), -1);
  EXPECT_EQ(empty.VarByIndex(0), nullptr);
  // A connector without a target reads as zero, false or empty text, so callers need no check
  // before reading.
  EXPECT_EQ(empty.ConnectorValueAsDouble(connector), 0.0);
  EXPECT_FALSE(empty.ConnectorValueIsTrue(connector));
  EXPECT_EQ(empty.GetVarValueText(connector, 6), "");
  empty.SetVarValueText(connector, "1");  // nothing to write, no crash

  TBlock block(nullptr, "B");
  block.CreateDefaultVars();
  block.AddVar(BlockVarsTestVar('D', "k"));
  // Start and Ready take indices 0 and 1, so the first added variable gets 2.
  EXPECT_EQ(block.VarIndexByPath("k"), 2);
  EXPECT_EQ(block.VarIndexByPath("nope"), -1);
  EXPECT_EQ(block.VarIndexByPath(""), -1);
  EXPECT_EQ(block.FindVarByName("k"), block.VarByIndex(2));
  block.BindVarConnector("nope", connector);
  EXPECT_EQ(connector.Target, nullptr);
  EXPECT_EQ(connector.Path(), nullptr);
  SetValueText(block, "k", "2.5");
  block.BindVarConnector("k", connector);
  EXPECT_DOUBLE_EQ(block.ConnectorValueAsDouble(connector), 2.5);
  EXPECT_EQ(block.ConnectorValueAsInt(connector), 2);
  EXPECT_TRUE(block.ConnectorValueIsTrue(connector));
  SetValueText(block, "k", "0");
  // The connector bound above sees the 0 written through another connector, because both refer to
  // the same stored value.
  EXPECT_FALSE(block.ConnectorValueIsTrue(connector));

  TStringPairs renames;
  renames.Add("k", "q");
  renames.Add("missing", "z");
  // One name that is found is enough for true; the pair for "missing" is passed over. The variable
  // keeps its index under the new name.
  EXPECT_TRUE(block.RenameVars(renames));
  EXPECT_EQ(block.VarIndexByPath("q"), 2);
  EXPECT_FALSE(block.RenameVars(renames));  // "k" is gone now
  block.DeleteVar("q");
  EXPECT_EQ(FieldSummary(block), "Start:SI1 Ready:SO2");
}

// The general path walk, element by element, without any shortcut.
void BlockVarsTestWalkPath(TStructVar* root, const std::string& path, TVarConnector& out) {
  // Serves as the reference that BindVarConnector is compared with, so it must not call that
  // method itself.
  out.Mode = 1;
  const int32_t n = PathElementCount(path);
  // Filled with -1 so that entries the walk did not reach can be told from real indices. The check
  // on n keeps a negative count from turning into a huge size.
  std::vector<int32_t> indices(static_cast<size_t>(n > 0 ? n : 0), -1);
  out.Target = path.empty() ? nullptr : root->FindByPath(path.c_str(), indices.data(), out.Mode, n);
  int32_t used = 0;
  while (out.Target && used < n && indices[static_cast<size_t>(used)] >= 0) ++used;
  // Only the leading indices that were found are kept, and the length is set before they are
  // written through Path(). For "k" the indices are {2}, so the length is 1.
  out.SetPathLength(used);
  for (int32_t i = 0; i < used; ++i) out.Path()[i] = indices[static_cast<size_t>(i)];
  // A failed lookup must leave Path() null, as a failed bind through the block does.
  if (!out.Target) out.FreePath();
}

TEST(BlockVarsTest, BindingByNameMatchesThePathWalk) {
  // A connector bound through the block carries exactly what the path walk
  // of the block's structure gives, for bare names and for paths alike.
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  block.CreateDefaultVars();
  block.AddVar(BlockVarsTestVar('D', "k"));
  auto* inner = new TStructVar("s", std::string(), 0);
  inner->AppendField(BlockVarsTestVar('D', "a"));
  block.AddVar(inner);
  // Besides plain names this mixes in wrong case, stray dots, indices and members of a
  // non-structure. The last path needs its explicit length of 3, or the string would end at the
  // embedded zero character.
  const std::string cases[] = {"k",  "Ready", "s",   "nope", "K",   "s.a", "s.b",
                               "k.", "s.",    ".k",  "k[1]", "(1)", "k.x", std::string("k\0x", 3)};
  for (const std::string& path : cases) {
    TVarConnector walked;
    BlockVarsTestWalkPath(block.VarStruct, path, walked);
    TVarConnector bound;
    block.BindVarConnector("s.a", bound);  // a binding before is replaced
    block.BindVarConnector(path, bound);
    EXPECT_EQ(bound.Target, walked.Target) << path;
    EXPECT_EQ(bound.Mode, walked.Mode) << path;
    // Stops the test on a mismatch, since the loop below would otherwise read past the end of the
    // shorter path.
    ASSERT_EQ(bound.PathLength, walked.PathLength) << path;
    EXPECT_EQ(bound.Path() == nullptr, walked.Path() == nullptr) << path;
    for (int32_t i = 0; i < bound.PathLength; ++i) EXPECT_EQ(bound.Path()[i], walked.Path()[i]) << path;
    // Binding only resolves the path; no value address is remembered yet, not even from the
    // earlier binding to "s.a".
    EXPECT_EQ(bound.CachedAddress, nullptr) << path;
  }
  TVarConnector connector;
  block.BindVarConnector("k", connector);
  ASSERT_EQ(connector.PathLength, 1);
  // Checked against fixed values as well, so an error shared by the walk and the block would still
  // show.
  EXPECT_EQ(connector.Path()[0], 2);
  EXPECT_EQ(connector.Target, block.VarByIndex(2));
}

TEST(BlockVarsTest, ControlVarForAndCopiesOfTheDescriptions) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  TVar* control = nullptr;
  EXPECT_EQ(block.ControlVarFor("x", &control), nullptr);
  EXPECT_EQ(block.CopyAutoConnections(), nullptr);
  block.AddVar(BlockVarsTestVar('D', "x", 'I'));
  block.AddVar(BlockVarsTestVar('S', "cx"));
  auto* holder = new TNotifyHolder;
  holder->Add("x", "cx");
  block.SetAutoConnections(holder);
  // The control variable is registered for "x", yet an element such as "x[1]" finds it too.
  ASSERT_NE(block.ControlVarFor("x[1]", &control), nullptr);
  EXPECT_STREQ(block.ControlVarFor("x[1]", &control), "cx");
  EXPECT_EQ(control, block.VarByIndex(1));
  TNotifyHolder* copy = block.CopyAutoConnections();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, holder);
  ASSERT_EQ(copy->Count(), 1);
  EXPECT_EQ(copy->At(0).Ctrl, "cx");
  // The copy belongs to the caller, while the original holder stays with the block.
  delete copy;
}

TEST(BlockVarsTest, DisplacedPosition) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  block.X = 10;
  block.Y = 20;
  EXPECT_EQ(block.GetDisplacedPos(TPoint{5, 0}, true, true, 1.0), (TPoint{15, 20}));
  // The scale applies to the sum of position and offset: (10 + 5) * 2 = 30 and (20 + 0) * 2 = 40.
  EXPECT_EQ(block.GetDisplacedPos(TPoint{5, 0}, true, true, 2.0), (TPoint{30, 40}));
  block.AddVar(BlockVarsTestVar('I', "dx"));
  SetValueText(block, "dx", "3");
  block.Displacement = new TBlockDisplacement;
  block.Displacement->XName = "dx";
  block.Displacement->YName = "missing";
  block.VarsChanged(nullptr);  // binds the displacement variables
  // The value of dx is added: 10 + 5 + 3 = 18. The name "missing" finds no variable, so y gets no
  // displacement.
  EXPECT_EQ(block.GetDisplacedPos(TPoint{5, 0}, true, true, 1.0), (TPoint{18, 20}));
  // With the first flag off, the displacement is ignored and x is 10 + 5 again.
  EXPECT_EQ(block.GetDisplacedPos(TPoint{5, 0}, false, true, 1.0), (TPoint{15, 20}));
}

TEST(BlockVarsTest, DisplacedPositionWithPictureBindings) {
  TFakeSchemeProgramServices program;
  TFakePictureBindings hooks;
  // Declared after the hooks and before the block, so the block is destroyed while the hooks are
  // still installed.
  const TInstallScope pictureBindingHooksInstalled(InstallPictureBindingHooks, &hooks);
  TBlock block(nullptr, "B");
  block.X = 10;
  block.Y = 20;
  int tag = 0;
  // Any non-null pointer makes the block count as having a picture. This one points to an int, so
  // nothing may use it as a real container.
  block.Picture = reinterpret_cast<TGraphContainer*>(&tag);
  hooks.bound[pbAngle] = true;
  hooks.values[pbAngle] = M_PI / 2;
  // cos(pi/2) * 5 is not exactly 0: truncation toward zero keeps x at 10.
  EXPECT_EQ(block.GetDisplacedPos(TPoint{5, 0}, true, true, 1.0), (TPoint{10, 15}));
  // The second flag controls the rotation: without it the offset stays (5, 0) although the angle
  // is bound.
  EXPECT_EQ(block.GetDisplacedPos(TPoint{5, 0}, true, false, 1.0), (TPoint{15, 20}));
  hooks.bound[pbScale] = true;
  hooks.values[pbScale] = 2.0;
  hooks.bound[pbX] = true;
  hooks.values[pbX] = 4.0;
  // The bound scale stretches the offset, not the position, and the bound x is added: 5 * 2 + 10 +
  // 4 = 24.
  EXPECT_EQ(block.GetDisplacedPos(TPoint{5, 0}, true, false, 1.0), (TPoint{24, 20}));
  // With the first flag off, angle, scale and x are all ignored, even though the second flag is
  // on.
  EXPECT_EQ(block.GetDisplacedPos(TPoint{5, 0}, false, true, 1.0), (TPoint{15, 20}));

  // With a picture the bindings take the names and the displacement goes.
  block.Displacement = new TBlockDisplacement;
  // The five flags follow the order of the names and say which ones to store; the flag for y is
  // off, so "py" is dropped. GetPictureBindings returns them in another order, with visibility
  // ahead of scale and angle.
  block.SetPictureBindings("px", "py", "a", "s", "v", true, false, true, true, true);
  EXPECT_EQ(block.Displacement, nullptr);
  std::string x, y, v, sc, a;
  block.GetPictureBindings(&x, &y, &v, &sc, &a);
  EXPECT_EQ(x + "|" + y + "|" + v + "|" + sc + "|" + a, "px||v|s|a");
  block.VarsChanged(nullptr);
  EXPECT_EQ(hooks.bindCalls, 1);
  // Cleared before the block is destroyed, so its destructor never meets the false picture
  // pointer.
  block.Picture = nullptr;
}

TEST(BlockVarsTest, PictureBindingsWithoutPictureUseTheDisplacement) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  // Starting from "?" shows that the call really empties each text instead of leaving it alone.
  std::string x = "?", y = "?", v = "?", sc = "?", a = "?";
  block.GetPictureBindings(&x, &y, &v, &sc, &a);
  EXPECT_EQ(x + y + v + sc + a, "");
  block.SetPictureBindings("", "", "a", "s", "v", false, false, true, true, true);
  EXPECT_EQ(block.Displacement, nullptr);  // angle, scale, visibility need a picture
  block.SetPictureBindings("dx", "", "", "", "", true, false, false, false, false);
  ASSERT_NE(block.Displacement, nullptr);
  block.GetPictureBindings(&x, &y, &v, &sc, &a);
  EXPECT_EQ(x, "dx");
  EXPECT_EQ(y, "");

  block.AddVar(BlockVarsTestVar('I', "dx"));  // VarsChanged binds the displacement
  SetValueText(block, "dx", "-4");
  // The 99 is a marker that tells an axis left untouched from one set to 0.
  int32_t px = 99, py = 99;
  block.CalcBlockPointCoords(px, py);
  EXPECT_EQ(px, -4);
  EXPECT_EQ(py, 99);  // the unbound axis is left as it was
  EXPECT_EQ(block.Displacement->LastX, -4);

  // Storing empty names for both axes leaves nothing to displace by, so the object itself is
  // removed.
  block.SetPictureBindings("", "", "", "", "", true, true, false, false, false);
  EXPECT_EQ(block.Displacement, nullptr);
  // Without a displacement both coordinates are set to 0, unlike the unbound axis above, which
  // kept its 99.
  block.CalcBlockPointCoords(px, py);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 0);
}

TEST(BlockVarsTest, ValueTextsByPath) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  block.AddVar(BlockVarsTestVar('A', "s"));
  block.AddVar(BlockVarsTestVar('D', "d"));
  block.SetVarValueTextByPath("s", "a, b");
  block.SetVarValueTextByPath("d", "0.5");
  block.SetVarValueTextByPath("missing", "1");
  EXPECT_EQ(block.GetVarValueTextByPath("s"), "a, b");
  // Reading by path gives the short form "0.5", not the fixed six decimals that ValueText asks
  // for.
  EXPECT_EQ(block.GetVarValueTextByPath("d"), "0.5");
  EXPECT_EQ(block.GetVarValueTextByPath("missing"), "");
}

TEST(BlockVarsTest, ConnectionChangeAsksAreKeptNewestFirst) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  TConnChangeAsk* first = block.AddConnChangeAsk();
  first->Key = 7;
  first->VarName = "u";
  TConnChangeAsk* second = block.AddConnChangeAsk();
  // A new entry must start out zeroed; this is checked before the test fills it in.
  EXPECT_EQ(second->Key, 0);
  EXPECT_EQ(second->Asked, 0);
  second->Key = 7;
  second->VarName = "v";
  EXPECT_EQ(block.ConnChangeAsks, second);
  EXPECT_EQ(second->Next, first);
  // Both entries have key 7, so the name has to decide: the search must go past the newer "v" to
  // reach "u". The next check keeps the name and changes the key, so both must match.
  EXPECT_EQ(block.FindConnChangeAsk(7, "u"), first);
  EXPECT_EQ(block.FindConnChangeAsk(8, "u"), nullptr);
  block.ClearConnChangeAsks();
  EXPECT_EQ(block.ConnChangeAsks, nullptr);
  block.AddConnChangeAsk();  // freed by the destructor
}

}  // namespace
