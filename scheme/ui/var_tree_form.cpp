/*
 * Lets the user pick a variable path from a tree or type it in, with TVarTreeChoice holding the
 * actual state. FillTree turns the nodes of Choice into tree items, each remembering its node
 * number. Selecting an item goes through Choice.SelectNode to the edit field, and a changed text
 * goes back through Choice.SetPath, which decides whether OK is enabled. Only OK writes to the
 * caller's path and notInput; Cancel leaves them as they were.
 */
#include "scheme/ui/var_tree_form.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "foundation/help_topics.h"
#include "foundation/key_state.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/layer_choosers.h"

namespace {

// Under this role an item stores its position in Choice.Tree().Nodes, which the selection handler
// passes to SelectNode.
constexpr int kVarTreeNodeRole = Qt::UserRole;

constexpr int kVarTreeImageSize = 16;

}  // namespace

// The two halves have fixed places, so the fit images line up in one column. With state -1 and a
// loaded fit image, the left 16 pixels stay transparent and the image is drawn at x = 16. If both
// images are null the result is null, and FillTree then sets no icon.
QPixmap VarTreeNodePicture(int32_t state, int32_t image) {
  const QPixmap fit = VarTreeImage(image);
  const QPixmap mark = state >= 0 ? VarTreeImage(state) : QPixmap();
  if (fit.isNull() && mark.isNull()) return QPixmap();
  QPixmap both(2 * kVarTreeImageSize, kVarTreeImageSize);
  // A new pixmap has undefined contents, so the unused half must be cleared before painting.
  both.fill(Qt::transparent);
  QPainter painter(&both);
  if (!mark.isNull()) painter.drawPixmap(0, 0, mark);
  if (!fit.isNull()) painter.drawPixmap(kVarTreeImageSize, 0, fit);
  return both;
}

// The path argument is both input and output: its text is the starting choice, and OK overwrites
// it. A null path starts from an empty text. Since path and notInput are kept as pointers, they
// must remain valid until the dialog is closed.
TVarTreeForm::TVarTreeForm(QWidget* owner, TBlock* block, bool inputsAllowed,
                           bool outputsAllowed, const std::string& typeText, std::string* path,
                           bool* notInput)
    : QDialog(owner),
      Choice(block, inputsAllowed, outputsAllowed, typeText, path ? *path : std::string()),
      path_(path),
      notInput_(notInput) {
  setObjectName(QStringLiteral("VarTreeForm"));
  auto* layout = new QVBoxLayout(this);
  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  TreeView1->setIconSize(QSize(2 * kVarTreeImageSize, kVarTreeImageSize));
  CB_ShowAllVars = new QCheckBox(QStringLiteral("Показывать все переменные"), this);
  CB_ShowAllVars->setObjectName(QStringLiteral("CB_ShowAllVars"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  PaintBox1 = new QLabel(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setFrameShape(QFrame::Panel);
  PaintBox1->setFrameShadow(QFrame::Sunken);
  Button2 = new QPushButton(QStringLiteral("OK"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setDefault(true);
  Button1 = new QPushButton(QStringLiteral("Отмена"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button5 = new QPushButton(QStringLiteral("Справка"), this);
  Button5->setObjectName(QStringLiteral("Button5"));
  Button5->setVisible(HelpTopicAvailable != 0);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  M_Help_ConnToSimpleVars =
      PopupMenu1->addAction(QStringLiteral("Подключение к простым переменным"));
  M_Help_ConnToSimpleVars->setObjectName(QStringLiteral("M_Help_ConnToSimpleVars"));
  M_Help_ConnToFieldsAndItems =
      PopupMenu1->addAction(QStringLiteral("Подключение к элементам массивов и полям структур"));
  M_Help_ConnToFieldsAndItems->setObjectName(QStringLiteral("M_Help_ConnToFieldsAndItems"));
  // A replaceable hook: the two help handlers call whatever is stored here and do nothing if it is
  // empty.
  OpenTopic = [](const std::string& topic) {
    OpenHelpTopic(HelpTopicFile.GetUnicode(), topic, 2);
  };
  for (QWidget* w : std::vector<QWidget*>{TreeView1, CB_ShowAllVars, Edit1, PaintBox1})
    layout->addWidget(w);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  for (QWidget* w : std::vector<QWidget*>{Button2, Button1, Button5}) buttons->addWidget(w);
  layout->addLayout(buttons);
  // As a child of PaintBox1 the icon is placed in that label's coordinates, which ShowStatus
  // relies on.
  StatusIcon = new QLabel(PaintBox1);
  StatusIcon->setObjectName(QStringLiteral("StatusIcon"));
  StatusIcon->hide();
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, Button5, Button1);
  ApplyFormFonts(this, false);
  // The designed caption (translated) with the block's name.
  setWindowTitle(QString::fromStdString(Choice.Caption()));
  connect(CB_ShowAllVars, &QCheckBox::toggled, this, [this] { FillTree(); });
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // The current item can be null, for instance when the tree is cleared during a refill; there
    // is no node to select then.
    if (!item) return;
    Choice.SelectNode(item->data(0, kVarTreeNodeRole).toInt());
    // If this changes the text, the textChanged handler below runs at once and updates the OK
    // button.
    Edit1->setText(QString::fromStdString(Choice.Path()));
    ShowStatus();
  });
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
    Choice.SetPath(text.toStdString());
    Button2->setEnabled(Choice.CanAccept());
  });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(M_Help_ConnToSimpleVars, &QAction::triggered, this,
          [this] { M_Help_ConnToSimpleVarsClick(); });
  connect(M_Help_ConnToFieldsAndItems, &QAction::triggered, this,
          [this] { M_Help_ConnToFieldsAndItemsClick(); });
  // The first fill comes after the connections, so a starting path put into Edit1 already passes
  // through the textChanged handler.
  FillTree();
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    FormKeyHelpAndMove(this, "m_VarTree", key, handled, shift);
  });
}

