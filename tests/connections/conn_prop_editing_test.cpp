/*
 * Checks the logic behind the connection properties dialog without opening a window: the list of
 * ends, the reading of size fields, the match between an appearance and the named styles, and what
 * OK stores. An editor is built on a connection and a style holder; Open fills its fields from the
 * connection, a test changes them as a user would, and Apply writes them back. Hooks, undo history
 * and message boxes are replaced by fakes that record what they are told, and the tests compare
 * these records for order as well as content. Some tests create no hooks at all, and the editor
 * works then too.
 */
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/conn_id_text.h"
#include "connections/conn_prop_editing.h"
#include "connections/conn_edit_undo.h"
#include "connections/conn_prop_hooks.h"
#include "connections/line_styles.h"
#include "connections/line_styles_undo.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "scheme/macro_block.h"
#include "tests/connections/fake_conn_edit_history.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// The kinds are registered on each call, before the variable is created by its letter. Block
// variables here get 'i' or 'o' as dir, a bus channel gets 0.
TVar* PropTestVar(char letter, const char* name, uint8_t dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// Records what the dialog hands to the editor: its hooks, the undo history
// and the line-styles undo source.
class TPropTestHooks : public TConnPropHooks {
 public:
  class TOp : public TConnEditUndo {
   public:
    explicit TOp(std::vector<std::string>& log) : log_(log) {}
    void StoreAfter() override { log_.push_back("after"); }

   private:
    std::vector<std::string>& log_;
  };
  // The style set before and after an edit.
  class TStylesOp : public TConnEditUndo {
   public:
    // The copy is taken in the constructor, so the operation has to be made before the styles
    // change; styles_ stays a reference so that StoreAfter can read the changed set.
    explicit TStylesOp(TLineStyleHolder& styles) : styles_(styles) { Before.Assign(styles); }
    void StoreAfter() override { After.Assign(styles_); }
    TLineStyleHolder Before;
    TLineStyleHolder After;

   private:
    TLineStyleHolder& styles_;
  };
  TPropTestHooks() {
    Edits.MakeRecord = [this](TMacroBlock*, int32_t runtimeId) {
      Log.push_back("before " + std::to_string(runtimeId));
      return std::make_unique<TOp>(Log);
    };
    // Both kinds of operation arrive here as the base type, and the cast tells them apart. Adding
    // a second style to one logs "styles 1->2", a connection edit logs "add".
    Edits.OnAdd = [this](TConnEditUndo& operation) {
      if (auto* s = dynamic_cast<TStylesOp*>(&operation)) {
        Log.push_back("styles " + std::to_string(s->Before.Count()) + "->" +
                      std::to_string(s->After.Count()));
      } else {
        Log.push_back("add");
      }
    };
    // A connection edit with a style set edit: one step whose undo restores
    // the styles first, so their record comes last.
    Edits.OnAddSet = [this](TConnEditUndoSet& operations) {
      Log.push_back("add double");
      // An ASSERT returns from the function it stands in, which works here only because the lambda
      // returns nothing. It also keeps the indexing below within the set.
      ASSERT_EQ(operations.size(), 2u);
      EXPECT_NE(dynamic_cast<TOp*>(operations[0].get()), nullptr);
      auto* s = dynamic_cast<TStylesOp*>(operations[1].get());
      ASSERT_NE(s, nullptr);
      BeforeWidth = s->Before.Item(0)->Style.Pen.Width;
      AfterWidth = s->After.Item(0)->Style.Pen.Width;
    };
    Styles.MakeRecord = [](TLineStyleHolder& styles) { return std::make_unique<TStylesOp>(styles); };
  }
  // Passes this object to InstallConnPropHooks, so a test gets the hooks just by creating it, and
  // can create it late to see the behaviour without hooks first.
  TInstallScope<TConnPropHooks*> propHooksInstalled_{InstallConnPropHooks, this};
  bool ObjectIdMode() override { return IdMode; }
  void SchemeChanged(TMacroBlock*) override { Log.push_back("changed"); }
  void SetRecording(bool on) { Edits.Recording = Styles.Recording = on; }

  bool IdMode = false;
  std::vector<std::string> Log;
  int32_t BeforeWidth = 0;
  int32_t AfterWidth = 0;
  // The undo history and the line-styles undo source.
  TFakeConnEditHistory Edits;
  TFakeLineStylesUndo Styles;
};

// PropRecordBox is a plain function with no object to keep state in, so the recorded texts and the
// answer to give are globals. SetUp resets both, or one test's answer would reach the next.
std::vector<QString> gPropBoxes;
int gPropAnswer = kIdYes;
int PropRecordBox(const QString& text, const QString&, int) {
  gPropBoxes.push_back(text);
  return gPropAnswer;
}

class ConnPropEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    gPropBoxes.clear();
    gPropAnswer = kIdYes;
    SetMessageBoxPresenter(PropRecordBox);
  }
  void TearDown() override { SetMessageBoxPresenter(nullptr); }

  // A style of that width with an id.
  int32_t AddStyle(const char* name, int32_t width) {
    TConnectionStyle s;
    s.Pen.Width = width;
    const int32_t i = styles.AddStyle(name, &s);
    styles.Item(i)->Id = styles.NewId();
    return i;
  }
  // A link has three parts that belong together: a copy of the style's appearance, the cfLinkStyle
  // flag and the style's id. Because the appearance is a copy, a changed style has to be carried
  // over to each linked connection.
  static void LinkTo(TPlainConnection& c, const TLineStyleItem& style) {
    c.Style.Assign(style.Style);
    c.Flags |= cfLinkStyle;
    c.LinkStyleId = style.Id;
  }

  TMacroBlock root{nullptr, "", false};
  TLineStyleHolder styles;
};

}  // namespace

