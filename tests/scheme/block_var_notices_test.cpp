// What a block tells others about its variables: the questions of the
// connection watchers put to its model, the dynamic variables its choosers
// list, the description lines its connections give, and the notices that
// follow a change of its variables.

#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/string_pairs.h"
#include "recording_model_gate.h"
#include "scheme/block.h"
#include "scheme/conn_change_ask.h"
#include "scheme/conn_watcher_state.h"
#include "scheme/connection.h"
#include "scheme/dyn_var_listing.h"
#include "scheme/macro_block.h"
#include "scheme/placeholder_block.h"
#include "scheme_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var_connector.h"
#include "variables/var_factory.h"

namespace {

TVar* NoticeTestVar(char letter, const char* name, uint8_t dir = 0) {
  // The kinds must be registered before NewVarOfType can make a variable from its letter. Each
  // call repeats this, so no test depends on another having run first.
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// ------------------------------------------------ connection-change asks

TEST(BlockVarNoticesTest, AddingAQuestionMarksTheWatcherListChanged) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  // The watcher state is shared by the whole program, so it is cleared before the check and again
  // after it; otherwise one test could pass or fail because of another.
  ConnWatcherState().ListChanged = false;
  block.AddConnChangeAsk();
  EXPECT_TRUE(ConnWatcherState().ListChanged);
  ConnWatcherState().ListChanged = false;
}

TEST(BlockVarNoticesTest, AskConnChangesAsksEachPendingQuestionOnceUnderItsKey) {
  TFakeSchemeProgramServices program;
  TRecordingModelGate gate;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  int objectA = 0, objectB = 0, objectC = 0;
  // Questions are added at the front of the block's list, so the order of the calls below is the
  // reverse of the order in which the model is asked.
  auto add = [&](int32_t key, const char* var, int* object, int32_t owner, int32_t num) {
    TConnChangeAsk* ask = block.AddConnChangeAsk();
    ask->Key = key;
    ask->VarName = var;
    ask->Object = object;
    ask->Owner = owner;
    ask->VarNum = num;
    return ask;
  };
  add(7, "x", &objectA, 1, 2);
  // Marked as asked beforehand, so the model must never see it.
  add(8, "already", &objectB, 0, 0)->Asked = 1;
  // A letter outside ASCII, so a wrong conversion between the UTF-8 and the UTF-16 name would
  // show.
  add(9, "ü", &objectC, 3, 4);

  struct TSeen {
    void* Object;
    std::string NameA;
    std::u16string NameW;
    // Noted during the call, because the key is put back once the asking is over.
    int32_t Owner, VarNum, KeyDuringCall;
  };
  std::vector<TSeen> seen;
  // The names are copied into strings at once, so the later checks do not depend on the record the
  // block passed in.
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) {
    EXPECT_EQ(mode, ZPX_BFM_CONNCHGCTRLASK);
    auto* r = static_cast<ZPX_BFM_CONNCHGASKDATA*>(record);
    seen.push_back({r->Object, r->VarNameA, r->VarNameW, r->Owner, r->VarNum,
                    ConnWatcherState().CurrentKey});
    return 1;
  };
  // A value that no question uses, to show that the key is restored to what it was and not merely
  // cleared.
  ConnWatcherState().CurrentKey = 42;
  // For each pending question the current key is set to the question's own, the model is called
  // and the question is marked. The model thus sees key 9 first, then 7.
  block.AskConnChanges();
  ASSERT_EQ(seen.size(), 2u);  // newest first, the asked one skipped
  EXPECT_EQ(seen[0].Object, &objectC);
  EXPECT_EQ(seen[0].NameA, "ü");
  EXPECT_EQ(seen[0].NameW, u"ü");
  EXPECT_EQ(seen[0].Owner, 3);
  EXPECT_EQ(seen[0].VarNum, 4);
  EXPECT_EQ(seen[0].KeyDuringCall, 9);
  EXPECT_EQ(seen[1].Object, &objectA);
  EXPECT_EQ(seen[1].KeyDuringCall, 7);
  EXPECT_EQ(ConnWatcherState().CurrentKey, 42);  // restored
  for (TConnChangeAsk* ask = block.ConnChangeAsks; ask; ask = ask->Next) EXPECT_EQ(ask->Asked, 1);

  // Asked questions stay in the list but are not repeated, so a second round adds no calls.
  block.AskConnChanges();  // nothing left to ask
  EXPECT_EQ(seen.size(), 2u);
  ConnWatcherState().CurrentKey = 0;
  ConnWatcherState().ListChanged = false;
}

