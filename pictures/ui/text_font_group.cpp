/*
 * Builds the font controls on a page of the owning dialog and keeps their state in the private
 * Font. Show copies a font in and fills the controls, and Apply gathers the controls and copies
 * Font out, so Show has to come first. In between, face and colour go into Font as they change,
 * while height and style stay in the controls until Apply. Such changes end in Repaint, and
 * PaintSample then draws from this mix of Font and controls.
 */
#include "pictures/ui/text_font_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/ui/typed_combo_text.h"
#include "pictures/item_dialog_rules.h"
#include "pictures/ui/dialog_paint_box.h"
#include "pictures/ui/item_prop_dialog.h"
#include "platform/ui/form_conventions.h"

namespace {

constexpr uint8_t kTextStyleBold = 1;
constexpr uint8_t kTextStyleItalic = 2;
constexpr uint8_t kTextStyleUnderline = 4;
constexpr uint8_t kTextStyleStrikeOut = 8;

// Any bit set in the top byte selects the palette's text colour. Otherwise the lowest byte is red:
// 0x000000FF gives (255, 0, 0).
QColor TextSampleColor(uint32_t color) {
  if ((color & 0xFF000000u) != 0) return QGuiApplication::palette().color(QPalette::WindowText);
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace

// The callbacks below capture this, so the group must stay at its address for as long as the
// dialog can call them. The widgets belong to their Qt parents.
TTextFontGroup::TTextFontGroup(TItemPropDialog* dialog, QWidget* page,
                               const char* pixelsLabelName, std::function<QString()> sampleText)
    : dialog_(dialog), sampleText_(std::move(sampleText)) {
  GB_Font = Named(new QGroupBox(QStringLiteral(" Шрифт "), page), "GB_Font");
  ComboBox1 = Named(new QComboBox(GB_Font), "ComboBox1");
  KeepTypedComboText(ComboBox1);
  {
    QStringList faces = QFontDatabase::families();
    faces.sort(Qt::CaseInsensitive);
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->addItems(faces);
  }
  Edit4 = Named(new QLineEdit(GB_Font), "Edit4");
  UpDown1 = Named(new QSpinBox(GB_Font), "UpDown1");
  // The spin box serves as the arrows of Edit4 and limits only its own value; Apply reads the
  // height from Edit4.
  UpDown1->setRange(1, 1000);
  UpDown1->setFixedWidth(18);
  PixelsLabel = Named(new QLabel(QStringLiteral("точек"), GB_Font), pixelsLabelName);
  BitBtn1 = dialog->MakeColorButton(GB_Font, "BitBtn1", Font.Color);
  CB_Bold = Named(new QCheckBox(QStringLiteral("Жирный"), GB_Font), "CB_Bold");
  CB_Italic = Named(new QCheckBox(QStringLiteral("Курсив"), GB_Font), "CB_Italic");
  CB_Underlined = Named(new QCheckBox(QStringLiteral("Подчеркнутый"), GB_Font), "CB_Underlined");
  CB_StrikeOut = Named(new QCheckBox(QStringLiteral("Зачеркнутый"), GB_Font), "CB_StrikeOut");
  auto* grid = new QGridLayout(GB_Font);
  grid->addWidget(new QLabel(QStringLiteral("Шрифт"), GB_Font), 0, 0);
  grid->addWidget(ComboBox1, 0, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Высота"), GB_Font), 1, 0);
  grid->addWidget(Edit4, 1, 1);
  grid->addWidget(UpDown1, 1, 2);
  grid->addWidget(PixelsLabel, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Цвет"), GB_Font), 2, 0);
  grid->addWidget(BitBtn1, 2, 1, 1, 3);
  grid->addWidget(CB_Bold, 3, 0, 1, 2);
  grid->addWidget(CB_Italic, 3, 2, 1, 2);
  grid->addWidget(CB_Underlined, 4, 0, 1, 2);
  grid->addWidget(CB_StrikeOut, 4, 2, 1, 2);
  GB_Sample = Named(new QGroupBox(QStringLiteral(" Образец "), page), "GB_Sample");
  PaintBox1 = Named(new TDialogPaintBox(GB_Sample, [this](QPainter& p) { PaintSample(p); }),
                    "PaintBox1");
  PaintBox1->setMinimumSize(160, 50);
  (new QVBoxLayout(GB_Sample))->addWidget(PaintBox1);

  dialog->OnExit(Edit4, [this] { Edit4Exit(); });
  QObject::connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), dialog, [this](int value) {
    Edit4->setText(QString::number(value));
    Edit4Exit();
  });
  // Comes for typing as well as for a choice from the list, so the sample follows each keystroke.
  QObject::connect(ComboBox1, &QComboBox::editTextChanged, dialog, [this](const QString& face) {
    Font.Name = face;
    Repaint();
  });
  // clicked comes only from the user, so the setChecked calls in Show cause no repaint.
  for (QCheckBox* box : {CB_Bold, CB_Italic, CB_Underlined, CB_StrikeOut})
    QObject::connect(box, &QCheckBox::clicked, dialog, [this] { Repaint(); });
  QObject::connect(BitBtn1, &QPushButton::clicked, dialog, [this] {
    if (dialog_->ChooseColor(BitBtn1, Font.Color)) Repaint();
  });
}

// Does not call Repaint itself; the text dialog does so afterwards through Edit1Change. The whole
// font is copied, so members without a control here come back unchanged from Apply.
void TTextFontGroup::Show(const TFontParams& font) {
  Font = font;
  TItemPropDialog::ShowColor(BitBtn1, Font.Color);
  CB_Bold->setChecked(font.Style & kTextStyleBold);
  CB_Italic->setChecked(font.Style & kTextStyleItalic);
  CB_Underlined->setChecked(font.Style & kTextStyleUnderline);
  CB_StrikeOut->setChecked(font.Style & kTextStyleStrikeOut);
  {
    const QSignalBlocker quiet(UpDown1);
    // Font.Height holds the pixel height negated: -16 is shown as 16, and Apply negates it again.
    UpDown1->setValue(-font.Height);
  }
  Edit4->setText(QString::number(-font.Height));
  {
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setEditText(font.Name);
  }
}

void TTextFontGroup::Edit4Exit() {
  Edit4->setText(CleanSizeText(Edit4->text()));
  {
    // Without the blocker the spin box, having limited the number to its range, would write it
    // back over the text in Edit4.
    const QSignalBlocker quiet(UpDown1);
    UpDown1->setValue(DialogTextToInt(Edit4->text()));
  }
  Repaint();
}

void TTextFontGroup::Apply(TFontParams& font) {
  // Edit4 may still have the focus, in which case its exit handler has not cleaned the text yet.
  Edit4Exit();
  uint8_t style = 0;
  if (CB_Bold->isChecked()) style |= kTextStyleBold;
  if (CB_Italic->isChecked()) style |= kTextStyleItalic;
  if (CB_Underlined->isChecked()) style |= kTextStyleUnderline;
  if (CB_StrikeOut->isChecked()) style |= kTextStyleStrikeOut;
  // Built anew from the four boxes: bold and underlined give 1 | 4 = 5, and any other bit of the
  // old style is dropped.
  Font.Style = style;
  Font.Height = -DialogTextToInt(Edit4->text());
  Font.Name = ComboBox1->currentText();
  font = Font;
}

void TTextFontGroup::Repaint() { PaintBox1->update(); }

void TTextFontGroup::PaintSample(QPainter& painter) {
  painter.fillRect(PaintBox1->rect(), GB_Sample->palette().color(QPalette::Window));
  QFont font(Font.Name);
  const int32_t pixels = DialogTextToInt(Edit4->text());
  // Qt accepts only pixel sizes above 0; while the field holds nothing usable the default size
  // stays.
  if (pixels > 0) font.setPixelSize(pixels);
  font.setBold(CB_Bold->isChecked());
  font.setItalic(CB_Italic->isChecked());
  font.setUnderline(CB_Underlined->isChecked());
  font.setStrikeOut(CB_StrikeOut->isChecked());
  painter.setFont(font);
  painter.setPen(TextSampleColor(Font.Color));
  const QString text = sampleText_ ? sampleText_() : QString();
  const QFontMetrics metrics(font);
  // Centres the text: 100 pixels in a box of 160 start at 30. A text wider than the box starts at
  // 0, so its beginning stays visible.
  const int x = std::max(0, (PaintBox1->width() - metrics.horizontalAdvance(text)) / 2);
  const int y = std::max(0, (PaintBox1->height() - metrics.height()) / 2);
  // drawText takes the baseline, so the ascent is added to the top edge.
  painter.drawText(x, y + metrics.ascent(), text);
}
