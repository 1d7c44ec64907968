/*
 * Edits the default line, fill and font on copies and writes them to the editor's record only in
 * Button2Click. The constructor builds the widgets, connects them and then fills them from the
 * record; it calls the two check box handlers itself at the end, because ticking a box in code
 * does not emit clicked. Line style and width limit each other: a style other than the first sets
 * the width to 1, and a width above 1 brings back the first style. Edit5 holds the width that gets
 * stored, and LinkEditUpDown keeps UpDown1 in step with it.
 */
#include "pictures/ui/def_draw_param.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

#include "foundation/double_text.h"
#include "foundation/help_topics.h"
#include "foundation/line_style_codes.h"
#include "foundation/shell_services.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/item_dialog_rules.h"
#include "foundation/ui/edit_up_down.h"
#include "pictures/ui/line_style_combo.h"
#include "pictures/ui/picture_form_hooks.h"
#include "platform/ui/form_conventions.h"

TDefDrawParam::TDefDrawParam(QWidget* owner, TPicEditDrawDefaults& editor)
    : TPictureDialog(owner, "DefDrawParam", "По умолчанию", "m_DefDrawPar"), editor_(editor) {
  auto* line = Named(new QGroupBox(QStringLiteral(" Линия "), this), "GB_Line");
  CB_Line = Named(new QCheckBox(QStringLiteral("Линия:"), line), "CB_Line");
  L_LineType = Named(new QLabel(QStringLiteral("Тип линии"), line), "L_LineType");
  ComboBox1 = Named(new QComboBox(line), "ComboBox1");
  // The list stops at style 4; style 5 means no line and is expressed by CB_Line instead.
  FillLineStyleCombo(ComboBox1, 5);
  L_LineWidth = Named(new QLabel(QStringLiteral("Толщина"), line), "L_LineWidth");
  Edit5 = Named(new QLineEdit(line), "Edit5");
  UpDown1 = Named(new QSpinBox(line), "UpDown1");
  // Without a range of its own the spin box would stop at Qt's default maximum of 99 and show a
  // width of 150 as 99.
  UpDown1->setRange(0, 1000);
  L_LineColor = Named(new QLabel(QStringLiteral("Цвет"), line), "L_LineColor");
  BitBtn1 = Named(new QPushButton(line), "BitBtn1");
  CB_LineScale = Named(new QCheckBox(QStringLiteral("Масштабировать"), line), "CB_LineScale");
  auto* lineLayout = new QGridLayout(line);
  lineLayout->addWidget(CB_Line, 0, 0, 1, 3);
  lineLayout->addWidget(L_LineType, 1, 0);
  lineLayout->addWidget(ComboBox1, 1, 1, 1, 2);
  lineLayout->addWidget(L_LineWidth, 2, 0);
  lineLayout->addWidget(Edit5, 2, 1);
  lineLayout->addWidget(UpDown1, 2, 2);
  lineLayout->addWidget(L_LineColor, 3, 0);
  lineLayout->addWidget(BitBtn1, 3, 1, 1, 2);
  lineLayout->addWidget(CB_LineScale, 4, 0, 1, 3);

  auto* fill = Named(new QGroupBox(QStringLiteral(" Заполнение "), this), "GB_Fill");
  CB_Fill = Named(new QCheckBox(QStringLiteral("Заполнение:"), fill), "CB_Fill");
  L_FillColor = Named(new QLabel(QStringLiteral("Цвет"), fill), "L_FillColor");
  BitBtn2 = Named(new QPushButton(fill), "BitBtn2");
  auto* fillLayout = new QGridLayout(fill);
  fillLayout->addWidget(CB_Fill, 0, 0, 1, 2);
  fillLayout->addWidget(L_FillColor, 1, 0);
  fillLayout->addWidget(BitBtn2, 1, 1);

  auto* font = Named(new QGroupBox(QStringLiteral(" Шрифт "), this), "GB_Font");
  Label3 = Named(new QLabel(font), "Label3");
  L_FontColor = Named(new QLabel(QStringLiteral("Цвет"), font), "L_FontColor");
  BitBtn3 = Named(new QPushButton(font), "BitBtn3");
  B_ChangeFont = Named(new QPushButton(QStringLiteral("Изменить"), font), "B_ChangeFont");
  auto* fontLayout = new QGridLayout(font);
  fontLayout->addWidget(Label3, 0, 0, 1, 2);
  fontLayout->addWidget(L_FontColor, 1, 0);
  fontLayout->addWidget(BitBtn3, 1, 1);
  fontLayout->addWidget(B_ChangeFont, 2, 0, 1, 2);

  ColorDialog1 = Named(new QColorDialog(this), "ColorDialog1");
  QBoxLayout* buttons = ButtonRow();
  auto* form = new QGridLayout(this);
  form->addWidget(line, 0, 0, 2, 1);
  form->addWidget(fill, 0, 1);
  form->addWidget(font, 1, 1);
  form->addLayout(buttons, 2, 0, 1, 2);

  // Linked before the handlers below are connected, since Qt calls slots in the order of
  // connection: an arrow click first writes the new number into Edit5, and only then does
  // Edit5Exit read it from there.
  LinkEditUpDown(Edit5, UpDown1);
  connect(CB_Line, &QCheckBox::clicked, this, [this] { CB_LineClick(); });
  connect(CB_Fill, &QCheckBox::clicked, this, [this] { CB_FillClick(); });
  // The activated signal comes only from the user's choice, so the setCurrentIndex in Edit5Exit
  // does not lead back to ComboBox1Change.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
  connect(Edit5, &QLineEdit::textChanged, this, [this] { Edit5Change(); });
  connect(Edit5, &QLineEdit::editingFinished, this, [this] { Edit5Exit(); });
  connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Edit5Exit(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(B_ChangeFont, &QPushButton::clicked, this, [this] { B_ChangeFontClick(); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);

  const TPenParams& pen = editor.DefaultPen;
  CB_Line->setChecked(pen.Style != 5);
  CB_LineScale->setChecked(pen.ScaleWidth);
  ComboBox1->setCurrentIndex(LineStyleToPenStyleEx(pen.Style, false));
  {
    // As shown, the default style stays: only the user's own change of the
    // width makes a wide line solid.
    const QSignalBlocker quiet(UpDown1);
    UpDown1->setValue(pen.Width);
  }
  // Taken from the spin box, so the text shows the width already clamped to 0..1000, for example
  // 1500 as 1000. Its textChanged reaches only Edit5Change and the silent sync of the spin box,
  // not Edit5Exit, so the style is left alone.
  Edit5->setText(QString::number(UpDown1->value()));
  LineColor = pen.Color;
  SetColorButtonGlyph(BitBtn1, 30, 12, LineColor);
  CB_Fill->setChecked(editor.DefaultBrush.NoFill != 1);
  FillColor = editor.DefaultBrush.Color;
  SetColorButtonGlyph(BitBtn2, 30, 12, FillColor);
  Font = editor.DefaultFont;
  Label3->setText(Font.Name);
  SetColorButtonGlyph(BitBtn3, 30, 12, Font.Color);
  CB_LineClick();
  CB_FillClick();
}

void TDefDrawParam::CB_LineClick() {
  const bool line = CB_Line->isChecked();
  for (QWidget* control :
       {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(Edit5),
        static_cast<QWidget*>(UpDown1), static_cast<QWidget*>(BitBtn1),
        static_cast<QWidget*>(L_LineType), static_cast<QWidget*>(L_LineWidth),
        static_cast<QWidget*>(L_LineColor)})
    control->setEnabled(line);
  // The scaling box depends on the width as well as on the line, so its state is worked out there
  // and not in the loop.
  Edit5Change();
}

void TDefDrawParam::CB_FillClick() {
  BitBtn2->setEnabled(CB_Fill->isChecked());
  L_FillColor->setEnabled(CB_Fill->isChecked());
}

void TDefDrawParam::Edit5Change() {
  // With width 0 the box is greyed but keeps its tick, and Button2Click stores that tick all the
  // same.
  CB_LineScale->setEnabled(CB_Line->isChecked() && DialogTextToInt(Edit5->text()) > 0);
}

void TDefDrawParam::ComboBox1Change() {
  // Choosing index 2 while the width is 4 puts "1" into the field; going back to index 0 leaves
  // the width as it is.
  if (ComboBox1->currentIndex() != 0) Edit5->setText(QStringLiteral("1"));
}

// Runs when typing ends, after each arrow step and once more before OK, so it must give the same
// result when repeated.
void TDefDrawParam::Edit5Exit() {
  QString text = FilterNumericTextW(Edit5->text(), false, false);
  if (DialogTextToInt(text) < 0) text = QStringLiteral("1");
  if (text != Edit5->text()) Edit5->setText(text);
  // The other half of the rule in ComboBox1Change: width 3 with style 2 falls back to style 0,
  // while widths 0 and 1 keep the style.
  if (DialogTextToInt(text) > 1) ComboBox1->setCurrentIndex(0);
}

void TDefDrawParam::BitBtn1Click() { ExecColorDialogForButton(ColorDialog1, BitBtn1, LineColor); }
void TDefDrawParam::BitBtn2Click() { ExecColorDialogForButton(ColorDialog1, BitBtn2, FillColor); }

void TDefDrawParam::BitBtn3Click() {
  // The colour dialog works on a local value, so the font keeps its colour unless the call reports
  // a new one.
  uint32_t color = Font.Color;
  if (ExecColorDialogForButton(ColorDialog1, BitBtn3, color)) Font.Color = color;
}

void TDefDrawParam::B_ChangeFontClick() {
  // The hook edits the dialog's own Font in place. The glyph is redrawn along with the name
  // because the font's colour may have changed too.
  PictureFormHooks().ExecuteFontDialog(this, Font);
  SetColorButtonGlyph(BitBtn3, 30, 12, Font.Color);
  Label3->setText(Font.Name);
}

void TDefDrawParam::Button2Click() {
  // OK may arrive while the field has not yet reported the end of editing, so the width and style
  // rule is applied once more before anything is read.
  Edit5Exit();
  TPenParams& pen = editor_.DefaultPen;
  pen.Width = DialogTextToInt(Edit5->text());
  pen.Color = LineColor;
  // An unticked line stores 5 whatever the combo shows, which the constructor reads back as an
  // unticked CB_Line; the chosen style is not kept.
  pen.Style = static_cast<uint8_t>(
      CB_Line->isChecked() ? LineStyleToPenStyle(ComboBox1->currentIndex()) : 5);
  pen.ScaleWidth = CB_LineScale->isChecked();
  // Stored even when there is no fill, so the colour is still there when the fill is switched on
  // again.
  editor_.DefaultBrush.Color = FillColor;
  editor_.DefaultBrush.NoFill = CB_Fill->isChecked() ? 0 : 1;
  TFontParams& font = editor_.DefaultFont;
  font.Name = Font.Name;
  font.Height = Font.Height;
  font.Color = Font.Color;
  font.Charset = Font.Charset;
  font.Style = Font.Style;
}



bool ShowDefDrawParamDialog(QWidget* owner, TPicEditDrawDefaults& defaults) {
  auto dialog = std::make_unique<TDefDrawParam>(owner, defaults);
  // The dialog keeps a reference to the defaults, so they must outlive this call. Any modal result
  // other than 1 gives false.
  return ShowModalForm(dialog.get()) == 1;
}
