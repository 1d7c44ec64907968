// The statistics of a scheme: counters and the general page, the library
// tree with use counts and missing files, the block tree, the dynamic
// variables and picking a block from a list line.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "execution/dll_manager.h"
#include "foundation/date_stamps.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/dyn_vars.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "service_api/scheme_statistics.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"

namespace {

// Builds small schemes under a root block and checks what TSchemeStatistics reports about them:
// counters and page texts, library and block trees, lists of user blocks, and list lines that lead
// back to blocks. Blocks get a model by having its file and function written straight into them,
// so a test needs no real library unless it checks version texts. Tests that use Collect finish
// the scheme first and collect afterwards, then compare the results as the pages show them.
class TStatBusConn : public TConnection {
 public:
  using TConnection::TConnection;
  // The kind alone sets this class apart from a plain connection: the first test makes one of
  // these and two plain ones, and expects one bus and two connections.
  int32_t GetKind() const override { return 2; }
};

// A non-null model entry for blocks whose model counts as callable; it is
// never called.
void* const kStatFakeEntry = reinterpret_cast<void*>(0x10);

// Replaces the whole model of the block with a fresh one and sets the entry by hand, so nothing is
// loaded. With callable false the entry stays null, which is how a test gets a model function that
// counts as not found.
void SetStatModel(TBlock* block, const QString& file, const std::string& func, bool callable) {
  TDllFunction model;
  model.Pair64.File.SetUnicode(file);
  model.Pair64.Func.SetUtf8(func);
  block->Model = model;
  block->ModelFunc = callable ? kStatFakeEntry : nullptr;
}

// Members are destroyed in reverse order of declaration, so the root goes before the texts, the
// creation support, the manager and the temporary folder. Keep the root below them when adding
// members.
class SchemeStatistics : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    present = dir.filePath(QStringLiteral("present.so"));
    QFile f(present);
    // One byte is enough, because the tests need this file to exist and do not load it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // This is just a path; no file is created there, so the statistics must report it as not
    // found.
    missing = dir.filePath(QStringLiteral("missing.so"));
  }
  // Runs before the fixture's members are destroyed, so the blocks under the root are still alive
  // here. A test must not delete a block made by Model, or this loop would write through a
  // dangling pointer.
  void TearDown() override {
    // The fake entries must not reach a detach.
    for (TBlock* b : models) b->ModelFunc = nullptr;
  }
  // Remembers the block so that TearDown can clear its entry. A block that gets the fake entry has
  // to be made here.
  TBlock* Model(TMacroBlock* parent, const std::string& name) {
    TBlock* b = NewServiceTestBlock(parent, name, {});
    models.push_back(b);
    return b;
  }
  // Passes an empty list of compiler modules and the fixture's own manager, so libraries loaded
  // elsewhere in the test program do not show up. The list is static because its address is handed
  // over and must stay valid after the return.
  TSchemeStatistics Collect() {
    static const std::vector<TAutoCompModule*> none;
    return TSchemeStatistics(&root, texts, &manager, &none);
  }

  QTemporaryDir dir;
  QString present;
  QString missing;
  TDLLManager manager;
  TStatisticsTexts texts;
  TServiceTestCreation creation;
  TMacroBlock root{nullptr, "", false};
  std::vector<TBlock*> models;
};

}  // namespace

// The block total adds 2 simple blocks, 2 systems, 1 input and 1 output, which gives 6. The scheme
// has no ports, so that figure is a dash instead of 0.
TEST_F(SchemeStatistics, CountsBlocksByKindAndShowsZeroAsDash) {
  auto* sub = new TMacroBlock(&root, "S", false);
  Model(&root, "A");
  Model(sub, "B");
  new TInputBlock(sub, "In");
  new TOutputBlock(sub, "Out");
  new TConnection(&root);
  new TConnection(sub);
  new TStatBusConn(sub);

  const TSchemeStatistics stats = Collect();
  const TSchemeCounters& c = stats.Counters();
  EXPECT_EQ(c.Simple, 2);
  EXPECT_EQ(c.Systems, 2);  // the root and S
  EXPECT_EQ(c.Inputs, 1);
  EXPECT_EQ(c.Outputs, 1);
  EXPECT_EQ(c.Ports, 0);
  EXPECT_EQ(c.Conns, 2);
  EXPECT_EQ(c.Buses, 1);

  // A default snapshot is not marked valid, which stands for a scheme that has not run.
  const TGeneralPageTexts t = stats.GeneralTexts(TRunStatsSnapshot{});
  EXPECT_EQ(t.Blk, QStringLiteral("6"));  // connections and buses not included
  EXPECT_EQ(t.Ports, QStringLiteral("-"));
  EXPECT_EQ(t.Conns, QStringLiteral("2"));
  EXPECT_EQ(t.Buses, QStringLiteral("1"));
  // Without a run behind it the run figures are dashes.
  EXPECT_EQ(t.StepsProcessed, QStringLiteral("-"));
  EXPECT_EQ(t.RefreshPercent, QStringLiteral("-"));
  EXPECT_EQ(t.ThreadPercent, QStringLiteral("-"));
  EXPECT_TRUE(t.WaitExp.isEmpty());
  EXPECT_FALSE(t.BevelVisible);
  EXPECT_TRUE(t.DebugInfo.isEmpty());
}

