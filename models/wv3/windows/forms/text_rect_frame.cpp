/*
 * Shows a block's text rectangle in controls and writes the controls back to the block through the
 * service table. LoadFromBlock reads the rectangle and font, translates them into selections and
 * keeps in fields what the controls can't hold, namely the font, its colour and its character set.
 * SaveToBlock works the other way: it derives the mode from the buttons, hands the mode and the
 * fixed text to the caller and, unless the appearance is general, updates the block.
 * EnableControls keeps dependent controls in step and has to run after any change made by code.
 */
#include "windows/forms/text_rect_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "service_table.h"
#include "text_helpers.h"
#include "ui/color_button.h"
#include "ui/font_replacement.h"
#include "ui/form_translation.h"
#include "windows/forms/form_parts.h"
#include "windows/text_rect_text.h"

namespace wv3 {

namespace {

// Guards a combo box against a value out of range. With three items and fallback 1, index 2 is
// returned as it is, while -1 or 6 gives 1.
int SelectionInRange(int index, int count, int fallback) {
  return index >= 0 && index < count ? index : fallback;
}

}  // namespace

TTextRectFrame::TTextRectFrame(QWidget* owner) : QFrame(owner) {
  setObjectName(QStringLiteral("TextRectFrame"));
  setMinimumWidth(400);
  resize(401, 345);
  RB_AppearanceGeneral = Named(
      new QRadioButton(QStringLiteral("Внешний вид задается в общих параметрах блока"), this),
      "RB_AppearanceGeneral");
  RB_AppearanceRect =
      Named(new QRadioButton(QStringLiteral("Прямоугольник с текстом"), this), "RB_AppearanceRect");
  L_Text = Named(new QLabel(QStringLiteral("Текст в прямоугольнике:"), this), "L_Text");
  B_Font = Named(new QPushButton(QStringLiteral("Шрифт..."), this), "B_Font");
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  L_HorzAlign = Named(new QLabel(QStringLiteral("По горизонтали:"), this), "L_HorzAlign");
  CB_HorzAlign = Named(new QComboBox(this), "CB_HorzAlign");
  // The order is tied to the stored alignment, which is the position less one: -1 is left, 0
  // centre and 1 right. The vertical list below follows the same rule with top, centre and bottom.
  CB_HorzAlign->addItems({QStringLiteral("Слева"), QStringLiteral("По центру"), QStringLiteral("Справа")});
  CB_HorzAlign->setCurrentIndex(1);
  L_VertAlign = Named(new QLabel(QStringLiteral("По вертикали:"), this), "L_VertAlign");
  CB_VertAlign = Named(new QComboBox(this), "CB_VertAlign");
  CB_VertAlign->addItems({QStringLiteral("Сверху"), QStringLiteral("По центру"), QStringLiteral("Снизу")});
  CB_VertAlign->setCurrentIndex(1);
  CB_AddToText = Named(new QCheckBox(QStringLiteral("Добавить:"), this), "CB_AddToText");
  CB_AddToTextItems = Named(new QComboBox(this), "CB_AddToTextItems");
  // Loading and saving map these positions to modes by number. The two items with whole programs
  // come last, so that LoadFromBlock can remove them without moving the other two.
  CB_AddToTextItems->addItems({QStringLiteral("Название функции перед текстом"),
                               QStringLiteral("Название функции после текста"),
                               QStringLiteral("Всю программу перед текстом"),
                               QStringLiteral("Всю программу после текста")});
  CB_Fill = Named(new QCheckBox(QStringLiteral("Фон прямоугольника:"), this), "CB_Fill");
  BitBtn3 = Named(new QToolButton(this), "BitBtn3");
  CB_Frame = Named(new QCheckBox(QStringLiteral("Рамка прямоугольника:"), this), "CB_Frame");
  BitBtn1 = Named(new QToolButton(this), "BitBtn1");
  L_FrameWidth = Named(new QLabel(QStringLiteral("толщина:"), this), "L_FrameWidth");
  Edit1 = Named(new QSpinBox(this), "Edit1");
  Edit1->setRange(0, 100);
  SetButtonColor(BitBtn3, 0xFFFFFF);
  SetButtonColor(BitBtn1, 0);
  PaintColorGlyph(BitBtn3, 30, 12);
  PaintColorGlyph(BitBtn1, 30, 12);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RB_AppearanceGeneral);
  layout->addWidget(RB_AppearanceRect);
  auto* textRow = new QHBoxLayout;
  textRow->addWidget(L_Text);
  textRow->addStretch();
  textRow->addWidget(B_Font);
  layout->addLayout(textRow);
  layout->addWidget(Memo1, 1);
  auto* grid = new QGridLayout;
  grid->addWidget(L_HorzAlign, 0, 0);
  grid->addWidget(CB_HorzAlign, 0, 1);
  grid->addWidget(L_VertAlign, 0, 2);
  grid->addWidget(CB_VertAlign, 0, 3);
  grid->addWidget(CB_AddToText, 1, 0);
  grid->addWidget(CB_AddToTextItems, 1, 1, 1, 3);
  grid->addWidget(CB_Fill, 2, 0);
  grid->addWidget(BitBtn3, 2, 1, Qt::AlignLeft);
  grid->addWidget(CB_Frame, 3, 0);
  grid->addWidget(BitBtn1, 3, 1, Qt::AlignLeft);
  grid->addWidget(L_FrameWidth, 3, 2, Qt::AlignRight);
  grid->addWidget(Edit1, 3, 3);
  layout->addLayout(grid);

