// The tool "CppCompileTool" of the real Common library, called as a program
// calls it (by function and "$DLL$\Common.dll"): the model it checks is
// made by the real Wv3 library's template service from the shipped check
// template, as the library makes it when a user confirms a function.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "execution/dll_manager.h"
#include "foundation/program_folders.h"
#include "interface_texts/message_boxes.h"
#include "service_api/tool_modules.h"
#include "service_api/zpx_model_api.h"

namespace {

struct TShownBox {
  QString Text, Caption;
  int Flags;
};
std::vector<TShownBox>& ShownBoxes() {
  static std::vector<TShownBox> boxes;
  return boxes;
}
int RecordBox(const QString& text, const QString& caption, int flags) {
  ShownBoxes().push_back({text, caption, flags});
  return 1;
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A block's description: inputs u and k (numbers), b (logical), c (three
// states), m (matrix) and a (array); one function with the result variable
// y and `body` (lines apart by "\n").
// `more` holds further function records.
std::string ModelText(const std::string& body, const std::string& more = "") {
  std::string lines;
  size_t at = 0;
  for (;;) {
    const size_t end = body.find('\n', at);
    lines += "  |" + body.substr(at, end == std::string::npos ? end : end - at) + "\n";
    if (end == std::string::npos) break;
    at = end + 1;
  }
  std::string vars;
  for (const char* v : {"Nu\n  TV", "Nk\n  TV", "Nb\n  TVB", "Nc\n  TV3", "Nm\n  TM", "Na\n  TA"})
    vars += std::string(" {V\n  ") + v + "\n }\n";
  return "// model\n$HIDDEN\n{I\n" + vars + "}\n{F\n {F0\n  TGain\n  Vy\n" + lines + " }\n" + more + "}\n";
}

class CppCompileTool : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Saved = ProgramFolders;
    const QString libraries = QStringLiteral(ZPX_MODEL_LIBRARY_DIR) + u'/';
    ProgramFolders.ModelLibraries.SetUnicode(libraries);
    // The build places the check template and its headers in "Include/"
    // beside "Dll/", as beside the program.
    ProgramFolders.Include.SetUnicode(QDir::cleanPath(libraries + QStringLiteral("../Include")) + u'/');
    ShownBoxes().clear();
    SetMessageBoxPresenter(&RecordBox);
  }
  void TearDown() override {
    ServiceExtensions().FreeAll();
    DLLManager().FreeAll();
    SetMessageBoxPresenter(nullptr);
    ProgramFolders = Saved;
  }

  // The model generated from the shipped check template by Wv3's template
  // service (command 2), written to a file of the test.
  QString GenerateCheckModel(const std::string& body, const std::string& more = "") {
    const QByteArray templ = ReadFile(QStringLiteral(ZPX_CHECK_TEMPLATE));
    EXPECT_FALSE(templ.isEmpty());
    std::string model = ModelText(body, more);
    std::vector<std::string> texts = {templ.toStdString(), model, "EndStep=1"};
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    ZPX_TOOLEXTCALLDATA record{};
    record.servSize = sizeof record;
    zpxInitExecToolExtData(&record);
    record.Command = 2;
    record.NInStrings = static_cast<int32_t>(pointers.size());
    record.InStringsA = pointers.data();
    EXPECT_EQ(zpxExecToolExtA(0, "ProcessVarAndFunc", "$DLL$\\Wv3.dll", &record), 1);
    EXPECT_EQ(record.Result, 1);
    QByteArray source;
    if (record.NOutStrings > 0 && record.OutStringsA && record.OutStringsA[0])
      source = record.OutStringsA[0];
    zpxClearExecToolExtResults(&record);
    const QString path = Dir.filePath(QStringLiteral("test.mdl"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(source);
    return path;
  }

  // The tool's answer for the file, as Wv3's test compile asks it.
  int32_t Check(const QString& path, const char16_t* blockName) {
    std::u16string file = path.toStdU16String();
    std::u16string caption = u"Проверка синтаксиса функции";
    std::u16string block = blockName ? blockName : u"";
    ZPX_WCHAR* texts[4] = {file.data(), caption.data(), nullptr, blockName ? block.data() : nullptr};
    ZPX_TOOLEXTCALLDATA record{};
    record.servSize = sizeof record;
    zpxInitExecToolExtData(&record);
    record.Command = 0;
    record.IntParam = 1;
    record.IntValue = 1;
    record.NInStrings = blockName ? 4 : 3;
    record.InStringsW = texts;
    EXPECT_EQ(zpxExecToolExtW(0, u"CppCompileTool", u"$DLL$\\Common.dll", &record), 1);
    zpxClearExecToolExtResults(&record);
    return record.Result;
  }

  // Whether the process holds the file open.
  static bool HeldOpen(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System))
      if (fd.symLinkTarget() == target) return true;
    return false;
  }