TEST_F(SchemeStatistics, RunFiguresAndTheReasonTheThreadDidNotSleep) {
  for (const char* name : {"A", "B", "C"}) {
    TBlock* b = Model(&root, name);
    SetStatModel(b, present, "f", true);
    b->ModelFlags |= bmCycle;
  }
  // Every cycle without a model function does not count.
  Model(&root, "D")->ModelFlags |= bmCycle;
  const TSchemeStatistics stats = Collect();
  EXPECT_EQ(stats.Counters().EveryCycle, 3);

  struct Case {
    bool threadUsed;
    bool sleepAllowed;
    const char* thread;
    QString wait;
  };
  // The text about every-cycle blocks appears whether or not the thread is used, as long as
  // sleeping is allowed. Forbidding sleep replaces it, even though the three blocks are still
  // there.
  const Case cases[] = {
      {true, true, "74", QStringLiteral("В системе есть блоки (3), работавшие каждый такт")},
      {false, true, "-", QStringLiteral("В системе есть блоки (3), работавшие каждый такт")},
      {true, false, "74", QStringLiteral("Потоку расчета запрещено входить в режим ожидания")},
  };
  for (const Case& c : cases) {
    TRunStatsSnapshot run;
    run.Valid = true;
    // The values have fractions to show that they are cut, not rounded: 1234.9 gives 1234 and 12.7
    // gives 12. The thread's share is what sleeping leaves over, 100 - 25.5 = 74.5, shown as 74.
    run.CyclesPerSecond = 1234.9;
    run.RefreshShare = 12.7;
    run.SleepShare = 25.5;
    run.ThreadUsed = c.threadUsed;
    run.SleepAllowed = c.sleepAllowed;
    const TGeneralPageTexts t = stats.GeneralTexts(run);
    EXPECT_EQ(t.StepsProcessed, QStringLiteral("1234"));
    EXPECT_EQ(t.RefreshPercent, QStringLiteral("12"));
    EXPECT_EQ(t.ThreadPercent, QString::fromLatin1(c.thread));
    EXPECT_EQ(t.WaitExp, c.wait);
    EXPECT_TRUE(t.BevelVisible);
  }
}

// The block has a callable model but lacks the bmCycle flag, so there is nothing to explain. The
// zero speed of a valid run shows as 0, while a run that is not valid shows a dash.
TEST_F(SchemeStatistics, NoEveryCycleBlocksLeavesTheExplanationEmpty) {
  SetStatModel(Model(&root, "A"), present, "f", true);
  TRunStatsSnapshot run;
  run.Valid = true;
  const TGeneralPageTexts t = Collect().GeneralTexts(run);
  EXPECT_TRUE(t.WaitExp.isEmpty());
  EXPECT_FALSE(t.BevelVisible);
  EXPECT_EQ(t.StepsProcessed, QStringLiteral("0"));
}