TEST(BlockVarNoticesTest, AskConnChangesOfASwitchedOffModelCallsNothingButMarksAsked) {
  TFakeSchemeProgramServices program;
  TRecordingModelGate gate;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  block.ModelState = 1;
  block.AddConnChangeAsk()->Key = 3;
  block.AskConnChanges();
  EXPECT_TRUE(gate.Calls.empty());
  // Marked although the model was never called, so the question is used up and does not wait for
  // the model to be switched on again.
  EXPECT_EQ(block.ConnChangeAsks->Asked, 1);
  ConnWatcherState().ListChanged = false;
}

// ------------------------------------------------------ C-string binding

TEST(BlockVarNoticesTest, BindVarConnectorTakesCStrings) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  block.AddVar(NoticeTestVar('D', "x"));
  TVarConnector connector;
  block.BindVarConnector("x", connector);
  ASSERT_NE(connector.Target, nullptr);
  EXPECT_EQ(connector.Target->NameUtf8(), "x");
  // The cast gives the null pointer the C-string type. A null name clears the target instead of
  // being read.
  block.BindVarConnector(static_cast<const char*>(nullptr), connector);
  EXPECT_EQ(connector.Target, nullptr);
  // Bound again first, so the null target after the unknown name is a new result and not left over
  // from the line before.
  block.BindVarConnector("x", connector);
  block.BindVarConnector("nothing", connector);
  EXPECT_EQ(connector.Target, nullptr);
}

// ------------------------------------------------------- dynamic variables

// A listing whose containers are plain name lists.
class TFakeDynVarListing : public TDynVarListing {
 public:
  TInstallScope<TDynVarListing*> installed_{InstallDynVarListing, this};
  // Only the owner has a container; for other blocks the listing has nothing to give.
  TDVRealContainer* RealContainerOf(TBlock* block) override {
    return block == Owner ? Own : nullptr;
  }
  // Writes each argument into the line it produces: prefix and name, the filter, then one digit
  // per option. The tests can so read from the text what the block passed on.
  void ListReal(TDVRealContainer* container, QStringList& strings, const std::string& filter,
                bool option10, bool option20, const std::string& prefix) override {
    const auto* names = reinterpret_cast<std::vector<std::string>*>(container);
    for (const std::string& name : *names)
      strings.append(QString::fromStdString(prefix + name + "|" + filter + "|" +
                                            (option10 ? "1" : "0") + (option20 ? "1" : "0")));
  }
  TBlock* Owner = nullptr;
  TDVRealContainer* Own = nullptr;
};

// The container type is only passed through, so a plain list of names can stand in for it.
// ListReal casts it back.
TDVRealContainer* AsContainer(std::vector<std::string>& names) {
  return reinterpret_cast<TDVRealContainer*>(&names);
}

TEST(BlockVarNoticesTest, ListDynVarsOfABlockAndOfAPlaceholder) {
  TFakeSchemeProgramServices program;
  std::vector<std::string> own{"speed"};
  std::vector<std::string> borrowed{"a", "b"};
  QStringList strings;
  TBlock block(nullptr, "B");
  // The fake listing is created further down, so this call runs without one and must leave the
  // list empty.
  block.ListDynVars(strings, "D", 0x30);  // no listing installed
  EXPECT_TRUE(strings.isEmpty());

  TFakeDynVarListing listing;
  listing.Owner = &block;
  listing.Own = AsContainer(own);
  struct TCase {
    int32_t Options;
    const char* Expected;
  };
  // Bit 0x10 sets the first digit and 0x20 the second. 0x3F sets both, and its remaining bits
  // change nothing in the line.
  for (const TCase& c : {TCase{0, "$DYN.speed|D|00"}, TCase{0x10, "$DYN.speed|D|10"},
                         TCase{0x20, "$DYN.speed|D|01"}, TCase{0x3F, "$DYN.speed|D|11"}}) {
    strings.clear();
    block.ListDynVars(strings, "D", c.Options);
    EXPECT_EQ(strings, QStringList{c.Expected}) << c.Options;
  }

  TDummyBlock dummy;
  strings.clear();
  dummy.ListDynVars(strings, "", 0);
  EXPECT_TRUE(strings.isEmpty());  // no borrowed container
  // A placeholder lists the container it has borrowed, not one looked up by block, so the
  // listing's owner does not matter here.
  dummy.BorrowedDynVars = AsContainer(borrowed);
  dummy.ListDynVars(strings, "", 0x10);
  EXPECT_EQ(strings, (QStringList{"$DYN.a||10", "$DYN.b||10"}));
  // The borrowed container is a vector on this stack, so the placeholder gives it up before the
  // test ends.
  dummy.ReleaseBorrowed();
}

