/*
 * Walks a scheme and gathers its block counts, the model libraries and functions it uses, its
 * dynamic variables and its automatic compilation modules, then renders them as texts and tree
 * rows. The TSchemeStatistics constructor does all the collecting and sorting; the later methods
 * read those results and select entries by index, so the indexes follow the sorted order. Blocks,
 * modules and models are kept as plain pointers and are read again when names are asked for, so
 * they must outlive the statistics object. Run figures come separately, as a TRunStatsSnapshot
 * passed to GeneralTexts.
 */
#include "service_api/scheme_statistics.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "execution/calc_run_state.h"
#include "execution/dll_manager.h"
#include "foundation/date_stamps.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/connection.h"
#include "scheme/dll_function.h"
#include "scheme/dyn_var_enumeration.h"
#include "scheme/dyn_vars.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "scheme/registered_name_tables.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_model.h"
#include "service_api/auto_comp_module.h"
#include "platform/native_file_names.h"

namespace {

// A zero count is shown as a dash.
QString StatCountText(int32_t n) { return n == 0 ? QStringLiteral("-") : QString::number(n); }

// Plain replacement, not printf formatting: \"%d blocks\" with 3 gives \"3 blocks\", and a pattern
// without %d comes back unchanged.
QString StatWithCount(const QString& pattern, int64_t n) {
  QString text = pattern;
  return text.replace(QStringLiteral("%d"), QString::number(n));
}

QString StatTruncated(double value) {
  // Infinite and NaN values must be caught before the cast, whose result would be undefined for
  // them.
  if (!std::isfinite(value)) return QStringLiteral("-");
  // Truncates toward zero instead of rounding, so 99.9 is shown as 99.
  return QString::number(static_cast<int64_t>(std::trunc(value)));
}

// Order of the groups of the block tree: ports in, out, bus, subsystems,
// model blocks; other kinds are not shown.
int32_t StatTreeGroup(int32_t kind) {
  switch (kind) {
    case bkInput: return 0;
    case bkOutput: return 1;
    case bkBusPort: return 2;
    case bkSubsystem: return 3;
    case bkModel: return 4;
    default: return -1;
  }
}

void StatAppendUnique(QStringList& lines, const QString& line) {
  // A linear search keeps the lines in order of first appearance, which a set would not.
  if (!lines.contains(line)) lines.append(line);
}

struct TStatDynVarSink {
  std::vector<TDynVarRow>* Rows;
};

int32_t StatCollectDynVar(void* var, const char* name, void* owner, void* creator,
                          const char* type, void* user) {
  auto* sink = static_cast<TStatDynVarSink*>(user);
  TDynVarRow row;
  // Missing texts become empty strings, since building a std::string from null is not allowed.
  row.Name = name ? name : "";
  row.Type = type ? type : "";
  row.Owner = static_cast<TBlock*>(owner);
  row.Creator = static_cast<TBlock*>(creator);
  // The enumeration hands out the value field; the rows keep the variable.
  (void)var;
  // The variable is looked up again by name in its owner; DynVarUsers needs it to find the
  // subscribers.
  if (row.Owner && row.Owner->DynVarsReal) row.Var = row.Owner->DynVarsReal->FindReal(row.Name);
  sink->Rows->push_back(std::move(row));
  return 1;
}

int32_t StatCollectSubscriber(void* block, ZPX_DYNVARLINK*, void* user) {
  auto* blocks = static_cast<std::vector<TBlock*>*>(user);
  auto* b = static_cast<TBlock*>(block);
  // One block may subscribe more than once; it is listed a single time.
  if (b && std::find(blocks->begin(), blocks->end(), b) == blocks->end()) blocks->push_back(b);
  return 1;
}

}  // namespace

// --- Library statistics ---

bool TDllLibStat::AnyNotFound() const {
  return std::any_of(Functions.begin(), Functions.end(),
                     [](const TDllFuncStat& f) { return f.NotFound; });
}

// Adds up uses, not distinct functions: two functions used 3 and 2 times give 5.
int32_t TDllLibStat::TotalUses() const {
  int32_t total = 0;
  for (const TDllFuncStat& f : Functions) total += f.Uses;
  return total;
}

