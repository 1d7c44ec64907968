/*
 * Lets the user pick a typeface, size, styles and optional colour while a sample label redraws on
 * each change. ExecuteExtendedFontDialog loads the caller's font into SampleFont, runs the form
 * modally and writes SampleFont back on OK. The handlers copy a control's new value into
 * SampleFont and call ShowSampleFont, so SampleFont, not the controls, holds the result. Updating
 * is shared by all of this: while it is true, the typeface, size, unit and style handlers return
 * at once, so code can set controls without being answered by their signals. HideColor has to come
 * before LoadFont, which chooses the sample's colour by it.
 */
#include "shell/ui/extended_font_dialog_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <cstdlib>

#include "foundation/color_refs.h"
#include "foundation/font_heights.h"
#include "foundation/font_options.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"

namespace {

// Holds the flag true for one scope and then puts back the value it found, not plain false, so a
// nested guard does not release the outer one early.
class TExtendedFontUpdating {
 public:
  explicit TExtendedFontUpdating(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~TExtendedFontUpdating() { flag_ = saved_; }

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

// Updating starts true and is cleared on the last line, so the connected handlers that test it do
// nothing while the form is still being built.
TExtendedFontDialogForm::TExtendedFontDialogForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TExtendedFontDialogForm"));
  setWindowTitle(QStringLiteral("Шрифт"));
  CentreOnScreenWhenShown(this);
  setFont(FormFont());
  setFixedSize(347, 320);

  L_Font = Named(new QLabel(QStringLiteral("Шрифт:"), this), "L_Font");
  L_Font->setGeometry(8, 6, 190, 16);
  E_Typeface = Named(new QLineEdit(this), "E_Typeface");
  E_Typeface->setGeometry(8, 24, 190, 21);
  LB_Typefaces = Named(new QListWidget(this), "LB_Typefaces");
  LB_Typefaces->setGeometry(8, 48, 190, 150);
  L_Size = Named(new QLabel(QStringLiteral("Размер:"), this), "L_Size");
  L_Size->setGeometry(208, 6, 130, 16);
  CB_SizeUnits = Named(new QComboBox(this), "CB_SizeUnits");
  CB_SizeUnits->addItems({QStringLiteral("в точках"), QStringLiteral("в пунктах")});
  CB_SizeUnits->setGeometry(208, 24, 131, 21);
  E_Size = Named(new QSpinBox(this), "E_Size");
  // The box holds only the magnitude; the sign is kept apart in SizeSign.
  E_Size->setRange(0, 9999);
  E_Size->setGeometry(208, 50, 70, 21);
  CB_Bold = Named(new QCheckBox(QStringLiteral("Полужирный"), this), "CB_Bold");
  CB_Bold->setGeometry(208, 80, 131, 18);
  CB_Italic = Named(new QCheckBox(QStringLiteral("Курсив"), this), "CB_Italic");
  CB_Italic->setGeometry(208, 100, 131, 18);
  CB_Underlined = Named(new QCheckBox(QStringLiteral("Подчеркнутый"), this), "CB_Underlined");
  CB_Underlined->setGeometry(208, 120, 131, 18);
  CB_StrikeOut = Named(new QCheckBox(QStringLiteral("Зачеркнутый"), this), "CB_StrikeOut");
  CB_StrikeOut->setGeometry(208, 140, 131, 18);
  L_Color = Named(new QLabel(QStringLiteral("Цвет"), this), "L_Color");
  L_Color->setGeometry(208, 166, 60, 16);
  BitBtn_Color = Named(new QPushButton(this), "BitBtn_Color");
  BitBtn_Color->setGeometry(208, 184, 60, 22);
  GB_Sample = Named(new QGroupBox(QStringLiteral(" Образец "), this), "GB_Sample");
  GB_Sample->setGeometry(8, 210, 331, 70);
  Sample = Named(new QLabel(GB_Sample), "Sample");
  Sample->setGeometry(8, 18, 315, 46);
  Sample->setAlignment(Qt::AlignCenter);
  // A label does not paint its Window colour by itself; without this SetSampleBackground would
  // have no visible effect.
  Sample->setAutoFillBackground(true);
  Button2 = Named(new QPushButton(GeneralWord(gwOKButton), this), "Button2");
  Button2->setGeometry(176, 288, 75, 25);
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(GeneralWord(gwCancelButton), this), "Button1");
  Button1->setGeometry(264, 288, 75, 25);
  ColorDialog1 = Named(new QColorDialog(this), "ColorDialog1");
  ColorDialog1->setOption(QColorDialog::DontUseNativeDialog, true);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, nullptr, Button1);
  ApplyFormFonts(this, true);
  SampleText = QString::fromStdString(
      InterfaceText(holder, QStringLiteral("SampleText"), kTextMessage, u"АБВГ абвг 1234"));
  Sample->setText(SampleText);
  // Until a caller gives its own background, the sample blends with the group box around it.
  SetSampleBackground(QColorToColorRef(GB_Sample->palette().color(QPalette::Window)));

