/*
 * Shows a bus on five pages (look, name and channels, links, classes, text) and hands the values
 * over on OK. The look lives in the widgets and color_ until then, while channel changes go at
 * once into editing_, from which the grid is refilled and the channel tree's marks are renewed.
 * The constructor builds the widgets, loads them and only then connects the signals, so loading
 * runs no handlers. The form closes with kIdOk after Apply, with kIdCancel, or with kIdYes when
 * the user asks to be shown a link or block.
 */
#include "connections/ui/bus_prop_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

#include "connections/bus.h"
#include "connections/conn_class_text.h"
#include "connections/line_style_creation.h"
#include "connections/line_styles.h"
#include "connections/ui/appearance_spin_boxes.h"
#include "connections/ui/conn_appearance_preview.h"
#include "connections/ui/conn_user_text_frame.h"
#include "connections/ui/line_styles_form.h"
#include "connections/ui/form_help_key.h"
#include "connections/ui/line_type_combo.h"
#include "connections/ui/paint_box.h"
#include "foundation/help_topics.h"
#include "foundation/installed_slot.h"
#include "foundation/line_style_codes.h"
#include "foundation/shell_services.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/page_visibility.h"
#include "interface_texts/ui/line_style_items.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/layer_choosers.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme/chooser_lists.h"
#include "scheme/macro_block.h"
#include "scheme/ui/class_list_page.h"
#include "variables/var.h"

namespace {

// Both slots are shared by all forms of this class. With no channel dialog installed, adding and
// editing channels do nothing; with no name asker, a plain input dialog is used.
TInstalledSlot<TBusChannelDialog> gBusChannelDialog;
TInstalledSlot<TBusStyleNameAsker> gBusStyleNameAsker;

// Data kept on each tree item: the node's path, its index in the TVarTree it came from, and, for
// channel nodes, the number of its status mark.
constexpr int kBusNodePathRole = Qt::UserRole;
constexpr int kBusNodeIndexRole = Qt::UserRole + 1;
constexpr int kBusNodeImageRole = Qt::UserRole + 2;

QSpinBox* BusPropSpin(QWidget* owner, const char* name, int low) {
  auto* s = Named(new QSpinBox(owner), name);
  // A spin box pulls values into its range: 1500 would show as 1000, and 0 would show as 1 in
  // UpDown1, whose low end is 1.
  s->setRange(low, 1000);
  return s;
}

QToolButton* BusPropTool(QWidget* owner, const char* name, const char* glyph, const QString& hint) {
  auto* b = Named(new QToolButton(owner), name);
  b->setText(QString::fromUtf8(glyph));
  b->setToolTip(hint);
  return b;
}

// Items of a variable tree, parents before children; each item keeps its
// node's path and index.
void FillBusTreeWidget(QTreeWidget* widget, const TVarTree& tree) {
  widget->clear();
  std::vector<QTreeWidgetItem*> items;
  items.reserve(tree.Nodes.size());
  for (size_t i = 0; i < tree.Nodes.size(); ++i) {
    const TVarTreeNode& n = tree.Nodes[i];
    // Only nodes already added can be parents, hence the rule that parents come before children.
    // As node 3, a node with Parent 1 hangs under items[1]; with Parent -1 or 5 it becomes a
    // top-level item.
    QTreeWidgetItem* parent =
        n.Parent >= 0 && size_t(n.Parent) < items.size() ? items[size_t(n.Parent)] : nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(widget);
    item->setText(0, QString::fromStdString(n.Text));
    item->setData(0, kBusNodePathRole, QString::fromStdString(n.Path));
    item->setData(0, kBusNodeIndexRole, static_cast<int>(i));
    // One entry is added per node, so items[i] stays the item of node i, which the parent lookup
    // relies on.
    items.push_back(item);
  }
}

}  // namespace

TBusChannelDialog InstallBusChannelDialog(TBusChannelDialog dialog) {
  return gBusChannelDialog.Install(std::move(dialog));
}
bool BusChannelDialogInstalled() { return static_cast<bool>(gBusChannelDialog); }
TBusStyleNameAsker InstallBusStyleNameAsker(TBusStyleNameAsker asker) {
  return gBusStyleNameAsker.Install(std::move(asker));
}
bool BusStyleNameAskerInstalled() { return static_cast<bool>(gBusStyleNameAsker); }

