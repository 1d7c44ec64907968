/*
 * Edits a framed, filled rectangle with text through ordinary Qt controls, which hold nearly all
 * the state: the two colours and the alignment code sit in the "Tag" property of their buttons,
 * while the font record and the picture question flag are members. LoadParams writes an appearance
 * into the controls and ReadParams builds one back, so creating, previewing and converting to a
 * picture all go through ReadParams. Changes run into GeneralChange, which refreshes the enabled
 * states and notifies the host window. The warning label and button lie outside the grid and take
 * the place of the editing controls while editing is locked.
 */
#include "pictures/ui/fr_block_simple_disp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "foundation/gdi_canvas.h"
#include "foundation/ui/color_buttons.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/form_utilities.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "pictures/item_dialog_rules.h"
#include "pictures/simple_disp_builders.h"
#include "pictures/simple_disp_questions.h"
#include "pictures/ui/picture_form_hooks.h"
#include "platform/ui/form_conventions.h"
#include "scheme/block.h"

namespace {

constexpr int32_t kSimpleDispSwatchWidth = 30;
constexpr int32_t kSimpleDispSwatchHeight = 12;

// A button whose "Tag" was never set yields an invalid QVariant, which reads as 0.
uint32_t SimpleDispButtonColor(const QWidget* button) {
  return button->property("Tag").toUInt();
}

// Tag and glyph are written together so that the swatch shows the colour ReadParams will later
// take from the Tag.
void SetSimpleDispButtonColor(QPushButton* button, uint32_t color) {
  button->setProperty("Tag", color);
  SetColorButtonGlyph(button, kSimpleDispSwatchWidth, kSimpleDispSwatchHeight, color);
}

// Size fields: no number or below 1 gives 10, above 65535 gives 65535.
int32_t SimpleDispSizeOfText(const QString& text) {
  // The upper limit is applied after the lower test: "0" gives 10, "70000" gives 65535, and "1"
  // stays 1.
  const int32_t value = DialogTextToInt(text);
  if (value < 1) return 10;
  return std::min(value, 65535);
}

QToolButton* SimpleDispSpeedButton(QWidget* owner, const char* name, const QString& text,
                                   const QString& hint) {
  auto* button = Named(new QToolButton(owner), name);
  button->setText(text);
  button->setToolTip(hint);
  button->setCheckable(true);
  return button;
}

// The text with CR LF breaks as the memo shows it (one line per line).
QString SimpleDispMemoText(const QString& text) {
  // The pairs must go first. If lone CRs were replaced before them, each CR LF would turn into two
  // line breaks and the memo would show an empty line after every line.
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

}  // namespace

TFr_BlockSimpleDisp::TFr_BlockSimpleDisp(QWidget* owner) : QFrame(owner) {
  setObjectName(QStringLiteral("Fr_BlockSimpleDisp"));
  L_Text = Named(new QLabel(QStringLiteral("Текст:"), this), "L_Text");
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  L_Width = Named(new QLabel(QStringLiteral("Ширина:"), this), "L_Width");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  L_Height = Named(new QLabel(QStringLiteral("Высота:"), this), "L_Height");
  Edit2 = Named(new QLineEdit(this), "Edit2");
  CB_Frame = Named(new QCheckBox(QStringLiteral("Рамка:"), this), "CB_Frame");
  BitBtn5 = Named(new QPushButton(this), "BitBtn5");
  L_LineWidth = Named(new QLabel(QStringLiteral("толщина:"), this), "L_LineWidth");
  Edit3 = Named(new QLineEdit(QStringLiteral("0"), this), "Edit3");
  UpDown1 = Named(new QSpinBox(this), "UpDown1");
  UpDown1->setRange(0, 100);
  UpDown1->setFixedWidth(20);
  SB_NoLineScale = SimpleDispSpeedButton(this, "SB_NoLineScale", QStringLiteral("1"),
                                         QStringLiteral("Не масштабировать толщину линии рамки"));
  SB_LineScale = SimpleDispSpeedButton(this, "SB_LineScale", QStringLiteral("x"),
                                       QStringLiteral("Масштабировать толщину линии рамки"));
  // A QButtonGroup is exclusive by default, so checking one of the two buttons unchecks the other.
  // LoadParams relies on this and only checks the wanted one.
  auto* scaleGroup = new QButtonGroup(this);
  scaleGroup->addButton(SB_NoLineScale);
  scaleGroup->addButton(SB_LineScale);
  SB_NoLineScale->setChecked(true);
  CB_Fill = Named(new QCheckBox(QStringLiteral("Фон:"), this), "CB_Fill");
  BitBtn1 = Named(new QPushButton(this), "BitBtn1");
  SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
  // Code 4 is 3 * 1 + 1, centred both horizontally and vertically, in the packing that LoadParams
  // uses.
  SpeedButton1->setProperty("Tag", 4);
  B_Font = Named(new QPushButton(QStringLiteral("Шрифт..."), this), "B_Font");
  CB_Translate = Named(new QCheckBox(QStringLiteral("Перевод"), this), "CB_Translate");
  CB_Translate->setToolTip(QStringLiteral("При смене языка схемы требуется перевод этого текста"));
  WarningLabel = Named(
      new QLabel(QStringLiteral("Изменение внешнего вида этого блока выполняется в его настройках"),
                 this),
      "WarningLabel");
  WarningLabel->setWordWrap(true);
  WarningLabel->setAlignment(Qt::AlignCenter);
  WarningLabel->hide();
  WarningButton = Named(new QToolButton(this), "WarningButton");
  WarningButton->setText(QStringLiteral("Разрешить редактирование"));
  WarningButton->hide();
  ColorDialog1 = Named(new QColorDialog(this), "ColorDialog1");

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->addWidget(L_Text, 0, 0);
  grid->addWidget(SpeedButton1, 0, 3);
  grid->addWidget(Memo1, 1, 0, 1, 6);
  grid->addWidget(L_Width, 2, 0);
  grid->addWidget(Edit1, 2, 1);
  grid->addWidget(L_Height, 2, 2);
  grid->addWidget(Edit2, 2, 3);
  grid->addWidget(CB_Frame, 3, 0);
  grid->addWidget(BitBtn5, 3, 1);
  grid->addWidget(L_LineWidth, 3, 2);
  auto* thickness = new QHBoxLayout;
  thickness->addWidget(Edit3);
  thickness->addWidget(UpDown1);
  thickness->addWidget(SB_NoLineScale);
  thickness->addWidget(SB_LineScale);
  grid->addLayout(thickness, 3, 3, 1, 3);
  grid->addWidget(CB_Fill, 4, 0);
  grid->addWidget(BitBtn1, 4, 1);
  grid->addWidget(B_Font, 4, 2);
  grid->addWidget(CB_Translate, 4, 3);

  // textChanged also fires for changes made by code, so LoadParams and SetText reach GeneralChange
  // through these connections whenever a text really changes.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { GeneralChange(); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { GeneralChange(); });
  connect(Edit2, &QLineEdit::textChanged, this, [this] { GeneralChange(); });
  // The spin box follows the typed text with its signals blocked. Otherwise its valueChanged would
  // write the clamped number back into Edit3 while the user is typing: "150" stays in the field
  // while UpDown1 holds 100.
  connect(Edit3, &QLineEdit::textChanged, this, [this](const QString& text) {
    const QSignalBlocker quiet(UpDown1);
    UpDown1->setValue(std::clamp(DialogTextToInt(text), 0, 100));
    GeneralChange();
  });
  // A step of the spin box only rewrites the text; the handler above then sets the same value
  // again silently and calls GeneralChange, so the pair does not loop.
  connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int value) { Edit3->setText(QString::number(value)); });
  // clicked comes from the user and not from setChecked, which is why LoadParams has to call
  // GeneralChange itself after setting these buttons.
  for (QAbstractButton* button :
       {static_cast<QAbstractButton*>(CB_Frame), static_cast<QAbstractButton*>(CB_Fill),
        static_cast<QAbstractButton*>(SB_NoLineScale), static_cast<QAbstractButton*>(SB_LineScale)})
    connect(button, &QAbstractButton::clicked, this, [this] { GeneralChange(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(B_Font, &QPushButton::clicked, this, [this] { B_FontClick(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(WarningButton, &QToolButton::clicked, this, [this] { WarningButtonClick(); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
  AskPictureReplace = true;
}

// Both branches set the same controls, so nothing of a previously loaded appearance remains. The
// early return comes before the first control is touched.
void TFr_BlockSimpleDisp::LoadParams(TBlockSimpleDispParams* params, TBlock* block) {
  if (params) {
    const TSharedTextRectParams* value = params->TextRect.Params();
    if (!value) return;
    CB_Frame->setChecked((value->Flags & trNoBorder) == 0);
    CB_Fill->setChecked((value->Flags & trNoFill) == 0);
    Memo1->setPlainText(SimpleDispMemoText(value->Text));
    Edit1->setText(QString::number(params->Width));
    Edit2->setText(QString::number(params->Height));
    SetSimpleDispButtonColor(BitBtn5, static_cast<uint32_t>(value->LineColor));
    SetSimpleDispButtonColor(BitBtn1, static_cast<uint32_t>(value->FillColor));
    Font = value->Font;
    CB_Translate->setChecked(params->Translate);
    // Packs the two alignments into one code, 3 * h + v, with h 0 left, 1 centre, 2 right and v 0
    // top, 1 centre, 2 bottom. Left with bottom gives 2, right with centre gives 7. A horizontal
    // value that matches neither test counts as right, a vertical one as top.
    const int32_t horizontal = value->Flags & trAlignHMask;
    const int32_t vertical = value->Flags & trAlignVMask;
    const int32_t h = horizontal == trAlignLeft ? 0 : horizontal == trAlignHCenter ? 1 : 2;
    const int32_t v = vertical == trAlignVCenter ? 1 : vertical == trAlignBottom ? 2 : 0;
    SpeedButton1->setProperty("Tag", 3 * h + v);
    ((value->Flags & trScaleWidth) ? SB_LineScale : SB_NoLineScale)->setChecked(true);
    UpDown1->setValue(std::clamp(value->LineWidth, 0, 100));
    // Needed although the spin box writes Edit3 too: setValue emits nothing when the value is
    // unchanged. With "150" typed and 100 loaded, the spin box already holds 100 and the old text
    // would stay.
    Edit3->setText(QString::number(UpDown1->value()));
  } else {
    CB_Frame->setChecked(true);
    CB_Fill->setChecked(true);
    CB_Translate->setChecked(true);
    // Without a block the memo starts empty.
    SetText(block ? block->NameUtf8() : std::string());
    Edit1->setText(QStringLiteral("30"));
    Edit2->setText(Edit1->text());
    SetSimpleDispButtonColor(BitBtn5, 0);
    SetSimpleDispButtonColor(BitBtn1, 0xFFFFFF);
    Font = TFontParams();
    Font.Height = -13;
    SpeedButton1->setProperty("Tag", 4);
    SB_NoLineScale->setChecked(true);
    UpDown1->setValue(0);
    Edit3->setText(QStringLiteral("0"));
  }
  // Setting the Tag does not touch the button's icon or tooltip, so they are rebuilt here for both
  // branches.
  UpdateAlignButton();
  GeneralChange();
}

// The allocation does not throw; on failure the result is null and the caller has to check for it.
TBlockSimpleDispParams* TFr_BlockSimpleDisp::CreateParams() {
  auto* params = new (std::nothrow) TBlockSimpleDispParams;
  if (params) ReadParams(params);
  return params;
}

// Size and the translate mark go straight into params, while text, colours, font, flags and
// thickness are gathered in a local value and handed over by one Assign at the end.
void TFr_BlockSimpleDisp::ReadParams(TBlockSimpleDispParams* params) {
  TSharedTextRectParams value;
  value.Text = QString::fromStdString(GetText());
  params->Width = SimpleDispSizeOfText(Edit1->text());
  params->Height = SimpleDispSizeOfText(Edit2->text());
  params->Translate = CB_Translate->isChecked();
  value.LineColor = static_cast<int32_t>(SimpleDispButtonColor(BitBtn5));
  value.FillColor = static_cast<int32_t>(SimpleDispButtonColor(BitBtn1));
  value.Font = Font;
  // Cleared in the copy only; the Font member keeps its own Size.
  value.Font.Size = 0;
  const int32_t code = std::clamp(SpeedButton1->property("Tag").toInt(), 0, 8);
  // Reverses the packing of LoadParams: the horizontal part becomes 1 to 3 in the low hex digit,
  // the vertical part 1 to 3 in the next. Code 5 gives 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3, so 0x32.
  // This depends on the alignment constants having these values, and the clamp above keeps both
  // digits in range.
  value.Flags = (code / 3 + 1) | (0x10 * (code % 3 + 1));
  if (SB_LineScale->isChecked()) value.Flags |= trScaleWidth;
  if (!CB_Frame->isChecked()) value.Flags |= trNoBorder;
  if (!CB_Fill->isChecked()) value.Flags |= trNoFill;
  // Taken from the spin box and not from Edit3, so it is within 0 to 100 whatever was typed.
  value.LineWidth = UpDown1->value();
  params->LayoutZoom = -1.0;
  params->TextRect.Assign(value);
}

// A yes is remembered in AskPictureReplace and the question is not repeated; a refusal leaves the
// flag set, so the next attempt asks again. With no picture the flag is not used up.
bool TFr_BlockSimpleDisp::ConfirmPictureReplace(TGraphContainer* picture) {
  if (!AskPictureReplace || !picture) return true;
  if (!AskTextBoxReplacesPicture()) return false;
  AskPictureReplace = false;
  return true;
}

// Answering No also returns 1 but leaves picture null, so the caller must look at picture, not at
// the result, to learn whether a conversion took place. A picture that already exists is kept
// without a question.
int32_t TFr_BlockSimpleDisp::ConvertToPicture(TGraphContainer*& picture) {
  TBlockSimpleDispParams params;
  ReadParams(&params);
  if (!params.TextRect.Params() || picture) return 1;
  switch (AskTextBoxToPicture()) {
    case TTextBoxToPictureAnswer::Cancel:
      return 0;
    case TTextBoxToPictureAnswer::No:
      return 1;
    case TTextBoxToPictureAnswer::Yes:
      break;
  }
  picture = PictureOfSimpleDisp(&params);
  return 1;
}

// The comparison is strict, so an appearance exactly as large as the box is scaled as well: 100 ×
// 100 in a 100 × 100 box gives 95 / 100 = 0.95. Otherwise the longer side decides, and a square
// goes by its height: 200 × 100 in that box gives 95 / 200 = 0.475. The cast is needed because
// integer division would give 0.
double TFr_BlockSimpleDisp::PreviewZoom(int32_t width, int32_t height, const QSize& box) {
  if (width < box.width() && height < box.height()) return 1.0;
  if (height < width) return (box.width() - 5) / static_cast<double>(width);
  return (box.height() - 5) / static_cast<double>(height);
}

// Reads the controls anew at each paint, so the preview needs no stored copy that could fall
// behind them.
void TFr_BlockSimpleDisp::PaintPreview(QPainter& painter, const QSize& box) {
  TBlockSimpleDispParams params;
  ReadParams(&params);
  PaintPreviewOf(painter, QRect(QPoint(0, 0), box), params);
  params.Reset();
}

void TFr_BlockSimpleDisp::PaintPreviewOf(QPainter& painter, const QRect& box,
                                         TBlockSimpleDispParams& params) {
  if (!params.TextRect.Params()) return;
  const double zoom = PreviewZoom(params.Width, params.Height, box.size());
  // Half of the space left over goes before the appearance: width 30 at zoom 1 in a box 100 wide
  // starts 35 pixels from its left edge.
  const int32_t x = box.left() + static_cast<int32_t>((box.width() - params.Width * zoom) * 0.5);
  const int32_t y = box.top() + static_cast<int32_t>((box.height() - params.Height * zoom) * 0.5);
  TCanvas canvas(&painter);
  params.Draw(canvas, x, y, zoom, nullptr);
}

std::string TFr_BlockSimpleDisp::GetText() const {
  QString text = Memo1->toPlainText();
  text.remove(QLatin1Char('\r'));
  // Trims the end only; leading blanks and inner line breaks stay. "A\n B \n" becomes "A\n B", and
  // a text of blanks alone becomes empty.
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).unicode() <= u' ') --end;
  text.truncate(end);
  return text.toStdString();
}

void TFr_BlockSimpleDisp::SetText(const std::string& text) {
  Memo1->setPlainText(SimpleDispMemoText(QString::fromStdString(text)));
}

// The one list behind locking, unlocking and enabling. A new editing control must be added here,
// or it stays visible under the warning. The warning label and button are left out because they
// appear when these disappear.
QList<QWidget*> TFr_BlockSimpleDisp::EditingControls() const {
  return {L_Text,       L_Width,  L_Height, SpeedButton1, L_LineWidth, SB_NoLineScale,
          SB_LineScale, BitBtn5,  BitBtn1,  Memo1,        B_Font,      Edit1,
          Edit2,        Edit3,    UpDown1,  CB_Frame,     CB_Fill,     CB_Translate};
}

void TFr_BlockSimpleDisp::ShowEditLockedWarning() {
  for (QWidget* control : EditingControls()) control->hide();
  WarningButton->show();
  WarningLabel->show();
  // Has to be called here because resizeEvent skips the placement while the button is hidden, so
  // the geometry may be out of date.
  PlaceWarning();
}

void TFr_BlockSimpleDisp::HideEditLockedWarning() {
  for (QWidget* control : EditingControls()) control->show();
  WarningButton->hide();
  WarningLabel->hide();
}

// The button goes to the lower right corner and the label fills the space above it. In a 200 × 100
// area at 0, 0 an 80 × 20 button lands at 118, 78 and the label is 76 high. The max keeps the
// label height from going negative in a very low frame.
void TFr_BlockSimpleDisp::PlaceWarning() {
  const QRect client = contentsRect();
  const QSize button = WarningButton->sizeHint();
  WarningButton->setGeometry(client.right() - 1 - button.width(),
                             client.bottom() - 1 - button.height(), button.width(),
                             button.height());
  WarningLabel->setGeometry(client.left(), client.top(), client.width(),
                            std::max(0, WarningButton->y() - client.top() - 2));
}

void TFr_BlockSimpleDisp::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // isHidden tells whether the button itself was hidden, so the placement also runs while the
  // parent window is not yet shown.
  if (!WarningButton->isHidden()) PlaceWarning();
}

void TFr_BlockSimpleDisp::SetControlsEnabled(bool enabled) {
  for (QWidget* control : EditingControls()) control->setEnabled(enabled);
  for (QWidget* control : {static_cast<QWidget*>(L_Text), static_cast<QWidget*>(WarningLabel)})
    control->setEnabled(enabled);
  // Corrects the loop above, which enabled the two scaling buttons along with the rest: at
  // thickness 0 they stay disabled.
  const bool scale = enabled && UpDown1->value() != 0;
  SB_NoLineScale->setEnabled(scale);
  SB_LineScale->setEnabled(scale);
}

// Writes each colour back unchanged, just to have the glyphs drawn again.
void TFr_BlockSimpleDisp::RedrawColorButtons() {
  SetSimpleDispButtonColor(BitBtn5, SimpleDispButtonColor(BitBtn5));
  SetSimpleDispButtonColor(BitBtn1, SimpleDispButtonColor(BitBtn1));
}

// The common end of edits. One LoadParams can pass through here several times, since the text
// fields signal one by one, so the host must cope with repeated notifications.
void TFr_BlockSimpleDisp::GeneralChange() {
  BitBtn5->setEnabled(CB_Frame->isChecked());
  // isEnabled also takes the parents into account, so frame is false while this widget or a parent
  // is disabled, even with CB_Frame checked.
  const bool frame = BitBtn5->isEnabled();
  L_LineWidth->setEnabled(frame);
  Edit3->setEnabled(frame);
  UpDown1->setEnabled(frame);
  const bool scale = frame && UpDown1->value() != 0;
  SB_NoLineScale->setEnabled(scale);
  SB_LineScale->setEnabled(scale);
  BitBtn1->setEnabled(CB_Fill->isChecked());
  PostToParentForm(this);
}

// color goes in as the present colour and comes back as the chosen one; unless the dialog reports
// success, the Tag stays as it was.
void TFr_BlockSimpleDisp::BitBtn5Click() {
  uint32_t color = SimpleDispButtonColor(BitBtn5);
  if (ExecColorDialogForButton(ColorDialog1, BitBtn5, color)) {
    BitBtn5->setProperty("Tag", color);
    GeneralChange();
  }
}

void TFr_BlockSimpleDisp::BitBtn1Click() {
  uint32_t color = SimpleDispButtonColor(BitBtn1);
  if (ExecColorDialogForButton(ColorDialog1, BitBtn1, color)) {
    BitBtn1->setProperty("Tag", color);
    GeneralChange();
  }
}

void TFr_BlockSimpleDisp::B_FontClick() {
  if (PictureFormHooks().ExecuteFontDialog(this, Font)) GeneralChange();
}

// The menu opens at the button's lower left corner in screen coordinates. A negative code means
// that nothing was chosen and leaves the alignment alone.
void TFr_BlockSimpleDisp::SpeedButton1Click() {
  const int32_t code = PictureFormHooks().PopupAlignMenu(
      this, SpeedButton1->mapToGlobal(QPoint(0, SpeedButton1->height())));
  if (code >= 0) AlignmentChosen(code);
}

// The Tag must be set before UpdateAlignButton, which reads the code from it. Codes outside 0 to 8
// are brought to the nearest end.
void TFr_BlockSimpleDisp::AlignmentChosen(int32_t code) {
  SpeedButton1->setProperty("Tag", std::clamp(code, 0, 8));
  UpdateAlignButton();
  GeneralChange();
}

void TFr_BlockSimpleDisp::UpdateAlignButton() {
  const int32_t code = SpeedButton1->property("Tag").toInt();
  SpeedButton1->setToolTip(QString::fromStdString(AlignmentText(code)));
  SpeedButton1->setIcon(AlignButtonIcon(code, palette().color(QPalette::Button)));
}
