// Block variables and program-wide values reached by models.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "../execution/engine_test_support.h"
#include "execution/model_data_channels.h"
#include "foundation/installed_slot.h"
#include "service_api/calc_control_host.h"
#include "service_api/command_line_params.h"
#include "service_api/program_value_host.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"
#include "tests/service_api/fake_program_value_host.h"
#include "variables/array_var.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"

namespace {

// A and B have the same variables in the same order, so a value buffer taken from one fits the
// other; C has a different structure and serves as the mismatch. Engine is declared before Root,
// so it is set up first and torn down last.
struct TVarScheme {
  TEngineTestScope Engine;
  TMacroBlock Root{nullptr, "", false};
  TBlock* A = NewServiceTestBlock(&Root, "A", {{"x", 'D'}, {"n", 'I'}});
  TBlock* B = NewServiceTestBlock(&Root, "B", {{"x", 'D'}, {"n", 'I'}});
  TBlock* C = NewServiceTestBlock(&Root, "C", {{"s", 'A'}});
};

}  // namespace

TEST(BlockVarServices, IndexesOffsetsAndAddressesOfVariables) {
  TVarScheme s;
  // The Start and Ready signals come first.
  const int32_t x = s.A->VarStruct->IndexOfField("x");
  ASSERT_GE(x, 0);
  // Neither a found offset nor the 0 of a failed lookup can be -5, so the checks below prove that
  // the call wrote the output in both cases.
  int32_t offset = -5;
  ZPX_VARDESCRIPTION d{};
  // The size of the description goes into servSize before the call fills in the rest.
  d.servSize = sizeof d;
  EXPECT_EQ(zpxFindBlockVarIndexA(s.A, "x", &d, &offset), x);
  EXPECT_EQ(d.Type, 'D');
  int32_t size = 0;
  EXPECT_EQ(zpxGetBlockVarOffset(s.A, x, &size), offset);
  EXPECT_EQ(size, 8);
  auto* cell = static_cast<uint8_t*>(zpxGetBlockVarBase(s.A, x, &size));
  EXPECT_EQ(cell, s.A->VarValues() + offset);
  // Lookup by index and lookup by wide name must yield the identical handle, not just equal
  // variables.
  EXPECT_EQ(zpxGetBlockVar(s.A, x, nullptr), zpxFindBlockVarW(s.A, u"x", 0, nullptr));

  EXPECT_EQ(zpxFindBlockVarIndexA(s.A, "missing", nullptr, &offset), -1);
  EXPECT_EQ(offset, 0);
  // For a bad index the result depends on the size argument: 0 without one, -1 with one. A plain 0
  // therefore doesn't prove that the variable exists.
  EXPECT_EQ(zpxGetBlockVarOffset(s.A, 99, nullptr), 0);
  EXPECT_EQ(zpxGetBlockVarOffset(s.A, 99, &size), -1);
  EXPECT_EQ(zpxGetBlockVarBase(s.A, 99, &size), nullptr);
  EXPECT_EQ(size, 0);
  // The address of a live object that is no block gives -1 even without a size argument, unlike
  // the bad index above.
  EXPECT_EQ(zpxGetBlockVarOffset(reinterpret_cast<void*>(&s), 0, nullptr), -1);
  EXPECT_EQ(zpxGetBlockVar(nullptr, 0, nullptr), nullptr);  // no caller
  {
    // While this scope lives, a null block handle stands for B; index -1 then selects its whole
    // variable structure instead of one field.
    TServiceCallerScope caller(s.B);
    EXPECT_EQ(zpxGetBlockVar(nullptr, -1, nullptr), s.B->VarStruct);
  }
}

