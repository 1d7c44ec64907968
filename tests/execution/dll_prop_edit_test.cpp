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
#include "service_api/zpx_model_api.h"

namespace {

TDllFunction PropRef(const char* file32, const char* func32, const char* file64,
                     const char* func64) {
  TDllFunction r;
  if (*file32) r.Pair32.File.SetUtf8(file32);
  if (*func32) r.Pair32.Func.SetUtf8(func32);
  if (*file64) r.Pair64.File.SetUtf8(file64);
  if (*func64) r.Pair64.Func.SetUtf8(func64);
  return r;
}

std::string PropText(const TDualString& s) { return DualStringText(s).toStdString(); }

// A block whose model counts as attached without a library behind it.
struct TPropBlock {
  TPropBlock() : block(nullptr, "B") {}
  ~TPropBlock() { block.ModelFunc = nullptr; }
  TBlock block;
};
int gPropDummyModel = 0;

TEST(DllPropEditTest, FunctionBoxTextStandsForTheNameBeforeABlankOrParenthesis) {
  const std::pair<const char*, const char*> cases[] = {
      {"f (remark)", "f"}, {"  f  ", "f"},     {"f(x)", "f"},  {"f x(y)", "f"},
      {"(x)", ""},         {"", ""},           {"   ", ""},   {"Gain", "Gain"},
  };
  for (const auto& [text, name] : cases)
    EXPECT_EQ(TDllPropEdit::FunctionNameText(QString::fromUtf8(text)).toStdString(), name)
        << text;
}

TEST(DllPropEditTest, StatusTakesTheFirstRuleThatApplies) {
  TPropBlock b;
  b.block.Model = PropRef("", "", "$DLL$\\Gain.so", "Gain");
  TDllPropEdit edit;
  TDllModelFlagChecks checks;
  std::string setup;
  edit.LoadFromBlock(&b.block, checks, setup);
  const QString lib = QStringLiteral("$DLL$\\Gain.so");

  EXPECT_EQ(edit.Status(lib, "Gain"), TDllPropStatus::NotConn);
  EXPECT_EQ(edit.Status(lib, "Gain (remark)"), TDllPropStatus::NotConn);
  EXPECT_EQ(edit.Status("  ", "Gain"), TDllPropStatus::EmptyLib);
  EXPECT_EQ(edit.Status(lib, " (remark)"), TDllPropStatus::EmptyFunc);
  b.block.ModelFunc = &gPropDummyModel;
  EXPECT_EQ(edit.Status(lib, "Gain"), TDllPropStatus::Connected);
  EXPECT_EQ(edit.StatusLine(lib, "Gain"), "Функция подключена");
  b.block.ModelState = 1;
  EXPECT_EQ(edit.Status(lib, "Gain"), TDllPropStatus::BadVars);
  // The edited reference differs: changed wins over the block's state; a
  // remark typed after the name is stored as typed.
  edit.StoreEditedPair(1, lib, QStringLiteral("Gain2 (new)"));
  EXPECT_EQ(PropText(edit.EditedModel.Pair64.Func), "Gain2 (new)");
  EXPECT_EQ(edit.Status(lib, QStringLiteral("Gain2 (new)")), TDllPropStatus::Changed);
  // An auto-compiled block shows that, whatever the texts are.
  b.block.AutoComp = new TBlockAutoCompParams();
  edit.LoadFromBlock(&b.block, checks, setup);
  EXPECT_FALSE(edit.LibraryEditable);
  EXPECT_EQ(edit.Status("", ""), TDllPropStatus::Autocomp);
  EXPECT_FALSE(edit.ControlStates(checks).Library);
}

TEST(DllPropEditTest, OnlyTheShownSlotIsEditedAndOtherIndexesDoNothing) {
  TPropBlock b;
  b.block.Model = PropRef("a.dll", "fa", "b.so", "fb");
  TDllPropEdit edit;
  TDllModelFlagChecks checks;
  std::string setup;
  edit.LoadFromBlock(&b.block, checks, setup);
  QString lib, func;
  ASSERT_TRUE(edit.PairTexts(1, lib, func));
  EXPECT_EQ(lib, "b.so");
  EXPECT_EQ(func, "fb");
  EXPECT_FALSE(edit.PairTexts(2, lib, func));
  edit.StoreEditedPair(2, "x", "y");
  edit.StoreEditedPair(-1, "x", "y");
  EXPECT_FALSE(edit.ModelChanged());
  edit.StoreEditedPair(0, " a.dll ", "fa");  // untrimmed
  EXPECT_EQ(PropText(edit.EditedModel.Pair32.File), " a.dll ");
  EXPECT_EQ(PropText(edit.EditedModel.Pair64.File), "b.so");
  EXPECT_TRUE(edit.ModelChanged());
  // Files compare as file names: another letter case is no change.
  edit.StoreEditedPair(0, "A.DLL", "fa");
  EXPECT_FALSE(edit.ModelChanged());
  // Nothing reached the block.
  EXPECT_EQ(PropText(b.block.Model.Pair32.File), "a.dll");
}

TEST(DllPropEditTest, FlagBitsAndMenuText) {
  TPropBlock b;
  b.block.ModelFlags = bmLockW | bmMouse | bmHint | 0x80000;
  b.block.SetupText = "Настроить";
  TDllPropEdit edit;
  TDllModelFlagChecks checks;
  std::string setup;
  edit.LoadFromBlock(&b.block, checks, setup);
  EXPECT_TRUE(checks.Mouse);
  EXPECT_FALSE(checks.MouseAlways);
  EXPECT_TRUE(checks.Hint);
  EXPECT_FALSE(checks.Setup);
  EXPECT_EQ(setup, "Настроить");

  struct Case {
    TDllModelFlagChecks checks;
    uint32_t stored;  // of the page's bits
  };
  const Case cases[] = {
      {{true, true, false, false, false}, bmMouse | bmPass},
      {{false, true, false, false, false}, 0},  // "always" under an unchecked mouse box
      {{false, false, true, true, true}, bmSetup | bmHint | bmKey},
      {{}, 0},
  };
  for (const Case& c : cases) {
    edit.StoreFlags(c.checks, "menu");
    EXPECT_EQ(b.block.ModelFlags & (bmMouse | bmPass | bmSetup | bmHint | bmKey), c.stored);
    EXPECT_EQ(b.block.ModelFlags & (bmLockW | 0x80000), bmLockW | 0x80000u);
    // The text is stored whether or not the setup box is checked.
    EXPECT_EQ(b.block.SetupText, "menu");
  }
}

TEST(DllPropEditTest, ControlStatesFollowTheModelAndTheBoxes) {
  TPropBlock b;
  TDllPropEdit edit;
  TDllModelFlagChecks checks;
  std::string setup;
  edit.LoadFromBlock(&b.block, checks, setup);
  TDllModelFlagChecks all{true, true, true, true, true};
  TDllPropControlStates s = edit.ControlStates(all);
  EXPECT_TRUE(s.Library);
  EXPECT_FALSE(s.Reactions);  // no model named: nothing to react
  EXPECT_FALSE(s.MouseAlways);
  EXPECT_FALSE(s.SetupText);
  edit.StoreEditedPair(0, "a.dll", "f");
  s = edit.ControlStates(all);
  EXPECT_TRUE(s.Reactions);
  EXPECT_TRUE(s.MouseAlways);
  EXPECT_TRUE(s.SetupText);
  TDllModelFlagChecks none;
  s = edit.ControlStates(none);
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
  block.BlockData.Tag = &record;
  block.AttachDLLFunc(NativeReference("$DLL$\\Probe.so", "Probe"), true, nullptr, nullptr);
  ASSERT_NE(block.ModelFunc, nullptr);
  void* const attached = block.ModelFunc;
  const int callsBefore = record.Count;

  TDllPropEdit edit;
  TDllModelFlagChecks checks;
  std::string setup;
  edit.LoadFromBlock(&block, checks, setup);
  edit.StoreEditedPair(0, "$DLL$\\Other32.dll", "Other");
  EXPECT_EQ(edit.Status("$DLL$\\Other32.dll", "Other"), TDllPropStatus::Changed);
  ASSERT_TRUE(edit.ModelChanged());
  edit.ApplyModel();
  EXPECT_EQ(PropText(block.Model.Pair32.File), "$DLL$\\Other32.dll");
  EXPECT_EQ(PropText(block.Model.Pair32.Func), "Other");
  EXPECT_EQ(PropText(block.Model.Pair64.Func), "Probe");
  EXPECT_EQ(block.ModelFunc, attached);
  EXPECT_EQ(record.Count, callsBefore);  // no new initialisation, no calls at all
  block.DetachDLLFunc(false);
}

TEST_F(DllPropApplyTest, ANewFunctionIsAttached) {
  TBlock block(nullptr, "B");
  block.ReplaceVarStruct(DoubleVars(3));
  block.AttachDLLFunc(NativeReference("$DLL$\\Probe.so", "Probe"), true, nullptr, nullptr);
  TDllPropEdit edit;
  TDllModelFlagChecks checks;
  std::string setup;
  edit.LoadFromBlock(&block, checks, setup);
  edit.StoreEditedPair(1, "$DLL$\\Gain.so", "Gain");
  Gate.Modes.clear();
  edit.ApplyModel();
  EXPECT_EQ(PropText(block.Model.Pair64.File), "$DLL$\\Gain.so");
  ASSERT_NE(block.ModelFunc, nullptr);
  EXPECT_EQ(Gate.Modes, (std::vector<int32_t>{ZPX_BFM_CLEANUP, ZPX_BFM_INIT, ZPX_BFM_VARCHECK}));
  block.DetachDLLFunc(false);
}

TEST_F(DllPropApplyTest, AnEmptySlotIsCompletedFromTheSubstitutionFiles) {
  WriteFile(DllFolder() + "pairs.dlleq",
            "ZPXDLLFUNCPAIRS\nfile Old.dll file64 $DLL$\\\\Gain.so func *\n");
  TPropBlock b;
  b.block.Model = PropRef("Old.dll", "Gain", "", "");
  TDllPropEdit edit;
  TDllModelFlagChecks checks;
  std::string setup;
  edit.LoadFromBlock(&b.block, checks, setup);
  EXPECT_EQ(PropText(edit.EditedModel.Pair64.File), "$DLL$\\Gain.so");
  EXPECT_EQ(PropText(edit.OriginalModel.Pair64.File), "");
  EXPECT_EQ(edit.Status("Old.dll", "Gain"), TDllPropStatus::Changed);
}

class ModelLibraryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Root() const { return dir_.path() + u'/'; }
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
  for (const char* rel : {"b.so", "a.so", "sub/deep/c.so", "sub/readme.txt", ".hidden.so",
                          ".git/d.so", "upper.SO"})
    Touch(QString::fromUtf8(rel));
  ASSERT_TRUE(QFile::link(Root() + "sub", Root() + "loop"));
  EXPECT_EQ(ListModelLibraryFiles(Root()),
            (QStringList{"$DLL$\\a.so", "$DLL$\\b.so", "$DLL$\\sub\\deep\\c.so",
                         "$DLL$\\upper.SO"}));
  EXPECT_TRUE(ListModelLibraryFiles(Root() + "missing/").isEmpty());
  EXPECT_TRUE(ListModelLibraryFiles(QString()).isEmpty());
}

TEST(DllBlockSizeTest, FieldsAreReadAsLeadingDecimalIntegers) {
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
  TDllBlockSize{&width, &height}.Store("30px", "-2");
  EXPECT_EQ(width, 30);
  EXPECT_EQ(height, -2);
}

}  // namespace
