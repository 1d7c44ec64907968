/*
 * Runs the properties dialog of one connection, with pages for appearance, ends, external
 * parameters, classes and text. The appearance and the ends live in editing_, while the parameter,
 * class and text frames hold their own state until OK. A change in an appearance control is read
 * into editing_, matched against the styles and shown again as style state; choosing a style goes
 * the other way, from editing_ to the controls. showing_ and signal blockers keep these two
 * directions from setting each other off. The connection is written through editing_.Apply when OK
 * is pressed.
 */
#include "connections/ui/conn_prop_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <utility>

#include "connections/conn_external_params.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "connections/ui/conn_appearance_preview.h"
#include "scheme/ui/class_list_page.h"
#include "connections/ui/conn_ext_param_frame.h"
#include "connections/ui/conn_user_text_frame.h"
#include "connections/ui/line_styles_form.h"
#include "connections/ui/form_help_key.h"
#include "connections/ui/line_type_combo.h"
#include "connections/ui/paint_box.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/edit_up_down.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/ui/line_style_items.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/layer_choosers.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme/macro_block.h"

namespace {

QLineEdit* ConnPropSizeEdit(QWidget* owner, const char* name) {
  auto* e = Named(new QLineEdit(owner), name);
  // Four characters are enough for 1000, the top of the up-down's range.
  e->setMaxLength(4);
  return e;
}

// The up-down of a size field: 0..1000, linked to its field.
QSpinBox* ConnPropSizeUpDown(QWidget* owner, const char* name, QLineEdit* edit) {
  auto* upDown = Named(new QSpinBox(owner), name);
  upDown->setRange(0, 1000);
  // Tab walks the fields; the arrows are for the mouse and the Up and Down keys.
  upDown->setFocusPolicy(Qt::NoFocus);
  LinkEditUpDown(edit, upDown);
  return upDown;
}

// A size field with its up-down on its right.
QWidget* ConnPropSizePair(QWidget* owner, QLineEdit* edit, QSpinBox* upDown) {
  auto* pair = new QWidget(owner);
  auto* row = new QHBoxLayout(pair);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The field and its up-down are created with another parent and move into the pair here, so that
  // the grid can place both as one cell.
  edit->setParent(pair);
  upDown->setParent(pair);
  row->addWidget(edit, 1);
  row->addWidget(upDown);
  return pair;
}

// A negative index or a missing picture gives an empty icon, so callers can pass on an image
// number without checking it first.
QIcon ConnPropImage(int32_t index) {
  const QPixmap p = index >= 0 ? VarTreeImage(index) : QPixmap();
  return p.isNull() ? QIcon() : QIcon(p);
}

}  // namespace