// Records one use of a library and, when named, of a function in it. An empty file name is
// ignored, so blocks without a library need no test by the caller. File names are compared
// exactly, and names differing in case make separate entries.
void TDllStat::Add(const QString& file, const std::string& function, int32_t kind, bool notFound,
                   TBlock* block, const TDLLManager* manager) {
  if (file.isEmpty()) return;
  auto lib = std::find_if(Libs.begin(), Libs.end(),
                          [&](const TDllLibStat& l) { return l.FileName == file; });
  if (lib == Libs.end()) {
    TDllLibStat entry;
    entry.FileName = file;
    // Version data is read once, when the library is first met. A library the manager does not
    // know keeps the defaults of a new entry.
    if (manager) {
      if (const TDLLInfo* info = manager->FindByFileName(file)) {
        entry.Version = info->Version;
        entry.VersionDate = info->VersionDate;
        entry.Debug = info->Debug;
        entry.Incompatible = info->Incompatible;
      }
    }
    Libs.push_back(std::move(entry));
    // push_back may move the elements, so the iterator is taken anew before it is used below.
    lib = Libs.end() - 1;
  }
  // Appended for every use, so a block can occur repeatedly here; LibraryUsers removes the repeats
  // when it makes its lines.
  if (block) lib->Blocks.push_back(block);
  // Without a function name the library and its user are still recorded.
  if (function.empty()) return;
  auto func = std::find_if(lib->Functions.begin(), lib->Functions.end(),
                           [&](const TDllFuncStat& f) { return f.Name == function; });
  if (func == lib->Functions.end()) {
    TDllFuncStat entry;
    entry.Name = function;
    entry.Kind = kind;
    lib->Functions.push_back(std::move(entry));
    func = lib->Functions.end() - 1;
  }
  ++func->Uses;
  // Once set, the mark stays: one block whose function is missing flags it for all its users.
  if (notFound) func->NotFound = true;
  if (block) func->Blocks.push_back(block);
}

// Must run after the last Add and before any index is handed out, because LibraryTree rows and
// LibraryUsers arguments are positions in these sorted vectors.
void TDllStat::Sort() {
  std::stable_sort(Libs.begin(), Libs.end(), [](const TDllLibStat& a, const TDllLibStat& b) {
    return QString::compare(a.FileName, b.FileName, Qt::CaseSensitive) < 0;
  });
  for (TDllLibStat& lib : Libs)
    std::stable_sort(lib.Functions.begin(), lib.Functions.end(),
                     [](const TDllFuncStat& a, const TDllFuncStat& b) { return a.Name < b.Name; });
}

// Copies the figures at one moment, so the texts made from them do not change while the
// calculation goes on.
TRunStatsSnapshot TRunStatsSnapshot::FromEngine() {
  const TCalcRunState& run = CalcRun();
  TRunStatsSnapshot s;
  s.Valid = run.StatisticsValid;
  s.CyclesPerSecond = run.ActiveCyclesPerSecond;
  s.RefreshShare = run.RefreshShare;
  s.SleepShare = run.SleepShare;
  s.ThreadUsed = run.ThreadUsed.load();
  s.SleepAllowed = run.SleepSetting;
  return s;
}

// --- Collecting ---

TSchemeStatistics::TSchemeStatistics(TMacroBlock* root, const TStatisticsTexts& texts,
                                     const TDLLManager* manager,
                                     const std::vector<TAutoCompModule*>* modules)
    : root_(root), texts_(texts), manager_(manager ? manager : &DLLManager()) {
  hasDebugLibrary_ = manager_->HasDebugLibrary();
  if (root_) {
    // The root is walked as the first block: it counts as a subsystem and
    // its own model is listed with the others.
    ++counters_.Systems;
    // countSubsystem handles only what lies inside a subsystem, so the root's own library has to
    // be added here.
    addBlockLibraries(root_);
    countSubsystem(root_);
    collectDynVars(root_);
  }
  dlls_.Sort();
  // Rows of the same name are ordered by type; the order of rows equal in both is unspecified.
  std::sort(dynVars_.begin(), dynVars_.end(), [](const TDynVarRow& a, const TDynVarRow& b) {
    if (a.Name != b.Name) return a.Name < b.Name;
    return a.Type < b.Type;
  });
  // A null list means the modules of the program-wide holder.
  collectCompilation(modules ? *modules : AutoCompHolder().Modules());
}

bool TSchemeStatistics::blockParent(const TBlock* block) { return block->Parent != nullptr; }

