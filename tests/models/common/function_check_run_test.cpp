// The check of a user function that Wv3's function source block runs,
// end to end with the real pieces: the Wv3 library expands the shipped
// check template into a temporary model file, and the program calls the
// real Common library's compile tool on it. The block loaded with a
// function marked as not compiling checks it again after the load: a
// function that compiles loses the mark, one that does not keeps it and
// the compiler's messages are shown.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "function_run_support.h"
#include "interface_texts/message_boxes.h"
#include "service_api/tool_modules.h"

namespace {

std::vector<QString>& CheckBoxes() {
  static std::vector<QString> boxes;
  return boxes;
}
int RecordCheckBox(const QString& text, const QString&, int) {
  CheckBoxes().push_back(text);
  return 1;
}

class FunctionCheckRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Temp.isValid());
    Saved = ProgramFolders;
    const QString libraries = QStringLiteral(ZPX_MODEL_LIBRARY_DIR) + u'/';
    ProgramFolders.ModelLibraries.SetUnicode(libraries);
    ProgramFolders.Include.SetUnicode(QDir::cleanPath(libraries + QStringLiteral("../Include")) + u'/');
    ProgramFolders.Temp.SetUnicode(Temp.path() + u'/');
    CheckBoxes().clear();
    SetMessageBoxPresenter(&RecordCheckBox);
    DLLManager().FreeAll();
    Root = std::make_unique<TMacroBlock>(nullptr, "root", false);
    Run.Host.Root = Root.get();
  }
  void TearDown() override {
    Run.Host.Root = &Run.Root;
    FreeCalcArrays();
    Root.reset();
    ServiceExtensions().FreeAll();
    DLLManager().FreeAll();
    SetMessageBoxPresenter(nullptr);
    ProgramFolders = Saved;
  }

  // The state the source block keeps after the check that follows its
  // load with `function` marked as not compiling.
  std::string CheckAfterLoad(const std::string& function) {
    const std::string name = "Src" + std::to_string(++Blocks);
    wv3test::LibraryBlock(Root.get(), name.c_str(), ZPX_WV3_LIBRARY, "InputFunc",
                          wv3test::kSourceVars);
    QStringList errors;
    EXPECT_EQ(AttachStoredModels(Root.get(), &errors), Blocks) << errors.join(u'\n').toStdString();
    TBlock* block = Root->FindBlockByName(name);
    EngineModelGate().LoadModelText(block, wv3test::SourceState(function) + "error 1\r\n", {});
    block->CallModelInMode(ZPX_BFM_AFTERLOAD, nullptr, bhlOthers, nullptr, nullptr);
    EngineModelGate().BeginTextSave();
    block->CallModelInMode(ZPX_BFM_SAVETXT, nullptr, bhlOthers, nullptr, nullptr);
    return EngineModelGate().EndTextSave();
  }

  static bool MarkedNotCompiling(const std::string& state) {
    // The mark is the keyword "error" at the start of a line of the state.
    return state.rfind("error", 0) == 0 || state.find("\nerror") != std::string::npos;
  }

  TProgramFolders Saved;
  QTemporaryDir Temp;
  TModelSchemeCreation Creation{false};
  TDetachOnDestroyScope DetachOnDestroy;
  TRunScope Run;
  std::unique_ptr<TMacroBlock> Root;
  int Blocks = 0;
};

TEST_F(FunctionCheckRun, TheSourceBlockTakesTheCompilersAnswer) {
  const std::string valid = "V x V 0\nF\nTSquare\nX\n|return x * x + sin(x);\n}";
  const std::string state = CheckAfterLoad(valid);
  EXPECT_FALSE(MarkedNotCompiling(state)) << state;
  EXPECT_TRUE(CheckBoxes().empty()) << CheckBoxes()[0].toStdString();

  const std::string invalid = "V x V 0\nF\nTSquare\nX\n|return x * ;\n}";
  const std::string refused = CheckAfterLoad(invalid);
  EXPECT_TRUE(MarkedNotCompiling(refused)) << refused;
  ASSERT_EQ(CheckBoxes().size(), 1u);
  EXPECT_TRUE(CheckBoxes()[0].contains(QStringLiteral("Src2"))) << CheckBoxes()[0].toStdString();
  EXPECT_TRUE(CheckBoxes()[0].contains(QStringLiteral("error"))) << CheckBoxes()[0].toStdString();
  // The temporary model files are gone.
  EXPECT_TRUE(QDir(Temp.path()).entryList(QDir::Files).isEmpty())
      << QDir(Temp.path()).entryList(QDir::Files).join(u' ').toStdString();
}

// The scheme goes to the calculation mode with a source block whose shown
// function did not compile: the blocks behind it would calculate with the
// function passed on before, so the switch says which block is wrong.
TEST_F(FunctionCheckRun, TheSwitchToCalculationNamesABlockWhoseFunctionDoesNotCompile) {
  const struct {
    const char* Function;
    bool Compiles;
  } cases[] = {
      {"V x V 0\nF\nTSquare\nX\n|return x * x;\n}", true},
      {"V p V 0\nF\nTBroken\nX\n|return p+;\n}", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Function);
    const std::string state = CheckAfterLoad(c.Function);
    ASSERT_EQ(MarkedNotCompiling(state), !c.Compiles) << state;
    CheckBoxes().clear();
    TBlock* block = Root->FindBlockByName("Src" + std::to_string(Blocks));
    block->CallModelInMode(ZPX_BFM_CALCMODE, nullptr, bhlOthers, nullptr, nullptr);
    if (c.Compiles) {
      EXPECT_TRUE(CheckBoxes().empty()) << CheckBoxes()[0].toStdString();
      continue;
    }
    ASSERT_EQ(CheckBoxes().size(), 1u);
    const QString& box = CheckBoxes()[0];
    EXPECT_TRUE(box.contains(QStringLiteral("Src%1").arg(Blocks))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("Ошибка компиляции"))) << box.toStdString();
  }
}

}  // namespace
