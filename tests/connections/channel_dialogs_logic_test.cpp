/*
 * Checks the logic behind the channel dialogs without showing a window: choosing a channel, field
 * or element from a bus tree, and editing a new or existing channel. The tree tests fill a choice
 * from the bus of TChannelDlgScheme, look nodes up by text, select them and read back path and
 * status. The editing tests call Open first, change the text or the type lists, and then call
 * Accept, which fills a result or refuses. Message boxes are diverted into a global list that is
 * cleared before each editing test. A last test checks the layout numbers alone.
 */
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "connections/add_channel_editing.h"
#include "connections/bus.h"
#include "connections/channel_tree_choice.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "scheme/macro_block.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// The kinds must be registered before the factory is asked for a letter, and doing it here spares
// each test from remembering it.
TVar* ChannelDlgVar(char letter, const std::string& name) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  return var;
}

// OneIndex is the only difference between an array and a matrix here: with it an element's path
// ends in [0], without it in [0,0]. Both have the type letter 'M'.
TArrayVar* ChannelDlgMatrix(const std::string& name, bool oneIndex) {
  auto* m = new TArrayVar(ChannelDlgVar('D', ""));
  m->Name.SetUtf8(name);
  m->OneIndex = oneIndex ? 1 : 0;
  return m;
}

// A bus with a structure channel "s" (double "a", string "t"), a matrix
// "m", an array "arr", a string "txt" and a double "fed" that a block feeds.
struct TChannelDlgScheme {
  TChannelDlgScheme() {
    bus = new TBus(&root);
    bus->Name = "B";
    auto* s = new TStructVar("s", "Pair", 0);
    s->InsertField(-1, ChannelDlgVar('D', "a"));
    s->InsertField(-1, ChannelDlgVar('A', "t"));
    bus->AddChannel(s);
    bus->AddChannel(ChannelDlgMatrix("m", false));
    bus->AddChannel(ChannelDlgMatrix("arr", true));
    bus->AddChannel(ChannelDlgVar('A', "txt"));
    bus->AddChannel(ChannelDlgVar('D', "fed"));
    auto* block = new TBlock(&root, "A");
    TVar* y = ChannelDlgVar('D', "y");
    y->SetDirLetter('o');
    block->AddVar(y);
    auto* feed = new TPlainConnection(&root);
    auto out = std::make_unique<TConnBlockPoint>(0, 0, "A", "y");
    feed->Points.push_back(std::move(out));
    auto in = std::make_unique<TConnBusPoint>(0, 0, bus->RuntimeId, "fed");
    // This flag makes the connection a source of "fed". The tests that expect the channel to be
    // occupied depend on it.
    in->Flags |= cpfInput;
    feed->Points.push_back(std::move(in));
    root.CompileAllLinksDeep();
  }
  // The index of the node whose text starts with `text` (under `parent`
  // when given), -1 when none.
  static int32_t Find(const TVarTree& tree, const std::string& text, int32_t parent = -2) {
    // The first match in tree order wins, and only the start of the text is compared. A parent of
    // -1 limits the search to top-level nodes, while the default -2 accepts any parent. An empty
    // text matches the first child, which is how the tests reach the element of a matrix.
    for (size_t i = 0; i < tree.Nodes.size(); ++i)
      if (tree.Nodes[i].Text.rfind(text, 0) == 0 && (parent == -2 || tree.Nodes[i].Parent == parent))
        return static_cast<int32_t>(i);
    return -1;
  }
  TMacroBlock root{nullptr, "", false};
  TBus* bus = nullptr;
};

std::vector<QString> gChannelDlgBoxes;
// The presenter is a plain function with no place for test data, so the texts go to a global.
// Returning kIdOk lets the calling code go on as if the user had pressed OK.
int ChannelDlgRecordBox(const QString& text, const QString&, int) {
  gChannelDlgBoxes.push_back(text);
  return kIdOk;
}

}  // namespace