// -------------------------------------------------- connection descriptions

class TDescribedConnection : public TConnection {
 public:
  TDescribedConnection(TMacroBlock* parent, std::vector<TConnBlockEnd> ends)
      : TConnection(parent), ends_(std::move(ends)) {}
  // Reports the ends given to the constructor, so a test can describe a connection without drawing
  // one.
  void ListBlockEnds(std::vector<TConnBlockEnd>& ends) const override { ends = ends_; }
  // Notes a rename as one line: old and new block name, then each pair of variable names. A block
  // that keeps its name and renames x to speed gives A:A x>speed.
  void BlockRenamed(const std::string& oldName, TBlock* block, const TStringPairs* varRenames,
                    const TStringPairs*) override {
    std::string text = oldName + ":" + (block ? block->NameUtf8() : "-");
    if (varRenames)
      for (int32_t i = 0; i < varRenames->Count(); ++i)
        text += " " + varRenames->KeyList.at(i).toStdString() + ">" +
                varRenames->ValueList.at(i).toStdString();
    Renames.push_back(text);
  }
  std::vector<std::string> Renames;

 private:
  std::vector<TConnBlockEnd> ends_;
};

// A connection with descriptions of its own: two lines for any variable.
class TTwoLineConnection : public TConnection {
 public:
  explicit TTwoLineConnection(TMacroBlock* parent) : TConnection(parent) {}
  void ListBlockEnds(std::vector<TConnBlockEnd>& ends) const override {
    ends = {{"A", "y", false, nullptr}};
  }
  // Returns the number of lines even when lines is null, since counting asks for the number alone.
  // The two results must agree.
  int32_t DescribeVarAtBlock(QStringList* lines, const std::string& blockName,
                             const std::string& variable, int32_t options,
                             std::vector<std::string>*) override {
    ++Asked;
    if (lines) {
      lines->append(QString::fromStdString(blockName + "." + variable + " #" +
                                           std::to_string(options)));
      lines->append(QStringLiteral("second"));
    }
    return 2;
  }
  // Counts the calls, to show that one description asks the connection a single time.
  int Asked = 0;
};

TEST(BlockVarNoticesTest, DescribeVarConnectionsAsksEveryConnectionOnce) {
  TFakeSchemeProgramServices program;
  TMacroBlock root(nullptr, "root", false);
  TBlock* a = new TBlock(&root, "A");
  new TBlock(&root, "B");
  int p1 = 0, p2 = 0;
  // A loop from A.y back to A.u (two entries in A's list), A.y -> B.u and
  // A.y -> B (a point without a variable).
  new TDescribedConnection(&root, {{"A", "y", false, &p1}, {"A", "u", true, &p2}});
  new TDescribedConnection(&root, {{"A", "y", false, nullptr}, {"B", "u", true, nullptr}});
  new TDescribedConnection(&root, {{"A", "y", false, nullptr}, {"B", "", true, nullptr}});
  auto* own = new TTwoLineConnection(&root);
  // Called after the last connection is made, so that all four are taken into account.
  a->CompileConnections();

  // The leftover line must disappear: the list is replaced, not extended.
  QStringList lines{"stale"};
  a->DescribeVarConnections(lines, "y", 5);
  // The newest connection comes first. Its own two lines are followed by the far end of each other
  // one; an end without a variable is shown by the block name alone, and the loop gives A.u.
  EXPECT_EQ(lines, (QStringList{"A.y #5", "second", "B", "B.u", "A.u"}));
  EXPECT_EQ(own->Asked, 1);
  // Two lines from the connection that describes itself and one from each of the other three.
  EXPECT_EQ(a->CountVarConnections("y"), 5);
  a->DescribeVarConnections(lines, "u", 0);
  // Seen from u, only the loop counts among the plain connections, and its far end is now A.y.
  // With the two own lines that makes 3.
  EXPECT_EQ(lines, (QStringList{"A.u #0", "second", "A.y"}));
  EXPECT_EQ(a->CountVarConnections("u"), 3);
  a->DescribeVarConnections(lines, "none", 0);
  // The plain connections do not know this variable; the last one answers for any name.
  EXPECT_EQ(lines, (QStringList{"A.none #0", "second"}));
}

