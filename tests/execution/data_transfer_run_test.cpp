// Running compiled transfer items: conversions on the way, one-shot
// signals, gating conditions, nested arrays that reach each other, and the
// initial carry before a run.

#include "execution/data_transfer_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connections/data_transfer.h"
#include "connections/double_compare.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_connector.h"
#include "variables/var_factory.h"

namespace {

// A free-standing variable with its value cell.
class TRunValue {
 public:
  explicit TRunValue(const std::string& type, const std::string& text = std::string()) {
    RegisterBuiltInVarKinds();
    size_t position = 0;
    var_.reset(VarFromTypeString(type, position));
    var_->InitValue(cell());
    if (!text.empty()) var_->ParseValueFull(cell(), text, true);
    Connector.Target = var_.get();
  }
  ~TRunValue() {
    Connector.Target = nullptr;
    var_->ReleaseValue(cell());
  }
  TRunValue(const TRunValue&) = delete;
  TRunValue& operator=(const TRunValue&) = delete;

  TVar* var() { return var_.get(); }
  unsigned char* cell() { return bytes_ + 1; }
  double Number() { return var_->ValueAsDouble(cell()); }
  std::string Text() { return var_->FormatValue(cell(), false); }
  void Set(const std::string& text) { var_->ParseValueFull(cell(), text, true); }

  TVarConnector Connector;

 private:
  std::unique_ptr<TVar> var_;
  alignas(16) unsigned char bytes_[32] = {};
};

// Makes `item` carry `source` into each destination: same kinds as plain
// copies, other kinds converted; then the flags, receivers and nested arrays.
struct TRunDestinations {
  std::vector<TRunValue*> Values;
  std::vector<uint8_t*> Flags;
  std::vector<TBlock*> Receivers;
  std::vector<TDataTransferArray*> Nested;
};

void FillRunItem(TDataTransferBlock& item, TRunValue& source, const TRunDestinations& d,
                 void* condition = nullptr, char conditionType = 0) {
  item.Clear();
  item.Source.SourceType = source.var()->TypeLetter();
  item.Source.SourceAddress = source.cell();
  item.Source.SourceConnector = &source.Connector;
  item.Source.FlagAddress = condition;
  item.Source.FlagType = conditionType;
  if (source.var()->IsPlain()) item.Source.PlainSize = source.var()->ValueSize();
  TTransferCounters counters;
  for (bool fill : {false, true}) {
    if (fill) item.Allocate(counters);
    for (TBlock* b : d.Receivers) item.AddDestBlock(counters, fill, b);
    for (TRunValue* v : d.Values) {
      if (v->var()->TypeLetter() == item.Source.SourceType && item.Source.HasPlainCopy())
        item.AddDirect(counters, fill, v->cell());
      else
        item.AddTyped(counters, fill, v->var(), v->cell(), nullptr);
    }
    for (uint8_t* f : d.Flags) item.AddFlag(counters, fill, f);
    for (TDataTransferArray* a : d.Nested) item.AddFollowOn(counters, fill, a);
  }
}

TEST(DataTransferRun, DoublesArriveConvertedInEveryDestination) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* receiver = new TBlock(&root, "B");
  TRunValue source("D");
  TRunValue same("D", "0"), integer("I", "7"), text("A"), signal("S", "0");
  uint8_t start = 0;
  TDataTransferArray array;
  array.Allocate(1);
  FillRunItem(array.Item(0), source, {{&same, &integer, &text, &signal}, {&start}, {receiver}, {}});

