#pragma once
// Shared set-up of the engine tests that load the test model libraries: a
// model-call gate that calls the model directly and records the modes, a
// model-library folder of their own ("$DLL$\") holding copies of the test
// libraries, and a manager left empty after every test.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstring>
#include <optional>
#include <vector>

#include "execution/dll_manager.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "model_api/record_reach.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"
#include "tests/common/fake_model_call_gate.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

// The folder the build puts the test libraries in.
inline QString TestModelsFolder() { return QStringLiteral(ZPX_TEST_MODELS_DIR); }
inline QString TestModelPath(const char* fileName) {
  return TestModelsFolder() + u'/' + QString::fromUtf8(fileName);
}

class ModelLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dllFolder_.isValid());
    savedDllFolder_ = ProgramFolders.ModelLibraries;
    ProgramFolders.ModelLibraries.SetUnicode(dllFolder_.path() + u'/');
    DLLManager().FreeAll();
    Gate.RunsModels = true;
    modelCallGateInstalled_.emplace(InstallModelCallGate, &Gate);
  }
  void TearDown() override {
    modelCallGateInstalled_.reset();
    DLLManager().FreeAll();
    ProgramFolders.ModelLibraries = savedDllFolder_;
  }

  // The model-library folder, ending with "/".
  QString DllFolder() const { return dllFolder_.path() + u'/'; }
  // Copies a test library into the model-library folder (or a subfolder)
  // under `name`.
  QString CopyModel(const char* library, const QString& name, const QString& sub = QString()) {
    const QString folder = DllFolder() + sub;
    QDir().mkpath(folder);
    const QString target = folder + name;
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(TestModelPath(library), target)) << library;
    return target;
  }
  void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Calls the block's model function at once; a C++ exception out of the
  // model counts as a failed call.
  TFakeModelCallGate Gate{TFakeModelCallGate::kNotInstalled};

 private:
  QTemporaryDir dllFolder_;
  TDualString savedDllFolder_;
  std::optional<TInstallScope<TModelCallGate*>> modelCallGateInstalled_;
};

// A reference with the native slot only.
inline TDllFunction NativeReference(const QString& file, const char* function) {
  TDllFunction reference;
  if (!file.isEmpty()) reference.Pair64.File.SetUnicode(file);
  if (function && *function) reference.Pair64.Func.SetUtf8(function);
  return reference;
}

// A reference with both slots; an empty text leaves its part unset.
inline TDllFunction DllReference(const char* file32, const char* func32, const char* file64,
                                 const char* func64) {
  TDllFunction reference;
  if (*file32) reference.Pair32.File.SetUtf8(file32);
  if (*func32) reference.Pair32.Func.SetUtf8(func32);
  if (*file64) reference.Pair64.File.SetUtf8(file64);
  if (*func64) reference.Pair64.Func.SetUtf8(func64);
  return reference;
}

// A structure of `count` doubles for a block's variables.
inline TStructVar* DoubleVars(int count) {
  auto* vars = new TStructVar();
  for (int i = 0; i < count; ++i) vars->AppendField(NewVarOfType('D', "", nullptr, false));
  return vars;
}

inline double BlockValue(TBlock& block, int index) {
  double value;
  std::memcpy(&value, static_cast<char*>(block.BlockData.VarTreeData) + 8 * index, sizeof value);
  return value;
}
inline void SetBlockValue(TBlock& block, int index, double value) {
  std::memcpy(static_cast<char*>(block.BlockData.VarTreeData) + 8 * index, &value, sizeof value);
}