TEST_F(ConnPropEditing, EndsListOutputsFirstWithTheirStatus) {
  TBlock* a = new TBlock(&root, "A");
  a->AddVar(PropTestVar('D', "y", 'o'));
  TBlock* b = new TBlock(&root, "B");
  b->AddVar(PropTestVar('D', "y", 'o'));
  TBlock* c = new TBlock(&root, "C");
  c->AddVar(PropTestVar('D', "u", 'i'));
  c->AddVar(PropTestVar('D', "w", 'o'));
  auto* conn = new TPlainConnection(&root);
  // Inputs are listed after the outputs whatever their place.
  conn->Points.push_back(BlockEnd("C", "u", true));
  conn->Points.push_back(BlockEnd("A", "y", false));
  conn->Points.push_back(std::make_unique<TConnInternalPoint>(5, 5));
  conn->Points.push_back(BlockEnd("B", "y", false));
  conn->Points.push_back(BlockEnd("C", "nope", true));
  conn->Points.push_back(BlockEnd("C", "w", true));  // an output used as input
  conn->CompileLinks(false);

  const std::vector<TConnPropEnd> ends = CollectConnPropEnds(*conn);
  ASSERT_EQ(ends.size(), 5u);
  struct Row {
    char dir, status;
    const char* name;
    const char* message;
  };
  // A:y is the first output and is accepted, so B:y becomes the surplus one with status 2. Within
  // each direction the order of the points is kept, and the internal point gives no row.
  const Row rows[] = {
      {'o', '0', "A:y", ""},
      {'o', '2', "B:y", "Связь уже подсоединена к другому выходу"},
      {'i', '0', "C:u", ""},
      {'i', '1', "C:nope", "Нет такой переменной"},
      {'i', '3', "C:w", "Несоответствие типов"},
  };
  for (size_t i = 0; i < ends.size(); ++i) {
    EXPECT_EQ(ends[i].Direction, rows[i].dir) << i;
    EXPECT_EQ(ends[i].Status, rows[i].status) << i;
    EXPECT_EQ(ends[i].Name, rows[i].name) << i;
    EXPECT_EQ(ends[i].Message, rows[i].message) << i;
  }
  EXPECT_EQ(ends[0].Type, a->VarByIndex(0)->TypeText());
  EXPECT_TRUE(ends[3].Type.empty() || ends[3].Status == '1');
  // Blocks got an id; the reference is its 8 hex digits.
  ASSERT_NE(a->Id, 0u);
  EXPECT_EQ(ends[0].ObjectRef, Int32BytesToHex(a->Id));
  EXPECT_EQ(ends[0].ObjectRef.size(), 8u);

  EXPECT_EQ(ConnPropStatusImage(ends[0].Status), -1);
  EXPECT_EQ(ConnPropStatusImage(ends[1].Status), 24);
  EXPECT_EQ(ConnPropStatusImage(ends[3].Status), 23);
  EXPECT_EQ(ConnPropStatusImage(ends[4].Status), 24);
  EXPECT_EQ(ConnPropDirectionImage('i'), 20);
  EXPECT_EQ(ConnPropDirectionImage('o'), 21);
}

