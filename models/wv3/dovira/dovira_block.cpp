// The model of the DovIra block: the cycle protocol with the scheme around
// the search, the restart triggers, the variable check, the saved settings
// and the connection-switch control that keeps the scheme's switchers
// quiet while a search runs.

#include <time.h>

#include <QString>
#include <cstring>

#include "block_help.h"
#include "block_helpers.h"
#include "dovira/dovira_data.h"
#include "function_blocks/block_var_access.h"
#include "library_exports.h"
#include "library_messages.h"
#include "library_state.h"
#include "service_table.h"

namespace wv3 {

// The order of these lines is a contract: kDovIraSignature spells the same variables in the same
// order, and the functions below reach them by index. A variable that is added, moved or retyped
// has to change in both strings and in the dv indices together.
const char kDovIraDeclaration[] =
    "signal name \"_Start\" in run default 1\n"
    "signal name \"Ready\" out default 0\n"
    "logical name \"ParamReady\" default 0\n"
    "matrix double oneindex name \"P\" out menu default \"[ ] ?\"\n"
    "signal name \"DiapArrayChg\" default 1\n"
    "matrix double oneindex name \"Pmin\" in run default \"[ ] ?\"\n"
    "matrix double oneindex name \"Pmax\" in run default \"[ ] ?\"\n"
    "matrix double oneindex name \"Pstep\" in run default \"[ ] ?\"\n"
    "matrix double oneindex name \"Pendstep\" in run default \"[ ] ?\"\n"
    "signal name \"CritReady\" in menu run default 0\n"
    "double name \"Crit\" in menu run default \"0\"\n"
    "signal name \"CritChg\" default 0\n"
    "signal name \"_Restart\" default 1\n"
    "int name \"stage\" out default 0\n"
    "int name \"substage\" out default 0\n"
    "double name \"debug\" out default \"0\"\n"
    "signal name \"Go\" out menu default 0\n"
    "matrix double name \"Max\" out menu default \"[ ] ?\"\n"
    "logical name \"MaxReady\" default 0\n"
    "matrix double name \"Arg1Max\" out menu default \"[ ] ?\"\n"
    "int name \"Arg1Index\" out default -1\n"
    "matrix double name \"Arg2Max\" out menu default \"[ ] 0\"\n"
    "int name \"Arg2Index\" out default \"-1\"\n"
    "matrix matrix double oneindex name \"ArgArg\" out menu default \"[ ] [ ] ?\"\n"
    "double name \"Progress\" out menu default \"0\"\n"
    "matrix logical oneindex name \"FlagArg\" in run default \"[ ] 0\"\n"
    "matrix double name \"PMatr\" in run default \"[ ] ?\"\n"
    "signal name \"PMatrChg\" default 0\n"
    "logical name \"Complete\" out menu default 0\n"
    "logical name \"Error\" out default 0\n"
    "signal name \"Finished\" out menu default 0\n"
    "matrix logical oneindex name \"Enabled\" in menu run default \"[ ] 0\"\n"
    "signal name \"Enabled_chg\" default 1\n"
    "matrix double oneindex name \"A\" in run default \"[ ] 0\"\n"
    "signal name \"A_chg\" default 1\n"
    "matrix matrix double oneindex name \"F\" in run default \"[ ] [ ] 0\"\n"
    "signal name \"F_chg\" default 1\n"
    "matrix matrix double oneindex name \"FS\" default \"[ ] [ ] 0\"\n"
    "matrix double oneindex name \"A_old\" default \"[ ] 0\"\n"
    "signal name \"Start\" in menu run default 0\n"
    "matrix double oneindex name \"MaxSoFar\" out default \"[ ] ?\"\n"
    "matrix double name \"Surface\" out default \"[ ] ?\"\n"
    "signal name \"SurfaceReady\" default 0\n"
    "signal name \"Started\" out default 0\n"
    "double name \"Time\" out default \"0\"\n"
    "signal name \"Restart\" in run default 0\n"
    "short name \"AuxIn\" in hide default 0\n"
    "short name \"AuxOut\" out hide default 0\n"
    ;

// Ties data variables to the signals RunCycle tests. The four range arrays and FlagArg share
// DiapArrayChg, so one signal covers a change in any of the five, while PMatr, A and F have
// signals of their own.
const char kDovIraControlPairs[] =
    "var \"P\" ctrl \"ParamReady\"\n"
    "var \"Pmin\" ctrl \"DiapArrayChg\"\n"
    "var \"Pmax\" ctrl \"DiapArrayChg\"\n"
    "var \"Pstep\" ctrl \"DiapArrayChg\"\n"
    "var \"Pendstep\" ctrl \"DiapArrayChg\"\n"
    "var \"Crit\" ctrl \"CritChg\"\n"
    "var \"Max\" ctrl \"MaxReady\"\n"
    "var \"Arg1Max\" ctrl \"MaxReady\"\n"
    "var \"Arg1Index\" ctrl \"MaxReady\"\n"
    "var \"Arg2Max\" ctrl \"MaxReady\"\n"
    "var \"Arg2Index\" ctrl \"MaxReady\"\n"
    "var \"ArgArg\" ctrl \"MaxReady\"\n"
    "var \"FlagArg\" ctrl \"DiapArrayChg\"\n"
    "var \"PMatr\" ctrl \"PMatrChg\"\n"
    "var \"Enabled\" ctrl \"Enabled_chg\"\n"
    "var \"A\" ctrl \"A_chg\"\n"
    "var \"F\" ctrl \"F_chg\"\n"
    "var \"Surface\" ctrl \"SurfaceReady\"\n";

const char kDovIraSignature[] =
    "{SSLMDSMDMDMDMDSDSSIIDSMDLMDIMDIMMDDMLMDSLLSMLSMDSMMDSMMDMDSMDMDSSDSHH";

namespace {
constexpr uint32_t kConnChangeControlFlag = 0x8000;

// ---- the block's variables ----

bool GetFlag(void* block, int32_t var) {
  // A variable that cannot be reached reads as false, and the setters below do nothing for one, so
  // callers need no check of their own.
  const char* b = BlockVarBytes(block, var, 1);
  return b && *b != 0;
}
void SetFlag(void* block, int32_t var, bool on) {
  if (char* b = BlockVarBytes(block, var, 1)) *b = on ? 1 : 0;
}
double GetDouble(void* block, int32_t var, double otherwise) {
  const char* b = BlockVarBytes(block, var, 8);
  double v = otherwise;
  if (b) std::memcpy(&v, b, 8);
  return v;
}
void SetDouble(void* block, int32_t var, double v) {
  if (char* b = BlockVarBytes(block, var, 8)) std::memcpy(b, &v, 8);
}
void SetInt(void* block, int32_t var, int32_t v) {
  if (char* b = BlockVarBytes(block, var, 4)) std::memcpy(b, &v, 4);
}

// The address of the matrix cell inside the block's data serves as the handle for the matrix
// services; it can be null.
void* MatrixOf(void* block, int32_t var) { return BlockVarBytes(block, var, ZPX_VSZ_M); }

// The elements of a matrix as doubles (logical elements as 0 or 1);
// false when the matrix cannot be read.
bool ReadMatrix(void* handle, int32_t* rows, int32_t* cols, std::vector<double>* cells) {
  // The outputs are emptied before any check, so a failed read leaves a 0 x 0 result and not the
  // cells of an earlier call.
  cells->clear();
  *rows = *cols = 0;
  if (!handle) return false;
  ZPX_ARRAYACCESSDATA a{};
  if (!Svc.zpxGetVarArrayAccessData(handle, &a)) return false;
  // An empty matrix is a successful read with no cells; only a missing handle, a refused access or
  // an element size other than 8 or 1 gives false.
  if (!a.Data || a.Rows <= 0 || a.Cols <= 0) return true;
  const size_t count = static_cast<size_t>(a.Rows) * a.Cols;
  const auto* bytes = static_cast<const unsigned char*>(a.Data);
  if (a.ItemSize == 8) {
    cells->resize(count);
    std::memcpy(cells->data(), bytes, count * 8);
  } else if (a.ItemSize == 1) {
    for (size_t i = 0; i < count; ++i) cells->push_back(bytes[i] ? 1.0 : 0.0);
  } else {
    return false;
  }
  *rows = a.Rows;
  *cols = a.Cols;
  return true;
}

bool WriteMatrix(void* handle, const TDovIraMatrix& m) {
  if (!handle) return false;
  ZPX_ARRAYACCESSDATA a{};
  if (!Svc.zpxResizeVarArray(handle, m.Rows, m.Cols, 0, &a)) return false;
  // With no elements there is nothing to copy, so the checks of the data pointer and item size
  // below are left out.
  if (m.Rows * m.Cols == 0) return true;
  // The copy goes straight into the program's memory, so the shape and the 8-byte item size are
  // confirmed first. It takes its length from Cells, which must therefore hold exactly Rows * Cols
  // numbers.
  if (!a.Data || a.ItemSize != 8 || a.Rows != m.Rows || a.Cols != m.Cols) return false;
  std::memcpy(a.Data, m.Cells.data(), m.Cells.size() * 8);
  return true;
}

// `readable` is only ever lowered, so one flag set to true beforehand can collect the outcome of
// several calls. After a failure the returned list is empty.
std::vector<double> ReadElements(void* block, int32_t var, bool* readable) {
  int32_t rows = 0, cols = 0;
  std::vector<double> cells;
  if (!ReadMatrix(MatrixOf(block, var), &rows, &cols, &cells) && readable) *readable = false;
  return cells;
}

// ---- the search's view of the variables ----

void LoadPorts(void* block, TDovIraPorts& o) {
  // Only the values that come in from the block are loaded. The other ports keep what the previous
  // cycle left in them, apart from those RunCycle sets itself.
  o.Start_ = GetFlag(block, dvStart_);
  o.CritReady = GetFlag(block, dvCritReady);
  o.CritChg = GetFlag(block, dvCritChg);
  o.Crit = GetDouble(block, dvCrit, Library.HugeDouble);
}

// Writes the scalars on every call but a matrix only when it is marked Changed, which spares the
// resize and copy in cycles that bring no new data.
void StorePorts(void* block, TDovIraPorts& o) {
  SetFlag(block, dvStart_, o.Start_);
  SetFlag(block, dvReady, o.Ready);
  SetFlag(block, dvParamReady, o.ParamReady);
  SetFlag(block, dvGo, o.Go);
  SetFlag(block, dvCritReady, o.CritReady);
  SetFlag(block, dvCritChg, o.CritChg);
  SetFlag(block, dvMaxReady, o.MaxReady);
  SetFlag(block, dvSurfaceReady, o.SurfaceReady);
  SetFlag(block, dvFinished, o.Finished);
  SetFlag(block, dvComplete, o.Complete);
  SetFlag(block, dvError, o.Error);
  SetDouble(block, dvCrit, o.Crit);
  SetInt(block, dvStage, o.Stage);
  SetInt(block, dvSubstage, o.SubStage);
  SetInt(block, dvArg1Index, o.Arg1Index);
  SetInt(block, dvArg2Index, o.Arg2Index);
  SetDouble(block, dvDebug, o.Debug);
  SetDouble(block, dvProgress, o.Progress);
  SetDouble(block, dvTime, o.Time);
  const std::pair<TDovIraMatrix*, int32_t> matrices[] = {
      {&o.P, dvP}, {&o.Max, dvMax}, {&o.MaxSoFar, dvMaxSoFar}, {&o.Arg1Max, dvArg1Max},
      {&o.Arg2Max, dvArg2Max}, {&o.Surface, dvSurface}};
  for (const auto& [m, var] : matrices) {
    if (!m->Changed) continue;
    m->Changed = false;
    WriteMatrix(MatrixOf(block, var), *m);
  }
  if (o.ArgArgChanged) {
    o.ArgArgChanged = false;
    void* outer = MatrixOf(block, dvArgArg);
    const int32_t count = static_cast<int32_t>(o.ArgArg.size());
    // ArgArg is a matrix of matrices: the outer one becomes one row with a cell per argument, and
    // each cell's address is then the handle of an inner matrix. Three arguments give a 1 x 3
    // outer matrix, none gives 0 x 0. The inner addresses are fetched after the resize, since it
    // may move the cells.
    if (outer && Svc.zpxResizeVarArray(outer, count ? 1 : 0, count, 1, nullptr)) {
      for (int32_t j = 0; j < count; ++j) {
        int32_t size = 0;
        void* inner = Svc.zpxGetVarArrayItemAddr(outer, j, 1, &size);
        if (inner) WriteMatrix(inner, o.ArgArg[j]);
      }
    }
  }
}

// The empty marker of an F element: 2 x 2 doubles, all missing.
bool IsEmptyMarker(void* handle) {
  int32_t rows = 0, cols = 0;
  std::vector<double> cells;
  if (!ReadMatrix(handle, &rows, &cols, &cells) || rows != 2 || cols != 2) return false;
  // An exact comparison is enough, because MakeEmptyMarker writes this very value. A real 2 x 2
  // element with all values missing cannot be told from the marker and counts as no data.
  for (double v : cells)
    if (v != Library.HugeDouble) return false;
  return true;
}
void MakeEmptyMarker(void* handle) {
  TDovIraMatrix m;
  m.Assign(2, 2, Library.HugeDouble);
  WriteMatrix(handle, m);
}
// Compares the bytes, not the numbers: 0.0 and -0.0 differ, while equal NaN patterns match. Two
// empty matrices of the same shape are the same; a matrix that cannot be read or does not hold
// doubles is reported as different.
bool SameDoubleMatrix(void* a, void* b) {
  ZPX_ARRAYACCESSDATA x{}, y{};
  if (!Svc.zpxGetVarArrayAccessData(a, &x) || !Svc.zpxGetVarArrayAccessData(b, &y)) return false;
  if (x.ItemSize != 8 || y.ItemSize != 8 || x.Rows != y.Rows || x.Cols != y.Cols) return false;
  const size_t bytes = static_cast<size_t>(x.Rows) * x.Cols * 8;
  return bytes == 0 || (x.Data && y.Data && std::memcmp(x.Data, y.Data, bytes) == 0);
}
int32_t ElementCount(void* handle) {
  int32_t rows = 0, cols = 0;
  if (!handle || !Svc.zpxGetVarArrayParams(handle, &rows, &cols)) return 0;
  return rows * cols;
}

TDovIraData* Record(ZPX_BLOCKDATA* bd) {
  return bd ? static_cast<TDovIraData*>(bd->BlockData) : nullptr;
}

// A stop of the search after a fatal problem of the block itself.
void BlockOutOfMemory(TDovIraData& data, int32_t code) {
  data.Search.Reset();
  data.Search.ClearOutputs();
  data.Search.SetStageIdle();
  data.Host.StopCalc();
  const std::string text = "Out of memory in DovIra model (" + std::to_string(code) + ")";
  data.Host.ShowError(text.c_str());
}

// Step 5 of the cycle: the F trigger. True when it asks for a restart.
bool TakeFTrigger(void* block, TDovIraData& data, bool* failed) {
  void* f = MatrixOf(block, dvF);
  void* fs = MatrixOf(block, dvFS);
  if (!f || !fs) return false;
  bool changed = false;
  const int32_t count = ElementCount(f);
  // A different number of elements counts as a change by itself, and FS is resized first so that
  // the loop finds a partner for every index.
  if (count != ElementCount(fs)) {
    if (!Svc.zpxResizeVarArray(fs, count ? 1 : 0, count, 0, nullptr)) {
      *failed = true;
      BlockOutOfMemory(data, 12);
      return false;
    }
    changed = true;
  }
  for (int32_t j = 0; j < count; ++j) {
    int32_t size = 0;
    void* fj = Svc.zpxGetVarArrayItemAddr(f, j, 1, &size);
    void* sj = Svc.zpxGetVarArrayItemAddr(fs, j, 1, &size);
    if (!fj || !sj || IsEmptyMarker(fj)) continue;
    if (!SameDoubleMatrix(fj, sj)) {
      changed = true;
      // The swap moves the new value into FS and leaves the old one in F, so the marker has to be
      // written after it; the other order would put the marker into FS.
      Svc.zpxExchangeVarArrays(fj, sj);
    }
    MakeEmptyMarker(fj);
  }
  return changed;
}

// Step 6 of the cycle: the A trigger.
bool TakeATrigger(void* block, TDovIraData& data, bool* failed) {
  bool readable = true;
  const std::vector<double> a = ReadElements(block, dvA, &readable);
  const std::vector<double> old = ReadElements(block, dvA_old, &readable);
  if (!readable || (a.size() == old.size() &&
                    (a.empty() || std::memcmp(a.data(), old.data(), a.size() * 8) == 0)))
    return false;
  TDovIraMatrix copy;
  // Assign sets the shape, one row of a.size() columns or 0 x 0, and the next line replaces the
  // filler cells with the same number of real ones, as WriteMatrix needs.
  copy.Assign(a.empty() ? 0 : 1, static_cast<int32_t>(a.size()), 0);
  copy.Cells = a;
  if (!WriteMatrix(MatrixOf(block, dvA_old), copy)) {
    *failed = true;
    BlockOutOfMemory(data, 13);
  }
  return true;
}

// One call is one step of the protocol. A restart request sets Stage to 1 and begins a delay,
// later calls count it down, then search.Start begins the search and each further call runs one
// search.Step. The order of the checks decides which request wins in a cycle.
void RunCycle(ZPX_BLOCKDATA* bd, TDovIraData& data) {
  void* block = bd->Block;
  TDovIraPorts& o = data.Ports;
  TDovIraSearch& search = data.Search;
  LoadPorts(block, o);
  o.Ready = false;
  // Keep the outputs as the block has them unless the search changes them.
  o.Go = GetFlag(block, dvGo);
  o.ParamReady = GetFlag(block, dvParamReady);
  o.Finished = false;
  // The destructor writes the ports back on every return path below. A variable that StorePorts
  // covers must therefore be changed through `o`, since a direct SetFlag on it would be
  // overwritten at the end; the others, such as the change signals, are set directly.
  struct TStore {
    void* Block;
    TDovIraPorts& Ports;
    ~TStore() { StorePorts(Block, Ports); }
  } store{block, o};

  // The input is turned into both a start command and a restart request, so it also works when the
  // settings allow a start by command only.
  if (GetFlag(block, dvRestart)) {
    SetFlag(block, dvStartCmd, true);
    SetFlag(block, dvRestart_, true);
    SetFlag(block, dvRestart, false);
  }
  // Counts the cycles between the restart and the start of the search. With a delay of 3 the next
  // two calls return here with 2 and 1 left, and the third reaches 0 and goes on to search.Start.
  // F, A and parameter signals are not looked at meanwhile and stay pending.
  if (data.Starting && search.Stage != 0) {
    --data.StartDelay;
    search.CritWaiting = false;
    if (data.StartDelay > 0) {
      o.Start_ = true;
      o.Go = o.ParamReady = false;
      return;
    }
  }
  SetFlag(block, dvEnabled_chg, false);
  {
    bool readable = true;
    // A single zero element holds the block for this cycle. The F, A and parameter signals are
    // left raised and are handled once all elements are nonzero; an empty matrix holds nothing
    // back.
    for (double e : ReadElements(block, dvEnabled, &readable))
      if (e == 0) return;
  }
  bool failed = false;
  if (GetFlag(block, dvF_chg)) {
    SetFlag(block, dvF_chg, false);
    if (TakeFTrigger(block, data, &failed)) SetFlag(block, dvRestart_, true);
    if (failed) return;
  }
  if (GetFlag(block, dvA_chg)) {
    SetFlag(block, dvA_chg, false);
    if (TakeATrigger(block, data, &failed)) SetFlag(block, dvRestart_, true);
    if (failed) return;
  }
  bool reread = false;
  // A signal alone does not restart the search: the parameters are built again and must differ
  // from the last ones taken. `reread` remembers that the inputs were sent, for the answer of an
  // idle block below.
  if (GetFlag(block, dvDiapArrayChg) || GetFlag(block, dvPMatrChg)) {
    reread = true;
    TDovIraDataParameters params = BuildDovIraParams(block, data);
    if (!(params == data.InputParams)) {
      SetFlag(block, dvRestart_, true);
      data.InputParams.CopyFrom(params);
    }
    SetFlag(block, dvDiapArrayChg, false);
    SetFlag(block, dvPMatrChg, false);
  }
  // In command-only mode an idle block stops here until the start command comes, and a restart
  // request waits in its variable until then. In the other cases the command is dropped, so it
  // cannot start a second search later.
  if (!data.Settings.ByCommandOnly || search.Stage != 0) {
    SetFlag(block, dvStartCmd, false);
  } else {
    if (!GetFlag(block, dvStartCmd)) return;
    SetFlag(block, dvStartCmd, false);
  }
  if (GetFlag(block, dvRestart_)) {
    SetFlag(block, dvRestart_, false);
    o.CritReady = false;
    search.CritWaiting = false;
    o.Go = o.ParamReady = false;
    // Starting together with a nonzero Stage is what makes the countdown at the top of the next
    // call run.
    data.Starting = true;
    // The automatic delay takes the block count of the previous start (10
    // before the first one after loading); the search counts the scheme's
    // blocks again as it starts.
    data.StartDelay = data.Settings.CritReadyAuto ? search.SchemeBlockCount + 5
                                                  : data.Settings.CritReadyCycles;
    SetFlag(block, dvPMatrChg, false);
    SetFlag(block, dvDiapArrayChg, false);
    search.Stage = 1;
    o.Start_ = true;
    SetFlag(block, dvStarted, true);
    // The clock starts with the request, so Time includes the delay before the search begins.
    search.StartTick = data.Host.TickMs();
    o.Time = 0;
    return;
  }
  if (search.Stage == 0) {
    // An idle block that was sent its parameters again, with no difference in them, answers with
    // Finished, so a scheme waiting for a result is not left without one.
    o.Finished = reread;
    o.Ready = true;
    return;
  }
  if (data.Starting) {
    SetFlag(block, dvRestart_, false);
    o.CritReady = false;
    data.Starting = false;
    search.CritWaiting = false;
    // Handed over before Start, so that Start already works with the current state of the Surface
    // link.
    search.SurfaceConnected = data.SurfaceConnected;
    if (search.Start(BuildDovIraParams(block, data))) {
      // The parameters have just been read for this start, so signals still raised must not make
      // the next cycle read them again.
      SetFlag(block, dvPMatrChg, false);
      SetFlag(block, dvDiapArrayChg, false);
      o.Ready = o.Go = o.ParamReady = true;
      o.Time = (data.Host.TickMs() - search.StartTick) * 0.001;
    }
    return;
  }
  // False from Step is handled as an unknown stage: the calculation is stopped and the search made
  // idle before the message box appears.
  if (!search.Step()) {
    data.Host.StopCalc();
    search.Reset();
    search.ClearOutputs();
    search.SetStageIdle();
    const QString text = QStringLiteral(
        "Внутренняя ошибка максимизатора - неизвестный режим работы\nInternal error: unknown "
        "work mode");
    Svc.zpxMessageBoxW(reinterpret_cast<const ZPX_WCHAR*>(text.utf16()), bd->BlockNameW, 16);
    return;
  }
  // After completion or an error, Progress and Time are no longer updated here and keep their last
  // values.
  if (!o.Complete && !o.Error) {
    search.UpdateProgress();
    if (search.Stage != 0) o.Time = (data.Host.TickMs() - search.StartTick) * 0.001;
  }
}

// Gives 0 when the structure fits or has been put right, 1 when a check with a wrong structure
// arrives during the change itself, and 2 when the change failed.
int32_t CheckVars(ZPX_BLOCKDATA* bd, TDovIraData& data, const char* present) {
  const size_t n = std::strlen(kDovIraSignature);
  // Only the length of the signature is compared, so variables added after the declared ones are
  // accepted. A null string counts as a mismatch.
  if (present && std::strncmp(present, kDovIraSignature, n) == 0) return 0;
  if (data.ChangingVars) {
    const QString text = QStringLiteral(
        "Внешний максимизатор: ошибка программного изменения переменных\nExternal maximizer: "
        "error in programmatic variables' change");
    Svc.zpxMessageBoxW(reinterpret_cast<const ZPX_WCHAR*>(text.utf16()), bd->BlockNameW, 16);
    return 1;
  }
  data.ChangingVars = true;
  int32_t applied = 0;
  try {
    applied = ApplyVarStructure(bd->Block, kDovIraDeclaration, kDovIraControlPairs);
  } catch (...) {
    // An exception is turned into a failed change, so ChangingVars is lowered in any case and
    // later checks are not refused.
    applied = 0;
  }
  data.ChangingVars = false;
  return applied ? 0 : 2;
}

void AskWatcher(ZPX_BLOCKDATA* bd, TDovIraData& data, const ZPX_BFM_CONNCHGASKDATA* ask) {
  if (!ask || !ask->Object) return;
  // The block's own outputs P and Go change with every point: no watcher.
  if (ask->VarNum == dvP || ask->VarNum == dvGo) return;
  // An ask that arrives while the copies are being made is ignored; it would add to Watchers while
  // `w` still refers to an element of it.
  if (data.WatchersBusy) return;
  data.WatchersBusy = true;
  try {
    data.Watchers.emplace_back();
    TConnSwitcherOutWatcher& w = data.Watchers.back();
    w.Watcher = ask->Object;
    // Lists the inputs that can set off a new search, each with a number of its own for the copy.
    // In command-only mode the parameter inputs are replaced by the start command, because a
    // parameter change then waits for that command anyway.
    std::vector<std::pair<int32_t, int32_t>> pairs = {{1, dvRestart}, {2, dvEnabled}};
    if (data.Settings.ByCommandOnly) {
      pairs.emplace_back(3, dvStartCmd);
    } else {
      pairs.insert(pairs.end(), {{3, dvPmin}, {4, dvPmax}, {5, dvPstep}, {6, dvPendstep},
                                 {7, dvFlagArg}, {8, dvPMatr}});
    }
    for (const auto& [id, var] : pairs)
      if (void* copy = Svc.zpxCWCreateCopyA(bd->Block, nullptr, var, id, 1, ask->Object))
        w.Copies.push_back(copy);
  } catch (...) {
  }
  data.WatchersBusy = false;
}

// While a search runs each watcher gets fixed values; when the block is idle the changes are
// passed on through the copies made in AskWatcher.
void ProcessWatchers(TDovIraData& data) {
  for (TConnSwitcherOutWatcher& w : data.Watchers) {
    if (data.Search.Stage != 0) {
      Svc.zpxSetObjectInt(w.Watcher, 0, 0, 1);
      Svc.zpxSetObjectDouble(w.Watcher, 0, 0, std::numeric_limits<double>::infinity());
    } else {
      for (void* copy : w.Copies) Svc.zpxCWTranslateChanges(copy, w.Watcher);
    }
  }
}

// The program's ini holder behind the settings text.
class THolderIni : public TDovIraIni {
 public:
  // The holder is borrowed: the caller creates it and deletes it after the settings have been read
  // or written.
  explicit THolderIni(void* holder) : H_(holder) {}
  void BeginSection(const char* name) override { Svc.zpxSetObjectStrA(H_, 5, 0, name); }
  bool OpenSection(const char* name) override { return Svc.zpxINIOpenSectionA(H_, name) != 0; }
  void WriteInt(const char* key, int32_t v) override { Svc.zpxINIWriteIntA(H_, key, v); }
  void WriteDouble(const char* key, double v) override { Svc.zpxINIWriteDoubleA(H_, key, v); }
  int32_t ReadInt(const char* key, int32_t d) override { return Svc.zpxINIReadIntA(H_, key, d); }
  double ReadDouble(const char* key, double d) override {
    return Svc.zpxINIReadDoubleA(H_, key, d);
  }

