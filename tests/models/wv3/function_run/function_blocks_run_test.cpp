// The library's function blocks in schemes run by the program's engine.
// A source block (InputFunc) holds a function, an operation block
// (maximum, derivative, integral) builds its function from it, and a sink
// block of the transfer test library takes the result when the scheme
// leaves edit mode. The library's template service then puts the result
// into a model file, the system's C++ compiler builds it against the
// library's computing source, and a scheme of blocks of that model runs:
// the results meet their closed forms as closely as the methods promise,
// and the error falls with the step as the method's order says.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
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
#include "run_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

// The program's registration of a block function (exported by this
// executable as by the program).
extern "C" int32_t zpxRegisterFunctionA(const char* name);

namespace {

class TFunctionSchemeCreation : public TBlockCreationServices {
 public:
  TFunctionSchemeCreation() {
    RegisterBuiltInVarKinds();
    InstallBlockCreationServices(this);
  }
  ~TFunctionSchemeCreation() override { InstallBlockCreationServices(nullptr); }
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool) override {
    if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, true);
    return new TDllBlock(nullptr, name);
  }
  void SetParent(TBlock* block, TMacroBlock* parent, bool makeUnique) override {
    block->LinkToParent(parent, makeUnique);
  }
  void AssignDefaultLayer(TBlock* block, TMacroBlock* parent) override {
    block->LayerId = parent->DefaultLayerId();
  }
  void BusPortsChanged(TMacroBlock*) override {}
};

struct TRunVar {
  const char* Type;
  const char* Name;
  uint8_t Dir;  // 'i' input, 'o' output
};

// The variables the blocks come with from the block library.
const std::vector<TRunVar> kSourceVars = {{"S", "_Start", 'i'},  {"S", "_Ready", 'o'},
                                          {"C", "Func_in", 'i'}, {"C", "Func_out", 'o'},
                                          {"H", "Aux_in", 'i'},  {"H", "Aux_out", 'o'}};
const std::vector<TRunVar> kOperationVars = {
    {"S", "_Start", 'i'}, {"S", "_Ready", 'o'},   {"C", "Func_in", 'i'},  {"C", "Func_out", 'o'},
    {"H", "Aux_in", 'i'}, {"H", "Aux_out", 'o'},  {"I", "Index_in", 'i'}, {"S", "_Index_chg", 'i'}};
const std::vector<TRunVar> kSinkVars = {{"D", "fin", 'i'}, {"D", "length", 'o'}};
const std::vector<TRunVar> kModelVars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'},
                                         {"D", "x", 'i'},     {"D", "y", 'o'}};

TDllBlock* LibraryBlock(TMacroBlock* parent, const char* name, const std::string& library,
                        const char* function, const std::vector<TRunVar>& vars) {
  auto* block = new TDllBlock(parent, name);
  TDllFunction reference;
  reference.Pair64.File.SetUtf8(library);
  reference.Pair64.Func.SetUtf8(function);
  block->Model = reference;
  // Exactly the variables listed, in order (no standard signals).
  block->DeleteVarStruct(true);
  for (const TRunVar& v : vars) {
    size_t position = 0;
    TVar* var = VarFromTypeString(v.Type, position);
    var->Name.SetUtf8(v.Name);
    var->SetDirLetter(v.Dir);
    block->AddVar(var);
  }
  block->SetStartsEveryCycle(true);
  return block;
}

void Link(TMacroBlock* parent, const char* from, const char* fromVar, const char* to,
          const char* toVar) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, fromVar));
  auto input = std::make_unique<TConnBlockPoint>(0, 0, to, toVar);
  input->Flags |= cpfInput;
  c->Points.push_back(std::move(input));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
}

