/*
 * Drives the bus property dialog's editing logic over a small scheme in which two buses are linked
 * through a subsystem port, and checks what reaches the buses, their connections, the shared line
 * styles and the undo history. A typical test builds the scheme, installs scripted message boxes
 * and perhaps an undo history, opens a TBusPropEditing on the outer bus, edits its working copy,
 * then calls Apply and inspects the real buses. The message box log and the scheme line styles are
 * shared between tests, so guard objects reset or restore them. Those guards and the history must
 * exist before the call that may ask a question or record a step. The last tests cover the helpers
 * that turn dialog controls into styles and create new ones.
 */
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/bus_prop_editing.h"
#include "connections/conn_prop_editing.h"
#include "connections/bus_prop_hooks.h"
#include "connections/conn_edit_undo.h"
#include "connections/conn_end_points.h"
#include "connections/line_style_creation.h"
#include "connections/line_styles.h"
#include "connections/line_styles_undo.h"
#include "connections/linked_buses.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "scheme/macro_block.h"
#include "tests/connections/fake_conn_edit_history.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Returns a raw pointer that the caller must hand over at once, to AddVar, AddChannel or a
// unique_ptr. The built-in kinds are registered on each call, so no test depends on another having
// run first. With dir 0 the direction stays as the factory set it, which is what the channels use;
// block variables pass 'I' or 'O'.
TVar* BusPropVar(char letter, const std::string& name, uint8_t dir = 0) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

// The end names its bus by RuntimeId and its channel by path, so a rename has to rewrite the path
// in each such end. cpfInput marks a connection that feeds the bus; without it the connection
// takes from the bus. The connection owns the point, and the returned pointer is only for looking
// at VarName later. Call order matters: the end goes after whatever points the connection already
// has.
TConnBusPoint* BusPropEnd(TPlainConnection& c, TBus& bus, const std::string& path, bool intoBus) {
  auto p = std::make_unique<TConnBusPoint>(0, 0, bus.RuntimeId, path);
  if (intoBus) p->Flags |= cpfInput;
  TConnBusPoint* raw = p.get();
  c.Points.push_back(std::move(p));
  return raw;
}

// Reads the bus itself in channel order, not the dialog's working copy, so it shows what Apply has
// really stored.
std::vector<std::string> BusPropNames(const TBus& bus) {
  std::vector<std::string> names;
  for (const auto& c : bus.Channels) names.push_back(c->Name());
  return names;
}

// Message boxes answered from a script; every text is kept.
struct TBusPropBoxes {
  // The log and the answer are static and outlive a test, so each instance starts by clearing them
  // and going back to Yes. A test that wants another answer must therefore set it after
  // constructing the object.
  TBusPropBoxes() {
    Texts().clear();
    Captions().clear();
    Answer() = kIdYes;
    SetMessageBoxPresenter(&Present);
  }
  // Takes the presenter away again, so two instances must not overlap: the end of one would
  // silence the other.
  ~TBusPropBoxes() { SetMessageBoxPresenter(nullptr); }
  static std::vector<std::string>& Texts() {
    static std::vector<std::string> texts;
    return texts;
  }
  static std::vector<std::string>& Captions() {
    static std::vector<std::string> captions;
    return captions;
  }
  static int& Answer() {
    static int answer = kIdYes;
    return answer;
  }
  // Gives the same answer to questions and plain notices alike until a test changes it; the flags
  // argument is ignored.
  static int Present(const QString& text, const QString& caption, int) {
    Texts().push_back(text.toStdString());
    Captions().push_back(caption.toStdString());
    return Answer();
  }
};

// An undo history whose records keep the channels of their bus, or the
// scheme's styles, before and after, and whose undo restores a whole step.
class TBusPropHistory {
 public:
  // Keeps the channels and nothing else of the bus: name, flags, style and connection ends are not
  // brought back by Restore.
  struct TChannelsRecord : TConnEditUndo {
    // The bus must not be null, because the state before the edit is copied right here. The record
    // therefore has to be made before the first change to the channels.
    explicit TChannelsRecord(TBus* b) : bus(b) { before = Snapshot(); }
    void StoreAfter() override { after = Snapshot(); }
    // Clones every channel variable, so later edits of the bus cannot reach into the stored state.
    std::vector<std::unique_ptr<TVar>> Snapshot() const {
      std::vector<std::unique_ptr<TVar>> copy;
      for (int32_t i = 0; i < bus->ChannelCount(); ++i) copy.emplace_back(bus->CloneChannelVar(i));
      return copy;
    }
    // Adds clones rather than the stored variables, since the bus takes over what it is given and
    // the record has to keep its own copies.
    void Restore() {
      bus->ClearChannels();
      for (const auto& v : before) bus->AddChannel(v->Clone());
    }
    TBus* bus;
    std::vector<std::unique_ptr<TVar>> before, after;
  };
  // Copies the whole style set before the change. The state after is only flagged, which is enough
  // to check that the record was completed; redo is not exercised.
  struct TStylesRecord : TConnEditUndo {
    explicit TStylesRecord(TLineStyleHolder& s) { before.Assign(s); }
    void StoreAfter() override { stored = true; }
    TLineStyleHolder before;
    bool stored = false;
  };

