/*
 * Builds the dialogs for print settings, scheme size and number of pages, and turns their controls
 * into print layout values. The settings and size dialogs copy the subsystem's TPrintLayout into
 * controls and members when they are built, and write it back only from their OK handler, so
 * Cancel leaves the layout as it was. The page-count dialog touches no layout and just hands back
 * its choice. Orientation takes another path: it is set on the printer at once and read back from
 * there on OK. Each constructor creates the controls, then calls PrepareDialog, and connects the
 * handlers last. A dialog ends with result 1 for OK and 2 for Cancel.
 */
#include "editor/ui/print_setup_forms.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "foundation/line_style_codes.h"
#include "foundation/help_topics.h"
#include "foundation/printer_parameters.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/printer_query.h"
#include "editor/sys_win_shell_host.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "pictures/ui/picture_form_hooks.h"
#include "scheme/macro_block.h"
#include "scheme/print_layout.h"
#include "scheme_files/subsystem_print_layout.h"

namespace {

// Alignment boxes: 0 left (2), 1 centred (6), 2 right (4).
int32_t PrintAlignIndex(int32_t align) {
  // Only the two horizontal bits count here, since bit 1 holds the top or bottom position. An
  // align of 5 gives 5 & 6 = 4, index 2, right; 7 gives 6, centred. With neither bit set the box
  // also shows centred.
  switch (align & 0x06) {
    case 0x02: return 0;
    case 0x04: return 2;
    default: return 1;
  }
}

// The inverse of PrintAlignIndex, without the position bit, which the caller adds. Any other
// index, such as -1 for a box with no selection, counts as centred.
int32_t PrintAlignOfIndex(int32_t index) {
  switch (index) {
    case 0: return 0x02;
    case 2: return 0x04;
    default: return 0x06;
  }
}

// The order of the entries matters: index 0 is top and is saved as bit 1 of the align value, index
// 1 is bottom and leaves the bit clear.
QComboBox* PrintPositionBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->addItems({QStringLiteral("Вверху"), QStringLiteral("Внизу")});
  return box;
}

// The entries must stay in the order that PrintAlignIndex and PrintAlignOfIndex use: left,
// centred, right.
QComboBox* PrintAlignBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->addItems({QStringLiteral("Слева"), QStringLiteral("По центру"), QStringLiteral("Справа")});
  return box;
}

QSpinBox* PrintMmBox(QWidget* parent, const char* name, int32_t value) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  // The range comes before the value because a spin box clamps to its present range, which by
  // default ends at 99.
  box->setRange(0, 10000);
  box->setValue(value);
  return box;
}

// Returns the control with its own type, so that it can be created, named and stored in one
// expression.
template <class T>
T* NamedPrintControl(T* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// Strips the space character only; tabs and other white space stay, unlike with QString::trimmed.
QString TrimLeadingBlanks(const QString& text) {
  int32_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  return text.mid(i);
}

QString TrimTrailingBlanks(const QString& text) {
  int32_t n = text.size();
  while (n > 0 && text[n - 1] == u' ') --n;
  return text.left(n);
}

// Whole millimetres as the size dialog shows them.
QString WholeMmText(double value) {
  // A ratio with a zero divisor can be infinite or not a number, which would otherwise appear as
  // text in the edit box.
  if (!std::isfinite(value)) return QStringLiteral("0");
  // Rounds to the nearest whole number instead of cutting off: 66.7 becomes "67". What is typed or
  // shown here is later read back with LeadingWholeNumber.
  return QString::number(value, 'f', 0).trimmed();
}

QLabel* NamedPrintLabel(const QString& text, QWidget* parent, const char* name) {
  return NamedPrintControl(new QLabel(text, parent), name);
}

// OK, Cancel and Help in a row; Help shows only while the program has help.
void AddDialogButtons(QDialog* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel,
                      QPushButton*& help, const char* helpName) {
  // The three pointers are references to the form's own fields and are filled in here. The name of
  // the Help button is passed in because the forms keep it in different fields, Button7 or
  // Button1.
  auto* row = new QHBoxLayout;
  ok = NamedPrintControl(new QPushButton(QStringLiteral("OK"), dialog), "Button5");
  cancel = NamedPrintControl(new QPushButton(QStringLiteral("Отмена"), dialog), "Button6");
  help = NamedPrintControl(new QPushButton(QStringLiteral("Справка"), dialog), helpName);
  // The default button is the one that Enter presses.
  ok->setDefault(true);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  row->addWidget(help);
  layout->addLayout(row);
  // Cancel gives 2, while closing through QDialog's own reject, as Escape does, gives 0. A caller
  // should therefore test for 1 to recognise OK. The OK button is not connected here, since each
  // form saves in its own way.
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(2); });
}

