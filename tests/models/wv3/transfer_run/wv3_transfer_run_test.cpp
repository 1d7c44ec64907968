// A scheme of blocks that pass a function and its parameter along
// connections, run by the program's engine: a generator feeds the
// parameter input of a function source; the source feeds one sink directly
// and another through a relay. The function reaches both sinks when the
// scheme leaves edit mode; in the run every changed value of the parameter
// reaches both sinks once, inside the source's model step, on the thread
// that calculates it: the main thread in the main-thread loop and the
// calculation thread otherwise.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QString>

#include <cstring>
#include <memory>
#include <string>

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "execution/block_mode_calls.h"
#include "execution/calc_cycle_limit.h"
#include "execution/dll_manager.h"
#include "execution/scheme_run_preparation.h"
#include "foundation/block_creation.h"
#include "foundation/program_folders.h"
#include "run_test_support.h"
#include "tests/common/model_scheme_creation.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

struct TTransferVar {
  const char* Type;
  const char* Name;
  uint8_t Dir;  // 'i' input, 'o' output
};

const TTransferVar kGenVars[] = {{"D", "k", 'o'}, {"S", "ks", 'o'}};
const TTransferVar kSourceVars[] = {{"D", "f", 'o'}, {"D", "k", 'i'}, {"S", "ks", 'i'}};
const TTransferVar kRelayVars[] = {{"D", "fin", 'i'}, {"D", "fout", 'o'}};
const TTransferVar kSinkVars[] = {{"D", "fin", 'i'},          {"D", "k", 'i'},
                                  {"D", "deliveries", 'o'},   {"D", "offthread", 'o'},
                                  {"D", "onloadthread", 'o'}, {"D", "length", 'o'}};

template <size_t N>
TDllBlock* TransferBlock(TMacroBlock* parent, const char* name, const char* function,
                         const TTransferVar (&vars)[N]) {
  auto* block = new TDllBlock(parent, name);
  TDllFunction reference;
  reference.Pair64.File.SetUtf8("$DLL$\\Wv3TransferBlocks.dll");
  reference.Pair64.Func.SetUtf8(function);
  block->Model = reference;
  for (const TTransferVar& v : vars) {
    size_t position = 0;
    TVar* var = VarFromTypeString(v.Type, position);
    var->Name.SetUtf8(v.Name);
    var->SetDirLetter(v.Dir);
    block->AddVar(var);
  }
  block->SetStartsEveryCycle(true);
  return block;
}

void TransferLink(TMacroBlock* parent, const char* from, const char* fromVar, const char* to,
                  const char* toVar) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, fromVar));
  auto input = std::make_unique<TConnBlockPoint>(0, 0, to, toVar);
  input->Flags |= cpfInput;
  c->Points.push_back(std::move(input));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
}

std::unique_ptr<TMacroBlock> TransferScheme() {
  auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  TMacroBlock* r = root.get();
  TransferBlock(r, "Gen", "TransferGen", kGenVars);
  TransferBlock(r, "Src", "TransferSource", kSourceVars);
  TransferBlock(r, "Relay", "TransferRelay", kRelayVars);
  TransferBlock(r, "Near", "TransferSink", kSinkVars);
  TransferBlock(r, "Far", "TransferSink", kSinkVars);
  TransferLink(r, "Gen", "k", "Src", "k");
  TransferLink(r, "Gen", "ks", "Src", "ks");
  TransferLink(r, "Src", "f", "Relay", "fin");
  TransferLink(r, "Src", "f", "Near", "fin");
  TransferLink(r, "Relay", "fout", "Far", "fin");
  return root;
}

double VarValue(TBlock* block, const char* name) {
  const int32_t index = block->VarIndexByPath(name);
  const int32_t offset = index >= 0 ? block->VarDataOffset(index, nullptr) : -1;
  if (offset < 0 || !block->BlockData.VarTreeData) {
    ADD_FAILURE() << "no variable " << name;
    return 0;
  }
  double value = 0;
  std::memcpy(&value, static_cast<const char*>(block->BlockData.VarTreeData) + offset,
              sizeof value);
  return value;
}