  const struct {
    const char* value;
    int32_t integer;
    const char* text;  // 30 significant digits
  } cases[] = {{"2.9", 2, "2.89999999999999991118215802999"},
               {"-2.9", -2, "-2.89999999999999991118215802999"},
               {"0", 0, "0"}};
  for (const auto& c : cases) {
    source.Set(c.value);
    start = 0;
    signal.Set("0");
    root.RefreshMark = false;
    RunDataTransferArray(array);
    EXPECT_EQ(same.Number(), source.Number()) << c.value;
    EXPECT_EQ(integer.Number(), c.integer) << c.value;
    EXPECT_EQ(text.Text(), c.text) << c.value;
    EXPECT_EQ(signal.Number(), 1) << c.value;  // any number raises a signal
    EXPECT_EQ(start, 1) << c.value;
    EXPECT_TRUE(root.RefreshMark) << c.value;
    EXPECT_EQ(array.State, 2);
  }
}

TEST(DataTransferRun, SignalsAreDeliveredOnceAndClearedAtTheSource) {
  TRunValue source("S", "0");
  TRunValue signal("S", "0"), number("D", "5"), logical("L", "0");
  uint8_t start = 0;
  TDataTransferArray array;
  array.Allocate(1);
  FillRunItem(array.Item(0), source, {{&signal, &number, &logical}, {&start}, {}, {}});

  RunDataTransferArray(array);  // a signal that is 0 carries nothing
  EXPECT_EQ(signal.Number(), 0);
  EXPECT_EQ(number.Number(), 5);
  EXPECT_EQ(start, 0);

  source.Set("1");
  RunDataTransferArray(array);
  EXPECT_EQ(signal.Number(), 1);
  EXPECT_EQ(number.Number(), 1.0);
  EXPECT_EQ(logical.Number(), 1);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(source.Number(), 0);

  // The next run carries nothing more.
  signal.Set("0");
  number.Set("5");
  RunDataTransferArray(array);
  EXPECT_EQ(signal.Number(), 0);
  EXPECT_EQ(number.Number(), 5);
}

TEST(DataTransferRun, ConditionsGateTheTransfer) {
  struct {
    const char* type;
    uint8_t value;
    bool carried;
    uint8_t after;
  } const cases[] = {
      {"L", 0, false, 0}, {"L", 1, true, 1},  // a logical gate stays open
      {"S", 0, false, 0}, {"S", 1, true, 0},  // a signal gate opens once
  };
  for (const auto& c : cases) {
    TRunValue source("D", "3.5");
    TRunValue destination("D", "0");
    uint8_t condition = c.value;
    TDataTransferArray array;
    array.Allocate(1);
    FillRunItem(array.Item(0), source, {{&destination}, {}, {}, {}}, &condition, c.type[0]);
    RunDataTransferArray(array);
    EXPECT_EQ(destination.Number(), c.carried ? 3.5 : 0.0) << c.type << int(c.value);
    EXPECT_EQ(condition, c.after) << c.type << int(c.value);
  }
}

TEST(DataTransferRun, NestedArraysThatReachEachOtherEnd) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* first = new TBlock(&root, "A");
  TBlock* second = new TBlock(&root, "B");
  TRunValue a("D", "1"), b("I", "2");
  TRunValue toB("D"), toA("I");
  TDataTransferArray arrayA, arrayB;
  arrayA.Allocate(1);
  arrayB.Allocate(1);
  FillRunItem(arrayA.Item(0), a, {{&toB}, {}, {second}, {&arrayB}});
  FillRunItem(arrayB.Item(0), b, {{&toA}, {}, {first}, {&arrayA}});

  RunDataTransferArray(arrayA);
  EXPECT_EQ(toB.Number(), 1);
  EXPECT_EQ(toA.Number(), 2);
  EXPECT_EQ(arrayA.State, 2);
  EXPECT_EQ(arrayB.State, 2);

  std::vector<TBlock*> seen;
  ForEachTransferTarget(
      arrayA, [](TBlock* block, void* data) { static_cast<std::vector<TBlock*>*>(data)->push_back(block); },
      &seen);
  EXPECT_EQ(seen, (std::vector<TBlock*>{second, first}));
  EXPECT_EQ(arrayA.State, 2);
}