void TVarTreeForm::FillTree() {
  // Choice has to rebuild its nodes before they are read below; the check box decides whether all
  // variables are shown.
  Choice.Fill(CB_ShowAllVars->isChecked());
  TreeView1->clear();
  const auto& nodes = Choice.Tree().Nodes;
  // Maps node numbers to finished items. A parent must come before its children in Nodes: a node
  // with Parent 0 takes items[0], which is set only once node 0 has been handled.
  std::vector<QTreeWidgetItem*> items(nodes.size(), nullptr);
  for (size_t n = 0; n < nodes.size(); ++n) {
    const TVarTreeNode& node = nodes[n];
    QTreeWidgetItem* item =
        node.Parent >= 0 ? new QTreeWidgetItem(items[node.Parent]) : new QTreeWidgetItem(TreeView1);
    item->setText(0, QString::fromStdString(node.Text));
    const QPixmap picture = VarTreeNodePicture(node.State, node.Image);
    if (!picture.isNull()) item->setIcon(0, QIcon(picture));
    item->setData(0, kVarTreeNodeRole, static_cast<int>(n));
    items[n] = item;
  }
  TreeView1->expandAll();
  Edit1->setText(QString::fromStdString(Choice.Path()));
  // Set explicitly because setText emits no textChanged when the text stays the same, although the
  // refill may have changed the answer.
  Button2->setEnabled(Choice.CanAccept());
  ShowStatus();
}

// Shows the status text of Choice with its icon, if there is one. With an icon 16 pixels wide the
// indent becomes 5 + 16 + 5 = 26, without one it stays 5.
void TVarTreeForm::ShowStatus() {
  // The text starts 5 pixels from the left, or 5 pixels after the icon.
  const QPixmap icon = Choice.StatusIcon() >= 0 ? VarTreeImage(Choice.StatusIcon()) : QPixmap();
  StatusIcon->setVisible(!icon.isNull());
  int indent = 5;
  if (!icon.isNull()) {
    StatusIcon->setPixmap(icon);
    // Centres the icon vertically: a label 20 high and an icon 16 high give y = 2. The lower limit
    // of 0 keeps the top of a taller icon in view.
    StatusIcon->setGeometry(5, std::max(0, (PaintBox1->height() - icon.height()) / 2), icon.width(),
                            icon.height());
    indent += icon.width() + 5;
  }
  PaintBox1->setIndent(indent);
  PaintBox1->setText(QString::fromStdString(Choice.StatusText()));
}

void TVarTreeForm::Button2Click() {
  // Takes the text as it stands in the field, so that Accept works on exactly what the user sees.
  Choice.SetPath(Edit1->text().toStdString());
  std::string path;
  bool notInput = false;
  Choice.Accept(path, notInput);
  // Either target may be null if the caller doesn't want that value. Both are written before
  // done(1) ends the dialog; Cancel uses done(2).
  if (path_) *path_ = path;
  if (notInput_) *notInput_ = notInput;
  done(1);
}

void TVarTreeForm::Button5Click() {
  // Opens the menu at the lower left corner of the button; popup expects screen coordinates.
  PopupMenu1->popup(Button5->mapToGlobal(QPoint(0, Button5->height())));
}

void TVarTreeForm::M_Help_ConnToSimpleVarsClick() {
  if (OpenTopic) OpenTopic("m_VarTree");
}

void TVarTreeForm::M_Help_ConnToFieldsAndItemsClick() {
  if (OpenTopic) OpenTopic("m_VarTreeExt");
}