TEST(BlockVarServices, ValueBuffersCarryTheirTypeAndAreChecked) {
  TVarScheme s;
  int32_t size = -1;
  EXPECT_EQ(zpxBlockVarToMem(nullptr, -1, 1, &size), nullptr);  // outside a model call
  EXPECT_EQ(size, 0);
  s.A->SetVarValueTextByPath("x", "2.5");
  s.A->SetVarValueTextByPath("n", "7");
  void* typed = nullptr;
  {
    TServiceCallerScope caller(s.A);
    // Null block, index -1 and a last option of 1 mean: the calling block, all its variables, with
    // their type written in front of the values.
    typed = zpxBlockVarToMem(nullptr, -1, 1, &size);
  }
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(static_cast<uint8_t*>(typed)[0], ZPX_VALUEBUF_WITHTYPE);
  // The comparison answers 1 for equal and 0 for different; B still has its initial values here,
  // so it differs until the buffer is loaded.
  EXPECT_EQ(zpxBlockVarCompareMem(s.B, -1, typed, size, 0, 0), 0);
  ASSERT_EQ(zpxBlockVarFromMem(s.B, -1, typed, size), 1);
  EXPECT_EQ(s.B->GetVarValueTextByPath("x"), "2.5");
  EXPECT_EQ(zpxBlockVarCompareMem(s.B, -1, typed, size, 0, 0), 1);
  // Another structure refuses the typed buffer and keeps its value.
  s.C->SetVarValueTextByPath("s", "\"keep\"");
  EXPECT_EQ(zpxBlockVarFromMem(s.C, -1, typed, size), 0);
  EXPECT_EQ(s.C->GetVarValueTextByPath("s"), "\"keep\"");
  // Cut buffers never read past their length.
  for (int32_t n = 0; n < size; ++n) EXPECT_EQ(zpxBlockVarFromMem(s.B, -1, typed, n), 0) << n;
  zpxFree(typed);

  // One field without its type.
  const int32_t n = s.A->VarStruct->IndexOfField("n");
  void* plain = zpxBlockVarToMem(s.A, n, 0, &size);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(static_cast<uint8_t*>(plain)[0], ZPX_VALUEBUF_NOTYPE);
  // The variable's handle and the address of its value are separate arguments, so both are fetched
  // from B before the buffer of A's field is loaded.
  void* var = zpxGetBlockVar(s.B, n, nullptr);
  int32_t cellSize = 0;
  void* cell = zpxGetBlockVarBase(s.B, n, &cellSize);
  // Loading the whole structure has already put 7 into B's n. Without this reset the check for 7
  // would pass even if the next call did nothing.
  s.B->SetVarValueTextByPath("n", "0");
  EXPECT_EQ(zpxVarFromMem(var, cell, plain, size), 1);
  EXPECT_EQ(s.B->GetVarValueTextByPath("n"), "7");
  EXPECT_EQ(zpxVarFromMem(reinterpret_cast<void*>(&s), cell, plain, size), 0);  // no variable
  int32_t again = 0;
  // Writing the loaded value out again must reproduce the buffer byte for byte, so saving and
  // loading lose nothing.
  void* copy = zpxVarToMem(var, cell, 0, &again);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(again, size);
  EXPECT_EQ(std::memcmp(copy, plain, static_cast<size_t>(size)), 0);
  // Buffers handed out by zpxVarToMem and zpxBlockVarToMem belong to the caller, who releases them
  // with zpxFree.
  zpxFree(copy);
  zpxFree(plain);
}

TEST(BlockVarServices, DefaultValuesAreParsedAppliedAndTaken) {
  TVarScheme s;
  const int32_t x = s.A->VarStruct->IndexOfField("x");
  // Setting the default also changes the current value: x reads 3.25 next without having been
  // assigned.
  ASSERT_EQ(zpxSetBlockVarDefValueStrA(s.A, x, "3.25"), 1);
  EXPECT_EQ(s.A->GetVarValueTextByPath("x"), "3.25");
  int32_t length = 0;
  char* text = zpxGetBlockVarDefValueStrA(s.A, x, &length);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "3.25");
  // The length leaves out the terminating zero: four characters for "3.25".
  EXPECT_EQ(length, 4);
  zpxFree(text);
  s.A->SetVarValueTextByPath("x", "8");
  // This goes the other way: the current value 8 becomes the default and replaces 3.25.
  ASSERT_EQ(zpxSetBlockVarDefValueByCur(s.A, x), 1);
  ZPX_WCHAR* wide = zpxGetBlockVarDefValueStrW(s.A, x, &length);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(wide), u"8");
  zpxFree(wide);
  // Index -1, which means the whole structure in the buffer calls, is refused for defaults.
  EXPECT_EQ(zpxSetBlockVarDefValueStrW(s.A, -1, u"1"), 0);
  // No text: nothing set, the default stays.
  EXPECT_EQ(zpxSetBlockVarDefValueStrA(s.A, x, nullptr), 0);
  EXPECT_EQ(zpxSetBlockVarDefValueStrW(s.A, x, nullptr), 0);
  text = zpxGetBlockVarDefValueStrA(s.A, x, &length);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "8");
  zpxFree(text);
  EXPECT_EQ(zpxGetBlockVarDefValueStrA(s.A, 99, &length), nullptr);
  EXPECT_EQ(length, 0);
}

TEST(BlockVarServices, FlagsChangeByMask) {
  TVarScheme s;
  const int32_t x = s.A->VarStruct->IndexOfField("x");
  TVar* var = s.A->VarStruct->GetField(x);
  // The mask comes before the new bits, and a flag changes where the mask has a 1. Mask 0x10 with
  // bits 0x10 sets the flag; the same mask with bits 0 clears it.
  ASSERT_EQ(zpxSetBlockVarFlags(s.A, x, 0x10, 0x10), 1);
  EXPECT_NE(var->FlagsByte() & 0x10, 0);
  ASSERT_EQ(zpxSetBlockVarFlags(s.A, x, 0x10, 0), 1);
  EXPECT_EQ(var->FlagsByte() & 0x10, 0);
  EXPECT_EQ(zpxSetBlockVarFlags(s.A, 99, 0x10, 0x10), 0);
}

