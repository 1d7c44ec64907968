// A model generated from a block whose user functions take a matrix and an
// array and give a number and a matrix: the library's template service
// writes the model, the system's C++ compiler builds it against the
// library's computing source, and a block of that model runs in the
// engine, reading its matrix inputs into the calculation's value classes
// and writing the matrix result back into its output.

#include <QFile>
#include <QProcess>

#include <cmath>
#include <string>
#include <vector>

#include "dovira_run_support.h"
#include "function_model_test.h"

namespace wv3test {
namespace {

// Every input (list I) read into both calculations, stepping through the
// block's data by each variable's storage; then y (a number) and r (a
// matrix).
const char kMatrixTemplate[] = R"(// Generated model: /*@@IVAR*/ inputs
#include <cstring>
#include "model_binding.h"
#include <ZpxWv3Mk2/Wv3Mk2Calc.h>
//@Wv3_INCLUDEFUNCCLASSES
//@Wv3_FUNCCLASS 0 TGenValue
//@Wv3_FUNCCLASS 1 TGenMatrix
__attribute__((constructor)) static void GenModelLoaded() { ZpxBindAndReport(0x00010000, false, nullptr); }
ZPX_MODEL_EXPORT int32_t GenModel(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode != ZPX_BFM_MODEL) return 0;
  char* vars = static_cast<char*>(data->VarTreeData);
  size_t at = 2;
  TGenValue value;
  TGenMatrix matrix;
//@Wv3CMD_FOREACH_BEGIN_1 IVAR
  if (!wv3_ReadBlockVar(value./*VAR1*/, vars + at) || !wv3_ReadBlockVar(matrix./*VAR1*/, vars + at))
    return 0;
  at += Wv3_ZPXSIZE_/*ZPXTYPE1*/;
//@Wv3CMD_FOREACH_END_1
  wv3_WriteBlockVar(vars + at, value._Calc_main());
  at += Wv3_ZPXSIZE_D;
  wv3_WriteBlockVar(vars + at, matrix._Calc_original());
  vars[1] = 1;
  return 0;
}
#if 0
$HIDDEN
{W
FF1
}
$END
#endif
)";

// The block's description: x a number, m a matrix, a an array; function 0
// is x plus the sum of a[i] * m(i, i) (an item beyond m's diagonal throws),
// function 1 the transpose of m times x with a row of a's items below.
const char kMatrixModel[] = R"(// model
$HIDDEN
{I
 {V
  Nx
  TV
 }
 {V
  Nm
  TM
 }
 {V
  Na
  TA
 }
}
{F
 {F0
  TWeighted
  Vy
  |y = x;
  |for (size_t i = 0; i < a.Count(); ++i) y += a[i] * m(i, i);
 }
 {F1
  TTransposed
  RM
  |Wv3_Matrix t(m.Cols() + 1, m.Rows());
  |for (size_t i = 0; i < m.Rows(); ++i)
  |  for (size_t j = 0; j < m.Cols(); ++j) t(j, i) = m(i, j) * x;
  |for (size_t i = 0; i < a.Count() && i < t.Cols(); ++i) t(m.Cols(), i) = a[i];
  |return t;
 }
}
)";

const std::vector<TRunVar> kMatrixModelVars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'}, {"D", "x", 'i'},
                                    {"MD", "m", 'i'},    {"MD", "a", 'i'},    {"D", "y", 'o'},
                                    {"MD", "r", 'o'}};

class MatrixModelRun : public FunctionRunTest {
 protected:
  // The model source the template service writes.
  std::string Generate() {
    int32_t result = 0;
    const std::vector<std::string> answers =
        AskTemplateService(2,
                           {Utf16Of(QString::fromUtf8(kMatrixTemplate)),
                            Utf16Of(QString::fromUtf8(kMatrixModel)), u"EndStep=1"},
                           &result);
    EXPECT_EQ(result, 1);
    return answers.empty() ? std::string() : answers[0];
  }