// The connection is kept as a plain pointer and is dereferenced at once, so it must not be null
// and must outlive the dialog.
TConnPropForm::TConnPropForm(QWidget* owner, TPlainConnection* connection)
    : QDialog(owner), connection_(connection), editing_(*connection, SchemeLineStyles()) {
  setWindowTitle(QStringLiteral("Свойства связи"));
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  Tab_Appearance = Named(new QWidget(PageControl1), "Tab_Appearance");
  Tab_Connections = Named(new QWidget(PageControl1), "Tab_Connections");
  Tab_ExtParams = Named(new QWidget(PageControl1), "Tab_ExtParams");
  Tab_Classes = Named(new QWidget(PageControl1), "Tab_Classes");
  Tab_Text = Named(new QWidget(PageControl1), "Tab_Text");
  PageControl1->addTab(Tab_Appearance, QStringLiteral("Внешний вид"));
  PageControl1->addTab(Tab_Connections, QStringLiteral("Соединения"));
  PageControl1->addTab(Tab_ExtParams, QStringLiteral("Дополнительно"));
  PageControl1->addTab(Tab_Classes, QStringLiteral("Классы"));
  PageControl1->addTab(Tab_Text, QStringLiteral("Текст"));

  // Appearance page.
  auto* look = Named(new QGroupBox(QStringLiteral(" Линия "), Tab_Appearance), "GB_Line");
  ComboBox1 = Named(new QComboBox(look), "ComboBox1");
  FillLineTypeCombo(ComboBox1, true);
  Edit5 = Named(new QSpinBox(look), "Edit5");
  // The width field starts at 1, while the arrow and dot sizes may go down to 0.
  Edit5->setRange(1, 1000);
  BitBtn2 = Named(new QPushButton(QStringLiteral("Цвет"), look), "BitBtn2");
  Edit1 = ConnPropSizeEdit(look, "Edit1");
  Edit2 = ConnPropSizeEdit(look, "Edit2");
  Edit3 = ConnPropSizeEdit(look, "Edit3");
  UpDown4 = ConnPropSizeUpDown(look, "UpDown4", Edit1);
  UpDown5 = ConnPropSizeUpDown(look, "UpDown5", Edit2);
  UpDown2 = ConnPropSizeUpDown(look, "UpDown2", Edit3);
  // The paint box calls back into PaintPreview whenever it is painted, so calling update() on it
  // is enough to refresh the sample.
  PaintBox1 = Named(new TFormPaintBox(look, [this] { PaintPreview(); }), "PaintBox1");
  PaintBox1->setMinimumSize(200, 60);
  auto* lookGrid = new QGridLayout(look);
  const std::pair<const char*, QWidget*> rows[] = {
      {"Тип", ComboBox1},           {"Толщина", Edit5},       {"Цвет", BitBtn2},
      {"Длина стрелки", ConnPropSizePair(look, Edit1, UpDown4)},
      {"Выступ стрелки", ConnPropSizePair(look, Edit2, UpDown5)},
      {"Размер узла", ConnPropSizePair(look, Edit3, UpDown2)}};
  int row = 0;
  for (const auto& [label, w] : rows) {
    // The label uses row before the increment in the next statement, so both land in the same grid
    // row. After the six entries in rows 0 to 5, row is 6, which is where the preview goes, across
    // both columns.
    lookGrid->addWidget(new QLabel(QString::fromUtf8(label), look), row, 0);
    lookGrid->addWidget(w, row++, 1);
  }
  lookGrid->addWidget(PaintBox1, row, 0, 1, 2);

  auto* styleBox = Named(new QGroupBox(QStringLiteral(" Стиль "), Tab_Appearance), "GB_Style");
  ComboBox2 = Named(new QComboBox(styleBox), "ComboBox2");
  CB_LinkToStyle =
      Named(new QCheckBox(QStringLiteral("Привязать к стилю"), styleBox), "CB_LinkToStyle");
  B_CreateNewStyle =
      Named(new QPushButton(QStringLiteral("Создать стиль..."), styleBox), "B_CreateNewStyle");
  B_Styles = Named(new QPushButton(QStringLiteral("Стили..."), styleBox), "B_Styles");
  auto* styleLayout = new QGridLayout(styleBox);
  styleLayout->addWidget(ComboBox2, 0, 0, 1, 2);
  styleLayout->addWidget(CB_LinkToStyle, 1, 0, 1, 2);
  styleLayout->addWidget(B_CreateNewStyle, 2, 0);
  styleLayout->addWidget(B_Styles, 2, 1);

  ComboBox3 = Named(new QComboBox(Tab_Appearance), "ComboBox3");
  B_CurrentLayer = Named(new QToolButton(Tab_Appearance), "B_CurrentLayer");
  B_CurrentLayer->setText(QStringLiteral("Текущий"));
  CB_Disabled = Named(new QCheckBox(QStringLiteral("Отключена"), Tab_Appearance), "CB_Disabled");
  CB_AllowMove = Named(new QCheckBox(QStringLiteral("Разрешить перемещение"), Tab_Appearance),
                       "CB_AllowMove");
  CB_HideConnection = Named(new QCheckBox(QStringLiteral("Скрытая связь"), Tab_Appearance),
                            "CB_HideConnection");
  auto* layerRow = new QHBoxLayout();
  layerRow->addWidget(new QLabel(QStringLiteral("Слой"), Tab_Appearance));
  layerRow->addWidget(ComboBox3, 1);
  layerRow->addWidget(B_CurrentLayer);
  auto* appearance = new QGridLayout(Tab_Appearance);
  appearance->addWidget(look, 0, 0, 4, 1);
  appearance->addWidget(styleBox, 0, 1);
  appearance->addLayout(layerRow, 1, 1);
  auto* flags = new QVBoxLayout();
  flags->addWidget(CB_Disabled);
  flags->addWidget(CB_AllowMove);
  flags->addWidget(CB_HideConnection);
  appearance->addLayout(flags, 2, 1);

  // Ends page.
  Label6 = Named(new QLabel(QStringLiteral(" "), Tab_Connections), "Label6");
  // A label has no double-click signal, so eventFilter catches the event for it.
  Label6->installEventFilter(this);
  DrawGrid1 = Named(new QTableWidget(Tab_Connections), "DrawGrid1");
  DrawGrid1->setColumnCount(4);
  DrawGrid1->verticalHeader()->hide();
  DrawGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DrawGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The filter is on the viewport because its width, without headers and scroll bars, is what the
  // columns have to share.
  DrawGrid1->viewport()->installEventFilter(this);
  ToolBar4 = Named(new QToolBar(Tab_Connections), "ToolBar4");
  B_ShowBlock = Named(new QToolButton(ToolBar4), "B_ShowBlock");
  B_ShowBlock->setText(QStringLiteral("Показать"));
  ToolBar4->addWidget(B_ShowBlock);
  PaintBox2 = Named(new QLabel(Tab_Connections), "PaintBox2");
  PaintBox2->setFrameShape(QFrame::Panel);
  PaintBox2->setFrameShadow(QFrame::Sunken);
  auto* ends = new QVBoxLayout(Tab_Connections);
  ends->addWidget(Label6);
  ends->addWidget(ToolBar4);
  ends->addWidget(DrawGrid1, 1);
  ends->addWidget(PaintBox2);

  ConnExtParamFrame1 = Named(new TConnExtParamFrame(Tab_ExtParams), "ConnExtParamFrame1");
  (new QVBoxLayout(Tab_ExtParams))->addWidget(ConnExtParamFrame1);
  // Stays null when no classes page is installed or classes are not in use; Button2Click tests it
  // before storing classes.
  Fr_ClassListEdit1 = nullptr;
  TClassListPage* classes = ClassListPage();
  if (classes && classes->ClassesInUse()) {
    // This frame gets its content at creation, unlike the parameter and text frames, which are
    // loaded at the end of the constructor.
    Fr_ClassListEdit1 =
        Named(classes->CreateFrame(Tab_Classes, connection_->Classes), "Fr_ClassListEdit1");
    (new QVBoxLayout(Tab_Classes))->addWidget(Fr_ClassListEdit1);
  } else {
    // removeTab only takes the page out of the tab widget and does not delete it, so it is hidden
    // as well and remains a child without a tab.
    PageControl1->removeTab(PageControl1->indexOf(Tab_Classes));
    Tab_Classes->hide();
  }
  ConnUserText_Frame1 = Named(new TConnUserText_Frame(Tab_Text), "ConnUserText_Frame1");
  (new QVBoxLayout(Tab_Text))->addWidget(ConnUserText_Frame1);

  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  Button5 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button5");
  ColorDialog1 = Named(new QColorDialog(this), "ColorDialog1");
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  buttons->addWidget(Button5);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);

  // The handlers are connected before the controls are filled, which is why the filling code below
  // has to block signals or set showing_.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(Edit5, &QSpinBox::valueChanged, this, [this] { Edit5Change(); });
  for (QLineEdit* e : {Edit1, Edit2, Edit3})
    connect(e, &QLineEdit::textChanged, this, [this, e] { EditSizeChange(e); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  // activated is sent only when the user picks an item, so selecting a style from code does not
  // apply it to the controls.
  connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
  // toggled is also sent when code sets the box, so showing_ lets only the user's own change into
  // editing_.
  connect(CB_LinkToStyle, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) editing_.LinkChecked = on;
  });
  connect(B_Styles, &QPushButton::clicked, this, [this] { B_StylesClick(); });
  connect(B_CreateNewStyle, &QPushButton::clicked, this, [this] { B_CreateNewStyleClick(); });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { ComboBox3Change(); });
  connect(B_CurrentLayer, &QToolButton::clicked, this, [this] { B_CurrentLayerClick(); });
  connect(DrawGrid1, &QTableWidget::currentCellChanged, this,
          [this](int row) { DrawGrid1SelectCell(row); });
  connect(B_ShowBlock, &QToolButton::clicked, this, [this] { B_ShowBlockClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });

  // Opening.
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, Button5, Button1);
  ApplyFormFonts(this, false);
  // Alt with an arrow key moves the dialog whichever control has the focus.
  MoveFormByAltArrowsFromAnyControl(this);
  Button5->setVisible(HelpTopicAvailable != 0);
  PageControl1->setCurrentWidget(Tab_Connections);
  // The suffix is added after TranslateForm, which could otherwise replace the title and drop it.
  setWindowTitle(windowTitle() + QString::fromStdString(editing_.CaptionSuffix()));

  // Open comes first because the calls after it show what editing_ holds. FillStyles must come
  // before ShowControls, which selects a row in the style list.
  editing_.Open();
  FillEnds();
  FillStyles();
  ShowControls();
  TMacroBlock* parent = connection_->Parent;
  layerDelegate_ = new TLayerComboDelegate(ComboBox3, parent);
  ComboBox3->setItemDelegate(layerDelegate_);
  FillLayerCombo(ComboBox3, B_CurrentLayer, parent, connection_->LayerId);
  {
    const QSignalBlocker block1(CB_Disabled);
    CB_Disabled->setChecked(editing_.Disabled);
    CB_AllowMove->setChecked(editing_.AllowMove);
    CB_HideConnection->setChecked(editing_.Hidden);
  }
  if (connection_->ExtParams) {
    ConnExtParamFrame1->LoadParams(*connection_->ExtParams);
  } else {
    // A connection without parameters has no set at all, so an empty one is loaded to bring the
    // frame into its empty state.
    ConnExtParamFrame1->LoadParams(TConnectionExternalParams());
  }
  ConnUserText_Frame1->LoadFromConnection(*connection_);
}