TBusPropForm::TBusPropForm(QWidget* owner, TBus* bus) : QDialog(owner), bus_(bus), editing_(bus) {
  // While this is set Edit1Exit does nothing. It is cleared as the constructor's last step.
  filling_ = true;
  setWindowTitle(QStringLiteral("Шина"));
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  Tab_Appearance = Named(new QWidget(), "Tab_Appearance");
  Tab_NameAndChannels = Named(new QWidget(), "Tab_NameAndChannels");
  Tab_Connections = Named(new QWidget(), "Tab_Connections");
  Tab_Classes = Named(new QWidget(), "Tab_Classes");
  Tab_Text = Named(new QWidget(), "Tab_Text");
  PageControl1->addTab(Tab_Appearance, QStringLiteral("Внешний вид"));
  PageControl1->addTab(Tab_NameAndChannels, QStringLiteral("Имя и каналы"));
  PageControl1->addTab(Tab_Connections, QStringLiteral("Соединения"));
  PageControl1->addTab(Tab_Classes, QStringLiteral("Классы"));
  PageControl1->addTab(Tab_Text, QStringLiteral("Текст"));

  // --- Appearance page ---
  auto* lStyle = Named(new QLabel(QStringLiteral("Стиль"), Tab_Appearance), "Label_Style");
  ComboBox2 = Named(new QComboBox(Tab_Appearance), "ComboBox2");
  B_Styles = Named(new QPushButton(QStringLiteral("Стили..."), Tab_Appearance), "B_Styles");
  CB_LinkToStyle =
      Named(new QCheckBox(QStringLiteral("Привязать к стилю"), Tab_Appearance), "CB_LinkToStyle");
  auto* lType = Named(new QLabel(QStringLiteral("Тип"), Tab_Appearance), "Label_Type");
  ComboBox1 = Named(new QComboBox(Tab_Appearance), "ComboBox1");
  FillLineTypeCombo(ComboBox1, true);
  auto* lWidth = Named(new QLabel(QStringLiteral("Толщина"), Tab_Appearance), "Label_Width");
  UpDown1 = BusPropSpin(Tab_Appearance, "UpDown1", 1);
  auto* lColor = Named(new QLabel(QStringLiteral("Цвет"), Tab_Appearance), "Label_Color");
  BitBtn2 = Named(new QPushButton(Tab_Appearance), "BitBtn2");
  auto* lDot = Named(new QLabel(QStringLiteral("Размер узла"), Tab_Appearance), "Label_Dot");
  UpDown2 = BusPropSpin(Tab_Appearance, "UpDown2", 0);
  auto* lArrow = Named(new QLabel(QStringLiteral("Длина стрелки"), Tab_Appearance), "Label_Arrow");
  UpDown4 = BusPropSpin(Tab_Appearance, "UpDown4", 0);
  auto* lSide = Named(new QLabel(QStringLiteral("Выступ стрелки"), Tab_Appearance), "Label_Side");
  UpDown5 = BusPropSpin(Tab_Appearance, "UpDown5", 0);
  Panel1 = Named(new QWidget(Tab_Appearance), "Panel1");
  // The callback reads ComboBox1 and the four spin boxes at each paint, so a changed value needs
  // no more than an update() to show in the preview.
  PaintBox1 = Named(new TFormPaintBox(Panel1, [this] { PaintPreview(); }), "PaintBox1");
  PaintBox1->setMinimumSize(200, 60);
  (new QVBoxLayout(Panel1))->addWidget(PaintBox1);
  B_CreateNewStyle = Named(
      new QPushButton(QStringLiteral("Создать новый стиль с этими параметрами..."), Tab_Appearance),
      "B_CreateNewStyle");
  auto* lLayer = Named(new QLabel(QStringLiteral("Слой"), Tab_Appearance), "Label_Layer");
  ComboBox3 = Named(new QComboBox(Tab_Appearance), "ComboBox3");
  B_Current = Named(new QPushButton(QStringLiteral("Текущий"), Tab_Appearance), "B_Current");
  CB_AllowMove = Named(new QCheckBox(QStringLiteral("Разрешить перемещение"), Tab_Appearance),
                       "CB_AllowMove");
  CB_HideBus = Named(new QCheckBox(QStringLiteral("Скрытая шина"), Tab_Appearance), "CB_HideBus");
  ColorDialog1 = Named(new QColorDialog(this), "ColorDialog1");
  auto* look = new QGridLayout(Tab_Appearance);
  look->addWidget(lStyle, 0, 0);
  look->addWidget(ComboBox2, 0, 1);
  look->addWidget(B_Styles, 0, 2);
  look->addWidget(CB_LinkToStyle, 1, 1, 1, 2);
  look->addWidget(lType, 2, 0);
  look->addWidget(ComboBox1, 2, 1);
  look->addWidget(lWidth, 3, 0);
  look->addWidget(UpDown1, 3, 1);
  look->addWidget(lColor, 4, 0);
  look->addWidget(BitBtn2, 4, 1);
  look->addWidget(lDot, 5, 0);
  look->addWidget(UpDown2, 5, 1);
  look->addWidget(lArrow, 6, 0);
  look->addWidget(UpDown4, 6, 1);
  look->addWidget(lSide, 7, 0);
  look->addWidget(UpDown5, 7, 1);
  look->addWidget(Panel1, 2, 2, 6, 1);
  look->addWidget(B_CreateNewStyle, 8, 0, 1, 3);
  look->addWidget(lLayer, 9, 0);
  look->addWidget(ComboBox3, 9, 1);
  look->addWidget(B_Current, 9, 2);
  look->addWidget(CB_AllowMove, 10, 0, 1, 3);
  look->addWidget(CB_HideBus, 11, 0, 1, 3);

  // --- Name and channels page ---
  auto* lName = Named(new QLabel(QStringLiteral("Имя шины"), Tab_NameAndChannels), "Label_Name");
  Edit1 = Named(new QLineEdit(Tab_NameAndChannels), "Edit1");
  CB_NameNeedsTranslation = Named(
      new QCheckBox(QStringLiteral("Требуется перевод имени"), Tab_NameAndChannels),
      "CB_NameNeedsTranslation");
  Label6 = Named(new QLabel(QStringLiteral("   "), Tab_NameAndChannels), "Label6");
  // A label has no double-click signal, so the event is caught in eventFilter.
  Label6->installEventFilter(this);
  StringGrid1 = Named(new QTableWidget(Tab_NameAndChannels), "StringGrid1");
  StringGrid1->setColumnCount(4);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The selected rows form one unbroken block, which lets UpdateGridButtons describe the selection
  // by its first and last row.
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // Cells are not edited in place; a double click opens the channel dialog instead.
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->verticalHeader()->hide();
  // Mouse events over the rows go to the table's viewport and not to the table itself, so the
  // filter for dragging rows must sit there.
  StringGrid1->viewport()->installEventFilter(this);
  B_Up = BusPropTool(Tab_NameAndChannels, "B_Up", "▲",
                     QStringLiteral("Поменять местами с предыдущим"));
  B_Down = BusPropTool(Tab_NameAndChannels, "B_Down", "▼",
                       QStringLiteral("Поменять местами со следующим"));
  B_Properties =
      BusPropTool(Tab_NameAndChannels, "B_Properties", "…", QStringLiteral("Редактировать"));
  B_Add = BusPropTool(Tab_NameAndChannels, "B_Add", "+", QStringLiteral("Добавить канал"));
  B_Delete = BusPropTool(Tab_NameAndChannels, "B_Delete", "×", QStringLiteral("Удалить канал"));
  auto* nameRow = new QHBoxLayout();
  nameRow->addWidget(lName);
  nameRow->addWidget(Edit1, 1);
  nameRow->addWidget(Label6);
  auto* gridButtons = new QVBoxLayout();
  for (QToolButton* b : {B_Up, B_Down, B_Properties, B_Add, B_Delete}) gridButtons->addWidget(b);
  gridButtons->addStretch(1);
  auto* gridRow = new QHBoxLayout();
  gridRow->addWidget(StringGrid1, 1);
  gridRow->addLayout(gridButtons);
  auto* namePage = new QVBoxLayout(Tab_NameAndChannels);
  namePage->addLayout(nameRow);
  namePage->addWidget(CB_NameNeedsTranslation);
  namePage->addLayout(gridRow, 1);

  // --- Connections page ---
  GB_Channels = Named(new QGroupBox(QStringLiteral(" Каналы "), Tab_Connections), "GB_Channels");
  TreeView1 = Named(new QTreeWidget(GB_Channels), "TreeView1");
  TreeView1->setHeaderHidden(true);
  Label2 = Named(new QLabel(GB_Channels), "Label2");
  auto* channelsBox = new QVBoxLayout(GB_Channels);
  channelsBox->addWidget(TreeView1, 1);
  channelsBox->addWidget(Label2);
  GB_Connections =
      Named(new QGroupBox(QStringLiteral(" Соединения "), Tab_Connections), "GB_Connections");
  TreeView2 = Named(new QTreeWidget(GB_Connections), "TreeView2");
  TreeView2->setHeaderHidden(true);
  SB_ShowConnAndBlock = BusPropTool(GB_Connections, "SB_ShowConnAndBlock", "⇄",
                                    QStringLiteral("Показать связь и блок"));
  SB_ShowConn = BusPropTool(GB_Connections, "SB_ShowConn", "→", QStringLiteral("Показать связь"));
  SB_ShowBlock = BusPropTool(GB_Connections, "SB_ShowBlock", "□", QStringLiteral("Показать блок"));
  auto* showRow = new QHBoxLayout();
  for (QToolButton* b : {SB_ShowConnAndBlock, SB_ShowConn, SB_ShowBlock}) {
    // Enabled later by TreeView2Change, once a row with an id text is current.
    b->setEnabled(false);
    showRow->addWidget(b);
  }
  showRow->addStretch(1);
  auto* linksBox = new QVBoxLayout(GB_Connections);
  linksBox->addLayout(showRow);
  linksBox->addWidget(TreeView2, 1);
  auto* connPage = new QHBoxLayout(Tab_Connections);
  connPage->addWidget(GB_Channels, 1);
  connPage->addWidget(GB_Connections, 1);

  // --- Classes and text pages ---
  // The scheme's class list frame with the bus's classes checked.
  TClassListPage* classPage = ClassListPage();
  // True only when a class list page is installed and classes are in use. Otherwise a bare widget
  // takes the frame's place, so Fr_ClassListEdit1 can be named and laid out either way, and the
  // page itself is hidden further down.
  classFrame_ = classPage && classPage->ClassesInUse();
  Fr_ClassListEdit1 = Named(classFrame_ ? classPage->CreateFrame(Tab_Classes, bus_->Classes)
                                        : new QWidget(Tab_Classes),
                            "Fr_ClassListEdit1");
  (new QVBoxLayout(Tab_Classes))->addWidget(Fr_ClassListEdit1);
  ConnUserText_Frame1 = Named(new TConnUserText_Frame(Tab_Text), "ConnUserText_Frame1");
  (new QVBoxLayout(Tab_Text))->addWidget(ConnUserText_Frame1);

  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  Button5 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button5");
  auto* bottom = new QHBoxLayout();
  bottom->addStretch(1);
  bottom->addWidget(Button2);
  bottom->addWidget(Button1);
  bottom->addWidget(Button5);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(bottom);
  resize(460, 420);

  // 1. Translation, fonts and texts.
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, Button5, Button1);
  ApplyFormFonts(this, false);
  // Alt with an arrow key moves the dialog whichever control has the focus.
  MoveFormByAltArrowsFromAnyControl(this);
  // The titles must be ready before FillGrid, because SizeGridColumns measures the third and
  // fourth to set the column widths; the leading space counts in that measure.
  titles_[0] = QString::fromStdString(" " + InterfaceText(holder, QStringLiteral("Col_Channel"), 2, u"Канал"));
  titles_[1] = QString::fromStdString(" " + InterfaceText(holder, QStringLiteral("Col_Type"), 2, u"Тип"));
  titles_[2] = QString::fromStdString(" " + InterfaceText(holder, QStringLiteral("Col_In"), 2, u"Вх."));
  titles_[3] = QString::fromStdString(" " + InterfaceText(holder, QStringLiteral("Col_Out"), 2, u"Вых."));
  statusTexts_.Deleted = InterfaceText(holder, QStringLiteral("ChannelStatus_Deleted"), 2, u"Удален");
  statusTexts_.Renamed = InterfaceText(holder, QStringLiteral("ChannelStatus_Renamed"), 2,
                                       u"Переименован в %NAME");
  Button5->setVisible(HelpTopicAvailable != 0);

  // 2. Caption and classes.
  setWindowTitle(QString::fromStdString(editing_.Caption(windowTitle().toStdString())));
  // The page shows only with the class list frame to tick classes on.
  SetPageShown(PageControl1, Tab_Classes, classFrame_);

  // 3. Linked buses in step, then the working channels (6).
  editing_.Open(CaptionText());

  // 4. Appearance and style.
  ShowAppearance(BusControlsOf(bus_->StoredStyle()));
  CB_AllowMove->setChecked((bus_->Flags & cfFixPos) == 0);
  // FillStyles leaves no style selected, so the linked or matching style is chosen after it.
  FillStyles();
  const bool linked = (bus_->Flags & cfLinkStyle) != 0 && bus_->LinkStyleId != 0;
  if (linked) {
    // If the linked style is not in the list, the box stays checked but is disabled and ComboBox2
    // shows nothing. MatchStyle does not count that state as a link.
    const int32_t found = SchemeLineStyles().IndexOfId(bus_->LinkStyleId);
    CB_LinkToStyle->setChecked(true);
    ComboBox2->setCurrentIndex(found);
    CB_LinkToStyle->setEnabled(found >= 0);
  } else {
    MatchStyle();
  }
  B_CreateNewStyle->setEnabled(ComboBox2->currentIndex() < 0);

  // 5. Name and flags.
  Edit1->setText(QString::fromStdString(bus_->Name));
  CB_NameNeedsTranslation->setChecked((bus_->Flags & cfBusNameTranslate) != 0);
  CB_HideBus->setChecked((bus_->Flags & cfHidden) != 0);

  // 6. The grid.
  StringGrid1->setHorizontalHeaderLabels({titles_[0], titles_[1], titles_[2], titles_[3]});
  FillGrid();

  // 7. Layer, channel tree, label.
  layerDelegate_ = new TLayerComboDelegate(ComboBox3, bus_->Parent);
  ComboBox3->setItemDelegate(layerDelegate_);
  FillLayerCombo(ComboBox3, B_Current, bus_->Parent, bus_->LayerId);
  FillChannelTree();
  Label2->clear();
  ConnUserText_Frame1->LoadFromConnection(*bus_);
  PageControl1->setCurrentWidget(Tab_Appearance);

  // The connections come after all the loading above. Made earlier, each value loaded would run
  // MatchStyle on half-filled controls.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    MatchStyle();
    PaintBox1->update();
  });
  for (QSpinBox* s : {UpDown1, UpDown2, UpDown4, UpDown5})
    connect(s, &QSpinBox::valueChanged, this, [this] {
      MatchStyle();
      PaintBox1->update();
    });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  // `activated` is sent only for the user's own choice, so selecting a style from code never loads
  // its values over those in the widgets.
  connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
  connect(B_Styles, &QPushButton::clicked, this, [this] { B_StylesClick(); });
  connect(B_CreateNewStyle, &QPushButton::clicked, this, [this] { B_CreateNewStyleClick(); });
  connect(B_Current, &QPushButton::clicked, this, [this] { B_CurrentClick(); });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this,
          [this] { UpdateLayerComboButton(ComboBox3, B_Current, bus_->Parent); });
  // Sent when the user presses Enter or leaves the field, not on each typed character.
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  connect(StringGrid1, &QTableWidget::itemSelectionChanged, this, [this] { StringGrid1SelectCell(); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { B_PropertiesClick(); });
  connect(B_Up, &QToolButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QToolButton::clicked, this, [this] { B_DownClick(); });
  connect(B_Properties, &QToolButton::clicked, this, [this] { B_PropertiesClick(); });
  connect(B_Add, &QToolButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Delete, &QToolButton::clicked, this, [this] { B_DeleteClick(); });
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
  connect(TreeView2, &QTreeWidget::currentItemChanged, this, [this] { TreeView2Change(); });
  connect(SB_ShowConnAndBlock, &QToolButton::clicked, this, [this] { SB_ShowConnAndBlockClick(); });
  connect(SB_ShowConn, &QToolButton::clicked, this, [this] { SB_ShowConnClick(); });
  connect(SB_ShowBlock, &QToolButton::clicked, this, [this] { SB_ShowBlockClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  filling_ = false;
}

TBusPropForm::~TBusPropForm() = default;

std::u16string TBusPropForm::CaptionText() const { return windowTitle().toStdU16String(); }

// ------------------------------------------------------------ appearance

TBusAppearanceControls TBusPropForm::AppearanceControls() const {
  return SpinBoxes().Read(color_);
}

// Once the signals are connected, each widget changed by Show runs MatchStyle while later widgets
// still hold old values. The colour is set first, so the last of these runs sees the complete
// appearance and its result is the one that stays.
void TBusPropForm::ShowAppearance(const TBusAppearanceControls& c) {
  color_ = c.Color;
  SpinBoxes().Show(c);
  SetColorButtonGlyph(BitBtn2, 30, 12, color_);
}

void TBusPropForm::FillStyles() {
  QStringList names;
  SchemeLineStyles().ListNames(names);
  const QSignalBlocker block(ComboBox2);
  ComboBox2->clear();
  ComboBox2->addItems(names);
  // Adding items to an empty combo box makes the first one current. This undoes that, and the
  // callers select the right style themselves.
  ComboBox2->setCurrentIndex(-1);
  ComboBox2->setEnabled(!names.isEmpty());
}

// Finds the style that looks like the current values and sets the three style controls to suit. If
// style 2 matches, ComboBox2 shows it, linking is allowed and creating a style is not; if none
// matches, the list shows nothing and the two buttons swap states.
void TBusPropForm::MatchStyle() {
  // A link in force is left alone: the linked style stays shown even when the values differ from
  // it. It is in force only when the box is both checked and enabled.
  if (CB_LinkToStyle->isChecked() && CB_LinkToStyle->isEnabled()) return;
  const int32_t found = MatchBusStyle(SchemeLineStyles(), AppearanceControls());
  {
    const QSignalBlocker block(ComboBox2);
    ComboBox2->setCurrentIndex(found);
  }
  CB_LinkToStyle->setEnabled(found >= 0);
  B_CreateNewStyle->setEnabled(found < 0);
}

void TBusPropForm::ComboBox2Change() {
  const int32_t index = ComboBox2->currentIndex();
  CB_LinkToStyle->setEnabled(index >= 0);
  B_CreateNewStyle->setEnabled(index < 0);
  // With no item at this index the widgets keep their values.
  if (const TLineStyleItem* s = SchemeLineStyles().Item(index)) ShowAppearance(BusControlsOf(s->Style));
  PaintBox1->update();
}

void TBusPropForm::B_StylesClick() {
  // The name is remembered and not the index, since the dialog can change the list: a style at
  // index 3 would be at 1 after two styles before it were removed.
  const QString shown = ComboBox2->currentText();
  {
    // The inner block ends the dialog's life before the list is read again. A bus without a parent
    // passes a null root.
    TLineStylesForm styles(this, bus_->Parent ? bus_->Parent->Root() : nullptr,
                           DefaultLineStylesFile());
    PlaceOnScreenWhenShown(&styles);
    styles.exec();
  }
  FillStyles();
  if (CB_LinkToStyle->isChecked()) {
    const int32_t again = SchemeLineStyles().IndexOfName(shown.toStdString());
    if (again >= 0) {
      const QSignalBlocker block(ComboBox2);
      ComboBox2->setCurrentIndex(again);
    }
  }
  // MatchStyle reads whether the box is enabled, so this has to be set first. If the linked name
  // is gone, the index is -1, the box is disabled, and MatchStyle looks for a style by appearance
  // instead.
  CB_LinkToStyle->setEnabled(ComboBox2->currentIndex() >= 0);
  MatchStyle();
  B_CreateNewStyle->setEnabled(ComboBox2->currentIndex() < 0);
}

void TBusPropForm::B_CreateNewStyleClick() {
  auto ask = gBusStyleNameAsker.Current();
  // An installed asker takes precedence; the input dialog stands in only when the slot is empty.
  if (!ask)
    ask = [this](const std::string& caption, const std::string& prompt, std::string& name) {
      bool ok = false;
      const QString text = QInputDialog::getText(this, QString::fromStdString(caption),
                                                 QString::fromStdString(prompt), QLineEdit::Normal,
                                                 QString::fromStdString(name), &ok);
      // After Cancel the text is empty, so `name` is emptied too; the returned false is what marks
      // the cancel.
      name = text.toStdString();
      return ok;
    };
  const int32_t index = CreateLineStyleFromAppearance(
      SchemeLineStyles(), BusAppearanceOf(AppearanceControls()), true, ask);
  // A negative index means no style was created, and the controls stay as they were.
  if (index < 0) return;
  // The new name has to be in the list before its index can be selected. The signal is blocked for
  // that step, and the last two lines set the states that belong to a matching style.
  FillStyles();
  {
    const QSignalBlocker block(ComboBox2);
    ComboBox2->setCurrentIndex(index);
  }
  CB_LinkToStyle->setEnabled(true);
  B_CreateNewStyle->setEnabled(false);
}

void TBusPropForm::BitBtn2Click() {
  // The colour has no change signal like those of the spin boxes, so the match and the preview are
  // renewed by hand here.
  ExecColorDialogForButton(ColorDialog1, BitBtn2, color_);
  MatchStyle();
  PaintBox1->update();
}

void TBusPropForm::B_CurrentClick() { SelectCurrentLayerInCombo(ComboBox3, B_Current, bus_->Parent); }

void TBusPropForm::PaintPreview() {
  QPainter p(PaintBox1);
  PaintConnAppearancePreview(p, PaintBox1->width(), PaintBox1->height(),
                             BusAppearanceOf(AppearanceControls()));
}

// ------------------------------------------------------------ name

void TBusPropForm::Edit1Exit() {
  if (filling_) return;
  // CheckedName returns the name to keep. The field is rewritten only if that differs, and setText
  // does not send editingFinished, so this handler is not entered again.
  const std::string kept = editing_.CheckedName(Edit1->text().toStdString(), CaptionText());
  if (kept != Edit1->text().toStdString()) Edit1->setText(QString::fromStdString(kept));
}

void TBusPropForm::Label6DblClick() {
  ShowMessageBoxUtf8Str(editing_.NumbersText(), u"Информация", kMbIconInformation);
}

// ------------------------------------------------------------ channels

void TBusPropForm::FillGrid() {
  const QSignalBlocker block(StringGrid1);
  StringGrid1->clearContents();
  const int32_t count = editing_.Count();
  if (count == 0) {
    // An empty list still shows one blank, disabled row. The table's row count is therefore no
    // measure of the channels, and the code that reads rows tests editing_.Count() instead.
    StringGrid1->setRowCount(1);
    StringGrid1->setEnabled(false);
  } else {
    StringGrid1->setEnabled(true);
    StringGrid1->setRowCount(count);
    for (int32_t i = 0; i < count; ++i) {
      const TBusChannelRow row = editing_.Row(i);
      const std::string cells[4] = {row.Name, row.Type, row.In, row.Out};
      for (int c = 0; c < 4; ++c)
        StringGrid1->setItem(i, c, new QTableWidgetItem(QString::fromStdString(cells[c])));
    }
  }
  SizeGridColumns();
  UpdateGridButtons();
}

void TBusPropForm::SizeGridColumns() {
  const QFontMetrics m(StringGrid1->font());
  // The widths are worked out from the viewport's current width and the two short titles.
  const auto w = BusChannelColumnWidths(StringGrid1->viewport()->width(),
                                        m.horizontalAdvance(titles_[2]),
                                        m.horizontalAdvance(titles_[3]));
  // No column gets narrower than 8 pixels: a computed width of 3 becomes 8, while 50 stays 50.
  for (int c = 0; c < 4; ++c) StringGrid1->setColumnWidth(c, std::max(w[size_t(c)], 8));
}

std::vector<int32_t> TBusPropForm::SelectedRows() const {
  std::vector<int32_t> rows;
  // The blank row of an empty list must not be taken for a channel.
  if (editing_.Count() == 0) return rows;
  for (const QModelIndex& i : StringGrid1->selectionModel()->selectedRows()) rows.push_back(i.row());
  // The selection model promises no order, and callers use the first and last entries as the ends
  // of the block.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Selects the rows from `first` to `last`, both included. A negative `first` or an empty list
// clears the selection; in either case the buttons are brought up to date.
void TBusPropForm::SelectRows(int32_t first, int32_t last) {
  StringGrid1->clearSelection();
  if (first < 0 || editing_.Count() == 0) {
    UpdateGridButtons();
    return;
  }
  const QItemSelection range(StringGrid1->model()->index(first, 0),
                             StringGrid1->model()->index(last, 3));
  StringGrid1->selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
  // NoUpdate moves the current cell without touching the selection, so a range of several rows
  // just selected is kept.
  StringGrid1->setCurrentCell(first, 0, QItemSelectionModel::NoUpdate);
  UpdateGridButtons();
}

void TBusPropForm::UpdateGridButtons() {
  const std::vector<int32_t> rows = SelectedRows();
  // With nothing selected, both ends are -1.
  const int32_t first = rows.empty() ? -1 : rows.front();
  const int32_t last = rows.empty() ? -1 : rows.back();
  B_Up->setEnabled(editing_.CanMoveUp(first, last));
  B_Down->setEnabled(editing_.CanMoveDown(first, last));
  B_Properties->setEnabled(rows.size() == 1);
  B_Delete->setEnabled(!rows.empty());
  B_Add->setEnabled(true);
}

void TBusPropForm::StringGrid1SelectCell() { UpdateGridButtons(); }

void TBusPropForm::B_UpClick() {
  const std::vector<int32_t> rows = SelectedRows();
  // Moving row 2 up calls MoveChannel(2, 1). If that is refused the grid is left as it is;
  // otherwise row 1 is selected, so the selection follows the channel and the button can be
  // pressed again.
  if (rows.size() != 1 || !editing_.MoveChannel(rows[0], rows[0] - 1)) return;
  FillGrid();
  SelectRows(rows[0] - 1, rows[0] - 1);
}

void TBusPropForm::B_DownClick() {
  const std::vector<int32_t> rows = SelectedRows();
  if (rows.size() != 1 || !editing_.MoveChannel(rows[0], rows[0] + 1)) return;
  FillGrid();
  SelectRows(rows[0] + 1, rows[0] + 1);
}

// Moves a dragged channel to the row it was dropped on. A negative `to` comes from rowAt when the
// mouse was released below the last row, and stands for the end of the list.
void TBusPropForm::DropRow(int32_t from, int32_t to) {
  if (to < 0) to = editing_.Count();
  if (!editing_.MoveChannel(from, to)) return;
  FillGrid();
  // With 5 channels a drop below the rows gives `to` = 5, and min(5, 4) selects the last row, 4.
  const int32_t at = std::min(to, editing_.Count() - 1);
  SelectRows(at, at);
}

void TBusPropForm::B_PropertiesClick() {
  const std::vector<int32_t> rows = SelectedRows();
  if (rows.size() != 1 || !gBusChannelDialog) return;
  // The variable still belongs to editing_ and is only lent to the dialog. It must not be used
  // after ReplaceChannel below, which puts the new one in its place.
  const TVar* var = editing_.Channel(rows[0]);
  TBusChannelRequest request;
  request.HelpKey = "m_EditBusChnProp";
  request.Var = var;
  request.Name = var->NameUtf8();
  request.Remark = var->GetRem();
  request.Taken = editing_.ChannelNames();
  std::unique_ptr<TVar> result = gBusChannelDialog(this, request);
  // No variable back means the user gave up, and nothing changes.
  if (!result) return;
  // Name and remark are taken from the request after the call, because the dialog hands its
  // changes back in it.
  editing_.ReplaceChannel(rows[0], std::move(result), request.Name, request.Remark);
  FillGrid();
  SelectRows(rows[0], rows[0]);
  // A rename changes the mark of the channel's tree node, so the marks are renewed together with
  // the grid.
  UpdateChannelTreeStatuses();
}

void TBusPropForm::B_AddClick() {
  if (!gBusChannelDialog) return;
  TBusChannelRequest request;
  request.HelpKey = "m_AddBusChnProp";
  request.Add = true;
  // The names already in use go along so that the dialog can check a new one against them. Name is
  // left unset here, so the one used for AppendChannel comes from the dialog.
  request.Taken = editing_.ChannelNames();
  std::unique_ptr<TVar> result = gBusChannelDialog(this, request);
  if (!result) return;
  const int32_t index = editing_.AppendChannel(std::move(result), request.Name, request.Remark);
  FillGrid();
  SelectRows(index, index);
  UpdateChannelTreeStatuses();
}

void TBusPropForm::B_DeleteClick() {
  const std::vector<int32_t> rows = SelectedRows();
  if (rows.empty()) return;
  const int32_t select = editing_.DeleteChannels(rows, CaptionText());
  // -2 means that nothing was deleted, so there is nothing to refresh. Other results go on to
  // SelectRows, where a negative one simply clears the selection.
  if (select == -2) return;
  FillGrid();
  SelectRows(select, select);
  UpdateChannelTreeStatuses();
}

// ------------------------------------------------------------ connections page

void TBusPropForm::FillChannelTree() {
  TVarTree tree;
  std::vector<std::pair<std::string, int32_t>> nodes;
  bus_->FillChannelTree(tree, &nodes);
  FillBusTreeWidget(TreeView1, tree);
  channelNodes_.clear();
  std::vector<QTreeWidgetItem*> all;
  // Walks the items from top to bottom, each parent followed by its children. The node numbers
  // used below agree with these positions only while tree.Nodes is listed in that same order, as
  // with a channel, its field and the next channel at 0, 1 and 2.
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) all.push_back(*it);
  // Numbers outside the tree are skipped. The pointers collected belong to TreeView1 and hold only
  // until it is filled again.
  for (const auto& node : nodes)
    if (node.second >= 0 && size_t(node.second) < all.size())
      channelNodes_.push_back(all[size_t(node.second)]);
  UpdateChannelTreeStatuses();
}

void TBusPropForm::UpdateChannelTreeStatuses() {
  for (QTreeWidgetItem* item : channelNodes_) {
    const std::string path = item->data(0, kBusNodePathRole).toString().toStdString();
    // A node's path is reduced to its channel before asking, as the status is kept for the
    // channel.
    const int32_t image = editing_.ChannelImage(BusChannelOfPath(path));
    item->setData(0, kBusNodeImageRole, image);
    // Kept, renamed or deleted: the shared list's marks 0 to 2.
    const QPixmap mark = VarTreeImage(image);
    item->setIcon(0, mark.isNull() ? QIcon() : QIcon(mark));
    // Mark 2 is a deleted channel, shown in grey; an empty brush brings back the normal text
    // colour.
    item->setForeground(0, image == 2 ? QBrush(Qt::gray) : QBrush());
  }
}

void TBusPropForm::TreeView1Change() {
  QTreeWidgetItem* item = TreeView1->currentItem();
  TreeView2->clear();
  // The ids are looked up by node index, which starts at 0 again for each list, so entries of the
  // former channel must go together with its tree.
  treeIds_.Clear();
  if (!item) {
    Label2->clear();
    return;
  }
  const std::string path = item->data(0, kBusNodePathRole).toString().toStdString();
  Label2->setText(QString::fromStdString(editing_.NodeStatusText(path, statusTexts_)));
  TVarTree links;
  int32_t outputs = 0, inputs = 0;
  // Fills the nodes and their id texts side by side. FillBusTreeWidget stores each node's index on
  // its item, and that index is the key TreeView2Change uses for TextById.
  bus_->ListChannelLinks(&links, path, true, &treeIds_, outputs, inputs);
  FillBusTreeWidget(TreeView2, links);
  TreeView2->expandAll();
  // Called directly so that the buttons fit the new list even if no item became current.
  TreeView2Change();
}

void TBusPropForm::TreeView2Change() {
  QTreeWidgetItem* item = TreeView2->currentItem();
  const std::string id =
      item ? treeIds_.TextById(item->data(0, kBusNodeIndexRole).toInt()) : std::string();
  // The comma tells whether the row has both a connection and a block to show. A text like "12,5"
  // enables all three buttons, "12" only SB_ShowBlock, and an empty text none.
  const bool both = !id.empty() && id.find(',') != std::string::npos;
  SB_ShowConnAndBlock->setEnabled(both);
  SB_ShowConn->setEnabled(both);
  SB_ShowBlock->setEnabled(!id.empty());
}

// Leaves the request in ShowIdText, ShowBlock and ShowConnection and closes with kIdYes, so the
// caller can act on it once the form is gone. Apply is not run on this way out.
void TBusPropForm::EndWithShowRequest(bool block, bool connection) {
  QTreeWidgetItem* item = TreeView2->currentItem();
  if (!item) return;
  ShowIdText = treeIds_.TextById(item->data(0, kBusNodeIndexRole).toInt());
  ShowBlock = block;
  ShowConnection = connection;
  done(kIdYes);
}

void TBusPropForm::SB_ShowConnAndBlockClick() { EndWithShowRequest(true, true); }
void TBusPropForm::SB_ShowConnClick() { EndWithShowRequest(false, true); }
void TBusPropForm::SB_ShowBlockClick() { EndWithShowRequest(true, false); }

// ------------------------------------------------------------ OK and help

void TBusPropForm::Button2Click() {
  TBusPropValues v;
  v.Appearance = AppearanceControls();
  v.AllowMove = CB_AllowMove->isChecked();
  v.NameTranslate = CB_NameNeedsTranslation->isChecked();
  v.Hidden = CB_HideBus->isChecked();
  v.Name = Edit1->text().toStdString();
  const int32_t layer = ComboBox3->currentIndex();
  // Without a parent or a chosen layer the bus keeps the layer it has.
  v.LayerId = bus_->Parent && layer >= 0 ? bus_->Parent->ConfigLayerId(layer) : bus_->LayerId;
  // Both states are passed on, because a box that is checked but disabled stands for a link whose
  // style was not found.
  v.LinkChecked = CB_LinkToStyle->isChecked();
  v.LinkEnabled = CB_LinkToStyle->isEnabled();
  v.StyleIndex = ComboBox2->currentIndex();
  const TBusPropApplyResult r =
      editing_.Apply(v, CaptionText(), [this](TBus& bus) {
        ConnUserText_Frame1->StoreToConnection(bus);
        // Without the class frame, Fr_ClassListEdit1 is a bare widget with no ticks to read, so
        // the classes are left alone.
        if (classFrame_ && ClassListPage()) ClassListPage()->StoreClasses(Fr_ClassListEdit1, bus.Classes);
      });
  // The name may come back different from the one typed, so the field takes the one Apply reports.
  Edit1->setText(QString::fromStdString(r.Name));
  if (r.LinkDropped) CB_LinkToStyle->setChecked(false);
  done(kIdOk);
}

void TBusPropForm::Button5Click() {
  const bool hadFocus = Button5->hasFocus();
  // The classes page has a help topic of its own; the other pages share one.
  const std::string topic =
      PageControl1->currentWidget() == Tab_Classes ? "m_BusProp_Classes" : "m_BusProp";
  OpenHelpTopic(HelpTopicFile.GetUnicode(), topic, 0);
  if (hadFocus) Button1->setFocus();
}

void TBusPropForm::keyPressEvent(QKeyEvent* event) {
  // F1 is never passed on, even while no help topic can be shown.
  const auto openHelp = [this] {
    if (HelpTopicAvailable) Button5Click();
  };
  if (HandleFormHelpKey(event, true, openHelp)) return;
  QDialog::keyPressEvent(event);
}

void TBusPropForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  SizeGridColumns();
}

// Handles the double click on Label6, the grid's resizing, and the dragging of a channel to
// another row. A drag goes through press, move and release, and dragRow_ and dragging_ carry its
// state from one event to the next.
bool TBusPropForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label6 && event->type() == QEvent::MouseButtonDblClick) {
    Label6DblClick();
    return true;
  }
  // The viewport sees every kind of event; only mouse events are read as
  // such.
  const QEvent::Type type = event->type();
  // The columns share the grid's real width, known only once it is shown.
  if (watched == StringGrid1->viewport() && type == QEvent::Resize) SizeGridColumns();
  const bool mouseEvent = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                          type == QEvent::MouseButtonRelease;
  if (watched == StringGrid1->viewport() && mouseEvent) {
    // The cast holds only because the event's type has been tested above.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
      case QEvent::MouseButtonPress:
        dragging_ = false;
        // -1 means that no drag can start: another button, no channels, or a press below the rows.
        // The press itself is passed on, so it still selects the row.
        dragRow_ = mouse->button() == Qt::LeftButton && editing_.Count() > 0
                       ? StringGrid1->rowAt(mouse->position().toPoint().y())
                       : -1;
        pressAt_ = mouse->position().toPoint();
        break;
      case QEvent::MouseMove:
        // A drag begins only with the left button held, at least two channels, and enough distance
        // from the press: 6 pixels right and 5 down count as 11. A click with a slightly unsteady
        // hand thus stays a click.
        if (dragRow_ >= 0 && (mouse->buttons() & Qt::LeftButton) && editing_.Count() > 1 &&
            (mouse->position().toPoint() - pressAt_).manhattanLength() >=
                QApplication::startDragDistance())
          dragging_ = true;
        if (dragging_) return true;  // no range selection while dragging
        break;
      case QEvent::MouseButtonRelease:
        if (dragging_) {
          dragging_ = false;
          // The state is reset before DropRow rebuilds the grid, and the start row is kept in a
          // local. Pressing on row 1 and releasing on row 3 gives DropRow(1, 3).
          const int32_t from = dragRow_;
          dragRow_ = -1;
          DropRow(from, StringGrid1->rowAt(mouse->position().toPoint().y()));
          // The release that ends a drag is kept from the table, which would otherwise treat it as
          // the end of a click.
          return true;
        }
        dragRow_ = -1;
        break;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

TAppearanceSpinBoxes TBusPropForm::SpinBoxes() const {
  // The order must follow the fields of TAppearanceSpinBoxes: type, width, dot size, arrow length,
  // arrow width. The last four have the same type, so swapping two of them would compile and
  // silently mix up the values.
  return {ComboBox1, UpDown1, UpDown2, UpDown4, UpDown5};
}