// ------------------------------------------------------ change notices

// Records the variable notices and, for a layout notice, whether the block
// still had its old value area at that moment.
class TVarNoticeLog : public TSchemeObjectListener {
 public:
  // Registers itself for its lifetime. In the test the log is declared after the block, so it is
  // gone before the block is destroyed and records nothing of that.
  TVarNoticeLog() { AddSchemeObjectListener(this); }
  ~TVarNoticeLog() override { RemoveSchemeObjectListener(this); }
  // Looks at the value area during the notice. A listener that holds pointers into the old values
  // has to let go of them now, while they still exist.
  void BlockVarLayoutChanging(TBlock* block) override {
    Events.push_back("layout " + block->NameUtf8() + (block->VarValues() ? " old" : " none"));
  }
  void BlockVarsChanged(TBlock* block) override { Events.push_back("vars " + block->NameUtf8()); }
  std::vector<std::string> Events;
};

TEST(BlockVarNoticesTest, StructureChangesAreAnnouncedBeforeAndAfter) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  TVarNoticeLog log;
  block.AddVar(NoticeTestVar('D', "x"));
  // The block had no variables yet, so the first notice finds no value area.
  EXPECT_EQ(log.Events, (std::vector<std::string>{"layout B none", "vars B"}));

  log.Events.clear();
  block.AddOrReplaceVar("x", NoticeTestVar('I', "x"), false, false);
  EXPECT_EQ(log.Events, (std::vector<std::string>{"layout B old", "vars B"}));

  log.Events.clear();
  TStringPairs pairs;
  pairs.Add("x", "y");
  // Renaming leaves the values where they are, so pointers to them remain valid and listeners need
  // not act.
  EXPECT_TRUE(block.RenameVars(pairs));  // no change of layout, no notice
  EXPECT_TRUE(log.Events.empty());

  block.DeleteVar("y");
  EXPECT_EQ(log.Events, (std::vector<std::string>{"layout B old", "vars B"}));

  block.AddVar(NoticeTestVar('D', "x"));
  log.Events.clear();
  block.SetVarStruct(block.CloneVarStruct(), nullptr, nullptr, false);
  EXPECT_EQ(log.Events, (std::vector<std::string>{"layout B old", "vars B"}));

  log.Events.clear();
  // Removing the structure announces the layout change but not new variables. Setting an empty one
  // then finds no value area, which explains two layout notices and a single final one.
  block.DeleteVarStruct(true);
  block.SetVarStruct(new TStructVar(), nullptr, nullptr, false);
  EXPECT_EQ(log.Events, (std::vector<std::string>{"layout B old", "layout B none", "vars B"}));
}

TEST(BlockVarNoticesTest, RenamedVariablesReachTheConnectionsOfTheSubsystem) {
  TFakeSchemeProgramServices program;
  TMacroBlock root(nullptr, "root", false);
  TBlock* a = new TBlock(&root, "A");
  a->AddVar(NoticeTestVar('D', "x", 'I'));
  // The connection has no ends at A and is told all the same, so the notice is not limited to
  // connections attached to the block.
  auto* c = new TDescribedConnection(&root, {});
  c->Renames.clear();

  // Replacing a variable by one of another name counts as a rename, so connections can follow it
  // from x to speed.
  a->AddOrReplaceVar("x", NoticeTestVar('D', "speed", 'I'), false, false);
  EXPECT_EQ(c->Renames, (std::vector<std::string>{"A:A x>speed"}));

  c->Renames.clear();
  a->DeleteVar("speed");
  // A deleted variable has no new name. The connection is still told, without pairs, so that it
  // can look at the block again.
  EXPECT_EQ(c->Renames, (std::vector<std::string>{"A:A"}));  // no renames

  c->Renames.clear();
  root.NoticesEnabled = false;  // a reader rebuilding the content
  a->AddVar(NoticeTestVar('D', "z"));
  EXPECT_TRUE(c->Renames.empty());
  // Switched back on before the root is taken down and before the last check, so the silence there
  // is due to the missing parent.
  root.NoticesEnabled = true;

  TBlock orphan(nullptr, "O");
  orphan.AddVar(NoticeTestVar('D', "z"));  // no parent: nobody to tell
  EXPECT_TRUE(c->Renames.empty());
}

}  // namespace