TEST_F(ConnPropEditing, BusEndsNameTheBusAndChannel) {
  auto* bus = new TBus(&root);
  bus->SetBusName("Bus1");
  bus->AddChannel(PropTestVar('D', "x", 0));
  auto* conn = new TPlainConnection(&root);
  // Without cpfInput the first point is the output end; the other two are made inputs below. The
  // second names a channel the bus lacks, the third a runtime id that belongs to no bus here.
  conn->Points.push_back(std::make_unique<TConnBusPoint>(0, 0, bus->RuntimeId, "x"));
  conn->Points.push_back(std::make_unique<TConnBusPoint>(0, 0, bus->RuntimeId, "gone"));
  conn->Points.push_back(std::make_unique<TConnBusPoint>(0, 0, 9999, "x"));
  static_cast<TConnBusPoint*>(conn->Points[1].get())->Flags |= cpfInput;
  static_cast<TConnBusPoint*>(conn->Points[2].get())->Flags |= cpfInput;
  conn->CompileLinks(false);

  const std::vector<TConnPropEnd> ends = CollectConnPropEnds(*conn);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0].Name, "Bus1:x");
  EXPECT_EQ(ends[0].Status, '0');
  EXPECT_EQ(ends[0].ObjectRef, Int32BytesToHex(bus->Id));
  EXPECT_EQ(ends[1].Status, '1');
  EXPECT_EQ(ends[2].Name, "???:x");
  EXPECT_EQ(ends[2].Status, '1');
  EXPECT_TRUE(ends[2].ObjectRef.empty());
}

TEST_F(ConnPropEditing, NoEndsForAConnectionJoiningNothing) {
  auto* conn = new TPlainConnection(&root);
  conn->Points.push_back(std::make_unique<TConnInternalPoint>(0, 0));
  conn->Points.push_back(std::make_unique<TConnInternalPoint>(10, 0));
  EXPECT_TRUE(CollectConnPropEnds(*conn).empty());
}

TEST(ConnPropControls, SizeFieldsFilterAndClamp) {
  struct Case {
    const char* typed;
    const char* shown;
    int32_t value;
  };
  // A point or comma cuts off the rest, while other characters are just dropped: 12.7 becomes 12,
  // and 1a2 becomes 12 too. A number too large for int32_t stays as typed but counts as INT32_MAX.
  const Case cases[] = {{"-", "", 0},        {"-7", "7", 7},     {"12.7", "12", 12},
                        {"3,9", "3", 3},     {"300", "300", 300}, {"1a2", "12", 12},
                        {"99999999999", "99999999999", INT32_MAX}};
  for (const Case& c : cases) {
    EXPECT_EQ(FilterConnPropNumber(c.typed), c.shown) << c.typed;
    EXPECT_EQ(ConnPropNumberValue(c.typed), c.value) << c.typed;
  }
  TConnPropControls controls;
  // Sizes are limited only when the appearance is read: 300 and 256 both become 255, where a plain
  // cut to one byte would give 44 and 0.
  controls.DotSize = 300;
  controls.ArrowLength = 300;
  controls.ArrowWidth = 256;
  controls.PenStyleItem = 2;
  controls.Width = 7;
  controls.Color = 0x0000FF;
  const TConnectionStyle s = ReadConnPropAppearance(controls);
  EXPECT_EQ(s.DotSize, 255);
  EXPECT_EQ(s.ArrowLength, 255);
  EXPECT_EQ(s.ArrowWidth, 255);
  EXPECT_EQ(s.Pen.Style, 2);
  EXPECT_EQ(s.Pen.Width, 7);
  EXPECT_EQ(s.Pen.Color, 0x0000FFu);
  EXPECT_TRUE(s.Pen.ScaleWidth);
  // A stored code outside 0..4 shows as solid.
  TConnectionStyle none;
  none.Pen.Style = 5;
  EXPECT_EQ(ConnPropControlsOf(none).PenStyleItem, 0);
}

