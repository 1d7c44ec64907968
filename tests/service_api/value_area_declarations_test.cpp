// The C declarations the variable editors copy for model sources, compiled
// with the system's C and C++ compilers against the public model header and
// run over a value area whose every value lies at an odd address: each
// macro and pointer must reach the bytes the program puts its variable in,
// and the compiler (with its alignment checks on) must accept the reads.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/process_launch.h"
#include "service_api/zpx_model_api.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/type_letters.h"
#include "variables/var_edit.h"
#include "variables/var_factory.h"

namespace {

TEST(ValueAreaHeader, SizeMacrosMatchTheProgramsValueSizes) {
  struct Case {
    char letter;
    int headerSize;
    const char* macro;
  };
  const Case cases[] = {
      {'D', ZPX_VSZ_D, "ZPX_VSZ_D"}, {'F', ZPX_VSZ_F, "ZPX_VSZ_F"},
      {'I', ZPX_VSZ_I, "ZPX_VSZ_I"}, {'H', ZPX_VSZ_H, "ZPX_VSZ_H"},
      {'C', ZPX_VSZ_C, "ZPX_VSZ_C"}, {'L', ZPX_VSZ_L, "ZPX_VSZ_L"},
      {'S', ZPX_VSZ_S, "ZPX_VSZ_S"}, {'A', ZPX_VSZ_A, "ZPX_VSZ_A"},
      {'V', ZPX_VSZ_V, "ZPX_VSZ_V"}, {'M', ZPX_VSZ_M, "ZPX_VSZ_M"},
      {'{', ZPX_VSZ_STRUCT, "ZPX_VSZ_STRUCT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    EXPECT_EQ(c.headerSize, ValueSizeOfLetter(c.letter));
    int32_t found = 0;
    EXPECT_EQ(SizeMacroName(c.letter, found), c.macro);
    EXPECT_EQ(found, 1);
  }
  static_assert(sizeof(ZPXINT32) == 4 && ZPXINT32(-1) < 0);
  static_assert(alignof(ZPX_VAL_D) == 1 && alignof(ZPX_VAL_F) == 1 && alignof(ZPX_VAL_I) == 1 &&
                alignof(ZPX_VAL_H) == 1 && alignof(ZPX_VAL_A) == 1 && alignof(ZPX_VAL_PTR) == 1);
  static_assert(sizeof(ZPX_VAL_D) == ZPX_VSZ_D && sizeof(ZPX_VAL_A) == ZPX_VSZ_A);
}

TVar* AreaVar(char letter, const char* name) {
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  return var;
}

// A structure type with fields of several widths.
TStructVar* AreaPairFields(const char* name) {
  auto* pair = new TStructVar(name, "Pair", 0);
  pair->AppendField(AreaVar('D', "re"));
  pair->AppendField(AreaVar('F', "im"));
  pair->AppendField(AreaVar('I', "n"));
  pair->AppendField(AreaVar('A', "tag"));
  pair->AppendField(AreaVar('H', "h"));
  return pair;
}

// Every kind of variable a block can have, each after a one-byte value so
// that the wider ones lie at odd offsets.
void FillAreaEveryKind(TStructVar& vars) {
  vars.AppendField(AreaVar('S', "Start"));
  vars.AppendField(AreaVar('S', "Ready"));
  vars.AppendField(AreaVar('D', "d"));
  vars.AppendField(AreaVar('C', "c"));
  vars.AppendField(AreaVar('F', "f"));
  vars.AppendField(AreaVar('L', "l"));
  vars.AppendField(AreaVar('I', "i"));
  vars.AppendField(AreaVar('H', "h"));
  vars.AppendField(AreaVar('A', "a"));
  vars.AppendField(AreaVar('V', "v"));
  vars.AppendField(new TArrayVar(AreaVar('D', "")));
  vars.GetField(vars.FieldCount() - 1)->Name.SetUtf8("m");
  vars.AppendField(new TArrayVar(new TArrayVar(AreaVar('I', ""))));
  vars.GetField(vars.FieldCount() - 1)->Name.SetUtf8("mm");
  vars.AppendField(AreaPairFields("s"));
}

// The part of a define list before the place for the model function, and
// the closing lines after it.
std::pair<std::string, std::string> SplitAtFunctionPlace(const std::string& text,
                                                         const std::string& place) {
  const size_t at = text.find(place);
  if (at == std::string::npos) return {text, std::string()};
  return {text.substr(0, at), text.substr(at + place.size())};
}

std::string AreaRowOffset(const TVarEdit& edit, int row) {
  return std::to_string(edit.RowAt(row + 1)->Offset);
}

// The test program: it puts known values into a value area shifted to an
// odd address, reads and writes them through every form of the generated
// declarations, and exits with the bits of the checks that failed.
std::string DeclarationsProgram(const TVarEdit& block, const TVarEdit& pair) {
  const std::string place = "\r\n// " + block.Text(VetCTextRemark) + "\r\n\r\n";
  const auto data = SplitAtFunctionPlace(block.DefineList(false, false), place);
  const auto pointers = SplitAtFunctionPlace(block.DefineList(true, true), place);
  const auto fields = SplitAtFunctionPlace(pair.StructDefineList(false), "\r\n\r\n\r\n");
  const auto fieldPointers = SplitAtFunctionPlace(pair.StructDefineList(true), "\r\n\r\n\r\n");
  // Row indexes of the block list: d 2, c 3, f 4, l 5, i 6, h 7, a 8, v 9,
  // m 10, mm 11, s 12; of the pair: re 0, im 1, n 2, tag 3, h 4.
  std::string p;
  p += "#include \"service_api/zpx_model_api.h\"\n#include <string.h>\n\n";
  p += "static char TagText[] = \"tag\";\nstatic char AText[] = \"text\";\n";
  p += "static int Cells[4];\n\n";
  // The blank lines the field lists end with begin with their last row's line end.
  p += fields.first + "\n" + fieldPointers.first + "\n";
  p += "static int CheckPair(void* pair) {\n"
       "  int bad = 0;\n"
       "  if (re(pair) != -2.25 || im(pair) != 0.5f || n(pair) != -7) bad |= 1;\n"
       "  if (tag(pair) != TagText || h(pair) != 300) bad |= 1;\n"
       "  if (*pre(pair) != -2.25 || *ph(pair) != 300 || *ptag(pair) != TagText) bad |= 1;\n"
       "  n(pair) = 8;\n"
       "  return bad;\n}\n";
  p += fields.second + fieldPointers.second;
  p += data.first;
  p += "static int CheckData(struct ZPX_BLOCKDATA* BlockData) {\n"
       "  int bad = 0;\n"
       "  if (Start != 1 || Ready != 0 || c != 'c' || l != 1) bad |= 2;\n"
       "  if (d != 1.5 || f != 2.5f || i != -3 || h != -4) bad |= 2;\n"
       "  if (a != AText || *pv != (void*)&Cells[0] || *pm != (void*)&Cells[1]) bad |= 2;\n"
       "  if (*pmm != (void*)&Cells[2]) bad |= 2;\n"
       "  bad |= CheckPair(s) << 1;\n"
       "  d = 6.25;\n  i = 12345;\n  Ready = 1;\n"
       "  return bad;\n}\n";
  p += data.second;
  p += pointers.first;
  p += "static int CheckPointers(struct ZPX_BLOCKDATA* BlockData) {\n"
       "  int bad = 0;\n"
       "  if (*pStart != 1 || *pd != 6.25 || *pf != 2.5f || *pi != 12345) bad |= 4;\n"
       "  if (*ph != -4 || *pa != AText || *pv != (void*)&Cells[0]) bad |= 4;\n"
       "  if (d_NUM != 2 || s_NUM != 12 || *ps == 0) bad |= 4;\n"
       "  *pf = -1.0f;\n"
       "  return bad;\n}\n";
  p += pointers.second;
  p += "static int CheckDeclarations(struct ZPX_BLOCKDATA* BlockData) {\n";
  p += block.PointerDeclarations();
  p += "  int bad = 0;\n"
       "  if (*Start != 1 || *Ready != 1 || *c != 'c' || *l != 1) bad |= 8;\n"
       "  if (*d != 6.25 || *f != -1.0f || *i != 12345 || *h != -4) bad |= 8;\n"
       "  if (*a != AText || *(ZPX_VAL_PTR*)v != (void*)&Cells[0]) bad |= 8;\n"
       "  if (*(ZPX_VAL_PTR*)m != (void*)&Cells[1] || *(ZPX_VAL_PTR*)s == 0) bad |= 8;\n"
       "  (void)mm;\n"
       "  return bad;\n}\n\n";
  p += "#define PUT(offset, value) do { __typeof__(value) v_ = (value); "
       "memcpy(area + (offset), &v_, sizeof v_); } while (0)\n";
  p += "int main(void) {\n"
       "  static char storage[512];\n"
       "  static char pairStorage[64];\n"
       "  char* area = storage + 1;\n"
       "  char* pair = pairStorage + 3;\n"
       "  struct ZPX_BLOCKDATA record;\n"
       "  memset(&record, 0, sizeof record);\n"
       "  record.VarTreeData = area;\n";
  const auto put = [&](const TVarEdit& edit, int row, const std::string& value) {
    return "  PUT(" + AreaRowOffset(edit, row) + ", " + value + ");\n";
  };
  p += put(block, 0, "(char)1") + put(block, 1, "(char)0") + put(block, 2, "1.5") +
       put(block, 3, "'c'") + put(block, 4, "2.5f") + put(block, 5, "(char)1") +
       put(block, 6, "(ZPXINT32)-3") + put(block, 7, "(int16_t)-4") +
       put(block, 8, "(char*)AText") + put(block, 9, "(void*)&Cells[0]") +
       put(block, 10, "(void*)&Cells[1]") + put(block, 11, "(void*)&Cells[2]") +
       put(block, 12, "(void*)pair");
  p += "  {\n    char* area_ = area;\n    area = pair;\n";
  p += put(pair, 0, "-2.25") + put(pair, 1, "0.5f") + put(pair, 2, "(ZPXINT32)-7") +
       put(pair, 3, "(char*)TagText") + put(pair, 4, "(int16_t)300");
  p += "    area = area_;\n  }\n";
  p += "  int bad = CheckData(&record);\n"
       "  bad |= CheckPointers(&record);\n"
       "  bad |= CheckDeclarations(&record);\n"
       "  ZPXINT32 n8;\n"
       "  memcpy(&n8, pair + " + AreaRowOffset(pair, 2) + ", sizeof n8);\n"
       "  if (n8 != 8) bad |= 16;\n"
       "  return bad;\n}\n";
  return p;
}

// Runs a program with its arguments; the exit code, or -1 with `missing`
// set when the program is not there.
int RunAreaTool(const QStringList& arguments, bool* missing = nullptr) {
  int error = 0;
  TProcessHandle* process = SpawnProcess(arguments, QString(), &error);
  if (missing) *missing = !process && error == ENOENT;
  if (!process) return -1;
  int code = -1;
  if (WaitForProcess(process, 0xFFFFFFFFu) == TProcessWait::Ended) code = ProcessExitCode(process);
  CloseProcessHandle(process);
  return code;
}

class ValueAreaDeclarationsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBuiltInVarKinds(); }
  void TearDown() override {
    for (char letter : {'M', 'A', 'V', '{'}) RegisterVarKind(letter, nullptr);
    RegisterMatrixWrapper(nullptr);
    RegisterStructBuilder(nullptr);
  }