  // The source built into a model library; empty on failure.
  QString Compile(const std::string& source) {
    const QString model = temp_.filePath(QStringLiteral("matrix_model.cpp"));
    const QString library = temp_.filePath(QStringLiteral("MatrixModel.so"));
    QFile file(model);
    if (!file.open(QIODevice::WriteOnly) || file.write(source.data(), source.size()) != qint64(source.size()))
      return QString();
    file.close();
    QProcess compiler;
    compiler.start(QStringLiteral("g++"),
                   {QStringLiteral("-std=c++20"), QStringLiteral("-shared"), QStringLiteral("-fPIC"),
                    QStringLiteral("-O1"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
                    QStringLiteral("-I" ZPX_WV3_COMPILE_INCLUDE), QStringLiteral("-I" ZPX_TEST_MODELS_SOURCE_DIR),
                    QStringLiteral("-I" ZPX_PROJECT_DIR), QStringLiteral("-o"), library, model});
    EXPECT_TRUE(compiler.waitForFinished(180000));
    EXPECT_EQ(compiler.exitCode(), 0) << compiler.readAllStandardError().toStdString() << "\n" << source;
    return compiler.exitCode() == 0 ? library : QString();
  }
};

TEST_F(MatrixModelRun, MatrixAndArrayInputsReachTheCalculationAndAMatrixResultComesOut) {
  const std::string source = Generate();
  ASSERT_NE(source.find("Wv3_Matrix m;"), std::string::npos) << source;
  ASSERT_NE(source.find("Wv3_Array a;"), std::string::npos) << source;
  ASSERT_NE(source.find("at += Wv3_ZPXSIZE_M;"), std::string::npos) << source;
  const QString library = Compile(source);
  ASSERT_FALSE(library.isEmpty());

  const struct Case {
    const char* What;
    double X;
    int32_t Rows, Cols;
    std::vector<double> M, A;
    double Y;                   // the number; NaN: no value
    int32_t TRows, TCols;
    std::vector<double> T;      // the matrix result
  } cases[] = {
      {"2 x 3 and two items", 0.5, 2, 3, {1, 2, 3, 4, 5, 6}, {10, 100}, 0.5 + 10 * 1 + 100 * 5,
       4, 2, {0.5, 2, 1, 2.5, 1.5, 3, 10, 100}},
      {"an array longer than the diagonal", 2, 2, 2, {1, 2, 3, 4}, {1, 1, 1}, NAN,
       3, 2, {2, 6, 4, 8, 1, 1}},
      {"empty inputs", 3, 0, 0, {}, {}, 3, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    NewScheme();
    LibraryBlock(Root(), "G", library.toStdString(), "GenModel", kMatrixModelVars);
    Attach(1);
    TBlock* block = Block("G");
    // The inputs lie one after the other: signals, x, then matrix cells.
    EXPECT_EQ(VarOffset(block, "m"), 10);
    EXPECT_EQ(VarOffset(block, "a"), 26);
    EXPECT_EQ(VarOffset(block, "y"), 42);
    EXPECT_EQ(VarOffset(block, "r"), 50);
    PrepareSchemeRun(Root());
    BlockCallEditMode(Root(), false);
    SetDefault(block, "x", c.X);
    SetMatrixCells(block, "m", c.Rows, c.Cols, c.M);
    const auto n = static_cast<int32_t>(c.A.size());
    SetMatrixCells(block, "a", n ? 1 : 0, n, c.A);
    EXPECT_EQ(RunCycles(1), 1);
    const double y = VarValue<double>(block, "y");
    if (std::isnan(c.Y)) EXPECT_TRUE(IsHugeDouble(y)) << y;
    else EXPECT_DOUBLE_EQ(y, c.Y);
    int32_t rows = -1, cols = -1;
    EXPECT_EQ(MatrixCells(block, "r", &rows, &cols), c.T);
    EXPECT_EQ(rows, c.TRows);
    EXPECT_EQ(cols, c.TCols);
  }
}

}  // namespace
}  // namespace wv3test