TEST_F(ConnPropEditing, ControlsMatchingAStyleShowIt) {
  AddStyle("thin", 1);
  AddStyle("thick", 3);
  auto* conn = new TPlainConnection(&root);
  conn->Style.Pen.Width = 3;
  conn->Style.DotSize = 0;
  TConnPropEditing e(*conn, styles);
  e.Open();
  EXPECT_EQ(e.StyleShown, 1);
  EXPECT_FALSE(e.LinkChecked);
  EXPECT_TRUE(e.LinkEnabled);
  EXPECT_FALSE(e.CreateStyleEnabled());

  // Writing to Controls does not update the match by itself; MatchStyle has to be called after it.
  // Width 4 fits neither 1 nor 3, so no style is shown, linking is off and a new style may be
  // created.
  e.Controls.Width = 4;
  e.MatchStyle();
  EXPECT_EQ(e.StyleShown, -1);
  EXPECT_FALSE(e.LinkEnabled);
  EXPECT_TRUE(e.CreateStyleEnabled());

  // Choosing a style takes its values; the first equal style is shown.
  AddStyle("thin again", 1);
  e.ChooseStyle(2);
  EXPECT_EQ(e.Controls.Width, 1);
  EXPECT_EQ(e.StyleShown, 0);
}

TEST_F(ConnPropEditing, ALinkToADeletedStyleIsCheckedButDisabledAndOkDropsIt) {
  TPropTestHooks hooks;
  AddStyle("thin", 1);
  auto* conn = new TPlainConnection(&root);
  conn->Flags |= cfLinkStyle;
  conn->LinkStyleId = 77;
  TConnPropEditing e(*conn, styles);
  e.Open();
  EXPECT_TRUE(e.LinkChecked);
  EXPECT_FALSE(e.LinkEnabled);
  EXPECT_EQ(e.StyleShown, -1);
  ASSERT_TRUE(e.Apply(nullptr, nullptr));
  EXPECT_EQ(conn->Flags & cfLinkStyle, 0u);
  EXPECT_EQ(conn->LinkStyleId, 0u);
}

TEST_F(ConnPropEditing, YesChangesTheStyleAndEveryLinkedConnectionAsOneStep) {
  TPropTestHooks hooks;
  const int32_t si = AddStyle("main", 2);
  TLineStyleItem& style = *styles.Item(si);
  auto* conn = new TPlainConnection(&root);
  LinkTo(*conn, style);
  auto* other = new TPlainConnection(&root);
  LinkTo(*other, style);
  // The bus sits inside a subsystem, which shows that the search for linked connections goes below
  // root and takes in buses.
  auto* sub = new TMacroBlock(&root, "S", false);
  auto* bus = new TBus(sub);
  LinkTo(*bus, style);
  auto* unlinked = new TPlainConnection(&root);
  unlinked->Style.Pen.Width = 2;

  TConnPropEditing e(*conn, styles);
  e.Open();
  ASSERT_TRUE(e.LinkChecked);
  ASSERT_TRUE(e.LinkEnabled);
  EXPECT_EQ(e.StyleShown, si);
  e.Controls.Width = 6;
  std::vector<std::string> asked;
  int32_t pagesStored = 0;
  ASSERT_TRUE(e.Apply(
      [&](const std::string& name) {
        asked.push_back(name);
        return true;
      },
      [&](TPlainConnection& c) {
        EXPECT_EQ(&c, conn);
        ++pagesStored;
      }));
  EXPECT_EQ(asked, (std::vector<std::string>{"main"}));
  EXPECT_EQ(pagesStored, 1);
  EXPECT_EQ(style.Style.Pen.Width, 6);
  EXPECT_EQ(conn->Style.Pen.Width, 6);
  EXPECT_EQ(other->Style.Pen.Width, 6);
  EXPECT_EQ(bus->Style.Pen.Width, 6);
  EXPECT_EQ(unlinked->Style.Pen.Width, 2);
  EXPECT_NE(conn->Flags & cfLinkStyle, 0u);
  EXPECT_EQ(conn->LinkStyleId, style.Id);
  // The connection's record is begun first and completed only after the scheme is told of the
  // change; then it and the styles record are added together as one set.
  EXPECT_EQ(hooks.Log, (std::vector<std::string>{
                           "before " + std::to_string(conn->RuntimeId), "changed", "after",
                           "add double"}));
  EXPECT_EQ(hooks.BeforeWidth, 2);
  EXPECT_EQ(hooks.AfterWidth, 6);
}

