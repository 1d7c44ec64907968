// The model page's working copy: status line, flag bits, slot editing,
// applying on OK, and the library-file texts of the model-library folder.

#include "execution/dll_prop_edit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "execution/dll_block_size.h"
#include "model_library_fixture.h"
#include "probe_record.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "model_api/zpx_model_records.h"

namespace {

std::string PropText(const TDualString& s) { return DualStringText(s).toStdString(); }

// A block whose model counts as attached without a library behind it.
struct TPropBlock {
  TPropBlock() : block(nullptr, "B") {}
  // The tests may set ModelFunc to the address of a plain int. A destructor body runs before the
  // members are destroyed, so the block's own destructor no longer finds that address and cannot
  // take it for a loaded model.
  ~TPropBlock() { block.ModelFunc = nullptr; }
  TBlock block;
};

// The page's working copy loaded from a block, with the flag boxes and the
// menu text it gave.
struct TPropPage {
  // One load fills all three members: the edit takes the block, and the boxes and menu text come
  // back through the other two arguments. The edit works on that block afterwards (ApplyModel
  // takes no argument), so the block must outlive the page; tests declare it first.
  explicit TPropPage(TBlock& block) { edit.LoadFromBlock(&block, checks, setup); }
  TDllPropEdit edit;
  TDllModelFlagChecks checks;
  std::string setup;
};
// Only the address is used, as a non-null ModelFunc. Nothing may call through it.
int gPropDummyModel = 0;

TEST(DllPropEditTest, FunctionBoxTextStandsForTheNameBeforeABlankOrParenthesis) {
  // Leading blanks are skipped, then the name ends at the first blank or opening parenthesis. In
  // "f x(y)" the blank comes first and gives "f"; in "(x)" nothing precedes the parenthesis and
  // the name is empty.
  const std::pair<const char*, const char*> cases[] = {
      {"f (remark)", "f"}, {"  f  ", "f"},     {"f(x)", "f"},  {"f x(y)", "f"},
      {"(x)", ""},         {"", ""},           {"   ", ""},   {"Gain", "Gain"},
  };
  for (const auto& [text, name] : cases)
    EXPECT_EQ(TDllPropEdit::FunctionNameText(QString::fromUtf8(text)).toStdString(), name)
        << text;
}

// The order proved here is: auto-compiled, then empty library or function, then changed, and only
// then the block's own state (not connected, bad variables, connected).
TEST(DllPropEditTest, StatusTakesTheFirstRuleThatApplies) {
  TPropBlock b;
  b.block.Model = DllReference("", "", "$DLL$\\Gain.so", "Gain");
  TPropPage page(b.block);
  const QString lib = QStringLiteral("$DLL$\\Gain.so");

  EXPECT_EQ(page.edit.Status(lib, "Gain"), TDllPropStatus::NotConn);
  // The remark is cut off before the comparison with the block's function, so this does not count
  // as a change.
  EXPECT_EQ(page.edit.Status(lib, "Gain (remark)"), TDllPropStatus::NotConn);
  EXPECT_EQ(page.edit.Status("  ", "Gain"), TDllPropStatus::EmptyLib);
  // The box is not blank, but the name cut from it is: the text before the parenthesis holds just
  // a space.
  EXPECT_EQ(page.edit.Status(lib, " (remark)"), TDllPropStatus::EmptyFunc);
  b.block.ModelFunc = &gPropDummyModel;
  EXPECT_EQ(page.edit.Status(lib, "Gain"), TDllPropStatus::Connected);
  EXPECT_EQ(page.edit.StatusLine(lib, "Gain"), "Функция подключена");
  b.block.ModelState = 1;
  // ModelFunc is still set, so a non-zero ModelState is what turns Connected into BadVars.
  EXPECT_EQ(page.edit.Status(lib, "Gain"), TDllPropStatus::BadVars);
  // The edited reference differs: changed wins over the block's state; a
  // remark typed after the name is stored as typed.
  page.edit.StoreEditedPair(1, lib, QStringLiteral("Gain2 (new)"));
  // Index 1 is the Pair64 slot and index 0 the Pair32 slot.
  EXPECT_EQ(PropText(page.edit.EditedModel.Pair64.Func), "Gain2 (new)");
  EXPECT_EQ(page.edit.Status(lib, QStringLiteral("Gain2 (new)")), TDllPropStatus::Changed);
  // An auto-compiled block shows that, whatever the texts are.
  b.block.AutoComp = new TBlockAutoCompParams();
  // Loaded again because LibraryEditable is settled by loading, and AutoComp was set after the
  // first load.
  page.edit.LoadFromBlock(&b.block, page.checks, page.setup);
  EXPECT_FALSE(page.edit.LibraryEditable);
  // Two empty texts would otherwise give EmptyLib, which shows that the auto-compiled rule is
  // asked first.
  EXPECT_EQ(page.edit.Status("", ""), TDllPropStatus::Autocomp);
  EXPECT_FALSE(page.edit.ControlStates(page.checks).Library);
}

TEST(DllPropEditTest, OnlyTheShownSlotIsEditedAndOtherIndexesDoNothing) {
  TPropBlock b;
  b.block.Model = DllReference("a.dll", "fa", "b.so", "fb");
  TPropPage page(b.block);
  QString lib, func;
  ASSERT_TRUE(page.edit.PairTexts(1, lib, func));
  EXPECT_EQ(lib, "b.so");
  EXPECT_EQ(func, "fb");
  // The false result is how a caller learns that the index names no slot. Storing with such an
  // index is silently ignored, as the two calls below show.
  EXPECT_FALSE(page.edit.PairTexts(2, lib, func));
  page.edit.StoreEditedPair(2, "x", "y");
  page.edit.StoreEditedPair(-1, "x", "y");
  EXPECT_FALSE(page.edit.ModelChanged());
  page.edit.StoreEditedPair(0, " a.dll ", "fa");  // untrimmed
  EXPECT_EQ(PropText(page.edit.EditedModel.Pair32.File), " a.dll ");
  EXPECT_EQ(PropText(page.edit.EditedModel.Pair64.File), "b.so");
  // The blanks are part of the stored name, so " a.dll " differs from the original "a.dll".
  EXPECT_TRUE(page.edit.ModelChanged());
  // Files compare as file names: another letter case is no change.
  page.edit.StoreEditedPair(0, "A.DLL", "fa");
  // The earlier edit of the same slot is forgotten: the answer comes from comparing the edited
  // model with the original, not from a mark left by storing.
  EXPECT_FALSE(page.edit.ModelChanged());
  // Nothing reached the block.
  EXPECT_EQ(PropText(b.block.Model->Pair32.File), "a.dll");
}

TEST(DllPropEditTest, FlagBitsAndMenuText) {
  TPropBlock b;
  // bmLockW and 0x80000 have no box on the page. They are set here so that the loop below can show
  // that storing the boxes keeps them.
  b.block.ModelFlags = bmLockW | bmMouse | bmHint | 0x80000;
  b.block.SetupText = "Настроить";
  TPropPage page(b.block);
  EXPECT_TRUE(page.checks.Mouse);
  EXPECT_FALSE(page.checks.MouseAlways);
  EXPECT_TRUE(page.checks.Hint);
  EXPECT_FALSE(page.checks.Setup);
  EXPECT_EQ(page.setup, "Настроить");

  struct Case {
    TDllModelFlagChecks checks;
    uint32_t stored;  // of the page's bits
  };
  // The first two values of each row are Mouse and MouseAlways. Row one stores bmMouse and bmPass;
  // row two has only MouseAlways and stores neither, since bmPass needs the mouse box.
  const Case cases[] = {
      {{true, true, false, false, false}, bmMouse | bmPass},
      {{false, true, false, false, false}, 0},  // "always" under an unchecked mouse box
      {{false, false, true, true, true}, bmSetup | bmHint | bmKey},
      {{}, 0},
  };
  for (const Case& c : cases) {
    // Unlike the model reference, which waits for ApplyModel, flags and menu text go to the block
    // at once. The same page serves every row, so a row must also clear what the row before it
    // set: row two removes the bmMouse and bmPass of row one.
    page.edit.StoreFlags(c.checks, "menu");
    EXPECT_EQ(b.block.ModelFlags & (bmMouse | bmPass | bmSetup | bmHint | bmKey), c.stored);
    EXPECT_EQ(b.block.ModelFlags & (bmLockW | 0x80000), bmLockW | 0x80000u);
    // The text is stored whether or not the setup box is checked.
    EXPECT_EQ(b.block.SetupText, "menu");
  }
}

TEST(DllPropEditTest, ControlStatesFollowTheModelAndTheBoxes) {
  TPropBlock b;
  TPropPage page(b.block);
  // With every box checked, a control that is still disabled can only be so because of the missing
  // model.
  TDllModelFlagChecks all{true, true, true, true, true};
  TDllPropControlStates s = page.edit.ControlStates(all);
  EXPECT_TRUE(s.Library);
  EXPECT_FALSE(s.Reactions);  // no model named: nothing to react
  EXPECT_FALSE(s.MouseAlways);
  EXPECT_FALSE(s.SetupText);
  // Filling one slot of the working copy is enough; the block itself still has no model when the
  // states are asked again.
  page.edit.StoreEditedPair(0, "a.dll", "f");
  s = page.edit.ControlStates(all);
  EXPECT_TRUE(s.Reactions);
  EXPECT_TRUE(s.MouseAlways);
  EXPECT_TRUE(s.SetupText);
  TDllModelFlagChecks none;
  s = page.edit.ControlStates(none);
  // Reactions depends on the model alone, while the two controls below also need their own box:
  // MouseAlways the mouse box, SetupText the setup box.
  EXPECT_TRUE(s.Reactions);
  EXPECT_FALSE(s.MouseAlways);
  EXPECT_FALSE(s.SetupText);
}

class DllPropApplyTest : public ModelLibraryTest {
 protected:
  void SetUp() override {
    ModelLibraryTest::SetUp();
    CopyModel("Probe.so", "Probe.so");
    CopyModel("Gain.so", "Gain.so");
  }
};

TEST_F(DllPropApplyTest, ChangingTheOtherSlotCopiesBothAndKeepsTheAttachedModel) {
  TBlock block(nullptr, "B");
  TProbeRecord record;
  // The Probe model notes its calls in the record it finds through Tag, so this must be set before
  // attaching or the first calls would go unrecorded.
  block.BlockData.Tag = &record;
  block.AttachDLLFunc(NativeReference("$DLL$\\Probe.so", "Probe"), true, nullptr, nullptr);
  ASSERT_NE(block.ModelFunc, nullptr);
  // Pointer and call count are taken after attaching and before the edit, so any reattachment by
  // ApplyModel would show in one of them.
  void* const attached = block.ModelFunc;
  const int callsBefore = record.Count;

  TPropPage page(block);
  // The native reference sits in the Pair64 slot, so editing slot 0 changes the stored model
  // without touching the function in use.
  page.edit.StoreEditedPair(0, "$DLL$\\Other32.dll", "Other");
  EXPECT_EQ(page.edit.Status("$DLL$\\Other32.dll", "Other"), TDllPropStatus::Changed);
  ASSERT_TRUE(page.edit.ModelChanged());
  page.edit.ApplyModel();
  EXPECT_EQ(PropText(block.Model->Pair32.File), "$DLL$\\Other32.dll");
  EXPECT_EQ(PropText(block.Model->Pair32.Func), "Other");
  EXPECT_EQ(PropText(block.Model->Pair64.Func), "Probe");
  EXPECT_EQ(block.ModelFunc, attached);
  EXPECT_EQ(record.Count, callsBefore);  // no new initialisation, no calls at all
  // The record is declared after the block and is destroyed before it. Detaching here lets the
  // model's cleanup call still find a living record.
  block.DetachDLLFunc(false);
}

TEST_F(DllPropApplyTest, ANewFunctionIsAttached) {
  TBlock block(nullptr, "B");
  block.ReplaceVarStruct(DoubleVars(3));
  block.AttachDLLFunc(NativeReference("$DLL$\\Probe.so", "Probe"), true, nullptr, nullptr);
  TPropPage page(block);
  page.edit.StoreEditedPair(1, "$DLL$\\Gain.so", "Gain");
  // Drops the modes noted while Probe was attached, leaving those of the exchange alone.
  Gate.Modes.clear();
  page.edit.ApplyModel();
  EXPECT_EQ(PropText(block.Model->Pair64.File), "$DLL$\\Gain.so");
  ASSERT_NE(block.ModelFunc, nullptr);
  // The old model is cleaned up before the new one gets its initialisation and variable check.
  EXPECT_EQ(Gate.Modes, (std::vector<int32_t>{ZPX_BFM_CLEANUP, ZPX_BFM_INIT, ZPX_BFM_VARCHECK}));
  block.DetachDLLFunc(false);
}

TEST_F(DllPropApplyTest, AnEmptySlotIsCompletedFromTheSubstitutionFiles) {
  // The file must exist before the page is built, because loading looks up the substitutions. The
  // four backslashes in this source are two in the file, which are read as one.
  WriteFile(DllFolder() + "pairs.dlleq",
            "ZPXDLLFUNCPAIRS\nfile Old.dll file64 $DLL$\\\\Gain.so func *\n");
  TPropBlock b;
  b.block.Model = DllReference("Old.dll", "Gain", "", "");
  TPropPage page(b.block);
  EXPECT_EQ(PropText(page.edit.EditedModel.Pair64.File), "$DLL$\\Gain.so");
  // The original keeps its empty slot. That difference is why the status below is Changed although
  // the user has edited nothing.
  EXPECT_EQ(PropText(page.edit.OriginalModel.Pair64.File), "");
  EXPECT_EQ(page.edit.Status("Old.dll", "Gain"), TDllPropStatus::Changed);
}

class ModelLibraryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Ends in a slash, so relative names can be appended directly.
  QString Root() const { return dir_.path() + u'/'; }
  // Creates missing parent folders and an empty file. A failing ASSERT leaves only this helper,
  // not the test that called it.
  void Touch(const QString& rel) {
    const QString path = Root() + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

 private:
  QTemporaryDir dir_;
};

TEST_F(ModelLibraryFolderTest, BrowsedFilesFoldOnlyWhenTheFolderLeadsThePath) {
  const QString dll = Root() + "opt/zpx/Dll/";
  Touch("opt/zpx/Dll/sub/x.so");
  // This path contains opt/zpx/Dll too, but further in, so a plain text search for the folder
  // would fold it wrongly.
  Touch("home/u/opt/zpx/Dll/x.so");
  ASSERT_TRUE(QFile::link(Root() + "opt/zpx/Dll", Root() + "linked"));
  const std::pair<QString, QString> cases[] = {
      {dll + "sub/x.so", "$DLL$\\sub\\x.so"},
      {dll + "x.so", "$DLL$\\x.so"},
      // The folder's text in the middle of another path is not the folder.
      {Root() + "home/u/opt/zpx/Dll/x.so", Root() + "home/u/opt/zpx/Dll/x.so"},
      // Another letter case is another folder here.
      {Root() + "opt/zpx/DLL/x.so", Root() + "opt/zpx/DLL/x.so"},
      // The same folder through a link.
      {Root() + "linked/sub/x.so", "$DLL$\\sub\\x.so"},
      {"/elsewhere/y.so", "/elsewhere/y.so"},
  };
  for (const auto& [path, folded] : cases)
    EXPECT_EQ(FoldModelLibraryPath(path, dll), folded) << path.toStdString();
  // Without a folder nothing folds.
  EXPECT_EQ(FoldModelLibraryPath(dll + "x.so", QString()), dll + "x.so");
}

TEST_F(ModelLibraryFolderTest, LibraryListTakesSharedObjectsOfAllSubfolders) {
  // Created out of order to show that the list is sorted. The suffix counts in either letter case,
  // while hidden files and files in hidden folders are left out.
  for (const char* rel : {"b.so", "a.so", "sub/deep/c.so", "sub/readme.txt", ".hidden.so",
                          ".git/d.so", "upper.SO"})
    Touch(QString::fromUtf8(rel));
  // Were the linked folder entered, c.so would be listed a second time under "loop".
  ASSERT_TRUE(QFile::link(Root() + "sub", Root() + "loop"));
  EXPECT_EQ(ListModelLibraryFiles(Root()),
            (QStringList{"$DLL$\\a.so", "$DLL$\\b.so", "$DLL$\\sub\\deep\\c.so",
                         "$DLL$\\upper.SO"}));
  EXPECT_TRUE(ListModelLibraryFiles(Root() + "missing/").isEmpty());
  EXPECT_TRUE(ListModelLibraryFiles(QString()).isEmpty());
}

TEST(DllBlockSizeTest, FieldsAreReadAsLeadingDecimalIntegers) {
  // Leading blanks and one sign are accepted, then digits up to the first other character: "0x10"
  // stops at x and gives 0. A blank after the sign leaves no number. Values beyond 32 bits stop at
  // the nearest limit, so 2147483648 gives 2147483647.
  const std::pair<const char*, int32_t> cases[] = {
      {"12ab", 12},          {"ab", 0},          {"", 0},         {"-5", -5},
      {"  +40", 40},         {" \t7 8", 7},      {"0x10", 0},     {"- 3", 0},
      {"2147483647", 2147483647}, {"2147483648", 2147483647},
      {"-2147483648", -2147483647 - 1}, {"-99999999999999999999", -2147483647 - 1},
      {"٣", 0},  // only ASCII digits count
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(ReadBlockSizeText(QString::fromUtf8(text)), value) << text;
  int32_t width = 5, height = 6;
  // Writes through both pointers, replacing 5 and 6. A negative size is stored as read.
  TDllBlockSize{&width, &height}.Store("30px", "-2");
  EXPECT_EQ(width, 30);
  EXPECT_EQ(height, -2);
}

}  // namespace
