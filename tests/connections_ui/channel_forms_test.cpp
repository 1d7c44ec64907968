/*
 * Builds the channel tree and add-channel dialogs directly, works their widgets and handlers in
 * place of a user, and reads the outcome from the widgets, from result() and from the variables
 * whose addresses the dialogs were given. The fixture wires up a struct, an array and a plain
 * channel that a block output already feeds, so the tree has nested, indexed and occupied nodes.
 * Message boxes go to a recorder that answers at once, so a refusal can be counted and does not
 * block the run.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "connections/ui/add_channel_form.h"
#include "connections/ui/channel_tree_form.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/layer_choosers.h"
#include "platform/message_box_flags.h"
#include "scheme/macro_block.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

TVar* ChannelFormVar(char letter, const char* name) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  return var;
}

// Walks nested nodes as well as top-level ones and returns the first match in tree order, or null,
// which the tests also use to prove that a node is absent.
QTreeWidgetItem* ChannelFormItem(QTreeWidget* tree, const QString& prefix) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->text(0).startsWith(prefix)) return *it;
  return nullptr;
}

// The presenter is a plain function with no state of its own, so the texts gather in this global;
// SetUp empties it before each test.
std::vector<QString> gChannelFormBoxes;
int ChannelFormBox(const QString& text, const QString&, int) {
  gChannelFormBoxes.push_back(text);
  return kIdOk;
}

class ChannelForms : public ::testing::Test {
 protected:
  void SetUp() override {
    gChannelFormBoxes.clear();
    SetMessageBoxPresenter(ChannelFormBox);
    bus = new TBus(&root);
    auto* s = new TStructVar("s", "Pair", 0);
    s->InsertField(-1, ChannelFormVar('D', "a"));
    bus->AddChannel(s);
    auto* m = new TArrayVar(ChannelFormVar('D', ""));
    m->Name.SetUtf8("m");
    bus->AddChannel(m);
    bus->AddChannel(ChannelFormVar('D', "fed"));
    auto* feed = new TPlainConnection(&root);
    auto* block = new TBlock(&root, "A");
    TVar* y = ChannelFormVar('D', "y");
    y->SetDirLetter('o');
    block->AddVar(y);
    feed->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, "A", "y"));
    auto in = std::make_unique<TConnBusPoint>(0, 0, bus->RuntimeId, "fed");
    // Marks the channel end as the receiver, so data runs from A.y into "fed".
    in->Flags |= cpfInput;
    feed->Points.push_back(std::move(in));
    // Has to come last: the points name their block and channel by text and id, and both ends must
    // exist before they can be resolved.
    root.CompileAllLinksDeep();
  }
  void TearDown() override { SetMessageBoxPresenter(nullptr); }
  TMacroBlock root{nullptr, "", false};
  TBus* bus = nullptr;
};

}  // namespace

TEST_F(ChannelForms, ChannelTreeChoosesAFieldAndFeedsIt) {
  std::string path = "old";
  int32_t code = -1;
  TChannelTreeForm form(nullptr, bus, true, false, "D", &path, &code);
  EXPECT_EQ(form.PageControl1->currentWidget(), form.Tab_Inputs);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("old"));
  // The fed channel is left out unless all channels are shown.
  EXPECT_EQ(ChannelFormItem(form.TreeView1, QStringLiteral("fed")), nullptr);
  form.CB_ShowAllChannels->click();
  QTreeWidgetItem* fed = ChannelFormItem(form.TreeView1, QStringLiteral("fed"));
  ASSERT_NE(fed, nullptr);
  form.TreeView1->setCurrentItem(fed);
  EXPECT_EQ(form.Choice.StatusText(), "К каналу уже подключен другой выход");
  EXPECT_EQ(form.Choice.StatusImage(), 24);

  // The trailing space ends the name, so the prefix finds the field a inside s; its path joins
  // both names as s.a.
  QTreeWidgetItem* field = ChannelFormItem(form.TreeView1, QStringLiteral("a "));
  ASSERT_NE(field, nullptr);
  form.TreeView1->setCurrentItem(field);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("s.a"));
  EXPECT_TRUE(form.Button2->isEnabled());
  form.Button2Click();
  EXPECT_EQ(form.result(), kIdOk);
  EXPECT_EQ(path, "s.a");
  EXPECT_EQ(code, 0);
}

// Pictures that tell the shared list's indices apart: a grey of the index.
QPixmap ChannelFormSharedImage(int32_t index) {
  // Index 5 becomes grey 50 and index 2 grey 20. Indices above 25 would leave the 0..255 colour
  // range.
  QPixmap picture(16, 16);
  picture.fill(QColor(index * 10, index * 10, index * 10));
  return picture;
}

// A channel already fed shows its state picture (5) left of its fit
// picture (2, does not fit).
TEST_F(ChannelForms, ChannelTreeNodesShowTheirStateAndFitPictures) {
  SetVarTreeImageSource(&ChannelFormSharedImage);
  {
    std::string path;
    int32_t code = -1;
    TChannelTreeForm form(nullptr, bus, true, false, "D", &path, &code);
    form.CB_ShowAllChannels->click();
    QTreeWidgetItem* fed = ChannelFormItem(form.TreeView1, QStringLiteral("fed"));
    ASSERT_NE(fed, nullptr);
    // Two 16-pixel pictures side by side: x = 4 falls in the left one, x = 24 in the right. An
    // icon may return a smaller pixmap than asked for, hence the size check before the pixels are
    // read.
    const QImage picture = fed->icon(0).pixmap(32, 16).toImage();
    ASSERT_EQ(picture.size(), QSize(32, 16));
    EXPECT_EQ(QColor(picture.pixel(4, 8)), QColor(50, 50, 50)) << "the state picture";
    EXPECT_EQ(QColor(picture.pixel(24, 8)), QColor(20, 20, 20)) << "the fit picture";
  }
  // Reset after the inner scope has destroyed the dialog, so the dialog never outlives its picture
  // source.
  SetVarTreeImageSource(nullptr);
}

TEST_F(ChannelForms, ChannelTreePagesAndNewChannel) {
  std::string path;
  int32_t code = -1;
  TChannelTreeForm form(nullptr, bus, true, true, "D", &path, &code);
  EXPECT_EQ(form.PageControl1->currentWidget(), form.Tab_Outputs);
  EXPECT_FALSE(form.Button2->isEnabled());
  QTreeWidgetItem* element = ChannelFormItem(form.TreeView2, QStringLiteral("[...]"));
  ASSERT_NE(element, nullptr);
  form.TreeView2->setCurrentItem(element);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("m[0,0]"));
  // Another page forgets the choice.
  form.PageControl1->setCurrentWidget(form.Tab_Inputs);
  EXPECT_EQ(form.Edit1->text(), QString());
  EXPECT_FALSE(form.Button2->isEnabled());
  EXPECT_EQ(form.Choice.StatusText(), "");

  form.Edit1->setText(QStringLiteral("fed"));
  form.PageControl1->setCurrentWidget(form.Tab_Outputs);
  // The page change has emptied the edit, so the name is typed again before confirming. The
  // outputs page gives code 1, where the inputs page gave 0 in the first test.
  form.Edit1->setText(QStringLiteral("fed"));
  form.Button2Click();
  EXPECT_EQ(code, 1);
  form.B_NewClick();
  EXPECT_EQ(code, 3);
  EXPECT_EQ(form.result(), kIdOk);
}

TEST_F(ChannelForms, AddChannelBuildsAnArrayWithQuotedRemark) {
  std::string name, remark;
  int32_t direction = -1;
  std::unique_ptr<TVar> var;
  TAddChannelStart start{true, nullptr};
  TAddChannelForm form(nullptr, {"x"}, &start, &name, &remark, &direction, &var, true, "");
  EXPECT_FALSE(form.GB_Connection->isHidden());
  EXPECT_FALSE(form.RB_ConnectToOutput->isEnabled());
  EXPECT_TRUE(form.RB_ConnectToInput->isChecked());
  EXPECT_TRUE(form.ComboBoxes[1]->isHidden());
  EXPECT_FALSE(form.Button2->isEnabled());

  // One field carries both values: the word before the quotes becomes the name, the quoted text
  // the remark without its quotes.
  form.Edit1->setText(QStringLiteral("ch \"Скорость\""));
  EXPECT_TRUE(form.Button2->isEnabled());
  form.ComboBoxes[0]->setCurrentIndex(form.ComboBoxes[0]->findText(TVarTypeChain::ArrayEntryText()));
  // The argument is the list's position in the chain. An array in list 0 needs an element type, so
  // list 1 appears to ask for it.
  form.ComboBoxChange(0);
  ASSERT_FALSE(form.ComboBoxes[1]->isHidden());
  form.ComboBoxes[1]->setCurrentIndex(form.ComboBoxes[1]->findText(QStringLiteral("double")));
  form.ComboBoxChange(1);
  form.Button2Click();
  ASSERT_EQ(form.result(), kIdOk);
  EXPECT_EQ(name, "ch");
  EXPECT_EQ(remark, "Скорость");
  EXPECT_EQ(direction, 0);
  ASSERT_NE(var, nullptr);
  EXPECT_EQ(var->TypeLetter(), 'M');
  EXPECT_EQ(var->IndexCount(), 1);
  EXPECT_EQ(var->ShowRemMark, 1);
  EXPECT_EQ(var->NameUtf8(), "ch");

  // A plain type hides the lists below it again.
  form.ComboBoxes[0]->setCurrentIndex(form.ComboBoxes[0]->findText(QStringLiteral("int")));
  form.ComboBoxChange(0);
  EXPECT_TRUE(form.ComboBoxes[1]->isHidden());
}

TEST_F(ChannelForms, EditChannelRefusesAnotherChannelsName) {
  std::string name = "a", remark;
  TAddChannelForm form(nullptr, {"a", "b"}, nullptr, &name, &remark, nullptr, nullptr, false, "");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Канал"));
  EXPECT_TRUE(form.GB_Connection->isHidden());
  form.Edit1->setText(QStringLiteral("b"));
  // Returns true when the name is refused, after one message and with the old name put back; false
  // means accepted.
  EXPECT_TRUE(form.Edit1Exit());
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("a"));
  ASSERT_EQ(gChannelFormBoxes.size(), 1u);

  // Without quotes the text after the first space is the remark. The channel's own name "a" is in
  // the taken list too, yet is accepted.
  form.Edit1->setText(QStringLiteral("a renamed remark"));
  EXPECT_FALSE(form.Edit1Exit());
  form.Button2Click();
  EXPECT_EQ(form.result(), kIdOk);
  EXPECT_EQ(name, "a");
  EXPECT_EQ(remark, "renamed remark");
}

// Alt with an arrow key moves the channel dialogs, whichever control has
// the key.
TEST_F(ChannelForms, AltWithAnArrowMovesTheDialogs) {
  const auto moved = [](QDialog& form, QWidget* control) {
    const QPoint before = form.pos();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    // Sent to the control and not to the dialog, and handled before sendEvent returns, so the
    // position can be read at once.
    QApplication::sendEvent(control, &key);
    return form.pos() - before;
  };
  std::string path;
  int32_t code = -1;
  TChannelTreeForm tree(nullptr, bus, true, false, "D", &path, &code);
  EXPECT_EQ(moved(tree, tree.TreeView1), QPoint(0, 10));
  std::string name, remark;
  int32_t direction = -1;
  std::unique_ptr<TVar> var;
  TAddChannelStart start{true, nullptr};
  TAddChannelForm add(nullptr, {"x"}, &start, &name, &remark, &direction, &var, true, "");
  EXPECT_EQ(moved(add, add.Edit1), QPoint(0, 10));
}