TEST_F(ConnPropEditing, NoKeepsTheStyleAndUnlinksTheConnection) {
  TPropTestHooks hooks;
  const int32_t si = AddStyle("main", 2);
  TLineStyleItem& style = *styles.Item(si);
  auto* conn = new TPlainConnection(&root);
  LinkTo(*conn, style);
  auto* other = new TPlainConnection(&root);
  LinkTo(*other, style);
  TConnPropEditing e(*conn, styles);
  e.Open();
  e.Controls.Width = 6;
  // The answer false means keep the style, not cancel: Apply still returns true and the connection
  // takes width 6, but loses its link.
  ASSERT_TRUE(e.Apply([](const std::string&) { return false; }, nullptr));
  EXPECT_EQ(style.Style.Pen.Width, 2);
  EXPECT_EQ(other->Style.Pen.Width, 2);
  EXPECT_EQ(conn->Style.Pen.Width, 6);
  EXPECT_EQ(conn->Flags & cfLinkStyle, 0u);
  EXPECT_EQ(conn->LinkStyleId, 0u);
  // The style set did not change, so a plain step is added in place of the double one.
  EXPECT_EQ(hooks.Log.back(), "add");
}

TEST_F(ConnPropEditing, UnchangedLinkedAppearanceAsksNothingAndGivesTheStyleAnId) {
  TPropTestHooks hooks;
  hooks.SetRecording(false);
  TConnectionStyle s;
  s.Pen.Width = 2;
  // Added directly and not through the fixture's helper, which would give the style an id.
  styles.AddStyle("no id yet", &s);
  auto* conn = new TPlainConnection(&root);
  conn->Style.Pen.Width = 2;
  conn->Style.DotSize = 0;
  TConnPropEditing e(*conn, styles);
  e.Open();
  ASSERT_EQ(e.StyleShown, 0);
  e.LinkChecked = true;  // the user links the matched style
  bool asked = false;
  ASSERT_TRUE(e.Apply(
      [&](const std::string&) {
        asked = true;
        return true;
      },
      nullptr));
  EXPECT_FALSE(asked);
  EXPECT_NE(styles.Item(0)->Id, 0u);
  EXPECT_EQ(conn->LinkStyleId, styles.Item(0)->Id);
  // Nothing is recorded while the history does not record.
  EXPECT_EQ(hooks.Log, (std::vector<std::string>{"changed"}));
}

TEST_F(ConnPropEditing, OkStoresFlagsLayerAndDropsTheModelsAppearance) {
  auto* conn = new TPlainConnection(&root);
  conn->Flags |= cfFixPos | cfHidden;
  conn->LayerId = 3;
  // The order matters: width 2 is in place when EnsureAltStyles is called, and it is this value,
  // not the 9 set afterwards, that the dialog shows and OK puts back.
  conn->Style.Pen.Width = 2;
  conn->EnsureAltStyles();
  conn->AltIndex = 0;
  conn->Style.Pen.Width = 9;  // a model's appearance in use
  TConnPropEditing e(*conn, styles);
  e.Open();
  EXPECT_EQ(e.Controls.Width, 2);
  EXPECT_FALSE(e.AllowMove);
  EXPECT_TRUE(e.Hidden);
  EXPECT_FALSE(e.Disabled);
  EXPECT_EQ(e.LayerId, 3);
  e.Disabled = true;
  e.AllowMove = true;
  e.Hidden = false;
  e.LayerId = 5;
  ASSERT_TRUE(e.Apply(nullptr, nullptr));
  // The mask takes in all three flags, so this also proves that cfFixPos and cfHidden are cleared.
  // AllowMove is the reverse of cfFixPos.
  EXPECT_EQ(conn->Flags & (cfOff | cfFixPos | cfHidden), cfOff);
  EXPECT_EQ(conn->LayerId, 5);
  EXPECT_EQ(conn->AltStyles, nullptr);
  EXPECT_EQ(conn->AltIndex, -1);
  EXPECT_EQ(conn->Style.Pen.Width, 2);

  // No layer chosen keeps the connection's.
  e.LayerId = -1;
  ASSERT_TRUE(e.Apply(nullptr, nullptr));
  EXPECT_EQ(conn->LayerId, 5);
}