// Counts the connections and blocks directly inside, then recurses into each subsystem. Block
// kinds not named in the switch are neither counted nor searched for libraries.
void TSchemeStatistics::countSubsystem(TMacroBlock* subsystem) {
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) {
    if (c->GetKind() == cnkBus)
      ++counters_.Buses;
    else
      ++counters_.Conns;
  }
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) {
    switch (b->GetKind()) {
      case bkSubsystem:
        ++counters_.Systems;
        addBlockLibraries(b);
        countSubsystem(static_cast<TMacroBlock*>(b));
        break;
      case bkModel:
        ++counters_.Simple;
        // The cycle flag alone is not enough: the block must also have a model function to call.
        if ((b->ModelFlags & bmCycle) && b->ModelFunc) ++counters_.EveryCycle;
        addBlockLibraries(b);
        break;
      case bkInput:
        ++counters_.Inputs;
        addBlockLibraries(b);
        break;
      case bkOutput:
        ++counters_.Outputs;
        addBlockLibraries(b);
        break;
      case bkBusPort:
        ++counters_.Ports;
        addBlockLibraries(b);
        break;
      default:
        break;
    }
  }
}

// Adds up to three uses for one block: its own model function, the compilation module's function
// and that module's linked function. The block must have a Model, which is read without a test.
void TSchemeStatistics::addBlockLibraries(TBlock* block) {
  const TDllFunctionPair& slot = block->Model->CallSlot();
  dlls_.Add(DualStringText(slot.File), DualStringText(slot.Func).toStdString(), dfkBlockModel,
            block->ModelFunc == nullptr, block, manager_);
  TAutoCompModule* module = block->AutoComp ? block->AutoComp->Module : nullptr;
  if (!module) return;
  // The function counts as found only if the block has a compiled model belonging to this very
  // module and the module reports no load errors. The linked library below shares this result.
  const bool notFound = !(block->AutoComp->Model && block->AutoComp->Model->Module == module &&
                          module->LoadErrors() == 0);
  dlls_.Add(QString::fromStdString(module->LibraryFile()), module->FunctionWithOptions(),
            dfkAutoCompModule, notFound, block, manager_);
  if (module->Linked())
    dlls_.Add(QString::fromStdString(module->LinkedLibraryFile()), module->LinkedFunctionText(),
              dfkAutoCompModule, notFound, block, manager_);
}

// A separate walk from the counting one. Each call enumerates the subsystem's own variables first,
// then those of its children; a child subsystem is left to the recursive call so that its
// variables are not collected twice.
void TSchemeStatistics::collectDynVars(TMacroBlock* subsystem) {
  TDynVarEnumCallbacks callbacks;
  callbacks.Utf8Ex = &StatCollectDynVar;
  TStatDynVarSink sink{&dynVars_};
  EnumerateBlockDynVars(subsystem, false, callbacks, &sink);
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) {
    if (b->GetKind() == bkSubsystem)
      collectDynVars(static_cast<TMacroBlock*>(b));
    else
      EnumerateBlockDynVars(b, false, callbacks, &sink);
  }
}

// Builds one node per module with a child per model. The node and its source pointers travel
// together as a TPending, so sorting cannot separate them, and position i in compTree_ matches
// position i in compSources_.
void TSchemeStatistics::collectCompilation(const std::vector<TAutoCompModule*>& modules) {
  struct TPending {
    TStatTreeNode Node;
    TCompNodeSource Source;
  };
  std::vector<TPending> pending;
  for (TAutoCompModule* module : modules) {
    if (!module) continue;
    TPending p;
    p.Source.Module = module;
    QString name;
    if (const TAvailableMethod* described =
            AutoCompHolder().FindByModelFunction(module->Source(), nullptr, 0))
      name = described->DisplayName(false);
    // The identity text stands in when no method description is found or its display name is
    // empty.
    if (name.isEmpty()) name = QString::fromStdString(module->IdentityText(false));
    int64_t total = 0;
    for (int32_t i = 0; i < module->ModelCount(); ++i) {
      TAutoCompModel* model = module->GetModel(i);
      if (!model) continue;
      const auto blocks = static_cast<int64_t>(model->Blocks.size());
      // The module's row shows the sum over its models: models with 2 and 3 blocks give a total of
      // 5.
      total += blocks;
      TStatTreeNode child;
      child.Text = QString::fromStdString(model->Name.Utf8());
      const TDLLInfo* info = manager_->FindByFileName(model->Compiled.NativeFile());
      if (info) {
        const QString version = QString::fromStdString(
            VersionAndDateText(static_cast<uint32_t>(info->Version),
                               static_cast<uint32_t>(info->VersionDate)));
        if (!version.isEmpty()) child.Text += QStringLiteral(" - ") + version;
      }
      child.Text += QStringLiteral(" - ") + StatWithCount(texts_.BlocksCount, blocks);
      child.Image = 14;
      p.Node.Children.push_back(std::move(child));
      // Pushed together with the child node, and skipped together for a null model, so a child's
      // index also selects its model in CompilationUsers.
      p.Source.Models.push_back(model);
    }
    p.Node.Text = name + QStringLiteral(" - ") + StatWithCount(texts_.BlocksCount, total);
    p.Node.Image = module->Working() ? 7 : 9;
    pending.push_back(std::move(p));
  }
  // Sorts by the finished row text in the user's locale, count included; rows with equal text keep
  // the module order.
  std::stable_sort(pending.begin(), pending.end(), [](const TPending& a, const TPending& b) {
    return QString::localeAwareCompare(a.Node.Text, b.Node.Text) < 0;
  });
  for (TPending& p : pending) {
    compTree_.push_back(std::move(p.Node));
    compSources_.push_back(std::move(p.Source));
  }
}

