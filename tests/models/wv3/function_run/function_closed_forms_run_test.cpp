// Functions built by the library's operation blocks, compiled with the
// library's computing source and run by the engine, against closed forms:
// the maximum of sin on [0, π] and where it lies, the derivative of x³ at
// a table of points, the integral of e^x over [0, 1]. Each result is as
// close as its method promises, and the error falls with the step as the
// method's order says.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "function_model_test.h"

namespace {

using namespace wv3test;

const double kPi = 3.141592653589793;

using Wv3ClosedForms = FunctionModelTest;

const char kSine[] = "V x V 0\nF\nTsin\nX\n|return sin(x);\n}";

std::string MaxSettings(int op, double step, bool refine, double endStep) {
  return "version 1\r\nop " + std::to_string(op) + "\r\nvar \"x\"\r\nmin \"0\"\r\nmax \"" +
         Number(kPi) + "\"\r\nstep \"" + Number(step) + "\"\r\nuseendstep " +
         (refine ? "1" : "0") + "\r\nendstep \"" + Number(endStep) + "\"\r\n";
}

TEST_F(Wv3ClosedForms, TheMaximumOfSineAndItsArgumentOnTheGridAndRefined) {
  // On the grid alone the argument lies within half a step of π/2 and the
  // maximum within h²/8 of 1 (|sin''| ≤ 1): second order in the step.
  int n = 0;
  for (double step : {0.3, 0.1, 0.03}) {
    SCOPED_TRACE(step);
    const std::string argFunction = BuildChain(kSine, "FuncOpArgMax", MaxSettings(1, step, false, 1));
    ASSERT_NE(argFunction.find("#define WV3_M_STEP (" + Number(step) + ")"), std::string::npos)
        << argFunction;
    const QString argModel = CompileFunction(argFunction, ("arg" + std::to_string(n)).c_str());
    ASSERT_FALSE(argModel.isEmpty());
    const double arg = RunModel(argModel, {})[0];
    EXPECT_LE(std::fabs(arg - kPi / 2), step / 2 + 1e-12);

    const std::string maxFunction = BuildChain(kSine, "FuncOpArgMax", MaxSettings(0, step, false, 1));
    const QString maxModel = CompileFunction(maxFunction, ("max" + std::to_string(n++)).c_str());
    ASSERT_FALSE(maxModel.isEmpty());
    const double max = RunModel(maxModel, {})[0];
    EXPECT_LE(max, 1.0);
    EXPECT_LE(1.0 - max, step * step / 8 + 1e-12);
    EXPECT_DOUBLE_EQ(max, std::sin(arg));
  }
  // Refined by halving the step around the best point down to the end
  // step: the argument within the end step, the maximum within its square.
  for (double endStep : {1e-2, 1e-3, 1e-4}) {
    SCOPED_TRACE(endStep);
    const std::string function = BuildChain(kSine, "FuncOpArgMax", MaxSettings(1, 0.3, true, endStep));
    const QString model = CompileFunction(function, ("refined" + std::to_string(n++)).c_str());
    ASSERT_FALSE(model.isEmpty());
    const double arg = RunModel(model, {})[0];
    EXPECT_LE(std::fabs(arg - kPi / 2), endStep);
    EXPECT_LE(1.0 - std::sin(arg), endStep * endStep / 2);
  }
}

TEST_F(Wv3ClosedForms, TheDerivativeOfACubeFallsWithTheSquareOfTheStep) {
  // The central difference of x³ is 3x² + h² exactly: the error is h²,
  // a quarter of it when the step halves.
  const std::vector<double> points = {-2.0, -0.5, 0.0, 1.0, 3.0};
  std::vector<double> previous;
  int n = 0;
  for (double step : {0.1, 0.05, 0.025}) {
    SCOPED_TRACE(step);
    const std::string settings = "version 1\r\nvar \"x\"\r\nstep \"" + Number(step) + "\"\r\n";
    const std::string function =
        BuildChain("V x V 0\nF\nTcube\nX\n|return x*x*x;\n}", "FuncOpDerivative", settings);
    const QString model = CompileFunction(function, ("deriv" + std::to_string(n++)).c_str());
    ASSERT_FALSE(model.isEmpty());
    const std::vector<double> values = RunModel(model, points);
    ASSERT_EQ(values.size(), points.size());
    std::vector<double> errors;
    for (size_t i = 0; i < points.size(); ++i) {
      const double exact = 3 * points[i] * points[i];
      const double error = values[i] - exact;
      EXPECT_NEAR(error, step * step, 1e-9) << "at x = " << points[i];
      errors.push_back(error);
    }
    if (!previous.empty()) {
      for (size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(previous[i] / errors[i], 4.0, 1e-4);
    }
    previous = errors;
  }
}

TEST_F(Wv3ClosedForms, TheIntegralOfTheExponentialFallsWithTheFourthPowerOfTheStep) {
  // Simpson's rule on e^x over [0, 1]: the error is at most e·h⁴/180 and
  // close to a sixteenth of it when the step halves.
  const double exact = std::exp(1.0) - 1.0;
  double previous = 0;
  int n = 0;
  for (double step : {0.25, 0.125, 0.0625}) {
    SCOPED_TRACE(step);
    const std::string settings =
        "version 1\r\nvar \"x\"\r\nmin \"0\"\r\nmax \"1\"\r\nstep \"" + Number(step) + "\"\r\n";
    const std::string function =
        BuildChain("V x V 0\nF\nTexp\nX\n|return exp(x);\n}", "FuncOpIntegral", settings);
    const QString model = CompileFunction(function, ("integral" + std::to_string(n++)).c_str());
    ASSERT_FALSE(model.isEmpty());
    const double value = RunModel(model, {})[0];
    const double error = value - exact;
    EXPECT_GT(error, 0.0);
    EXPECT_LE(error, std::exp(1.0) * std::pow(step, 4) / 180);
    if (previous != 0) {
      EXPECT_NEAR(previous / error, 16.0, 0.1);
    }
    previous = error;
  }
}

}  // namespace