// Translation, the stored fonts and the Help button's visibility, as every
// dialog has them when it is built.
void PrepareDialog(QDialog* dialog, QPushButton* ok, QPushButton* cancel, QPushButton* help) {
  // Must run after the controls exist. Translation may change their texts, so captions that are
  // copied from one control to another have to be copied again after this call.
  TInterfaceGroupHolder holder;
  TranslateForm(holder, dialog, ok, help, cancel);
  ApplyFormFonts(dialog, false);
  MoveFormByAltArrowsFromAnyControl(dialog);
  help->setVisible(HelpTopicAvailable != 0);
}

void OpenDialogHelp(const char* topic, QPushButton* help, QPushButton* cancel) {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), topic, 0);
  FocusButtonFallback(help, cancel);
}

// F1 clicks the visible Help button (Alt with an arrow is taken before any
// control sees it).
bool DialogKeyTaken(QDialog* dialog, QPushButton* help, QKeyEvent* event) {
  // Returns true when the key was used up. The forms pass the event on to QDialog only on false,
  // which keeps the usual Enter and Escape handling for the other keys. A hidden Help button is
  // handed over as null.
  return KeyPressTakenByShortCut(event, [dialog, help](int32_t key, int32_t shift, bool& handled) {
    FormKeyHelpButton(dialog, help->isVisible() ? help : nullptr, key, handled, shift);
  });
}

}  // namespace

// Reads the number at the start of a text and ignores what follows: " 12 mm" gives 12, "3.7" gives
// 3, "-5" gives -5. The size and settings dialogs read their plain edit boxes through it, so no
// input can make them fail.
int32_t LeadingWholeNumber(const QString& text) {
  const QString trimmed = TrimLeadingBlanks(text);
  int32_t end = 0;
  if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+')) ++end;
  while (end < trimmed.size() && trimmed[end] >= u'0' && trimmed[end] <= u'9') ++end;
  bool ok = false;
  const int32_t value = trimmed.left(end).toInt(&ok);
  // The conversion fails for an empty text, a lone sign, leading letters and a number too large
  // for 32 bits; each of these counts as 0.
  return ok ? value : 0;
}

// ------------------------------------------------------------ print settings