// --- Texts ---

QString TSchemeStatistics::fullName(TBlock* block) const {
  return block ? QString::fromStdString(block->GetFullNameOrRoot()) : QString();
}

QStringList TSchemeStatistics::limited(QStringList lines, bool* cut) const {
  *cut = false;
  // The closing notice counts toward the limit. With ListLimit 3, five lines become two lines and
  // the notice, while three lines pass unchanged. A limit of zero or less is treated as 1, which
  // leaves the notice alone when there are several lines.
  const int32_t limit = std::max<int32_t>(ListLimit, 1);
  if (lines.size() > limit) {
    lines = lines.mid(0, limit - 1);
    lines.append(texts_.TooManyBlocks);
    *cut = true;
  }
  return lines;
}

TGeneralPageTexts TSchemeStatistics::GeneralTexts(const TRunStatsSnapshot& run) const {
  TGeneralPageTexts t;
  t.Conns = StatCountText(counters_.Conns);
  t.Buses = StatCountText(counters_.Buses);
  t.Simple = StatCountText(counters_.Simple);
  t.Systems = StatCountText(counters_.Systems);
  t.Inputs = StatCountText(counters_.Inputs);
  t.Outputs = StatCountText(counters_.Outputs);
  t.Ports = StatCountText(counters_.Ports);
  t.Blk = StatCountText(counters_.BlockTotal());
  if (hasDebugLibrary_) t.DebugInfo = texts_.DebugDLLs;
  const QString dash = QStringLiteral("-");
  // Without valid run figures the three values are dashes, and the return skips the waiting notice
  // as well.
  if (!run.Valid) {
    t.StepsProcessed = t.RefreshPercent = t.ThreadPercent = dash;
    return t;
  }
  t.StepsProcessed = StatTruncated(run.CyclesPerSecond);
  t.RefreshPercent = StatTruncated(run.RefreshShare);
  // Shows the part of the time the thread did not sleep: a SleepShare of 25.5 leaves 74.5 and is
  // shown as 74. If no thread was used there is nothing to measure.
  t.ThreadPercent = run.ThreadUsed ? StatTruncated(100.0 - run.SleepShare) : dash;
  // The notice about the setting takes precedence; blocks running every cycle are mentioned only
  // when sleeping is allowed.
  if (!run.SleepAllowed)
    t.WaitExp = texts_.NoRunThreadWait;
  else if (counters_.EveryCycle != 0)
    t.WaitExp = StatWithCount(texts_.EveryCycleBlocksMsg, counters_.EveryCycle);
  t.BevelVisible = !t.WaitExp.isEmpty();
  return t;
}