void TConnPropForm::FillEnds() {
  const auto& ends = editing_.Ends;
  const bool any = !ends.empty();
  DrawGrid1->setVisible(any);
  ToolBar4->setVisible(any);
  // No end is selected after filling, so there is nothing to show yet; DrawGrid1SelectCell enables
  // the button again for a valid row.
  B_ShowBlock->setEnabled(false);
  // Without ends the grid and its toolbar stay hidden and the old rows are left alone.
  if (!any) return;
  DrawGrid1->setRowCount(static_cast<int>(ends.size()));
  DrawGrid1->setHorizontalHeaderLabels(
      {QString(),
       QString::fromStdString(TranslatedText("TConnPropForm", "Col_Variable", 2, u"Переменная")),
       QString::fromStdString(TranslatedText("TConnPropForm", "Col_Type", 2, u"Тип")),
       QString()});
  for (int r = 0; r < static_cast<int>(ends.size()); ++r) {
    const TConnPropEnd& end = ends[size_t(r)];
    auto* dir = new QTableWidgetItem(ConnPropImage(ConnPropDirectionImage(end.Direction)), QString());
    // The cell shows only a picture, so the direction character itself is kept as item data.
    dir->setData(Qt::UserRole, QString(QChar(end.Direction)));
    DrawGrid1->setItem(r, 0, dir);
    DrawGrid1->setItem(r, 1, new QTableWidgetItem(" " + QString::fromStdString(end.Name)));
    DrawGrid1->setItem(r, 2, new QTableWidgetItem(" " + QString::fromStdString(end.Type)));
    // Status '0' is written as the text OK; every other status is shown by its picture.
    auto* status = end.Status == '0'
                       ? new QTableWidgetItem(QStringLiteral("OK"))
                       : new QTableWidgetItem(ConnPropImage(ConnPropStatusImage(end.Status)),
                                              QString());
    status->setTextAlignment(Qt::AlignCenter);
    DrawGrid1->setItem(r, 3, status);
  }
  // The widths depend on the titles and cell texts, so this can run only once they are all in
  // place.
  SizeEndColumns();
  // Filling must leave no row current, in agreement with the disabled button.
  DrawGrid1->setCurrentCell(-1, -1);
}

