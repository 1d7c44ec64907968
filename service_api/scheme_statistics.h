#pragma once
// What the statistics window shows of the loaded scheme, collected once:
// blocks by kind, connections and buses, the model libraries and functions
// the blocks use (with use counts and what the library manager knows of
// each library), the compiler modules with their models, the registered
// block functions and the dynamic variables. Every text of the window's
// pages is computed here; the window only puts them into its controls.
// Main thread only.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class TAutoCompModule;
class TAutoCompModel;
class TBlock;
class TDLLManager;
class TDVReal;
class TMacroBlock;

// The window's texts, fetched by key; built-in defaults.
struct TStatisticsTexts {
  QString BlockModel = QStringLiteral("модель блока");
  QString AutoCompModule = QStringLiteral("модуль компиляции");
  QString FunctionsCount = QStringLiteral("функций: %d");
  QString FileNotFound = QStringLiteral("файл не найден");
  QString TooManyBlocks = QStringLiteral("... слишком много блоков ...");
  QString IncompatibleDll = QStringLiteral("несовместимая DLL");
  QString DynVarInBlock = QStringLiteral("в блоке \"%NAME\"");
  QString BlockIsDynVarCreator = QStringLiteral("(создатель)");
  QString DynVarColName = QStringLiteral("Имя переменной");
  QString DynVarColType = QStringLiteral("Тип");
  QString DynVarColOwner = QStringLiteral("Блок-владелец");
  QString DebugDLLs = QStringLiteral("Есть отладочные версии DLL");
  QString NoRunThreadWait = QStringLiteral("Потоку расчета запрещено входить в режим ожидания");
  QString EveryCycleBlocksMsg = QStringLiteral("В системе есть блоки (%d), работавшие каждый такт");
  QString BlocksCount = QStringLiteral("блоков: %d");
  QString DebugMarker = QStringLiteral("[DEBUG]");
};

// Use kinds of a library function.
enum : int32_t { dfkBlockModel = 1, dfkAutoCompModule = 2 };

struct TDllFuncStat {
  std::string Name;  // UTF-8
  int32_t Uses = 0;
  bool NotFound = false;
  int32_t Kind = 0;
  std::vector<TBlock*> Blocks;  // one entry per use
};

struct TDllLibStat {
  QString FileName;  // as stored in the blocks
  std::vector<TDllFuncStat> Functions;
  std::vector<TBlock*> Blocks;  // one entry per use, also without a function
  int32_t Version = 0;
  int32_t VersionDate = 0;
  bool Debug = false;
  bool Incompatible = false;
  bool AnyNotFound() const;
  int32_t TotalUses() const;
};

class TDllStat {
 public:
  // Adds one use. An empty file adds nothing; a new library takes the
  // manager's record (when it is loaded) even for an empty function, which
  // adds no function. A known function counts one use more and keeps the
  // kind of its first use; not-found, once set, stays.
  void Add(const QString& file, const std::string& function, int32_t kind, bool notFound,
           TBlock* block, const TDLLManager* manager);
  // Libraries by name (UTF-16 code order), functions by name (bytes).
  void Sort();
  std::vector<TDllLibStat> Libs;
};

// Counters of the general page.
struct TSchemeCounters {
  int32_t Conns = 0;
  int32_t Buses = 0;
  int32_t Simple = 0;
  int32_t Systems = 0;
  int32_t Inputs = 0;
  int32_t Outputs = 0;
  int32_t Ports = 0;
  int32_t EveryCycle = 0;
  int32_t BlockTotal() const { return Simple + Systems + Inputs + Outputs + Ports; }
};

// What the last calculation run left for the general page.
struct TRunStatsSnapshot {
  bool Valid = false;
  double CyclesPerSecond = 0;
  double RefreshShare = 0;  // percent
  double SleepShare = 0;    // percent
  bool ThreadUsed = false;
  bool SleepAllowed = true;
  // The engine's figures of the last run.
  static TRunStatsSnapshot FromEngine();
};

struct TGeneralPageTexts {
  QString Conns, Buses, Simple, Systems, Inputs, Outputs, Ports, Blk;
  QString DebugInfo;
  QString StepsProcessed, RefreshPercent, ThreadPercent;
  QString WaitExp;
  bool BevelVisible = false;
};