TEST(ChannelTreeChoice, FlagsAndStartPage) {
  // The third argument tells a connection that takes from the bus (true) from one that feeds it
  // (false). It adds bit 0x2 to the flags and moves the start page from inputs to outputs. No bus
  // is needed because the trees are never filled here.
  TChannelTreeChoice feeds(nullptr, true, false, "D", "");
  EXPECT_EQ(feeds.TreeFlags(), 0x11);
  EXPECT_EQ(feeds.StartPage(), TChannelTreeChoice::InputsPage);
  TChannelTreeChoice takes(nullptr, true, true, "D", "");
  EXPECT_EQ(takes.TreeFlags(), 0x13);
  EXPECT_EQ(takes.StartPage(), TChannelTreeChoice::OutputsPage);
  EXPECT_EQ(TChannelTreeChoice::ResultCode(TChannelTreeChoice::InputsPage), 0);
  EXPECT_EQ(TChannelTreeChoice::ResultCode(TChannelTreeChoice::OutputsPage), 1);
}

TEST(ChannelTreeChoice, PathsOfFieldsAndElements) {
  TChannelDlgScheme f;
  TChannelTreeChoice choice(f.bus, true, false, "D", "old");
  choice.Fill(true);
  // The starting path survives filling the trees and is replaced only when a node is selected.
  EXPECT_EQ(choice.Path(), "old");
  const TVarTree& tree = choice.Tree(TChannelTreeChoice::InputsPage);
  struct Case {
    const char* parent;
    const char* child;  // null: the parent itself
    const char* path;
  };
  // A null child selects the channel itself, so "m" gives the whole matrix, while an empty child
  // selects its element and gives "m[0,0]".
  const Case cases[] = {{"s", "a", "s.a"},   {"m", nullptr, "m"},   {"m", "", "m[0,0]"},
                        {"arr", "", "arr[0]"}, {"txt", nullptr, "txt"}};
  for (const Case& c : cases) {
    const int32_t parent = TChannelDlgScheme::Find(tree, c.parent, -1);
    // Find returns -1 when nothing matches, so the test stops here before that value is used as a
    // parent or a node.
    ASSERT_GE(parent, 0) << c.parent;
    int32_t node = parent;
    if (c.child) node = TChannelDlgScheme::Find(tree, c.child, parent);
    ASSERT_GE(node, 0) << c.parent << "/" << c.child;
    choice.SelectNode(TChannelTreeChoice::InputsPage, node);
    EXPECT_EQ(choice.Path(), c.path);
  }
}

TEST(ChannelTreeChoice, StatusOfTheChosenNode) {
  TChannelDlgScheme f;
  TChannelTreeChoice feeds(f.bus, true, false, "D", "");
  feeds.Fill(true);
  const TVarTree& inputs = feeds.Tree(TChannelTreeChoice::InputsPage);
  const int32_t s = TChannelDlgScheme::Find(inputs, "s", -1);
  struct Case {
    int32_t node;
    const char* text;
    int32_t image;
  };
  // A double is to be fed in. The occupied channel and the whole structure are errors. The string
  // field only risks losing data, so like the fitting double field it shows no error image.
  const Case cases[] = {
      {TChannelDlgScheme::Find(inputs, "fed", -1), "К каналу уже подключен другой выход",
       TChannelTreeChoice::ErrorImage},
      {s, "Несовместимый тип", TChannelTreeChoice::ErrorImage},
      {TChannelDlgScheme::Find(inputs, "t", s), "Возможна потеря данных", -1},
      {TChannelDlgScheme::Find(inputs, "a", s), "OK", -1},
  };
  for (const Case& c : cases) {
    ASSERT_GE(c.node, 0) << c.text;
    feeds.SelectNode(TChannelTreeChoice::InputsPage, c.node);
    EXPECT_EQ(feeds.StatusText(), c.text);
    EXPECT_EQ(feeds.StatusImage(), c.image) << c.text;
  }
  // A connection that feeds the bus cannot take from a channel.
  const TVarTree& outputs = feeds.Tree(TChannelTreeChoice::OutputsPage);
  feeds.SelectNode(TChannelTreeChoice::OutputsPage, TChannelDlgScheme::Find(outputs, "txt", -1));
  EXPECT_EQ(feeds.StatusText(), "Связь уже подключена к другому выходу");
  EXPECT_EQ(feeds.StatusImage(), TChannelTreeChoice::ErrorImage);

  // The same channel that refused a second source can be taken from here: being fed does not stop
  // others from reading it.
  TChannelTreeChoice takes(f.bus, true, true, "D", "");
  takes.Fill(true);
  const TVarTree& taking = takes.Tree(TChannelTreeChoice::OutputsPage);
  takes.SelectNode(TChannelTreeChoice::OutputsPage, TChannelDlgScheme::Find(taking, "fed", -1));
  EXPECT_EQ(takes.Path(), "fed");
  EXPECT_EQ(takes.StatusText(), "OK");
  EXPECT_TRUE(takes.CanAccept());

  // Changing the page drops the selection, so path, status and image are emptied and nothing can
  // be accepted until a node is selected again.
  takes.PageChanged();
  EXPECT_EQ(takes.Path(), "");
  EXPECT_EQ(takes.StatusText(), "");
  EXPECT_EQ(takes.StatusImage(), -1);
  EXPECT_FALSE(takes.CanAccept());
}