 private:
  void* H_;
};

}  // namespace

void TDovIraBlockHost::StopCalc() { Svc.zpxStopCalc(); }

void TDovIraBlockHost::ShowError(const char* text) {
  Svc.zpxMessageBoxA(text, Bd ? Bd->BlockNameA : nullptr, 16);
}

void TDovIraBlockHost::ShowKeyedError(const char* key, const char* text) {
  ShowLibraryMessage(key, QString::fromUtf8(text),
                     Bd && Bd->BlockNameW
                         ? QString::fromUtf16(reinterpret_cast<const char16_t*>(Bd->BlockNameW))
                         : QString(),
                     16);
}

int32_t TDovIraBlockHost::CountSchemeBlocks() {
  return Svc.zpxCountBlocks(Svc.zpxGetRootSystem(nullptr), 2, 1);
}

uint32_t TDovIraBlockHost::TickMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  // Milliseconds of the monotonic clock, which changes of the system time do not affect. The cut
  // to 32 bits wraps after about 49.7 days, so a difference across the wrap is right only in
  // uint32_t arithmetic.
  return static_cast<uint32_t>(static_cast<uint64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
}

TDovIraData::TDovIraData(ZPX_BLOCKDATA* bd)
    : Host(bd), Search(Settings, Ports, Host, Library.HugeDouble) {}

// Null until a settings window is attached; the setup mode then returns 0 and changes nothing.
TDovIraWindowFn DovIraWindowHook = nullptr;

// The links are looked up when the calculation mode is entered and remembered, so
// BuildDovIraParams need not search for them in each cycle.
void NoteDovIraConnections(void* block, TDovIraData& data) {
  data.PMatrConnected = FindInputLinkOfVar(block, dvPMatr, nullptr);
  data.ArraysConnected = false;
  for (int32_t var : {dvPmin, dvPmax, dvPstep, dvPendstep, dvFlagArg})
    if (FindInputLinkOfVar(block, var, nullptr)) data.ArraysConnected = true;
  data.SurfaceConnected = FindOutputLinkOfVar(block, dvSurface, nullptr);
}

// Picks one source of parameters by rank: a connected PMatr, else the separate arrays when at
// least one of them is connected, else the block's saved settings. With PMatr and Pmin both
// connected, Pmin is ignored.
TDovIraDataParameters BuildDovIraParams(void* block, const TDovIraData& data) {
  if (data.PMatrConnected) {
    int32_t rows = 0, cols = 0;
    std::vector<double> cells;
    ReadMatrix(MatrixOf(block, dvPMatr), &rows, &cols, &cells);
    return DovIraParamsFromMatrix(rows, cols, cells);
  }
  if (data.ArraysConnected) {
    bool readable = true;
    const std::vector<double> mins = ReadElements(block, dvPmin, &readable);
    const std::vector<double> maxs = ReadElements(block, dvPmax, &readable);
    const std::vector<double> steps = ReadElements(block, dvPstep, &readable);
    const std::vector<double> ends = ReadElements(block, dvPendstep, &readable);
    const std::vector<double> flagValues = ReadElements(block, dvFlagArg, &readable);
    // One unreadable array discards the whole set, since the arrays are used together; the result
    // is a default parameter object.
    if (!readable) return TDovIraDataParameters();
    std::vector<bool> flags;
    for (double f : flagValues) flags.push_back(f != 0);
    return DovIraParamsFromArrays(mins, maxs, steps, ends, flags);
  }
  TDovIraDataParameters copy;
  copy.CopyFrom(data.Settings.SetupParams);
  return copy;
}

int32_t DovIraModel(int32_t mode, ZPX_BLOCKDATA* bd, void* modeData) {
  if (!bd) return 0;
  // INIT is handled before the record is looked up, because it is the call that creates it. The
  // record belongs to the block until CLEANUP deletes it and clears the pointer.
  if (mode == ZPX_BFM_INIT) {
    bd->BlockData = new TDovIraData(bd);
    bd->Flags |= kConnChangeControlFlag;
    return 0;
  }
  TDovIraData* data = Record(bd);
  if (!data) return 0;
  // Refreshed on every call, as the host takes the block's name for its messages from this
  // pointer.
  data->Host.Bd = bd;
  int32_t result = 0;
  if (HandleHelpAndExampleMode(mode, bd, "DovIra", &result)) return result;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete data;
      bd->BlockData = nullptr;
      return 0;
    case ZPX_BFM_MODEL:
      RunCycle(bd, *data);
      return 0;
    case ZPX_BFM_VARCHECK:
      return CheckVars(bd, *data, static_cast<const char*>(modeData));
    case ZPX_BFM_SETUP:
      if (DovIraWindowHook && DovIraWindowHook(bd, *data) == 1) {
        // Accepted settings only leave a request; the restart itself happens in a later model
        // cycle.
        SetFlag(bd->Block, dvRestart_, true);
        return 1;
      }
      return 0;
    case ZPX_BFM_RESETCALC:
      data->Search.SetStageIdle();
      data->Search.CritWaiting = false;
      data->Starting = false;
      SetInt(bd->Block, dvStage, 0);
      // The port is cleared along with the block variable, otherwise StorePorts would write the
      // old stage back in the next cycle.
      data->Ports.Stage = 0;
      return 0;
    case ZPX_BFM_CALCMODE:
      NoteDovIraConnections(bd->Block, *data);
      return 0;
    case ZPX_BFM_LOADTXT: {
      void* holder = Svc.zpxINICreateTextHolder(1);
      if (!holder) return 0;
      // The saved text must be in the holder before Load reads from it.
      Svc.zpxSetObjectStrA(holder, 1, 0, static_cast<const char*>(modeData));
      THolderIni ini(holder);
      data->Settings.Load(ini);
      Svc.zpxDeleteObject(holder);
      return 0;
    }
    case ZPX_BFM_SAVETXT: {
      void* holder = Svc.zpxINICreateTextHolder(1);
      if (!holder) return 0;
      THolderIni ini(holder);
      data->Settings.Save(ini);
      // Has to follow Save, when the holder has its content, and come before the holder is
      // deleted.
      Svc.zpxCommandObjectEx(holder, 7, 0, 0);
      Svc.zpxDeleteObject(holder);
      return 0;
    }
    case ZPX_BFM_CONNCHGCTRLSTART:
      // Each new round of connection control begins with no watchers, so ProcessWatchers does not
      // touch objects of the previous round.
      data->Watchers.clear();
      return 0;
    case ZPX_BFM_CONNCHGCTRLASK:
      AskWatcher(bd, *data, static_cast<const ZPX_BFM_CONNCHGASKDATA*>(modeData));
      return 0;
    case ZPX_BFM_CONNCHGCTRLEND:
      return 0;
    case ZPX_BFM_CONNCHGCTRLPROCESS:
      ProcessWatchers(*data);
      return 0;
    default:
      return 0;
  }
}

}  // namespace wv3

WV3_EXPORT int32_t DovIra(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::DovIraModel(mode, data, modeData);
}