  // Compiles `source` with `compiler` (standard flags first) and runs the
  // result; skips when the compiler is missing.
  void CompileAndRun(const QString& compiler, const QStringList& languageFlags,
                     const std::string& source) {
    ASSERT_TRUE(folder_.isValid());
    const QString sourcePath = folder_.filePath(compiler == "gcc" ? "model.c" : "model.cpp");
    const QString program = folder_.filePath("model_" + compiler);
    QFile file(sourcePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(source.data(), static_cast<qint64>(source.size()));
    file.close();
    bool missing = false;
    if (RunAreaTool({compiler, "-dumpversion"}, &missing) != 0 && missing)
      GTEST_SKIP() << compiler.toStdString() << " is not installed";
    // Alignment faults end the program when the sanitizer is at hand.
    QStringList sanitizer = {"-fsanitize=alignment", "-fno-sanitize-recover=alignment"};
    if (RunAreaTool(QStringList{compiler} + languageFlags + sanitizer +
                QStringList{"-o", program, sourcePath, "-I", ZPX_SOURCE_ROOT}) != 0)
      sanitizer.clear();
    const QStringList compile =
        QStringList{compiler} + languageFlags + sanitizer +
        QStringList{"-Wall", "-Wextra", "-Wpointer-arith", "-Wcast-align=strict",
                    "-Wno-unused-variable", "-Wno-unused-parameter", "-Werror", "-O2", "-I",
                    ZPX_SOURCE_ROOT, "-o", program, sourcePath};
    ASSERT_EQ(RunAreaTool(compile), 0) << "the declarations do not compile:\n" << source;
    EXPECT_EQ(RunAreaTool({program}), 0) << source;
  }

  QTemporaryDir folder_;
};

TEST_F(ValueAreaDeclarationsTest, EveryKindCompilesAndReachesItsValueAsCAndCpp) {
  TStructVar vars("", "", 0);
  FillAreaEveryKind(vars);
  TVarEdit block;
  block.Setup(&vars, 0x1FFF, 5, true, nullptr, nullptr);
  ASSERT_EQ(block.Count(), 13);
  std::unique_ptr<TStructVar> pairType(AreaPairFields(""));
  TVarEdit pair;
  pair.Setup(pairType.get(), 0x1FFF, 5, false, nullptr, nullptr);
  const std::string source = DeclarationsProgram(block, pair);
  CompileAndRun("gcc", {"-std=c11", "-x", "c"}, source);
  CompileAndRun("g++", {"-std=c++17", "-x", "c++"}, source);
}

TEST_F(ValueAreaDeclarationsTest, ListStartingWithAWideValueReachesTheLaterOnes) {
  // Offsets are bytes even when the first row's pointer is wider.
  TStructVar vars("", "", 0);
  vars.AppendField(AreaVar('D', "x"));
  vars.AppendField(AreaVar('C', "c"));
  vars.AppendField(AreaVar('D', "y"));
  TVarEdit block;
  block.Setup(&vars, 0x1FFF, 5, true, nullptr, nullptr);
  const std::string place = "\r\n// " + block.Text(VetCTextRemark) + "\r\n\r\n";
  const auto pointers = SplitAtFunctionPlace(block.DefineList(true, false), place);
  std::string p = "#include \"service_api/zpx_model_api.h\"\n#include <string.h>\n";
  p += pointers.first;
  p += "static int ReadMacros(struct ZPX_BLOCKDATA* BlockData) {\n"
       "  return *px == 1.0 && *pc == 'c' && *py == 2.0 ? 0 : 1;\n}\n";
  p += pointers.second;
  p += "static int ReadDeclarations(struct ZPX_BLOCKDATA* BlockData) {\n" +
       block.PointerDeclarations() + "  return *x == 1.0 && *c == 'c' && *y == 2.0 ? 0 : 2;\n}\n";
  p += "int main(void) {\n"
       "  static char storage[64];\n"
       "  char* area = storage + 1;\n"
       "  double one = 1.0, two = 2.0;\n"
       "  memcpy(area, &one, 8);\n"
       "  area[8] = 'c';\n"
       "  memcpy(area + 9, &two, 8);\n"
       "  struct ZPX_BLOCKDATA record;\n"
       "  memset(&record, 0, sizeof record);\n"
       "  record.VarTreeData = area;\n"
       "  return ReadMacros(&record) | ReadDeclarations(&record);\n}\n";
  CompileAndRun("gcc", {"-std=c11", "-x", "c"}, p);
}

}  // namespace