  // The clicked signal comes from the user's action and not from setChecked, which is why the
  // constructor and LoadFromBlock call EnableControls themselves.
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(RB_AppearanceGeneral),
                             static_cast<QAbstractButton*>(RB_AppearanceRect),
                             static_cast<QAbstractButton*>(CB_AddToText),
                             static_cast<QAbstractButton*>(CB_Fill),
                             static_cast<QAbstractButton*>(CB_Frame)})
    connect(b, &QAbstractButton::clicked, this, [this] { EnableControls(); });
  connect(B_Font, &QPushButton::clicked, this, [this] { B_FontClick(); });
  connect(BitBtn3, &QToolButton::clicked, this, [this] { PickButtonColor(BitBtn3); });
  connect(BitBtn1, &QToolButton::clicked, this, [this] { PickButtonColor(BitBtn1); });

  TInterfaceGroupHolder holder;
  TranslateFormByGroup(holder, this, nullptr, nullptr, nullptr, "TTextRectFrame");
  ApplyFontReplacement(this);
  RB_AppearanceGeneral->setChecked(true);
  EnableControls();
}

void TTextRectFrame::LoadFromBlock(void* block, int32_t mode, const std::string& fixedText) {
  ZPX_BLOCKTEXTRECTDATA data{};
  // The size field is filled in before each service call, here and in SaveToBlock; the rest of the
  // record starts as zeros.
  data.servSize = sizeof data;
  ZPX_SERVFONTPARAMS font{};
  font.servSize = sizeof font;
  Svc.zpxGetBlockTextRectParams(block, &data, &font);
  (mode == 0 ? RB_AppearanceGeneral : RB_AppearanceRect)->setChecked(true);
  // The program items are removed at the first load that finds them disallowed, and the flag
  // records that they are gone; nothing here puts them back. Position 2 is removed twice because
  // the second program item slides from 3 to 2 after the first call.
  if (!AllowProgramText && ProgramItemsPresent) {
    ProgramItemsPresent = false;
    CB_AddToTextItems->removeItem(2);
    CB_AddToTextItems->removeItem(2);
  }
  int item = -1;
  switch (mode) {
    case TextRectTitlesBefore: item = 0; break;
    case TextRectTitlesAfter: item = 1; break;
    case TextRectProgramsBefore: item = 2; break;
    case TextRectProgramsAfter: item = 3; break;
    default: break;
  }
  // The box is ticked even if the item itself has been removed. A mode with programs after the
  // text gives item 3; with two items left, the line below selects -1, and SaveToBlock then falls
  // back to the fixed text alone. Without an added text, item is -1 and the first entry is
  // preselected.
  CB_AddToText->setChecked(item >= 0);
  // An item the list no longer holds selects nothing.
  CB_AddToTextItems->setCurrentIndex(item < CB_AddToTextItems->count() ? std::max(item, 0) : -1);
  Memo1->setPlainText(Utf8ToUStr(fixedText));
  CB_Fill->setChecked(data.FillFlag != 0);
  SetButtonColor(BitBtn3, data.Fill);
  PaintColorGlyph(BitBtn3, 30, 12);
  CB_Frame->setChecked(data.BorderFlag != 0);
  SetButtonColor(BitBtn1, data.Border);
  PaintColorGlyph(BitBtn1, 30, 12);
  // A width outside the spin box's range of 0 to 100 becomes 1 and isn't clamped to the nearest
  // limit: 40 stays 40, but 250 shows as 1.
  Edit1->setValue(data.BorderWidth >= Edit1->minimum() && data.BorderWidth <= Edit1->maximum()
                      ? data.BorderWidth
                      : 1);
  // Shifts the stored alignment to a position: -1, 0 and 1 become 0, 1 and 2. Anything else falls
  // back to 1, the centre.
  CB_HorzAlign->setCurrentIndex(SelectionInRange(data.HAlign + 1, CB_HorzAlign->count(), 1));
  CB_VertAlign->setCurrentIndex(SelectionInRange(data.VAlign + 1, CB_VertAlign->count(), 1));
  // Starts from the font held so far, so a height of 0 in the block's record leaves the present
  // size alone. Otherwise the magnitude counts as pixels: both -16 and 16 give 16.
  QFont f = FontDialog1;
  f.setFamily(UStrFromChars(font.NameW));
  if (font.Height != 0) f.setPixelSize(font.Height < 0 ? -font.Height : font.Height);
  f.setBold(font.Bold != 0);
  f.setItalic(font.Italic != 0);
  f.setUnderline(font.Underline != 0);
  f.setStrikeOut(font.StrikeOut != 0);
  FontDialog1 = f;
  // QFont carries neither colour nor character set, so both are kept beside it and put back into
  // the record by SaveToBlock.
  FontColor = font.Color;
  FontCharSet = font.CharSet;
  EnableControls();
}