TEST(DataTransferRun, InitialCarryTakesPlainValuesOnly) {
  TRunValue number("D", "4.5"), signal("S", "1");
  TRunValue toNumber("I", "0"), toSignal("S", "0"), gated("D", "0");
  uint8_t start = 0, condition = 1;
  TDataTransferArray array;
  array.Allocate(3);
  FillRunItem(array.Item(0), number, {{&toNumber, &toSignal}, {&start}, {}, {}});
  FillRunItem(array.Item(1), signal, {{&toSignal}, {}, {}, {}});
  FillRunItem(array.Item(2), number, {{&gated}, {}, {}, {}}, &condition, 'L');

  RunDataTransferArrayInitial(array);
  EXPECT_EQ(toNumber.Number(), 4);
  EXPECT_EQ(toSignal.Number(), 0);  // neither carried into nor out of signals
  EXPECT_EQ(signal.Number(), 1);
  EXPECT_EQ(start, 0);               // no Start flags
  EXPECT_EQ(gated.Number(), 0);      // no gated items
  EXPECT_EQ(array.State, 2);
}

TEST(DataTransferRun, SelectorsAndMatrixConditionsPassOnlyTheirElement) {
  // The source stands for element 2 of a matrix; kind 1 marks an element
  // whose condition selects nothing.
  struct {
    char type;
    int32_t kind;
    int32_t condition;  // selector value, or the column of the one set flag
    bool carried;
  } const cases[] = {
      {'I', tikSelected, 2, true},  {'I', tikSelected, 5, false},
      {'H', tikSelected, 2, true},  {'H', tikSelected, -2, false},
      {'C', tikSelected, 2, true},  {'C', tikSelected, 258, true},  // 258 & 0xFF is 2
      {'I', tikElement, 5, true},   {'M', tikSelected, 2, true},
      {'M', tikSelected, 1, false}, {'M', tikElement, 1, true},
  };
  for (const auto& c : cases) {
    TRunValue source("D", "3.5");
    TRunValue destination("D", "0");
    TRunValue flags("ML");
    auto* matrix = static_cast<TArrayVar*>(flags.var());
    ASSERT_TRUE(matrix->ResizeValue(flags.cell(), 1, 3));
    int32_t selector = c.condition;
    void* condition = &selector;
    if (c.type == 'M') {
      *matrix->ElementCell(flags.cell(), 0, c.condition) = 1;
      condition = flags.cell();
    }
    TDataTransferArray array;
    array.Allocate(1);
    FillRunItem(array.Item(0), source, {{&destination}, {}, {}, {}}, condition, c.type);
    TTransferIndex& index = array.Item(0).Source.Index;
    index.Kind = c.kind;
    index.Column = 2;
    index.Selector = 2;
    index.ConditionMatrix = c.type == 'M' ? matrix : nullptr;
    RunDataTransferArray(array);
    EXPECT_EQ(destination.Number(), c.carried ? 3.5 : 0.0) << c.type << c.kind << ' ' << c.condition;
  }
  // An element outside the condition matrix is never selected.
  TRunValue source("D", "1"), destination("D", "0"), flags("ML");
  auto* matrix = static_cast<TArrayVar*>(flags.var());
  ASSERT_TRUE(matrix->ResizeValue(flags.cell(), 1, 2));
  *matrix->ElementCell(flags.cell(), 0, 1) = 1;
  TDataTransferArray array;
  array.Allocate(1);
  FillRunItem(array.Item(0), source, {{&destination}, {}, {}, {}}, flags.cell(), 'M');
  array.Item(0).Source.Index = TTransferIndex{tikSelected, 0, 5, 0, matrix};
  RunDataTransferArray(array);
  EXPECT_EQ(destination.Number(), 0);
}

// Records what a watched destination was offered.
class TRecordingCompare : public TDoubleCompare {
 public:
  bool Equal(double a, double b) override {
    Offers.push_back({a, b});
    return a == b;
  }
  std::vector<std::pair<double, double>> Offers;
};

