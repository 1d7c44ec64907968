/*
 * Checks how a subsystem tree compiles its links, searches connections for errors and builds the
 * tree of bus links. A probe connection stands in for real ones: it reports fixed block ends and
 * writes each check, update and free call to a log shared by the test. Comparing the log shows
 * which connections a walk reached and in what order. The bus link flag lives outside the
 * subsystems, so the test using it sets its starting value itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheme/connection.h"
#include "scheme/connection_block_end.h"
#include "scheme/macro_block.h"

namespace {

// A connection with given block ends that records the link operations it
// is asked for.
class TLinkProbeConnection : public TConnection {
 public:
  TLinkProbeConnection(TMacroBlock* parent, std::vector<TConnBlockEnd> ends, int32_t kind,
                       std::vector<std::string>* log)
      : TConnection(parent), ends_(std::move(ends)), kind_(kind), log_(log) {}
  int32_t GetKind() const override { return kind_; }
  void ListBlockEnds(std::vector<TConnBlockEnd>& ends) const override { ends = ends_; }
  // Takes over ReportOn when checked, so ErrorReporter gives null until a check has run. A probe
  // without ReportOn passes the check.
  int32_t CheckErrors() override {
    log_->push_back("check " + Name);
    Reporter = ReportOn;
    return Reporter ? 1 : 0;
  }
  TBlock* ErrorReporter() const override { return Reporter; }
  // The log text differs by force, so "update " in an expected list also proves that the update
  // was forced.
  void UpdateLinkedBusList(bool force) override {
    log_->push_back(std::string(force ? "update " : "update? ") + Name);
  }
  void FreeLinkedBusList() override { log_->push_back("free " + Name); }

  std::string Name;
  TBlock* ReportOn = nullptr;
  TBlock* Reporter = nullptr;

 private:
  std::vector<TConnBlockEnd> ends_;
  int32_t kind_;
  // Not owned. The tests declare the log before the root, so it outlives the connections.
  std::vector<std::string>* log_;
};

int gLinkProbeEnd = 0;  // the address stands for a point

// The block end names its block by text, "B" by default, so compiling has to find a block of that
// name beside the connection. The parent passed on links the probe into the subsystem, which is
// why callers may drop the result.
TLinkProbeConnection* LinkProbe(TMacroBlock* parent, const std::string& name, int32_t kind,
                            std::vector<std::string>* log, const std::string& block = "B") {
  auto* c = new TLinkProbeConnection(parent, {TConnBlockEnd{block, "v", true, &gLinkProbeEnd}},
                                     kind, log);
  c->Name = name;
  return c;
}

TEST(SubsystemLinkCompilationTest, PendingLinksAreCompiledChildrenFirstOnce) {
  std::vector<std::string> log;
  TMacroBlock root(nullptr, "", false);
  auto* inner = new TMacroBlock(&root, "S", false);
  auto* b = new TBlock(inner, "B");
  LinkProbe(inner, "c", 1, &log);
  // Creating the connection does not fill the block's list; compiling does.
  EXPECT_EQ(b->ConnList.Count(), 0);
  // Marked on the nested subsystem and compiled from the root, so the walk has to go down to find
  // it.
  inner->LinksPending = true;
  root.CompilePendingLinks();
  EXPECT_FALSE(inner->LinksPending);
  ASSERT_EQ(b->ConnList.Count(), 1);
  EXPECT_EQ(b->ConnList.At(0).Link(), &gLinkProbeEnd);
  root.CompilePendingLinks();  // nothing waits: the list is not added to
  EXPECT_EQ(b->ConnList.Count(), 1);

  // The deep form compiles every level, whether pending or not.
  b->ConnList.Clear();
  // Nothing is pending any more, yet the cleared list is filled again.
  root.CompileAllLinksDeep();
  EXPECT_EQ(b->ConnList.Count(), 1);
}

TEST(SubsystemLinkCompilationTest, ErrorSearchSkipsBusesAndVisitsEveryLevel) {
  std::vector<std::string> log;
  TMacroBlock root(nullptr, "", false);
  auto* b = new TBlock(&root, "B");
  LinkProbe(&root, "plain", 1, &log);
  LinkProbe(&root, "bus", 2, &log);
  auto* inner = new TMacroBlock(&root, "S", false);
  auto* innerB = new TBlock(inner, "B");
  TLinkProbeConnection* failing = LinkProbe(inner, "inner", 1, &log);
  failing->ReportOn = innerB;
  auto* other = new TMacroBlock(&root, "T", false);
  LinkProbe(other, "other", 1, &log);

  // Without the nested search the walk stays on the root's own level. The bus, kind 2, is not
  // checked.
  EXPECT_FALSE(root.SearchConnErrors(false));
  EXPECT_EQ(log, (std::vector<std::string>{"check plain"}));
  log.clear();
  // Nested subsystems are all searched, also after one reported.
  EXPECT_TRUE(root.SearchConnErrors(true));
  EXPECT_EQ(log, (std::vector<std::string>{"check plain", "check inner", "check other"}));
  (void)b;
}

TEST(SubsystemLinkCompilationTest, BusLinkTreeIsBuiltFromTheRootAndNotWhileClosing) {
  std::vector<std::string> log;
  TMacroBlock root(nullptr, "", false);
  LinkProbe(&root, "outer", 2, &log);
  LinkProbe(&root, "plain", 1, &log);
  auto* inner = new TMacroBlock(&root, "S", false);
  LinkProbe(inner, "inner", 2, &log);

  // The flag is shared by the whole program, so another test may have left it set.
  BusLinksTreeBuilt() = false;
  inner->BuildBusLinksTree();  // not from the root: the flag stays
  EXPECT_FALSE(BusLinksTreeBuilt());
  // Drops whatever the nested call logged, so that the next comparison covers the root's walk
  // alone.
  log.clear();
  root.BuildBusLinksTree();
  EXPECT_TRUE(BusLinksTreeBuilt());
  EXPECT_EQ(log, (std::vector<std::string>{"update outer", "update inner"}));
  log.clear();
  root.ClearBusLinksTree();
  EXPECT_FALSE(BusLinksTreeBuilt());
  EXPECT_EQ(log, (std::vector<std::string>{"free outer", "free inner"}));

  log.clear();
  // Once the root is being destroyed, a build must neither touch a connection nor set the flag.
  root.MarkDestroying();
  root.BuildBusLinksTree();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(BusLinksTreeBuilt());
}

}  // namespace