std::vector<TStatTreeNode> TSchemeStatistics::LibraryTree() const {
  std::vector<TStatTreeNode> nodes;
  for (const TDllLibStat& lib : dlls_.Libs) {
    TStatTreeNode node;
    node.Text = lib.FileName;
    const bool exists = PathLeadsToEntry(ExpandModelLibraryPath(lib.FileName));
    // Version and debug marker appear only for a file that exists and is compatible, and the
    // marker only together with a version.
    if (exists && !lib.Incompatible) {
      // A library not loaded has nothing to report.
      const QString version = QString::fromStdString(VersionAndDateText(
          static_cast<uint32_t>(lib.Version), static_cast<uint32_t>(lib.VersionDate)));
      if (!version.isEmpty()) {
        node.Text += QStringLiteral(" - ") + version;
        if (lib.Debug) node.Text += QStringLiteral(" ") + texts_.DebugMarker;
      }
    }
    if (!exists) node.Text += QStringLiteral(" - ") + texts_.FileNotFound;
    if (lib.Incompatible) node.Text += QStringLiteral(" - ") + texts_.IncompatibleDll;
    node.Text += QStringLiteral(" - ") + StatWithCount(texts_.FunctionsCount, lib.TotalUses());
    // One image marks any trouble: a missing file, an incompatible library or a single function
    // not found.
    node.Image = (!exists || lib.Incompatible || lib.AnyNotFound()) ? 9 : 7;
    for (const TDllFuncStat& f : lib.Functions) {
      TStatTreeNode child;
      child.Text = QString::fromStdString(f.Name) + QStringLiteral(" (") +
                   QString::number(f.Uses) + QStringLiteral(")");
      if (f.Kind == dfkBlockModel) {
        child.Text += QStringLiteral(" - ") + texts_.BlockModel;
        child.Image = 12;
      } else if (f.Kind == dfkAutoCompModule) {
        child.Text += QStringLiteral(" - ") + texts_.AutoCompModule;
        child.Image = 13;
      } else {
        child.Image = 255;
      }
      if (f.NotFound) child.StateImage = 2;
      node.Children.push_back(std::move(child));
    }
    nodes.push_back(std::move(node));
  }
  return nodes;
}

// Takes indexes from LibraryTree; a negative function selects the users of the whole library. An
// index past the end gives an empty list without a label.
TBlockNameList TSchemeStatistics::LibraryUsers(int32_t lib, int32_t function) const {
  TBlockNameList list;
  if (lib < 0 || lib >= static_cast<int32_t>(dlls_.Libs.size())) return list;
  const TDllLibStat& l = dlls_.Libs[static_cast<size_t>(lib)];
  const std::vector<TBlock*>* blocks = &l.Blocks;
  list.Label = l.FileName;
  if (function >= 0) {
    if (function >= static_cast<int32_t>(l.Functions.size())) return TBlockNameList{};
    const TDllFuncStat& f = l.Functions[static_cast<size_t>(function)];
    blocks = &f.Blocks;
    list.Label = QString::fromStdString(f.Name) + QStringLiteral(" @ ") + l.FileName;
  }
  QStringList lines;
  // Several uses by one block shrink to one line before the limit is applied, so repeats do not
  // use up the list.
  for (TBlock* b : *blocks) StatAppendUnique(lines, fullName(b));
  bool cut = false;
  list.Lines = limited(lines, &cut);
  if (cut) list.Label += QStringLiteral(" (...)");
  return list;
}

// Gives the row for one block; a null block gives an entry with no text. The casts rely on the
// kind tested by each case.
TBlockTreeEntry TSchemeStatistics::TreeEntry(TBlock* block) const {
  TBlockTreeEntry e;
  e.Block = block;
  if (!block) return e;
  e.Text = QString::fromStdString(block->NameUtf8());
  std::string type;
  switch (block->GetKind()) {
    case bkSubsystem:
      e.Text += QStringLiteral(" (") +
                StatWithCount(texts_.BlocksCount, static_cast<TMacroBlock*>(block)->BlockCount()) +
                QStringLiteral(")");
      e.Image = 10;
      e.Expandable = true;
      break;
    case bkInput:
      static_cast<TInputBlock*>(block)->GetPortVarTypeText(&type, nullptr);
      e.Text += QStringLiteral(" (") + QString::fromStdString(type) + QStringLiteral(")");
      e.Image = 3;
      break;
    case bkOutput:
      static_cast<TOutputBlock*>(block)->GetPortVarTypeText(&type, nullptr);
      e.Text += QStringLiteral(" (") + QString::fromStdString(type) + QStringLiteral(")");
      e.Image = 4;
      break;
    case bkBusPort:
      e.Image = 37;
      break;
    default:
      e.Image = 8;
      break;
  }
  return e;
}

