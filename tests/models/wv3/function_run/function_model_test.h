#pragma once
// Functions that the library's blocks built, made into model libraries of
// their own: the library's template service writes the model of a function
// from a small template, the system's C++ compiler builds it with the
// computing source, and blocks of that model run in the engine at chosen
// values of the function's arguments.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "function_run_support.h"
#include "model_api/zpx_tool_records.h"
#include "service_api/zpx_model_api.h"

namespace wv3test {

// The model of a generated function: its inputs (list I) after the two
// signals, then its value y.
inline const char kFunctionModelTemplate[] = R"(// Generated model: /*@@IVAR*/ inputs
#include <cmath>
#include "zpx_cpp_model.h"
//@Wv3_INCLUDEFUNCCLASSES
//@Wv3_FUNCCLASS 0 TGenCalc
__attribute__((constructor)) static void GenModelLoaded() { ZpxBindAndReport(0x00010000, false, nullptr); }
ZPX_MODEL_EXPORT int32_t GenModel(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode != ZPX_BFM_MODEL) return 0;
  char* vars = static_cast<char*>(data->VarTreeData);
  TGenCalc calc;
//@Wv3CMD_FOREACH_BEGIN_1 IVAR
  std::memcpy(&calc./*VAR1*/, vars + 2 + 8 * /*NUM1*/, 8);
//@Wv3CMD_FOREACH_END_1
  const double y = calc._Calc_main();
  std::memcpy(vars + 2 + 8 * /*@@IVAR*/, &y, 8);
  vars[1] = 1;
  return 0;
}
#if 0
$HIDDEN
{W
FN0
}
$END
#endif
)";

// The model file before the function arrives: one empty function.
inline const char kFunctionModelFile[] = "// model\n$HIDDEN\n{F\n {F0\n  T0\n  |return 0.0;\n }\n}\n";

inline std::u16string Utf16Of(const QString& text) { return text.toStdU16String(); }

// Asks the library's template service (its tool function in mode 12) with
// `command` and `texts`; the answer texts, and the record's Result in
// `result`.
inline std::vector<std::string> AskTemplateService(int32_t command, std::vector<std::u16string> texts,
                                                   int32_t* result) {
  *result = 0;
  std::vector<std::string> answers;
  void* wv3 = dlopen(kWv3Library.c_str(), RTLD_NOW);
  EXPECT_NE(wv3, nullptr) << dlerror();
  if (!wv3) return answers;
  using TServiceFn = int32_t (*)(int32_t, ZPX_TOOLMODULEDATA*, void*);
  auto service = reinterpret_cast<TServiceFn>(dlsym(wv3, "ProcessVarAndFunc"));
  EXPECT_NE(service, nullptr);
  std::vector<ZPX_WCHAR*> pointers;
  for (std::u16string& text : texts) pointers.push_back(text.data());
  ZPX_TOOLEXTCALLDATA record{};
  record.servSize = sizeof record;
  record.Command = command;
  record.NInStrings = static_cast<int32_t>(pointers.size());
  record.InStringsW = pointers.data();
  ZPX_TOOLMODULEDATA module{};
  if (service) {
    service(ZPX_TOOLM_INIT, &module, nullptr);
    service(12, &module, &record);
    service(ZPX_TOOLM_CLEANUP, &module, nullptr);
    for (int32_t i = 0; i < record.NOutStrings; ++i) {
      answers.push_back(record.OutStringsA[i] ? record.OutStringsA[i] : "");
      zpxFree(record.OutStringsA[i]);
    }
    zpxFree(record.OutStringsA);
  }
  dlclose(wv3);
  *result = record.Result;
  return answers;
}