TPrintSetupForm::TPrintSetupForm(QWidget* owner, TMacroBlock* system, QPrinter* printer)
    : QDialog(owner), system_(system), printer_(printer) {
  // The controls are created with defaults first, then loaded from the layout if there is a
  // system, then adjusted to the printer. Both the system and the printer may be null, and later
  // methods check for that.
  setObjectName(QStringLiteral("PrintSetupForm"));
  setWindowTitle(QStringLiteral("Параметры печати"));
  auto* layout = new QVBoxLayout(this);

  auto* printerBox = NamedPrintControl(new QGroupBox(QStringLiteral(" Принтер "), this), "GB_Printer");
  auto* printerRow = new QHBoxLayout(printerBox);
  Label1 = NamedPrintControl(new QLabel(printerBox), "Label1");
  B_PrinterSetup = NamedPrintControl(new QPushButton(QStringLiteral("Настройка..."), printerBox),
                                     "B_PrinterSetup");
  printerRow->addWidget(Label1, 1);
  printerRow->addWidget(B_PrinterSetup);
  layout->addWidget(printerBox);

  auto* marginBox = NamedPrintControl(new QGroupBox(QStringLiteral(" Поля (мм) "), this), "GB_Margins");
  auto* margins = new QGridLayout(marginBox);
  // The boxes stand for left, right, top and bottom in this order; loading and saving rely on the
  // same order.
  UpDown1 = PrintMmBox(marginBox, "UpDown1", 0);
  UpDown2 = PrintMmBox(marginBox, "UpDown2", 0);
  UpDown3 = PrintMmBox(marginBox, "UpDown3", 0);
  UpDown4 = PrintMmBox(marginBox, "UpDown4", 0);
  margins->addWidget(NamedPrintLabel(QStringLiteral("Левое"), marginBox, "Label2"), 0, 0);
  margins->addWidget(UpDown1, 0, 1);
  margins->addWidget(NamedPrintLabel(QStringLiteral("Правое"), marginBox, "Label3"), 0, 2);
  margins->addWidget(UpDown2, 0, 3);
  margins->addWidget(NamedPrintLabel(QStringLiteral("Верхнее"), marginBox, "Label4"), 1, 0);
  margins->addWidget(UpDown3, 1, 1);
  margins->addWidget(NamedPrintLabel(QStringLiteral("Нижнее"), marginBox, "Label5"), 1, 2);
  margins->addWidget(UpDown4, 1, 3);
  layout->addWidget(marginBox);

  auto* orientationBox = NamedPrintControl(new QGroupBox(QStringLiteral(" Ориентация "), this), "GB_Orientation");
  auto* orientation = new QHBoxLayout(orientationBox);
  // The second button is portrait and is placed first; the first button is landscape.
  RadioButton2 = NamedPrintControl(new QRadioButton(QStringLiteral("Книжная"), orientationBox),
                                   "RadioButton2");
  RadioButton1 = NamedPrintControl(new QRadioButton(QStringLiteral("Альбомная"), orientationBox),
                                   "RadioButton1");
  orientation->addWidget(RadioButton2);
  orientation->addWidget(RadioButton1);
  layout->addWidget(orientationBox);

  auto* textBox = NamedPrintControl(new QGroupBox(QStringLiteral(" Надписи "), this), "GB_Labels");
  auto* texts = new QGridLayout(textBox);
  CB_PageNum = NamedPrintControl(new QCheckBox(QStringLiteral("Номер страницы"), textBox),
                                 "CB_PageNum");
  Edit6 = NamedPrintControl(new QLineEdit(textBox), "Edit6");
  Edit7 = NamedPrintControl(new QLineEdit(textBox), "Edit7");
  Edit11 = NamedPrintControl(new QLineEdit(textBox), "Edit11");
  CB_LabelPos = PrintPositionBox(textBox, "CB_LabelPos");
  CB_LabelAlign = PrintAlignBox(textBox, "CB_LabelAlign");
  B_Font = NamedPrintControl(new QPushButton(QStringLiteral("Шрифт..."), textBox), "B_Font");
  Edit5 = NamedPrintControl(new QLineEdit(textBox), "Edit5");
  ComboBox1 = PrintPositionBox(textBox, "ComboBox1");
  ComboBox2 = PrintAlignBox(textBox, "ComboBox2");
  // This caption is only provisional: it is taken from B_Font before translation and is set again
  // further down.
  Button2 = NamedPrintControl(new QPushButton(B_Font->text(), textBox), "Button2");
  CB_CombinePageNumAndTitle = NamedPrintControl(
      new QCheckBox(QStringLiteral("Совместить номер страницы и заголовок"), textBox),
      "CB_CombinePageNumAndTitle");
  texts->addWidget(CB_PageNum, 0, 0);
  texts->addWidget(Edit6, 0, 1);
  texts->addWidget(NamedPrintLabel(QStringLiteral("N"), textBox, "L_N"), 0, 2);
  texts->addWidget(Edit7, 0, 3);
  texts->addWidget(NamedPrintLabel(QStringLiteral("Начать с"), textBox, "L_StartFrom"), 0, 4);
  texts->addWidget(Edit11, 0, 5);
  texts->addWidget(CB_LabelPos, 1, 1);
  texts->addWidget(CB_LabelAlign, 1, 3);
  texts->addWidget(B_Font, 1, 5);
  texts->addWidget(NamedPrintLabel(QStringLiteral("Заголовок"), textBox, "L_Title"), 2, 0);
  texts->addWidget(Edit5, 2, 1, 1, 5);
  texts->addWidget(ComboBox1, 3, 1);
  texts->addWidget(ComboBox2, 3, 3);
  texts->addWidget(Button2, 3, 5);
  texts->addWidget(CB_CombinePageNumAndTitle, 4, 0, 1, 6);
  layout->addWidget(textBox);

  auto* overlapBox = NamedPrintControl(new QGroupBox(QStringLiteral(" Перекрытие (мм) "), this), "GB_Overlap");
  auto* overlaps = new QHBoxLayout(overlapBox);
  // The 5 mm stays only when there is no subsystem to load from, and only as far as the printer's
  // page allows it.
  UpDown5 = PrintMmBox(overlapBox, "UpDown5", 5);
  UpDown6 = PrintMmBox(overlapBox, "UpDown6", 5);
  overlaps->addWidget(NamedPrintLabel(QStringLiteral("По горизонтали"), overlapBox, "Label6"));
  overlaps->addWidget(UpDown5);
  overlaps->addWidget(NamedPrintLabel(QStringLiteral("По вертикали"), overlapBox, "Label7"));
  overlaps->addWidget(UpDown6);
  layout->addWidget(overlapBox);

  auto* otherBox = NamedPrintControl(new QGroupBox(QStringLiteral(" Прочие "), this), "GB_Other");
  auto* others = new QGridLayout(otherBox);
  CB_GlueLabels = NamedPrintControl(new QCheckBox(QStringLiteral("Метки склейки"), otherBox),
                                    "CB_GlueLabels");
  CB_CutLines = NamedPrintControl(new QCheckBox(QStringLiteral("Линии перекрытия"), otherBox),
                                  "CB_CutLines");
  ComboBox5 = NamedPrintControl(new QComboBox(otherBox), "ComboBox5");
  // The position in this list is what gets converted to and from the stored line style, so
  // reordering or inserting entries would change which style is saved.
  ComboBox5->addItems({QStringLiteral("───────"), QStringLiteral("─ ─ ─ ─"),
                       QStringLiteral("·········"), QStringLiteral("─ · ─ ·"),
                       QStringLiteral("─ · · ─ · ·")});
  Edit10 = NamedPrintControl(new QLineEdit(otherBox), "Edit10");
  // Captioned in millimetres like the other sizes of the dialog, though the
  // width is applied in printer pixels.
  Label_LineUnit = NamedPrintControl(new QLabel(QStringLiteral("мм"), otherBox),
                                     "Label_LineUnit");
  BitBtn2 = NamedPrintControl(new QPushButton(QStringLiteral("Цвет"), otherBox), "BitBtn2");
  L_Links = NamedPrintControl(new QCheckBox(QStringLiteral("Ссылки"), otherBox), "L_Links");
  Button4 = NamedPrintControl(new QPushButton(B_Font->text(), otherBox), "Button4");
  CB_PrintBackground = NamedPrintControl(new QCheckBox(QStringLiteral("Печатать фон"), otherBox),
                                         "CB_PrintBackground");
  CB_PrintWallpaper = NamedPrintControl(new QCheckBox(QStringLiteral("Печатать обои"), otherBox),
                                        "CB_PrintWallpaper");
  others->addWidget(CB_GlueLabels, 0, 0);
  others->addWidget(CB_CutLines, 1, 0);
  others->addWidget(NamedPrintLabel(QStringLiteral("Тип"), otherBox, "L_LineType"), 1, 1);
  others->addWidget(ComboBox5, 1, 2);
  others->addWidget(NamedPrintLabel(QStringLiteral("Толщина"), otherBox, "L_LineWidth"), 1, 3);
  others->addWidget(Edit10, 1, 4);
  others->addWidget(Label_LineUnit, 1, 5);
  others->addWidget(BitBtn2, 1, 6);
  others->addWidget(L_Links, 2, 0);
  others->addWidget(Button4, 2, 1);
  others->addWidget(CB_PrintBackground, 3, 0);
  others->addWidget(CB_PrintWallpaper, 3, 1);
  layout->addWidget(otherBox);
  AddDialogButtons(this, layout, Button5, Button6, Button7, "Button7");
  PrepareDialog(this, Button5, Button6, Button7);
  // The title's font buttons and boxes look like those of the page number.
  Button2->setText(B_Font->text());
  // Repeated after PrepareDialog because B_Font may by now have a translated caption, while the
  // copies still carry the text from construction.
  Button4->setText(B_Font->text());
  ComboBox1->setFont(CB_LabelPos->font());
  ComboBox2->setFont(CB_LabelAlign->font());

  // Without a subsystem the dialog still opens, showing the defaults, and OK then stores nothing.
  if (system_) {
    const TPrintLayout& l = SubsystemPrintLayout(system_);
    UpDown1->setValue(l.LeftMargin);
    UpDown2->setValue(l.RightMargin);
    UpDown3->setValue(l.TopMargin);
    UpDown4->setValue(l.BottomMargin);
    UpDown5->setValue(l.OverlapH);
    UpDown6->setValue(l.OverlapV);
    // The printer has to receive the layout's orientation before ShowPrinterInfo runs, because
    // that method sets the radio buttons and the overlap limits from the printer and not from the
    // layout.
    if (printer_)
      printer_->setPageOrientation((l.Flags & plPortrait) ? QPageLayout::Portrait
                                                          : QPageLayout::Landscape);
    CB_PageNum->setChecked(l.Flags & plPageNumber);
    Edit6->setText(QString::fromStdString(l.PageNumBefore));
    Edit7->setText(QString::fromStdString(l.PageNumAfter));
    Edit11->setText(QString::number(l.FirstPageNum));
    // Bit 1 set means top, index 0. A page number align of 5 therefore loads as top and right, and
    // one of 6 as bottom and centred.
    CB_LabelPos->setCurrentIndex((l.PageNumAlign & 1) ? 0 : 1);
    CB_LabelAlign->setCurrentIndex(PrintAlignIndex(l.PageNumAlign));
    Edit5->setText(QString::fromStdString(l.LabelText));
    ComboBox1->setCurrentIndex((l.LabelAlign & 1) ? 0 : 1);
    ComboBox2->setCurrentIndex(PrintAlignIndex(l.LabelAlign));
    CB_CombinePageNumAndTitle->setChecked(l.Flags & plCombineBands);
    CB_GlueLabels->setChecked(l.Flags & plGlueMarks);
    // There is no separate flag for the overlap lines: the style kPrintNoLine itself means that
    // they are off.
    CB_CutLines->setChecked(l.LineStyle != kPrintNoLine);
    ComboBox5->setCurrentIndex(LineStyleToPenStyleEx(l.LineStyle, false));
    Edit10->setText(QString::number(static_cast<int64_t>(l.LineWidth)));
    LineColor = l.LineColor;
    L_Links->setChecked(l.Flags & plPageLinks);
    CB_PrintBackground->setChecked(l.Flags & plFillBackground);
    CB_PrintWallpaper->setChecked(l.Flags & plWallpaper);
    // The fonts and the line colour have no control that holds their value, so the form keeps
    // working copies. The font and colour buttons change these, and the layout gets them on OK.
    PageNumFont = l.PageNumFont;
    LabelFont = l.LabelFont;
    LinksFont = l.LinksFont;
  }
  SetColorButtonGlyph(BitBtn2, 30, 12, LineColor);
  // Comes after the overlaps are loaded, so that a stored overlap above the printer's limit is
  // lowered to it.
  ShowPrinterInfo();
  // Called by hand because the handlers are not connected yet, so loading the values has enabled
  // or disabled nothing.
  EnableControls();

  connect(CB_CutLines, &QCheckBox::toggled, this, [this] { EnableControls(); });
  connect(L_Links, &QCheckBox::toggled, this, [this] { EnableControls(); });
  connect(CB_PageNum, &QCheckBox::toggled, this, [this] { EnableControls(); });
  connect(Edit5, &QLineEdit::textChanged, this, [this] { EnableControls(); });
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { EnableControls(); });
  connect(CB_LabelPos, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { EnableControls(); });
  // The signal is clicked and not toggled, so only the user's choice reaches the handler; the
  // setChecked calls in ShowPrinterInfo and in the handlers themselves do not.
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(B_Font, &QPushButton::clicked, this, [this] { RunExtendedFontDialog(PageNumFont); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunExtendedFontDialog(LabelFont); });
  connect(Button4, &QPushButton::clicked, this, [this] { RunExtendedFontDialog(LinksFont); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(B_PrinterSetup, &QPushButton::clicked, this, [this] { B_PrinterSetupClick(); });
  connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
}

void TPrintSetupForm::Button7Click() { OpenDialogHelp("m_PrintSetup", Button7, Button6); }

void TPrintSetupForm::keyPressEvent(QKeyEvent* event) {
  if (!DialogKeyTaken(this, Button7, event)) QDialog::keyPressEvent(event);
}

void TPrintSetupForm::B_PrinterSetupClick() {
  // A confirmed setup may have changed the printer's name, paper or orientation, so the label, the
  // overlap limits and the radio buttons are read anew.
  if (SysWinShellHost().RunPrinterSetupDialog(this)) ShowPrinterInfo();
}

// The main window's extended font dialog, as the picture dialogs have it.
bool TPrintSetupForm::RunExtendedFontDialog(TFontParams& font) {
  return PictureFormHooks().ExecuteFontDialog(this, font);
}

// Brings the controls that depend on the printer in line with it. With no printer the snapshot
// keeps its default values and the dialog shows those.
void TPrintSetupForm::ShowPrinterInfo() {
  TPrinterParameters snapshot;
  if (printer_) ReadPrinterGeometry(*printer_, snapshot);
  Label1->setText(snapshot.PrinterName);
  // An overlap may take up at most half the page: on a page 210 mm wide the limit is about 105.
  // Setting the maximum also pulls a larger present value down to it.
  UpDown5->setMaximum(std::max(0, static_cast<int32_t>(snapshot.PixelsToMmX(snapshot.PageWidth / 2))));
  UpDown6->setMaximum(
      std::max(0, static_cast<int32_t>(snapshot.PixelsToMmY(snapshot.PageHeight / 2))));
  // A missing printer counts as portrait, as it does when the layout is saved.
  const bool landscape = printer_ && printer_->pageLayout().orientation() == QPageLayout::Landscape;
  RadioButton1->setChecked(landscape);
  RadioButton2->setChecked(!landscape);
}

// Derives the enabled state from the present contents, so it can be called after any change and in
// any order. Disabling does not clear a control; its text or check mark is kept and is still read
// on OK.
void TPrintSetupForm::EnableControls() {
  const bool lines = CB_CutLines->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(ComboBox5), static_cast<QWidget*>(Edit10),
                     static_cast<QWidget*>(Label_LineUnit), static_cast<QWidget*>(BitBtn2)})
    w->setEnabled(lines);
  Button4->setEnabled(L_Links->isChecked());
  const bool number = CB_PageNum->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Edit6), static_cast<QWidget*>(Edit7),
                     static_cast<QWidget*>(Edit11), static_cast<QWidget*>(CB_LabelPos),
                     static_cast<QWidget*>(CB_LabelAlign), static_cast<QWidget*>(B_Font)})
    w->setEnabled(number);
  const bool title = !Edit5->text().isEmpty();
  ComboBox1->setEnabled(title);
  ComboBox2->setEnabled(title);
  Button2->setEnabled(title);
  // Page number and title can share one band only if both are printed and both stand at the same
  // edge. With the number at the top and the title at the bottom the box is disabled.
  CB_CombinePageNumAndTitle->setEnabled(number && title &&
                                        ComboBox1->currentIndex() == CB_LabelPos->currentIndex());
}