TEST(BlockVarServices, StructureTypesAndFieldsOfVariables) {
  TVarScheme s;
  // The list of structure types is shared by the program, so it is emptied here and again below; a
  // leftover type would upset the count and the index 0 used in this test.
  SchemeStructTypes.Clear();
  auto* point = new TStructVar();
  point->TypeName.SetUtf8("Point");
  TVar* px = NewVarOfType('D', "", nullptr, false);
  px->Name.SetUtf8("px");
  point->AppendField(px);
  // The list keeps its own copy, so the original is deleted right after, and the handle used below
  // has to come from a lookup.
  SchemeStructTypes.AddCopy(point);
  delete point;
  EXPECT_EQ(zpxGetSystemInt(1), 1);
  void* type = zpxFindStructVarA("Point", nullptr);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(zpxGetStructVar(0, nullptr), type);
  EXPECT_EQ(zpxGetStructVar(1, nullptr), nullptr);
  ZPX_VARDESCRIPTION d{};
  d.servSize = sizeof d;
  ASSERT_NE(zpxGetVarField(type, 0, &d), nullptr);
  EXPECT_STREQ(d.NameA, "px");
  EXPECT_EQ(zpxGetVarField(type, 1, nullptr), nullptr);
  EXPECT_EQ(zpxVarUsesStructTypeW(type, u"Point"), 1);
  EXPECT_EQ(zpxVarUsesStructTypeA(type, "Other"), 0);
  SchemeStructTypes.Clear();
  // The handle now points to a type that no longer exists, so it has to be recognised as stale and
  // answered with null.
  EXPECT_EQ(zpxGetVarField(type, 0, nullptr), nullptr);  // the type is gone

  // A matrix gives its one element variable whatever the index.
  auto* matrix = new TArrayVar("m", 2, 2, NewVarOfType('D', "", nullptr, false));
  s.C->AddVar(matrix);
  void* m = zpxFindBlockVarA(s.C, "m", 0, nullptr);
  ASSERT_NE(m, nullptr);
  void* e0 = zpxGetVarField(m, 0, nullptr);
  ASSERT_NE(e0, nullptr);
  // Index 5 lies beyond the four elements of the 2 by 2 matrix and still gives the same element
  // variable.
  EXPECT_EQ(zpxGetVarField(m, 5, nullptr), e0);
  EXPECT_EQ(zpxGetVarField(e0, 0, nullptr), nullptr);  // a plain variable has no fields
}

// The two options of the comparison carry a double tolerance, low half
// first; 0, 0 compares exactly, an unusable pattern too.
TEST(BlockVarServices, CompareMemTakesItsToleranceFromTheOptions) {
  TVarScheme s;
  const int32_t x = s.A->VarStruct->IndexOfField("x");
  s.A->SetVarValueTextByPath("x", "1.05");
  int32_t size = 0;
  void* stored = zpxBlockVarToMem(s.A, x, 0, &size);
  ASSERT_NE(stored, nullptr);
  // The stored value is 1.05 and the current one 1, a difference of 0.05: tolerance 0.01 is too
  // small and 0.1 is enough. The negative tolerance and the NaN fall back to the exact comparison
  // and find a difference.
  s.A->SetVarValueTextByPath("x", "1");
  auto halves = [](double tolerance) {
    uint64_t bits = 0;
    std::memcpy(&bits, &tolerance, sizeof bits);
    // Only the bit pattern travels, not a rounded number. For 0.1 the bits are 0x3FB999999999999A,
    // so the low half is 0x9999999A, passed as a negative int32_t, and the high half is
    // 0x3FB99999.
    return std::pair<int32_t, int32_t>(int32_t(uint32_t(bits)), int32_t(uint32_t(bits >> 32)));
  };
  struct {
    double Tolerance;
    int32_t Equal;
  } const cases[] = {{0.0, 0}, {0.01, 0}, {0.1, 1}, {-0.1, 0},
                     {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Tolerance);
    const auto [low, high] = halves(c.Tolerance);
    EXPECT_EQ(zpxBlockVarCompareMem(s.A, x, stored, size, low, high), c.Equal);
  }
  zpxFree(stored);
  EXPECT_EQ(zpxBlockVarCompareMem(s.A, x, nullptr, size, 0, 0), 0);
}