TEST(DataTransferRun, WatchersSeeAMatrixElementByElement) {
  TRunValue source("MD"), destination("MD");
  auto* from = static_cast<TArrayVar*>(source.var());
  auto* to = static_cast<TArrayVar*>(destination.var());
  ASSERT_TRUE(from->ResizeValue(source.cell(), 2, 2));
  ASSERT_TRUE(to->ResizeValue(destination.cell(), 2, 2));
  const double values[] = {1, 2, 3, 4};
  for (int32_t k = 0; k < 4; ++k) {
    *reinterpret_cast<double*>(from->ElementCell(source.cell(), k / 2, k % 2)) = values[k];
    *reinterpret_cast<double*>(to->ElementCell(destination.cell(), k / 2, k % 2)) = values[k];
  }
  // The third element differs: the offers stop there.
  *reinterpret_cast<double*>(to->ElementCell(destination.cell(), 1, 0)) = 9;

  TRecordingCompare watch;
  TDataTransferBlock item;
  item.Source.SourceType = 'M';
  item.Source.SourceAddress = source.cell();
  item.Source.SourceConnector = &source.Connector;
  TTransferCounters counters;
  counters.Watched = true;
  for (bool fill : {false, true}) {
    if (fill) item.Allocate(counters);
    item.AddTyped(counters, fill, destination.var(), destination.cell(), &watch);
  }
  ASSERT_TRUE(TransferItem(item));
  const std::vector<std::pair<double, double>> expected = {{1, 1}, {2, 2}, {9, 3}};
  EXPECT_EQ(watch.Offers, expected);
  EXPECT_EQ(*reinterpret_cast<double*>(to->ElementCell(destination.cell(), 1, 0)), 3);

  // A matrix of another size differs at once.
  watch.Offers.clear();
  ASSERT_TRUE(to->ResizeValue(destination.cell(), 1, 1));
  ASSERT_TRUE(TransferItem(item));
  ASSERT_EQ(watch.Offers.size(), 1u);
  EXPECT_TRUE(std::isinf(watch.Offers[0].first));
  EXPECT_EQ(watch.Offers[0].second, 1);
}

}  // namespace

// Plain same-kind copies take the short path: every width, few destinations
// (kept inside the item) and many (kept apart), flags and receivers alike.
TEST(DataTransferRun, PlainCopiesReachEveryDestinationOfEveryWidth) {
  const struct {
    const char* kind;
    const char* value;
    int destinations;
  } cases[] = {{"D", "-2.5", 1}, {"D", "1e300", 6}, {"I", "-123456", 1},
               {"I", "7", 5},    {"L", "1", 2},     {"L", "1", 7}};
  for (const auto& c : cases) {
    TMacroBlock root(nullptr, "root", false);
    TBlock* receiver = new TBlock(&root, "B");
    TRunValue source(c.kind, c.value);
    std::vector<std::unique_ptr<TRunValue>> values;
    TRunDestinations d;
    for (int i = 0; i < c.destinations; ++i) {
      values.push_back(std::make_unique<TRunValue>(c.kind, "0"));
      d.Values.push_back(values.back().get());
    }
    uint8_t starts[2] = {0, 0};
    d.Flags = {&starts[0], &starts[1]};
    d.Receivers = {receiver};
    TDataTransferArray array;
    array.Allocate(1);
    FillRunItem(array.Item(0), source, d);
    root.RefreshMark = false;
    RunDataTransferArray(array);
    for (const auto& v : values) EXPECT_EQ(v->Number(), source.Number()) << c.kind << c.destinations;
    EXPECT_EQ(starts[0] + starts[1], 2) << c.kind << c.destinations;
    EXPECT_TRUE(root.RefreshMark) << c.kind << c.destinations;
    EXPECT_EQ(array.Item(0).LastType, c.kind[0]);
  }
}