class Wv3TransferRun : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    saved_ = ProgramFolders.ModelLibraries;
    ProgramFolders.ModelLibraries.SetUnicode(QStringLiteral(ZPX_WV3_TRANSFER_BLOCKS_DIR) + u'/');
    DLLManager().FreeAll();
  }
  void TearDown() override {
    DLLManager().FreeAll();
    ProgramFolders.ModelLibraries = saved_;
  }

  // The function the block holds, as its model reports it.
  static std::string HeldFunction(TBlock* block) {
    void* library = dlopen(ZPX_WV3_TRANSFER_BLOCKS_DIR "/Wv3TransferBlocks.so",
                           RTLD_NOW | RTLD_NOLOAD);
    if (!library) return "(library not loaded)";
    using TFn = const char* (*)(ZPX_BLOCKDATA*);
    auto fn = reinterpret_cast<TFn>(dlsym(library, "TransferTestFunction"));
    const char* text = fn ? fn(&block->BlockData) : nullptr;
    std::string held = text ? text : "(none)";
    dlclose(library);
    return held;
  }

  int RunCycles(int cycles) {
    TCalcCycleLimit limit(cycles);
    StartCalculation(false);
    EXPECT_TRUE(WaitUntil([] { return !CalcIsRunning() && !RunThreadActive(); }, 60000));
    return limit.Cycles.load();
  }

  TDualString saved_;
  TModelSchemeCreation creation_{false};
  TDetachOnDestroyScope detachOnDestroy_;
};

TEST_P(Wv3TransferRun, ChangedParametersReachEveryFunctionReceiverInTheSendersStep) {
  const bool onCalculationThread = GetParam() == 1;
  TRunScope run;
  RunSettings().RunMode = GetParam();
  std::unique_ptr<TMacroBlock> root = TransferScheme();
  QStringList errors;
  ASSERT_EQ(AttachStoredModels(root.get(), &errors), 5) << errors.join(u'\n').toStdString();
  TBlock* source = root->FindBlockByName("Src");
  TBlock* nearSink = root->FindBlockByName("Near");
  TBlock* farSink = root->FindBlockByName("Far");
  ASSERT_TRUE(source && nearSink && farSink);
  run.Host.Root = root.get();
  PrepareSchemeRun(root.get());

  // Entering edit mode sends the source's function; the relay passes it on
  // changed.
  BlockCallEditMode(root.get(), true);
  const std::string function = "F\nT1\nX k\n|return k;\n}";
  EXPECT_EQ(HeldFunction(nearSink), function);
  EXPECT_EQ(HeldFunction(farSink), function + "+R");
  EXPECT_EQ(VarValue(farSink, "length"), static_cast<double>(function.size() + 2));

  // The switch to calculation finds the receivers.
  BlockCallEditMode(root.get(), false);
  ASSERT_EQ(RunCycles(30), 30);

  // The generator's value rose by one every third step: each value went
  // out once, whatever the lag of the connection.
  const double sent = VarValue(source, "k");
  EXPECT_GE(sent, 9.0);
  for (TBlock* sink : {nearSink, farSink}) {
    SCOPED_TRACE(sink->NameUtf8());
    EXPECT_EQ(VarValue(sink, "k"), sent);
    EXPECT_EQ(VarValue(sink, "deliveries"), sent);
    // Inside the source's model step, on its thread.
    EXPECT_EQ(VarValue(sink, "offthread"), 0.0);
    EXPECT_EQ(VarValue(sink, "onloadthread"), onCalculationThread ? 0.0 : sent);
  }
  EXPECT_TRUE(ShownReports().empty());

  // A second part of the run goes on where the first ended.
  ASSERT_EQ(RunCycles(9), 9);
  const double later = VarValue(source, "k");
  EXPECT_GT(later, sent);
  EXPECT_EQ(VarValue(farSink, "k"), later);
  EXPECT_EQ(VarValue(farSink, "deliveries"), later);

  run.Host.Root = &run.Root;
  FreeCalcArrays();
  root.reset();
  EXPECT_EQ(DLLManager().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(RunModes, Wv3TransferRun, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("MainThreadLoop")
                                                  : std::string("CalculationThread");
                         });

}  // namespace
