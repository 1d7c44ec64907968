// The data reader block: its variable check brings the block's structure
// in line with its table and reads which outputs it has, its setup window
// chooses them, and it takes the graph's results at once.

#include <gtest/gtest.h>

#include <string>

#include "chain_functions.h"
#include "chain_global_data.h"
#include "chain_records.h"
#include "data_reader.h"
#include "fake_host.h"
#include "graph_node.h"
#include "state_graph_scheme.h"
#include "var_tables.h"

using namespace stovik;

namespace {

constexpr size_t kDataReaderArea = 97;

TDataGet* DataReaderOf(TSchemeBlock* block) { return static_cast<TDataGet*>(block->Data.BlockData); }

// The table's structure signature ("{" and the sixteen types).
std::string ReaderSignature() {
  std::string signature = "{";
  for (const TVarDescr* row = DataGetVarTable(); row->Name; ++row) signature += row->Type;
  return signature;
}

class StovikDataReaderBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    BindLibraryToFakeHost();
    scheme_ = std::make_unique<TStateGraphScheme>();
    reader_ = scheme_->Add(DataGet, "Reader", kDataReaderArea);
  }
  void TearDown() override { scheme_.reset(); }
  int32_t Check(const std::string& signature) {
    return reader_->Call(ZPX_BFM_VARCHECK, const_cast<char*>(signature.c_str()));
  }
  std::unique_ptr<TStateGraphScheme> scheme_;
  TSchemeBlock* reader_ = nullptr;
};

TEST_F(StovikDataReaderBlock, TheCheckGivesABlockTheTablesVariables) {
  // The program checks the structure the block applies from within the
  // check: the block answers for its table only.
  std::vector<int32_t> nested;
  Host.OnApplyStructure = [&](void*) {
    nested.push_back(Check(ReaderSignature()));
    nested.push_back(Check(ReaderSignature() + "D"));
    nested.push_back(Check("{SSSMD"));
  };
  EXPECT_EQ(Check("{SS"), 0);
  EXPECT_EQ(Host.StructureApplications, 1);
  EXPECT_EQ(nested, (std::vector<int32_t>{0, 0, 1}));
  const auto& vars = Host.BlockVars[reader_->Handle()];
  ASSERT_EQ(vars.size(), 16u);
  EXPECT_EQ(vars[9].Name, "Calc");
  EXPECT_EQ(vars[15].Name, "tdur");
  // A block already in line is left alone.
  Host.OnApplyStructure = nullptr;
  EXPECT_EQ(Check(ReaderSignature()), 0);
  EXPECT_EQ(Host.StructureApplications, 1);
}

TEST_F(StovikDataReaderBlock, TheSetupChoosesTheOutputs) {
  Check("{SS");
  Host.FormAnswer = 1;
  Host.OnShowModal = [](FakeObject* form) {
    for (int32_t row : {3, 5, 7, 9, 11, 13, 15}) form->Ints[{row, 2}] = 1;
    form->Ints[{9, 2}] = 0;  // no "Calc"
  };
  EXPECT_EQ(reader_->Call(ZPX_BFM_SETUP), 1);
  EXPECT_EQ(Host.FormCaptions.back(), "Выходные переменные расчета");
  const auto& vars = Host.BlockVars[reader_->Handle()];
  for (int32_t row : {3, 5, 7, 11, 13, 15}) EXPECT_EQ(vars[row].Flags & 3, 2) << row;
  EXPECT_EQ(vars[9].Flags & 3, 0);
  bool presentCalc = true;
  for (const TDataReaderOutput& output : DataReaderOf(reader_)->Outputs)
    if (output.Row == 9) presentCalc = output.Present;
  EXPECT_FALSE(presentCalc);
  // The next check reads the same choice back from the structure.
  for (TDataReaderOutput& output : DataReaderOf(reader_)->Outputs) output.Present = false;
  Check(ReaderSignature());
  int present = 0;
  for (const TDataReaderOutput& output : DataReaderOf(reader_)->Outputs) present += output.Present;
  EXPECT_EQ(present, 6);
}

TEST_F(StovikDataReaderBlock, TheWindowListsTheOutputsWithTheirNames) {
  Check("{SS");
  Host.FormAnswer = 0;
  FakeObject shown(FakeObject::Form);
  Host.OnShowModal = [&shown](FakeObject* form) { shown.Fields = form->Fields; };
  EXPECT_EQ(reader_->Call(ZPX_BFM_SETUP), 0);
  ASSERT_EQ(shown.Fields.size(), 7u);
  const int32_t rows[] = {3, 5, 7, 9, 11, 13, 15};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(shown.Fields[i].Id, rows[i]);
    EXPECT_EQ(shown.Fields[i].Width, 150);
    EXPECT_EQ(shown.Fields[i].Flags, rows[i] == 9 ? 0x309 : 0x209);
  }
  EXPECT_EQ(shown.Fields[0].Caption, "Матрица коэффициентов (интенсивностей):");
  EXPECT_EQ(shown.Fields[6].Caption, "Длительность переходного процесса:");
  // Cancel changes nothing.
  EXPECT_EQ(Host.StructureApplications, 1);
}

TEST_F(StovikDataReaderBlock, ACheckTakesTheCurrentResultsOfTheGraph) {
  TSchemeBlock* node = scheme_->Add(GraphNode, "P", 22);
  ZPX_BLOCKDELAYEDCALLDATA build{};
  reader_->Call(ZPX_BFM_DELAYEDCALLCOMMAND, &build);  // the reader leads
  ASSERT_TRUE(DataReaderOf(reader_)->IsLeader());
  auto& vars = Host.BlockVars[reader_->Handle()];
  Check("{SS");
  for (auto& var : vars) var.Flags |= 2;
  Host.OutputActivations = 0;
  Check(ReaderSignature());
  // The one state's probability arrives as the "p" output, and outside
  // a calculation it is passed on at once.
  char* buffer;
  std::memcpy(&buffer, reader_->Area.data() + DataGetVarTable()[5].Offset, sizeof buffer);
  ASSERT_NE(buffer, nullptr);
  int32_t rows = 0, cols = 0;
  std::memcpy(&rows, buffer, 4);
  std::memcpy(&cols, buffer + 4, 4);
  EXPECT_EQ(rows * cols, 1);
  EXPECT_EQ(reader_->Get<uint8_t>(1), 1);
  EXPECT_EQ(Host.OutputActivations, 1);
  // The same results again change nothing.
  reader_->Set<uint8_t>(1, 0);
  Check(ReaderSignature());
  EXPECT_EQ(reader_->Get<uint8_t>(1), 0);
  EXPECT_EQ(Host.OutputActivations, 1);
  scheme_->Remove(node);
}

}  // namespace