// The library's figure counts uses, not distinct functions: step is used twice and alpha once, so
// the text says 3 above two children. The children are sorted by name, so alpha comes first
// although it was added last.
TEST_F(SchemeStatistics, OneFunctionUsedTwiceIsListedOnceWithItsCount) {
  SetStatModel(Model(&root, "A"), present, "step", true);
  SetStatModel(Model(&root, "B"), present, "step", true);
  SetStatModel(Model(&root, "C"), present, "alpha", true);

  const TSchemeStatistics stats = Collect();
  const std::vector<TStatTreeNode> tree = stats.LibraryTree();
  ASSERT_EQ(tree.size(), 1u);
  // Not loaded: no version text; three uses in all.
  EXPECT_EQ(tree[0].Text, present + QStringLiteral(" - функций: 3"));
  EXPECT_EQ(tree[0].Image, 7);
  ASSERT_EQ(tree[0].Children.size(), 2u);
  EXPECT_EQ(tree[0].Children[0].Text, QStringLiteral("alpha (1) - модель блока"));
  EXPECT_EQ(tree[0].Children[1].Text, QStringLiteral("step (2) - модель блока"));
  EXPECT_EQ(tree[0].Children[1].Image, 12);
  EXPECT_EQ(tree[0].Children[1].StateImage, -1);

  // The indexes follow the sorted tree, so function 1 of library 0 is step. The function index -1
  // asks for the users of the whole library.
  const TBlockNameList users = stats.LibraryUsers(0, 1);
  EXPECT_EQ(users.Label, QStringLiteral("step @ ") + present);
  EXPECT_EQ(users.Lines, (QStringList{":A", ":B"}));
  EXPECT_EQ(stats.LibraryUsers(0, -1).Lines, (QStringList{":A", ":B", ":C"}));
}

// The two error signs are separate: the absent file gives the library its error image and text,
// and the null entry gives the function its state image.
TEST_F(SchemeStatistics, MissingLibraryFileShowsTheErrorImageAndText) {
  SetStatModel(Model(&root, "A"), missing, "f", false);
  SetStatModel(Model(&root, "B"), present, "g", true);
  const std::vector<TStatTreeNode> tree = Collect().LibraryTree();
  ASSERT_EQ(tree.size(), 2u);
  // Both files lie in the same temporary folder; the entry is picked by its path so that the check
  // does not depend on the sort order.
  const TStatTreeNode& bad = tree[0].Text.startsWith(missing) ? tree[0] : tree[1];
  EXPECT_EQ(bad.Text, missing + QStringLiteral(" - файл не найден - функций: 1"));
  EXPECT_EQ(bad.Image, 9);
  ASSERT_EQ(bad.Children.size(), 1u);
  EXPECT_EQ(bad.Children[0].StateImage, 2);
}

TEST_F(SchemeStatistics, AddingFollowsTheRulesOfTheLibraryStatistics) {
  TDllStat s;
  // The block is null in each call, because this test looks at the bookkeeping of libraries and
  // functions and not at the users.
  TBlock* b = nullptr;
  s.Add(QString(), "f", dfkBlockModel, true, b, nullptr);  // no file: nothing
  EXPECT_TRUE(s.Libs.empty());
  s.Add(QStringLiteral("z.so"), "", dfkBlockModel, false, b, nullptr);
  ASSERT_EQ(s.Libs.size(), 1u);
  EXPECT_TRUE(s.Libs[0].Functions.empty());  // no function for an empty name
  s.Add(QStringLiteral("z.so"), "f", dfkAutoCompModule, true, b, nullptr);
  s.Add(QStringLiteral("z.so"), "f", dfkBlockModel, false, b, nullptr);
  s.Add(QStringLiteral("Z.so"), "f", dfkBlockModel, false, b, nullptr);  // names match exactly
  s.Add(QStringLiteral("a.so"), "f", dfkBlockModel, false, b, nullptr);
  // By character code Z comes before a, and a before z, so z.so ends up at index 2.
  s.Sort();
  ASSERT_EQ(s.Libs.size(), 3u);
  EXPECT_EQ(s.Libs[0].FileName, QStringLiteral("Z.so"));  // code order: capitals first
  EXPECT_EQ(s.Libs[1].FileName, QStringLiteral("a.so"));
  // Two of the additions name f in z.so, so its count is 2; the same function name in Z.so and
  // a.so belongs to other entries. The first addition set the not-found mark and the second,
  // without it, did not clear it.
  const TDllFuncStat& f = s.Libs[2].Functions.at(0);
  EXPECT_EQ(f.Uses, 2);
  EXPECT_EQ(f.Kind, dfkAutoCompModule);  // the first use's kind
  EXPECT_TRUE(f.NotFound);               // stays once set
}