  TEngineTestScope Engine;
  TProgramFolders Saved;
  QTemporaryDir Dir;
};

TEST_F(CppCompileTool, AValidFunctionCompilesAndShowsNothing) {
  // Plain numbers, a logical input and the maths of the C run time.
  for (const char* body : {"y = u * k;", "y = b ? sin(u) + pow(k, 2.0) : ERRORVALUE;",
                           "double t = fabs(u);\nif (t > 1) return t;\ny = t + wv3_AsDouble(c) + m.Rows() + a.Count();"}) {
    SCOPED_TRACE(body);
    const QString path = GenerateCheckModel(body);
    const QByteArray source = ReadFile(path);
    EXPECT_TRUE(source.contains("TWv3CheckCalc0")) << source.toStdString();
    EXPECT_TRUE(source.contains("Wv3_TriLogic c;")) << source.toStdString();
    EXPECT_NE(Check(path, u"Root:Block"), 0);
    EXPECT_FALSE(HeldOpen(path));
  }
  // Every function of the block is checked, whatever it returns.
  const QString path = GenerateCheckModel(
      "y = u;",
      " {F1\n  TMatrix\n  RM\n  |Wv3_Matrix r(2, 2);\n  |r(0, 0) = u;\n  |return r;\n }\n"
      " {F2\n  TArray\n  RA\n  |Wv3_Array r(3);\n  |r[0] = k;\n  |return r;\n }\n"
      " {F3\n  TYes\n  RB\n  |return u > k;\n }\n"
      " {F4\n  TMaybe\n  R3\n  |return c;\n }\n");
  EXPECT_TRUE(ReadFile(path).contains("Wv3_Matrix TWv3CheckCalc1::_Calc_gen(void)") &&
              ReadFile(path).contains("Wv3_TriLogic TWv3CheckCalc4::_Calc_gen(void)"))
      << ReadFile(path).toStdString();
  EXPECT_NE(Check(path, nullptr), 0);
  EXPECT_TRUE(ShownBoxes().empty()) << ShownBoxes()[0].Text.toStdString();
  const QString wrong = GenerateCheckModel(
      "y = u;", " {F1\n  TMatrix\n  RM\n  |Wv3_Matrix r(2, 2);\n  |return r(0, 0, 0);\n }\n");
  EXPECT_EQ(Check(wrong, nullptr), 0);
  EXPECT_EQ(ShownBoxes().size(), 1u);
}