// The direction and status columns are 32 pixels wide; names take half of
// what is left and types the rest, each at least as wide as its texts. Run
// again whenever the grid changes its size: before the dialog is shown the
// grid is still small.
void TConnPropForm::SizeEndColumns() {
  DrawGrid1->setColumnWidth(0, 32);
  DrawGrid1->setColumnWidth(3, 32);
  const QFontMetrics metrics(DrawGrid1->font());
  // Index 0 is the name column and index 1 the type column, hence the c + 1 below. Each entry ends
  // as the widest text of its column, title included, plus 12 pixels.
  int textWidths[2] = {0, 0};
  for (int c = 0; c < 2; ++c)
    if (const QTableWidgetItem* title = DrawGrid1->horizontalHeaderItem(c + 1))
      textWidths[c] = metrics.horizontalAdvance(title->text()) + 12;
  for (int r = 0; r < DrawGrid1->rowCount(); ++r)
    for (int c = 0; c < 2; ++c)
      if (const QTableWidgetItem* item = DrawGrid1->item(r, c + 1))
        textWidths[c] = std::max(textWidths[c], metrics.horizontalAdvance(item->text()) + 12);
  const int client = DrawGrid1->viewport()->width();
  // 68 is the two 32-pixel columns plus the 4 pixels left free in the next width. With a viewport
  // of 400 and short texts, names get (400 - 68) / 2 = 166 and types 400 - 32 - 166 - 32 - 4 =
  // 166, 396 in all. With a viewport of 100 the first value is only 16, so the text width wins and
  // the columns may be wider than the viewport.
  const int names = std::max((client - 68) / 2, textWidths[0]);
  DrawGrid1->setColumnWidth(1, names);
  DrawGrid1->setColumnWidth(2, std::max(client - 32 - names - 32 - 4, textWidths[1]));
}