// The children are created as M1, S, Out, In, M2 but listed as inputs, outputs, subsystems and
// then models. Within a kind the order of creation is kept, so M1 stays before M2. The count in
// the text of S covers its one inner block.
TEST_F(SchemeStatistics, BlockTreeGroupsChildrenByKind) {
  Model(&root, "M1");
  auto* sub = new TMacroBlock(&root, "S", false);
  Model(sub, "Inner");
  new TOutputBlock(&root, "Out");
  new TInputBlock(&root, "In");
  Model(&root, "M2");
  const TSchemeStatistics stats = Collect();
  const std::vector<TBlockTreeEntry> children = stats.TreeChildren(&root);
  std::vector<int32_t> images;
  QStringList names;
  for (const TBlockTreeEntry& e : children) {
    images.push_back(e.Image);
    names.append(QString::fromStdString(e.Block->NameUtf8()));
  }
  EXPECT_EQ(names, (QStringList{"In", "Out", "S", "M1", "M2"}));
  EXPECT_EQ(images, (std::vector<int32_t>{3, 4, 10, 8, 8}));
  EXPECT_EQ(children[2].Text, QStringLiteral("S (блоков: 1)"));
  EXPECT_TRUE(children[2].Expandable);
  EXPECT_TRUE(children[0].Text.startsWith(QStringLiteral("In (")));
  EXPECT_EQ(stats.BlockLabel(sub->FirstChild), QStringLiteral(":S:Inner"));
}

TEST_F(SchemeStatistics, DynamicVariablesSortedWithTheirUsersAndCreatorFirst) {
  TBlock* a = Model(&root, "A");
  TBlock* b = Model(&root, "B");
  TBlock* c = Model(&root, "C");
  // The service functions below find the scheme through this global root, so it has to be set
  // before the first of them is called.
  SetServiceRootSystem(&root);
  {
    // The scope makes B the calling block until the closing brace, so the variable gets B as its
    // creator. The scopes for A and C work the same way.
    TServiceCallerScope asB(b);
    ASSERT_NE(zpxCreateDynamicVarA(1, "v", "D", 0, nullptr), nullptr);  // in the root, by B
    ASSERT_NE(zpxSubscribeToDynamicVarA(1, "v", "D", 0), 0);
  }
  {
    TServiceCallerScope asA(a);
    ASSERT_NE(zpxCreateDynamicVarA(0, "u", "I", 0, nullptr), nullptr);  // in A itself
  }
  {
    TServiceCallerScope asC(c);
    ASSERT_NE(zpxSubscribeToDynamicVarA(1, "v", "D", 0), 0);
  }
  const TSchemeStatistics stats = Collect();
  const std::vector<TDynVarRow>& rows = stats.DynVarRows();
  // The rows are looked up by name and only a minimum is required, so further variables in the
  // scheme would not break the test.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].Name, "u");
  EXPECT_EQ(stats.DynVarOwnerText(rows[0]), QStringLiteral(":A"));
  const TDynVarRow* v = nullptr;
  int32_t vRow = -1;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Name == "v") v = &rows[i], vRow = static_cast<int32_t>(i);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Creator, b);
  EXPECT_EQ(v->Type, "D");

  // B both created the variable and subscribed to it, yet it has a single line, with the creator's
  // suffix. The suffix is part of the line's text, so finding the block again needs the flag that
  // cuts it off.
  const TBlockNameList users = stats.DynVarUsers(vRow);
  EXPECT_TRUE(users.Label.startsWith(QStringLiteral("v в блоке \"")));
  EXPECT_EQ(users.Lines, (QStringList{":B (создатель)", ":C"}));
  EXPECT_EQ(stats.BlockOfLine(users.Lines[0], true), b);
  // The root is a member of the fixture, so the global pointer must be cleared before the fixture
  // destroys it.
  SetServiceRootSystem(nullptr);
}

TEST_F(SchemeStatistics, NoDynamicVariablesGivesNoRows) {
  Model(&root, "A");
  EXPECT_TRUE(Collect().DynVarRows().empty());
}

