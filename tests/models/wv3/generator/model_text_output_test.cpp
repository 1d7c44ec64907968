// The generated model text handed out as one text, written to the block's
// model file only when it changed, and test-compiled through the program's
// compile tool from a temporary model file.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "foundation/utf_codec.h"
#include "generator_test_support.h"
#include "service_table.h"

namespace {

using wv3test::GeneratorTest;
using wv3test::Lines;

// What the program's temporary files and compile tool saw and answer.
struct TCompileProgram {
  // FakeCreateEmptyFileW places its file here. SetUp points it at the fixture's temporary
  // directory, so the tests can look for test.mdl by path.
  QString Folder;
  // Owns the characters FakeCreateEmptyFileW returns a pointer to, so it must not change while the
  // path is in use. It stays empty as long as no file was made, which one test relies on.
  std::u16string TempPath;
  std::vector<std::u16string> Forgotten;
  int SetsDeleted = 0;
  // When false, FakeCreateEmptyFileW returns null, as if no temporary file could be had.
  bool MakeFile = true;
  // Becomes the Result of the tool's record; 0 plays a refused compile.
  int32_t Answer = 1;
  struct TCall {
    std::string Name, Library;
    int32_t Command, IntParam, IntValue, Count;
    std::vector<std::string> Texts;
    // Whether the pointer itself was null, recorded apart from Texts so that the check does not
    // depend on how a null is converted.
    std::vector<bool> Null;
    // The content is copied during the tool call, because the file no longer exists once
    // TestCompile returns.
    QByteArray ModelFile;
  };
  std::vector<TCall> Calls;
};
// The fakes are plain functions without a context argument, so they reach the running test's state
// through this pointer. It is set only between SetUp and TearDown.
TCompileProgram* gCompile = nullptr;

int32_t FakeCreateFileSet() { return 7; }
const ZPX_WCHAR* FakeCreateEmptyFileW(int32_t set, const ZPX_WCHAR* path) {
  // Handle 7 is what FakeCreateFileSet gave out. A call with another set or another file name gets
  // null, so a wrong argument shows up as a missing file.
  if (set != 7 || wv3test::Utf8Of(path) != "$TEMP$\\test.mdl" || !gCompile->MakeFile) return nullptr;
  const QString file = gCompile->Folder + QStringLiteral("/test.mdl");
  // Opening for writing creates the file empty; the unnamed QFile closes it again at the end of
  // the statement.
  QFile(file).open(QIODevice::WriteOnly);
  gCompile->TempPath = file.toStdU16String();
  return gCompile->TempPath.c_str();
}
int32_t FakeForgetFileNameW(int32_t, const ZPX_WCHAR* path) {
  gCompile->Forgotten.emplace_back(path);
  return 1;
}
void FakeDeleteFileSet(int32_t) { ++gCompile->SetsDeleted; }
ZPX_WCHAR* FakeBlockNameW(void* block, int32_t*) {
  // The block pointer is never followed, only its value printed in decimal: 0x42 gives
  // "Root:Block66".
  const QString name = QStringLiteral("Root:Block%1").arg(reinterpret_cast<quintptr>(block));
  auto* out = static_cast<ZPX_WCHAR*>(std::malloc((name.size() + 1) * 2));
  // The buffer passes to the caller and is counted here, so a test that ends with LiveAllocations
  // at 0 shows it was released.
  ++wv3test::TFakeHost::Current()->LiveAllocations;
  std::memcpy(out, name.utf16(), (name.size() + 1) * 2);
  return out;
}
int32_t FakeExecToolExtW(int32_t, const ZPX_WCHAR* name, const ZPX_WCHAR* library,
                         ZPX_TOOLEXTCALLDATA* record) {
  TCompileProgram::TCall call{wv3test::Utf8Of(name), wv3test::Utf8Of(library), record->Command,
                              record->IntParam, record->IntValue, record->NInStrings, {}, {}, {}};
  for (int32_t i = 0; i < record->NInStrings; ++i) {
    call.Texts.push_back(wv3test::Utf8Of(record->InStringsW[i]));
    call.Null.push_back(record->InStringsW[i] == nullptr);
  }
  // Entry 0 is read without a look at NInStrings, so the record must carry at least the model
  // file's path.
  QFile model(UStrFromChars(record->InStringsW[0]));
  if (model.open(QIODevice::ReadOnly)) call.ModelFile = model.readAll();
  gCompile->Calls.push_back(call);
  // The outcome of the compile travels in the record; the return value 1 is the same for both
  // answers.
  record->Result = gCompile->Answer;
  return 1;
}

class ModelTextOutput : public GeneratorTest {
 protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Program.Folder = Dir.path();
    gCompile = &Program;
    Host.Install("zpxTMPCreateFileSet", &FakeCreateFileSet);
    Host.Install("zpxTMPCreateEmptyFileW", &FakeCreateEmptyFileW);
    Host.Install("zpxTMPForgetFileNameW", &FakeForgetFileNameW);
    Host.Install("zpxTMPDeleteFileSet", &FakeDeleteFileSet);
    Host.Install("zpxCreateFullBlockNameStringW", &FakeBlockNameW);
    Host.Install("zpxExecToolExtW", &FakeExecToolExtW);
    // The base SetUp attached the host before the entries above were installed, so it is attached
    // again after them.
    Host.Attach();
  }
  // The state is a member of the fixture and dies with it, so the global pointer must not outlive
  // the test.
  void TearDown() override { gCompile = nullptr; }
  QString Path(const char* name) const { return Dir.filePath(QString::fromUtf8(name)); }
  void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // The placeholder keeps a file that cannot be opened apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir Dir;
  // Hides the base's member of the same name: in these tests Program is the compile state, while
  // GeneratorTest::SetUp still hands its own helper program to the fakes.
  TCompileProgram Program;
};

