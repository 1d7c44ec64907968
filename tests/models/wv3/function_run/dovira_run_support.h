#pragma once
// What the runs of the library's maximiser block share: its settings text,
// a scheme of the maximiser "Dov" and a criterion block "Crit" of a test
// model library (its maximum at (a, b)), an optional feeder block "Feed"
// whose outputs reach inputs of the maximiser when the test sends them,
// and the cells of the matrix variables of a block.

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "function_run_support.h"
#include "service_api/zpx_model_api.h"
#include "variables/huge_double.h"

namespace wv3test {

inline const std::string kCriterionLibrary = ZPX_TEST_MODELS_DIR "/Criterion.so";
inline const std::vector<TRunVar> kCriterionVars = {
    {"S", "Start", 'i'}, {"S", "Ready", 'o'},     {"S", "Go", 'i'},   {"MD", "P", 'i'},
    {"D", "a", 'i'},     {"D", "b", 'i'},         {"D", "Crit", 'o'}, {"S", "CritReady", 'o'},
    {"S", "Done", 'i'},  {"D", "Ends", 'o'}};

// The value of b at which the criterion block never answers.
inline constexpr double kNoAnswer = -1.5e308;

struct TParam {
  double Min, Max, Step, EndStep;
};

// The block's settings text: the parameters of the setup window, a short
// criterion wait and, unless `deep` is off, the refinement down to the end
// steps (without it the block only sweeps the grid).
inline std::string Settings(const std::vector<TParam>& params, bool byCommandOnly = false,
                            bool deep = true) {
  std::string text = "[Main]\r\nDeepSearch=" + std::to_string(deep ? 1 : 0) +
                     "\r\nEndStepsOn=1\r\nCritReadyCycles1=2\r\nCritReadyAuto=0\r\n"
                     "ByCommandOnly=" +
                     std::to_string(byCommandOnly ? 1 : 0) +
                     "\r\nParams=" + std::to_string(params.size()) + "\r\n";
  for (size_t i = 0; i < params.size(); ++i) {
    const TParam& p = params[i];
    text += "[Param" + std::to_string(i) + "]\r\nmin=" + Number(p.Min) + "\r\nmax=" +
            Number(p.Max) + "\r\nstartstep=" + Number(p.Step) + "\r\nendtstep=" +
            Number(p.EndStep) + "\r\narg=0\r\n";
  }
  return text;
}

// The address of a matrix variable (its handle for the services).
inline void* MatrixHandle(TBlock* block, const char* name) {
  const int32_t offset = VarOffset(block, name);
  if (offset < 0 || !block->BlockData.VarTreeData) return nullptr;
  return static_cast<char*>(block->BlockData.VarTreeData) + offset;
}

// The cells of a matrix (doubles, or logical cells as 0 and 1), row by row.
inline std::vector<double> HandleCells(void* handle, int32_t* rows, int32_t* cols) {
  *rows = *cols = 0;
  ZPX_ARRAYACCESSDATA a{};
  if (!handle || !zpxGetVarArrayAccessData(handle, &a) || !a.Data) return {};
  *rows = a.Rows;
  *cols = a.Cols;
  const size_t count = static_cast<size_t>(a.Rows) * a.Cols;
  std::vector<double> cells(count);
  for (size_t i = 0; i < count; ++i) {
    if (a.ItemSize == 8) std::memcpy(&cells[i], static_cast<const char*>(a.Data) + i * 8, 8);
    else cells[i] = static_cast<const uint8_t*>(a.Data)[i] ? 1 : 0;
  }
  return cells;
}
inline std::vector<double> MatrixCells(TBlock* block, const char* name, int32_t* rows,
                                       int32_t* cols) {
  return HandleCells(MatrixHandle(block, name), rows, cols);
}
inline std::vector<double> MatrixCells(TBlock* block, const char* name) {
  int32_t rows = 0, cols = 0;
  return MatrixCells(block, name, &rows, &cols);
}

// Gives a matrix `rows` x `cols` the cells (doubles, or logical cells
// nonzero for true).
inline void SetHandleCells(void* handle, int32_t rows, int32_t cols,
                           const std::vector<double>& cells) {
  ASSERT_NE(handle, nullptr);
  ZPX_ARRAYACCESSDATA a{};
  ASSERT_TRUE(zpxResizeVarArray(handle, rows, cols, 0, &a));
  ASSERT_EQ(cells.size(), static_cast<size_t>(rows) * cols);
  for (size_t i = 0; i < cells.size(); ++i) {
    if (a.ItemSize == 8) std::memcpy(static_cast<char*>(a.Data) + i * 8, &cells[i], 8);
    else static_cast<uint8_t*>(a.Data)[i] = cells[i] != 0;
  }
}
inline void SetMatrixCells(TBlock* block, const char* name, int32_t rows, int32_t cols,
                           const std::vector<double>& cells) {
  SetHandleCells(MatrixHandle(block, name), rows, cols, cells);
}

// The element `j` of a matrix of matrices.
inline void* ElementHandle(void* matrix, int32_t j) {
  int32_t size = 0;
  return matrix ? zpxGetVarArrayItemAddr(matrix, j, 1, &size) : nullptr;
}

class DovIraRunTest : public FunctionRunTest {
 protected:
  void SetUp() override {
    FunctionRunTest::SetUp();
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void* record) {
      return FeedModel(mode, data, record);
    };
  }
  void TearDown() override {
    TestModelBehaviour() = nullptr;
    FunctionRunTest::TearDown();
  }

