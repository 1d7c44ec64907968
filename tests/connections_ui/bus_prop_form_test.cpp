/*
 * Drives the bus properties dialog through its controls and checks both what it shows and what it
 * writes back. The scheme has two linked buses, one outside a subsystem and one inside, so a
 * channel edit has to reach both. Edits are collected in the dialog and reach the buses when OK is
 * pressed; closing with Cancel drops them. Message boxes and the channel dialog are replaced by
 * recorders, so the tests run without waiting for a user. The line styles and these replacements
 * are global state, which the fixture sets up and restores around each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>
#include <string>
#include <vector>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "connections/ui/bus_prop_form.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/layer_choosers.h"
#include "platform/message_box_flags.h"
#include "scheme/macro_block.h"
#include "tests/common/page_walk.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Shared with the recorder below, which is a plain function and so has no object to keep them in.
// SetUp clears the texts and resets the answer to Yes; the caption keeps its value until the next
// box.
std::vector<std::string> gBusFormBoxes;
QString gBusFormLastCaption;
int gBusFormAnswer = kIdYes;
// Stands in for a message box: it notes the text and caption and returns at once with the answer
// the test has chosen.
int BusFormRecordBox(const QString& text, const QString& caption, int) {
  gBusFormBoxes.push_back(text.toStdString());
  gBusFormLastCaption = caption;
  return gBusFormAnswer;
}

// Bus channels are made with the default dir of 0, which leaves the direction alone; the blocks'
// outputs pass 'O'.
TVar* BusFormVar(char letter, const std::string& name, uint8_t dir = 0) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

// Adds an end at a bus channel, found by the bus's runtime id and the channel path. The raw
// pointer stays valid after the move because the connection then owns the same object, so the
// tests can watch its VarName.
TConnBusPoint* BusFormEnd(TPlainConnection& c, TBus& bus, const std::string& path, bool intoBus) {
  auto p = std::make_unique<TConnBusPoint>(0, 0, bus.RuntimeId, path);
  if (intoBus) p->Flags |= cpfInput;
  TConnBusPoint* raw = p.get();
  c.Points.push_back(std::move(p));
  return raw;
}

// Returns the end without adding it, so the caller decides its place among the connection's
// points.
std::unique_ptr<TConnBlockPoint> BusFormBlockEnd(const std::string& block, const std::string& var,
                                                 bool input) {
  auto p = std::make_unique<TConnBlockPoint>(0, 0, block, var);
  if (input) p->Flags |= cpfInput;
  return p;
}

// Bus R (a, b, c, d) in the root enters S at port P, where bus I carries
// the same channels. A feeds R.a twice; E feeds I.a three times.
struct TBusFormScheme {
  // Links name their blocks and buses, so those are made first and compilation comes last.
  // Compiling deep also binds the links inside S, which a form opened on the outer bus needs for
  // its counts.
  TBusFormScheme() {
    TBlock* a = new TBlock(&root, "A");
    a->AddVar(BusFormVar('D', "y", 'O'));
    sub = new TMacroBlock(&root, "S", false);
    new TBusPortBlock(sub, "P");
    TBlock* e = new TBlock(sub, "E");
    e->AddVar(BusFormVar('D', "y", 'O'));
    outer = new TBus(&root);
    outer->Name = "R";
    inner = new TBus(sub);
    inner->Name = "I";
    // Both buses get the same names and types in the same order. They are thus in step, and
    // opening the dialog asks no question.
    for (TBus* bus : {outer, inner})
      for (const char* n : {"a", "b", "c", "d"}) bus->AddChannel(BusFormVar('D', n));
    outer->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "P"));
    inner->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "P", ""));
    for (int i = 0; i < 2; ++i) {
      auto* feed = new TPlainConnection(&root);
      feed->Points.push_back(BusFormBlockEnd("A", "y", false));
      ends.push_back(BusFormEnd(*feed, *outer, "a", true));
    }
    for (int i = 0; i < 3; ++i) {
      auto* feed = new TPlainConnection(sub);
      feed->Points.push_back(BusFormBlockEnd("E", "y", false));
      ends.push_back(BusFormEnd(*feed, *inner, "a", true));
    }
    // Without this step the two buses would not be joined through port P, and the feeds would not
    // be attached to their channels.
    root.CompileAllLinksDeep();
  }
  std::vector<std::string> Names(const TBus& bus) const {
    std::vector<std::string> names;
    for (const auto& c : bus.Channels) names.push_back(c->Name());
    return names;
  }
  TMacroBlock root{nullptr, "", false};
  TMacroBlock* sub = nullptr;
  TBus* outer = nullptr;
  TBus* inner = nullptr;
  // The receiving ends of the five feeds: two at the outer bus, then three at the inner one. They
  // are owned by their connections.
  std::vector<TConnBusPoint*> ends;
};

class BusPropFormTest : public ::testing::Test {
 protected:
  // The style list is shared by the whole program, so its contents are saved and emptied. Style
  // indices in a test then depend on that test alone.
  void SetUp() override {
    saved_.Assign(SchemeLineStyles());
    SchemeLineStyles().Clear();
    gBusFormBoxes.clear();
    gBusFormAnswer = kIdYes;
    SetMessageBoxPresenter(BusFormRecordBox);
  }
  // Removes the recorder and any channel dialog, so that nothing installed here answers in a later
  // test.
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    InstallBusChannelDialog(nullptr);
    SchemeLineStyles().Assign(saved_);
  }
  TLineStyleHolder saved_;
};

// Returns the first node in tree order, at any depth, whose text starts with the prefix, or null.
// A prefix is enough because the text may go on after the channel name.
QTreeWidgetItem* BusFormFindNode(QTreeWidget* tree, const QString& prefix) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->text(0).startsWith(prefix)) return *it;
  return nullptr;
}

TEST_F(BusPropFormTest, OpensWithGridCountsAndTitles) {
  TBusFormScheme f;
  TBusPropForm form(nullptr, f.outer);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Шина \"R\""));
  EXPECT_TRUE(gBusFormBoxes.empty());  // linked buses in step: no question
  EXPECT_EQ(form.PageControl1->currentWidget(), form.Tab_Appearance);
  EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.Tab_Classes)));
  EXPECT_TRUE(WalkSkipsHiddenPages(form.PageControl1));
  ASSERT_EQ(form.StringGrid1->rowCount(), 4);
  EXPECT_EQ(form.StringGrid1->horizontalHeaderItem(2)->text(), QStringLiteral(" Вх."));
  EXPECT_EQ(form.StringGrid1->item(0, 0)->text(), QStringLiteral("a"));
  // The two feeds of R.a come first, then the three that reach the channel on the linked bus I.
  // The outputs column stays empty because nothing leaves the channel.
  EXPECT_EQ(form.StringGrid1->item(0, 2)->text(), QStringLiteral(" 2/3"));
  EXPECT_EQ(form.StringGrid1->item(0, 3)->text(), QString());
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("R"));
  EXPECT_TRUE(form.CB_AllowMove->isChecked());
  // Nothing selected: only adding.
  EXPECT_FALSE(form.B_Up->isEnabled());
  EXPECT_FALSE(form.B_Delete->isEnabled());
  EXPECT_TRUE(form.B_Add->isEnabled());
}

// The columns are fitted to the visible width, so the check runs at two form widths. They have to
// fill the viewport up to 4 pixels, with the two count columns equally wide.
TEST_F(BusPropFormTest, ChannelColumnsFillTheShownGrid) {
  TBusFormScheme f;
  TBusPropForm form(nullptr, f.outer);
  form.PageControl1->setCurrentWidget(form.Tab_NameAndChannels);
  for (int width : {477, 800}) {
    form.resize(width, 425);
    form.show();
    // Resizing reaches the grid through events; measured before they are handled, the viewport
    // could still have its old width.
    QApplication::processEvents();
    const int client = form.StringGrid1->viewport()->width();
    ASSERT_GT(client, 300) << width;
    int sum = 0;
    for (int c = 0; c < 4; ++c) sum += form.StringGrid1->columnWidth(c);
    EXPECT_EQ(sum, client - 4) << width;
    EXPECT_EQ(form.StringGrid1->columnWidth(2), form.StringGrid1->columnWidth(3));
  }
}

// The grid keeps one row even without channels. It is disabled, and SelectedRows must not report
// it, or a command could act on a channel that does not exist.
TEST_F(BusPropFormTest, AnEmptyBusShowsOneDisabledRow) {
  TMacroBlock root(nullptr, "", false);
  TBus* bus = new TBus(&root);
  TBusPropForm form(nullptr, bus);
  EXPECT_EQ(form.StringGrid1->rowCount(), 1);
  EXPECT_FALSE(form.StringGrid1->isEnabled());
  EXPECT_TRUE(form.SelectedRows().empty());
}

TEST_F(BusPropFormTest, GridButtonsFollowTheSelection) {
  TBusFormScheme f;
  TBusPropForm form(nullptr, f.outer);
  struct Case {
    int32_t first, last;
    bool up, down, properties, del;
  };
  // The first row cannot go up and the last cannot go down. A selection of two rows allows nothing
  // but deletion, since moving and properties work on a single channel.
  for (const Case c : {Case{0, 0, false, true, true, true}, Case{2, 2, true, true, true, true},
                       Case{3, 3, true, false, true, true}, Case{1, 2, false, false, false, true}}) {
    form.SelectRows(c.first, c.last);
    EXPECT_EQ(form.B_Up->isEnabled(), c.up) << c.first << ".." << c.last;
    EXPECT_EQ(form.B_Down->isEnabled(), c.down) << c.first << ".." << c.last;
    EXPECT_EQ(form.B_Properties->isEnabled(), c.properties) << c.first << ".." << c.last;
    EXPECT_EQ(form.B_Delete->isEnabled(), c.del) << c.first << ".." << c.last;
  }
  form.SelectRows(2, 2);
  // Moves c from row 2 to row 1, and the selection moves with it, so a repeated click would go on
  // with the same channel.
  form.B_UpClick();
  EXPECT_EQ(form.Editing().ChannelNames(), (std::vector<std::string>{"a", "c", "b", "d"}));
  EXPECT_EQ(form.SelectedRows(), (std::vector<int32_t>{1}));
  // Takes a, now at row 0, to the end. The rows between close up, which gives c, b, d, a.
  form.DropRow(0, -1);  // below the last row
  EXPECT_EQ(form.Editing().ChannelNames(), (std::vector<std::string>{"c", "b", "d", "a"}));
  EXPECT_EQ(form.StringGrid1->item(3, 0)->text(), QStringLiteral("a"));
}

// Press, move and release are sent straight to the grid's viewport, which is where a table
// receives mouse events. Dropping row 0 on row 2 puts the channel at index 2, so a, b, c, d
// becomes b, c, a, d.
TEST_F(BusPropFormTest, DraggingARowWithTheMouseMovesTheChannel) {
  TBusFormScheme f;
  TBusPropForm form(nullptr, f.outer);
  form.resize(500, 500);
  form.PageControl1->setCurrentWidget(form.Tab_NameAndChannels);
  form.show();
  QWidget* view = form.StringGrid1->viewport();
  // Cell positions are valid once the page with the grid is current and the form is shown.
  const QPoint from = form.StringGrid1->visualRect(form.StringGrid1->model()->index(0, 0)).center();
  const QPoint to = form.StringGrid1->visualRect(form.StringGrid1->model()->index(2, 0)).center();
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(view, &e);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  // A move event has no button of its own; the held button is what marks it as a drag.
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(form.Editing().ChannelNames(), (std::vector<std::string>{"b", "c", "a", "d"}));
}

// Three channels are named in a single question instead of one question each. The inner scope
// destroys the form before the buses are compared, so anything it might write on closing would be
// seen.
TEST_F(BusPropFormTest, DeletingThreeAsksOnceAndCancelKeepsTheBus) {
  TBusFormScheme f;
  {
    TBusPropForm form(nullptr, f.outer);
    form.SelectRows(1, 3);
    form.B_DeleteClick();
    ASSERT_EQ(gBusFormBoxes.size(), 1u);
    EXPECT_EQ(gBusFormBoxes[0], "Удалить каналы \"b\", \"c\", \"d\"?");
    // Only a is left, and the selection falls back to that row, as the deleted rows no longer
    // exist.
    EXPECT_EQ(form.StringGrid1->rowCount(), 1);
    EXPECT_EQ(form.SelectedRows(), (std::vector<int32_t>{0}));
    // The channel tree marks the deleted channels.
    QTreeWidgetItem* b = BusFormFindNode(form.TreeView1, QStringLiteral("b"));
    ASSERT_NE(b, nullptr);
    form.TreeView1->setCurrentItem(b);
    // The tree still has a node for the deleted channel, because the change is pending until OK.
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Удален"));
    form.Button1->click();
    EXPECT_EQ(form.result(), kIdCancel);
  }
  EXPECT_EQ(f.Names(*f.outer), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(f.Names(*f.inner), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// Pictures that tell the shared list's indices apart: a grey of the index.
QPixmap BusFormSharedImage(int32_t index) {
  QPixmap picture(16, 16);
  // The factor 10 keeps the greys apart: index 0 is black and index 2 has the level 20.
  picture.fill(QColor(index * 10, index * 10, index * 10));
  return picture;
}

// The channel tree shows each channel's status as the shared list's
// picture: 0 kept, 2 deleted.
TEST_F(BusPropFormTest, TheChannelTreeShowsEachChannelsStatusPicture) {
  // Installed before the form is built, because the tree takes its pictures from this source. It
  // is global, so it is removed again after the form is gone.
  SetVarTreeImageSource(&BusFormSharedImage);
  TBusFormScheme f;
  {
    TBusPropForm form(nullptr, f.outer);
    // Looks the node up again on each call, so no node pointer is kept across the deletion. A
    // missing node gives an empty image, which matches none of the expected pictures.
    auto picture = [&](const char* name) {
      QTreeWidgetItem* node = BusFormFindNode(form.TreeView1, QString::fromLatin1(name));
      return node ? node->icon(0).pixmap(16, 16).toImage() : QImage();
    };
    EXPECT_EQ(picture("b"), BusFormSharedImage(0).toImage());
    form.SelectRows(1, 1);
    form.B_DeleteClick();
    EXPECT_EQ(picture("b"), BusFormSharedImage(2).toImage());
    // A channel that was not deleted keeps its picture, so the change is limited to the selected
    // one.
    EXPECT_EQ(picture("a"), BusFormSharedImage(0).toImage());
    form.Button1->click();
  }
  SetVarTreeImageSource(nullptr);
}

// The channel dialog is replaced by a function that picks the new name itself: "z" when editing
// and "e" when adding. After OK both linked buses have the new names, and the connected ends
// follow the renaming.
TEST_F(BusPropFormTest, RenamingThroughTheChannelDialogAndOk) {
  TBusFormScheme f;
  std::vector<std::string> keys;
  // The scope object takes the replacement out again at the end of the test, before the local keys
  // it writes to is destroyed.
  const TInstallScope busChannelDialogInstalled(
      InstallBusChannelDialog, [&](QWidget*, TBusChannelRequest& r) -> std::unique_ptr<TVar> {
    keys.push_back(r.HelpKey + (r.Add ? "+" : "") + ":" + r.Name);
    EXPECT_EQ(r.Taken.size(), 4u);
    // The name comes from the request and not from the returned variable, whose "ignored" must not
    // turn up in the grid.
    r.Name = r.Add ? "e" : "z";
    return std::unique_ptr<TVar>(BusFormVar('D', "ignored"));
  });
  TBusPropForm form(nullptr, f.outer);
  form.SelectRows(0, 0);
  form.B_PropertiesClick();
  EXPECT_EQ(form.StringGrid1->item(0, 0)->text(), QStringLiteral("z"));
  // The tree still lists the channel under its old name and tells the new one in the status label.
  QTreeWidgetItem* a = BusFormFindNode(form.TreeView1, QStringLiteral("a"));
  ASSERT_NE(a, nullptr);
  form.TreeView1->setCurrentItem(a);
  EXPECT_EQ(form.Label2->text(), QStringLiteral("Переименован в z"));
  form.B_AddClick();
  // The edit request carries the present name a, while the add request starts with an empty name.
  EXPECT_EQ(keys, (std::vector<std::string>{"m_EditBusChnProp:a", "m_AddBusChnProp+:"}));
  EXPECT_EQ(form.SelectedRows(), (std::vector<int32_t>{4}));
  form.Button2Click();
  EXPECT_EQ(form.result(), kIdOk);
  EXPECT_EQ(f.Names(*f.outer), (std::vector<std::string>{"z", "b", "c", "d", "e"}));
  EXPECT_EQ(f.Names(*f.inner), (std::vector<std::string>{"z", "b", "c", "d", "e"}));
  // Covers the three ends at the inner bus too, although the form was opened for the outer one.
  for (TConnBusPoint* p : f.ends) EXPECT_EQ(p->VarName, "z");
}

// The buttons that show a link close the dialog with Yes and leave the ids in ShowIdText for the
// caller. Two flags tell what to show; here the connection alone. Before a link is chosen the
// block button is disabled.
TEST_F(BusPropFormTest, ShowButtonsEndWithTheIdText) {
  TBusFormScheme f;
  TBusPropForm form(nullptr, f.outer);
  QTreeWidgetItem* a = BusFormFindNode(form.TreeView1, QStringLiteral("a"));
  ASSERT_NE(a, nullptr);
  form.TreeView1->setCurrentItem(a);
  ASSERT_GT(form.TreeView2->topLevelItemCount(), 0);
  EXPECT_FALSE(form.SB_ShowBlock->isEnabled());
  // A link node ties a block id and a connection id.
  QTreeWidgetItem* link = nullptr;
  // Top-level nodes are passed over, so the first node that has a parent is taken.
  for (QTreeWidgetItemIterator it(form.TreeView2); *it && !link; ++it)
    if ((*it)->parent()) link = *it;
  ASSERT_NE(link, nullptr);
  form.TreeView2->setCurrentItem(link);
  EXPECT_TRUE(form.SB_ShowBlock->isEnabled());
  EXPECT_TRUE(form.SB_ShowConn->isEnabled());
  EXPECT_TRUE(form.SB_ShowConnAndBlock->isEnabled());
  form.SB_ShowConn->click();
  EXPECT_EQ(form.result(), kIdYes);
  // The comma separates the two ids of the link node.
  EXPECT_NE(form.ShowIdText.find(','), std::string::npos);
  EXPECT_TRUE(form.ShowConnection);
  EXPECT_FALSE(form.ShowBlock);
}

// The style box shows the entry that equals the current look, found by comparing and not by a
// stored link. Width 5 matches "wide", while width 6 matches nothing and so offers to create a new
// style.
TEST_F(BusPropFormTest, StyleMatchAndKeepingTheStyleOnOk) {
  TBusFormScheme f;
  TConnectionStyle wide;
  wide.Pen.Width = 5;
  // With a second style in the list, the match has to pick the right entry and not just the one
  // present.
  SchemeLineStyles().AddStyle("thin", nullptr);
  const int32_t s = SchemeLineStyles().AddStyle("wide", &wide);
  f.outer->Style = wide;
  TBusPropForm form(nullptr, f.outer);
  EXPECT_EQ(form.ComboBox2->currentIndex(), s);
  EXPECT_TRUE(form.CB_LinkToStyle->isEnabled());
  EXPECT_FALSE(form.B_CreateNewStyle->isEnabled());
  form.UpDown1->setValue(6);
  EXPECT_EQ(form.ComboBox2->currentIndex(), -1);
  EXPECT_FALSE(form.CB_LinkToStyle->isEnabled());
  EXPECT_TRUE(form.B_CreateNewStyle->isEnabled());
  // Linked, then changed: No keeps the style and unlinks the bus.
  form.UpDown1->setValue(5);
  form.CB_LinkToStyle->setChecked(true);
  form.UpDown1->setValue(7);
  EXPECT_EQ(form.ComboBox2->currentIndex(), s);  // a linked choice stays
  // OK asks because the look differs from the linked style. After No, the style stays at width 5
  // while the bus gets its own width 7 and loses the link flag.
  gBusFormAnswer = kIdNo;
  form.Button2Click();
  EXPECT_FALSE(form.CB_LinkToStyle->isChecked());
  EXPECT_EQ(SchemeLineStyles().Item(s)->Style.Pen.Width, 5);
  EXPECT_EQ(f.outer->Style.Pen.Width, 7);
  EXPECT_EQ(f.outer->Flags & cfLinkStyle, 0u);
}

// An empty name and one used by another bus in the same subsystem are both refused. One message is
// shown, and the edit goes back to the old name R.
TEST_F(BusPropFormTest, LeavingTheNameChecksIt) {
  TBusFormScheme f;
  TBus* other = new TBus(&f.root);
  other->Name = "Q";
  TBusPropForm form(nullptr, f.outer);
  for (const char* text : {"", "Q"}) {
    gBusFormBoxes.clear();
    form.Edit1->setText(QString::fromUtf8(text));
    form.Edit1Exit();
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("R")) << text;
    EXPECT_EQ(gBusFormBoxes.size(), 1u) << text;
    // The refusal carries the dialog's caption.
    EXPECT_EQ(gBusFormLastCaption, form.windowTitle()) << text;
  }
  gBusFormBoxes.clear();
  form.Edit1->setText(QStringLiteral("Main"));
  form.Edit1Exit();
  EXPECT_TRUE(gBusFormBoxes.empty());
  form.CB_HideBus->setChecked(true);
  // The check box is the reverse of the stored flag: clearing "allow move" sets cfFixPos.
  form.CB_AllowMove->setChecked(false);
  form.Button2Click();
  EXPECT_EQ(f.outer->Name, "Main");
  EXPECT_EQ(f.outer->Flags & (cfHidden | cfFixPos), uint32_t(cfHidden | cfFixPos));
}

// The extra channel x on the inner bus makes the sets differ. The default answer Yes synchronises
// the buses while the dialog is being built, so x is on both of them without OK being pressed.
TEST_F(BusPropFormTest, OutOfStepLinkedBusesAskBeforeTheDialogShows) {
  TBusFormScheme f;
  f.inner->AddChannel(BusFormVar('D', "x"));
  TBusPropForm form(nullptr, f.outer);
  ASSERT_EQ(gBusFormBoxes.size(), 1u);
  EXPECT_EQ(form.StringGrid1->rowCount(), 5);  // the grid shows the synchronised set
  EXPECT_EQ(f.Names(*f.outer), f.Names(*f.inner));
}

}  // namespace

namespace {

// The link is shown as checked but disabled, since there is no style to choose. OK then clears
// both the flag and the id 77 without asking anything.
TEST_F(BusPropFormTest, ALinkToAMissingStyleOpensDisabledAndOkDropsIt) {
  TBusFormScheme f;
  SchemeLineStyles().AddStyle("thin", nullptr);
  f.outer->Flags |= cfLinkStyle;
  f.outer->LinkStyleId = 77;  // no style has it
  TBusPropForm form(nullptr, f.outer);
  EXPECT_TRUE(form.CB_LinkToStyle->isChecked());
  EXPECT_FALSE(form.CB_LinkToStyle->isEnabled());
  EXPECT_EQ(form.ComboBox2->currentIndex(), -1);
  EXPECT_TRUE(form.B_CreateNewStyle->isEnabled());
  form.Button2Click();
  EXPECT_TRUE(gBusFormBoxes.empty());
  EXPECT_EQ(f.outer->Flags & cfLinkStyle, 0u);
  EXPECT_EQ(f.outer->LinkStyleId, 0u);
}

}  // namespace
