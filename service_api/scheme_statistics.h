#pragma once
// TSchemeStatistics: what the statistics window shows of a scheme, without
// widgets. Everything is collected once from the root subsystem: the
// counts of blocks by kind and of connections and buses, the model
// libraries and functions the blocks use (with what the model-library
// manager knows of each library), the dynamic variables, the texts of the
// last calculation run, the nodes of the lazy block tree and which list
// line names a block to show.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class TBlock;
class TDVReal;
class TMacroBlock;
struct TCalcRunState;

// One function of a library: how often and as what it is used.
struct TDllFuncStat {
  std::string Name;
  int32_t Uses = 0;
  bool NotFound = false;  // some use had no callable entry point
  int32_t Kind = 0;       // 1 block model, 2 compiler module
};

struct TDllLibStat {
  QString File;  // as stored in the blocks
  std::vector<TDllFuncStat> Functions;
  int32_t Version = 0;
  int32_t VersionDate = 0;
  bool Debug = false;
  bool Incompatible = false;
};

class TDllStat {
 public:
  // An empty file adds nothing; an empty function enters only the library.
  void Add(const QString& file, const std::string& function, int32_t kind, bool notFound);
  // Libraries by name (UTF-16 order), functions by name (byte order).
  void Sort();
  std::vector<TDllLibStat> Libraries;
};

// A node of a statistics tree: its text, image and state image (-1 none)
// and, for a child, the index of its parent node.
struct TStatTreeNode {
  std::string Text;
  int32_t Image = 0;
  int32_t StateImage = -1;
  int32_t Parent = -1;
  const void* Object = nullptr;  // compilation tree: the module or model
  bool IsModel = false;
};

struct TStatDynVarRow {
  std::string Name;
  std::string Type;
  std::string Owner;  // full name (the root's display text for the root)
  TBlock* OwnerBlock = nullptr;
  TBlock* Creator = nullptr;
  TDVReal* Variable = nullptr;
};

// Texts of the general page's run section.
struct TStatRunTexts {
  std::string Steps = "-";
  std::string Refresh = "-";
  std::string Thread = "-";
  std::string WaitExplanation;
  bool BevelVisible = false;
};

// Pages of the window.
enum : int32_t { spGeneral = 0, spDll, spBlocks, spFunctions, spCompilation, spDynVars };

class TSchemeStatistics {
 public:
  explicit TSchemeStatistics(TMacroBlock* root);

  int32_t Connections = 0;
  int32_t Buses = 0;
  int32_t Simple = 0;
  int32_t Systems = 0;
  int32_t Inputs = 0;
  int32_t Outputs = 0;
  int32_t Ports = 0;
  int32_t EveryCycle = 0;
  TDllStat Libraries;
  std::vector<TStatDynVarRow> DynVars;

  // A counter as its label shows it ("-" for 0).
  static std::string CountText(int32_t count);
  // Simple blocks, subsystems and the three port kinds together.
  int32_t BlockSum() const { return Simple + Systems + Inputs + Outputs + Ports; }
  TStatRunTexts RunTexts(const TCalcRunState& run) const;

  // The used-libraries tree: each library followed by its functions.
  std::vector<TStatTreeNode> LibraryTree() const;

  // The full names of the blocks whose model (or compiler module) comes
  // from `file` (and, with `withFunction`, is `function`); the list ends
  // with the "_TooManyBlocks" text when it would pass `limit` lines.
  QStringList BlocksUsing(const QString& file, const std::string& function, bool withFunction,
                          int32_t limit = 100000) const;
  // The registered block functions, "[position] name" each.
  static std::vector<std::string> BlockFunctionLines();
  // The compiler modules with their models.
  static std::vector<TStatTreeNode> CompilationTree();
  // The blocks of a compilation tree node: its model's, or every model's of
  // its module.
  static QStringList CompiledBlocks(const TStatTreeNode& node);

  // The blocks that use a dynamic variable, sorted, the creator first with
  // the "_BlockIsDynVarCreator" text after its name.
  static QStringList DynVarUsers(const TStatDynVarRow& row);

  // The block tree: a node's text and image, and the children a subsystem
  // shows (inputs, outputs, bus ports, subsystems, model blocks).
  static std::string BlockNodeText(TBlock* block);
  static int32_t BlockNodeImage(TBlock* block);
  static std::vector<TBlock*> BlockNodeChildren(TMacroBlock* subsystem);

  // The block a list line names: a full name (":" first) looked up from the
  // root, with the dynamic-variable list's creator suffix cut off; any
  // other line means the root.
  TBlock* BlockOfLine(const std::string& line, bool dynVarList) const;
  // A show button is usable for blocks that lie in a subsystem.
  static bool CanShow(const TBlock* block);
  static std::string HelpTopic(int32_t page);

 private:
  void CountSubsystem(TMacroBlock* subsystem);
  void AddBlockModels(TBlock* block);
  void CollectDynVars(TMacroBlock* subsystem);

  TMacroBlock* root_;
};