  // Supplies the factories through which the fakes make records. No subsystem gives no record.
  // Otherwise the id must belong to a bus of that subsystem, as the new record reads its channels
  // immediately.
  TBusPropHistory() {
    Edits.MakeRecord = [](TMacroBlock* subsystem,
                          int32_t runtimeId) -> std::unique_ptr<TConnEditUndo> {
      if (!subsystem) return nullptr;
      return std::make_unique<TChannelsRecord>(static_cast<TBus*>(subsystem->FindBusById(runtimeId)));
    };
    Edits.OnAddSet = [](TConnEditUndoSet&) {};  // a set stays one step
    Styles.MakeRecord = [](TLineStyleHolder& styles) {
      return std::make_unique<TStylesRecord>(styles);
    };
  }
  void SetRecording(bool on) { Edits.Recording = Styles.Recording = on; }
  // Requires at least one step. The step is taken off the list first, then its records are
  // restored last to first, so the newest change is undone before the ones it was built on. Style
  // records found in a step go back into the shared scheme styles.
  void UndoLast() {
    auto step = std::move(Edits.Steps.back());
    Edits.Steps.pop_back();
    for (auto r = step.rbegin(); r != step.rend(); ++r) {
      if (auto* c = dynamic_cast<TChannelsRecord*>(r->get())) c->Restore();
      if (auto* s = dynamic_cast<TStylesRecord*>(r->get())) SchemeLineStyles().Assign(s->before);
    }
  }
  TFakeConnEditHistory Edits;
  TFakeLineStylesUndo Styles;
};

// Root: bus R (a, b, c) enters subsystem S at port P; A feeds R.a twice,
// R.a feeds B. Inside S, bus I on P has the same channels; E feeds I.a
// three times and I.b feeds F.
struct TBusPropScheme {
  // Order matters at the end: links are compiled after every block, port, bus and connection has
  // been created, since the ends refer to them by name or id.
  TBusPropScheme() {
    TBlock* a = new TBlock(&root, "A");
    a->AddVar(BusPropVar('D', "y", 'O'));
    TBlock* b = new TBlock(&root, "B");
    b->AddVar(BusPropVar('D', "u", 'I'));
    sub = new TMacroBlock(&root, "S", false);
    new TBusPortBlock(sub, "P");
    TBlock* e = new TBlock(sub, "E");
    e->AddVar(BusPropVar('D', "y", 'O'));
    TBlock* f = new TBlock(sub, "F");
    f->AddVar(BusPropVar('D', "u", 'I'));
    outer = new TBus(&root);
    outer->Name = "R";
    inner = new TBus(sub);
    inner->Name = "I";
    // Both buses get the same channels in the same order, so opening the dialog on an unmodified
    // scheme asks nothing.
    for (TBus* bus : {outer, inner})
      for (const char* n : {"a", "b", "c"}) bus->AddChannel(BusPropVar('D', n));
    outer->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "P"));
    inner->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "P", ""));
    for (int i = 0; i < 2; ++i) {
      auto* feed = new TPlainConnection(&root);
      feed->Points.push_back(BlockEnd("A", "y", false));
      outerEnds.push_back(BusPropEnd(*feed, *outer, "a", true));
    }
    auto* take = new TPlainConnection(&root);
    outerEnds.push_back(BusPropEnd(*take, *outer, "a", false));
    take->Points.push_back(BlockEnd("B", "u", true));
    // Three feeds against two outside make the own and linked counts differ, so a test can tell
    // them apart in a text such as " 2/3".
    for (int i = 0; i < 3; ++i) {
      auto* feed = new TPlainConnection(sub);
      feed->Points.push_back(BlockEnd("E", "y", false));
      innerEnds.push_back(BusPropEnd(*feed, *inner, "a", true));
    }
    auto* innerTake = new TPlainConnection(sub);
    innerEnds.push_back(BusPropEnd(*innerTake, *inner, "b", false));
    innerTake->Points.push_back(BlockEnd("F", "u", true));
    // The deep variant is needed because the inner bus and its connections lie in S, not in the
    // root.
    root.CompileAllLinksDeep();
  }
  // The root is declared first and so destroyed last. The other members only point into the scheme
  // and delete nothing.
  TMacroBlock root{nullptr, "", false};
  TMacroBlock* sub = nullptr;
  TBus* outer = nullptr;
  TBus* inner = nullptr;
  std::vector<TConnBusPoint*> outerEnds;  // a, a (feeding), a (taking)
  std::vector<TConnBusPoint*> innerEnds;  // a × 3 (feeding), b (taking)
};

// Empties the shared style set for one test and puts the old content back afterwards. Starting
// empty also fixes the indexes: the first style added is number 0, the second number 1, which the
// matching and creation tests rely on. Declare it before adding any style.
struct TBusPropStyles {
  TBusPropStyles() { saved.Assign(SchemeLineStyles()); SchemeLineStyles().Clear(); }
  ~TBusPropStyles() { SchemeLineStyles().Assign(saved); }
  TLineStyleHolder saved;
};

