/*
 * Copies the selected part of one subsystem to memory, pastes the bytes into another and checks
 * what arrives there: names, connection ends, layers, structure types, filter states and the
 * notices sent to connections. CopiedSelection produces the bytes and PastedSelection reads them
 * in; SelectedNames then shows the pasted blocks, because a paste leaves them selected. Each test
 * declares TBinTestEnvironment before its subsystems, so it also outlives them. Small connection
 * subclasses add what single tests need to see, such as a bus name, a log of notices or a count of
 * compilations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scheme/binary_storage_support.h"
#include "foundation/block_names.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "tests/variables/fake_struct_users.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_holder.h"
#include "variables/struct_rename_questions.h"
#include "variables/struct_type_users.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

std::string CopiedSelection(TMacroBlock& sub) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(SaveSelectionToMem(sub, &out, 0, 0, -1, 0, false, false, true, false));
  // The length comes from the stream position, since the bytes can hold zeros and a terminator
  // would end them early. A null buffer must not reach the std::string constructor, hence the
  // literal in its place.
  return std::string(out.Buffer() ? out.Buffer() : "", size_t(out.GetPosition()));
}

// Takes the bytes by value, so the stream reads a buffer that belongs to this call and a test can
// paste the same bytes several times. The stream is only attached to that buffer, which therefore
// has to live until PasteFromMem returns.
bool PastedSelection(TMacroBlock& sub, std::string bytes, bool editableOnly = false,
                     bool* single = nullptr) {
  TLocalMemIO in;
  in.Attach(bytes.data(), int32_t(bytes.size()));
  return PasteFromMem(sub, &in, 0, false, single, editableOnly, nullptr);
}

// Joins the direct children with Selected == 1 in list order, so the expected strings depend on
// the order of the blocks as well as their names. After a second paste only the newer blocks are
// listed, because the paste drops the earlier selection. Blocks inside nested subsystems are not
// visited.
std::string SelectedNames(TMacroBlock& sub) {
  std::string text;
  for (TBlock* b = sub.FirstChild; b; b = b->Next)
    if (b->Selected == 1) text += (text.empty() ? "" : " ") + b->NameUtf8();
  return text;
}

class TCountingRenameQuestions : public TStructRenameQuestions {
 public:
  // Hands this object to InstallStructRenameQuestions while it is being built, so a test only has
  // to declare one before it pastes.
  TInstallScope<TStructRenameQuestions*> installed_{InstallStructRenameQuestions, this};
  std::string AskStructRename(const std::string&, const QStringList&) override { return ""; }
  void ShowStructRenames(const QStringList& oldNames, const QStringList& newNames) override {
    ++Shown;
    // Old and new names keep matching positions, so one rename of T to T1 reads "T->T1". A later
    // call replaces this text, while Shown goes on counting.
    Pairs = oldNames.join(",").toStdString() + "->" + newNames.join(",").toStdString();
  }
  int Shown = 0;
  std::string Pairs;
};

// Blocks A and B are both taken in the target, so the copies must become A1 and B1. The connection
// refers to its ends by name and has to be changed along with them, or it would join the target's
// own A and B. C is not selected and must not be copied.
TEST(SelectionPasteTest, PastedBlocksTakeFreeNamesAndTheirConnectionsFollow) {
  TBinTestEnvironment env;
  TMacroBlock source(nullptr, "", false);
  TBlock* a = new TBlock(&source, "A");
  TBlock* b = new TBlock(&source, "B");
  new TBlock(&source, "C");
  auto* conn = new TBinTestConnection(&source, 1);
  conn->Ends = {"A", "B"};
  a->SetSelected(1); b->SetSelected(1); conn->SetSelected(1);
  const std::string bytes = CopiedSelection(source);

  TMacroBlock target(nullptr, "", false);
  new TBlock(&target, "A");
  new TBlock(&target, "B");
  // Starts at the opposite of the expected value, so the check below proves that the paste wrote
  // it.
  bool single = true;
  ASSERT_TRUE(PastedSelection(target, bytes, false, &single));
  EXPECT_FALSE(single);
  EXPECT_EQ(SelectedNames(target), "A1 B1");
  ASSERT_NE(target.FirstConn, nullptr);
  // The cast is not checked at run time; it relies on loaded connections being TBinTestConnection
  // objects.
  EXPECT_EQ(static_cast<TBinTestConnection*>(target.FirstConn)->Ends,
            (std::vector<std::string>{"A1", "B1"}));
  EXPECT_EQ(target.FirstConn->Selected, 1);

  // Into an empty subsystem the names stay.
  TMacroBlock empty(nullptr, "", false);
  ASSERT_TRUE(PastedSelection(empty, bytes));
  EXPECT_EQ(SelectedNames(empty), "A B");
  EXPECT_EQ(static_cast<TBinTestConnection*>(empty.FirstConn)->Ends,
            (std::vector<std::string>{"A", "B"}));
}

// Cut anywhere, a paste leaves no two children of the subsystem under one
// name, even where a block is cut short before its name and a child holds
// its kind's name; the whole paste names the copies as before.
TEST(SelectionPasteTest, APasteCutShortLeavesEveryChildANameOfItsOwn) {
  TBinTestEnvironment env;
  TMacroBlock source(nullptr, "", false);
  TBlock* a = new TBlock(&source, "A");
  TBlock* b = new TBlock(&source, "B");
  a->SetSelected(1);
  b->SetSelected(1);
  const std::string bytes = CopiedSelection(source);
  const std::string kindName = DefaultBlockName(a->GetKind());
  ASSERT_FALSE(kindName.empty());
  // Runs up to and including the full size, so the last round is the uncut paste. Each length gets
  // a fresh target, since a paste that fails may still leave some blocks behind.
  for (size_t cut = 0; cut <= bytes.size(); ++cut) {
    TMacroBlock target(nullptr, "", false);
    new TBlock(&target, "A");
    new TBlock(&target, kindName);
    // For the shortened inputs the result is not checked, only the names left in the target.
    const bool whole = PastedSelection(target, bytes.substr(0, cut));
    std::vector<std::string> names;
    for (TBlock* child = target.FirstChild; child; child = child->Next)
      names.push_back(child->NameUtf8());
    for (const std::string& name : names) EXPECT_FALSE(name.empty()) << cut;
    // adjacent_find compares neighbours only, so equal names have to be brought together first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << cut;
    if (cut == bytes.size()) {
      EXPECT_TRUE(whole);
      // A is taken and becomes A1, while B is free and keeps its name.
      EXPECT_EQ(SelectedNames(target), "A1 B");
    }
  }
}

TEST(SelectionPasteTest, PastedLayersAreFoundCreatedOrLeftForTheDefault) {
  TBinTestEnvironment env;
  struct Case {
    const char* name;
    bool targetHasLayer;
    // Used only when targetHasLayer is true; the rows without the layer put 0 here.
    char targetMark;
    bool editableOnly;
    // True when the block must land on "Extra", false when it must fall back to the default layer.
    bool onNamedLayer;
    // Includes the one layer a new subsystem starts with: 1 when "Extra" is neither present nor
    // created, otherwise 2.
    size_t layersAfter;
  } cases[] = {
      {"unknown, created", false, 0, false, true, 2},
      {"unknown, editable only", false, 0, true, false, 1},
      {"known and editable", true, lmEditable, true, true, 2},
      {"known but locked, editable only", true, lmLocked, true, false, 2},
      {"known but locked", true, lmLocked, false, true, 2},
  };
  for (const Case& c : cases) {
    TMacroBlock source(nullptr, "", false);
    const int32_t extra = source.AddLayer("Extra", false, 0);
    TBlock* block = new TBlock(&source, "A");
    block->LayerId = extra;
    block->SetSelected(1);
    const std::string bytes = CopiedSelection(source);

    TMacroBlock target(nullptr, "", false);
    if (c.targetHasLayer) {
      const int32_t id = target.AddLayer("Extra", true, 40);
      TConfig* config = target.CurrentLayerConfig();
      // Marks is indexed by the layer's position in the configuration, not by its id, so the id
      // has to go through PositionOf.
      config->Marks[size_t(config->PositionOf(id))] = uint8_t(c.targetMark);
    }
    ASSERT_TRUE(PastedSelection(target, bytes, c.editableOnly)) << c.name;
    EXPECT_EQ(target.Layers.size(), c.layersAfter) << c.name;
    TLayer* named = target.FindLayerByName("Extra");
    TBlock* pasted = target.FindBlockByName("A");
    ASSERT_NE(pasted, nullptr);
    // A missing "Extra" counts as not being on it, and the null test also guards the read of
    // named->Id. In the "unknown, editable only" row both sides are false.
    EXPECT_EQ(named != nullptr && pasted->LayerId == named->Id, c.onNamedLayer) << c.name;
    if (!c.onNamedLayer) {
      EXPECT_EQ(pasted->LayerId, target.DefaultLayerId()) << c.name;
    }
  }
}

TEST(SelectionPasteTest, StructureTypeClashIsRenamedOncePerPaste) {
  TBinTestEnvironment env;
  TCountingRenameQuestions questions;
  RegisterBuiltInVarKinds();
  // Leaves T as the only known type, with a single field "f" of the given letter. Calling it with
  // 'I' and then 'D' gives two definitions that share a name but differ in content.
  auto defineT = [](char letter) {
    SchemeStructTypes.Clear();
    TStructVar type;
    type.TypeName.SetUtf8("T");
    TVar* field = NewVarOfType(letter, "", nullptr, false);
    field->Name.SetUtf8("f");
    type.AppendField(field);
    SchemeStructTypes.AddCopy(&type);
  };
  // The variable is built from T as it stands at the time of the call, so defineT has to run
  // first.
  auto blockWithT = [](TMacroBlock& sub, const char* name) {
    TBlock* block = new TBlock(&sub, name);
    TVar* var = NewVarOfType('{', "T", nullptr, false);
    var->Name.SetUtf8("s");
    block->AddVar(var);
    return block;
  };
  defineT('I');
  TMacroBlock source(nullptr, "", false);
  blockWithT(source, "P")->SetSelected(1);
  blockWithT(source, "Q")->SetSelected(1);
  // These bytes carry T with its 'I' field. Once T is redefined below, they disagree with the type
  // in force.
  const std::string clashing = CopiedSelection(source);

  defineT('D');
  TMacroBlock target(nullptr, "", false);
  // The scheme as the structure type merge asks it: the blocks of one root.
  TFakeStructUsers users;
  // The callback holds a reference to `target`, which is declared before `users` and so outlives
  // it.
  users.BlocksOf = [&target](const std::string& name) { return target.UsesStructType(name, true); };
  blockWithT(target, "User")->SetSelected(1);
  const std::string agreeing = CopiedSelection(target);

  ASSERT_TRUE(PastedSelection(target, clashing));
  // P and Q both bring the clashing T, yet the rename is settled once and shared: one notice, with
  // both variables ending up as T1.
  EXPECT_EQ(questions.Shown, 1);
  EXPECT_EQ(questions.Pairs, "T->T1");
  for (const char* name : {"P", "Q"}) {
    TBlock* pasted = target.FindBlockByName(name);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->VarStruct->GetField(0)->StructTypeName(), "T1") << name;
  }
  EXPECT_NE(SchemeStructTypes.FindByName("T1"), nullptr);

  ASSERT_TRUE(PastedSelection(target, agreeing));
  // Still 1, because these bytes were written with the 'D' form of T, which matches the type in
  // force, so nothing is renamed.
  EXPECT_EQ(questions.Shown, 1);
  // The holder is shared by the whole program, so T and T1 would otherwise remain for later tests.
  SchemeStructTypes.Clear();
}

TEST(SelectionPasteTest, NothingSelectedWritesNothingAndNoConnectionsWritesZero) {
  TBinTestEnvironment env;
  TMacroBlock source(nullptr, "", false);
  TBlock* block = new TBlock(&source, "A");
  TLocalMemIO out;
  out.Create(0, 0);
  // Called directly because CopiedSelection expects the save to succeed.
  EXPECT_FALSE(SaveSelectionToMem(source, &out, 0, 0, -1, 0, false, false, false, false));
  EXPECT_EQ(out.GetPosition(), 0);
  block->SetSelected(1);
  const std::string bytes = CopiedSelection(source);
  // With fewer than four bytes the subtraction below would wrap around and substr would throw.
  ASSERT_GE(bytes.size(), 4u);
  // The connection count closes the data when no connection is selected. It is written even when
  // zero, so the reader finds a count and not the end of the bytes.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));
  TMacroBlock target(nullptr, "", false);
  bool single = true;
  ASSERT_TRUE(PastedSelection(target, bytes, false, &single));
  EXPECT_TRUE(single);
  EXPECT_EQ(target.ConnectionCount(), 0);
  EXPECT_EQ(SelectedNames(target), "A");
}

}  // namespace

namespace {

// A bus whose binary form adds its name to the test connection's.
class TPasteTestBus : public TBinTestConnection {
 public:
  // The kind passed here has to be the one the factory below tests for as cnkBus. Otherwise a
  // copied bus would be loaded as a plain test connection and its name would stay unread in the
  // stream.
  explicit TPasteTestBus(TMacroBlock* parent) : TBinTestConnection(parent, 2) {}
  std::string BusName() const override { return Name; }
  void SetBusName(const std::string& name) override { Name = name; }
  // The name follows the base class's bytes, and LoadBin has to read the two in the same order. If
  // the base part fails, && stops before the name is written or read.
  bool SaveBin(TBaseIO* s, int32_t option) override {
    return TBinTestConnection::SaveBin(s, option) && IOWriteUtf8(s, Name);
  }
  bool LoadBin(TBaseIO* s, int32_t option, void* records, TLoadParameters& params) override {
    return TBinTestConnection::LoadBin(s, option, records, params) && IOReadUtf8(s, Name);
  }
  std::string Name;
};

class TPasteTestBusFactory : public TConnectionFactory {
 public:
  TInstallScope<TConnectionFactory*> installed_{InstallConnectionFactory, this};
  TConnection* NewConnectionOfKind(TMacroBlock* subsystem, int32_t kind) override {
    if (kind == cnkBus) return new TPasteTestBus(subsystem);
    return new TBinTestConnection(subsystem, kind);
  }
};

TEST(SelectionPasteTest, PastedBusesTakeFreeNames) {
  TBinTestEnvironment env;
  // Declared after the environment, so this factory is installed last and its destructor runs
  // first.
  TPasteTestBusFactory buses;
  TMacroBlock source(nullptr, "", false);
  TBlock* a = new TBlock(&source, "A");
  TBlock* b = new TBlock(&source, "B");
  auto* bus = new TPasteTestBus(&source);
  bus->Name = "Шина1";
  bus->Ends = {"A", "B"};
  a->SetSelected(1); b->SetSelected(1); bus->SetSelected(1);
  const std::string bytes = CopiedSelection(source);

  TMacroBlock target(nullptr, "", false);
  for (const char* name : {"Шина1", "Шина3"}) {
    auto* present = new TPasteTestBus(&target);
    present->Name = name;
  }
  ASSERT_TRUE(PastedSelection(target, bytes));
  // The first paste finds numbers 1 and 3 taken and gets 2; this one finds 1, 2 and 3 taken and
  // gets 4.
  ASSERT_TRUE(PastedSelection(target, bytes));
  std::vector<std::string> names;
  // Walks the chain in its own order, so the expected list also requires pasted buses to follow
  // those already there.
  for (TConnection* c = target.FirstConn; c; c = c->Next) names.push_back(c->BusName());
  EXPECT_EQ(names, (std::vector<std::string>{"Шина1", "Шина3", "Шина2", "Шина4"}));

  // Into a subsystem without that name the name stays.
  TMacroBlock empty(nullptr, "", false);
  ASSERT_TRUE(PastedSelection(empty, bytes));
  ASSERT_NE(empty.FirstConn, nullptr);
  EXPECT_EQ(empty.FirstConn->BusName(), "Шина1");
}

// A subsystem keeps its class filter states, and those of the subsystems
// inside it, when it is copied and pasted.
TEST(SelectionPasteTest, PastedSubsystemsKeepTheirFilterStates) {
  TBinTestEnvironment env;
  TMacroBlock source(nullptr, "", false);
  auto* outer = new TMacroBlock(&source, "Outer", false);
  auto* inner = new TMacroBlock(outer, "Inner", false);
  TClassFilterState& on = outer->FilterStates.Active.States.emplace_back();
  on.FilterId = 4;
  on.EnsureOption(7);
  on.EnsureOption(2);
  // The outer subsystem fills only its Active list and the inner one only Inactive, so a paste
  // that mixed up the two lists or lost the nested level would be noticed.
  inner->FilterStates.Inactive.States.emplace_back().FilterId = 9;
  inner->FilterStates.Inactive.States.back().EnsureOption(1);
  // Only the outer subsystem is selected; the inner one travels as part of its content.
  outer->SetSelected(1);
  const std::string bytes = CopiedSelection(source);

  TMacroBlock target(nullptr, "", false);
  ASSERT_TRUE(PastedSelection(target, bytes));
  auto* pasted = dynamic_cast<TMacroBlock*>(target.FindBlockByName("Outer"));
  ASSERT_NE(pasted, nullptr);
  EXPECT_TRUE(pasted->FilterStates.SameAs(outer->FilterStates));
  auto* pastedInner = dynamic_cast<TMacroBlock*>(pasted->FindBlockByName("Inner"));
  ASSERT_NE(pastedInner, nullptr);
  EXPECT_TRUE(pastedInner->FilterStates.SameAs(inner->FilterStates));
  // Checks the lists without relying on SameAs: the state must have come back as inactive.
  EXPECT_TRUE(pastedInner->FilterStates.Active.Empty());
  EXPECT_FALSE(pastedInner->FilterStates.Inactive.Empty());
}

}  // namespace

namespace {

// Records the blocks it hears of and how many children the subsystem had
// then.
class TRenameRecordingConnection : public TBinTestConnection {
 public:
  explicit TRenameRecordingConnection(TMacroBlock* parent) : TBinTestConnection(parent, 1) {}
  void BlockRenamed(const std::string& oldName, TBlock*, const TStringPairs*,
                    const TStringPairs*) override {
    // The count is taken at the moment of the call. The target starts with one block and receives
    // three, so "A1@4" means that A1 was announced with all four present; a notice sent while
    // blocks were still arriving would show a smaller number.
    Heard.push_back(oldName + "@" + std::to_string(Parent->BlockCount()));
  }
  std::vector<std::string> Heard;
};

}  // namespace

// The connections already there hear of every pasted block once, when all
// the pasted blocks are in; a rename afterwards is heard at once.
TEST(SelectionPasteTest, ConnectionsHearOfThePastedBlocksOnceAllAreIn) {
  TBinTestEnvironment env;
  TMacroBlock source(nullptr, "", false);
  for (const char* name : {"A", "B", "C"}) new TBlock(&source, name);
  for (TBlock* b = source.FirstChild; b; b = b->Next) b->SetSelected(1);
  const std::string bytes = CopiedSelection(source);

  TMacroBlock target(nullptr, "", false);
  new TBlock(&target, "A");
  auto* listener = new TRenameRecordingConnection(&target);
  ASSERT_TRUE(PastedSelection(target, bytes));
  EXPECT_EQ(SelectedNames(target), "A1 B C");
  std::vector<std::string> heard = listener->Heard;
  // The order of the notices is left open; the test fixes only that each block is announced once
  // and with the full count.
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (std::vector<std::string>{"A1@4", "B@4", "C@4"}));

  listener->Heard.clear();
  TBlock* c = target.FindBlockByName("C");
  c->SetName("D");
  // The rename is announced here by hand, outside any paste. Hearing "C@4" straight away shows
  // that notices are no longer held back.
  target.NotifyChildRenamed("C", c, nullptr, nullptr);
  EXPECT_EQ(listener->Heard, (std::vector<std::string>{"C@4"}));
}

namespace {

// A connection of the target that lists the blocks its ends name and counts
// its compilations.
class TCompileCountingConnection : public TBinTestConnection {
 public:
  explicit TCompileCountingConnection(TMacroBlock* parent) : TBinTestConnection(parent, 1) {}
  // Tells the paste which blocks this connection refers to, which decides whether it has to be
  // compiled again. Names are appended, so anything the caller has already gathered is kept.
  bool ListEndBlockNames(std::vector<std::string>& names) const override {
    names.insert(names.end(), Ends.begin(), Ends.end());
    return true;
  }
  // Counts the call and passes it on, so the connection still compiles as the base class does.
  int32_t CompileLinks(bool registerLinks) override {
    ++Compiled;
    return TBinTestConnection::CompileLinks(registerLinks);
  }
  int Compiled = 0;
};

}  // namespace

TEST(SelectionPasteTest, APasteCompilesOlderConnectionsOnlyWhenTheyNameAPastedBlock) {
  TBinTestEnvironment env;
  TMacroBlock source(nullptr, "", false);
  TBlock* a = new TBlock(&source, "A");
  TBlock* b = new TBlock(&source, "B");
  auto* conn = new TBinTestConnection(&source, 1);
  conn->Ends = {"A", "B"};
  a->SetSelected(1); b->SetSelected(1); conn->SetSelected(1);
  const std::string bytes = CopiedSelection(source);

  // The older connection names blocks that stay: it is left as compiled.
  TMacroBlock target(nullptr, "", false);
  new TBlock(&target, "X");
  new TBlock(&target, "Y");
  auto* older = new TCompileCountingConnection(&target);
  // Setting the ends directly compiles nothing, so Compiled is still 0 when the paste begins.
  older->Ends = {"X", "Y"};
  ASSERT_TRUE(PastedSelection(target, bytes));
  EXPECT_EQ(SelectedNames(target), "A B");
  EXPECT_EQ(older->Compiled, 0);

  // An end naming a block that is not there yet binds to the pasted one.
  TMacroBlock waiting(nullptr, "", false);
  new TBlock(&waiting, "X");
  auto* dangling = new TCompileCountingConnection(&waiting);
  // A is missing from this subsystem, so the pasted A keeps its name and this end can bind to it.
  dangling->Ends = {"X", "A"};
  ASSERT_TRUE(PastedSelection(waiting, bytes));
  EXPECT_EQ(SelectedNames(waiting), "A B");
  // Exactly one compilation is expected, although the paste brings in two blocks.
  EXPECT_EQ(dangling->Compiled, 1);
}

namespace {

// Pasted names against the names of the subsystem pasted into (not of its
// parent or children): the stem's lowest free number, "Gain01" holding 1,
// and a second paste numbering on from the first.
TEST(SelectionPasteTest, PastedNamesTakeTheLowestNumberFreeInTheTargetSubsystem) {
  TBinTestEnvironment env;
  struct TCase {
    std::vector<const char*> copied;
    std::vector<const char*> present;
    // When true, the paste goes into "S", a subsystem inside a root that has its own Gain and
    // Gain1.
    bool intoNested;
    // SelectedNames after the first paste; `second` is the same after pasting those bytes again.
    const char* first;
    const char* second;
  } cases[] = {
      {{"Gain"}, {"Gain", "Gain1", "Gain3"}, false, "Gain2", "Gain4"},
      {{"Gain"}, {}, false, "Gain", "Gain1"},
      {{"Gain1", "Gain2"}, {"Gain1", "Gain2"}, false, "Gain3 Gain4", "Gain5 Gain6"},
      {{"Gain"}, {"Gain", "Gain01"}, false, "Gain2", "Gain3"},
      {{"Gain3", "Sum"}, {"Gain", "Sum1"}, false, "Gain3 Sum", "Gain1 Sum2"},
      // The nested subsystem holds only "Gain2"; the root's Gain and Gain1
      // do not count there.
      {{"Gain", "Gain1"}, {"Gain2"}, true, "Gain Gain1", "Gain3 Gain4"},
  };
  for (const TCase& c : cases) {
    TMacroBlock source(nullptr, "", false);
    for (const char* name : c.copied) (new TBlock(&source, name))->SetSelected(1);
    const std::string bytes = CopiedSelection(source);
    TMacroBlock root(nullptr, "", false);
    TMacroBlock* target = &root;
    if (c.intoNested) {
      // Decoys: if the search also looked at the parent, the last row's first paste would give
      // "Gain3 Gain4" and not "Gain Gain1".
      new TBlock(&root, "Gain");
      new TBlock(&root, "Gain1");
      target = new TMacroBlock(&root, "S", false);
    }
    for (const char* name : c.present) new TBlock(target, name);
    ASSERT_TRUE(PastedSelection(*target, bytes));
    EXPECT_EQ(SelectedNames(*target), c.first) << c.copied[0] << " into " << c.present.size();
    ASSERT_TRUE(PastedSelection(*target, bytes));
    // In the row copying Gain3 and Sum, both names were free the first time. Now Gain3 is taken
    // and the lowest free number for that stem is 1, while Sum and Sum1 are both taken, which
    // gives "Gain1 Sum2".
    EXPECT_EQ(SelectedNames(*target), c.second) << c.copied[0] << " into " << c.present.size();
  }
}

}  // namespace