  QStringList families = QFontDatabase::families();
  families.sort();
  LB_Typefaces->addItems(families);

  connect(Button2, &QPushButton::clicked, this, [this] { done(kIdOk); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(E_Typeface, &QLineEdit::textChanged, this, [this] { E_TypefaceChange(); });
  connect(LB_Typefaces, &QListWidget::itemSelectionChanged, this, [this] { LB_TypefacesClick(); });
  connect(E_Size, &QSpinBox::valueChanged, this, [this] { E_SizeChange(); });
  connect(CB_SizeUnits, &QComboBox::currentIndexChanged, this, [this] { CB_SizeUnitsChange(); });
  // The four boxes share one handler, which reads them all again.
  for (QCheckBox* box : {CB_Bold, CB_Italic, CB_Underlined, CB_StrikeOut})
    connect(box, &QCheckBox::toggled, this, [this] { CB_ItalicClick(); });
  connect(BitBtn_Color, &QPushButton::clicked, this, [this] { BitBtn_ColorClick(); });
  Updating = false;
}

void TExtendedFontDialogForm::ShowSampleFont() {
  QFont font;
  QColor color;
  // With points selected but a size of zero, the sample falls back to the height.
  ApplyFontParams(&font, SampleFont, CB_SizeUnits->currentIndex() == 1 && SampleFont.Size != 0,
                  &color);
  Sample->setFont(font);
  QPalette palette = Sample->palette();
  palette.setColor(QPalette::WindowText, color);
  Sample->setPalette(palette);
}

void TExtendedFontDialogForm::SetSampleBackground(uint32_t color) {
  QPalette palette = Sample->palette();
  palette.setColor(QPalette::Window, ColorRefToQColor(color));
  Sample->setPalette(palette);
}

// Both callers hold Updating, so the selection change made here does not run LB_TypefacesClick. A
// name that matches no entry, such as one half typed, leaves the list with nothing selected.
void TExtendedFontDialogForm::SelectTypeface(const QString& name) {
  const QList<QListWidgetItem*> found = LB_Typefaces->findItems(name, Qt::MatchExactly);
  if (found.isEmpty()) {
    LB_Typefaces->clearSelection();
    LB_Typefaces->setCurrentItem(nullptr);
  } else {
    LB_Typefaces->setCurrentItem(found.first());
  }
}

// A null font shows the present SampleFont again. The spin box clamps to 9999, but SampleFont
// keeps the larger value unless the user edits the size.
void TExtendedFontDialogForm::LoadFont(const TFontParams* font, bool sizeInPoints) {
  TExtendedFontUpdating updating(Updating);
  if (font) {
    // Kept for StoreFont, because without colour controls SampleFont.Color is replaced by the
    // window's text colour just for display.
    EntryColor = font->Color;
    SampleFont = *font;
    if (!colorShown_)
      SampleFont.Color = QColorToColorRef(palette().color(QPalette::WindowText));
  }
  // A font given by its height alone has the size in points that height makes.
  if (SampleFont.Size == 0) SampleFont.Size = FontPointsFromHeight(SampleFont.Height);
  if (colorShown_) SetColorButtonGlyph(BitBtn_Color, 30, 12, SampleFont.Color);
  // Without the guard, the first box to change would rebuild Style from boxes not yet set: loading
  // bold italic into cleared boxes would lose the italic.
  CB_Bold->setChecked(SampleFont.Style & fsBold);
  CB_Italic->setChecked(SampleFont.Style & fsItalic);
  CB_Underlined->setChecked(SampleFont.Style & fsUnderline);
  CB_StrikeOut->setChecked(SampleFont.Style & fsStrikeOut);
  E_Typeface->setText(SampleFont.Name);
  SelectTypeface(SampleFont.Name);
  if (sizeInPoints) {
    // SizeSign is the sign of the height, and a size in points carries the opposite one. Size 12
    // gives -1, and E_SizeChange then turns an entered 14 into -14 * -1 = 14.
    SizeSign = SampleFont.Size <= 0 ? 1 : -1;
    CB_SizeUnits->setCurrentIndex(1);
    E_Size->setValue(std::abs(SampleFont.Size));
  } else {
    // Height -16 gives -1, so an entered 20 becomes height -20. As both branches use the same
    // convention, SizeSign stays valid when the unit is switched.
    SizeSign = SampleFont.Height <= 0 ? -1 : 1;
    CB_SizeUnits->setCurrentIndex(0);
    E_Size->setValue(std::abs(SampleFont.Height));
  }
  ShowSampleFont();
}

void TExtendedFontDialogForm::StoreFont(TFontParams& font, bool& sizeInPoints) const {
  font = SampleFont;
  sizeInPoints = CB_SizeUnits->currentIndex() == 1;
  // Left in pixels, the height is what the font is.
  if (!sizeInPoints) font.Size = 0;
  if (!colorShown_) font.Color = EntryColor;
}

void TExtendedFontDialogForm::HideColor() {
  colorShown_ = false;
  L_Color->hide();
  BitBtn_Color->hide();
  // The gap is taken before anything moves: 210 - 184 = 26, so the list shrinks to 124, the sample
  // box rises to 184 and the form's height falls to 294. A second call finds a gap of 0 and moves
  // nothing.
  const int32_t d = GB_Sample->y() - BitBtn_Color->y();
  LB_Typefaces->resize(LB_Typefaces->width(), LB_Typefaces->height() - d);
  GB_Sample->move(GB_Sample->x(), GB_Sample->y() - d);
  Button2->move(Button2->x(), Button2->y() - d);
  // Button2 has already moved, so its y is taken as it is, without subtracting the gap again.
  Button1->move(Button1->x(), Button2->y());
  setFixedSize(width(), height() - d);
}

// The typed name goes into SampleFont even when the list does not have it.
void TExtendedFontDialogForm::E_TypefaceChange() {
  if (Updating) return;
  TExtendedFontUpdating updating(Updating);
  SelectTypeface(E_Typeface->text());
  SampleFont.Name = E_Typeface->text();
  ShowSampleFont();
}

void TExtendedFontDialogForm::LB_TypefacesClick() {
  if (Updating) return;
  QListWidgetItem* item = LB_Typefaces->currentItem();
  // The signal also comes when the selection is cleared; the typeface then stays as it was.
  if (!item || !item->isSelected()) return;
  TExtendedFontUpdating updating(Updating);
  E_Typeface->setText(item->text());
  SampleFont.Name = item->text();
  ShowSampleFont();
}

// The edited unit leads and the other is computed from it, so Size and Height stay in step. No
// guard is needed, as no control is set here.
void TExtendedFontDialogForm::E_SizeChange() {
  if (Updating) return;
  const int32_t n = E_Size->value();
  if (CB_SizeUnits->currentIndex() == 1) {
    SampleFont.Size = -n * SizeSign;
    SampleFont.Height = FontHeightFromPoints(SampleFont.Size);
  } else {
    SampleFont.Height = n * SizeSign;
    SampleFont.Size = FontPointsFromHeight(SampleFont.Height);
  }
  ShowSampleFont();
}

void TExtendedFontDialogForm::CB_SizeUnitsChange() {
  if (Updating) return;
  // Only the number shown changes. Unguarded, setValue would run E_SizeChange, which would
  // recompute the other measure and could shift it by rounding.
  TExtendedFontUpdating updating(Updating);
  E_Size->setValue(std::abs(CB_SizeUnits->currentIndex() == 1 ? SampleFont.Size
                                                                : SampleFont.Height));
  ShowSampleFont();
}

void TExtendedFontDialogForm::CB_ItalicClick() {
  if (Updating) return;
  // Style is built anew from the four boxes, so any other bits it had are dropped.
  SampleFont.Style = static_cast<uint8_t>((CB_Bold->isChecked() ? fsBold : 0) |
                                          (CB_Italic->isChecked() ? fsItalic : 0) |
                                          (CB_Underlined->isChecked() ? fsUnderline : 0) |
                                          (CB_StrikeOut->isChecked() ? fsStrikeOut : 0));
  ShowSampleFont();
}

void TExtendedFontDialogForm::BitBtn_ColorClick() {
  // The colour dialog works on a copy, and SampleFont changes only when it returns true.
  uint32_t color = SampleFont.Color;
  if (ExecColorDialogForButton(ColorDialog1, BitBtn_Color, color)) {
    SampleFont.Color = color;
    ShowSampleFont();
  }
}

bool ExecuteExtendedFontDialog(TExtendedFontDialogParams& params, QWidget* owner) {
  TExtendedFontDialogForm form(owner);
  if (!params.WithColor) form.HideColor();
  form.LoadFont(&params.Font, params.SizeInPoints);
  if (params.SampleBackgroundGiven) form.SetSampleBackground(params.SampleBackground);
  if (ShowModalForm(&form) != kIdOk) return false;
  form.StoreFont(params.Font, params.SizeInPoints);
  return true;
}