std::vector<TBlockTreeEntry> TSchemeStatistics::TreeChildren(TMacroBlock* subsystem) const {
  std::vector<TBlockTreeEntry> entries;
  if (!subsystem) return entries;
  // One pass over the children per group puts the groups in order while keeping the scheme's order
  // within each. Kinds in group -1 match no pass and stay hidden.
  for (int32_t group = 0; group <= 4; ++group)
    for (TBlock* b = subsystem->FirstChild; b; b = b->Next)
      if (StatTreeGroup(b->GetKind()) == group) entries.push_back(TreeEntry(b));
  return entries;
}

QString TSchemeStatistics::BlockLabel(TBlock* block) const { return fullName(block); }

QStringList TSchemeStatistics::BlockFunctionLines() {
  // Read from the table at the time of the call, not from data collected by the constructor.
  std::vector<std::string> lines;
  BlockFuncRegTable().ListToStrings(lines);
  QStringList out;
  for (const std::string& line : lines) out.append(QString::fromStdString(line));
  return out;
}

// Works as LibraryUsers does, over the compilation tree: a negative model gathers the users of all
// the module's models. The block lists are read from the models now, so they may differ from the
// counts in the tree.
TBlockNameList TSchemeStatistics::CompilationUsers(int32_t module, int32_t model) const {
  TBlockNameList list;
  if (module < 0 || module >= static_cast<int32_t>(compSources_.size())) return list;
  const TCompNodeSource& source = compSources_[static_cast<size_t>(module)];
  list.Label = QString::fromStdString(source.Module->IdentityText(false));
  std::vector<TAutoCompModel*> models;
  if (model >= 0) {
    if (model >= static_cast<int32_t>(source.Models.size())) return TBlockNameList{};
    TAutoCompModel* m = source.Models[static_cast<size_t>(model)];
    list.Label += QStringLiteral(" : ") + QString::fromStdString(m->Name.Utf8());
    models.push_back(m);
  } else {
    models = source.Models;
  }
  QStringList lines;
  for (TAutoCompModel* m : models)
    for (TBlock* b : m->Blocks) StatAppendUnique(lines, fullName(b));
  bool cut = false;
  list.Lines = limited(lines, &cut);
  if (cut) list.Label += QStringLiteral(" (...)");
  return list;
}

QString TSchemeStatistics::DynVarOwnerText(const TDynVarRow& row) const {
  return fullName(row.Owner);
}

// The row is a position in the sorted dynVars_. Subscribers are looked up at each call, and a row
// whose variable was not found simply has no users.
TBlockNameList TSchemeStatistics::DynVarUsers(int32_t row) const {
  TBlockNameList list;
  if (row < 0 || row >= static_cast<int32_t>(dynVars_.size())) return list;
  const TDynVarRow& r = dynVars_[static_cast<size_t>(row)];
  QString owner = texts_.DynVarInBlock;
  owner.replace(QStringLiteral("%NAME"), DynVarOwnerText(r));
  list.Label = QString::fromStdString(r.Name) + QStringLiteral(" ") + owner;
  std::vector<TBlock*> users;
  if (r.Var) FindDynVarSubscriberBlock(r.Var, &StatCollectSubscriber, &users);
  QStringList names;
  bool creatorUses = false;
  for (TBlock* b : users) {
    // The creator is held back from the list so that it can be added in a marked form.
    if (b == r.Creator)
      creatorUses = true;
    else
      StatAppendUnique(names, fullName(b));
  }
  names.sort();
  if (creatorUses)
    names.prepend(fullName(r.Creator) + QStringLiteral(" ") + texts_.BlockIsDynVarCreator);
  bool cut = false;
  list.Lines = limited(names, &cut);
  return list;
}

// Turns a line shown in one of the lists back into its block, by searching from the root.
TBlock* TSchemeStatistics::BlockOfLine(const QString& line, bool dynVarList) const {
  if (!root_) return nullptr;
  // Only block paths start with a colon; other lines, such as the notice of a shortened list, lead
  // to the root.
  if (!line.startsWith(QLatin1Char(':'))) return root_;
  QString path = line;
  if (dynVarList) {
    // Only the creator's own suffix is cut: a block name may hold " (".
    const QString suffix = QStringLiteral(" ") + texts_.BlockIsDynVarCreator;
    // The creator's line carries extra text after the path, which has to go before the search or
    // no block would match it.
    if (path.endsWith(suffix)) path.chop(suffix.size());
  }
  return root_->FindByPath(path.toStdString(), false);
}