// A line is the block's full name, except for the root, which has a word of its own. An unknown
// name gives null. The root and a null block cannot be shown, while a block inside a subsystem
// can.
TEST_F(SchemeStatistics, ListLinesLeadToBlocksAndOnlyChildBlocksCanBeShown) {
  auto* sub = new TMacroBlock(&root, "S", false);
  TBlock* odd = Model(sub, "x (1)");
  const TSchemeStatistics stats = Collect();
  EXPECT_EQ(stats.BlockOfLine(QStringLiteral(":S"), false), sub);
  // A name holding " (" is found whole; only the creator's suffix is cut.
  EXPECT_EQ(stats.BlockOfLine(QStringLiteral(":S:x (1)"), true), odd);
  EXPECT_EQ(stats.BlockOfLine(QStringLiteral(":S:x (1) (создатель)"), true), odd);
  EXPECT_EQ(stats.BlockOfLine(QStringLiteral("Корень"), false), &root);
  EXPECT_EQ(stats.BlockOfLine(QStringLiteral(":nothing"), false), nullptr);
  EXPECT_FALSE(TSchemeStatistics::CanShow(&root));
  EXPECT_FALSE(TSchemeStatistics::CanShow(nullptr));
  EXPECT_TRUE(TSchemeStatistics::CanShow(odd));
}

TEST_F(SchemeStatistics, LongListsEndWithTheTooManyText) {
  // Five blocks share one function, so library 0 has a single function with five users.
  for (int i = 0; i < 5; ++i) SetStatModel(Model(&root, "B" + std::to_string(i)), present, "f", true);
  TSchemeStatistics stats = Collect();
  // The limit is read when a list is asked for, so it can change after collecting. With limit 3
  // the list has two names and the closing text as its third line; with limit 5 the five names fit
  // exactly and nothing is marked.
  stats.ListLimit = 3;
  const TBlockNameList users = stats.LibraryUsers(0, 0);
  EXPECT_EQ(users.Lines, (QStringList{":B0", ":B1", "... слишком много блоков ..."}));
  EXPECT_TRUE(users.Label.endsWith(QStringLiteral(" (...)")));
  stats.ListLimit = 5;
  EXPECT_EQ(stats.LibraryUsers(0, 0).Lines.size(), 5);
  EXPECT_FALSE(stats.LibraryUsers(0, 0).Label.endsWith(QStringLiteral(" (...)")));
}

TEST_F(SchemeStatistics, LoadedLibrariesShowTheirVersionDebugMarkAndIncompatibility) {
  const QString folder = QStringLiteral(ZPX_TEST_MODELS_DIR "/");
  std::vector<void*> handles;
  // These are real libraries, loaded because version, debug mark and incompatibility show just for
  // loaded ones. The blocks still get the fake entry, since no model is called here.
  for (const char* name : {"Gain.so", "Counter.so", "Incompatible.so"}) {
    void* h = LoadModelLibrary(folder + QString::fromLatin1(name), nullptr, nullptr);
    ASSERT_NE(h, nullptr) << name;
    handles.push_back(h);
    SetStatModel(Model(&root, name), folder + QString::fromLatin1(name), "Model", true);
  }
  // Uses the program's manager in place of the fixture's, because LoadModelLibrary does not work
  // on the fixture's manager.
  const TSchemeStatistics stats(&root, texts, &DLLManager(), nullptr);
  const std::vector<TStatTreeNode> tree = stats.LibraryTree();
  ASSERT_EQ(tree.size(), 3u);  // sorted: Counter, Gain, Incompatible
  const QString gainVersion = QString::fromStdString(
      VersionAndDateText(0x00020003, static_cast<uint32_t>(ZPX_SERVICE_VERSION_DATE)));
  EXPECT_TRUE(tree[0].Text.contains(QStringLiteral(" [DEBUG] - функций: 1"))) << tree[0].Text.toStdString();
  EXPECT_EQ(tree[1].Text, folder + QStringLiteral("Gain.so - ") + gainVersion +
                              QStringLiteral(" - функций: 1"));
  EXPECT_EQ(tree[1].Image, 7);
  EXPECT_EQ(tree[2].Text,
            folder + QStringLiteral("Incompatible.so - несовместимая DLL - функций: 1"));
  EXPECT_EQ(tree[2].Image, 9);
  EXPECT_EQ(stats.GeneralTexts(TRunStatsSnapshot{}).DebugInfo,
            QStringLiteral("Есть отладочные версии DLL"));
  // The libraries are released last, after each text that depends on them being loaded has been
  // checked.
  for (void* h : handles) ReleaseModelLibrary(h);
}