TEST(BusPropEditing, OpeningAsksOnceToSyncLinkedBuses) {
  for (const int answer : {kIdYes, kIdNo}) {
    TBusPropScheme f;
    // The variable is released before it is deleted, so pop_back destroys an empty pointer and
    // nothing is freed twice.
    delete f.inner->Channels.back().release();
    f.inner->Channels.pop_back();  // I lacks c
    f.inner->AddChannel(BusPropVar('D', "z"));
    TBusPropBoxes boxes;
    TBusPropBoxes::Answer() = answer;
    TBusPropHistory history;
    TBusPropEditing editing(f.outer);
    editing.Open(u"Шина");
    ASSERT_EQ(TBusPropBoxes::Texts().size(), 1u) << answer;
    EXPECT_NE(TBusPropBoxes::Texts()[0].find("Синхронизировать"), std::string::npos);
    ASSERT_NE(f.outer->LinkedBuses, nullptr);
    EXPECT_EQ(f.outer->LinkedBuses->ChannelsInStep(), answer == kIdYes);
    EXPECT_EQ(history.Edits.Steps.size(), answer == kIdYes ? 1u : 0u);
    // The working copy is taken after the question.
    EXPECT_EQ(editing.ChannelNames(), BusPropNames(*f.outer));
    EXPECT_EQ(editing.Count(), answer == kIdYes ? 4 : 3);
  }
  // Buses in step: no question.
  TBusPropScheme f;
  TBusPropBoxes boxes;
  TBusPropEditing editing(f.outer);
  editing.Open(u"Шина");
  EXPECT_TRUE(TBusPropBoxes::Texts().empty());
}

// Renaming must follow the channel through both buses and all the ends that name it, or
// connections would be left pointing at a channel that no longer exists.
TEST(BusPropEditing, RenameRepointsConnectionsOnEveryLinkedBus) {
  // With the subsystems' notices on (an editor) and off alike.
  for (const bool notices : {false, true}) {
    TBusPropScheme f;
    f.root.SetNoticesEnabled(notices);
    TBusPropBoxes boxes;
    {
      // The inner scope ends the dialog before the checks, because the linked-bus list is expected
      // to be gone only after its destruction.
      TBusPropEditing editing(f.outer);
      editing.Open(u"Шина");
      // The name argument wins over the name inside the variable: the variable is called x, the
      // channel becomes q and then n.
      editing.ReplaceChannel(0, std::unique_ptr<TVar>(BusPropVar('D', "x")), "q", "");
      editing.ReplaceChannel(0, std::unique_ptr<TVar>(BusPropVar('D', "x")), "n", "remark");
      EXPECT_EQ(editing.Renames().Count(), 1);  // a -> q -> n collapses to a -> n
      // The bus's present name is filled in so that Apply sees an unchanged name and has nothing
      // to refuse.
      TBusPropValues values;
      values.Name = f.outer->Name;
      EXPECT_TRUE(editing.Apply(values, u"Шина", nullptr).Applied);
    }
    EXPECT_EQ(BusPropNames(*f.outer), (std::vector<std::string>{"n", "b", "c"}));
    EXPECT_EQ(BusPropNames(*f.inner), (std::vector<std::string>{"n", "b", "c"}));
    EXPECT_EQ(f.outer->Channel(0)->Var->GetRem(), "remark");
    for (TConnBusPoint* p : f.outerEnds) EXPECT_EQ(p->VarName, "n") << notices;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.innerEnds[size_t(i)]->VarName, "n") << notices;
    EXPECT_EQ(f.innerEnds[3]->VarName, "b");
    // The counts are taken by channel after the rename: A's two feeds and B's one take must still
    // be found at channel 0, now called n.
    int32_t feeding = 0, taking = 0;
    f.outer->CountChannelLinks(0, feeding, taking);
    EXPECT_EQ(feeding, 2);
    EXPECT_EQ(taking, 1);
    EXPECT_EQ(f.outer->LinkedBuses, nullptr);  // freed with the dialog
  }
}