  // A maximiser "Dov" varying the criterion's P, the criterion "Crit" with
  // its maximum at (a, b), and the maximiser's end signal to the criterion
  // (which counts it in Ends and stops the calculation) unless
  // `stopAtEnd` is off. With `feed`, a
  // block "Feed" has the variables given; its outputs are linked to the
  // maximiser's inputs of the same names.
  void BuildScheme(const std::string& settings, double a, double b,
                   const std::vector<TRunVar>& feed = {}, bool stopAtEnd = true) {
    NewScheme();
    LibraryBlock(Root(), "Dov", kWv3Library, "DovIra", {});
    LibraryBlock(Root(), "Crit", kCriterionLibrary, "Criterion", kCriterionVars);
    Attach(2);
    LoadState("Dov", settings);
    Link(Root(), "Dov", "P", "Crit", "P");
    Link(Root(), "Dov", "Go", "Crit", "Go");
    Link(Root(), "Crit", "Crit", "Dov", "Crit");
    Link(Root(), "Crit", "CritReady", "Dov", "CritReady");
    if (stopAtEnd) Link(Root(), "Dov", "Finished", "Crit", "Done");
    SetDefault(Block("Crit"), "a", a);
    SetDefault(Block("Crit"), "b", b);
    feed_ = nullptr;
    sends_ = 0;
    if (!feed.empty()) {
      std::vector<TRunVar> vars = {{"S", "Begin", 'i'}, {"S", "Ready", 'o'}};
      vars.insert(vars.end(), feed.begin(), feed.end());
      feed_ = NewTestModelBlock("Feed", vars);
      for (const TRunVar& v : feed)
        if (v.Dir == 'o') Link(Root(), "Feed", v.Name, "Dov", v.Name);
    }
    ExtendScheme();
    PrepareSchemeRun(Root());
    BlockCallEditMode(Root(), false);
  }
  // More blocks and links before the scheme is prepared.
  virtual void ExtendScheme() {}

  // A block of the engine tests' own model (FeedModel) with exactly `vars`.
  TBlock* NewTestModelBlock(const char* name, const std::vector<TRunVar>& vars) {
    auto* block = new TDllBlock(Root(), name);
    SetRunVars(block, vars);
    AttachTestModel(*block);
    block->SetStartsEveryCycle(true);
    return block;
  }
  // The feeder passes its outputs on in its next cycle.
  void Send() { ++sends_; }
  virtual int32_t FeedModel(int32_t mode, ZPX_BLOCKDATA* data, void*) {
    if (mode == ZPX_BFM_MODEL && feed_ && data->Block == feed_ && sends_ > 0) {
      --sends_;
      static_cast<char*>(data->VarTreeData)[VarOffset(feed_, "Ready")] = 1;
    }
    return 0;
  }

  uint8_t Flag(const char* name) { return VarValue<uint8_t>(Block("Dov"), name); }
  double Ends() { return VarValue<double>(Block("Crit"), "Ends"); }
  TBlock* Feed() { return feed_; }

  TBlock* feed_ = nullptr;
  std::atomic<int> sends_{0};
};

}  // namespace wv3test