void TPrintSetupForm::RadioButton1Click() {
  // Takes effect on the printer right away, not on OK; Button5Click later reads the orientation
  // from the printer.
  if (printer_) printer_->setPageOrientation(QPageLayout::Landscape);
  RadioButton1->setChecked(true);
}

void TPrintSetupForm::RadioButton2Click() {
  if (printer_) printer_->setPageOrientation(QPageLayout::Portrait);
  RadioButton2->setChecked(true);
}

void TPrintSetupForm::BitBtn2Click() {
  QColorDialog dialog(this);
  ExecColorDialogForButton(&dialog, BitBtn2, LineColor);
}

// Writes the whole dialog back into the subsystem's layout and closes with 1. Nothing is written
// before this point.
void TPrintSetupForm::Button5Click() {
  if (system_) {
    TPrintLayout& l = SubsystemPrintLayout(system_);
    l.LeftMargin = UpDown1->value();
    l.RightMargin = UpDown2->value();
    l.TopMargin = UpDown3->value();
    l.BottomMargin = UpDown4->value();
    const bool portrait =
        !printer_ || printer_->pageLayout().orientation() != QPageLayout::Landscape;
    // The flags are built anew from the controls. Only plUsePrintZone is carried over, because
    // this dialog has no control for it. A new layout flag without a check box here must join that
    // mask, or OK would clear it.
    l.Flags = (l.Flags & plUsePrintZone) | (portrait ? plPortrait : 0) |
              (CB_PageNum->isChecked() ? plPageNumber : 0) |
              (CB_CombinePageNumAndTitle->isChecked() ? plCombineBands : 0) |
              (CB_GlueLabels->isChecked() ? plGlueMarks : 0) |
              (L_Links->isChecked() ? plPageLinks : 0) |
              (CB_PrintBackground->isChecked() ? plFillBackground : 0) |
              (CB_PrintWallpaper->isChecked() ? plWallpaper : 0);
    // Only the outer blanks go: those before the prefix and after the suffix. The blanks next to
    // the number stay, so "  Page " is stored as "Page " and prints with its space.
    l.PageNumBefore = TrimLeadingBlanks(Edit6->text()).toStdString();
    l.PageNumAfter = TrimTrailingBlanks(Edit7->text()).toStdString();
    l.FirstPageNum = LeadingWholeNumber(Edit11->text());
    // Joins both boxes into one value: right is 4 and top adds 1, which makes 5; centred at the
    // bottom is 6.
    l.PageNumAlign = PrintAlignOfIndex(CB_LabelAlign->currentIndex()) |
                     (CB_LabelPos->currentIndex() == 0 ? 1 : 0);
    l.PageNumFont = PageNumFont;
    l.LabelText = Edit5->text().trimmed().toStdString();
    l.LabelAlign =
        PrintAlignOfIndex(ComboBox2->currentIndex()) | (ComboBox1->currentIndex() == 0 ? 1 : 0);
    l.LabelFont = LabelFont;
    l.OverlapH = UpDown5->value();
    l.OverlapV = UpDown6->value();
    if (CB_CutLines->isChecked()) {
      l.LineStyle = static_cast<uint8_t>(LineStyleToPenStyle(ComboBox5->currentIndex()));
      // Text that is no number gives 0, and a negative width is raised to 0.
      l.LineWidth = std::max(0, LeadingWholeNumber(Edit10->text()));
      l.LineColor = LineColor;
    } else {
      // Switching the lines off also forgets their width and colour, so ticking the box in a later
      // dialog starts from zero for both.
      l.LineStyle = kPrintNoLine;
      l.LineWidth = 0;
      l.LineColor = 0;
    }
    l.LinksFont = LinksFont;
  }
  done(1);
}