// Either output pointer may be null. Both outputs are filled before the general appearance leads
// to the early return, so the caller gets the typed text even when the block itself is not
// touched.
void TTextRectFrame::SaveToBlock(void* block, int32_t* mode, std::string* fixedText,
                                 const std::string& titles, const std::string& programs) {
  // Fixed text alone is the starting assumption. The general button overrides everything else, and
  // the choice of an added text counts only while its box is ticked.
  int32_t m = TextRectFixedOnly;
  if (RB_AppearanceGeneral->isChecked()) {
    m = TextRectGeneral;
  } else if (CB_AddToText->isChecked()) {
    switch (CB_AddToTextItems->currentIndex()) {
      case 0: m = TextRectTitlesBefore; break;
      case 1: m = TextRectTitlesAfter; break;
      case 2: m = TextRectProgramsBefore; break;
      case 3: m = TextRectProgramsAfter; break;
      default: m = TextRectFixedOnly; break;
    }
  }
  // The text handed to the caller is what the user typed, without titles or programs. Those are
  // joined in further down for the rectangle alone; otherwise the next load would show them as
  // typed text and they would be added once more.
  const std::string fixed = NormalizeLineBreaks(UStrToUtf8(Memo1->toPlainText()));
  if (mode) *mode = m;
  if (fixedText) *fixedText = fixed;
  if (m == TextRectGeneral) return;
  // The record starts from the block's present parameters, so that what the
  // frame does not show (scaling of the border, translation) stays.
  ZPX_BLOCKTEXTRECTDATA data{};
  data.servSize = sizeof data;
  ZPX_SERVFONTPARAMS font{};
  font.servSize = sizeof font;
  Svc.zpxGetBlockTextRectParams(block, &data, &font);
  data.Exists = 1;
  data.FillFlag = CB_Fill->isChecked() ? 1 : 0;
  data.Fill = ButtonColor(BitBtn3);
  data.BorderFlag = CB_Frame->isChecked() ? 1 : 0;
  data.Border = ButtonColor(BitBtn1);
  data.BorderWidth = Edit1->value();
  // The reverse of the shift in LoadFromBlock: position 0 becomes -1, and 2 becomes 1.
  data.HAlign = CB_HorzAlign->currentIndex() - 1;
  data.VAlign = CB_VertAlign->currentIndex() - 1;
  const QString family = FontDialog1.family();
  std::string name = UStrToUtf8(family);
  if (name.size() > 255) name.resize(255);
  // The name fields still hold the block's previous font name, so they are zeroed first; a shorter
  // new name then leaves no tail of the old one. Each copy is limited to 255 units, bytes here and
  // UTF-16 units below.
  std::memset(font.NameA, 0, sizeof font.NameA);
  std::memcpy(font.NameA, name.data(), name.size());
  std::memset(font.NameW, 0, sizeof font.NameW);
  std::memcpy(font.NameW, family.utf16(),
              static_cast<size_t>(std::min<qsizetype>(family.size(), 255)) * sizeof(ZPX_WCHAR));
  font.Color = FontColor;
  const int pixels = FontDialog1.pixelSize();
  if (pixels > 0) font.Height = pixels;
  font.CharSet = FontCharSet;
  font.Bold = FontDialog1.bold() ? 1 : 0;
  font.Italic = FontDialog1.italic() ? 1 : 0;
  font.Underline = FontDialog1.underline() ? 1 : 0;
  font.StrikeOut = FontDialog1.strikeOut() ? 1 : 0;
  font.SizePriority = 0;
  // This string has to live until the service call returns, because the record holds just a
  // pointer into it. The wide pointer is cleared so that the text is passed in one form.
  const std::string text = ComposeSavedTextRectText(m, fixed, titles, programs);
  data.TextA = text.c_str();
  data.TextW = nullptr;
  Svc.zpxSetBlockTextRectParamsA(block, &data, &font, 1);
}