TEST_F(ModelTextOutput, TextAndFileOfTheGeneratedModel) {
  // Without a template there is no text, and the failed write must not leave a file behind.
  EXPECT_EQ(Set.GeneratedModelText(), nullptr);
  EXPECT_FALSE(Set.WriteGeneratedModel(Path("m.cpp"), false));
  EXPECT_FALSE(QFile::exists(Path("m.cpp")));

  Set.TemplateText = Lines({"a", "//@Wv3CMD_SET k ж", "b/*@k*/"});
  char* text = Set.GeneratedModelText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text), "a\r\nbж\r\n");
  // The text belongs to the caller and goes back through the program's own free function.
  wv3::Svc.zpxFree(text);
  EXPECT_FALSE(Set.WriteGeneratedModel(QString(), false));

  // The same lines with blank lines after them: left as they are.
  const QString file = Path("m.cpp");
  WriteFile(file, "a\nbж\n\n  \n");
  // With true the file is compared first. It differs from the generated text in line breaks (\n
  // against \r\n) and trailing blank lines, and neither counts as a change. With false it is
  // rewritten, and the blank lines go.
  EXPECT_TRUE(Set.WriteGeneratedModel(file, true));
  EXPECT_EQ(ReadFile(file), QByteArray("a\nbж\n\n  \n"));
  EXPECT_TRUE(Set.WriteGeneratedModel(file, false));
  EXPECT_FALSE(ReadFile(file).endsWith("\n\n  \n"));
  EXPECT_TRUE(ReadFile(file).contains("bж"));
}

TEST_F(ModelTextOutput, TestCompileHandsTheModelFileToTheCompileTool) {
  WriteFile(Path("check.mdl"), "model /*@@FUNC*/\n$HIDDEN\n");
  AddFunction("f", "return 1;");
  // An invented address: it serves only to build the block name.
  void* block = reinterpret_cast<void*>(0x42);
  struct Case {
    void* Block;
    int32_t Answer;
    // The block's name is the fourth text, so a call without a block passes three.
    int32_t Texts;
  } const cases[] = {{block, 1, 4}, {nullptr, 0, 3}};
  for (const Case& c : cases) {
    Program.Calls.clear();
    Program.Answer = c.Answer;
    EXPECT_EQ(Set.TestCompile(Path("check.mdl"), c.Block), c.Answer != 0);
    ASSERT_EQ(Program.Calls.size(), 1u);
    const TCompileProgram::TCall& call = Program.Calls[0];
    EXPECT_EQ(call.Name, "CppCompileTool");
    EXPECT_EQ(call.Library, "$DLL$\\Common.dll");
    EXPECT_EQ(call.Command, 0);
    EXPECT_EQ(call.IntParam, 1);
    EXPECT_EQ(call.IntValue, 1);
    EXPECT_EQ(call.Count, c.Texts);
    EXPECT_EQ(call.Texts[0], UStrToUtf8(Path("test.mdl")));
    EXPECT_EQ(call.Texts[1], "Проверка синтаксиса функции");
    EXPECT_TRUE(call.Null[2]);
    if (c.Block) {
      EXPECT_EQ(call.Texts[3], "Root:Block66");
    }
    // The tool saw the model generated from the check template.
    EXPECT_TRUE(call.ModelFile.contains("model 1")) << call.ModelFile.toStdString();
    // The set has a function but no variables, so its hidden part opens directly with the function
    // section.
    EXPECT_TRUE(call.ModelFile.contains("$HIDDEN\r\n{F")) << call.ModelFile.toStdString();
    // The program keeps the file out of its set; the routine deletes it.
    EXPECT_FALSE(QFile::exists(Path("test.mdl")));
  }
  // One for each of the two compiles, the refused one included.
  EXPECT_EQ(Program.SetsDeleted, 2);
  EXPECT_EQ(Program.Forgotten.size(), 2u);
  EXPECT_TRUE(Host.Boxes.empty());
  EXPECT_EQ(Host.LiveAllocations, 0);
}

