#pragma once
// What the tests of the library's function blocks in the engine share: a
// scheme of blocks of model libraries built in memory, their state texts
// loaded and saved through the engine's gate, the function a sink block of
// the transfer test library took, and short runs of the engine.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QDir>
#include <QTemporaryDir>

#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "execution/block_mode_calls.h"
#include "execution/calc_cycle_limit.h"
#include "execution/dll_manager.h"
#include "execution/engine_model_gate.h"
#include "execution/scheme_run_preparation.h"
#include "foundation/block_creation.h"
#include "foundation/program_folders.h"
#include "interface_texts/message_boxes.h"
#include "run_test_support.h"
#include "service_api/service_handles.h"
#include "service_api/tool_modules.h"
#include "tests/common/model_scheme_creation.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

// The program's registration of a block function (exported by this
// executable as by the program).
extern "C" int32_t zpxRegisterFunctionA(const char* name);

namespace wv3test {

struct TRunVar {
  const char* Type;
  const char* Name;
  uint8_t Dir;  // 'i' input, 'o' output
};

// The variables the blocks come with from the block library.
inline const std::vector<TRunVar> kSourceVars = {{"S", "_Start", 'i'},  {"S", "_Ready", 'o'},
                                          {"C", "Func_in", 'i'}, {"C", "Func_out", 'o'},
                                          {"H", "Aux_in", 'i'},  {"H", "Aux_out", 'o'}};
inline const std::vector<TRunVar> kOperationVars = {
    {"S", "_Start", 'i'}, {"S", "_Ready", 'o'},   {"C", "Func_in", 'i'},  {"C", "Func_out", 'o'},
    {"H", "Aux_in", 'i'}, {"H", "Aux_out", 'o'},  {"I", "Index_in", 'i'}, {"S", "_Index_chg", 'i'}};
inline const std::vector<TRunVar> kSinkVars = {{"D", "fin", 'i'}, {"D", "length", 'o'}};
inline const std::vector<TRunVar> kModelVars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'},
                                         {"D", "x", 'i'},     {"D", "y", 'o'}};

// The block gets exactly the variables listed, in order (no standard
// signals).
inline void SetRunVars(TBlock* block, const std::vector<TRunVar>& vars) {
  block->DeleteVarStruct(true);
  for (const TRunVar& v : vars) {
    size_t position = 0;
    TVar* var = VarFromTypeString(v.Type, position);
    var->Name.SetUtf8(v.Name);
    var->SetDirLetter(v.Dir);
    block->AddVar(var);
  }
}

inline TDllBlock* LibraryBlock(TMacroBlock* parent, const char* name, const std::string& library,
                        const char* function, const std::vector<TRunVar>& vars) {
  auto* block = new TDllBlock(parent, name);
  TDllFunction reference;
  reference.Pair64.File.SetUtf8(library);
  reference.Pair64.Func.SetUtf8(function);
  block->Model = reference;
  SetRunVars(block, vars);
  block->SetStartsEveryCycle(true);
  return block;
}

inline void Link(TMacroBlock* parent, const char* from, const char* fromVar, const char* to,
          const char* toVar) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, fromVar));
  auto input = std::make_unique<TConnBlockPoint>(0, 0, to, toVar);
  input->Flags |= cpfInput;
  c->Points.push_back(std::move(input));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
}

inline int32_t VarOffset(TBlock* block, const char* name) {
  const int32_t index = block->VarIndexByPath(name);
  return index >= 0 ? block->VarDataOffset(index, nullptr) : -1;
}

template <typename T>
T VarValue(TBlock* block, const char* name) {
  const int32_t offset = VarOffset(block, name);
  T value{};
  if (offset < 0 || !block->BlockData.VarTreeData) {
    ADD_FAILURE() << "no variable " << name;
    return value;
  }
  std::memcpy(&value, static_cast<const char*>(block->BlockData.VarTreeData) + offset, sizeof value);
  return value;
}

template <typename T>
void SetVarValue(TBlock* block, const char* name, T value) {
  const int32_t offset = VarOffset(block, name);
  ASSERT_GE(offset, 0) << name;
  std::memcpy(static_cast<char*>(block->BlockData.VarTreeData) + offset, &value, sizeof value);
}

// The state text as the program keeps it: keyword lines with quoted values.
inline std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

inline std::string SourceState(const std::string& function) {
  std::string text;
  size_t start = 0;
  while (start < function.size()) {
    size_t end = function.find('\n', start);
    end = end == std::string::npos ? function.size() : end + 1;
    text += "line " + Quoted(function.substr(start, end - start)) + "\r\n";
    start = end;
  }
  // No "localversion": the block builds its variables from the function.
  return text + "version 1\r\n";
}

inline const std::string kWv3Library = ZPX_WV3_LIBRARY;
inline const std::string kTransferLibrary = ZPX_WV3_TRANSFER_BLOCKS_DIR "/Wv3TransferBlocks.so";