void TTextRectFrame::EnableControls() {
  const bool rect = RB_AppearanceRect->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(L_Text), static_cast<QWidget*>(B_Font),
                     static_cast<QWidget*>(Memo1), static_cast<QWidget*>(L_HorzAlign),
                     static_cast<QWidget*>(CB_HorzAlign), static_cast<QWidget*>(L_VertAlign),
                     static_cast<QWidget*>(CB_VertAlign), static_cast<QWidget*>(CB_Fill),
                     static_cast<QWidget*>(CB_Frame), static_cast<QWidget*>(CB_AddToText)})
    w->setEnabled(rect);
  // These lines read the state the loop above has just set, so they must follow it. The colour of
  // the frame, for example, can be picked only when the rectangle is chosen and the frame box is
  // ticked; the width field and its label follow the same button.
  CB_AddToTextItems->setEnabled(CB_AddToText->isEnabled() && CB_AddToText->isChecked());
  BitBtn3->setEnabled(CB_Fill->isEnabled() && CB_Fill->isChecked());
  BitBtn1->setEnabled(CB_Frame->isEnabled() && CB_Frame->isChecked());
  L_FrameWidth->setEnabled(BitBtn1->isEnabled());
  Edit1->setEnabled(BitBtn1->isEnabled());
}

// Cancelling leaves the font as it was. An accepted font stays in this frame until SaveToBlock
// writes it to a block.
void TTextRectFrame::B_FontClick() {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, FontDialog1, this);
  if (ok) FontDialog1 = chosen;
}

}  // namespace wv3
