/*
 * Shows one bus's channels in a tree on each of two tabs, with an editable path, a status line and
 * a check box that widens the list. Choice holds the state: FillTrees copies its trees into the
 * widgets, and a picked node, a page change or typed text goes back into it. Whenever code sets
 * the path text it blocks the edit's signals and then calls Edit1Change itself, which hands the
 * text to Choice and sets whether OK is enabled. The caller's path and code are written only by
 * the OK and new-channel buttons, so Cancel leaves them as they were.
 */
#include "connections/ui/channel_tree_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

#include "connections/ui/form_help_key.h"
#include "connections/ui/paint_box.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/layer_choosers.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme/ui/var_tree_form.h"

namespace {

constexpr int kChannelTreeNodeRole = Qt::UserRole;

// Builds the items in one pass, so a parent must stand before its children in tree.Nodes: a node
// with Parent 2 is hung under items[2], which is still null until node 2 has been made. A negative
// Parent gives a top-level item.
void FillChannelTreeWidget(QTreeWidget* widget, const TVarTree& tree) {
  // Clearing and refilling can change the current item. Unblocked, that would run TreeViewChange
  // in the middle of the fill and select a node nobody picked.
  const QSignalBlocker block(widget);
  widget->clear();
  widget->setIconSize(QSize(32, 16));
  std::vector<QTreeWidgetItem*> items(tree.Nodes.size(), nullptr);
  for (size_t n = 0; n < tree.Nodes.size(); ++n) {
    const TVarTreeNode& node = tree.Nodes[n];
    QTreeWidgetItem* item = node.Parent >= 0 ? new QTreeWidgetItem(items[size_t(node.Parent)])
                                             : new QTreeWidgetItem(widget);
    item->setText(0, Utf8ToUStr(node.Text));
    // How the node fits and which way it points, as the variable tree
    // shows it.
    const QPixmap picture = VarTreeNodePicture(node.State, node.Image);
    if (!picture.isNull()) item->setIcon(0, QIcon(picture));
    // The item carries its index in tree.Nodes, which the selection handlers pass on to
    // Choice.SelectNode. The index fits only the tree it was filled from, so both widgets are
    // refilled after each Choice.Fill.
    item->setData(0, kChannelTreeNodeRole, static_cast<int>(n));
    items[n] = item;
  }
}

}  // namespace