TEST(BlockVarServices, ProgramIntegers) {
  TVarScheme s;
  EXPECT_EQ(zpxGetSystemInt(26), 0);
  EXPECT_EQ(zpxGetSystemInt(-1), 0);
  EXPECT_EQ(zpxGetSystemInt(11), 0);
  // Kind 0: the command-line parameters kept for models.
  CommandLineParams().Set({QStringLiteral("/a"), QStringLiteral("b")});
  EXPECT_EQ(zpxGetSystemInt(0), 2);
  // The parameters are program-wide, so they are emptied again for whatever runs later.
  CommandLineParams().Set({});
  EXPECT_EQ(zpxGetSystemInt(0), 0);
  // Kind 3: the modified mark that zpxSetModifiedFlag sets.
  TCalcControlHost controlHost;
  const TInstallScope calcControlHostInstalled(InstallCalcControlHost, &controlHost);
  EXPECT_EQ(zpxGetSystemInt(3), 0);
  zpxSetModifiedFlag(1);
  EXPECT_EQ(zpxGetSystemInt(3), 1);
  zpxSetModifiedFlag(0);
  EXPECT_EQ(zpxGetSystemInt(3), 0);
  InstallCalcControlHost(nullptr);
  s.Engine.Host.InCalcMode = true;
  // Kind 11 tells three states apart: 0 before calculation mode, 1 in that mode but not running, 2
  // while running.
  EXPECT_EQ(zpxGetSystemInt(11), 1);
  s.Engine.Host.Running = true;
  EXPECT_EQ(zpxGetSystemInt(11), 2);
  EXPECT_EQ(zpxGetSystemInt(17), 1);
  SetServicePasteFlag(1);
  EXPECT_EQ(zpxGetSystemInt(13), 1);
  SetServicePasteFlag(0);
}

TEST(BlockVarServices, HourglassLevelsNest) {
  TFakeProgramValueHost host;
  const TInstallScope installedHost(InstallProgramValueHost, &host);
  zpxSetSystemInt(1, 1);
  zpxSetSystemInt(1, 1);
  // The level goes 1, 2, 1 here, and the host hears only about the step from 0 to 1. It is told to
  // restore the cursor when the last level is released.
  zpxSetSystemInt(1, 0);
  EXPECT_EQ(host.WaitCursors, std::vector<bool>{true});
  zpxSetSystemInt(1, 0);
  EXPECT_EQ(host.WaitCursors, (std::vector<bool>{true, false}));
  // The level must not drop below zero; otherwise the next request would merely bring it back to 0
  // and the host would not show the cursor.
  zpxSetSystemInt(1, 0);  // no level left: nothing
  zpxSetSystemInt(1, 1);
  zpxSetSystemInt(1, 1);
  // A value of -1 drops both open levels together, so the single release that follows finds
  // nothing to undo and the host's list stays at four entries.
  zpxSetSystemInt(1, -1);  // restores at once
  EXPECT_EQ(host.WaitCursors, (std::vector<bool>{true, false, true, false}));
  zpxSetSystemInt(1, 0);
  EXPECT_EQ(host.WaitCursors.size(), 4u);
}

// Kind 0 of zpxSetSystemInt switches the text collector between one text
// and a list of pieces; the joined text is the same, and emptying the
// collector turns the pieces off.
TEST(BlockVarServices, TextCollectorPiecesFollowSystemIntKindZero) {
  TModelDataChannels& channels = ModelDataChannels();
  ModelDataClearText();
  // The collector is shared by the program, and this permission is switched on for the test and
  // withdrawn at its end.
  channels.TextWriteAllowed = true;
  ModelDataAddText("a");
  ModelDataAddText("b");
  // Text gathered before the switch becomes the first piece, which keeps it ahead of everything
  // added later.
  zpxSetSystemInt(0, 1);
  EXPECT_EQ(channels.TextPieces, (std::vector<std::string>{"ab"}));
  ModelDataAddText("c");
  ModelDataAddText("d");
  EXPECT_EQ(channels.TextPieces, (std::vector<std::string>{"ab", "c", "d"}));
  zpxSetSystemInt(0, 0);
  ModelDataAddText("e");
  ModelDataAddText("f");
  // Leaving piece mode keeps the three pieces, while new text gathers in Text. Taking the text
  // joins the pieces first and Text after them: "ab", "c", "d", then "ef".
  EXPECT_EQ(channels.TextPieces.size(), 3u);
  EXPECT_EQ(channels.Text, "ef");
  EXPECT_EQ(ModelDataTakeText(), "abcdef");
  EXPECT_TRUE(channels.TextPieces.empty());
  EXPECT_FALSE(channels.TextPieceMode);
  // The mode was already off before the text was taken, so it is switched on once more to show
  // that clearing turns it off.
  zpxSetSystemInt(0, 1);
  ModelDataClearText();
  EXPECT_FALSE(channels.TextPieceMode);
  channels.TextWriteAllowed = false;
}
