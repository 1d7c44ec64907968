/*
 * Keeps one set of data for each subsystem that holds a state graph and runs its calculation.
 * Blocks join through ForBlock and leave through RemoveBlock, which deletes the data with the last
 * of them. BuildGraph collects, numbers and connects the positions; TimeStep then advances the
 * values in the leader's variable P, passes them to the position blocks and broadcasts them to the
 * data readers. ResetCalc has to come before a calculation is started anew, since the step that
 * follows it reads the initial values. Without leader variables nothing is published and TimeStep
 * returns false.
 */
#include "chain_global_data.h"

#include <cmath>
#include <cstring>

#include "arc_geometry.h"
#include "chain_functions.h"
#include "chain_records.h"
#include "graph_numbering.h"
#include "leader_dyn_vars.h"
#include "service_table.h"
#include "square_matrix.h"

namespace stovik {

// 0 means not asked yet; FindOrCreate fetches it from the service before it makes the first entry.
int32_t ChainServiceVersion = 0;

namespace {

// Size has to be filled in before the record is passed on. Callers take a fresh record for each
// block, so one block's answer cannot carry over to the next.
TPositionRecord EmptyPositionRecord() {
  TPositionRecord record;
  std::memset(&record, 0, sizeof record);
  record.Size = static_cast<int32_t>(sizeof record);
  return record;
}

// Replaces every "$N" by `replacement`.
TStr ReplaceSumMark(const char* text, const char* mark, const char* replacement) {
  TStr source(StrNew(text));
  return TStr(StrReplace(source.Data, mark, replacement ? replacement : "", true));
}

// Answers 0 for a position and 1 for any other block. ElectLeader relies on the enumeration ending
// at the 0 and handing back that block.
int32_t ChainEnumStopAtPosition(void* block, void*) {
  return Svc.zpxCallBlockFunction(block, ChainFn.IsPosition, nullptr) == 0 ? 1 : 0;
}

void* CreateDroppingBlockList() {
  void* list = Svc.zpxBCLCreateList(nullptr, 0, 0);
  if (list) Svc.zpxSetObjectInt(list, 0, 0, 1);
  return list;
}

}  // namespace

// Built on the first call, so code that runs during static initialisation also finds a finished
// array.
TGlobalDataArray& GlobalDataArray() {
  static TGlobalDataArray array;
  return array;
}

// ------------------------------------------------------------------ lists

std::vector<void*> TSubSystemGlobalData::ListedBlocks(void* list) {
  // The caller gets a copy without null entries. Loops over it call functions of the blocks, and
  // the copy stays as it is even if such a call adds blocks to the list or removes them.
  std::vector<void*> blocks;
  if (!list) return blocks;
  int32_t count = 0;
  auto* items = static_cast<void* const*>(Svc.zpxGetObjectArray(list, 0, 0, &count));
  for (int32_t i = 0; items && i < count; ++i)
    if (items[i]) blocks.push_back(items[i]);
  return blocks;
}

void TSubSystemGlobalData::ReleaseLists() {
  // While the array is Unloading the lists are only forgotten; otherwise they are owned here and
  // deleted. In both cases the pointers end up null, so a second call does nothing.
  if (Owner && Owner->Unloading) {
    LinkedBlocks = DataReaders = nullptr;
    return;
  }
  if (LinkedBlocks) Svc.zpxDeleteObject(LinkedBlocks);
  if (DataReaders) Svc.zpxDeleteObject(DataReaders);
  LinkedBlocks = DataReaders = nullptr;
}

TSubSystemGlobalData* TGlobalDataArray::FindOrCreate(void* subsystem) {
  // The search runs on after an empty slot turns up, because the subsystem's data may sit behind
  // it. An empty slot is used before the array grows, and Index equals the place in Items, which
  // RemoveBlock checks before deleting.
  int32_t empty = -1;
  for (int32_t i = 0; i < Count; ++i) {
    if (!Items[i]) {
      empty = i;
    } else if (Data(i)->Subsystem == subsystem) {
      return Data(i);
    }
  }
  if (ChainServiceVersion == 0) ChainServiceVersion = Svc.zpxServiceVersion();
  RegisterChainFunctions();
  TSubSystemGlobalData* data;
  if (empty >= 0) {
    data = static_cast<TSubSystemGlobalData*>(CreateItem());
    Items[empty] = data;
    data->Index = empty;
  } else {
    data = static_cast<TSubSystemGlobalData*>(CreateItem());
    data->Index = Add(data);
  }
  data->Owner = this;
  data->Subsystem = subsystem;
  return data;
}

// Each successful call raises LinkedCount, even for a block that is already in the list, so each
// needs exactly one matching RemoveBlock. A block without a parent gets null and is not counted.
TSubSystemGlobalData* TGlobalDataArray::ForBlock(void* block) {
  void* parent = Svc.zpxGetParentBlock(block, nullptr);
  if (!parent) return nullptr;
  // A scheme is there again: blocks may elect and refresh.
  if (Unloading && Count == 0) Unloading = false;
  TSubSystemGlobalData* data = FindOrCreate(parent);
  if (!data->LinkedBlocks) data->LinkedBlocks = CreateDroppingBlockList();
  if (data->LinkedBlocks) Svc.zpxBCLAddBlock(data->LinkedBlocks, block, 1);
  ++data->LinkedCount;
  return data;
}

void TGlobalDataArray::RemoveBlock(void* block, TSubSystemGlobalData* data) {
  // A block without a graph was never counted in one.
  if (!block || !data || data->Owner != this) return;
  if (!Unloading && data->LinkedBlocks) Svc.zpxBCLRemoveBlock(data->LinkedBlocks, block);
  if (--data->LinkedCount > 0) return;
  // The last block of the graph left: its data goes with it, so that a
  // subsystem made later at the same address starts afresh.
  data->ReleaseLists();
  // The slot is emptied, not closed up, so the other graphs keep their Index; only empty slots at
  // the end are cut off. With A, empty, B in the array, removing B leaves a Count of 1. After this
  // the caller's pointer to the data is no longer valid.
  const int32_t index = data->Index;
  if (index >= 0 && index < Count && Items[index] == data) {
    delete data;
    Items[index] = nullptr;
  }
  while (Count > 0 && !Items[Count - 1]) --Count;
  if (Count == 0) Unloading = false;
}

// ----------------------------------------------------------------- leader

void TSubSystemGlobalData::SetLeader(void* block, TLeaderDynVars* vars) {
  // The old name is dropped in every case. Null vars means that the leader steps down, whatever
  // block was passed; otherwise the full name is copied and the service's own string is freed.
  LeaderName.Adopt(nullptr);
  LeaderVars = vars;
  if (!vars) {
    Leader = nullptr;
    return;
  }
  Leader = block;
  if (block) {
    char* name = Svc.zpxCreateFullBlockNameStringA(block, nullptr);
    LeaderName.Adopt(name ? StrNew(name) : nullptr);
    Svc.zpxFree(name);
  }
}

void TSubSystemGlobalData::ElectLeader() {
  // The position found is not entered as Leader here; it is called with BecomeLeader and takes the
  // role from there.
  void* position = Svc.zpxEnumBlocks(Subsystem, 2, 0, ChainEnumStopAtPosition, nullptr);
  if (position) {
    Svc.zpxCallBlockFunction(position, ChainFn.BecomeLeader, nullptr);
  } else {
    Leader = nullptr;
  }
}

void* TSubSystemGlobalData::FindFixedPosition(int32_t number) {
  if (number <= 0) return nullptr;
  // Positions numbered automatically are passed over even when their present number matches,
  // because BuildGraph may give them another one.
  for (void* block : ListedBlocks(LinkedBlocks)) {
    TPositionRecord record = EmptyPositionRecord();
    if (Svc.zpxCallBlockFunction(block, ChainFn.GetParams, &record) != 0 &&
        record.Automatic == 0 && record.Number == number)
      return block;
  }
  return nullptr;
}

// ------------------------------------------------------------------ graph

void TSubSystemGlobalData::BuildGraph() {
  // Counts the nodes in use. Blocks that do not answer GetParams take no slot, so the nodes lie
  // without gaps, and whatever an earlier, larger graph left behind them is deleted after the
  // loop.
  int32_t filled = 0;
  for (void* block : ListedBlocks(LinkedBlocks)) {
    TPositionRecord record = EmptyPositionRecord();
    if (Svc.zpxCallBlockFunction(block, ChainFn.GetParams, &record) == 0) continue;
    auto* node = static_cast<TNodesArrayItem*>(Nodes.ItemAt(filled++));
    node->Block = block;
    node->Automatic = record.Automatic != 0;
    node->Number = record.Number;
    node->Value = record.Value;
    node->Changed = false;
  }
  Nodes.DeleteFrom(filled);

  std::vector<TGraphNumberItem> numbers(static_cast<size_t>(filled));
  for (int32_t i = 0; i < filled; ++i) {
    const TNodesArrayItem* node = Nodes.Node(i);
    numbers[i].Automatic = node->Automatic;
    numbers[i].Number = node->Number;
    numbers[i].Value = node->Value;
  }
  // The numbering works on plain copies. The results go back into the nodes, but only blocks whose
  // entry is marked Changed are told their new number.
  MaxNumber = NumberGraphNodes(numbers.data(), filled);
  for (int32_t i = 0; i < filled; ++i) {
    TNodesArrayItem* node = Nodes.Node(i);
    node->Automatic = numbers[i].Automatic;
    node->Number = numbers[i].Number;
    node->Value = numbers[i].Value;
    if (!numbers[i].Changed) continue;
    TPositionRecord record = EmptyPositionRecord();
    record.Automatic = node->Automatic ? 1 : 0;
    record.Number = node->Number;
    Svc.zpxCallBlockFunction(node->Block, ChainFn.SetPosNumber, &record);
  }

  // Numbers start at 0, so a highest number of 3 means four states.
  const int32_t n = MaxNumber + 1;
  // Positions remembers which block held each number. A different count or a block on another
  // number means that the values in P would belong to the wrong states: if the blocks numbered 1
  // and 2 swap, Positions[1] no longer matches. TimeStep then refuses to continue a running
  // calculation.
  if (NumbersValid) {
    bool same = static_cast<int32_t>(Positions.size()) == n;
    for (int32_t i = 0; same && i < filled; ++i) {
      const TNodesArrayItem* node = Nodes.Node(i);
      if (node->Number >= 0 && node->Number < n && Positions[node->Number] != node->Block)
        same = false;
    }
    if (!same) {
      // The running calculation's numbering no longer holds until a reset.
      NumbersValid = false;
      Positions.assign(static_cast<size_t>(n), nullptr);
      for (int32_t i = 0; i < filled; ++i) {
        const TNodesArrayItem* node = Nodes.Node(i);
        if (node->Number >= 0 && node->Number < n) Positions[node->Number] = node->Block;
      }
    }
  }

  // The arcs have to come after the numbering, because they store numbers and not blocks. From is
  // taken from the node, while To is asked from the target block, which has been told of any
  // change by now.
  int32_t arcs = 0;
  for (int32_t i = 0; i < filled; ++i) {
    const TNodesArrayItem* node = Nodes.Node(i);
    void* connection = nullptr;
    for (;;) {
      ZPX_POINTDESCRIPTION point{};
      point.servSize = sizeof point;
      connection = Svc.zpxGetBlockLink(node->Block, connection, 0, 1, &point);
      if (!connection) break;
      if (point.VarType != 'H') continue;
      void *source = nullptr, *target = nullptr;
      if (!ArcEnds(connection, &source, &target) || !target) continue;
      TPositionRecord record = EmptyPositionRecord();
      if (Svc.zpxCallBlockFunction(target, ChainFn.GetParams, &record) == 0) continue;
      auto* arc = static_cast<TConnectionsArrayItem*>(Arcs.ItemAt(arcs++));
      arc->From = node->Number;
      arc->To = record.Number;
      arc->Connection = connection;
      arc->Intensity = ArcIntensity(connection);
    }
  }
  Arcs.DeleteFrom(arcs);
  PublishResults();
  GraphBuilt = true;
}

// Each linked variable is sized to the graph, filled and then notified. A flag is set only for
// what was really written, and without a flag the readers are not called.
void TSubSystemGlobalData::PublishResults() {
  if (!LeaderVars) return;
  const int32_t n = MaxNumber + 1;
  int32_t flags = 0;
  if (LeaderVars->A.Link && LeaderVars->A.Link->Data) {
    if (double* a = LeaderVars->A.Resize(n, n)) {
      std::vector<TGraphArc> arcs;
      for (int32_t i = 0; i < Arcs.Count; ++i)
        if (const TConnectionsArrayItem* arc = Arcs.Arc(i))
          arcs.push_back({arc->From, arc->To, arc->Intensity});
      for (int32_t i = 0; i < n * n; ++i) a[i] = 0;
      FillIntensityMatrix(n, arcs.data(), static_cast<int32_t>(arcs.size()), a);
      LeaderVars->A.Notify();
      flags |= kCalcDataA;
    }
  }
  if (LeaderVars->P.Link) {
    if (double* p = LeaderVars->P.Resize(1, n)) {
      for (int32_t i = 0; i < Nodes.Count; ++i) {
        const TNodesArrayItem* node = Nodes.Node(i);
        if (node->Number >= 0 && node->Number < n) p[node->Number] = node->Value;
      }
      LeaderVars->P.Notify();
      flags |= kCalcDataP;
    }
  }
  if (LeaderVars->TP.Link) {
    if (double* tp = LeaderVars->TP.Resize(1, n + 1)) {
      // TP is P with the time in front, so state k sits at index k + 1: three states give time,
      // p0, p1, p2.
      tp[0] = LeaderVars->Time();
      for (int32_t i = 0; i < Nodes.Count; ++i) {
        const TNodesArrayItem* node = Nodes.Node(i);
        if (node->Number >= 0 && node->Number < n) tp[node->Number + 1] = node->Value;
      }
      LeaderVars->TP.Notify();
      flags |= kCalcDataTP;
    }
  }
  if (LeaderVars->Calc.Link && UpdateCalcArray(NeedsInitialisation)) flags |= kCalcDataCalc;
  if (flags) BroadcastCalcData(flags);
}

// ----------------------------------------------------------------- results

void TSubSystemGlobalData::FillCalcData(void* record, int32_t flags) const {
  if (!record) return;
  // The record may come from a caller built with a smaller layout, so only Size is read at first.
  // A record that is too small is left untouched, as reading or writing all of it would run past
  // its end.
  TCalcDataRecord data;
  std::memcpy(&data.Size, record, sizeof data.Size);
  if (data.Size < static_cast<int32_t>(sizeof(TCalcDataRecord))) return;
  std::memcpy(&data, record, sizeof data);
  data.A = data.P = data.TP = data.Calc = nullptr;
  data.Flags = 0;
  if (LeaderVars) {
    data.Flags = flags;
    // Readers get the address of the leader's own data and not a copy, so the pointers must not be
    // kept beyond a later resize. What was not flagged or not linked stays null.
    auto pointer = [flags](int32_t flag, const TDynVarSlot& slot) -> void* {
      return (flags & flag) && slot.Link ? slot.Link->Data : nullptr;
    };
    data.A = pointer(kCalcDataA, LeaderVars->A);
    data.P = pointer(kCalcDataP, LeaderVars->P);
    data.TP = pointer(kCalcDataTP, LeaderVars->TP);
    data.Calc = pointer(kCalcDataCalc, LeaderVars->Calc);
    // HugeDouble stands for a time that is not known. The duration needs both ends: start 2 and
    // end 5 give 3, while a missing end gives HugeDouble.
    data.TStart = (flags & kCalcDataTStart) ? Calc.TransientStart : HugeDouble;
    data.TEnd = (flags & kCalcDataTEnd) ? Calc.TransientEnd : HugeDouble;
    data.TDur = (flags & kCalcDataTDur) && Calc.TransientStart != HugeDouble &&
                        Calc.TransientEnd != HugeDouble
                    ? Calc.TransientEnd - Calc.TransientStart
                    : HugeDouble;
  }
  std::memcpy(record, &data, sizeof data);
}

void TSubSystemGlobalData::BroadcastCalcData(int32_t flags) {
  if (!LeaderVars || flags == 0) return;
  const std::vector<void*> readers = ListedBlocks(DataReaders);
  if (readers.empty()) return;
  // One record serves all readers in turn, so a change made to it by one reader would be seen by
  // the next.
  TCalcDataRecord record;
  std::memset(&record, 0, sizeof record);
  record.Size = static_cast<int32_t>(sizeof record);
  FillCalcData(&record, flags);
  for (void* reader : readers) Svc.zpxCallBlockFunction(reader, ChainFn.CalcDataUpdate, &record);
}

bool TSubSystemGlobalData::FillCalcArray(bool reset) {
  if (!LeaderVars) return false;
  double* calc = LeaderVars->Calc.Resize(1, 7);
  if (!calc) return false;
  // Before a calculation has produced anything, the step is shown as MaxStep, at least 1e-300, and
  // the unknown values as HugeDouble. Notifying is left to UpdateCalcArray, so that TimeStep can
  // fill the array early without announcing it.
  if (reset) {
    calc[0] = 0;
    calc[1] = Calc.MaxStep > 1e-300 ? Calc.MaxStep : 1e-300;
    for (int i = 2; i < 7; ++i) calc[i] = HugeDouble;
  } else {
    const double values[7] = {LeaderVars->Time(), Calc.UsedStep,       Calc.ErrorRate,
                              Calc.Speed,         Calc.TransientStart, Calc.TransientEnd,
                              Calc.Accel};
    std::memcpy(calc, values, sizeof values);
  }
  return true;
}

bool TSubSystemGlobalData::UpdateCalcArray(bool reset) {
  if (!FillCalcArray(reset)) return false;
  LeaderVars->Calc.Notify();
  return true;
}

void TSubSystemGlobalData::ResetCalc() {
  // With LastTime at 0, a TimeStep at time 0 returns without calculating. The first one at a later
  // time, say 0.1, reads the initial values and advances from 0 to 0.1.
  NeedsInitialisation = true;
  LastTime = 0;
  StateCount = -1;
  Calc.Prepare(-1, nullptr);
  NumbersValid = true;
  StepFailureReported = false;
}

void TSubSystemGlobalData::SetCurrentValue(int32_t number, double value) {
  // Values can be set from outside only until the first step; after that they belong to the
  // integration. State 2 goes to p[2] and tp[3], and a number beyond the present size of a
  // variable is not written to it.
  if (!NeedsInitialisation) return;
  for (int32_t i = 0; i < Nodes.Count; ++i)
    if (Nodes.Node(i)->Number == number) Nodes.Node(i)->Value = value;
  if (!LeaderVars || number < 0) return;
  int32_t flags = 0, rows = 0, cols = 0;
  if (double* p = LeaderVars->P.Matrix(&rows, &cols); p && number < rows * cols) {
    p[number] = value;
    LeaderVars->P.Notify();
    flags = kCalcDataP;
  }
  if (double* tp = LeaderVars->TP.Matrix(&rows, &cols); tp && number + 1 < rows * cols) {
    tp[number + 1] = value;
    LeaderVars->TP.Notify();
    flags |= kCalcDataTP;
  }
  if (flags) BroadcastCalcData(flags);
}

bool TSubSystemGlobalData::CheckSum(const double* values, int32_t count, const char* message,
                                    bool reset) {
  // True means that the sum is wrong, so callers stop on true. With the check switched off the
  // answer is false, and without values the present content of P is summed.
  if (!Calc.StartNormCheck) return false;
  long double sum = 0;
  if (!values || count < 1) {
    if (!LeaderVars) return false;
    values = LeaderVars->P.Matrix(nullptr, nullptr);
    int32_t rows = 0, cols = 0;
    LeaderVars->P.Matrix(&rows, &cols);
    count = rows * cols;
    if (!values) return false;
  }
  for (int32_t i = 0; i < count; ++i) sum += values[i];
  // Written so that a NaN sum fails the comparison and counts as wrong. With a NormalSum of 1, the
  // values 0.5 and 0.4 miss it by 0.1 and are reported. Without a message the caller just gets the
  // answer and the user sees nothing.
  if (std::abs(static_cast<double>(sum) - Calc.NormalSum) <= 1e-7) return false;
  if (!message) return true;
  char* normal = Svc.zpxDtoAA(Calc.NormalSum, -1, nullptr);
  char* actual = Svc.zpxDtoAA(static_cast<double>(sum), -1, nullptr);
  TStr text = ReplaceSumMark(message, "$N", normal);
  text = ReplaceSumMark(text.Text(), "$V", actual);
  Svc.zpxFree(normal);
  Svc.zpxFree(actual);
  Svc.zpxOpenSystemWindow(Subsystem);
  Svc.zpxExecuteCommandA(5, 0, nullptr, nullptr);
  if (reset) Svc.zpxExecuteCommandA(7, 0, nullptr, nullptr);
  Svc.zpxExecuteCommandA(4, 48, text.Text(), "Ошибка");
  return true;
}

// ------------------------------------------------------------------- step

bool TSubSystemGlobalData::TimeStep() {
  // StateCount stays at -1 until the variables have proved usable, so a step that gives up early
  // does not leave an old count behind.
  StateCount = -1;
  if (!LeaderVars || !LeaderVars->HasTime()) return false;
  // Keeps the integrator while the method stays, follows a changed one.
  Calc.EnsureIntegrator();
  int32_t rows = 0, cols = 0;
  double* p = LeaderVars->P.Matrix(&rows, &cols);
  // The count has to be taken now, because rows and cols are used again for A. A must be square
  // with one row for each value in P; three states need a 3 by 3 matrix.
  const int32_t count = p ? rows * cols : 0;
  const double* a = LeaderVars->A.Matrix(&rows, &cols);
  if (!a || rows != count || cols != count || count <= 0) return false;
  StateCount = count;
  // Sets the reset values without notifying. The figures of this step and the notice follow
  // through UpdateCalcArray(false) once the step is done.
  const bool calcArrayReady = FillCalcArray(true);

  const double t = LeaderVars->Time();
  // A repeated call for the same time is a success with nothing to do. A time that went back is
  // refused: after a step to 2, a call with 1 returns false until ResetCalc puts LastTime back to
  // 0.
  if (t == LastTime) return true;
  if (t - LastTime < 1e-300) return false;
  const double previous = LastTime;
  LastTime = t;

  int32_t flags = kCalcDataP;
  // The first step ignores what P holds and takes InitialValue from each position block, then
  // checks the sum before anything is integrated. The flags for the transient times are added so
  // that readers also drop the times of an earlier run.
  if (NeedsInitialisation) {
    for (int32_t i = 0; i < Nodes.Count; ++i) {
      TNodesArrayItem* node = Nodes.Node(i);
      if (node->Number < 0 || node->Number >= count) continue;
      TPositionRecord record = EmptyPositionRecord();
      if (Svc.zpxCallBlockFunction(node->Block, ChainFn.GetParams, &record) == 0) continue;
      node->Value = record.InitialValue;
      p[node->Number] = record.InitialValue;
    }
    if (CheckSum(p, count,
                 "Сумма начальных значений состояний не равна $N. Проверьте настройки блоков.",
                 true))
      return false;
    Calc.Prepare(count, p);
    NeedsInitialisation = false;
    NumbersValid = true;
    flags = kCalcDataP | kCalcDataTStart | kCalcDataTEnd | kCalcDataTDur;
  } else if (!NumbersValid) {
    Svc.zpxMessageBoxA("Номера состояний изменились, необходимо сбросить расчет и начать его заново",
                       nullptr, 48);
    return false;
  }

  bool failed = false;
  // A null result ends the calculation, whereas failed alone does not: the result is still used
  // and the user is warned once.
  const double* result = Calc.Advance(previous, t, p, TZPXSquareMatrix(count, a), &failed);
  if (!result) {
    Svc.zpxStopCalc();
    Svc.zpxMessageBoxA("Внутренняя ошибка Calc.TimeStep", nullptr, 48);
    return false;
  }
  if (failed && !StepFailureReported) {
    // The values are kept, but the user learns once per calculation that
    // a step missed its accuracy or gave invalid values.
    StepFailureReported = true;
    Svc.zpxExecuteCommandA(4, 48,
                           "Шаг интегрирования графа состояний не достиг заданной точности или "
                           "дал недопустимые значения. Проверьте настройки интегрирования.",
                           "Предупреждение");
  }
  if (Calc.StartChanged) flags |= kCalcDataTStart;
  if (Calc.EndChanged1) flags |= kCalcDataTEnd;
  if (Calc.EndChanged2) flags |= kCalcDataTDur;

  // p itself was handed to Advance, and memmove stays correct even if the result overlaps it.
  std::memmove(p, result, sizeof(double) * static_cast<size_t>(count));
  LeaderVars->P.Notify();
  if (double* tp = LeaderVars->TP.Matrix(&rows, &cols); tp && rows * cols > count) {
    tp[0] = t;
    std::memcpy(tp + 1, p, sizeof(double) * static_cast<size_t>(count));
    LeaderVars->TP.Notify();
    flags |= kCalcDataTP;
  }
  for (int32_t i = 0; i < Nodes.Count; ++i) {
    TNodesArrayItem* node = Nodes.Node(i);
    if (node->Number < 0 || node->Number >= count) continue;
    node->Value = p[node->Number];
    TPositionRecord record = EmptyPositionRecord();
    record.Value = node->Value;
    Svc.zpxCallBlockFunction(node->Block, ChainFn.SetCurrentValue, &record);
  }
  if (calcArrayReady && UpdateCalcArray(false)) flags |= kCalcDataCalc;

  if (LeaderVars->RingBuffers.Link && LeaderVars->RingBuffers.Link->Data) {
    // Each state takes two rows, the times and below them the values. Resizing adds 100 spare
    // columns so that growing buffers do not force it at every step: three states with a longest
    // buffer of 40 entries give 6 rows and 140 columns.
    int32_t r = 0, c = 0;
    LeaderVars->RingBuffers.Matrix(&r, &c);
    int32_t longest = 0;
    for (int32_t i = 0; i < Calc.RingBuffers.Count; ++i)
      if (Calc.RingBuffers.Items[i] && Calc.RingBuffers.Buffer(i)->Count > longest)
        longest = Calc.RingBuffers.Buffer(i)->Count;
    double* ring = nullptr;
    if (c < longest || r != 2 * count) {
      c = longest + 100;
      r = 2 * count;
      ring = LeaderVars->RingBuffers.Resize(r, c);
    } else {
      ring = LeaderVars->RingBuffers.Matrix(nullptr, nullptr);
    }
    if (ring) {
      for (int32_t i = 0; i < Calc.RingBuffers.Count && 2 * i + 1 < 2 * count; ++i) {
        const TRingBuffer* buffer = Calc.RingBuffers.Buffer(i);
        // Rows lie one after another, so with 140 columns the times of state 1 start at 280 and
        // its values at 420. Columns beyond a buffer's entries hold HugeDouble, which also wipes
        // what an earlier step left there.
        double* times = ring + static_cast<size_t>(2 * i) * c;
        double* values = times + c;
        const int32_t entries = buffer ? buffer->Count : 0;
        for (int32_t k = 0; k < c; ++k) {
          times[k] = k < entries ? buffer->TimeAt(k) : HugeDouble;
          values[k] = k < entries ? buffer->ValueAt(k) : HugeDouble;
        }
      }
      LeaderVars->RingBuffers.Notify();
    }
  }
  // Sent last, when P, TP and Calc all belong to the same step, because the readers look straight
  // into these variables.
  BroadcastCalcData(flags);
  return true;
}

// ---------------------------------------------------------------- settings

void TSubSystemGlobalData::ApplyEditedSettings(bool withFlag) {
  if (!Leader) return;
  // Both have to be read before CopySettingsFrom overwrites them; they decide below whether the
  // arcs are aligned.
  const int32_t oldShape = Draw.ArcShape();
  const bool oldAdjust = AdjustArcs;
  // Saving is raised just while the settings are copied and the leader's variables recreated.
  Saving = true;
  void* group = Svc.zpxMUOCreate();
  Svc.zpxMUOBlockOp(group, 2, Leader, 0);
  CopySettingsFrom(Edited);
  if (LeaderVars) LeaderVars->Recreate(this);
  Svc.zpxMUOBlockOp(group, 3, nullptr, 0);
  Saving = false;
  Svc.zpxMUOBlockOp(group, withFlag ? 15 : 16, nullptr, withFlag ? 1 : 0);
  // Arcs are moved only when adjusting is on and either the shape changed or adjusting was just
  // switched on. The moves go into the group made above, since AlignConnEnds creates one only when
  // it gets none, and so the group may be deleted only afterwards.
  if (AdjustArcs && (Draw.ArcShape() != oldShape || !oldAdjust))
    AlignSystemConns(Subsystem, ChainFn.GetShape, true, &group);
  Svc.zpxMUOBlockOp(group, 0, nullptr, 0);
  Svc.zpxDeleteObject(group);
  EditedFlag = false;
  // The blocks are told last, so that those asking for the settings in reply find the new ones in
  // place.
  Svc.zpxCallBlockFunction(Leader, ChainFn.DynamicNamesChange, nullptr);
  Svc.zpxInvalidateSystemWindows(Subsystem, 0);
  Svc.zpxBroadcastFunctionCallsEx(Subsystem, ChainFn.GlobalDataChanged, nullptr, 0);
  Svc.zpxSetSysModifiedFlag(Subsystem, 1);
}

}  // namespace stovik