// ------------------------------------------------------------ scheme size

TSchPrintSetupForm::TSchPrintSetupForm(QWidget* owner, double left, double top, double width,
                                       double height, TMacroBlock* system)
    : QDialog(owner), system_(system) {
  // The four sizes passed in are what the edit boxes show while the layout has no fixed scale.
  // Otherwise they are replaced below by values worked out from the layout.
  setObjectName(QStringLiteral("SchPrintSetupForm"));
  setWindowTitle(QStringLiteral("Размеры схемы при печати"));
  auto* layout = new QVBoxLayout(this);
  RB_CenterOnPage = NamedPrintControl(
      new QRadioButton(QStringLiteral("Расположить по центру листа"), this), "RB_CenterOnPage");
  RB_Custom = NamedPrintControl(new QRadioButton(QStringLiteral("Задать вручную:"), this),
                                "RB_Custom");
  layout->addWidget(RB_CenterOnPage);
  layout->addWidget(RB_Custom);
  auto* grid = new QGridLayout;
  const char* captions[] = {"Отступ слева:", "Отступ сверху:", "Ширина схемы:", "Высота схемы:"};
  // These arrays run in parallel: entry i of each describes row i of the grid, and the pointers
  // let the loop fill the form's fields. A new row needs an entry in every array and a higher loop
  // limit.
  QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
  const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
  const char* captionNames[] = {"Label1", "Label3", "Label5", "Label7"};
  const char* unitNames[] = {"L_mm", "Label4", "Label6", "Label8"};
  QLabel** units[] = {&L_mm, &Label4, &Label6, &Label8};
  for (int i = 0; i < 4; ++i) {
    *edits[i] = NamedPrintControl(new QLineEdit(this), names[i]);
    *units[i] = NamedPrintLabel(QStringLiteral("мм"), this, unitNames[i]);
    QLabel* caption = NamedPrintLabel(QString::fromUtf8(captions[i]), this, captionNames[i]);
    // The buddy link is also how RB_CenterOnPageClick finds the caption that belongs to an edit
    // box.
    caption->setBuddy(*edits[i]);
    grid->addWidget(caption, i, 0);
    grid->addWidget(*edits[i], i, 1);
    grid->addWidget(*units[i], i, 2);
  }
  layout->addLayout(grid);
  AddDialogButtons(this, layout, Button5, Button6, Button1, "Button1");
  PrepareDialog(this, Button5, Button6, Button1);
  // The unit labels take over the text of the first one once it has been translated.
  for (QLabel* unit : {Label4, Label6, Label8}) unit->setText(L_mm->text());

  const TPrintLayout* l = system_ ? &SubsystemPrintLayout(system_) : nullptr;
  // A positive scale means that the size was set by hand; the -1 stored by the centring choice, or
  // a missing system, selects centring.
  const bool fixed = l && l->Scale > 0;
  (fixed ? RB_Custom : RB_CenterOnPage)->setChecked(true);
  if (fixed) {
    left = l->PosX;
    top = l->PosY;
    int32_t printWidth = 0, printHeight = 0;
    system_->PrintSize(printWidth, printHeight);
    // The scale is print units per millimetre, so dividing gives the printed size: 3000 units at a
    // scale of 15 are 200 mm. The scale is known to be above zero here.
    width = printWidth / l->Scale;
    height = printHeight / l->Scale;
  }
  Edit1->setText(WholeMmText(left));
  Edit2->setText(WholeMmText(top));
  Edit3->setText(WholeMmText(width));
  Edit4->setText(WholeMmText(height));
  // Sets the enabled state for the choice just made, since setChecked does not raise the clicked
  // signal.
  RB_CenterOnPageClick();
  ready_ = true;

  connect(RB_CenterOnPage, &QRadioButton::clicked, this, [this] { RB_CenterOnPageClick(); });
  connect(RB_Custom, &QRadioButton::clicked, this, [this] { RB_CenterOnPageClick(); });
  connect(Edit3, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
  connect(Edit4, &QLineEdit::textChanged, this, [this] { Edit4Change(); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Serves both radio buttons: it looks at which one is checked, not at which one was clicked.
void TSchPrintSetupForm::RB_CenterOnPageClick() {
  const bool custom = RB_Custom->isChecked();
  // The boxes with their captions and units.
  for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4}) {
    edit->setEnabled(custom);
    for (QLabel* label : findChildren<QLabel*>())
      if (label->buddy() == edit) label->setEnabled(custom);
  }
  // The units have no buddy, so the search above does not reach them.
  for (QLabel* unit : {L_mm, Label4, Label6, Label8}) unit->setEnabled(custom);
}

void TSchPrintSetupForm::Button1Click() { OpenDialogHelp("m_SchPrintSetup", Button1, Button6); }

void TSchPrintSetupForm::keyPressEvent(QKeyEvent* event) {
  if (!DialogKeyTaken(this, Button1, event)) QDialog::keyPressEvent(event);
}

void TSchPrintSetupForm::Edit3Change() {
  // Besides the guard against re-entry, this keeps a scheme of zero width from becoming the
  // divisor below.
  if (!ready_ || !system_ || system_->PrintWidth() == 0) return;
  // Setting the other box raises its change signal, which would write back a rounded value over
  // the user's typing. For a 300 by 100 scheme a width of 100 gives a height of 33, and that would
  // turn the width into 99.
  ready_ = false;
  // Keeps the scheme's proportions. The factor is a double, so the division keeps its fraction
  // until WholeMmText rounds it.
  Edit4->setText(WholeMmText(LeadingWholeNumber(Edit3->text()) * double(system_->PrintHeight()) /
                             system_->PrintWidth()));
  ready_ = true;
}

// The mirror image of Edit3Change: a typed height sets the width, under the same guard.
void TSchPrintSetupForm::Edit4Change() {
  if (!ready_ || !system_ || system_->PrintHeight() == 0) return;
  ready_ = false;
  Edit3->setText(WholeMmText(LeadingWholeNumber(Edit4->text()) * double(system_->PrintWidth()) /
                             system_->PrintHeight()));
  ready_ = true;
}

void TSchPrintSetupForm::Button5Click() {
  if (!system_) {
    done(1);
    return;
  }
  TPrintLayout& l = SubsystemPrintLayout(system_);
  if (RB_CenterOnPage->isChecked()) {
    l.PosX = 0;
    l.PosY = 0;
    // A scale that is not positive is the mark for centring, which the constructor tests when the
    // dialog is opened again.
    l.Scale = -1.0;
    done(1);
    return;
  }
  const int32_t a = LeadingWholeNumber(Edit3->text());
  const int32_t b = LeadingWholeNumber(Edit4->text());
  // Also catches an empty box and text without a number, as both read as 0. The dialog stays open
  // and the layout is still unchanged at this point.
  if (a <= 0 || b <= 0) {
    // Kept in a variable because the message box gets a pointer into this string, which must stay
    // alive during the call.
    const QString caption = windowTitle();
    MessageBoxByKey("PrintSizeWrongSet", u"Неверно задан один из размеров",
                    reinterpret_cast<const char16_t*>(caption.utf16()), 48);
    return;
  }
  int32_t printWidth = 0, printHeight = 0;
  system_->PrintSize(printWidth, printHeight);
  // One scale serves both directions and comes from the larger side, where rounding to whole
  // millimetres weighs less. For 3000 by 1000 units and 200 by 67 mm it is 3000 / 200 = 15, while
  // the height would give about 14.93. Equal sides use the height.
  l.Scale = b < a ? double(printWidth) / a : double(printHeight) / b;
  // The offsets may be negative, unlike the sizes, and unreadable text gives 0.
  l.PosX = LeadingWholeNumber(Edit1->text());
  l.PosY = LeadingWholeNumber(Edit2->text());
  done(1);
}

// ------------------------------------------------------------ number of pages

TPrintPagesSetForm::TPrintPagesSetForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("PrintPagesSetForm"));
  setWindowTitle(QStringLiteral("Число страниц"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  UpDown1 = NamedPrintControl(new QSpinBox(this), "UpDown1");
  // At least one page, so Count never returns zero; SetValues is clamped to the same limits.
  UpDown1->setRange(1, 16384);
  row->addWidget(NamedPrintLabel(QStringLiteral("Число страниц:"), this, "Label1"));
  row->addWidget(UpDown1);
  layout->addLayout(row);
  RB_Horizontal = NamedPrintControl(new QRadioButton(QStringLiteral("По горизонтали"), this),
                                    "RB_Horizontal");
  RB_Vertical = NamedPrintControl(new QRadioButton(QStringLiteral("По вертикали"), this),
                                  "RB_Vertical");
  RB_Horizontal->setChecked(true);
  layout->addWidget(RB_Horizontal);
  layout->addWidget(RB_Vertical);
  AddDialogButtons(this, layout, Button5, Button6, Button1, "Button1");
  PrepareDialog(this, Button5, Button6, Button1);
  // OK only closes the dialog. The choice stays in the controls, to be read through Across and
  // Count.
  connect(Button5, &QPushButton::clicked, this, [this] { done(1); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TPrintPagesSetForm::Button1Click() { OpenDialogHelp("m_PrintPagesSet", Button1, Button6); }

void TPrintPagesSetForm::keyPressEvent(QKeyEvent* event) {
  if (!DialogKeyTaken(this, Button1, event)) QDialog::keyPressEvent(event);
}

// Shows the count for one direction only: with 3 columns and 2 rows it is 3 across and 2
// otherwise. Switching the direction in the dialog afterwards leaves the number as it is.
void TPrintPagesSetForm::SetValues(int32_t columns, int32_t rows, bool across) {
  UpDown1->setValue(across ? columns : rows);
  (across ? RB_Horizontal : RB_Vertical)->setChecked(true);
}

// One button is enough to ask, since radio buttons with the same parent exclude each other and the
// constructor checks one of them.
bool TPrintPagesSetForm::Across() const { return RB_Horizontal->isChecked(); }

int32_t TPrintPagesSetForm::Count() const { return UpDown1->value(); }