// The arguments of a function text in their declared order.
inline std::vector<std::string> ArgumentOrder(const std::string& function) {
  std::vector<std::string> names;
  const size_t order = function.find("#ORDER#\n");
  if (order == std::string::npos) return names;
  size_t start = order + 8;
  while (start < function.size()) {
    size_t end = function.find('\n', start);
    if (end == std::string::npos) end = function.size();
    if (end > start) names.push_back(function.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// Two functions of x the combining blocks' tests feed them.
inline const char kSquareFunction[] = "V x V 0\nF\nTsquare\nX\n|return x*x+1;\n}";
inline const char kShiftFunction[] = "V x V 0\nF\nTshift\nX\n|return x-0.5;\n}";

class FunctionModelTest : public FunctionRunTest {
 protected:
  // The chain's result as a model library of its own; empty on failure.
  QString CompileFunction(const std::string& function, const char* name) {
    EXPECT_TRUE(dir_.isValid());
    const QString templ = dir_.filePath(QStringLiteral("template.mdl"));
    const QString model = dir_.filePath(QString::fromUtf8(name) + QStringLiteral(".cpp"));
    const QString library = dir_.filePath(QString::fromUtf8(name) + QStringLiteral(".so"));
    if (!WriteFile(templ, kFunctionModelTemplate) || !WriteFile(model, kFunctionModelFile)) return QString();

    // The library's template service puts the function into the model.
    int32_t result = 0;
    AskTemplateService(3, {Utf16Of(templ), Utf16Of(model), Utf16Of(QString::fromStdString(function))},
                       &result);
    EXPECT_EQ(result, 1) << function;

    QProcess compiler;
    compiler.start(QStringLiteral("g++"),
                   {QStringLiteral("-std=c++20"), QStringLiteral("-shared"), QStringLiteral("-fPIC"),
                    QStringLiteral("-O1"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
                    QStringLiteral("-I" ZPX_COMPILE_ENV_DIR), QStringLiteral("-I" ZPX_WV3_COMPILE_INCLUDE),
                    QStringLiteral("-I" ZPX_TEST_MODELS_SOURCE_DIR), QStringLiteral("-I" ZPX_PROJECT_DIR),
                    QStringLiteral("-o"), library, model});
    EXPECT_TRUE(compiler.waitForFinished(180000));
    QFile source(model);
    source.open(QIODevice::ReadOnly);
    EXPECT_EQ(compiler.exitCode(), 0) << compiler.readAllStandardError().toStdString() << "\n"
                                      << source.readAll().toStdString();
    return compiler.exitCode() == 0 ? library : QString();
  }

  // The value y of a block of the compiled model for each point: the
  // values of the arguments `names` in the order of the function's list.
  std::vector<double> RunModelAt(const QString& library, const std::vector<std::string>& names,
                                 const std::vector<std::vector<double>>& points) {
    NewScheme();
    std::vector<TRunVar> vars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'}};
    for (const std::string& name : names) vars.push_back({"D", name.c_str(), 'i'});
    vars.push_back({"D", "y", 'o'});
    const size_t count = points.empty() ? 1 : points.size();
    std::vector<std::string> blocks;
    for (size_t i = 0; i < count; ++i) {
      blocks.push_back("M" + std::to_string(i));
      TDllBlock* block = LibraryBlock(Root(), blocks.back().c_str(), library.toStdString(),
                                      "GenModel", vars);
      for (size_t k = 0; k < names.size() && i < points.size(); ++k)
        SetDefault(block, names[k].c_str(), points[i][k]);
    }
    Attach(static_cast<int>(count));
    PrepareSchemeRun(Root());
    BlockCallEditMode(Root(), false);
    EXPECT_EQ(RunCycles(2), 2);
    std::vector<double> values;
    for (const std::string& name : blocks) values.push_back(VarValue<double>(Block(name.c_str()), "y"));
    return values;
  }

  // The same for a function of x alone (none: a function without inputs).
  std::vector<double> RunModel(const QString& library, const std::vector<double>& inputs) {
    if (inputs.empty()) return RunModelAt(library, {}, {});
    std::vector<std::vector<double>> points;
    for (double x : inputs) points.push_back({x});
    return RunModelAt(library, {"x"}, points);
  }

  bool WriteFile(const QString& path, const char* text) {
    QFile file(path);
    const QByteArray bytes(text);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  }

  QTemporaryDir dir_;
};

}  // namespace wv3test