TEST_F(ConnPropEditing, WithoutAParentOkChangesNothing) {
  TPropTestHooks hooks;
  TPlainConnection conn(nullptr);
  conn.Style.Pen.Width = 1;
  TConnPropEditing e(conn, styles);
  e.Open();
  e.Controls.Width = 9;
  e.Hidden = true;
  int32_t stored = 0;
  // Apply gives up before it stores anything: not even the page callback runs, and no undo record
  // is begun.
  EXPECT_FALSE(e.Apply(nullptr, [&](TPlainConnection&) { ++stored; }));
  EXPECT_EQ(conn.Style.Pen.Width, 1);
  EXPECT_EQ(conn.Flags & cfHidden, 0u);
  EXPECT_EQ(stored, 0);
  EXPECT_TRUE(hooks.Log.empty());
}

TEST_F(ConnPropEditing, ObjectIdModeGivesTheConnectionAnIdInTheCaption) {
  auto* conn = new TPlainConnection(&root);
  TConnPropEditing e(*conn, styles);
  EXPECT_EQ(e.CaptionSuffix(), "");
  EXPECT_EQ(conn->Id, 0u);
  // The hooks are created after the first check, so that one runs without them and shows that no
  // id is handed out. The editor, though built earlier, takes notice of them at the next call.
  TPropTestHooks hooks;
  hooks.IdMode = true;
  const std::string suffix = e.CaptionSuffix();
  ASSERT_NE(conn->Id, 0u);
  EXPECT_EQ(suffix, " (# " + std::to_string(conn->Id) + ")");
}

TEST_F(ConnPropEditing, CreatingAStyleAsksForAFreeName) {
  TPropTestHooks hooks;
  AddStyle("thick", 3);
  TConnectionStyle look;
  look.Pen.Width = 5;
  // A free name at the second try; the taken name is reported once.
  std::vector<std::string> answers = {"thick", "wide"};
  std::vector<std::string> offered;
  size_t next = 0;
  // The name goes both ways: in comes the text to offer, out goes the answer. The first offer is
  // empty, the second repeats the refused "thick"; once the answers run out it returns false,
  // which counts as cancel.
  auto asker = [&](std::string& name) {
    offered.push_back(name);
    if (next >= answers.size()) return false;
    name = answers[next++];
    return true;
  };
  const int32_t i = CreateConnPropStyle(styles, look, true, asker);
  ASSERT_EQ(i, 1);
  EXPECT_EQ(styles.Item(1)->Name, "wide");
  EXPECT_EQ(styles.Item(1)->Style.Pen.Width, 5);
  EXPECT_EQ(offered, (std::vector<std::string>{"", "thick"}));
  ASSERT_EQ(gPropBoxes.size(), 1u);
  EXPECT_TRUE(gPropBoxes[0].contains(QStringLiteral("\"thick\"")));
  EXPECT_EQ(hooks.Log, (std::vector<std::string>{"styles 1->2"}));

  // An equal appearance asks first; No gives the existing style.
  gPropBoxes.clear();
  gPropAnswer = 7;
  EXPECT_EQ(CreateConnPropStyle(styles, look, true, asker), 1);
  EXPECT_EQ(gPropBoxes.size(), 1u);
  EXPECT_EQ(styles.Count(), 2);
  // Cancel makes nothing.
  gPropAnswer = kIdYes;
  // With the answers used up the asker refuses at once, so Yes to the equal-appearance question
  // still ends in -1 and no new style.
  next = answers.size();
  EXPECT_EQ(CreateConnPropStyle(styles, look, true, asker), -1);
  EXPECT_EQ(styles.Count(), 2);
}

TEST(ConnPropHelp, TopicsByPage) {
  // The topics are C strings, so EXPECT_STREQ is needed to compare their characters and not their
  // pointers. The last two pages share one topic.
  EXPECT_STREQ(ConnPropHelpTopic("Tab_ExtParams"), "m_ConnProp_Add");
  EXPECT_STREQ(ConnPropHelpTopic("Tab_Classes"), "m_ConnProp_Classes");
  EXPECT_STREQ(ConnPropHelpTopic("Tab_Text"), "m_ConnProp_Text");
  EXPECT_STREQ(ConnPropHelpTopic("Tab_Connections"), "m_ConnProp");
  EXPECT_STREQ(ConnPropHelpTopic("Tab_Appearance"), "m_ConnProp");
}
