// Functions and parameters passed from block to block over a scripted
// scheme: breadth-first through queues, rings and second paths stopped by
// the transfer identifier, renaming, wired inputs, change detection and the
// record sizes every receiver checks.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "service_table.h"
#include "transfer_graph.h"
#include "userfuncs/transfer_functions.h"
#include "wv3_string.h"

namespace {

using wv3test::TGraphKind;
using wv3test::TGraphVar;
using wv3test::TTransferGraph;

const char kFunction[] = "F\nT1\nX k\n|return k;\n}";

TGraphVar In(const char* name, char type = 'D') { return {name, type, false}; }
TGraphVar Out(const char* name, char type = 'D') { return {name, type, true}; }

class Wv3FuncTransfer : public ::testing::Test {
 protected:
  void Send(const char* source) {
    wv3::SendFunctionText(G.Handle(source), G[source].Out, 1, kFunction, nullptr);
  }
  TTransferGraph G;
};

TEST_F(Wv3FuncTransfer, TransferIdentifiersSkipZeroAndNeedTheCounter) {
  struct Case {
    bool HasCounter;
    int32_t Counter, Expected;
  } const cases[] = {{true, 5, 6}, {true, -1, 1}, {true, std::numeric_limits<int32_t>::max(),
                                                   std::numeric_limits<int32_t>::min()},
                     {false, 0, 0}};
  for (const Case& c : cases) {
    G.HasCounter = c.HasCounter;
    G.Counter = c.Counter;
    wv3::Wv3_FuncTransfer transfer;
    EXPECT_EQ(transfer.NextTransferId(), c.Expected) << c.Counter;
    EXPECT_EQ(G.Counter, c.HasCounter ? c.Expected : c.Counter);
  }
}

// S feeds A, A feeds B, B feeds A: the function reaches A, then B, then A
// again, each call made from S's queue and returning before the next; A
// refuses the second arrival and reports the ring once.
TEST_F(Wv3FuncTransfer, AFunctionRoundARingIsRefusedAndReportedOnce) {
  G.Add("S", TGraphKind::Source, {Out("f")});
  G.Add("A", TGraphKind::Relay, {In("fin"), Out("fout")});
  G.Add("B", TGraphKind::Relay, {In("fin"), Out("fout")});
  G.Link("S", "f", "A", "fin");
  G.Link("A", "fout", "B", "fin");
  G.Link("B", "fout", "A", "fin");
  Send("S");
  EXPECT_EQ(G.CallsOf("AcceptFunction"), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(G.MaxDepth(), 0);
  EXPECT_EQ(G["A"].Function, std::string(kFunction) + "+A");
  EXPECT_EQ(G["B"].Function, std::string(kFunction) + "+A+B");
  EXPECT_TRUE(G["A"].Receiver.LoopFlag);
  EXPECT_FALSE(G["B"].Receiver.LoopFlag);
  EXPECT_FALSE(G["A"].Receiver.LoopHint().isEmpty());
  // The queue copied the texts and freed every copy.
  EXPECT_EQ(G.Host.LiveAllocations, 0);

  G.SwitchToCalculation();
  ASSERT_EQ(G.Host.Boxes.size(), 1u);
  EXPECT_EQ(G.Host.Boxes[0].Text, "Ошибка приема функции по связи: блоки замкнуты в кольцо");
  EXPECT_EQ(G.Host.Boxes[0].Flags, 48);
  G.SwitchToCalculation();
  EXPECT_EQ(G.Host.Boxes.size(), 1u);
}

// Breadth-first: S's receivers first in connection order, then theirs.
TEST_F(Wv3FuncTransfer, AFunctionSpreadsBreadthFirst) {
  G.Add("S", TGraphKind::Source, {Out("f")});
  G.Add("A", TGraphKind::Relay, {In("fin"), Out("fout")});
  G.Add("B", TGraphKind::Relay, {In("fin"), Out("fout")});
  G.Add("A1", TGraphKind::Sink, {In("fin")});
  G.Add("B1", TGraphKind::Sink, {In("fin")});
  G.Link("S", "f", "A", "fin");
  G.Link("S", "f", "B", "fin");
  G.Link("A", "fout", "A1", "fin");
  G.Link("B", "fout", "B1", "fin");
  Send("S");
  EXPECT_EQ(G.CallsOf("AcceptFunction"), (std::vector<std::string>{"A", "B", "A1", "B1"}));
  EXPECT_EQ(G.MaxDepth(), 0);
  EXPECT_EQ(G["B1"].Function, std::string(kFunction) + "+B");
  for (const char* name : {"A", "B", "A1", "B1"}) {
    ASSERT_EQ(G[name].Offers.size(), 1u) << name;
    EXPECT_EQ(G[name].Offers[0].SendKind, 1) << name;
  }
}

// Which text a connection carries follows the element numbers of its two
// ends; a receiver takes a text only at its element -1 or 0.
TEST(Wv3FuncTransferEnds, ElementNumbersOfTheEndsChooseTheText) {
  struct Case {
    const char* OutVar;
    char OutType;
    const char* InVar;
    int32_t Sender, Receiver;
    bool Taken;
  } const cases[] = {
      {"f[2]", 'D', "fin", 2, 0, true},
      // A whole matrix of texts is no single function.
      {"f", 'M', "fin", -1, 0, false},
      {"f", 'D', "fin[2]", 0, 2, false}, {"f", 'D', "fin", 0, 0, true},
      {"f[7]", 'D', "fin", 7, 0, false},  // beyond the texts sent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.OutVar) + " -> " + c.InVar);
    TTransferGraph graph;
    graph.Add("S", TGraphKind::Source, {Out("f", c.OutType)});
    graph.Add("R", TGraphKind::Sink, {In("fin")});
    graph.Link("S", c.OutVar, "R", c.InVar);
    const char* texts[] = {"t0", "t1", "t2"};
    wv3::SendFunction(graph.Handle("S"), graph["S"].Out, 0, texts, 3, nullptr);
    ASSERT_EQ(graph["R"].Offers.size(), 1u);
    EXPECT_EQ(graph["R"].Offers[0].SenderIndex, c.Sender);
    EXPECT_EQ(graph["R"].Offers[0].ReceiverIndex, c.Receiver);
    EXPECT_EQ(graph["R"].Offers[0].ReceiverVar, graph["R"].Var("fin"));
    EXPECT_EQ(graph["R"].Function, c.Taken ? texts[c.Sender] : "");
  }
}

TEST_F(Wv3FuncTransfer, NothingIsSentWithoutTextsOrWithoutTheOutput) {
  G.Add("S", TGraphKind::Source, {Out("f")});
  G.Add("R", TGraphKind::Sink, {In("fin")});
  G.Link("S", "f", "R", "fin");
  const char* texts[] = {kFunction};
  wv3::SendFunction(G.Handle("S"), G["S"].Out, 0, texts, 0, nullptr);
  wv3::SendFunction(G.Handle("S"), G["S"].Out, 0, nullptr, 1, nullptr);
  wv3::SendFunction(G.Handle("S"), 99, 0, texts, 1, nullptr);
  EXPECT_TRUE(G.Calls.empty());
}

TEST_F(Wv3FuncTransfer, ReceiversListEveryConnectionEndWithItsInput) {
  G.Add("S", TGraphKind::Source, {Out("f")});
  G.Add("R", TGraphKind::Sink, {In("fin"), In("fin2")});
  G.Link("S", "f", "R", "fin");
  G.Link("S", "f", "R", "fin2");
  G.SwitchToCalculation();
  int32_t count = 0;
  void* const* receivers = G["S"].Transfer->ReceiverBlocks(&count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(receivers[0], G.Handle("R"));
  EXPECT_EQ(receivers[1], G.Handle("R"));
  EXPECT_EQ(G["S"].Transfer->ReceiverVarAt(0), G["R"].Var("fin"));
  EXPECT_EQ(G["S"].Transfer->ReceiverVarAt(1), G["R"].Var("fin2"));
  EXPECT_EQ(G["S"].Transfer->ReceiverVarAt(2), -1);
  // The receivers' own inputs are no function outputs: they feed nothing.
  EXPECT_EQ(G["R"].Transfer->ReceiverBlocks(&count), nullptr);
}

TEST_F(Wv3FuncTransfer, IsFedByFunctionSourceAsksTheFeedingBlocks) {
  G.Add("S", TGraphKind::Source, {Out("f")});
  G.Add("P", TGraphKind::Sink, {Out("v")});
  G.Add("R", TGraphKind::Sink, {In("fin"), In("other")});
  G.Link("S", "f", "R", "fin");
  G.Link("P", "v", "R", "other");
  EXPECT_TRUE(wv3::IsFedByFunctionSource(G.Handle("R"), G["R"].Var("fin")));
  EXPECT_FALSE(wv3::IsFedByFunctionSource(G.Handle("R"), G["R"].Var("other")));
  EXPECT_FALSE(wv3::IsFedByFunctionSource(G.Handle("R"), 99));
}

TEST_F(Wv3FuncTransfer, ATransferredTextIsStoredWhenItChanged) {
  G.Add("R", TGraphKind::Sink, {In("fin")});
  const char* texts[] = {"a", "b"};
  wv3::Wv3_AcceptFunctionData data{};
  data.Size = sizeof data;
  data.SendKind = 1;
  data.Texts = texts;
  data.TextCount = 2;
  data.SenderIndex = 1;
  wv3::Wv3_String stored;
  int32_t kind = -1;
  EXPECT_TRUE(wv3::AcceptTransferredText(G.Handle("R"), &data, stored, &kind));
  EXPECT_STREQ(stored.Text(), "b");
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(G.Modified, 1);
  EXPECT_EQ(G.ChangeReports, 1);
  // The same text again changes nothing.
  EXPECT_TRUE(wv3::AcceptTransferredText(G.Handle("R"), &data, stored, nullptr));
  EXPECT_EQ(G.Modified, 1);
  // An index beyond the texts is refused.
  data.SenderIndex = 2;
  EXPECT_FALSE(wv3::AcceptTransferredText(G.Handle("R"), &data, stored, &kind));
  EXPECT_STREQ(stored.Text(), "b");
}

// --- Parameters ---

// S's parameter input k is wired (from the generator P); A passes it on
// with the function; B takes it. `Chain` builds the scheme, the tests add
// to it and switch to calculation.
struct TChainShape {
  TGraphKind AKind = TGraphKind::Relay;
  std::vector<TGraphVar> AVars;  // besides fin and fout
  TGraphKind BKind = TGraphKind::Sink;
  std::vector<TGraphVar> BVars = {In("k")};  // besides fin (and fout for a relay)
};

class Wv3ParamTransfer : public ::testing::Test {
 protected:
  void Chain(TChainShape shape = {}) {
    G.Add("P", TGraphKind::Sink, {Out("v"), Out("vs", 'S')});
    G.Add("S", TGraphKind::Source, {Out("f"), In("k"), In("ks", 'S')});
    std::vector<TGraphVar> a = {In("fin"), Out("fout")};
    a.insert(a.end(), shape.AVars.begin(), shape.AVars.end());
    G.Add("A", shape.AKind, a);
    std::vector<TGraphVar> b = {In("fin")};
    if (shape.BKind == TGraphKind::Relay) b.push_back(Out("fout"));
    b.insert(b.end(), shape.BVars.begin(), shape.BVars.end());
    G.Add("B", shape.BKind, b);
    G.Link("P", "v", "S", "k");
    G.Link("P", "vs", "S", "ks");
    G.Link("S", "f", "A", "fin");
    G.Link("A", "fout", "B", "fin");
    G.AddParameter("S", "k", 0, "k", "ks");
  }
  void SendValue(double value) {
    G.SetDouble("S", "k", value, true);
    G.Step("S");
  }
  std::vector<std::pair<std::string, int32_t>> Applied(const char* block) {
    return G[block].Applied;
  }
  uint8_t& Byte(const char* block, const char* var) {
    wv3test::TGraphBlock& b = G[block];
    return b.Area[static_cast<size_t>(b.Vars[static_cast<size_t>(b.Var(var))].Offset)];
  }
  wv3test::TFakeMatrix& Matrix(const char* block, const char* var) {
    wv3test::TGraphBlock& b = G[block];
    return b.Vars[static_cast<size_t>(b.Var(var))].Matrix;
  }
  TTransferGraph G;
};

TEST_F(Wv3ParamTransfer, AValueGoesThroughAPassingBlockFromTheSendersQueue) {
  Chain();
  G.AddParameter("A", "k", 0, "");
  G.AddParameter("B", "k", 0, "k");
  G.SwitchToCalculation();
  SendValue(2.5);
  EXPECT_EQ(G["B"].Double("k"), 2.5);
  EXPECT_EQ(Applied("B"), (std::vector<std::pair<std::string, int32_t>>{{"k", 0}}));
  // B was called from S's queue after A returned, with S's record.
  EXPECT_EQ(G.CallsOf("AcceptParameter"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(G.MaxDepth(), 0);
  // The signal was taken back; without it nothing more goes out.
  EXPECT_EQ(Byte("S", "ks"), 0);
  G.Calls.clear();
  G.Step("S");
  EXPECT_TRUE(G.Calls.empty());
}

TEST_F(Wv3ParamTransfer, OnlyChangedValuesGoOutUntilTheLastValuesAreReset) {
  Chain();
  G.AddParameter("A", "k", 0, "");
  G.AddParameter("B", "k", 0, "k");
  G.SwitchToCalculation();
  SendValue(1);
  SendValue(1);
  EXPECT_EQ(Applied("B").size(), 1u);
  SendValue(2);
  EXPECT_EQ(Applied("B").size(), 2u);
  // -0.0 differs from 0.0 bit for bit: it is a change.
  SendValue(0.0);
  SendValue(-0.0);
  EXPECT_EQ(Applied("B").size(), 4u);
  G["S"].Transfer->ResetLastValues();
  SendValue(-0.0);
  EXPECT_EQ(Applied("B").size(), 5u);
  // Every value went through S's queue, which made its one call node once.
  EXPECT_EQ(G["S"].Transfer->ParamQueue.Nodes(), 1);
}

// Two paths from S to B: B takes the value once.
TEST_F(Wv3ParamTransfer, ASecondArrivalOfOneTransferIsDropped) {
  Chain();
  G.AddParameter("A", "k", 0, "");
  G.AddParameter("B", "k", 0, "k");
  G.Link("S", "f", "B", "fin");
  G.SwitchToCalculation();
  SendValue(4);
  EXPECT_EQ(Applied("B").size(), 1u);
  EXPECT_EQ(G.CallsOf("AcceptParameter"), (std::vector<std::string>{"A", "B", "B"}));
  SendValue(5);
  EXPECT_EQ(Applied("B").size(), 2u);
}

// A wired input wins: B takes nothing and passes nothing on to C.
TEST_F(Wv3ParamTransfer, AWiredInputStopsTheValue) {
  Chain({TGraphKind::Relay, {}, TGraphKind::Sink, {In("k"), Out("fout")}});
  G.Add("C", TGraphKind::Sink, {In("fin"), In("k")});
  G.Add("Q", TGraphKind::Sink, {Out("w")});
  G.Link("Q", "w", "B", "k");
  G.Link("B", "fout", "C", "fin");
  G.AddParameter("A", "k", 0, "");
  G.AddParameter("B", "k", 0, "k");
  G.AddParameter("C", "k", 0, "k");
  G.SwitchToCalculation();
  SendValue(3);
  EXPECT_TRUE(Applied("B").empty());
  EXPECT_EQ(G["B"].Double("k"), 0);
  EXPECT_TRUE(Applied("C").empty());
  EXPECT_EQ(G.CallsOf("AcceptParameter"), (std::vector<std::string>{"A", "B"}));
}

TEST(Wv3ParamTransferRenaming, APassingBlockRenamesWhatItPassesOn) {
  struct Case {
    const char* What;
    int32_t SubKeyAtA;   // the key A knows the value under
    bool AsValue;        // A passes it on as the value itself
    int32_t SentSubKey;  // the sub-key S sends
    int32_t Expected;    // the sub-key B gets
  } const cases[] = {
      {"same part", 0, false, 0, 0},
      {"the minimum", 2, false, 2, 2},
      {"the minimum as the value", 2, true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TTransferGraph graph;
    graph.Add("P", TGraphKind::Sink, {Out("v"), Out("vs", 'S')});
    graph.Add("S", TGraphKind::Source, {Out("f"), In("k"), In("ks", 'S')});
    graph.Add("A", TGraphKind::Relay, {In("fin"), Out("fout")});
    graph.Add("B", TGraphKind::Sink, {In("fin"), In("q")});
    graph.Link("P", "v", "S", "k");
    graph.Link("P", "vs", "S", "ks");
    graph.Link("S", "f", "A", "fin");
    graph.Link("A", "fout", "B", "fin");
    graph.AddParameter("S", "k", c.SentSubKey, "k", "ks");
    wv3::Wv3_FuncTransferParameter& renaming = graph.AddParameter("A", "k", c.SubKeyAtA, "");
    renaming.ForwardNameId = graph.NameId("q");
    renaming.ForwardAsValue = c.AsValue;
    graph.AddParameter("B", "q", c.Expected, "q");
    graph.SwitchToCalculation();
    graph.SetDouble("S", "k", 7, true);
    graph.Step("S");
    EXPECT_EQ(graph["B"].Applied,
              (std::vector<std::pair<std::string, int32_t>>{{"q", c.Expected}}));
    EXPECT_EQ(graph["B"].Double("q"), 7);
    // The renamed value keeps the transfer's identifier.
    EXPECT_EQ(graph["B"].Transfer->LastAcceptedId, graph["A"].Transfer->LastAcceptedId);
  }
}

// A knows k only as its minimum: a value of k itself passes through A
// without being written there.
TEST_F(Wv3ParamTransfer, ANameKnownUnderAnotherPartIsPassedOnUnwritten) {
  Chain({TGraphKind::Sink, {In("kmin")}});
  G.AddParameter("A", "k", 2, "kmin");
  G.AddParameter("B", "k", 0, "k");
  G.SwitchToCalculation();
  SendValue(6);
  EXPECT_TRUE(Applied("A").empty());
  EXPECT_EQ(G["A"].Double("kmin"), 0);
  EXPECT_EQ(Applied("B").size(), 1u);
  // A name A does not know at all stops there.
  G["A"].Transfer->Clear();
  SendValue(7);
  EXPECT_EQ(Applied("B").size(), 1u);
}

TEST_F(Wv3ParamTransfer, AValueOfTheOtherKindOrSizeIsNotWritten) {
  Chain();
  G.AddParameter("A", "k", 0, "");
  G.AddParameter("B", "k", 0, "k");
  G.Add("D", TGraphKind::Sink, {In("fin"), In("k", 'I')});
  G.Add("E", TGraphKind::Sink, {In("fin"), In("k", 'M')});
  G.Link("A", "fout", "D", "fin");
  G.Link("A", "fout", "E", "fin");
  G.AddParameter("D", "k", 0, "k");  // edited since into an integer
  G.AddParameter("E", "k", 0, "k");  // a matrix parameter
  const std::vector<uint8_t> before = G["D"].Area;
  G.SwitchToCalculation();
  SendValue(9);
  EXPECT_EQ(G["D"].Area, before);
  EXPECT_EQ(Matrix("E", "k").Rows, 0);
  // Both are still told.
  EXPECT_EQ(Applied("D").size(), 1u);
  EXPECT_EQ(Applied("E").size(), 1u);
}

// A parameter that a block only passes on has no signal of its own: the
// step leaves the start of the area alone.
TEST_F(Wv3ParamTransfer, ThePassedOnParametersSignalsAreLeftAlone) {
  Chain();
  G.AddParameter("A", "k", 0, "");
  G.AddParameter("B", "k", 0, "k");
  G.AddParameter("S", "m", 0, "");  // passed on only: offsets 0
  G.SwitchToCalculation();
  G["S"].Area[0] = 1;  // the block's Start
  SendValue(1);
  EXPECT_EQ(G["S"].Area[0], 1);
  EXPECT_EQ(Applied("B").size(), 1u);
}

TEST_F(Wv3ParamTransfer, MatrixValuesGoOutWhenTheyChange) {
  G.Add("P", TGraphKind::Sink, {Out("v", 'M'), Out("vs", 'S')});
  G.Add("S", TGraphKind::Source, {Out("f"), In("k", 'M'), In("ks", 'S')});
  G.Add("B", TGraphKind::Sink, {In("fin"), In("k", 'M')});
  G.Link("P", "v", "S", "k");
  G.Link("P", "vs", "S", "ks");
  G.Link("S", "f", "B", "fin");
  G.AddParameter("S", "k", 0, "k", "ks");
  G.AddParameter("B", "k", 0, "k");
  G.SwitchToCalculation();
  wv3test::TFakeMatrix& m = Matrix("S", "k");
  auto step = [&](int32_t rows, int32_t cols, std::vector<double> data) {
    m.Rows = rows;
    m.Cols = cols;
    m.Data = std::move(data);
    Byte("S", "ks") = 1;
    G.Step("S");
    return G["B"].Applied.size();
  };
  // An empty matrix that stays empty is no change.
  EXPECT_EQ(step(0, 0, {}), 0u);
  EXPECT_EQ(step(2, 3, {1, 2, 3, 4, 5, 6}), 1u);
  EXPECT_EQ(Matrix("B", "k").Cols, 3);
  EXPECT_EQ(step(2, 3, {1, 2, 3, 4, 5, 6}), 1u);
  // The same bytes in other dimensions are a change.
  EXPECT_EQ(step(3, 2, {1, 2, 3, 4, 5, 6}), 2u);
  EXPECT_EQ(step(3, 2, {1, 2, 3, 4, 5, 7}), 3u);
  G["S"].Transfer->ResetLastValues();
  EXPECT_EQ(step(3, 2, {1, 2, 3, 4, 5, 7}), 4u);
  EXPECT_EQ(Matrix("B", "k").Data, (std::vector<double>{1, 2, 3, 4, 5, 7}));
}

TEST_F(Wv3ParamTransfer, TheMatrixCopyKeepsItsBufferOrStaysEmpty) {
  G.Add("S", TGraphKind::Sink, {In("k", 'M'), In("n", 'M')});
  void* handle = &Byte("S", "k");
  wv3test::TFakeMatrix& m = Matrix("S", "k");
  wv3::Wv3_DblMatrTempStorage cache;
  m = {2, 2, {1, 2, 3, 4}};
  EXPECT_FALSE(cache.Update(handle));
  const void* buffer = cache.Data;
  EXPECT_EQ(cache.Bytes, 32);
  // A smaller matrix reuses the buffer.
  m = {1, 2, {5, 6}};
  EXPECT_FALSE(cache.Update(handle));
  EXPECT_EQ(cache.Data, buffer);
  EXPECT_EQ(cache.Bytes, 16);
  EXPECT_TRUE(cache.Update(handle));
  // A larger one that cannot be had leaves the copy empty.
  G.AllocationsLeft = 0;
  m = {3, 3, std::vector<double>(9, 1.0)};
  EXPECT_FALSE(cache.Update(handle));
  EXPECT_TRUE(cache.IsEmpty());
  G.AllocationsLeft = -1;
  // Elements that are no doubles are never compared.
  m.Element = 'I';
  EXPECT_TRUE(cache.Update(handle));
  m.Element = 'D';
  m.ItemSize = 4;
  EXPECT_TRUE(cache.Update(handle));
  cache.Free();
  EXPECT_EQ(G.Host.LiveAllocations, 0);
}

TEST_F(Wv3ParamTransfer, ValueSetFromMemoryIsSent) {
  Chain();
  G.AddParameter("A", "k", 0, "");
  G.AddParameter("B", "k", 0, "k");
  G.SwitchToCalculation();
  double value = 8;
  wv3::Wv3_FuncTransfer& transfer = *G["S"].Transfer;
  G.Caller = "S";
  transfer.SetParameterFromMemory(G["S"].Area.data(), G.NameId("k"), 0, &value, 8);
  EXPECT_EQ(G["B"].Double("k"), 8);
  EXPECT_EQ(G["S"].Double("k"), 8);
  // An unknown key does nothing.
  transfer.SetParameterFromMemory(G["S"].Area.data(), G.NameId("zz"), 0, &value, 8);
  EXPECT_EQ(Applied("B").size(), 1u);
}

int gApplied = 0;
void ZPX_CALL CountApplied(int32_t, wv3::Wv3_FuncTransferParameter*, int32_t, void*) {
  ++gApplied;
}

// Every receiver reads a field only when the record's size covers it.
TEST_F(Wv3ParamTransfer, ShortRecordsAreReadOnlyAsFarAsTheyReach) {
  Chain();
  G.AddParameter("B", "k", 0, "k");
  G.SwitchToCalculation();
  wv3::Wv3_FuncTransfer& b = *G["B"].Transfer;
  double value = 11;
  struct Case {
    const char* What;
    size_t Size;
    int Applied;  // of two deliveries with one identifier
  } const cases[] = {
      {"no receiver variable", offsetof(wv3::Wv3_AcceptParameterData, ReceiverVarSlot), 0},
      // Without the identifier no ring check: taken every time.
      {"through the receiver variable",
       offsetof(wv3::Wv3_AcceptParameterData, ReceiverVarSlot) + 8, 2},
      {"through the queue", offsetof(wv3::Wv3_AcceptParameterData, TransferIdSlot), 2},
      {"whole", sizeof(wv3::Wv3_AcceptParameterData), 1},
  };
  int32_t id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    gApplied = 0;
    wv3::Wv3_AcceptParameterData data{};
    data.Size = static_cast<int32_t>(c.Size);
    data.NameId = G.NameId("k");
    data.Value = &value;
    data.Kind = wv3::kParamDouble;
    data.TransferId = ++id;
    b.AcceptParameter(&data, G.Handle("B"), &CountApplied, nullptr);
    b.AcceptParameter(&data, G.Handle("B"), &CountApplied, nullptr);
    EXPECT_EQ(gApplied, c.Applied);
  }
  // A check request needs the report routine's slot.
  gApplied = 0;
  wv3::Wv3_AcceptParameterData check{};
  check.Size = offsetof(wv3::Wv3_AcceptParameterData, ReportFnSlot);
  check.NameId = G.NameId("k");
  check.Kind = wv3::kParamCheck;
  check.OriginBlock = G.Handle("B");
  check.ReportFn = &wv3test::RecordGraphReport;
  check.UserData = &G;
  b.AcceptParameter(&check, G.Handle("B"), &CountApplied, nullptr);
  EXPECT_TRUE(G.Reports.empty());
  check.Size += 8;
  b.AcceptParameter(&check, G.Handle("B"), &CountApplied, nullptr);
  EXPECT_EQ(G.Reports.size(), 1u);
  EXPECT_EQ(gApplied, 0);

  // The function records: a text needs the receiving index, a queue the
  // receiver variable, the context its own slot.
  wv3::Wv3_FuncTransferContext context{};
  context.TransferId = 77;
  const char* texts[] = {"t"};
  wv3::Wv3_AcceptFunctionData offer{};
  offer.Texts = texts;
  offer.TextCount = 1;
  offer.Context = &context;
  offer.Size = offsetof(wv3::Wv3_AcceptFunctionData, ReceiverIndexSlot);
  EXPECT_EQ(wv3::TransferredTextOf(&offer), nullptr);
  offer.Size = offsetof(wv3::Wv3_AcceptFunctionData, ReceiverVarSlot);
  EXPECT_STREQ(wv3::TransferredTextOf(&offer), "t");
  wv3::Wv3_FuncTransfer queue;
  wv3::QueueFunctionCall(&queue, G.Handle("B"), &offer);
  EXPECT_TRUE(queue.FunctionQueue.Empty());
  offer.Size = offsetof(wv3::Wv3_AcceptFunctionData, ContextSlot);
  wv3::QueueFunctionCall(&queue, G.Handle("B"), &offer);
  EXPECT_EQ(queue.FunctionQueue.Count(), 1);
  EXPECT_EQ(wv3::FunctionContextOf(&offer), nullptr);
  offer.Size = sizeof offer;
  EXPECT_EQ(wv3::FunctionContextOf(&offer), &context);
  queue.FunctionQueue.Clear();

  wv3::Wv3_CheckParamTransferData phase{};
  phase.Size = offsetof(wv3::Wv3_CheckParamTransferData, ReportFnSlot);
  EXPECT_EQ(b.CheckParamTransfer(G.Handle("B"), -1, &phase), 0);
  phase.Size = sizeof phase;
  phase.Phase = 5;
  EXPECT_EQ(b.CheckParamTransfer(G.Handle("B"), -1, &phase), 1);

  const int32_t names[] = {G.NameId("k")};
  const int32_t parts[] = {0};
  int32_t results[] = {0};
  G.Link("P", "v", "B", "k");
  G.SwitchToCalculation();
  wv3::Wv3_ParamQueryData query{};
  query.Size = offsetof(wv3::Wv3_ParamQueryData, AskerSlot);
  query.Count = 1;
  query.NameIds = names;
  query.SubKeys = parts;
  query.Results = results;
  b.AnswerParameterQuery(G.Handle("B"), &query, G["B"].In);
  EXPECT_EQ(results[0], 0);
  query.Size = sizeof query;
  b.AnswerParameterQuery(G.Handle("B"), &query, G["B"].In);
  EXPECT_EQ(results[0], wv3::kParamFromUpstream);
}

TEST_F(Wv3ParamTransfer, ARecordWithoutAQueueIsDeliveredDirectly) {
  Chain();
  G.AddParameter("A", "k", 0, "");
  G.AddParameter("B", "k", 0, "k");
  G.Add("C", TGraphKind::Sink, {In("fin"), In("k")});
  G.Link("A", "fout", "C", "fin");
  G.AddParameter("C", "k", 0, "k");
  G.SwitchToCalculation();
  double value = 12;
  wv3::Wv3_AcceptParameterData data{};
  data.Size = offsetof(wv3::Wv3_AcceptParameterData, QueueSlot);
  data.NameId = G.NameId("k");
  data.Value = &value;
  data.QueueFn = &wv3::QueueParameterCall;
  data.Queue = &G["S"].Transfer->ParamQueue;
  wv3::Svc.zpxCallBlockFunction(G.Handle("A"), wv3::TransferFunctions.AcceptParameter, &data);
  EXPECT_EQ(G["B"].Double("k"), 12);
  EXPECT_EQ(G["C"].Double("k"), 12);
  EXPECT_TRUE(G["S"].Transfer->ParamQueue.Empty());
  // Called from inside A, one level deeper.
  EXPECT_EQ(G.MaxDepth(), 1);
}

// --- Where parameters come from ---

TEST_F(Wv3ParamTransfer, TheQueryClimbsToTheFunctionsOrigin) {
  Chain();
  G.AddParameter("A", "k", 0, "");
  G.AddParameter("B", "k", 0, "k");
  G.Add("Q", TGraphKind::Sink, {Out("w")});
  G.AddParameter("S", "j", 0, "");
  G.Link("Q", "w", "B", "k");
  G.SwitchToCalculation();
  const int32_t names[] = {G.NameId("k"), G.NameId("j")};
  const int32_t parts[] = {0, 0};
  int32_t results[] = {0, 0};
  wv3::Wv3_ParamQueryData query{};
  query.Size = sizeof query;
  query.FunctionId = wv3::TransferFunctions.IsParameterTransferred;
  query.Count = 2;
  query.NameIds = names;
  query.SubKeys = parts;
  query.Results = results;
  query.Asker = G.Handle("B");
  G["B"].Transfer->AnswerParameterQuery(G.Handle("B"), &query, G["B"].In);
  EXPECT_EQ(results[0], wv3::kParamWiredAtAsker);
  EXPECT_EQ(results[1], wv3::kParamUnknown);  // S passes j on but nothing feeds it
  EXPECT_EQ(G.CallsOf("IsParameterTransferredWithFunc"), (std::vector<std::string>{"A", "S"}));

  // Asked by another block, B's wired k is "from upstream".
  results[0] = 0;
  query.Asker = G.Handle("A");
  G["B"].Transfer->AnswerParameterQuery(G.Handle("B"), &query, G["B"].In);
  EXPECT_EQ(results[0], wv3::kParamFromUpstream);
  // All answered: nothing goes upstream.
  G.Calls.clear();
  results[1] = 1;
  G["B"].Transfer->AnswerParameterQuery(G.Handle("B"), &query, G["B"].In);
  EXPECT_TRUE(G.Calls.empty());
}

// B's k is wired to Q and also comes with the function from S, whose k is
// wired to P: the check names both, Q directly and S by transfer.
TEST_F(Wv3ParamTransfer, TheSourceCheckNamesEverySourceOfTheOrigin) {
  Chain({TGraphKind::Relay, {In("k")}});
  G.Add("Q", TGraphKind::Sink, {Out("w")});
  G.Add("R", TGraphKind::Sink, {Out("w")});
  G.Link("Q", "w", "B", "k");
  G.AddParameter("A", "k", 0, "k");
  G.AddParameter("B", "k", 0, "k");
  G.SwitchToCalculation();
  wv3::BroadcastCheckParamTransfer(G.Handle("B"), &G, &wv3test::RecordGraphReport);
  ASSERT_EQ(G.Reports.size(), 2u);
  EXPECT_EQ(G.Reports[0].Name, "k");
  EXPECT_EQ(G.Reports[0].Direct, 1);
  EXPECT_EQ(G.Reports[0].Block, "Q");
  EXPECT_EQ(G.Reports[1].Direct, 0);
  EXPECT_EQ(G.Reports[1].Block, "S");
  EXPECT_EQ(G.Reports[1].SubKey, 0);
  EXPECT_TRUE(G["B"].Applied.empty());  // a check writes nothing

  // A's k wired to R stops S's request; A is now the source B's k comes
  // from by transfer.
  G.Reports.clear();
  G.Link("R", "w", "A", "k");
  wv3::BroadcastCheckParamTransfer(G.Handle("B"), &G, &wv3test::RecordGraphReport);
  ASSERT_EQ(G.Reports.size(), 2u);
  EXPECT_EQ(G.Reports[0].Block, "Q");
  EXPECT_EQ(G.Reports[1].Block, "A");
  EXPECT_EQ(G.Reports[1].Direct, 0);
}

}  // namespace
