// The variable list editor's rows and operations, driven without widgets.
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "foundation/string_pairs.h"
#include "interface_texts/message_boxes.h"
#include "variables/array_var.h"
#include "builtin_kinds_scope.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/type_letters.h"
#include "variables/var_edit.h"
#include "variables/var_factory.h"

namespace {

// Message texts in the order they were shown. SetUp clears the list, so an empty list at the end
// of a test means that no box came up.
std::vector<QString> gVarEditBoxes;

// Stands in for the real message box: it keeps the text and answers 1 at once, so a refused edit
// never waits for a user.
int VarEditFakePresenter(const QString& text, const QString&, int) {
  gVarEditBoxes.push_back(text);
  return 1;
}

// The kind behind the letter must be registered first. NewVarOfType returns null for a letter it
// does not know, and the result is used here without a check.
TVar* MakeEditVar(char letter, const char* name, uint8_t dir) {
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// A one-index array of ints wrapped `levels` times.
TVar* MakeEditMatrix(const char* name, int32_t levels, bool oneIndex, uint8_t dir) {
  // Each wrap becomes the new outermost variable, so the name, the direction and the one-index
  // mark go on the outer array and not on the int inside. For two levels the type text is MMI.
  TVar* var = NewVarOfType('I', "", nullptr, false);
  for (int32_t i = 0; i < levels; ++i) var = new TArrayVar(var);
  // The cast holds only when levels is at least 1. With 0 the variable would still be the plain
  // int.
  static_cast<TArrayVar*>(var)->OneIndex = oneIndex ? 1 : 0;
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// Holds one editor per test and the global state it leans on: the registered variable kinds and
// the message presenter. A test loads rows through LoadBlock or edit.Setup, selects a row, edits
// it and then reads the rows back. Row numbers are one-based here, and the number after the last
// row is the new-variable row.
class VarEditTest : public ::testing::Test {
 protected:
  // The kinds must be registered before any test builds its variables, since MakeEditVar depends
  // on them.
  void SetUp() override {
    RegisterBuiltInVarKinds();
    gVarEditBoxes.clear();
    SetMessageBoxPresenter(VarEditFakePresenter);
  }
  // The presenter and the kinds are global, so both are put back for the tests that run
  // afterwards.
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    UnregisterBuiltInVarKinds();
  }

  // Block variables Start, Ready (signals), x (double input) and m (a
  // one-index array of ints, output).
  void LoadBlock(int32_t options = 0x1FFF, TStringPairs* renames = nullptr,
                 const std::vector<TVarEditAutoConn>* conns = nullptr) {
    // This list ends with LoadBlock while the tests go on using the editor, so the rows must hold
    // their own data. The renames list is different: CommitName writes to it after loading, so the
    // caller has to keep it alive during the edits.
    TStructVar vars("", "", 0);
    vars.AppendField(MakeEditVar('S', "Start", 'I'));
    vars.AppendField(MakeEditVar('S', "Ready", 'O'));
    vars.AppendField(MakeEditVar('D', "x", 'I'));
    vars.AppendField(MakeEditMatrix("m", 1, true, 'O'));
    // The 5 is the deepest matrix nesting the editor allows, and true selects block mode, in which
    // the first two rows are the locked signals.
    edit.Setup(&vars, options, 5, true, conns, renames);
  }

  // Gives an empty string when no box was shown, because back() on an empty vector is undefined.
  std::string LastBox() const {
    return gVarEditBoxes.empty() ? std::string() : gVarEditBoxes.back().toStdString();
  }

  TVarEdit edit;
};

// Offsets are packed without alignment: two signals of 1 byte put x at 2, and its 8 bytes put m at
// 10. The expression says the same with size macros and folds equal ones, so two signals give
// 2*ZPX_VSZ_S. The first row has an empty expression.
TEST_F(VarEditTest, LoadingLaysRowsOutWithSizeMacroOffsets) {
  LoadBlock();
  ASSERT_EQ(edit.Count(), 4);
  const int32_t offsets[] = {0, 1, 2, 10};
  const int32_t sizes[] = {1, 1, 8, 16};
  const char* exprs[] = {"", "ZPX_VSZ_S", "2*ZPX_VSZ_S", "2*ZPX_VSZ_S+ZPX_VSZ_D"};
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(edit.RowAt(i + 1)->Offset, offsets[i]);
    EXPECT_EQ(edit.RowAt(i + 1)->Size, sizes[i]);
    EXPECT_EQ(edit.RowAt(i + 1)->OffsetExpr, exprs[i]);
  }
  const TVarEditData& m = *edit.RowAt(4);
  EXPECT_EQ(m.Levels, 1);
  EXPECT_EQ(m.OneIndex, 1);
  EXPECT_EQ(m.Letter, 'I');
  EXPECT_EQ(m.TypeLabel, "int");
  EXPECT_EQ(edit.ListTypeString(), "{SSDMI}");
  EXPECT_EQ(edit.InfoText(), "Переменных: 4, тип: {SSDMI}");
  // Loading selects no row.
  EXPECT_EQ(edit.CurrentRow(), -1);
}

// InsertRow takes a zero-based position, so 2 makes the third row. Without a name the row has size
// 0 and adds nothing to the offsets: x moves to row 4 but keeps the expression 2*ZPX_VSZ_S.
TEST_F(VarEditTest, UnnamedRowsCountInInfoButNotInTypeString) {
  LoadBlock();
  edit.InsertRow(2);
  EXPECT_EQ(edit.Count(), 5);
  EXPECT_EQ(edit.RowAt(3)->Size, 0);
  EXPECT_EQ(edit.RowAt(4)->OffsetExpr, "2*ZPX_VSZ_S");
  EXPECT_EQ(edit.InfoText(), "Переменных: 5, тип: {SSDMI}");
}

// The name m belongs to row 4. The refusal leaves x as it was and tells the user which name is
// taken.
TEST_F(VarEditTest, TypingAnotherRowsNameIsRefused) {
  LoadBlock();
  edit.SelectRow(3);
  EXPECT_EQ(edit.CommitName("m"), TVarEditNameResult::Refused);
  EXPECT_EQ(edit.RowAt(3)->Name, "x");
  EXPECT_EQ(LastBox(), "Переменная \"m\" уже существует");
}

// Quoted text after the name is the remark. The row's own name counts neither as a duplicate nor
// as a rename, so no box appears and nothing is added to the renames, while the remark is stored
// and its show mark becomes 1.
TEST_F(VarEditTest, RetypingOwnNameOnlyUpdatesRemark) {
  TStringPairs renames;
  LoadBlock(0x1FFF, &renames);
  edit.SelectRow(3);
  EXPECT_EQ(edit.CommitName("x \"speed\""), TVarEditNameResult::RemarkStored);
  EXPECT_EQ(edit.RowAt(3)->Name, "x");
  EXPECT_EQ(edit.RowAt(3)->Remark, "speed");
  EXPECT_EQ(edit.RowAt(3)->ShowRem, 1);
  EXPECT_EQ(edit.RowDisplayText(3), "x \"speed\"");
  EXPECT_EQ(renames.Count(), 0);
  EXPECT_TRUE(gVarEditBoxes.empty());
}

// The quoted part is still split off, so the name becomes y and not the whole text, but the remark
// is thrown away and the show mark stays 2, meaning off.
TEST_F(VarEditTest, RemarksAreDroppedWhenNotEdited) {
  LoadBlock(0x1FFF | VarEditNoRemarks);
  edit.SelectRow(3);
  EXPECT_EQ(edit.CommitName("y \"speed\""), TVarEditNameResult::Renamed);
  EXPECT_EQ(edit.RowAt(3)->Name, "y");
  EXPECT_EQ(edit.RowAt(3)->Remark, "");
  EXPECT_EQ(edit.RowAt(3)->ShowRem, 2);
}

// Renames are chained by the name the row was loaded with: x to y and then y to z leave the single
// pair x, z. The host never sees the step in between.
TEST_F(VarEditTest, RenameIsRecordedForTheHost) {
  TStringPairs renames;
  LoadBlock(0x1FFF, &renames);
  edit.SelectRow(3);
  EXPECT_EQ(edit.CommitName("y"), TVarEditNameResult::Renamed);
  edit.CommitName("z");
  ASSERT_EQ(renames.Count(), 1);
  EXPECT_EQ(renames.KeyList[0], "x");
  EXPECT_EQ(renames.ValueList[0], "z");
}

// A blank name is an error on an existing row but means nothing on row 5, the new-variable row,
// where it is ignored without a message. A malformed name is refused in both places, and on row 5
// it appends no row.
TEST_F(VarEditTest, BadAndBlankNamesAreRefused) {
  LoadBlock();
  struct Case {
    int32_t row;
    const char* text;
    TVarEditNameResult result;
    bool box;
  } cases[] = {
      {3, "2x", TVarEditNameResult::Refused, true},
      {3, "", TVarEditNameResult::Refused, true},
      {5, "", TVarEditNameResult::Ignored, false},
      {5, "a-b", TVarEditNameResult::Refused, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared on each pass so that the check below sees only the message of its own case.
    gVarEditBoxes.clear();
    edit.SelectRow(c.row);
    EXPECT_EQ(edit.CommitName(c.text), c.result);
    EXPECT_EQ(!gVarEditBoxes.empty(), c.box);
  }
  EXPECT_EQ(edit.Count(), 4);
  EXPECT_EQ(edit.RowAt(3)->Name, "x");
  edit.SelectRow(3);
  edit.CommitName("");
  EXPECT_EQ(LastBox(), "Необходимо ввести имя переменной");
}

// A nonzero answer refuses the name. "long" has four bytes and gives 1; "1a" has two and gives 0.
int RefuseLongNames(const char* text) { return std::string(text).size() > 3 ? 1 : 0; }

// When the callback refuses, the editor shows no box of its own, so any explanation is left to the
// host.
TEST_F(VarEditTest, NameCallbackDecidesWithoutMessage) {
  LoadBlock();
  edit.VarNameCheckU8 = RefuseLongNames;
  edit.SelectRow(3);
  EXPECT_EQ(edit.CommitName("long"), TVarEditNameResult::Refused);
  EXPECT_TRUE(gVarEditBoxes.empty());
  // The callback replaces the built-in rule altogether.
  EXPECT_EQ(edit.CommitName("1a"), TVarEditNameResult::Renamed);
}

// Naming the row after the last one creates a variable with the starting type double and the
// default 0. It begins at 26, the sum of 1, 1, 8 and 16 bytes of the rows before it.
TEST_F(VarEditTest, NamingTheNewRowAppendsADouble) {
  LoadBlock();
  edit.SelectRow(5);
  EXPECT_EQ(edit.CommitName("k"), TVarEditNameResult::RowAppended);
  ASSERT_EQ(edit.Count(), 5);
  const TVarEditData& k = *edit.RowAt(5);
  EXPECT_EQ(k.TypeLabel, "double");
  EXPECT_EQ(k.Letter, 'D');
  EXPECT_EQ(k.Default, "0");
  EXPECT_EQ(k.Offset, 26);
  EXPECT_EQ(k.OffsetExpr, "2*ZPX_VSZ_S+ZPX_VSZ_D+ZPX_VSZ_M");
  // Retyped as a string, the default becomes empty.
  edit.SelectRow(5);
  // Argument 0 stands for the type combo; higher numbers stand for the level combos.
  edit.TypeChanged(0, VarTypeDisplayName('A', false));
  EXPECT_EQ(edit.RowAt(5)->Letter, 'A');
  EXPECT_EQ(edit.RowAt(5)->Default, "");
}

// The inserted row takes number 3 and pushes x to row 4. Naming it makes it an 8-byte double, so x
// moves from offset 2 to 10. The result is RowNamed and not RowAppended, because the row already
// existed.
TEST_F(VarEditTest, NamingAnInsertedRowTypesIt) {
  LoadBlock();
  edit.SelectRow(3);
  edit.InsertAtCurrent();
  ASSERT_EQ(edit.Count(), 5);
  EXPECT_EQ(edit.CurrentRow(), 3);
  EXPECT_TRUE(edit.RowAt(3)->Name.empty());
  EXPECT_EQ(edit.CommitName("n"), TVarEditNameResult::RowNamed);
  EXPECT_EQ(edit.RowAt(3)->Letter, 'D');
  EXPECT_EQ(edit.RowAt(4)->Offset, 10);
}

// A row asked for above or between a block's signals goes after them: the
// signals stay the first two rows and keep their locks, and the block
// built from the rows begins with them.
TEST_F(VarEditTest, InsertingAboveTheSignalsKeepsThemFirstAndLocked) {
  // Rows 1 and 2 are the signals, and inserting at either lands on row 3, just as inserting at row
  // 3 itself does. Each pass loads the block again, so the cases do not build on each other.
  for (const int32_t selected : {1, 2, 3}) {
    SCOPED_TRACE(selected);
    LoadBlock();
    edit.SelectRow(selected);
    edit.InsertAtCurrent();
    ASSERT_EQ(edit.Count(), 5);
    EXPECT_EQ(edit.CurrentRow(), 3);
    EXPECT_EQ(edit.RowAt(1)->Name, "Start");
    EXPECT_EQ(edit.RowAt(2)->Name, "Ready");
    EXPECT_TRUE(edit.RowAt(3)->Name.empty());
    EXPECT_EQ(edit.CommitName("n"), TVarEditNameResult::RowNamed);
    // The locks stay with the signals, the new row can be deleted.
    EXPECT_TRUE(edit.Buttons().Delete);
    for (const int32_t signal : {1, 2}) {
      edit.SelectRow(signal);
      EXPECT_FALSE(edit.Buttons().Delete);
      EXPECT_FALSE(edit.Buttons().Up);
      EXPECT_FALSE(edit.Buttons().Down);
    }
    // The caller owns the structure that BuildStruct returns.
    std::unique_ptr<TStructVar> built(edit.BuildStruct());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(edit.ListTypeString(), "{SSDDMI}");
  }
}

TEST_F(VarEditTest, DirectionChoices) {
  LoadBlock();
  const std::string out = edit.Text(VetTypeOutput);
  const std::string in = edit.Text(VetTypeInput);
  const std::string inNotify = edit.Text(VetTypeInputNotify);
  const std::string internal = edit.Text(VetTypeInternal);
  struct Case {
    uint8_t dir;
    std::string choice;
    uint8_t newDir;
    uint8_t run;
    uint8_t autoConn;
  } cases[] = {
      {'i', out, 'o', 2, 0},      {'I', out, 'O', 2, 0},      {'O', in, 'I', 1, 0},
      {'i', inNotify, 'i', 1, 1}, {0, in, 'I', 1, 0},         {'I', internal, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice + " from " + std::to_string(c.dir));
    TVarEditData& x = *edit.RowAt(3);
    // Run and AutoConn start at 1 in each case, so a 2 or a 0 afterwards can only come from
    // DirectionChanged.
    x.Dir = c.dir;
    x.Run = 1;
    x.AutoConn = 1;
    edit.SelectRow(3);
    edit.DirectionChanged(QString::fromStdString(c.choice));
    EXPECT_EQ(x.Dir, c.newDir);
    EXPECT_EQ(x.Run, c.run);
    EXPECT_EQ(x.AutoConn, c.autoConn);
  }
}

// The start signal has to remain an input. The call returns false and changes nothing, even when
// the choice itself is a valid one.
TEST_F(VarEditTest, DirectionOfLockedRowsStays) {
  LoadBlock();
  edit.SelectRow(1);
  EXPECT_FALSE(edit.DirectionChanged(QString::fromStdString(edit.Text(VetTypeOutput))));
  EXPECT_EQ(edit.RowAt(1)->Dir, 'I');
}

TEST_F(VarEditTest, AutoConnectionsLoadCheckAndBuild) {
  // x (double input) is controlled by the signal Ready? Signals serve
  // inputs of any kind only when the link rule allows; use a signal input.
  TStructVar vars("", "", 0);
  vars.AppendField(MakeEditVar('S', "Start", 'I'));
  vars.AppendField(MakeEditVar('S', "Ready", 'O'));
  vars.AppendField(MakeEditVar('D', "x", 'I'));
  vars.AppendField(MakeEditVar('S', "xs", 'i'));
  vars.AppendField(MakeEditVar('D', "y", 0));
  // Three links are offered and one is taken: y is internal, and no row is called nobody. Links
  // that cannot apply are dropped without failing the load.
  const std::vector<TVarEditAutoConn> conns = {{"x", "xs"}, {"y", "xs"}, {"nobody", "xs"}};
  edit.Setup(&vars, 0x1FFF, 5, true, &conns, nullptr);
  EXPECT_EQ(edit.RowAt(3)->AutoConn, 1);
  EXPECT_EQ(edit.RowAt(3)->AutoTarget, "xs");
  EXPECT_EQ(edit.RowAt(5)->AutoConn, 0);  // an internal variable takes none
  ASSERT_EQ(edit.AutoConnList().size(), 1u);
  EXPECT_EQ(edit.AutoConnList()[0].Var, "x");
  EXPECT_TRUE(edit.AutoConnTargets(3).contains("xs"));
  // The row of x needs one more line, since it now has a target to show.
  EXPECT_EQ(edit.ExtraLines(3), 1);

  // Renaming the target clears it; it does not follow the new name.
  edit.SelectRow(4);
  EXPECT_EQ(edit.CommitName("xt"), TVarEditNameResult::Renamed);
  EXPECT_EQ(edit.RowAt(3)->AutoTarget, "");
  EXPECT_TRUE(edit.AutoConnList().empty());
}

// The option wins over the links passed to Setup: x stays unconnected although a link for it is
// given, and the direction list is down to three choices.
TEST_F(VarEditTest, AutoConnectionsAreIgnoredWhenSwitchedOff) {
  const std::vector<TVarEditAutoConn> conns = {{"x", "Start"}};
  LoadBlock(0x1FFF | VarEditNoAutoConns, nullptr, &conns);
  EXPECT_EQ(edit.RowAt(3)->AutoConn, 0);
  EXPECT_EQ(edit.DirectionList().size(), 3);
}

// An output cannot be controlled by another input, so the change drops the link from the row and
// from AutoConnList together. The run mark goes off with it.
TEST_F(VarEditTest, OutputDirectionClearsTheAutoConnection) {
  TStructVar vars("", "", 0);
  vars.AppendField(MakeEditVar('S', "Start", 'I'));
  vars.AppendField(MakeEditVar('S', "Ready", 'O'));
  vars.AppendField(MakeEditVar('D', "x", 'I'));
  vars.AppendField(MakeEditVar('S', "xs", 'i'));
  const std::vector<TVarEditAutoConn> conns = {{"x", "xs"}};
  edit.Setup(&vars, 0x1FFF, 5, true, &conns, nullptr);
  ASSERT_EQ(edit.AutoConnList().size(), 1u);
  edit.SelectRow(3);
  // Set to on by hand, so that the 2 checked below shows a real change.
  edit.RowAt(3)->Run = 1;
  EXPECT_TRUE(edit.DirectionChanged(QString::fromStdString(edit.Text(VetTypeOutput))));
  EXPECT_EQ(edit.RowAt(3)->Run, 2);
  EXPECT_EQ(edit.RowAt(3)->AutoConn, 0);
  EXPECT_TRUE(edit.AutoConnList().empty());
}

// The leading index brackets are fitted to the number of levels: missing ones are added as "[ ]",
// surplus ones are cut from the end, and round brackets become square. "[3] 1.5" with two levels
// gives "[3][ ] 1.5". When the type changes, the brackets that still fit stay, but the value is
// replaced by the new type's own: 0 for an int, nothing for the letters A and V.
TEST_F(VarEditTest, AdjustDefaultText) {
  struct Case {
    const char* old;
    int32_t levels;
    bool typeChanged;
    char letter;
    const char* expected;
  } cases[] = {
      {"[3] 1.5", 2, false, 'D', "[3][ ] 1.5"},
      {"(2)(3) 7", 2, false, 'D', "[2][3] 7"},
      {"[3][4] 1.5", 1, false, 'D', "[3] 1.5"},
      {"[] 1", 1, false, 'D', "[ ] 1"},
      {"1.5", 0, false, 'D', "1.5"},
      {"[3] 1.5", 0, true, 'I', "0"},
      {"[3] x", 1, true, 'A', "[3]"},
      {"abc", 0, true, 'V', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old);
    EXPECT_EQ(TVarEdit::AdjustDefaultText(c.old, c.levels, c.typeChanged, c.letter, ""),
              c.expected);
  }
}

// The type combo sets level 0 and each level combo the type one step further in. Choosing a matrix
// adds a level and opens the next combo, which then shows the element type, double here.
TEST_F(VarEditTest, MatrixLevelsFollowTheTypeCombos) {
  LoadBlock();
  edit.SelectRow(3);
  EXPECT_TRUE(edit.TypeChanged(0, DisplayNameTable(VtnMatrix)));
  EXPECT_EQ(edit.RowAt(3)->Levels, 1);
  EXPECT_EQ(edit.RowAt(3)->OneIndex, 0);
  EXPECT_EQ(edit.RowAt(3)->Default, "[ ]0");
  EXPECT_EQ(edit.LevelCombosShown(), 1);
  EXPECT_EQ(edit.LevelComboText(1), "double");
  // A matrix in the last level combo nests once more, to three levels.
  EXPECT_TRUE(edit.TypeChanged(1, DisplayNameTable(VtnMatrix)));
  EXPECT_TRUE(edit.TypeChanged(2, DisplayNameTable(VtnMatrix)));
  EXPECT_EQ(edit.RowAt(3)->Levels, 3);
  // A plain type in level combo 1 cuts the levels to one.
  EXPECT_TRUE(edit.TypeChanged(1, "double"));
  EXPECT_EQ(edit.RowAt(3)->Levels, 1);
  EXPECT_EQ(edit.RowAt(3)->Size, 16);
  // Choosing the array entry in the type combo marks the one-index array.
  edit.TypeChanged(0, DisplayNameTable(VtnArray));
  EXPECT_EQ(edit.RowAt(3)->OneIndex, 1);
}

// The limit given to Setup is 2 here. After two matrices the combo for level 2 no longer offers a
// third, while level 1 still offers the matrix, because picking it there does not go past the
// limit.
TEST_F(VarEditTest, NestingStopsAtMaxLevels) {
  TStructVar vars("", "", 0);
  vars.AppendField(MakeEditVar('D', "a", 0));
  edit.Setup(&vars, 0x1FFF, 2, false, nullptr, nullptr);
  edit.SelectRow(1);
  edit.TypeChanged(0, DisplayNameTable(VtnMatrix));
  edit.TypeChanged(1, DisplayNameTable(VtnMatrix));
  EXPECT_EQ(edit.RowAt(1)->Levels, 2);
  EXPECT_FALSE(edit.TypeList(2).contains(DisplayNameTable(VtnMatrix)));
  EXPECT_TRUE(edit.TypeList(1).contains(DisplayNameTable(VtnMatrix)));
  // No arrays in structure mode, nor at nested levels.
  EXPECT_FALSE(edit.TypeList(0).contains(DisplayNameTable(VtnArray)));
  EXPECT_FALSE(edit.TypeList(1).contains(DisplayNameTable(VtnArray)));
}

// Row 3 cannot go up, since that would put it among the signals, and row 4 is last and cannot go
// down. Row 5 is the new-variable row and allows only Add.
TEST_F(VarEditTest, LockedRowsCannotBeDeletedMovedOrRetyped) {
  LoadBlock();
  struct Case {
    int32_t row;
    bool up, down, del;
  } cases[] = {
      {1, false, false, false}, {2, false, false, false}, {3, false, true, true},
      {4, true, false, true},   {5, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    edit.SelectRow(c.row);
    const TVarEditButtons b = edit.Buttons();
    EXPECT_EQ(b.Up, c.up);
    EXPECT_EQ(b.Down, c.down);
    EXPECT_EQ(b.Delete, c.del);
    EXPECT_TRUE(b.Add);
  }
  // The operations themselves must refuse, not just the buttons, so they are called directly on
  // both signals.
  for (int32_t row : {1, 2}) {
    edit.SelectRow(row);
    edit.DeleteCurrent();
    edit.MoveCurrentUp();
    edit.MoveCurrentDown();
    EXPECT_FALSE(edit.TypeChanged(0, "double"));
    EXPECT_FALSE(edit.VisibleEditors().Type);
    EXPECT_FALSE(edit.VisibleEditors().Direction);
  }
  EXPECT_EQ(edit.Count(), 4);
  EXPECT_EQ(edit.RowAt(1)->Name, "Start");
  EXPECT_EQ(edit.RowAt(1)->Letter, 'S');
  EXPECT_EQ(edit.RowAt(2)->Name, "Ready");
  // Their names can still change.
  edit.SelectRow(1);
  EXPECT_EQ(edit.CommitName("Go"), TVarEditNameResult::Renamed);
}

// The selection follows the moved row, and offsets are counted anew: with m's 16 bytes in front, x
// starts at 1 + 1 + 16 = 18. After the last row is deleted the selected number stays 4, which now
// lies just past the three rows left.
TEST_F(VarEditTest, MovesAndDeletesKeepTheSelection) {
  LoadBlock();
  edit.SelectRow(4);
  edit.MoveCurrentUp();
  EXPECT_EQ(edit.CurrentRow(), 3);
  EXPECT_EQ(edit.RowAt(3)->Name, "m");
  EXPECT_EQ(edit.RowAt(4)->Offset, 18);
  edit.MoveCurrentDown();
  EXPECT_EQ(edit.RowAt(4)->Name, "m");
  edit.DeleteCurrent();
  EXPECT_EQ(edit.Count(), 3);
  EXPECT_EQ(edit.CurrentRow(), 4);  // now the new-variable row
  edit.SelectRow(-1);
  edit.InsertAtCurrent();  // nothing edited: selects the new-variable row
  EXPECT_EQ(edit.Count(), 3);
  EXPECT_EQ(edit.CurrentRow(), 4);
}

// These calls take zero-based positions, unlike RowAt. A position out of range leaves the list
// alone for a delete or a move and is clamped for an insert. They do not keep the signals in front
// either: the last row moves to the top, and that order is kept by InsertAtCurrent and the Move
// calls.
TEST_F(VarEditTest, RowPrimitivesIgnoreBadIndexes) {
  LoadBlock();
  edit.DeleteRow(7);
  edit.DeleteRow(-1);
  edit.MoveRow(0, 9);
  edit.MoveRow(2, 2);
  EXPECT_EQ(edit.ListTypeString(), "{SSDMI}");
  edit.InsertRow(99);  // clamped: appended
  EXPECT_EQ(edit.Count(), 5);
  EXPECT_TRUE(edit.RowAt(5)->Name.empty());
  edit.MoveRow(4, 0);
  EXPECT_TRUE(edit.RowAt(1)->Name.empty());
  // Start is now second, but the unnamed row before it has no size, so its offset expression is
  // still empty.
  EXPECT_EQ(edit.RowAt(2)->OffsetExpr, "");
}

// Default, remark, direction and marks must all travel from the row to the field. The unnamed row
// is inserted between x and m, so m can be found at field index 3 only if that row was left out.
TEST_F(VarEditTest, BuildStructReturnsTheEditedList) {
  LoadBlock();
  edit.RowAt(3)->Default = "2.5";
  edit.RowAt(3)->Remark = "gain";
  edit.RowAt(3)->Multi = 1;
  edit.InsertRow(3);  // an unnamed row is dropped
  std::unique_ptr<TStructVar> built(edit.BuildStruct());
  ASSERT_TRUE(built);
  EXPECT_EQ(built->TypeText(), "{SSDMI}");
  ASSERT_EQ(built->FieldCount(), 4);
  TVar* x = built->GetField(2);
  EXPECT_EQ(x->NameUtf8(), "x");
  EXPECT_EQ(x->DefaultText(), "2.5");
  EXPECT_EQ(x->GetRem(), "gain");
  EXPECT_EQ(x->DirLetter, 'I');
  EXPECT_EQ(x->MultiMark, 1);
  auto* m = static_cast<TArrayVar*>(built->GetField(3));
  EXPECT_EQ(m->OneIndex, 1);
  EXPECT_EQ(m->DirLetter, 'O');
  // The rows stay as they were.
  EXPECT_EQ(edit.Count(), 5);
}

// With block mode off the list is a structure type: it keeps the type name Pair, the info text
// counts fields instead of variables, and there are no signal rows. Each matrix level adds one M,
// so b with two levels reads MMI.
TEST_F(VarEditTest, BuildStructOfStructureFields) {
  TStructVar fields("", "Pair", 0);
  fields.AppendField(MakeEditVar('D', "a", 0));
  fields.AppendField(MakeEditMatrix("b", 2, false, 0));
  edit.Setup(&fields, 0x1FFF, 5, false, nullptr, nullptr);
  EXPECT_EQ(edit.TypeName(), "Pair");
  EXPECT_EQ(edit.InfoText(), "Полей: 2, тип: {DMMI}");
  std::unique_ptr<TStructVar> built(edit.BuildStruct());
  ASSERT_TRUE(built);
  EXPECT_EQ(built->StructTypeName(), "Pair");
  EXPECT_EQ(built->TypeText(), "{DMMI}");
  EXPECT_EQ(built->DirLetter, 0);
  EXPECT_EQ(static_cast<TArrayVar*>(built->GetField(1))->OneIndex, 0);
}

// Setup accepts null for an empty list. When no row has a name the result is a structure without
// fields, not a null pointer.
TEST_F(VarEditTest, BuildStructOfUnnamedRowsIsEmpty) {
  edit.Setup(nullptr, 0x1FFF, 5, true, nullptr, nullptr);
  edit.InsertRow(0);
  edit.InsertRow(0);
  EXPECT_TRUE(edit.HasNoVariables());
  std::unique_ptr<TStructVar> built(edit.BuildStruct());
  ASSERT_TRUE(built);
  EXPECT_EQ(built->FieldCount(), 0);
}

// A loaded variable with direction 0 has to become something the user can still pick, so it turns
// into an input. The lower case letter leaves its menu mark off.
TEST_F(VarEditTest, InternalsLoadAsInputsWhenNotAllowed) {
  TStructVar vars("", "", 0);
  vars.AppendField(MakeEditVar('D', "a", 0));
  edit.Setup(&vars, 0x1FFF | VarEditNoInternals, 5, true, nullptr, nullptr);
  EXPECT_EQ(edit.RowAt(1)->Dir, 'i');
  EXPECT_FALSE(edit.DirectionList().contains(QString::fromStdString(edit.Text(VetTypeInternal))));
}

// A type name is made of Latin letters, digits and underscores and does not start with a digit.
// The second argument is an output that tells whether this built-in rule gave the answer.
TEST_F(VarEditTest, BuiltInTypeNameRule) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {{"Point", true}, {"_p2", true},       {"2p", false},
               {"a b", false},  {"Точка", false},    {"a-b", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bool builtIn = false;
    EXPECT_EQ(edit.IsValidTypeName(c.text, builtIn), c.valid);
    EXPECT_TRUE(builtIn);
  }
  // Here 1 means that the name is accepted, the reverse of VarNameCheckU8, where 1 refuses. With
  // the callback set, 2p passes and builtIn turns false.
  edit.TypeNameCheckW = [](const char16_t*) { return 1; };
  bool builtIn = true;
  EXPECT_TRUE(edit.IsValidTypeName("2p", builtIn));
  EXPECT_FALSE(builtIn);
}

// ColumnKind and ColumnIndex must undo each other for every column present, because positions
// shift when an option or the mode removes one. The direction, menu, run, show-name and multi
// columns belong to block mode, and compact keeps only name, type and, in a block, direction.
TEST_F(VarEditTest, ColumnsFollowModeAndOptions) {
  struct Case {
    bool blockMode;
    int32_t options;
    std::vector<TVarEditColumn> columns;
  } cases[] = {
      {true, 0x1FFF,
       {VecOffset, VecName, VecType, VecSize, VecInOut, VecMenu, VecRun, VecShowName, VecMulti,
        VecDefault}},
      {false, 0x1FFF, {VecOffset, VecName, VecType, VecSize, VecDefault}},
      {true, 0x1FFF | VarEditCompact, {VecName, VecType, VecInOut}},
      {false, 0x1FFF | VarEditCompact, {VecName, VecType}},
      {false, 0x1FFF | VarEditNoOffset, {VecName, VecType, VecSize, VecDefault}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    edit.Setup(nullptr, c.options, 5, c.blockMode, nullptr, nullptr);
    ASSERT_EQ(edit.ColumnCount(), static_cast<int32_t>(c.columns.size()));
    for (size_t i = 0; i < c.columns.size(); ++i) {
      EXPECT_EQ(edit.ColumnKind(static_cast<int32_t>(i)), c.columns[i]);
      EXPECT_EQ(edit.ColumnIndex(c.columns[i]), static_cast<int32_t>(i));
    }
    // The offset column is the one that stays fixed, so hiding it leaves none.
    EXPECT_EQ(edit.FixedColumns(), c.columns.front() == VecOffset ? 1 : 0);
  }
  // The last case was in structure mode, which has no direction column.
  EXPECT_EQ(edit.ColumnIndex(VecInOut), VarEditAbsentColumn);
}

// A cell has one line for each level and one for the element type. With lines of 24 and a gap of
// 1, three levels give 24 + 3 * 25 = 99.
TEST_F(VarEditTest, RowLinesAndLevelCombos) {
  TStructVar vars("", "", 0);
  vars.AppendField(MakeEditVar('D', "a", 0));
  vars.AppendField(MakeEditMatrix("b", 3, false, 0));
  vars.AppendField(MakeEditMatrix("c", 7, true, 0));
  edit.Setup(&vars, 0x1FFF, 9, false, nullptr, nullptr);
  EXPECT_EQ(edit.RowHeight(1, 24, 1), 24);
  EXPECT_EQ(edit.RowHeight(2, 24, 1), 24 + 3 * 25);
  EXPECT_EQ(edit.RowHeight(4, 24, 1), 24);  // the new-variable row
  const QStringList lines = edit.TypeCellLines(2);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], DisplayNameTable(VtnMatrix));
  EXPECT_EQ(lines[3], "int");
  EXPECT_EQ(edit.TypeCellLines(3)[0], DisplayNameTable(VtnArray));
  edit.SelectRow(3);
  // At most five level combos are shown, though c has seven levels. The fifth then shows the
  // innermost type, int, and the levels between it and the fourth have no combo.
  EXPECT_EQ(edit.LevelCombosShown(), 5);
  EXPECT_EQ(edit.VisibleEditors().LevelCombos, 5);
  EXPECT_EQ(edit.LevelComboText(4), DisplayNameTable(VtnMatrix));
  EXPECT_EQ(edit.LevelComboText(5), "int");
  EXPECT_EQ(edit.TypeComboText(), DisplayNameTable(VtnArray));
}

// ClickCell returns true only when the mark changed, but a refused click still selects its row.
// Run marks are 1 for on and 2 for off, and so one click takes x from 2 to 1.
TEST_F(VarEditTest, FlagCellClicks) {
  LoadBlock();
  const int32_t run = edit.ColumnIndex(VecRun);
  const int32_t menu = edit.ColumnIndex(VecMenu);
  const int32_t multi = edit.ColumnIndex(VecMulti);
  // The start signal's run mark is fixed; x's flips.
  EXPECT_FALSE(edit.ClickCell(1, run));
  EXPECT_FALSE(edit.ClickCell(2, run));
  EXPECT_EQ(edit.RowAt(1)->Run, 2);
  EXPECT_EQ(edit.CurrentRow(), 2);
  EXPECT_TRUE(edit.ClickCell(3, run));
  EXPECT_EQ(edit.RowAt(3)->Run, 1);
  // The menu mark is the case of the direction letter.
  EXPECT_TRUE(edit.ClickCell(4, menu));
  EXPECT_EQ(edit.RowAt(4)->Dir, 'o');
  // Outputs take one connection only.
  EXPECT_FALSE(edit.ClickCell(4, multi));
  EXPECT_TRUE(edit.ClickCell(3, multi));
  EXPECT_EQ(edit.RowAt(3)->Multi, 1);
}

TEST_F(VarEditTest, EditorsShownForASelectedRow) {
  LoadBlock();
  edit.SelectRow(3);
  TVarEditEditors e = edit.VisibleEditors();
  EXPECT_TRUE(e.Name && e.Type && e.Default && e.Direction && e.Menu && e.Run && e.Multi);
  EXPECT_FALSE(e.Target);
  edit.SelectRow(4);  // an output: no run or multi mark
  e = edit.VisibleEditors();
  EXPECT_TRUE(e.Menu && e.ShowName);
  EXPECT_FALSE(e.Run || e.Multi);
  edit.SelectRow(5);  // the new-variable row: only the name
  e = edit.VisibleEditors();
  EXPECT_TRUE(e.Name);
  EXPECT_FALSE(e.Type || e.Default || e.Direction);
  // Even the name editor, the only one row 5 has, disappears, although the row stays selected.
  edit.SetEditorsShown(false);  // scrolled out of view
  EXPECT_FALSE(edit.VisibleEditors().Name);
  EXPECT_FALSE(edit.Buttons().Delete);
}

// The range includes both ends: the selected row 3 is in view when Top <= 3 <= Top + Visible. So 1
// and 2 reach exactly row 3, while 1 and 1 end at row 2. Without a selection the answer is false
// for any range.
TEST_F(VarEditTest, RowVisibleFromTheTopRowToTopPlusTheVisibleCount) {
  LoadBlock();
  EXPECT_FALSE(edit.RowVisible(0, 100));  // nothing selected
  edit.SelectRow(3);
  struct Case {
    int32_t Top, Visible;
    bool Shown;
  } cases[] = {
      {0, 10, true}, {3, 0, true},  {1, 2, true},  // the last counted row is in view
      {4, 10, false}, {0, 2, false}, {1, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(edit.RowVisible(c.Top, c.Visible), c.Shown) << c.Top << " " << c.Visible;
}

}  // namespace