// The function is not to blame: it counts as compiled, without the tool.
TEST_F(ModelTextOutput, ATemplateOrTemporaryFileThatCannotBeHadIsReportedAndCountsAsCompiled) {
  // True although nothing was compiled; the box is the only sign of the failure.
  EXPECT_TRUE(Set.TestCompile(Path("missing.mdl"), nullptr));
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Text, "Ошибка загрузки шаблона модели блока:\n" + UStrToUtf8(Path("missing.mdl")));
  EXPECT_EQ(Host.Boxes[0].Flags, 16);
  WriteFile(Path("check.mdl"), "x\n$HIDDEN\n");
  Program.MakeFile = false;
  EXPECT_TRUE(Set.TestCompile(Path("check.mdl"), nullptr));
  EXPECT_EQ(Host.Boxes.size(), 2u);
  EXPECT_TRUE(Program.Calls.empty());
}

// A name that cannot stand in compiled code stops the generation: the
// function does not compile, and no file (empty or partial) reaches the tool.
TEST_F(ModelTextOutput, AFunctionWhoseCheckCannotBeGeneratedDoesNotCompileAndTellsWhy) {
  WriteFile(Path("check.mdl"), "model /*@@FUNC*/\n$HIDDEN\n");
  struct Case {
    const char* Var;
    const char* Result;
    const char* Inner;
    const char* Param;
    const char* Text;
  } const cases[] = {
      {"a-b", "", "g", "x", "Переменная: введенное имя не является допустимым в языке C: \"a-b\""},
      {"a", "y z", "g", "x", "Переменная: введенное имя не является допустимым в языке C: \"y z\""},
      {"a", "", "g;h", "x", "Функция: введенное имя не является допустимым в языке C: \"g;h\""},
      {"a", "", "g", "x)", "Параметр: введенное имя не является допустимым в языке C: \"x)\""},
  };
  for (const Case& c : cases) {
    // Both lists are rebuilt for every case, so a single bad name is present and the text of the
    // box can be matched exactly.
    Set.SimpleVars.Clear(true, false);
    Set.UserFunctions.Clear();
    AddVar(Set.SimpleVars, c.Var);
    wv3::TWv3UserFunction* f = AddFunction("f", "return 1;", c.Result);
    wv3::TWv3GeneralUserFunction* inner = f->AddNewInner();
    inner->Name = c.Inner;
    inner->Params.AddNew()->Name = c.Param;
    Host.Boxes.clear();
    EXPECT_FALSE(Set.TestCompile(Path("check.mdl"), nullptr)) << c.Text;
    ASSERT_EQ(Host.Boxes.size(), 1u) << c.Text;
    EXPECT_EQ(Host.Boxes[0].Text, c.Text);
    EXPECT_EQ(Host.Boxes[0].Caption, "Проверка синтаксиса функции");
    EXPECT_EQ(Host.Boxes[0].Flags, 16);
    // Quiet: the same answer without a box.
    EXPECT_FALSE(Set.TestCompile(Path("check.mdl"), nullptr, true));
    EXPECT_EQ(Host.Boxes.size(), 1u);
  }
  EXPECT_TRUE(Program.Calls.empty());
  // No temporary file was even created: the names are refused before one is requested.
  EXPECT_TRUE(Program.TempPath.empty());
  EXPECT_EQ(Host.LiveAllocations, 0);
}

TEST_F(ModelTextOutput, AQuietTestCompileShowsNothingAndAsksTheToolForQuiet) {
  // Template missing, temporary file missing, compile refused: no box.
  EXPECT_TRUE(Set.TestCompile(Path("missing.mdl"), nullptr, true));
  WriteFile(Path("check.mdl"), "model\n$HIDDEN\n");
  Program.MakeFile = false;
  EXPECT_TRUE(Set.TestCompile(Path("check.mdl"), nullptr, true));
  EXPECT_TRUE(Program.Calls.empty());
  Program.MakeFile = true;
  Program.Answer = 0;
  EXPECT_FALSE(Set.TestCompile(Path("check.mdl"), nullptr, true));
  ASSERT_EQ(Program.Calls.size(), 1u);
  // The quiet call passes 2 where the ordinary one passes 1.
  EXPECT_EQ(Program.Calls[0].IntValue, 2);
  // The message after << is evaluated only when the check fails, that is when there is a first box
  // to read.
  EXPECT_TRUE(Host.Boxes.empty()) << Host.Boxes[0].Text;
  EXPECT_FALSE(QFile::exists(Path("test.mdl")));
}

TEST_F(ModelTextOutput, HelpOfTheSet) {
  Set.SetHelp(QString(), nullptr);
  EXPECT_FALSE(Set.ShowHelp());
  Set.SetHelp(QStringLiteral("h.ui"), "topic \"q\"");
  // The topic is stored as given; quotes and backslashes are escaped only when the marker is
  // expanded.
  EXPECT_EQ(Set.HelpTopic, "topic \"q\"");
  // The generated text takes them as quoted literals.
  EXPECT_EQ(Generate({"/*@@HELPTOPIC*/ /*@@HELPUI*/"}), Lines({"\"topic \\\"q\\\"\" \"h.ui\""}));
  EXPECT_TRUE(Program.Calls.empty());
}

}  // namespace