TEST(ChannelTreeChoice, UnfitChannelsAreDroppedUnlessAllAreShown) {
  TChannelDlgScheme f;
  TChannelTreeChoice choice(f.bus, true, false, "D", "");
  choice.Fill(false);
  const TVarTree& inputs = choice.Tree(TChannelTreeChoice::InputsPage);
  // The fed channel goes; the structure stays for its fields.
  EXPECT_LT(TChannelDlgScheme::Find(inputs, "fed", -1), 0);
  // The structure does not fit a double itself, yet it must stay, or its fitting field "a" would
  // have no parent to hang under.
  const int32_t s = TChannelDlgScheme::Find(inputs, "s", -1);
  ASSERT_GE(s, 0);
  EXPECT_GE(TChannelDlgScheme::Find(inputs, "a", s), 0);
  // Nothing can be taken by a connection that feeds the bus.
  EXPECT_TRUE(choice.Tree(TChannelTreeChoice::OutputsPage).Nodes.empty());

  // For a matrix of doubles a structure of plain fields has nothing that
  // fits: it goes with its fields, parents kept consistent.
  TChannelTreeChoice matrices(f.bus, true, false, "MD", "");
  matrices.Fill(false);
  const TVarTree& m = matrices.Tree(TChannelTreeChoice::InputsPage);
  EXPECT_LT(TChannelDlgScheme::Find(m, "s", -1), 0);
  EXPECT_LT(TChannelDlgScheme::Find(m, "txt", -1), 0);
  EXPECT_GE(TChannelDlgScheme::Find(m, "m", -1), 0);
  // Dropping nodes shifts the indices of those after them, so Parent must be renumbered as well. A
  // parent stands before its children, and top-level nodes pass with -1; a number left from before
  // the removal could point at the node itself or past it.
  for (size_t i = 0; i < m.Nodes.size(); ++i) EXPECT_LT(m.Nodes[i].Parent, static_cast<int32_t>(i));

  // Filling again brings the structure back, so Fill starts from the bus and not from the nodes
  // that an earlier call left.
  matrices.Fill(true);
  EXPECT_GE(TChannelDlgScheme::Find(matrices.Tree(TChannelTreeChoice::InputsPage), "s", -1), 0);
}

// The box list and the presenter are global and outlive a test. SetUp therefore empties the list,
// and TearDown removes the recorder so that later tests do not write into it.
class AddChannelEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    gChannelDlgBoxes.clear();
    SetMessageBoxPresenter(ChannelDlgRecordBox);
  }
  void TearDown() override { SetMessageBoxPresenter(nullptr); }
};

