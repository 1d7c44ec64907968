#pragma once
// Test support for the engine: the recording host, a recording report dialog,
// a test model whose behaviour each test sets, and a scope that installs
// them (and the real gate) and puts every program-wide value back.

#include <functional>
#include <string>
#include <vector>

#include "execution/engine_model_gate.h"
#include "execution/model_attach.h"
#include "execution/model_exception_report.h"
#include "execution/sync_actions.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "scheme/block.h"
#include "tests/common/fake_engine_host.h"

// Reports shown by the dialog and the answer it gives (5 continue, 3 end).
inline std::vector<TModelExceptionTexts>& ShownReports() {
  static std::vector<TModelExceptionTexts> shown;
  return shown;
}
inline int& ReportDialogAnswer() {
  static int answer = 5;
  return answer;
}
inline int RecordingReportDialog(const TModelExceptionTexts& texts) {
  ShownReports().push_back(texts);
  return ReportDialogAnswer();
}

// The behaviour of TestModel for the running test.
using TTestModelFn = std::function<int32_t(int32_t, ZPX_BLOCKDATA*, void*)>;
inline TTestModelFn& TestModelBehaviour() {
  static TTestModelFn behaviour;
  return behaviour;
}
inline int32_t TestModel(int32_t mode, ZPX_BLOCKDATA* data, void* record) {
  TTestModelFn& behaviour = TestModelBehaviour();
  return behaviour ? behaviour(mode, data, record) : 0;
}

// Binds `block` to a model function named "m.so" @ "f".
inline void AttachTestModel(TBlock& block, void* fn = reinterpret_cast<void*>(&TestModel)) {
  block.ModelFunc = fn;
  block.ModelState = 2;
  block.Model.SetSlotNames(1, "m.so", "f");
}

// Blocks destroyed in its lifetime detach their models (declare it before
// the blocks, so that they go first).
class TDetachOnDestroyScope {
 public:
  TDetachOnDestroyScope() = default;

 private:
  const TInstallScope<bool> installed_{InstallModelDetachOnBlockDestroy, true};
};

class TEngineTestScope {
 public:
  TEngineTestScope() {
    InstallEngineModelGate();
    ShownReports().clear();
    ReportDialogAnswer() = 5;
    TestModelBehaviour() = nullptr;
    SetModelDebugText("", false);
  }
  ~TEngineTestScope() {
    SyncActions().Clear();
    InstallModelCallGate(nullptr);
    TestModelBehaviour() = nullptr;
    UnattendedRun = 0;
    NoMessageBoxes = 0;
    SetModelDebugText("", false);
  }
  TEngineTestScope(const TEngineTestScope&) = delete;
  TEngineTestScope& operator=(const TEngineTestScope&) = delete;

  TFakeEngineHost Host;

 private:
  TInstallScope<TDllExceptionDialogRunner> dllExceptionDialogInstalled_{
      InstallDllExceptionDialog, &RecordingReportDialog};
};