// One node of a tree page.
struct TStatTreeNode {
  QString Text;
  int32_t Image = 0;
  int32_t StateImage = -1;  // -1: none
  std::vector<TStatTreeNode> Children;
};

// One node of the block tree page.
struct TBlockTreeEntry {
  TBlock* Block = nullptr;
  QString Text;
  int32_t Image = 0;
  bool Expandable = false;  // a subsystem (gets a placeholder child)
};

struct TDynVarRow {
  std::string Name;
  std::string Type;
  TBlock* Owner = nullptr;
  TBlock* Creator = nullptr;
  TDVReal* Var = nullptr;
};

// A list of block names for the lower half of a page and its label.
struct TBlockNameList {
  QString Label;
  QStringList Lines;
};

class TSchemeStatistics {
 public:
  // Collects everything at once; `modules` are the loaded compiler modules
  // (a null list: the program's holder). The manager defaults to the
  // program's.
  TSchemeStatistics(TMacroBlock* root, const TStatisticsTexts& texts,
                    const TDLLManager* manager = nullptr,
                    const std::vector<TAutoCompModule*>* modules = nullptr);

  TMacroBlock* Root() const { return root_; }
  const TStatisticsTexts& Texts() const { return texts_; }
  const TSchemeCounters& Counters() const { return counters_; }
  const TDllStat& Dlls() const { return dlls_; }
  // More entries than this end a list with the "too many" text.
  int32_t ListLimit = 100000;

  // --- General page ---
  TGeneralPageTexts GeneralTexts(const TRunStatsSnapshot& run) const;

  // --- Used libraries page ---
  std::vector<TStatTreeNode> LibraryTree() const;
  // The blocks using library `lib` (function -1) or one of its functions.
  TBlockNameList LibraryUsers(int32_t lib, int32_t function) const;

  // --- Block tree page ---
  TBlockTreeEntry TreeEntry(TBlock* block) const;
  // The children shown under a subsystem: input, output and bus ports,
  // subsystems, model blocks, each group in list order.
  std::vector<TBlockTreeEntry> TreeChildren(TMacroBlock* subsystem) const;
  // The full name shown for a chosen node (the root's name for the root).
  QString BlockLabel(TBlock* block) const;

  // --- Block functions page ---
  static QStringList BlockFunctionLines();

  // --- Compilation page (sorted by text; children in model order) ---
  const std::vector<TStatTreeNode>& CompilationTree() const { return compTree_; }
  // Models behind the nodes: module index in the tree, model index or -1.
  TBlockNameList CompilationUsers(int32_t module, int32_t model) const;

  // --- Dynamic variables page ---
  const std::vector<TDynVarRow>& DynVarRows() const { return dynVars_; }
  QString DynVarOwnerText(const TDynVarRow& row) const;
  // Label17 and the users sorted, the creator first with its suffix.
  TBlockNameList DynVarUsers(int32_t row) const;

  // --- Picking a block ---
  // The block a list line means: a line beginning with ":" is a full name
  // looked up from the root (the creator's suffix cut off first when
  // `dynVarList`), any other line the root.
  TBlock* BlockOfLine(const QString& line, bool dynVarList) const;
  // A block can be shown when it has a parent subsystem.
  static bool CanShow(const TBlock* block) { return block && blockParent(block); }

 private:
  static bool blockParent(const TBlock* block);
  void countSubsystem(TMacroBlock* subsystem);
  void addBlockLibraries(TBlock* block);
  void collectCompilation(const std::vector<TAutoCompModule*>& modules);
  void collectDynVars(TMacroBlock* subsystem);
  QStringList limited(QStringList lines, bool* cut) const;
  QString fullName(TBlock* block) const;

  TMacroBlock* root_;
  TStatisticsTexts texts_;
  const TDLLManager* manager_;
  bool hasDebugLibrary_ = false;
  TSchemeCounters counters_;
  TDllStat dlls_;
  std::vector<TStatTreeNode> compTree_;
  struct TCompNodeSource {
    TAutoCompModule* Module = nullptr;
    std::vector<TAutoCompModel*> Models;
  };
  std::vector<TCompNodeSource> compSources_;
  std::vector<TDynVarRow> dynVars_;
};