// Adding items to an empty combo box makes the first one current, whatever style the connection
// has. Callers therefore go on to ShowStyleState, directly or through ShowControls, to select the
// right row.
void TConnPropForm::FillStyles() {
  QStringList names;
  editing_.Styles.ListNames(names);
  const QSignalBlocker block(ComboBox2);
  ComboBox2->clear();
  ComboBox2->addItems(names);
  ComboBox2->setEnabled(editing_.StylesEnabled());
}

// Shows which style matches, whether the link can be set and whether a new style can be made. It
// leaves the appearance fields alone, so it can run while the user is typing in one of them.
void TConnPropForm::ShowStyleState() {
  showing_ = true;
  {
    const QSignalBlocker block(ComboBox2);
    ComboBox2->setCurrentIndex(editing_.StyleShown);
  }
  CB_LinkToStyle->setChecked(editing_.LinkChecked);
  CB_LinkToStyle->setEnabled(editing_.LinkEnabled);
  B_CreateNewStyle->setEnabled(editing_.CreateStyleEnabled());
  showing_ = false;
}

void TConnPropForm::ShowControls() {
  showing_ = true;
  // This is a reference to the values that ReadControls overwrites. If a setter below sent its
  // signal, the handler would read the half-filled controls back into c and the remaining fields
  // would show old contents.
  const TConnPropControls& c = editing_.Controls;
  {
    const QSignalBlocker b1(ComboBox1), b2(Edit5), b3(Edit1), b4(Edit2), b5(Edit3);
    ComboBox1->setCurrentIndex(c.PenStyleItem);
    Edit5->setValue(c.Width);
    Edit1->setText(QString::number(c.ArrowLength));
    Edit2->setText(QString::number(c.ArrowWidth));
    Edit3->setText(QString::number(c.DotSize));
  }
  // The fields were set with their signals blocked, so the up-downs could not follow and are
  // brought in line here.
  for (const auto& [edit, upDown] :
       {std::pair{Edit1, UpDown4}, std::pair{Edit2, UpDown5}, std::pair{Edit3, UpDown2}})
    SyncUpDownFromEdit(edit, upDown);
  SetColorButtonGlyph(BitBtn2, 30, 12, c.Color);
  showing_ = false;
  // Called after showing_ is cleared, because ShowStyleState sets and clears the flag itself;
  // nested inside, it would end the guard too early.
  ShowStyleState();
  PaintBox1->update();
}

