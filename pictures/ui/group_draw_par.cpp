#include "pictures/ui/group_draw_par.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "foundation/double_text.h"
#include "foundation/help_topics.h"
#include "foundation/line_style_codes.h"
#include "foundation/shell_services.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/typed_combo_text.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/graph_container.h"
#include "pictures/ui/def_draw_param.h"
#include "pictures/item_dialog_rules.h"
#include "foundation/ui/edit_up_down.h"
#include "pictures/ui/line_style_combo.h"
#include "pictures/ui/picture_form_hooks.h"
#include "platform/ui/form_conventions.h"

namespace {

QCheckBox* GroupParBox(QWidget* owner, const char* name, const char* text) {
  return Named(new QCheckBox(QString::fromUtf8(text), owner), name);
}

QComboBox* GroupParOnOff(QWidget* owner, const char* name) {
  auto* combo = Named(new QComboBox(owner), name);
  combo->addItems({QStringLiteral("Вкл."), QStringLiteral("Выкл.")});
  return combo;
}

}  // namespace

TGroupDrawPar::TGroupDrawPar(QWidget* owner, const TPicEditDrawDefaults& editor,
                             TGraphContainer* picture)
    : TPictureDialog(owner, "GroupDrawPar", "Установить параметры", "m_GroupDrawParams"), picture_(picture), defaultCharset_(editor.DefaultFont.Charset) {
  PageControl1 = MakePages();
  Tab_General = AddPage(PageControl1, "Tab_General", "Общие");
  Tab_Special = AddPage(PageControl1, "Tab_Special", "Специальные");

  auto* font = Named(new QGroupBox(QStringLiteral(" Шрифт "), Tab_General), "GB_Font");
  CB_Font = GroupParBox(font, "CB_Font", "Шрифт");
  ComboBox3 = Named(new QComboBox(font), "ComboBox3");
  KeepTypedComboText(ComboBox3);
  CB_Height = GroupParBox(font, "CB_Height", "Высота");
  Edit2 = Named(new QLineEdit(font), "Edit2");
  UpDown1 = Named(new QSpinBox(font), "UpDown1");
  UpDown1->setRange(1, 100);
  L_pixels = Named(new QLabel(QStringLiteral("точек"), font), "L_pixels");
  CB_FontColor = GroupParBox(font, "CB_FontColor", "Цвет");
  BitBtn3 = Named(new QPushButton(font), "BitBtn3");
  CB_Bold = GroupParBox(font, "CB_Bold", "Жирность");
  CB_OnOff = GroupParOnOff(font, "CB_OnOff");
  CB_Italic = GroupParBox(font, "CB_Italic", "Курсив");
  ComboBox5 = GroupParOnOff(font, "ComboBox5");
  CB_Underline = GroupParBox(font, "CB_Underline", "Подчеркнутость");
  ComboBox6 = GroupParOnOff(font, "ComboBox6");
  CB_StrikeOut = GroupParBox(font, "CB_StrikeOut", "Зачеркнутость");
  ComboBox7 = GroupParOnOff(font, "ComboBox7");
  B_SelectFont = Named(new QPushButton(QStringLiteral("Выбрать"), font), "B_SelectFont");
  auto* fontLayout = new QGridLayout(font);
  fontLayout->addWidget(CB_Font, 0, 0);
  fontLayout->addWidget(ComboBox3, 0, 1, 1, 3);
  fontLayout->addWidget(CB_Height, 1, 0);
  fontLayout->addWidget(Edit2, 1, 1);
  fontLayout->addWidget(UpDown1, 1, 2);
  fontLayout->addWidget(L_pixels, 1, 3);
  fontLayout->addWidget(CB_FontColor, 2, 0);
  fontLayout->addWidget(BitBtn3, 2, 1);
  fontLayout->addWidget(CB_Bold, 3, 0);
  fontLayout->addWidget(CB_OnOff, 3, 1);
  fontLayout->addWidget(CB_Italic, 4, 0);
  fontLayout->addWidget(ComboBox5, 4, 1);
  fontLayout->addWidget(CB_Underline, 5, 0);
  fontLayout->addWidget(ComboBox6, 5, 1);
  fontLayout->addWidget(CB_StrikeOut, 6, 0);
  fontLayout->addWidget(ComboBox7, 6, 1);
  fontLayout->addWidget(B_SelectFont, 7, 0);

  auto* line = Named(new QGroupBox(QStringLiteral(" Линия "), Tab_General), "GB_Line");
  CB_LineStyle = GroupParBox(line, "CB_LineStyle", "Тип");
  ComboBox1 = Named(new QComboBox(line), "ComboBox1");
  FillLineStyleCombo(ComboBox1, 6);
  CB_Thickness = GroupParBox(line, "CB_Thickness", "Толщина");
  Edit1 = Named(new QLineEdit(line), "Edit1");
  UpDown2 = Named(new QSpinBox(line), "UpDown2");
  UpDown2->setRange(0, 100);
  CB_LineColor = GroupParBox(line, "CB_LineColor", "Цвет");
  BitBtn1 = Named(new QPushButton(line), "BitBtn1");
  auto* lineLayout = new QGridLayout(line);
  lineLayout->addWidget(CB_LineStyle, 0, 0);
  lineLayout->addWidget(ComboBox1, 0, 1, 1, 2);
  lineLayout->addWidget(CB_Thickness, 1, 0);
  lineLayout->addWidget(Edit1, 1, 1);
  lineLayout->addWidget(UpDown2, 1, 2);
  lineLayout->addWidget(CB_LineColor, 2, 0);
  lineLayout->addWidget(BitBtn1, 2, 1);

  auto* fill = Named(new QGroupBox(QStringLiteral(" Заполнение "), Tab_General), "GB_Fill");
  CB_FillType = GroupParBox(fill, "CB_FillType", "Тип");
  CB_FillOnOff = Named(new QComboBox(fill), "CB_FillOnOff");
  CB_FillOnOff->addItems({QStringLiteral("Сплошное"), QStringLiteral("Нет")});
  CB_FillColor = GroupParBox(fill, "CB_FillColor", "Цвет");
  BitBtn2 = Named(new QPushButton(fill), "BitBtn2");
  auto* fillLayout = new QGridLayout(fill);
  fillLayout->addWidget(CB_FillType, 0, 0);
  fillLayout->addWidget(CB_FillOnOff, 0, 1);
  fillLayout->addWidget(CB_FillColor, 1, 0);
  fillLayout->addWidget(BitBtn2, 1, 1);

  auto* general = new QGridLayout(Tab_General);
  general->addWidget(font, 0, 0, 2, 1);
  general->addWidget(line, 0, 1);
  general->addWidget(fill, 1, 1);

  CB_DisableLineScaling = GroupParBox(Tab_Special, "CB_DisableLineScaling",
                                      "Запретить масштабирование толщины линий");
  CB_EnableLineScaling = GroupParBox(Tab_Special, "CB_EnableLineScaling",
                                     "Разрешить масштабирование толщины линий");
  CB_RemoveArrows =
      GroupParBox(Tab_Special, "CB_RemoveArrows", "Убрать стрелки на концах линий");
  auto* special = new QVBoxLayout(Tab_Special);
  special->addWidget(CB_DisableLineScaling);
  special->addWidget(CB_EnableLineScaling);
  special->addWidget(CB_RemoveArrows);
  special->addStretch();

  ColorDialog1 = Named(new QColorDialog(this), "ColorDialog1");
  Button2->setText(QStringLiteral("ОК"));  // written with Cyrillic letters
  QBoxLayout* buttons = ButtonRow();
  auto* form = new QVBoxLayout(this);
  form->addWidget(PageControl1);
  form->addLayout(buttons);

  LinkEditUpDown(Edit2, UpDown1);
  LinkEditUpDown(Edit1, UpDown2);
  for (QCheckBox* box : {CB_Font, CB_Height, CB_FontColor, CB_Bold, CB_Italic, CB_Underline,
                         CB_StrikeOut, CB_LineStyle, CB_Thickness, CB_LineColor, CB_FillType,
                         CB_RemoveArrows})
    connect(box, &QCheckBox::clicked, this, [this] { CB_FontClick(); });
  connect(CB_FillColor, &QCheckBox::clicked, this, [this] { CB_FillColorClick(); });
  connect(CB_DisableLineScaling, &QCheckBox::clicked, this,
          [this] { CB_DisableLineScalingClick(); });
  connect(CB_EnableLineScaling, &QCheckBox::clicked, this,
          [this] { CB_EnableLineScalingClick(); });
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  connect(UpDown2, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Edit1Exit(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(B_SelectFont, &QPushButton::clicked, this, [this] { B_SelectFontClick(); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  for (QComboBox* twin : {ComboBox5, ComboBox6, ComboBox7}) {
    twin->clear();
    for (int i = 0; i < CB_OnOff->count(); ++i) twin->addItem(CB_OnOff->itemText(i));
  }

  const TFontParams& defaultFont = editor.DefaultFont;
  ComboBox3->setEditText(defaultFont.Name);
  UpDown1->setValue(static_cast<int16_t>(-defaultFont.Height));
  Edit2->setText(QString::number(UpDown1->value()));
  FontColor = defaultFont.Color;
  CB_OnOff->setCurrentIndex((defaultFont.Style & fsBold) ? 0 : 1);
  ComboBox5->setCurrentIndex((defaultFont.Style & fsItalic) ? 0 : 1);
  ComboBox6->setCurrentIndex((defaultFont.Style & fsUnderline) ? 0 : 1);
  ComboBox7->setCurrentIndex((defaultFont.Style & fsStrikeOut) ? 0 : 1);
  ComboBox1->setCurrentIndex(LineStyleToPenStyleEx(editor.DefaultPen.Style, true));
  {
    // The default width is shown, not entered: the thickness rule (a wide
    // line is solid) waits for the user's own change.
    const QSignalBlocker quiet(UpDown2);
    UpDown2->setValue(editor.DefaultPen.Width);
  }
  Edit1->setText(QString::number(UpDown2->value()));
  LineColor = editor.DefaultPen.Color;
  CB_FillOnOff->setCurrentIndex(editor.DefaultBrush.NoFill == 0 ? 0 : 1);
  FillColor = editor.DefaultBrush.Color;
  SetColorButtonGlyph(BitBtn3, 30, 12, FontColor);
  SetColorButtonGlyph(BitBtn1, 30, 12, LineColor);
  SetColorButtonGlyph(BitBtn2, 30, 12, FillColor);
  Font = defaultFont;
  const QString text = ComboBox3->currentText();
  QStringList families = QFontDatabase::families();
  families.sort(Qt::CaseInsensitive);
  ComboBox3->addItems(families);
  ComboBox3->setEditText(text);
  PageControl1->setCurrentWidget(Tab_General);
  CB_FontClick();
}

void TGroupDrawPar::CB_FontClick() {
  const std::pair<QCheckBox*, QList<QWidget*>> pairs[] = {
      {CB_Font, {ComboBox3}},          {CB_Height, {Edit2, UpDown1}},
      {CB_FontColor, {BitBtn3}},       {CB_Bold, {CB_OnOff}},
      {CB_Italic, {ComboBox5}},        {CB_Underline, {ComboBox6}},
      {CB_StrikeOut, {ComboBox7}},     {CB_LineStyle, {ComboBox1}},
      {CB_Thickness, {Edit1, UpDown2}}, {CB_LineColor, {BitBtn1}},
      {CB_FillType, {CB_FillOnOff}},   {CB_FillColor, {BitBtn2}},
  };
  bool any = false;
  for (const auto& [box, controls] : pairs) {
    for (QWidget* control : controls) control->setEnabled(box->isChecked());
    any = any || box->isChecked();
  }
  for (QCheckBox* box : {CB_DisableLineScaling, CB_EnableLineScaling, CB_RemoveArrows})
    any = any || box->isChecked();
  Button2->setEnabled(any);
}

void TGroupDrawPar::CB_FillColorClick() {
  if (CB_FillColor->isChecked()) {
    CB_FillType->setChecked(true);
    CB_FillOnOff->setCurrentIndex(0);
  }
  CB_FontClick();
}

void TGroupDrawPar::CB_DisableLineScalingClick() {
  if (CB_DisableLineScaling->isChecked()) CB_EnableLineScaling->setChecked(false);
  CB_FontClick();
}

void TGroupDrawPar::CB_EnableLineScalingClick() {
  if (CB_EnableLineScaling->isChecked()) CB_DisableLineScaling->setChecked(false);
  CB_FontClick();
}

void TGroupDrawPar::ComboBox1Change() {
  if (ComboBox1->currentIndex() != 0) Edit1->setText(QStringLiteral("1"));
}

void TGroupDrawPar::Edit1Exit() {
  QString text = FilterNumericTextW(Edit1->text(), false, false);
  if (DialogTextToInt(text) < 0) text = QStringLiteral("0");
  if (text != Edit1->text()) Edit1->setText(text);
  if (DialogTextToInt(text) >= 2) {
    ComboBox1->setCurrentIndex(0);
    CB_LineStyle->setChecked(true);
    CB_FontClick();
  }
}

void TGroupDrawPar::BitBtn1Click() { ExecColorDialogForButton(ColorDialog1, BitBtn1, LineColor); }
void TGroupDrawPar::BitBtn2Click() { ExecColorDialogForButton(ColorDialog1, BitBtn2, FillColor); }
void TGroupDrawPar::BitBtn3Click() { ExecColorDialogForButton(ColorDialog1, BitBtn3, FontColor); }

void TGroupDrawPar::B_SelectFontClick() {
  Font.Name = ComboBox3->currentText();
  Font.Charset = defaultCharset_;
  Font.Color = FontColor;
  Font.Height = -SyncUpDownFromEdit(Edit2, UpDown1);
  Font.Size = 0;
  Font.Style = static_cast<uint8_t>((CB_OnOff->currentIndex() == 0 ? fsBold : 0) |
                                    (ComboBox5->currentIndex() == 0 ? fsItalic : 0) |
                                    (ComboBox6->currentIndex() == 0 ? fsUnderline : 0) |
                                    (ComboBox7->currentIndex() == 0 ? fsStrikeOut : 0));
  PictureFormHooks().ExecuteFontDialog(this, Font);
  CB_OnOff->setCurrentIndex((Font.Style & fsBold) ? 0 : 1);
  ComboBox5->setCurrentIndex((Font.Style & fsItalic) ? 0 : 1);
  ComboBox6->setCurrentIndex((Font.Style & fsUnderline) ? 0 : 1);
  ComboBox7->setCurrentIndex((Font.Style & fsStrikeOut) ? 0 : 1);
  ComboBox3->setEditText(Font.Name);
  FontColor = Font.Color;
  UpDown1->setValue(-Font.Height);
  SetColorButtonGlyph(BitBtn3, 30, 12, FontColor);
}

TGroupDrawChoice TGroupDrawPar::Choice() const {
  TGroupDrawChoice choice;
  if (CB_Font->isChecked()) choice.FontName = ComboBox3->currentText().toStdString();
  if (CB_Height->isChecked()) choice.FontHeight = -UpDown1->value();
  if (CB_FontColor->isChecked()) choice.FontColor = FontColor;
  if (CB_Bold->isChecked()) choice.Bold = CB_OnOff->currentIndex() == 0;
  if (CB_Italic->isChecked()) choice.Italic = ComboBox5->currentIndex() == 0;
  if (CB_Underline->isChecked()) choice.Underline = ComboBox6->currentIndex() == 0;
  if (CB_StrikeOut->isChecked()) choice.StrikeOut = ComboBox7->currentIndex() == 0;
  if (CB_LineStyle->isChecked())
    choice.LineStyle = static_cast<uint8_t>(LineStyleToPenStyle(ComboBox1->currentIndex()));
  if (CB_Thickness->isChecked()) choice.LineWidth = UpDown2->value();
  if (CB_LineColor->isChecked()) choice.LineColor = LineColor;
  if (CB_FillType->isChecked())
    choice.FillStyle = static_cast<uint8_t>(CB_FillOnOff->currentIndex() == 0 ? 0 : 1);
  if (CB_FillColor->isChecked()) choice.FillColor = FillColor;
  if (CB_DisableLineScaling->isChecked()) choice.LineScaling = false;
  if (CB_EnableLineScaling->isChecked()) choice.LineScaling = true;
  choice.RemoveArrows = CB_RemoveArrows->isChecked();
  return choice;
}

void TGroupDrawPar::Button2Click() {
  SyncUpDownFromEdit(Edit1, UpDown2);
  SyncUpDownFromEdit(Edit2, UpDown1);
  ApplyGroupDrawParams(picture_, Choice());
}



bool ShowGroupDrawParDialog(QWidget* owner, const TPicEditDrawDefaults& defaults,
                            TGraphContainer* picture) {
  auto dialog = std::make_unique<TGroupDrawPar>(owner, defaults, picture);
  return ShowModalForm(dialog.get()) == 1;
}
