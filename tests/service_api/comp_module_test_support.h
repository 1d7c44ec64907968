#pragma once
// Support for the compiler-module tests: the hook the test compiler module
// calls first (a script per test and a log of every call), a fixture with a
// scheme of model blocks, and a recorder of message boxes.

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../execution/engine_test_support.h"
#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/macro_block.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_model.h"
#include "service_api/auto_comp_module.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

// One call the test compiler module received.
struct TCompCall {
  std::string Function;  // "CompModule" or "CompModuleB"
  int32_t Mode = 0;
  std::string Model;     // the model's (or asked) name, when the mode has one
  void* Block = nullptr;
  int32_t Reason = -1;
  int32_t Status = 0;    // library operations
  void* Module = nullptr;
  std::string DllFunc;   // the record's function name
};

std::vector<TCompCall>& CompCalls();
// The test's answer to a call: set `handled` to answer it, else the module
// behaves by default.
using TCompScript = std::function<int32_t(const TCompCall& call, ZPX_COMPMODULEDATA* module,
                                          void* record, bool& handled)>;
TCompScript& CompScript();

// The modes received, in order, optionally only those of one function.
std::vector<int32_t> CompModes(const char* function = nullptr);
int CountCompMode(int32_t mode);

inline QString TestCompLibrary() {
  return QStringLiteral(ZPX_TEST_COMP_MODULES_DIR "/TestComp.so");
}

// The test module's function `function` as a block names its module.
inline TDllFunction TestCompFunction(const char* function = "CompModule",
                                     const QString& library = TestCompLibrary()) {
  TDllFunction f;
  f.Pair64.File.SetUnicode(library);
  f.Pair64.Func.SetUtf8(function);
  return f;
}

class TCompModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// Records boxes (group/key/flags and the text with placeholders filled).
class TCompRecordingBoxes : public TMessageServices {
 public:
  TCompRecordingBoxes() {}
  int MessageBox(const char*, const char* key, const char16_t* defaultText, const char16_t*,
                 int, const char* const* placeholders) override {
    Keys.push_back(key);
    Texts.push_back(ReplacePlaceholdersV(defaultText, placeholders));
    return 1;
  }
  int ShowText(const QString& text, const char16_t*, int) override {
    Keys.push_back("");
    Texts.push_back(text.toStdString());
    return 1;
  }
  std::vector<std::string> Keys;
  std::vector<std::string> Texts;

 private:
  const TInstallScope<TMessageServices*> installed_{InstallMessageServices, this};
};

// A root with model blocks A, B and C; the holder's hooks installed; the
// test module's work folder in a temporary folder.
class CompModuleTest : public ::testing::Test {
 protected:
  CompModuleTest() {
    qputenv("ZPX_TEST_COMP_DIR", Work.path().toUtf8());
    CompCalls().clear();
    CompScript() = nullptr;
    modelHooksInstalled_.emplace(InstallAutoCompModelHooks, true);
    SetServiceRootSystem(&Root);
  }
  ~CompModuleTest() override {
    // First: a script may refer to locals of the test body, which are gone
    // by now, and the releases below still call the module.
    CompScript() = nullptr;
    for (TBlock* block : {A, B, C}) block->ReleaseAutoCompModule();
    AutoCompHolder().FreeAllModules();
    AutoCompHolder().Clear();
    modelHooksInstalled_.reset();
    SetServiceRootSystem(nullptr);
    CompCalls().clear();
  }

  // Binds the block to the model of the test module (reason 0).
  bool Bind(TBlock* block, const std::string& model, QStringList* errors = nullptr,
            const TDllFunction& function = TestCompFunction()) {
    bool changed = false;
    std::vector<std::string> list;
    const bool ok =
        block->AttachAutoCompModel(false, function, model, "", changed, 0, errors ? &list : nullptr);
    if (errors)
      for (const std::string& line : list) errors->append(QString::fromStdString(line));
    return ok;
  }
  static TAutoCompModel* ModelOf(TBlock* block) {
    return block->AutoComp ? block->AutoComp->Model : nullptr;
  }

  QTemporaryDir Work;
  TEngineTestScope Engine;
  TDetachOnDestroyScope DetachOnDestroy;
  TMacroBlock Root{nullptr, "", false};
  TBlock* A = new TCompModelBlock(&Root, "A");
  TBlock* B = new TCompModelBlock(&Root, "B");
  TBlock* C = new TCompModelBlock(&Root, "C");
  std::optional<TInstallScope<bool>> modelHooksInstalled_;
};