// Deleting, moving and appending touch only the working copy. Destroying the editing object
// without Apply drops it, and neither the bus nor the linked bus sees a change.
TEST(BusPropEditing, CancelLeavesTheBusUnchanged) {
  TBusPropScheme f;
  TBusPropBoxes boxes;
  {
    TBusPropEditing editing(f.outer);
    editing.Open(u"Шина");
    EXPECT_EQ(editing.DeleteChannels({1}, u"Шина"), 1);
    editing.MoveChannel(0, 5);
    editing.AppendChannel(std::unique_ptr<TVar>(BusPropVar('I', "x")), "x", "");
  }
  EXPECT_EQ(BusPropNames(*f.outer), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(BusPropNames(*f.inner), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(f.outerEnds[0]->VarName, "a");
}

// The rows show the bus's own links first and those of the linked buses after the slash. Channel a
// has 2 feeds on R and 3 on I, hence " 2/3"; its single take is on R alone, hence " 1". Channel b
// is taken only inside S, hence " 0/1", while no links at all give an empty text.
TEST(BusPropEditing, LinkCountsIncludeTheLinkedBuses) {
  TBusPropScheme f;
  TBusPropBoxes boxes;
  TBusPropEditing editing(f.outer);
  editing.Open(u"Шина");
  const TBusChannelRow a = editing.Row(0);
  EXPECT_EQ(a.Name, "a");
  EXPECT_EQ(a.In, " 2/3");
  EXPECT_EQ(a.Out, " 1");
  const TBusChannelRow b = editing.Row(1);
  EXPECT_EQ(b.In, "");
  EXPECT_EQ(b.Out, " 0/1");
  EXPECT_EQ(editing.Row(2).In, "");
  // A channel the bus does not have yet counts nothing.
  editing.AppendChannel(std::unique_ptr<TVar>(BusPropVar('D', "new")), "new", "");
  EXPECT_EQ(editing.Row(3).In, "");
  EXPECT_EQ(editing.Row(3).Out, "");
}

// The text has four forms: nothing when both counts are 0, the own count alone when no linked bus
// adds any, both counts otherwise, with a leading 0 when only linked buses have links.
TEST(BusPropEditing, CountTextsAndColumnWidths) {
  struct Case {
    int32_t own, linked;
    const char* text;
  };
  for (const Case c : {Case{0, 0, ""}, Case{2, 0, " 2"}, Case{2, 3, " 2/3"}, Case{0, 4, " 0/4"}})
    EXPECT_EQ(BusChannelCountText(c.own, c.linked), c.text) << c.own << "/" << c.linked;
  // Counts as wide as the wider title + 8; the name gets half the rest
  // (toward zero), the type the remainder.
  const auto w = BusChannelColumnWidths(301, 20, 30);
  // Worked through: the wider title is 30, so each count column is 30 + 8 = 38. From 301 that
  // leaves 301 - 76 - 4 = 221, of which the name gets 110 and the type the remaining 111.
  EXPECT_EQ(w[2], 38);
  EXPECT_EQ(w[3], 38);
  EXPECT_EQ(w[0], 110);
  EXPECT_EQ(w[1], 111);
  // There is no lower bound: a list narrower than its count columns yields a negative name width,
  // here -5.
  EXPECT_EQ(BusChannelColumnWidths(50, 20, 20)[0], (50 - 56 - 4) / 2);
}

// The result is the row to select next, with two special values: -2 when the user refuses and -1
// when no rows are left.
TEST(BusPropEditing, DeleteAsksOnceWithTheQuotedNames) {
  TBusPropScheme f;
  f.outer->AddChannel(BusPropVar('D', "d"));
  TBusPropBoxes boxes;
  TBusPropEditing editing(f.outer);
  editing.Open(u"Шина");  // in step is not needed for deleting
  // Adding d to R alone put the buses out of step, so Open has already asked its own question.
  // That text is dropped to leave just the deletion's.
  TBusPropBoxes::Texts().clear();
  TBusPropBoxes::Answer() = kIdNo;
  // The rows are passed out of order, yet the question lists the names in row order, and a refusal
  // leaves all four channels in place.
  EXPECT_EQ(editing.DeleteChannels({3, 1, 2}, u"Шина"), -2);
  EXPECT_EQ(editing.Count(), 4);
  ASSERT_EQ(TBusPropBoxes::Texts().size(), 1u);
  EXPECT_EQ(TBusPropBoxes::Texts()[0], "Удалить каналы \"b\", \"c\", \"d\"?");

  TBusPropBoxes::Answer() = kIdYes;
  // The first selected row stays selected when it still exists.
  EXPECT_EQ(editing.DeleteChannels({1, 2}, u"Шина"), 1);
  // Rows 1 and 2 were b and c; d has moved up to row 1, so the returned selection now falls on d.
  EXPECT_EQ(editing.ChannelNames(), (std::vector<std::string>{"a", "d"}));
  // Else the last row.
  EXPECT_EQ(editing.DeleteChannels({1}, u"Шина"), 0);
  EXPECT_EQ(TBusPropBoxes::Texts().back(), "Удалить канал \"d\"?");
  EXPECT_EQ(editing.DeleteChannels({0}, u"Шина"), -1);
  EXPECT_EQ(editing.Count(), 0);
}

// The button checks take the first and last selected row and accept only a single row that has
// somewhere to go; -1 stands for no selection. MoveChannel limits the target to the last row and
// returns false when nothing moves or the source row does not exist.
TEST(BusPropEditing, MovesAndTheirButtons) {
  TBusPropScheme f;
  TBusPropEditing editing(f.outer);
  TBusPropBoxes boxes;
  editing.Open(u"Шина");
  EXPECT_FALSE(editing.CanMoveUp(0, 0));
  EXPECT_TRUE(editing.CanMoveUp(1, 1));
  EXPECT_FALSE(editing.CanMoveUp(1, 2));  // a range
  EXPECT_TRUE(editing.CanMoveDown(1, 1));
  EXPECT_FALSE(editing.CanMoveDown(2, 2));
  EXPECT_FALSE(editing.CanMoveDown(-1, -1));
  EXPECT_TRUE(editing.MoveChannel(0, 99));  // dropped below the last row
  EXPECT_EQ(editing.ChannelNames(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_TRUE(editing.MoveChannel(2, 0));
  EXPECT_EQ(editing.ChannelNames(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(editing.MoveChannel(1, 1));
  EXPECT_FALSE(editing.MoveChannel(3, 0));
}

// Asks about channels by their old names after edits: image 0 is present, 1 renamed, 2 deleted.
// For a path below a renamed channel only the leading channel name is exchanged, so s.f.g becomes
// t.f.g, and index brackets do not hinder the lookup.
TEST(BusPropEditing, ChannelTreeStatuses) {
  TBusPropScheme f;
  f.outer->AddChannel(BusPropVar('D', "s"));
  TBusPropBoxes boxes;
  TBusPropEditing editing(f.outer);
  editing.Open(u"Шина");
  // The rename by row comes before the deletion, because removing row 1 shifts s from row 3 to row
  // 2.
  editing.ReplaceChannel(3, std::unique_ptr<TVar>(BusPropVar('D', "s")), "t", "");
  TBusPropBoxes::Answer() = kIdYes;
  editing.DeleteChannels({1}, u"Шина");
  const TBusStatusTexts texts;
  struct Case {
    const char* path;
    int32_t image;
    const char* status;
  };
  for (const Case c : {Case{"a", 0, ""}, Case{"b", 2, "Удален"}, Case{"s", 1, "Переименован в t"},
                       Case{"s.f.g", 1, "Переименован в t.f.g"},
                       Case{"s[ ]", 1, "Переименован в t"}}) {
    EXPECT_EQ(editing.ChannelImage(BusChannelOfPath(c.path)), c.image) << c.path;
    EXPECT_EQ(editing.NodeStatusText(c.path, texts), c.status) << c.path;
  }
  // A new channel under the old name counts as present again.
  editing.AppendChannel(std::unique_ptr<TVar>(BusPropVar('D', "b")), "b", "");
  EXPECT_EQ(editing.ChannelImage("b"), 0);
}

// A refused name never stops the dialog: the old name is kept and a message explains why.
// Unchanged and free names pass without a box.
TEST(BusPropEditing, NameChecks) {
  TBusPropScheme f;
  // Q lies in the same subsystem as R, which is what makes its name taken.
  TBus* other = new TBus(&f.root);
  other->Name = "Q";
  TBusPropBoxes boxes;
  TBusPropEditing editing(f.outer);
  editing.Open(u"Шина");
  struct Case {
    const char* text;
    TBusNameCheck check;
    const char* kept;
    const char* message;
  };
  for (const Case c : {Case{"R", TBusNameCheck::Same, "R", nullptr},
                       Case{"New", TBusNameCheck::Valid, "New", nullptr},
                       Case{"", TBusNameCheck::Blank, "R", "Необходимо указать имя шины"},
                       Case{"Q", TBusNameCheck::Taken, "R", "Шина с именем \"Q\" уже есть в подсистеме"}}) {
    TBusPropBoxes::Texts().clear();
    EXPECT_EQ(editing.CheckName(c.text), c.check) << c.text;
    // CheckName classifies the text, CheckedName yields the name to go on with. The two calls
    // together may show one box at most, which is why the log is cleared before both.
    EXPECT_EQ(editing.CheckedName(c.text, u"Шина \"R\""), c.kept) << c.text;
    if (c.message) {
      ASSERT_EQ(TBusPropBoxes::Texts().size(), 1u) << c.text;
      EXPECT_EQ(TBusPropBoxes::Texts()[0], c.message);
      // The refusal is the dialog's own: it carries the dialog's caption.
      EXPECT_EQ(TBusPropBoxes::Captions()[0], "Шина \"R\"") << c.text;
    } else {
      EXPECT_TRUE(TBusPropBoxes::Texts().empty()) << c.text;
    }
  }
  // OK with a taken name goes on with the old name.
  TBusPropValues values;
  // Hidden is set along with the taken name to show that the other values are still stored.
  values.Name = "Q";
  values.Hidden = true;
  const TBusPropApplyResult r = editing.Apply(values, u"Шина", nullptr);
  EXPECT_TRUE(r.Applied);
  EXPECT_EQ(r.Name, "R");
  EXPECT_EQ(f.outer->Name, "R");
  EXPECT_NE(f.outer->Flags & cfHidden, 0u);
}

// Installs itself as the dialog's hooks on construction and records the calls in order. IdMode can
// be switched during a test, since it is asked for through ObjectIdMode.
class TBusPropShell : public TBusPropHooks {
 public:
  TInstallScope<TBusPropHooks*> installed_{InstallBusPropHooks, this};
  void SchemeModified(TMacroBlock* s, int32_t kind) override { Log.push_back({s, kind}); }
  void UpdateSubsystemWindow(TMacroBlock* s) override { Windows.push_back(s); }
  bool ObjectIdMode() override { return IdMode; }
  std::vector<std::pair<TMacroBlock*, int32_t>> Log;
  std::vector<TMacroBlock*> Windows;
  bool IdMode = false;
};

TEST(BusPropEditing, ApplyStoresAppearanceFlagsAndLayer) {
  TBusPropScheme f;
  TBusPropStyles styles;
  TBusPropBoxes boxes;
  TBusPropShell shell;
  // The bus starts with exactly what Apply has to remove: a fixed position, a style link with its
  // id, and alternative styles.
  f.outer->Flags = cfFixPos | cfLinkStyle;
  f.outer->LinkStyleId = 9;
  f.outer->EnsureAltStyles();
  TBusPropEditing editing(f.outer);
  editing.Open(u"Шина");
  TBusPropValues v;
  // Two values lie outside the range on purpose: dot size 300 and arrow length 400 are both stored
  // as 255, while arrow width 7 passes unchanged.
  v.Appearance = {2, 3, 0x0000FF, 300, 400, 7};
  v.AllowMove = true;
  v.NameTranslate = true;
  v.Name = "Main";
  v.LayerId = 4;
  std::vector<std::string> extras;
  editing.Apply(v, u"Шина", [&](TBus& bus) { extras.push_back(bus.Name + std::to_string(bus.ChannelCount())); });
  EXPECT_EQ(f.outer->Style.Pen.Style, 2);
  EXPECT_EQ(f.outer->Style.Pen.Width, 3);
  EXPECT_EQ(f.outer->Style.Pen.Color, 0x0000FFu);
  EXPECT_EQ(f.outer->Style.DotSize, 255);
  EXPECT_EQ(f.outer->Style.ArrowLength, 255);
  EXPECT_EQ(f.outer->Style.ArrowWidth, 7);
  EXPECT_EQ(f.outer->AltStyles, nullptr);
  // One masked comparison covers four flags: allowing moves clears cfFixPos, the unchecked link
  // clears cfLinkStyle, hiding was not requested, and only the name translation remains.
  EXPECT_EQ(f.outer->Flags & (cfFixPos | cfBusNameTranslate | cfHidden | cfLinkStyle),
            uint32_t(cfBusNameTranslate));
  EXPECT_EQ(f.outer->LinkStyleId, 0u);
  EXPECT_EQ(f.outer->Name, "Main");
  EXPECT_EQ(f.outer->LayerId, 4);
  // The extras are stored once the bus holds its channels.
  EXPECT_EQ(extras, (std::vector<std::string>{"Main3"}));
  // One notice for the subsystem that holds the bus, however many properties changed. The window
  // update goes to S, where the linked bus lies.
  ASSERT_EQ(shell.Log.size(), 1u);
  EXPECT_EQ(shell.Log[0].first, &f.root);
  EXPECT_EQ(shell.Log[0].second, 5);
  EXPECT_EQ(shell.Windows, (std::vector<TMacroBlock*>{f.sub}));
}

// The working copy can still be edited without a subsystem, but Apply reports false and stores
// nothing, not even the name or the flags.
TEST(BusPropEditing, WithoutSubsystemNothingIsApplied) {
  TBusPropBoxes boxes;
  TBus bus(nullptr);
  bus.Name = "R";
  bus.AddChannel(BusPropVar('D', "a"));
  TBusPropEditing editing(&bus);
  editing.Open(u"Шина");
  editing.DeleteChannels({0}, u"Шина");
  TBusPropValues v;
  v.Name = "Other";
  v.Hidden = true;
  EXPECT_FALSE(editing.Apply(v, u"Шина", nullptr).Applied);
  EXPECT_EQ(bus.Name, "R");
  EXPECT_EQ(bus.ChannelCount(), 1);
  EXPECT_EQ(bus.Flags & cfHidden, 0u);
}

// Answering Yes to the question about the changed style rewrites the style itself. The dialog's
// bus stays linked, other buses linked to the style take the new look, and the channel deletion
// made alongside reaches the linked bus.
TEST(BusPropEditing, ChangedLinkedStyleIsOneUndoStepWithTheLinkedBuses) {
  TBusPropScheme f;
  TBusPropStyles styles;
  TConnectionStyle thin;
  const int32_t s = SchemeLineStyles().AddStyle("thin", &thin);
  // The index and the id are different things: the dialog picks a style by index, while a bus
  // remembers it by id, so the style needs an id before a bus can follow it.
  const uint32_t id = SchemeLineStyles().Item(s)->Id = SchemeLineStyles().NewId();
  // Another bus linked to the style follows it.
  TBus* follower = new TBus(&f.root);
  follower->Name = "F";
  follower->Flags |= cfLinkStyle;
  follower->LinkStyleId = id;
  TBusPropBoxes boxes;
  TBusPropHistory history;
  {
    TBusPropEditing editing(f.outer);
    editing.Open(u"Шина");
    editing.DeleteChannels({2}, u"Шина");
    TBusPropValues v;
    v.Name = "R";
    // The controls start from the style's own values, so the width is the one difference that
    // triggers the question.
    v.Appearance = BusControlsOf(thin);
    v.Appearance.Width = 4;
    v.LinkChecked = v.LinkEnabled = true;
    v.StyleIndex = s;
    // Removes the deletion question, leaving only the one about the style to be counted.
    TBusPropBoxes::Texts().clear();
    const TBusPropApplyResult r = editing.Apply(v, u"Шина", nullptr);
    EXPECT_FALSE(r.LinkDropped);
    ASSERT_EQ(TBusPropBoxes::Texts().size(), 1u);
    EXPECT_NE(TBusPropBoxes::Texts()[0].find("\"thin\""), std::string::npos);
  }
  const TLineStyleItem* style = SchemeLineStyles().Item(s);
  EXPECT_EQ(style->Style.Pen.Width, 4);
  EXPECT_EQ(style->Id, id);
  EXPECT_EQ(f.outer->LinkStyleId, id);
  EXPECT_EQ(follower->Style.Pen.Width, 4);
  EXPECT_NE(f.outer->Flags & cfLinkStyle, 0u);
  EXPECT_EQ(BusPropNames(*f.inner), (std::vector<std::string>{"a", "b"}));

  // One step: the bus, the linked bus, the styles; every record took its
  // state after.
  ASSERT_EQ(history.Edits.Steps.size(), 1u);
  const auto& step = history.Edits.Steps[0];
  ASSERT_EQ(step.size(), 3u);
  auto* own = dynamic_cast<TBusPropHistory::TChannelsRecord*>(step[0].get());
  auto* other = dynamic_cast<TBusPropHistory::TChannelsRecord*>(step[1].get());
  auto* stylesRecord = dynamic_cast<TBusPropHistory::TStylesRecord*>(step[2].get());
  // The casts also check the order of the records: a record of the wrong kind in any place gives
  // null and stops the test before it is used.
  ASSERT_TRUE(own && other && stylesRecord);
  EXPECT_EQ(own->bus, f.outer);
  EXPECT_EQ(other->bus, f.inner);
  EXPECT_EQ(own->after.size(), 2u);
  EXPECT_EQ(other->after.size(), 2u);
  EXPECT_TRUE(stylesRecord->stored);

  history.UndoLast();
  EXPECT_EQ(BusPropNames(*f.outer), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(BusPropNames(*f.inner), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SchemeLineStyles().Item(s)->Style.Pen.Width, 1);
}

// Answering No keeps the style as it was and gives the bus its own look, so the link has to go,
// both flag and id. The style set is not touched and adds no undo record: one record for R alone,
// two with the linked bus I, and no step when recording is off.
TEST(BusPropEditing, KeepingTheStyleUnlinksTheBus) {
  struct Case {
    bool linked;       // buses linked through the port
    bool recording;
    size_t stepSize;  // records in the one step; 0: no step
  };
  for (const Case c : {Case{false, true, 1}, Case{true, true, 2}, Case{true, false, 0}}) {
    TBusPropScheme f;
    // Without its end at the port, R no longer meets I, so there is no linked bus to record.
    if (!c.linked) f.outer->Points.clear();
    TBusPropStyles styles;
    TConnectionStyle thin;
    const int32_t s = SchemeLineStyles().AddStyle("thin", &thin);
    TBusPropBoxes boxes;
    TBusPropBoxes::Answer() = kIdNo;
    TBusPropHistory history;
    history.SetRecording(c.recording);
    f.outer->Flags |= cfLinkStyle;
    f.outer->LinkStyleId = 5;
    TBusPropEditing editing(f.outer);
    editing.Open(u"Шина");
    TBusPropValues v;
    v.Name = "R";
    v.Appearance.Width = 9;
    v.LinkChecked = v.LinkEnabled = true;
    v.StyleIndex = s;
    EXPECT_TRUE(editing.Apply(v, u"Шина", nullptr).LinkDropped);
    EXPECT_EQ(SchemeLineStyles().Item(s)->Style.Pen.Width, 1);
    EXPECT_EQ(f.outer->Style.Pen.Width, 9);
    EXPECT_EQ(f.outer->Flags & cfLinkStyle, 0u);
    EXPECT_EQ(f.outer->LinkStyleId, 0u);
    if (c.stepSize == 0) {
      EXPECT_TRUE(history.Edits.Steps.empty());
    } else {
      ASSERT_EQ(history.Edits.Steps.size(), 1u);
      EXPECT_EQ(history.Edits.Steps[0].size(), c.stepSize);
    }
  }
}

TEST(BusPropEditing, AppearanceControlsAndStyleMatch) {
  TBusPropStyles styles;
  TConnectionStyle wide;
  wide.Pen.Width = 5;
  // Controls always yield a scaling width, so this style differs from them in that flag and still
  // has to match.
  wide.Pen.ScaleWidth = false;
  SchemeLineStyles().AddStyle("a", nullptr);
  SchemeLineStyles().AddStyle("wide", &wide);
  TBusAppearanceControls c;
  c.Width = 5;
  // The scale-width flag does not count in the match.
  EXPECT_EQ(MatchBusStyle(SchemeLineStyles(), c), 1);
  c.DotSize = 1;
  EXPECT_EQ(MatchBusStyle(SchemeLineStyles(), c), -1);
  TConnectionStyle odd;
  odd.Pen.Style = 5;
  EXPECT_EQ(BusControlsOf(odd).PenStyleItem, 0);  // no line shows solid
  // The list item is the pen style itself for the values the list offers, so item 4 gives style 4.
  c.PenStyleItem = 4;
  EXPECT_EQ(BusAppearanceOf(c).Pen.Style, 4);
  EXPECT_TRUE(BusAppearanceOf(c).Pen.ScaleWidth);
}

// Neither the caption nor the numbers need Open; both come from the bus directly.
TEST(BusPropEditing, CaptionAndNumbers) {
  TBusPropScheme f;
  TBusPropShell shell;
  TBusPropEditing editing(f.outer);
  EXPECT_EQ(editing.Caption("Шина"), "Шина \"R\"");
  shell.IdMode = true;
  // The caption is built in a statement of its own before Id is read, so the comparison holds even
  // if the call is what gives the bus its number.
  const std::string caption = editing.Caption("Шина");
  ASSERT_NE(f.outer->Id, 0u);
  EXPECT_EQ(caption, "Шина \"R\" (# " + std::to_string(f.outer->Id) + ")");
  EXPECT_EQ(editing.NumbersText(), "Внутренний номер шины: " +
                                       std::to_string(int32_t(f.outer->RuntimeId)) +
                                       "\nВнешний номер шины: " + std::to_string(f.outer->Id));
}

// The look already exists under the name "taken", so each attempt starts with a warning. No
// returns the index of that style, Yes goes on to ask for a name until an unused one is given, and
// cancelling returns -1.
TEST(LineStyleCreation, WarnsAsksUntilFreeAndRecords) {
  TBusPropStyles styles;
  TConnectionStyle look;
  look.Pen.Width = 3;
  SchemeLineStyles().AddStyle("taken", &look);
  TBusPropBoxes boxes;
  TBusPropHistory history;
  // No keeps the existing style.
  TBusPropBoxes::Answer() = kIdNo;
  // No name prompt is passed here, as answering No ends the call before one is needed.
  EXPECT_EQ(CreateLineStyleFromAppearance(SchemeLineStyles(), look, true, nullptr), 0);
  ASSERT_EQ(TBusPropBoxes::Texts().size(), 1u);
  EXPECT_NE(TBusPropBoxes::Texts()[0].find("(\"taken\")"), std::string::npos);

  TBusPropBoxes::Answer() = kIdYes;
  TBusPropBoxes::Texts().clear();
  std::vector<std::string> asked;
  std::vector<std::string> answers{"taken", "fresh"};
  // Notes the name offered on entry before overwriting it: empty at first, then the refused
  // "taken". The scripted answers cover two calls, so a third prompt would run past the list.
  auto ask = [&](const std::string&, const std::string& prompt, std::string& name) {
    asked.push_back(prompt + "|" + name);
    name = answers[asked.size() - 1];
    return true;
  };
  EXPECT_EQ(CreateLineStyleFromAppearance(SchemeLineStyles(), look, true, ask), 1);
  EXPECT_EQ(asked, (std::vector<std::string>{"Имя нового стиля:|", "Имя нового стиля:|taken"}));
  ASSERT_EQ(TBusPropBoxes::Texts().size(), 2u);  // the warning, then the name in use
  EXPECT_EQ(TBusPropBoxes::Texts()[1], "Стиль \"taken\" уже есть в наборе");
  EXPECT_EQ(SchemeLineStyles().Item(1)->Name, "fresh");
  EXPECT_EQ(SchemeLineStyles().Item(1)->Style.Pen.Width, 3);
  ASSERT_EQ(history.Edits.Steps.size(), 1u);
  // Undo puts back the whole earlier style set, so only "taken" remains.
  history.UndoLast();
  EXPECT_EQ(SchemeLineStyles().Count(), 1);
  // Cancel adds nothing.
  EXPECT_EQ(CreateLineStyleFromAppearance(SchemeLineStyles(), look, true,
                                          [](const std::string&, const std::string&,
                                             std::string&) { return false; }),
            -1);
  EXPECT_EQ(SchemeLineStyles().Count(), 1);
}

}  // namespace

// The bus dialog reads the shared controls as the connection dialog does,
// except that its width is at least 1.
TEST(BusPropEditing, BusAppearanceKeepsAWidthOfAtLeastOne) {
  TBusAppearanceControls c;
  // Each value tests one limit: width 0 becomes 1 for the bus but stays 0 for a connection, arrow
  // length -4 becomes 0 and arrow width 400 becomes 255 for both.
  c.Width = 0;
  c.ArrowLength = -4;
  c.ArrowWidth = 400;
  c.Color = 0x00FF00;
  const TConnectionStyle bus = BusAppearanceOf(c);
  const TConnectionStyle conn = ReadConnPropAppearance(c);
  EXPECT_EQ(bus.Pen.Width, 1);
  EXPECT_EQ(conn.Pen.Width, 0);
  for (const TConnectionStyle* s : {&bus, &conn}) {
    EXPECT_EQ(s->ArrowLength, 0);
    EXPECT_EQ(s->ArrowWidth, 255);
    EXPECT_EQ(s->Pen.Color, 0x00FF00u);
  }
  // Reading the controls back shows the limited values, 1 and 255, not the ones originally
  // entered.
  const TBusAppearanceControls back = BusControlsOf(bus);
  EXPECT_EQ(back.Width, 1);
  EXPECT_EQ(back.ArrowWidth, 255);
}