TEST_F(CppCompileTool, AFunctionThatDoesNotCompileIsRefusedWithTheCompilersMessages) {
  struct Case {
    const char* Body;
    const char* Mentions;  // a word the compiler's message names
  } const cases[] = {{"y = u * ;", "error"}, {"y = w * k;", "w"}, {"y = u k;", "error"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Body);
    ShownBoxes().clear();
    const QString path = GenerateCheckModel(c.Body);
    EXPECT_EQ(Check(path, u"Root:Block 1"), 0);
    ASSERT_EQ(ShownBoxes().size(), 1u);
    const TShownBox& box = ShownBoxes()[0];
    EXPECT_EQ(box.Caption, QStringLiteral("Проверка синтаксиса функции"));
    EXPECT_EQ(box.Flags, 16);
    EXPECT_TRUE(box.Text.startsWith(QStringLiteral("Блок: Root:Block 1\n"))) << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(QStringLiteral("test.mdl"))) << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(QString::fromUtf8(c.Mentions))) << box.Text.toStdString();
    EXPECT_FALSE(HeldOpen(path));
  }
  // Without a block name the box holds the messages alone.
  ShownBoxes().clear();
  EXPECT_EQ(Check(GenerateCheckModel("y = u * ;"), nullptr), 0);
  ASSERT_EQ(ShownBoxes().size(), 1u);
  EXPECT_FALSE(ShownBoxes()[0].Text.startsWith(QStringLiteral("Блок:")));
}

TEST_F(CppCompileTool, AMissingFileOrCompilerIsNotTakenForSuccess) {
  EXPECT_EQ(Check(Dir.filePath(QStringLiteral("missing.mdl")), nullptr), 0);
  EXPECT_EQ(ShownBoxes().size(), 1u);

  const QString path = GenerateCheckModel("y = u * k;");
  const char* saved = std::getenv("PATH");
  const std::string savedPath = saved ? saved : "";
  ASSERT_EQ(setenv("PATH", Dir.path().toUtf8().constData(), 1), 0);
  const int32_t result = Check(path, nullptr);
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(ShownBoxes().size(), 2u);
  EXPECT_TRUE(ShownBoxes()[1].Text.contains(QStringLiteral("g++"))) << ShownBoxes()[1].Text.toStdString();
}

}  // namespace

namespace {

// A caller that hands the texts in UTF-16 only, straight to the export.
TEST_F(CppCompileTool, TextsInUtf16AloneAndOtherCommands) {
  void* library = dlopen(ZPX_MODEL_LIBRARY_DIR "/Common.so", RTLD_NOW);
  ASSERT_NE(library, nullptr) << dlerror();
  auto tool = reinterpret_cast<ZPX_TOOLFUNC>(dlsym(library, "CppCompileTool"));
  ASSERT_NE(tool, nullptr);
  std::u16string file = Dir.filePath(QStringLiteral("нет.mdl")).toStdU16String();
  std::u16string caption = u"Проверка";
  std::u16string block = u"Корень:Блок \U0001D538";
  ZPX_WCHAR* texts[4] = {file.data(), caption.data(), nullptr, block.data()};
  // A caller that reports the failure itself (IntValue 2) sees no box.
  struct Case {
    int32_t Command;
    int32_t IntValue;
    size_t Boxes;
  } const cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 0}, {1, 0, 0}};
  for (const Case& c : cases) {
    ShownBoxes().clear();
    ZPX_TOOLEXTCALLDATA record{};
    record.servSize = sizeof record;
    record.Command = c.Command;
    record.IntValue = c.IntValue;
    record.NInStrings = 4;
    record.InStringsW = texts;
    record.Result = 7;
    EXPECT_EQ(tool(12, nullptr, &record), 1);
    EXPECT_EQ(record.Result, 0);
    ASSERT_EQ(ShownBoxes().size(), c.Boxes);
    if (c.Boxes) {
      EXPECT_EQ(ShownBoxes()[0].Caption, QStringLiteral("Проверка"));
      EXPECT_TRUE(ShownBoxes()[0].Text.startsWith(QString::fromStdU16String(u"Блок: " + block + u"\n")))
          << ShownBoxes()[0].Text.toStdString();
      EXPECT_TRUE(ShownBoxes()[0].Text.contains(QStringLiteral("нет.mdl"))) << ShownBoxes()[0].Text.toStdString();
    }
  }
  // A record too short for its result is left alone.
  ZPX_TOOLEXTCALLDATA small{};
  small.servSize = 16;
  small.Result = 7;
  EXPECT_EQ(tool(12, nullptr, &small), 1);
  EXPECT_EQ(small.Result, 7);
  dlclose(library);
}

}  // namespace