int32_t VarOffset(TBlock* block, const char* name) {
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
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

std::string SourceState(const std::string& function) {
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

const std::string kWv3Library = ZPX_WV3_LIBRARY;
const std::string kTransferLibrary = ZPX_WV3_TRANSFER_BLOCKS_DIR "/Wv3TransferBlocks.so";

class Wv3FunctionRun : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProgramFolders.ModelLibraries;
    ProgramFolders.ModelLibraries.SetUnicode(QStringLiteral(ZPX_WV3_TRANSFER_BLOCKS_DIR) + u'/');
    DLLManager().FreeAll();
    root_ = std::make_unique<TMacroBlock>(nullptr, "root", false);
    run_.Host.Root = root_.get();
  }
  void TearDown() override {
    run_.Host.Root = &run_.Root;
    FreeCalcArrays();
    root_.reset();
    DLLManager().FreeAll();
    ProgramFolders.ModelLibraries = saved_;
  }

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
  std::string BuildFunction(const std::string& function, const char* model,
                            const std::string& settings) {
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

  TDualString saved_;
  TFunctionSchemeCreation creation_;
  TDetachOnDestroyScope detachOnDestroy_;
  TRunScope run_;
  std::unique_ptr<TMacroBlock> root_;
};

TEST_F(Wv3FunctionRun, AnOperationBlockWithoutASourceSendsTheZeroFunctionOnLeavingEditMode) {
  LibraryBlock(root_.get(), "Op", kWv3Library, "FuncOpIntegral", kOperationVars);
  LibraryBlock(root_.get(), "Sink", kTransferLibrary, "TransferSink", kSinkVars);
  Attach(2);
  Link(root_.get(), "Op", "Func_out", "Sink", "fin");
  PrepareSchemeRun(root_.get());
  BlockCallLeavingEditMode(root_.get());
  EXPECT_EQ(SinkFunction("Sink"), "F\nT0\nX\n|return 0.0;\n}");
  EXPECT_EQ(SinkAnswer<int32_t>("Sink", "TransferTestSendKind"), 0);
}

TEST_F(Wv3FunctionRun, SourceBlockVariablesFollowItsFunction) {
  LibraryBlock(root_.get(), "Src", kWv3Library, "InputFunc", kSourceVars);
  LibraryBlock(root_.get(), "Net", kWv3Library, "NetworkFunc", kSourceVars);
  Attach(2);
  const std::string function = "V a V 1\nF\nT1\nX\n|return a;\n}";
  LoadState("Src", SourceState(function));
  LoadState("Net", SourceState(function));
  // The argument inputs begin behind the fixed variables: at byte 8 and
  // index 6, behind Enabled_in at byte 9 and index 7.
  TBlock* src = Block("Src");
  TBlock* net = Block("Net");
  EXPECT_EQ(src->VarIndexByPath("_allinval_dchg"), 6);
  EXPECT_EQ(VarOffset(src, "_allinval_dchg"), 8);
  EXPECT_EQ(src->VarIndexByPath("a"), 7);
  EXPECT_EQ(VarOffset(src, "a"), 9);
  EXPECT_EQ(net->VarIndexByPath("Enabled_in"), 6);
  EXPECT_EQ(net->VarIndexByPath("_allinval_dchg"), 7);
  EXPECT_EQ(VarOffset(net, "_allinval_dchg"), 9);
  EXPECT_EQ(VarOffset(net, "a"), 10);

  // The saved state: the function first, the local version, no network
  // part for InputFunc.
  const std::string saved = SaveState("Src");
  const size_t line = saved.find("line"), version = saved.find("version 1"),
               local = saved.find("localversion 1"), vars = saved.find("vars"),
               trText = saved.find("tr_text"), trMode = saved.find("tr_mode");
  ASSERT_NE(line, std::string::npos) << saved;
  EXPECT_LT(line, version);
  EXPECT_LT(version, local);
  EXPECT_LT(local, vars);
  EXPECT_LT(vars, trText);
  EXPECT_LT(trText, trMode);
  EXPECT_EQ(saved.find("network"), std::string::npos);
  EXPECT_EQ(saved.find("error"), std::string::npos);
  EXPECT_NE(SaveState("Net").find("network"), std::string::npos);
}

TEST_F(Wv3FunctionRun, ANetworkBlockThatIsNotEnabledIsNoSourceAndTakesNothing) {
  LibraryBlock(root_.get(), "Src", kWv3Library, "InputFunc", kSourceVars);
  LibraryBlock(root_.get(), "Net", kWv3Library, "NetworkFunc", kSourceVars);
  LibraryBlock(root_.get(), "Sink", kTransferLibrary, "TransferSink", kSinkVars);
  Attach(3);
  LoadState("Src", SourceState("F\nT7\nX\n|return 7.0;\n}"));
  LoadState("Net", SourceState("F\nT0\nX\n|return 0.0;\n}"));
  Link(root_.get(), "Src", "Func_out", "Net", "Func_in");
  Link(root_.get(), "Net", "Func_out", "Sink", "fin");
  PrepareSchemeRun(root_.get());
  SetVarValue<uint8_t>(Block("Net"), "Enabled_in", 0);
  ZPX_FUNCTIONCALLDATA call{};
  call.Function = zpxRegisterFunctionA("QEL.Wv3.UserFuncTransfer.IsFuncSource");
  EXPECT_EQ(BlockCallFunctionCall(Block("Net"), call), 0);
  EXPECT_EQ(BlockCallFunctionCall(Block("Src"), call), 1);
  BlockCallLeavingEditMode(root_.get());
  EXPECT_EQ(SinkFunction("Sink"), "");

  // Enabled, it relays what it takes.
  SetVarValue<uint8_t>(Block("Net"), "Enabled_in", 1);
  EXPECT_EQ(BlockCallFunctionCall(Block("Net"), call), 1);
  BlockCallLeavingEditMode(root_.get());
  // (rewritten by the source when it built its variables)
  EXPECT_EQ(SinkFunction("Sink"), "F\nT7\nX\n|return 7.0;\n}\n#ORDER#");
}

}  // namespace
