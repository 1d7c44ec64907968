/*
 * Checks the state of a single block: the defaults it starts with, the data record its model
 * reads, its name label, look, paths and value area, and the description it fills in on request.
 * The record keeps name pointers and flags next to the block's own fields, so many tests change
 * the block and then compare the record with it. The description tests vary servSize, the caller's
 * statement of how large its record is, and check that nothing past that size is written. Tests
 * that need editor defaults or a parent create the fake program services first, so that they
 * outlive the blocks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme_test_support.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

namespace {

TEST(BlockTest, NewBlockRecordDefaults) {
  TFakeSchemeProgramServices program;
  TMacroBlock root(nullptr, "root", false);
  TBlock block(&root, "B");
  EXPECT_EQ(block.BlockData.Width, 30);
  EXPECT_EQ(block.BlockData.Height, 30);
  EXPECT_EQ(block.BlockData.ExceptionTag, 0);
  EXPECT_EQ(block.BlockData.BlockData, nullptr);
  EXPECT_EQ(block.BlockData.Block, &block);
  // The record holds the parent as an untyped pointer, hence the cast for the comparison.
  EXPECT_EQ(block.BlockData.Parent, static_cast<void*>(&root));
  EXPECT_EQ(block.Selected, 2);
  EXPECT_EQ(block.ModelState, 2);
  EXPECT_EQ(block.PictureIndex, -1);
  EXPECT_DOUBLE_EQ(block.SideView().NameFontScale, -1.0);
  EXPECT_FALSE(block.HasSidePart());
  EXPECT_EQ(block.LayerId, 1);  // the parent's default layer
}

TEST(BlockTest, BlockWithoutParentHasNoLayerAndKeepsItsName) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "Sum");
  EXPECT_EQ(block.LayerId, 0);
  EXPECT_EQ(block.BlockData.Parent, nullptr);
  EXPECT_EQ(block.NameUtf8(), "Sum");
}

TEST(BlockTest, FillBlockDataOnlyTouchesTheLowHalfOfFlags) {
  TBlock block(nullptr, "Имя");
  // A recognisable pattern in the upper half and zeros below, so a write to the whole 64-bit slot
  // would be noticed.
  block.BlockData.FlagsSlot = 0xAAAAAAAA00000000ull;
  block.ModelState = 1;
  block.Options |= boCalcSuspended;
  block.FillBlockData();
  // ModelState 1 together with boCalcSuspended gives 0x102 in the low half, while the upper
  // pattern stays.
  EXPECT_EQ(block.BlockData.FlagsSlot, 0xAAAAAAAA00000102ull);
  EXPECT_STREQ(block.BlockData.BlockNameA, "Имя");
  EXPECT_EQ(QString::fromUtf16(block.BlockData.BlockNameW), QStringLiteral("Имя"));
  block.ModelState = 2;
  block.Options &= ~boCalcSuspended;
  block.FillBlockData();
  // The low half is rebuilt on each fill: with both causes gone it returns to 0 instead of keeping
  // the earlier bits.
  EXPECT_EQ(block.BlockData.FlagsSlot, 0xAAAAAAAA00000000ull);
}

// Blocks made one after another under one name (as a file's blocks are,
// before each takes its own) keep their own names in the model's record,
// whatever happens to the names of the others.
TEST(BlockTest, BlocksMadeUnderOneNameKeepTheirOwnRecordNames) {
  TFakeSchemeProgramServices program;
  auto first = std::make_unique<TBlock>(nullptr, "Блок");
  TBlock renamed(nullptr, "Блок");
  renamed.SetName("Сумма");
  TBlock third(nullptr, "Блок");
  // Destroyed while third still uses the same name and before fourth asks for it, so a name text
  // tied to its first holder would leave a dangling pointer in the record.
  first.reset();  // the first holder of the name goes
  TBlock other(nullptr, "Sum");
  TBlock fourth(nullptr, "Блок");
  TBlock unnamed(nullptr, "");
  struct Case {
    TBlock* Block;
    const char* Name;
  };
  const Case cases[] = {{&renamed, "Сумма"}, {&third, "Блок"}, {&other, "Sum"},
                        {&fourth, "Блок"},   {&unnamed, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_STREQ(c.Block->BlockData.BlockNameA, c.Name);
    // Needed for the unnamed block: QString::fromUtf16 turns a null pointer into an empty string,
    // so the comparison below would pass without a real text.
    ASSERT_NE(c.Block->BlockData.BlockNameW, nullptr);
    EXPECT_EQ(QString::fromUtf16(c.Block->BlockData.BlockNameW), QString::fromUtf8(c.Name));
    EXPECT_EQ(c.Block->NameUnicode(), QString::fromUtf8(c.Name));
  }
}

// Name label offsets from the drawing rectangle (0, 0, 30, 30), text
// height 10 and the spacing of the parent or of the editor defaults.
TEST(BlockTest, PlaceNameLabelBelowAndAbove) {
  TFakeSchemeProgramServices program;
  // Set before the block is made, because the constructor already places the label; the first
  // checks run without a call to PlaceNameLabel.
  program.Defaults().BlockNameSpacing = 4;
  TBlock loose(nullptr, "B");
  EXPECT_EQ(loose.NameDx, 15);
  // Below the block: height 30, spacing 4 and half the text height, 5, give 39. NameDx is half the
  // width, 15.
  EXPECT_EQ(loose.NameDy, 30 + 4 + 5);
  loose.Options |= boNameUp;
  loose.PlaceNameLabel();
  // Above the block the height drops out: -4 - 5 = -9, measured from the top edge.
  EXPECT_EQ(loose.NameDy, -4 - 5);

  TMacroBlock root(nullptr, "root", false);
  root.BlockNameSpacing = 7;
  TBlock placed(&root, "B");
  // The parent's spacing of 7 wins over the editor default of 4, giving 42.
  EXPECT_EQ(placed.NameDy, 30 + 7 + 5);
  placed.X = 100;
  placed.Y = 50;
  placed.PlaceNameLabel();  // the offset is relative to the block position
  EXPECT_EQ(placed.NameDx, 15);
  EXPECT_EQ(placed.NameDy, 30 + 7 + 5);
}

TEST(BlockTest, LookKindAndPictureQueries) {
  TBlock block(nullptr, "B");
  EXPECT_EQ(block.GetLookKind(), 0);
  block.ModelFlags = bmDraw;
  EXPECT_EQ(block.GetLookKind(), 2);
  EXPECT_TRUE(block.HasDynamicLook());
  // A drawing model is not enough: bindings also need bit 0x1 in the record's flags. That bit
  // without bmDraw does not count either, while boRedrawForced is sufficient without bmDraw.
  EXPECT_FALSE(block.HasVisualBindings());
  block.BlockData.Flags = 0x1;
  EXPECT_TRUE(block.HasVisualBindings());
  block.ModelFlags = 0;
  EXPECT_FALSE(block.HasVisualBindings());
  block.Options |= boRedrawForced;
  EXPECT_TRUE(block.HasVisualBindings());
  EXPECT_FALSE(block.HasPicture());
}

TEST(BlockTest, PlainBlockPaths) {
  TBlock block(nullptr, "B");
  // An empty path and a lone colon both mean the block itself. A name after the colon asks for a
  // child, which a plain block cannot have, so the result is null.
  EXPECT_EQ(block.FindByPath("", false), &block);
  EXPECT_EQ(block.FindByPath(":", false), &block);
  EXPECT_EQ(block.FindByPath(":X", false), nullptr);
}

TEST(BlockTest, VariablesGetAValueArea) {
  TBlock block(nullptr, "B");
  auto* vars = new TStructVar();
  vars->AppendField(NewVarOfType('D', "", nullptr, false));
  vars->AppendField(NewVarOfType('I', "", nullptr, false));
  // The structure is handed over here and not deleted by the test. The block builds a value area
  // for it and the record must point to the same area.
  block.ReplaceVarStruct(vars);
  ASSERT_NE(block.VarValues(), nullptr);
  EXPECT_EQ(block.BlockData.VarTreeData, block.VarValues());
  // Passing null removes both the structure and its values; neither may outlive the other.
  block.ReplaceVarStruct(nullptr);
  EXPECT_EQ(block.VarValues(), nullptr);
  EXPECT_EQ(block.VarStruct, nullptr);
}

// ------------------------------------------------------- description

struct TDescriptionCase {
  // The size the caller claims, which can be smaller than the real record; the flags below tell
  // which groups of fields must be filled at that size.
  int32_t servSize;
  int32_t result;
  bool hasFields;  // Block .. NumberOfVars
  bool hasFlags;
  bool hasExtId;
  bool hasNamePos;
};

class DescriptionTest : public ::testing::TestWithParam<TDescriptionCase> {};

TEST_P(DescriptionTest, FillsWhatTheRecordHolds) {
  const TDescriptionCase& c = GetParam();
  TFakeSchemeProgramServices program;
  TMacroBlock root(nullptr, "root", false);
  TBlock block(&root, "B");
  block.Options = boNameUp | boPositionFixed;
  block.ModelFlags = bmCycle | bmKey;
  block.SetSelected(1);
  block.NameDx = 3;
  block.NameDy = -4;
  ZPX_BLOCKDESCRIPTION record;
  // Fills the record with a known byte, so that a field the block did not write can be told from
  // one set to zero. servSize has to be set afterwards or it would be overwritten.
  std::memset(&record, 0xCC, sizeof record);
  record.servSize = c.servSize;
  const uint64_t untouched = 0xCCCCCCCCCCCCCCCCull;
  EXPECT_EQ(block.FillDescription(&record), c.result);
  if (c.hasFields) {
    EXPECT_EQ(record.Block, &block);
    EXPECT_EQ(record.BlockType, 0);
    EXPECT_STREQ(record.BlockNameA, "B");
    EXPECT_STREQ(record.ParentNameA, "root");
    EXPECT_STREQ(record.BlockCommentA, "");
    EXPECT_EQ(record.LayerId, 1);
    EXPECT_EQ(record.ParentVarA, nullptr);
    EXPECT_EQ(record.Selected, 1);
    EXPECT_EQ(record.NumberOfVars, 0);
  } else {
    // The first and last fields of the basic group are looked at as whole 8-byte slots, so a stray
    // write to part of one would also fail.
    EXPECT_EQ(record.BlockSlot, untouched);
    EXPECT_EQ(record.NumberOfVarsSlot, untouched);
  }
  if (c.hasFlags)
    EXPECT_EQ(record.Flags, 0x1u | 0x1000u);  // cycle, key; position fixed
  else
    EXPECT_EQ(record.FlagsSlot, untouched);
  if (c.hasExtId) {
    // The id is given out as a side effect of the description. A block has Id 0 until a record
    // with room for ExtId asks for it, and a shorter record must leave it 0.
    EXPECT_NE(block.Id, 0u);
    EXPECT_EQ(record.ExtId, block.Id);
  } else {
    EXPECT_EQ(record.ExtIdSlot, untouched);
    EXPECT_EQ(block.Id, 0u);
  }
  // boNameUp shows up here as NamePos 1, not in Flags.
  if (c.hasNamePos) {
    EXPECT_EQ(record.NamePos, 1);
    EXPECT_EQ(record.NameDx, 3);
    EXPECT_EQ(record.NameDy, -4);
    EXPECT_EQ(record.AltNameAlignment, 0);
  } else {
    EXPECT_EQ(record.AltNameAlignmentSlot, untouched);
  }
}

// The sizes sit on the limits: 155 is refused with result 0, 156 holds the basic fields, 164 adds
// the flags and 172 the id. The name position needs 204 bytes, so 203 still leaves it out.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DescriptionTest,
    ::testing::Values(TDescriptionCase{155, 0, false, false, false, false},
                      TDescriptionCase{156, 1, true, false, false, false},
                      TDescriptionCase{164, 1, true, true, false, false},
                      TDescriptionCase{172, 1, true, true, true, false},
                      TDescriptionCase{203, 1, true, true, true, false},
                      TDescriptionCase{204, 1, true, true, true, true},
                      TDescriptionCase{208, 1, true, true, true, true}));

// Blocks of one model hold one copy of the reference; a model reading a
// block's description gets both forms of its names, and they stay valid
// when another block of the model changes its own reference.
TEST(BlockDescriptionTest, BlocksOfOneModelShareTheReferenceTheirRecordsName) {
  TFakeSchemeProgramServices program;
  TMacroBlock root(nullptr, "root", false);
  TBlock a(&root, "A");
  TBlock b(&root, "B");
  a.Model.SetSlotNames(0, "$DLL$\\Gain.dll", "Gain");
  // Built separately with equal texts rather than copied from a, so sharing has to come from
  // comparing contents.
  TDllFunction same;
  same.Pair32.File.SetUtf8("$DLL$\\Gain.dll");
  same.Pair32.Func.SetUtf8("Gain");
  b.Model = same;
  EXPECT_TRUE(a.Model.SharesWith(b.Model));
  ZPX_BLOCKDESCRIPTION record{};
  record.servSize = sizeof record;
  ASSERT_EQ(a.FillDescription(&record), 1);
  // Changing b must detach it from the shared reference. Writing in place would alter the texts
  // that the record filled from a still points to.
  b.Model.SetSlotNames(0, "$DLL$\\Other.dll", "Other");
  EXPECT_FALSE(a.Model.SharesWith(b.Model));
  EXPECT_STREQ(record.DllFileA, "$DLL$\\Gain.dll");
  EXPECT_EQ(QString::fromUtf16(record.DllFuncW), QStringLiteral("Gain"));
  EXPECT_EQ(b.Model->Pair32.Func.RawUtf8(), "Other");
}

TEST(BlockDescriptionTest, BlockTypeByKind) {
  const struct {
    int32_t kind;
    int32_t type;
  } cases[] = {{bkPlain, 0}, {bkModel, 2}, {bkInput, 4}, {bkOutput, 8}, {bkBusPort, 64}, {9, 0}};
  for (const auto& c : cases) {
    TRecordingBlock block(nullptr, "B", nullptr, c.kind);
    ZPX_BLOCKDESCRIPTION record{};
    record.servSize = sizeof record;
    ASSERT_EQ(block.FillDescription(&record), 1);
    EXPECT_EQ(record.BlockType, c.type) << "kind " << c.kind;
  }
  // A subsystem reports type 1 by its class; no kind is passed to it here.
  TMacroBlock sub(nullptr, "S", false);
  ZPX_BLOCKDESCRIPTION record{};
  record.servSize = sizeof record;
  sub.FillDescription(&record);
  EXPECT_EQ(record.BlockType, 1);
}

TEST(BlockDescriptionTest, RootHasEmptyParentNamesAndKeepsIdZero) {
  TMacroBlock root(nullptr, "root", false);
  ZPX_BLOCKDESCRIPTION record{};
  record.servSize = sizeof record;
  ASSERT_EQ(root.FillDescription(&record), 1);
  EXPECT_EQ(record.Parent, nullptr);
  // Without a parent the names are empty texts and not null, so a model can read them without a
  // check.
  EXPECT_STREQ(record.ParentNameA, "");
  EXPECT_EQ(record.ParentNameW[0], 0);
  // The record has room for ExtId, yet the root is not given an id, unlike a block inside it.
  EXPECT_EQ(record.ExtId, 0u);
  EXPECT_EQ(record.Flags & 0x8000u, 0x8000u);  // position not fixed
}

}  // namespace