// Both pointers may be null: a null path starts Choice with an empty one, and the buttons skip the
// write. Otherwise they are kept, not copied, so the targets must live until the dialog has ended.
TChannelTreeForm::TChannelTreeForm(QWidget* owner, TBus* bus, bool allFlag, bool takesFromBus,
                                   const std::string& typeText, std::string* path,
                                   int32_t* resultCode)
    : QDialog(owner),
      Choice(bus, allFlag, takesFromBus, typeText, path ? *path : std::string()),
      path_(path),
      resultCode_(resultCode) {
  setWindowTitle(QStringLiteral("Подключение к шине"));
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  Tab_Inputs = Named(new QWidget(PageControl1), "Tab_Inputs");
  Tab_Outputs = Named(new QWidget(PageControl1), "Tab_Outputs");
  PageControl1->addTab(Tab_Inputs, QStringLiteral("Входы"));
  PageControl1->addTab(Tab_Outputs, QStringLiteral("Выходы"));
  GB_Channels = Named(new QGroupBox(QStringLiteral(" Каналы "), Tab_Inputs), "GB_Channels");
  TreeView1 = Named(new QTreeWidget(GB_Channels), "TreeView1");
  TreeView1->setHeaderHidden(true);
  (new QVBoxLayout(GB_Channels))->addWidget(TreeView1);
  (new QVBoxLayout(Tab_Inputs))->addWidget(GB_Channels);
  GB_ChannelsAndVars = Named(new QGroupBox(QStringLiteral(" Каналы и переменные "), Tab_Outputs),
                             "GB_ChannelsAndVars");
  TreeView2 = Named(new QTreeWidget(GB_ChannelsAndVars), "TreeView2");
  TreeView2->setHeaderHidden(true);
  (new QVBoxLayout(GB_ChannelsAndVars))->addWidget(TreeView2);
  (new QVBoxLayout(Tab_Outputs))->addWidget(GB_ChannelsAndVars);
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Panel1 = Named(new QWidget(this), "Panel1");
  PaintBox1 = Named(new TFormPaintBox(Panel1, [this] { PaintStatus(); }), "PaintBox1");
  PaintBox1->setMinimumHeight(20);
  (new QVBoxLayout(Panel1))->addWidget(PaintBox1);
  CB_ShowAllChannels =
      Named(new QCheckBox(QStringLiteral("Показывать все каналы"), this), "CB_ShowAllChannels");
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  B_New = Named(new QPushButton(QStringLiteral("Новый..."), this), "B_New");
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  Button5 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button5");
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(CB_ShowAllChannels);
  buttons->addStretch(1);
  for (QPushButton* b : {Button2, B_New, Button1, Button5}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(Edit1);
  layout->addWidget(Panel1);
  layout->addLayout(buttons);

  // The item is null when the tree loses its current item, and then there is no node to report.
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) TreeViewChange(TChannelTreeChoice::InputsPage, item->data(0, kChannelTreeNodeRole).toInt());
  });
  connect(TreeView2, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) TreeViewChange(TChannelTreeChoice::OutputsPage, item->data(0, kChannelTreeNodeRole).toInt());
  });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(CB_ShowAllChannels, &QCheckBox::clicked, this, [this] { FillTrees(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(B_New, &QPushButton::clicked, this, [this] { B_NewClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, Button5, Button1);
  ApplyFormFonts(this, false);
  // Alt with an arrow key moves the dialog whichever control has the focus.
  MoveFormByAltArrowsFromAnyControl(this);
  FillTrees();
  {
    // Unblocked, a start page other than the first would fire PageControl1Change, which empties
    // the path that FillTrees has just shown.
    const QSignalBlocker block(PageControl1);
    PageControl1->setCurrentIndex(Choice.StartPage());
  }
  // Hiding the button turns off the help key too, because keyPressEvent passes the button's
  // visibility on.
  Button5->setVisible(HelpTopicAvailable != 0);
}

// Runs once from the constructor and again on each click of the check box. Choice.Fill must come
// first, since the trees and the path shown are read from Choice afterwards.
void TChannelTreeForm::FillTrees() {
  Choice.Fill(CB_ShowAllChannels->isChecked());
  FillChannelTreeWidget(TreeView1, Choice.Tree(TChannelTreeChoice::InputsPage));
  FillChannelTreeWidget(TreeView2, Choice.Tree(TChannelTreeChoice::OutputsPage));
  TreeView1->collapseAll();
  TreeView2->expandAll();
  {
    const QSignalBlocker block(Edit1);
    Edit1->setText(Utf8ToUStr(Choice.Path()));
  }
  Edit1Change();
  PaintBox1->update();
}

// SelectNode comes before the edit is set, so that Path() is read after the new selection.
void TChannelTreeForm::TreeViewChange(int32_t page, int32_t node) {
  Choice.SelectNode(page, node);
  {
    const QSignalBlocker block(Edit1);
    Edit1->setText(Utf8ToUStr(Choice.Path()));
  }
  Edit1Change();
  PaintBox1->update();
}

// Neither tree keeps a current item, so clicking the node picked earlier counts as a change again
// and reports it. The path is emptied as well and has to be picked or typed anew on the new page.
void TChannelTreeForm::PageControl1Change() {
  for (QTreeWidget* t : {TreeView1, TreeView2}) {
    const QSignalBlocker block(t);
    t->setCurrentItem(nullptr);
    t->clearSelection();
  }
  Choice.PageChanged();
  {
    const QSignalBlocker block(Edit1);
    Edit1->clear();
  }
  Edit1Change();
  PaintBox1->update();
}

void TChannelTreeForm::Edit1Change() {
  // The path is set first so that CanAccept judges the text now in the edit.
  Choice.SetPath(UStrToUtf8(Edit1->text()));
  Button2->setEnabled(Choice.CanAccept());
}

void TChannelTreeForm::Button2Click() {
  if (path_) *path_ = UStrToUtf8(Edit1->text());
  if (resultCode_) *resultCode_ = TChannelTreeChoice::ResultCode(PageControl1->currentIndex());
  done(kIdOk);
}

// Ends with the same dialog result as OK, so the caller tells the two apart by the code alone.
// This button is not tied to CanAccept: the path handed over may be empty or one that OK would
// refuse.
void TChannelTreeForm::B_NewClick() {
  if (path_) *path_ = UStrToUtf8(Edit1->text());
  if (resultCode_) *resultCode_ = TChannelTreeChoice::NewChannelCode;
  done(kIdOk);
}

void TChannelTreeForm::Button5Click() {
  // Read before the help opens, as that may move the focus. Focus leaves the help button only if
  // it was there; help called by key from the edit leaves the edit focused.
  const bool hadFocus = Button5->hasFocus();
  OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_ChnTree", 0);
  if (hadFocus) Button1->setFocus();
}

void TChannelTreeForm::keyPressEvent(QKeyEvent* event) {
  if (HandleFormHelpKey(event, Button5->isVisible(), [this] { Button5Click(); })) return;
  QDialog::keyPressEvent(event);
}

// Called by the paint box when it paints; other methods ask for a repaint with update(). An empty
// text leaves only the background, without a picture.
void TChannelTreeForm::PaintStatus() {
  QPainter p(PaintBox1);
  p.fillRect(PaintBox1->rect(), Panel1->palette().window());
  const QString text = Utf8ToUStr(Choice.StatusText());
  if (text.isEmpty()) return;
  int x = 5;
  const QPixmap image = Choice.StatusImage() >= 0 ? VarTreeImage(Choice.StatusImage()) : QPixmap();
  if (!image.isNull()) {
    p.drawPixmap(x, (PaintBox1->height() - image.height()) / 2, image);
    // The text starts after the picture and a gap: a picture 16 wide puts it at 5 + 16 + 5 = 26,
    // no picture at 5.
    x += image.width() + 5;
  }
  p.drawText(QRect(x, 0, PaintBox1->width() - x, PaintBox1->height()),
             Qt::AlignLeft | Qt::AlignVCenter, text);
}