// Copies the fields into editing_. The colour is not read because the button only displays it; its
// value lives in editing_.Controls.Color.
void TConnPropForm::ReadControls() {
  TConnPropControls& c = editing_.Controls;
  c.PenStyleItem = ComboBox1->currentIndex();
  c.Width = Edit5->value();
  c.ArrowLength = ConnPropNumberValue(UStrToUtf8(Edit1->text()));
  c.ArrowWidth = ConnPropNumberValue(UStrToUtf8(Edit2->text()));
  c.DotSize = ConnPropNumberValue(UStrToUtf8(Edit3->text()));
}

// The common path for every change of the appearance: the values are read first, since MatchStyle
// works on editing_, and then the style state and the sample are refreshed. The width, size and
// colour handlers all end here.
void TConnPropForm::ComboBox1Change() {
  ReadControls();
  editing_.MatchStyle();
  ShowStyleState();
  PaintBox1->update();
}

void TConnPropForm::Edit5Change() { ComboBox1Change(); }

void TConnPropForm::EditSizeChange(QLineEdit* edit) {
  // Filtering happens on each text change, so pasted text is cleaned as well as typed text.
  const QString filtered = Utf8ToUStr(FilterConnPropNumber(UStrToUtf8(edit->text())));
  if (filtered != edit->text()) {
    // Without the blocker setText would call this handler again from inside itself.
    const QSignalBlocker block(edit);
    edit->setText(filtered);
    // The up-down follows the cleaned text, not the typed one.
    SyncUpDownFromEdit(edit, edit == Edit1 ? UpDown4 : edit == Edit2 ? UpDown5 : UpDown2);
  }
  ComboBox1Change();
}

void TConnPropForm::BitBtn2Click() {
  // The dialog works directly on the stored colour. The common path also runs after a cancelled
  // dialog, where it finds the same values again.
  ExecColorDialogForButton(ColorDialog1, BitBtn2, editing_.Controls.Color);
  ComboBox1Change();
}

void TConnPropForm::ComboBox2Change() {
  // Choosing a style can change the appearance values, so all controls are shown again afterwards
  // and not just the style state.
  editing_.ChooseStyle(ComboBox2->currentIndex());
  ShowControls();
}

void TConnPropForm::B_StylesClick() {
  // The style is remembered by name because the other dialog may change the list and FillStyles
  // resets the selection, so a row number could point to a different style.
  const std::string shown = UStrToUtf8(ComboBox2->currentText());
  // A connection without a parent block has no root to offer, so the dialog gets null.
  TMacroBlock* root = connection_->Parent ? connection_->Parent->Root() : nullptr;
  TLineStylesForm styles(this, root, DefaultLineStylesFile());
  PlaceOnScreenWhenShown(&styles);
  styles.exec();
  FillStyles();
  // The field values are read before StylesEdited, so that it works with what the dialog shows
  // now.
  ReadControls();
  editing_.StylesEdited(shown);
  ShowStyleState();
}