// The texts of the message boxes shown in a test.
inline std::vector<QString>& ShownBoxes() {
  static std::vector<QString> boxes;
  return boxes;
}
inline int RecordShownBox(const QString& text, const QString&, int) {
  ShownBoxes().push_back(text);
  return 1;
}

class FunctionRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProgramFolders;
    // The program's folders as beside the program: "$DLL$\Common.dll" is
    // the built compile tool, "$ZPXINCLUDE$\" holds the check template and
    // the computing source, "$TEMP$\" the test's own folder.
    const QString libraries = QStringLiteral(ZPX_MODEL_LIBRARY_DIR) + u'/';
    ProgramFolders.ModelLibraries.SetUnicode(libraries);
    ProgramFolders.Include.SetUnicode(QDir::cleanPath(libraries + QStringLiteral("../Include")) + u'/');
    ProgramFolders.Temp.SetUnicode(temp_.path() + u'/');
    ShownBoxes().clear();
    SetMessageBoxPresenter(&RecordShownBox);
    DLLManager().FreeAll();
    NewScheme();
  }
  void TearDown() override {
    DropScheme();
    ServiceExtensions().FreeAll();
    DLLManager().FreeAll();
    SetMessageBoxPresenter(nullptr);
    ProgramFolders = saved_;
  }

  // An empty scheme in place of the present one; the services know it as
  // the open scheme (its blocks and links by handle).
  void NewScheme() {
    DropScheme();
    root_ = std::make_unique<TMacroBlock>(nullptr, "root", false);
    run_.Host.Root = root_.get();
    SetServiceRootSystem(root_.get());
  }
  void DropScheme() {
    SetServiceRootSystem(nullptr);
    run_.Host.Root = &run_.Root;
    FreeCalcArrays();
    root_.reset();
  }
  TMacroBlock* Root() { return root_.get(); }
  TBlock* Block(const char* name) { return root_->FindBlockByName(name); }
  void Attach(int expected) {
    QStringList errors;
    ASSERT_EQ(AttachStoredModels(root_.get(), &errors), expected)
        << errors.join(u'\n').toStdString();
  }
  void LoadState(const char* name, const std::string& text) {
    TBlock* block = Block(name);
    ASSERT_NE(block, nullptr);
    EngineModelGate().LoadModelText(block, text, {});
  }
  std::string SaveState(const char* name) {
    TBlock* block = Block(name);
    EngineModelGate().BeginTextSave();
    block->CallModelInMode(ZPX_BFM_SAVETXT, nullptr, bhlOthers, nullptr, nullptr);
    return EngineModelGate().EndTextSave();
  }
  // What the transfer test library's sink holds.
  template <typename T>
  T SinkAnswer(const char* sink, const char* function) {
    void* library = dlopen(kTransferLibrary.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!library) return T{};
    auto fn = reinterpret_cast<T (*)(ZPX_BLOCKDATA*)>(dlsym(library, function));
    T answer = fn ? fn(&Block(sink)->BlockData) : T{};
    dlclose(library);
    return answer;
  }
  std::string SinkFunction(const char* sink) {
    const char* text = SinkAnswer<const char*>(sink, "TransferTestFunction");
    return text ? text : "(none)";
  }
  int RunCycles(int cycles) {
    TCalcCycleLimit limit(cycles);
    StartCalculation(false);
    EXPECT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }, 60000));
    return limit.Cycles.load();
  }

  // A source with `function` feeding an operation block `model` with the
  // state `settings`, whose result a sink takes on leaving edit mode.
  std::string BuildChain(const std::string& function, const char* model,
                         const std::string& settings) {
    NewScheme();
    LibraryBlock(root_.get(), "Src", kWv3Library, "InputFunc", kSourceVars);
    LibraryBlock(root_.get(), "Op", kWv3Library, model, kOperationVars);
    LibraryBlock(root_.get(), "Sink", kTransferLibrary, "TransferSink", kSinkVars);
    Attach(3);
    LoadState("Src", SourceState(function));
    LoadState("Op", settings);
    Link(root_.get(), "Src", "Func_out", "Op", "Func_in");
    Link(root_.get(), "Op", "Func_out", "Sink", "fin");
    PrepareSchemeRun(root_.get());
    BlockCallLeavingEditMode(root_.get());
    return SinkFunction("Sink");
  }

  TProgramFolders saved_;
  QTemporaryDir temp_;
  TModelSchemeCreation creation_{false};
  TDetachOnDestroyScope detachOnDestroy_;
  TRunScope run_;
  std::unique_ptr<TMacroBlock> root_;
};

// The shortest text that reads back as `value`.
inline std::string Number(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The variable's value and default.
inline void SetDefault(TBlock* block, const char* name, double value) {
  block->SetVarValueTextByPath(name, Number(value));
  block->TakeVarValueAsDefault(block->VarIndexByPath(name));
}

}  // namespace wv3test