TEST_F(AddChannelEditing, TypeListsBuildTheVariable) {
  struct Case {
    std::vector<QString> chosen;
    char letter;
    int32_t indices;  // 0: no matrix
  };
  const QString matrix = TVarTypeChain::MatrixEntryText();
  const QString array = TVarTypeChain::ArrayEntryText();
  const std::vector<Case> cases = {
      {{matrix, QStringLiteral("double")}, 'D', 2},
      {{array, QStringLiteral("double")}, 'D', 1},
      {{QStringLiteral("int")}, 'I', 0},
  };
  for (const Case& c : cases) {
    TAddChannelEditing e({}, nullptr, "x", "", false, true, nullptr, true);
    e.Open();
    // The lists are chosen from left to right because a matrix or array entry needs the next list
    // for its element type. With "int" in the first list the chain ends there, and list 1 stays
    // hidden.
    for (size_t i = 0; i < c.chosen.size(); ++i)
      ASSERT_TRUE(e.Chain.ChooseText(static_cast<int32_t>(i), c.chosen[i])) << i;
    if (c.indices == 0) {
      EXPECT_FALSE(e.Chain.IsVisible(1));
    }
    TAddChannelResult r;
    ASSERT_TRUE(e.Accept(r));
    ASSERT_NE(r.Var, nullptr);
    EXPECT_EQ(r.Var->NameUtf8(), "x");
    if (c.indices == 0) {
      EXPECT_EQ(r.Var->TypeLetter(), c.letter);
    } else {
      ASSERT_EQ(r.Var->TypeLetter(), 'M');
      EXPECT_EQ(r.Var->IndexCount(), c.indices);
      // The cast holds only because the letter 'M' was asserted just above.
      EXPECT_EQ(static_cast<TArrayVar*>(r.Var.get())->Element->TypeLetter(), c.letter);
    }
  }
}

TEST_F(AddChannelEditing, ListsOfferMatricesInFiveAndTheArrayInTheFirst) {
  TAddChannelEditing e({}, nullptr, "", "", false, true, nullptr, true);
  e.Open();
  // A matrix entry needs a further list for its element, so it is offered in lists 0 to 4 only.
  // The array entry appears in list 0 alone, so an array cannot be the element of a matrix.
  for (int32_t i = 0; i < TVarTypeChain::ListCount; ++i) {
    EXPECT_EQ(e.Chain.Items(i).front(), QStringLiteral("double")) << i;
    EXPECT_EQ(e.Chain.Items(i).contains(TVarTypeChain::MatrixEntryText()), i < 5) << i;
    EXPECT_EQ(e.Chain.Items(i).contains(TVarTypeChain::ArrayEntryText()), i == 0) << i;
  }
  // Without a variable the lists show int.
  EXPECT_EQ(e.Chain.SelectedText(0), QStringLiteral("int"));
}

TEST_F(AddChannelEditing, StartingVariableShowsItsTypeAndRemark) {
  TArrayVar* var = ChannelDlgMatrix("v", true);
  var->SetRem("speed");
  var->ShowRemMark = 1;
  // The editing object receives a bare pointer to the variable. The owner is declared before it
  // and so is destroyed after it, which keeps the variable alive throughout.
  std::unique_ptr<TVar> owner(var);
  TAddChannelEditing e({}, nullptr, "v", "speed", true, true, var, false);
  e.Open();
  // ShowRemMark 1 puts the remark in quotes after the name, the same form that Accept reads back
  // into mark 1.
  EXPECT_EQ(e.Text, "v \"speed\"");
  EXPECT_EQ(e.Chain.SelectedText(0), TVarTypeChain::ArrayEntryText());
  EXPECT_EQ(e.Chain.SelectedText(1), QStringLiteral("double"));
  EXPECT_TRUE(e.ConnectionShown);
  EXPECT_EQ(e.EditCaption(), "Канал");
}