void TConnPropForm::B_CreateNewStyleClick() {
  // The new style must take the values now in the controls, so they are read before CreateStyle
  // runs.
  ReadControls();
  const QString caption =
      QString::fromStdString(TranslatedText("CreateStyleByParams", "Window", 2, u"Создание стиля"));
  const QString prompt =
      QString::fromStdString(TranslatedText("CreateStyleByParams", "Name", 2, u"Имя нового стиля:"));
  // The name goes in as the suggestion and comes back as the user's entry; on cancel it is left
  // unchanged and false is returned.
  auto ask = [this, &caption, &prompt](std::string& name) {
    bool ok = false;
    QInputDialog dialog(this);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString::fromStdString(name));
    // QInputDialog has no length setting of its own, so its inner line edit is looked up and
    // limited to 400 characters.
    if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(400);
    PlaceOnScreenWhenShown(&dialog);
    ok = dialog.exec() == QDialog::Accepted;
    if (ok) name = UStrToUtf8(dialog.textValue());
    return ok;
  };
  // When no style was created the list and the shown state are still right, so nothing is
  // refreshed.
  if (!editing_.CreateStyle(ask)) return;
  FillStyles();
  ShowStyleState();
}

void TConnPropForm::ComboBox3Change() {
  UpdateLayerComboButton(ComboBox3, B_CurrentLayer, connection_->Parent);
}

void TConnPropForm::B_CurrentLayerClick() {
  SelectCurrentLayerInCombo(ComboBox3, B_CurrentLayer, connection_->Parent);
}

void TConnPropForm::DrawGrid1SelectCell(int row) {
  // Row -1 arrives when the selection is cleared; it turns the button off and empties the message
  // field.
  const bool valid = row >= 0 && row < static_cast<int>(editing_.Ends.size());
  B_ShowBlock->setEnabled(valid);
  if (!valid) {
    PaintBox2->clear();
    return;
  }
  const TConnPropEnd& end = editing_.Ends[size_t(row)];
  PaintBox2->setText(QString::fromStdString(end.Message));
  const QIcon icon = ConnPropImage(ConnPropStatusImage(end.Status));
  PaintBox2->setToolTip(QString::fromStdString(end.Message));
  if (!icon.isNull()) PaintBox2->setPixmap(icon.pixmap(16, 16));
}

void TConnPropForm::B_ShowBlockClick() {
  const int row = DrawGrid1->currentRow();
  if (row < 0 || row >= static_cast<int>(editing_.Ends.size())) return;
  // The object to show is left in editing_.ShowRequest and the dialog closes with kIdYes, which
  // tells the caller this apart from OK. Apply is not called on this path, so changes made in the
  // dialog are not written.
  editing_.ShowRequest = editing_.Ends[size_t(row)].ObjectRef;
  done(kIdYes);
}

void TConnPropForm::Label6DblClick() {
  // Shows the runtime number, the object's address in memory and the Id, which helps to tell one
  // connection from another.
  const QString text = QStringLiteral("Внутренний номер связи: %1 (%2)\nВнешний номер связи: %3")
                           .arg(static_cast<int32_t>(connection_->RuntimeId))
                           .arg(QString::asprintf("%p", static_cast<void*>(connection_)))
                           .arg(static_cast<int32_t>(connection_->Id));
  ShowMessageBoxUStr(text, u"Информация", kMbIconInformation);
}

void TConnPropForm::Button2Click() {
  // The check boxes, except the link box, have no handlers, so their states are collected here,
  // and everything must be in editing_ before Apply is called.
  ReadControls();
  editing_.Disabled = CB_Disabled->isChecked();
  editing_.AllowMove = CB_AllowMove->isChecked();
  editing_.Hidden = CB_HideConnection->isChecked();
  editing_.LinkChecked = CB_LinkToStyle->isChecked();
  TMacroBlock* parent = connection_->Parent;
  const int position = ComboBox3->currentIndex();
  // The combo row is used as the index of a layer in the current configuration. With 3 layers, row
  // 2 gives the id of the third; row -1, a missing parent or a missing configuration gives -1.
  editing_.LayerId = parent && position >= 0 && parent->HasCurrentConfiguration() &&
                             position < parent->LayerCount()
                         ? parent->ConfigLayerId(position)
                         : -1;
  const std::u16string caption = windowTitle().toStdU16String();
  // Asks whether the linked style should change along with the connection; any answer but Yes
  // counts as no.
  auto ask = [&caption](const std::string& name) {
    const char* const placeholders[] = {"%NAME", name.c_str(), nullptr};
    return MessageBoxByKeyFmtCaption(
               kMbYesNo | kMbIconWarning, "ChangeStyleForConn",
               u"Внешний вид связи изменен. Изменить таким же образом параметры связанного "
               u"стиля \"%NAME\" и всех связей и шин, привязанных к этому стилю?",
               caption.c_str(), placeholders) == kIdYes;
  };
  auto store = [this](TPlainConnection& conn) {
    // The frame needs a set to write into, so one is made for a connection that has none. If it is
    // still empty after storing it is dropped again, so having no parameters is represented by
    // null.
    if (!conn.ExtParams) conn.ExtParams = std::make_unique<TConnectionExternalParams>();
    ConnExtParamFrame1->StoreParams(*conn.ExtParams, false);
    if (conn.ExtParams->Empty()) conn.ExtParams.reset();
    // The page is fetched again and tested, because it may have been removed since the constructor
    // created the frame.
    if (Fr_ClassListEdit1 && ClassListPage())
      ClassListPage()->StoreClasses(Fr_ClassListEdit1, conn.Classes);
    ConnUserText_Frame1->StoreToConnection(conn);
  };
  // Both callbacks refer to locals and widgets of this dialog, so they are good only during this
  // call. The dialog closes after it, while the frames can still be read.
  editing_.Apply(ask, store);
  done(kIdOk);
}

void TConnPropForm::Button5Click() {
  // The help topic follows the open page, identified by its object name, for example Tab_Text;
  // without a current page the name is empty.
  const std::string page =
      PageControl1->currentWidget() ? PageControl1->currentWidget()->objectName().toStdString()
                                    : std::string();
  const bool hadFocus = Button5->hasFocus();
  OpenHelpTopic(HelpTopicFile.GetUnicode(), ConnPropHelpTopic(page), 0);
  // The focus moves on only if it was on the help button; when help is opened by key from another
  // control, that control keeps it.
  if (hadFocus) Button1->setFocus();
}

void TConnPropForm::keyPressEvent(QKeyEvent* event) {
  // A key taken as the help key goes no further. The rest reach QDialog, which handles Enter and
  // Escape.
  if (HandleFormHelpKey(event, Button5->isVisible(), [this] { Button5Click(); })) return;
  QDialog::keyPressEvent(event);
}

bool TConnPropForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label6 && event->type() == QEvent::MouseButtonDblClick) {
    Label6DblClick();
    return true;
  }
  // The resize event is not consumed: the columns are adjusted and the event then goes on to the
  // grid as usual.
  if (DrawGrid1 && watched == DrawGrid1->viewport() && event->type() == QEvent::Resize) SizeEndColumns();
  return QDialog::eventFilter(watched, event);
}

void TConnPropForm::PaintPreview() {
  // Starts from editing_.Controls, which supplies the colour and the arrow and dot sizes.
  QPainter p(PaintBox1);
  // The line type and width as the controls show them now.
  TConnPreviewLook look = editing_.Controls;
  look.PenStyleItem = ComboBox1->currentIndex();
  look.Width = Edit5->value();
  PaintConnAppearancePreview(p, PaintBox1->width(), PaintBox1->height(), look);
}