TEST_F(AddChannelEditing, ConnectionFromABlockOutputGoesToTheInput) {
  // A block output can only feed the channel, so the other direction is disabled and Direction is
  // 0. A start from a block input preselects taking from the channel, which gives 1. These are the
  // numbers ResultCode gives for the inputs and outputs pages.
  TAddChannelStart fromOutput{true, nullptr};
  TAddChannelEditing e({}, &fromOutput, "c", "", true, false, nullptr, true);
  e.Open();
  EXPECT_FALSE(e.ToOutputEnabled);
  EXPECT_TRUE(e.ToInput);
  TAddChannelResult r;
  ASSERT_TRUE(e.Accept(r));
  EXPECT_EQ(r.Direction, 0);
  EXPECT_EQ(r.Var, nullptr);

  TAddChannelStart fromInput{false, nullptr};
  TAddChannelEditing f({}, &fromInput, "c", "", true, false, nullptr, true);
  f.Open();
  EXPECT_TRUE(f.ToOutputEnabled);
  EXPECT_FALSE(f.ToInput);
  ASSERT_TRUE(f.Accept(r));
  EXPECT_EQ(r.Direction, 1);
}

TEST_F(AddChannelEditing, QuotedRemarkIsShownInPlaceOfTheName) {
  TAddChannelEditing e({}, nullptr, "", "", false, true, nullptr, true);
  e.Open();
  struct Case {
    const char* text;
    const char* remark;
    uint8_t show;
  };
  // The name ends at the space and the rest is the remark. Quotes are stripped and give mark 1; a
  // remark without quotes, or none at all, gives 2.
  const Case cases[] = {{"k \"gain\"", "gain", 1}, {"k gain", "gain", 2}, {"k", "", 2}};
  for (const Case& c : cases) {
    e.Text = c.text;
    TAddChannelResult r;
    ASSERT_TRUE(e.Accept(r)) << c.text;
    EXPECT_EQ(r.Name, "k");
    EXPECT_EQ(r.Remark, c.remark);
    ASSERT_NE(r.Var, nullptr);
    EXPECT_EQ(r.Var->ShowRemMark, c.show) << c.text;
    EXPECT_EQ(r.Var->GetRem(), c.remark);
  }
}

TEST_F(AddChannelEditing, RenamingToAnotherChannelsNameIsRefused) {
  const std::vector<std::string> taken = {"a", "b"};
  TAddChannelEditing e(taken, nullptr, "a", "", false, false, nullptr, false);
  e.Open();
  TAddChannelResult r;
  // The channel's present name is itself in the taken list, so it has to be exempt or an unchanged
  // name could not be accepted.
  e.Text = "a";  // its own name
  EXPECT_TRUE(e.Accept(r));
  EXPECT_TRUE(gChannelDlgBoxes.empty());

  e.Text = "b note";
  EXPECT_FALSE(e.Accept(r));
  ASSERT_EQ(gChannelDlgBoxes.size(), 1u);
  EXPECT_EQ(gChannelDlgBoxes[0], QStringLiteral("Канал \"b note\" уже существует"));
  // Only the name goes back to "a"; the remark typed with the refused name is kept.
  EXPECT_EQ(e.Text, "a note");

  e.Text = "  ";
  // Blanks alone make no name. Accept refuses them by itself and does not rely on the OK button
  // being disabled.
  EXPECT_FALSE(e.OkEnabled());
  EXPECT_FALSE(e.Accept(r));
}

TEST(AddChannelLayout, HeightsFollowHiddenListsAndTheConnectionGroup) {
  // The first argument is the height of the hidden lists: five rows of 21 are 105, and 185 - 105
  // leaves 80. With the connection group the buttons stand at 270 in a form of 330; without it at
  // 105 in a form of 165. Both times 60 remains below ButtonsTop, equal to the third argument.
  const TAddChannelLayout all = AddChannelLayout(0, true, 60);
  EXPECT_EQ(all.ChannelHeight, 185);
  EXPECT_EQ(all.ConnectionTop, 192);
  EXPECT_EQ(all.ButtonsTop, 330 + 185 - 245);
  EXPECT_EQ(all.FormHeight, 330);
  const TAddChannelLayout one = AddChannelLayout(5 * 21, false, 60);
  EXPECT_EQ(one.ChannelHeight, 80);
  EXPECT_EQ(one.ButtonsTop, 270 + 80 - 245);
  EXPECT_EQ(one.FormHeight, 270 + 80 - 185);
}
