// The standard dialogs models open, built on Qt's dialogs and one extended
// font dialog of our own.

#include "service_api/ui/std_model_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

#include "foundation/color_refs.h"
#include "foundation/custom_colors.h"
#include "foundation/font_heights.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/typed_combo_text.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/ui/native_file_dialog.h"
#include "service_api/service_window_hooks.h"
#include "platform/native_file_names.h"

namespace {

// Asked from the hooks on every call, so no pointer is kept here that could go stale. The cast is
// unchecked: the handle has to be a QWidget.
QWidget* StdDialogOwner() {
  return static_cast<QWidget*>(ServiceWindowHooks()->MainWindowHandle());
}

// Returns the widget with its own type, so creating, naming and storing it fit in one expression.
// The name must be Latin-1.
template <class T>
T* StdDialogNamed(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A style sheet is used because many widget styles ignore a button's palette colour. name() yields
// the "#rrggbb" form that the sheet expects.
void StdDialogButtonColor(QPushButton* button, uint32_t color) {
  button->setStyleSheet(QStringLiteral("background-color: %1;")
                            .arg(ColorRefToQColor(color).name()));
}

}  // namespace

// The widgets are built and filled before their signals are connected, so loading the request does
// not fire UpdateSample on a half-filled form. One explicit call at the end draws the first
// sample.
TExtendedFontDialog::TExtendedFontDialog(const TFontDialogRequest& request, QWidget* parent)
    : QDialog(parent), start_(request), color_(request.Color) {
  setObjectName(QStringLiteral("TExtendedFontDialog"));
  setWindowTitle(QStringLiteral(u"Шрифт"));
  FontCombo = StdDialogNamed(new QFontComboBox(this), "FontCombo");
  KeepTypedComboText(FontCombo);
  SizeEdit = StdDialogNamed(new QSpinBox(this), "SizeEdit");
  // The spin box clamps what it is given: a request for 1200 points shows, and comes back from
  // Result, as 999.
  SizeEdit->setRange(1, 999);
  CB_Bold = StdDialogNamed(new QCheckBox(QStringLiteral(u"Жирный"), this), "CB_Bold");
  CB_Italic = StdDialogNamed(new QCheckBox(QStringLiteral(u"Курсив"), this), "CB_Italic");
  CB_Underline =
      StdDialogNamed(new QCheckBox(QStringLiteral(u"Подчёркнутый"), this), "CB_Underline");
  CB_StrikeOut =
      StdDialogNamed(new QCheckBox(QStringLiteral(u"Зачёркнутый"), this), "CB_StrikeOut");
  ColorButton = StdDialogNamed(new QPushButton(QStringLiteral(u"Цвет..."), this), "ColorButton");
  SampleLabel = StdDialogNamed(new QLabel(QStringLiteral("AaBbЯя"), this), "SampleLabel");
  SampleLabel->setMinimumSize(200, 60);
  SampleLabel->setAlignment(Qt::AlignCenter);
  // A label does not paint its Window colour by default; without this the request's sample
  // background would not show.
  SampleLabel->setAutoFillBackground(true);
  auto* buttons = new QDialogButtonBox(this);
  // The roles, not the captions, decide whether the box emits accepted or rejected, which end the
  // dialog below.
  OKButton = StdDialogNamed(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole),
                            "OKButton");
  CancelButton = StdDialogNamed(
      buttons->addButton(QStringLiteral(u"Отмена"), QDialogButtonBox::RejectRole), "CancelButton");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral(u"Шрифт:"), FontCombo);
  form->addRow(QStringLiteral(u"Размер:"), SizeEdit);
  auto* styles = new QHBoxLayout;
  for (QCheckBox* box : {CB_Bold, CB_Italic, CB_Underline, CB_StrikeOut}) styles->addWidget(box);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(styles);
  layout->addWidget(ColorButton);
  layout->addWidget(SampleLabel);
  layout->addWidget(buttons);

  FontCombo->setCurrentFont(QFont(request.Face));
  // The combo may settle on another family when the face is not installed. Writing the text keeps
  // the requested name, and Result reads that text.
  FontCombo->setEditText(request.Face);
  SizeEdit->setValue(request.SizeInPoints ? request.Size : FontPointsFromHeight(request.Height));
  CB_Bold->setChecked(request.Bold);
  CB_Italic->setChecked(request.Italic);
  CB_Underline->setChecked(request.Underline);
  CB_StrikeOut->setChecked(request.StrikeOut);
  // A hidden button leaves color_ as requested, so Result hands the same colour back.
  ColorButton->setVisible(request.ShowColor);
  StdDialogButtonColor(ColorButton, color_);
  QPalette palette = SampleLabel->palette();
  palette.setColor(QPalette::Window, ColorRefToQColor(request.SampleBackground));
  SampleLabel->setPalette(palette);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ColorButton, &QPushButton::clicked, this, &TExtendedFontDialog::ColorButtonClick);
  connect(FontCombo, &QFontComboBox::currentFontChanged, this, &TExtendedFontDialog::UpdateSample);
  connect(SizeEdit, &QSpinBox::valueChanged, this, &TExtendedFontDialog::UpdateSample);
  for (QCheckBox* box : {CB_Bold, CB_Italic, CB_Underline, CB_StrikeOut})
    connect(box, &QCheckBox::toggled, this, &TExtendedFontDialog::UpdateSample);
  // As every form: the settings' window-font replacement; the sample then
  // shows the font being chosen.
  ApplyFormFonts(this, false);
  UpdateSample();
}

// Starts from a copy of the request, so the fields without a control here pass through unchanged.
// Both Size and Height are filled, whichever one the request used.
TFontDialogRequest TExtendedFontDialog::Result() const {
  TFontDialogRequest result = start_;
  result.Face = FontCombo->currentText();
  result.Size = SizeEdit->value();
  // An unchanged size keeps the height it came with (points round).
  const int32_t startPoints =
      start_.SizeInPoints ? start_.Size : FontPointsFromHeight(start_.Height);
  // Say a height shows as 10 points: leaving 10 returns that exact height, while choosing 11
  // converts 11 points to a new one. A starting height of 0 counts as not given and is always
  // computed from the points.
  result.Height = (result.Size == startPoints && start_.Height != 0)
                      ? start_.Height
                      : FontHeightFromPoints(result.Size);
  result.Bold = CB_Bold->isChecked();
  result.Italic = CB_Italic->isChecked();
  result.Underline = CB_Underline->isChecked();
  result.StrikeOut = CB_StrikeOut->isChecked();
  result.Color = color_;
  return result;
}

// color_ has to be set first, because UpdateSample reads it for the sample's text.
void TExtendedFontDialog::SetColor(uint32_t color) {
  color_ = color;
  StdDialogButtonColor(ColorButton, color_);
  UpdateSample();
}

// Loads the program's custom colours into the colour dialog and hands them back only on
// acceptance. After a cancel, color_ and the program's list stay as they were, and the next
// opening overwrites Qt's slots.
void TExtendedFontDialog::ColorButtonClick() {
  QStringList lines;
  FillColorDialogCustomColors(&lines);
  std::unique_ptr<QColorDialog> dialog(NewModelColorDialog(color_, lines, this));
  PlaceOnScreenWhenShown(dialog.get());
  if (dialog->exec() != QDialog::Accepted) return;
  QStringList back = ColorDialogCustomLines();
  TakeColorDialogCustomColors(&back);
  SetColor(QColorToColorRef(dialog->currentColor()));
}

// Rebuilds the whole font from the controls, so one slot serves every signal, whatever argument it
// carries.
void TExtendedFontDialog::UpdateSample() {
  QFont font(FontCombo->currentText());
  font.setPointSize(SizeEdit->value());
  font.setBold(CB_Bold->isChecked());
  font.setItalic(CB_Italic->isChecked());
  font.setUnderline(CB_Underline->isChecked());
  font.setStrikeOut(CB_StrikeOut->isChecked());
  SampleLabel->setFont(font);
  // Editing a copy of the current palette keeps the background set in the constructor. Without a
  // colour choice the text is drawn with colour 0, black.
  QPalette palette = SampleLabel->palette();
  palette.setColor(QPalette::WindowText, ColorRefToQColor(start_.ShowColor ? color_ : 0));
  SampleLabel->setPalette(palette);
}

// Only builds the dialog; the caller runs and owns it. RunFileDialog holds it in a unique_ptr.
QFileDialog* NewModelFileDialog(const TFileDialogRequest& request, QWidget* parent) {
  auto* dialog = new TFileDialog(parent, request.Title, request.Folder);
  dialog->setObjectName(request.Save ? QStringLiteral("SaveDialog")
                                     : QStringLiteral("OpenDialog"));
  // Qt wants this option settled before the other dialog properties are set.
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(request.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Negated because Qt's option switches the overwrite question off.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
  dialog->setSizeGripEnabled(true);
  const QString filter = QtFilterOfBarFilter(request.Filter);
  // For example "A (*.a);;B (*.b)" becomes two entries. An empty filter leaves the dialog's
  // default in place.
  if (!filter.isEmpty()) dialog->setNameFilters(filter.split(QStringLiteral(";;")));
  dialog->setDefaultSuffix(request.DefaultExt);
  if (!request.FileName.isEmpty()) dialog->selectFile(request.FileName);
  return dialog;
}

QFileDialog* NewModelDirDialog(const QString& folder, const QString& title, QWidget* parent) {
  auto* dialog = new TFileDialog(parent, title, folder);
  dialog->setObjectName(QStringLiteral("DirDialog"));
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setFileMode(QFileDialog::Directory);
  // Qt honours this option only in Directory mode, set just above.
  dialog->setOption(QFileDialog::ShowDirsOnly, true);
  return dialog;
}

// Writes the custom colours into Qt's static slots, so they must be read back before another call
// replaces them.
QColorDialog* NewModelColorDialog(uint32_t color, const QStringList& customColors,
                                  QWidget* parent) {
  // Qt's custom colours are shared by all its colour dialogs, as ours are.
  for (int i = 0; i < kCustomColorCount && i < QColorDialog::customCount(); ++i) {
    // Slot 0 looks for "ColorA=", slot 2 for "ColorC=". The order of the lines does not matter; a
    // slot without a line becomes white, and of duplicate lines the last wins.
    const QString key = QStringLiteral("Color") + QLatin1Char(char('A' + i)) + QLatin1Char('=');
    uint32_t value = 0xFFFFFF;
    for (const QString& line : customColors)
      if (line.startsWith(key)) value = CustomColorFromText(line.mid(key.size()));
    QColorDialog::setCustomColor(i, ColorRefToQColor(value));
  }
  auto* dialog = new QColorDialog(ColorRefToQColor(color), parent);
  dialog->setObjectName(QStringLiteral("ColorDialog"));
  dialog->setOption(QColorDialog::DontUseNativeDialog, true);
  return dialog;
}

// Writes the same "ColorA=" form that NewModelColorDialog parses, so the lines can be passed back
// in.
QStringList ColorDialogCustomLines() {
  QStringList lines;
  for (int i = 0; i < kCustomColorCount && i < QColorDialog::customCount(); ++i)
    lines << QStringLiteral("Color") + QLatin1Char(char('A' + i)) + QLatin1Char('=') +
                 CustomColorText(QColorToColorRef(QColorDialog::customColor(i)));
  return lines;
}

// On cancel the caller's request is left untouched.
bool TStdModelDialogs::RunFontDialog(TFontDialogRequest& font) {
  TExtendedFontDialog dialog(font, StdDialogOwner());
  if (!ExecuteCommonDialog(&dialog)) return false;
  font = dialog.Result();
  return true;
}

// Both arguments go in and out, and change only on acceptance. The custom colours come from Qt's
// shared slots, not from the dialog object.
bool TStdModelDialogs::RunColorDialog(uint32_t& color, QStringList& customColors) {
  std::unique_ptr<QColorDialog> dialog(NewModelColorDialog(color, customColors, StdDialogOwner()));
  if (!ExecuteCommonDialog(dialog.get())) return false;
  color = QColorToColorRef(dialog->currentColor());
  customColors = ColorDialogCustomLines();
  return true;
}

// An empty result stands for every way of getting no file: refusal, cancel, nothing chosen, or a
// declined creation.
QString TStdModelDialogs::RunFileDialog(const TFileDialogRequest& request) {
  if (DialogRefusedWithoutWindows(request.Title)) return QString();
  std::unique_ptr<QFileDialog> dialog(NewModelFileDialog(request, StdDialogOwner()));
  if (!ExecuteCommonDialog(dialog.get()) || ChosenFileNames(*dialog).isEmpty()) return QString();
  const QString chosen = ChosenFileName(*dialog);
  // Asked only when saving to a path that does not exist yet; the file itself is not created here.
  if (request.Save && request.CreatePrompt && !PathLeadsToEntry(chosen)) {
    const auto answer = QMessageBox::question(
        StdDialogOwner(), request.Title,
        QStringLiteral(u"Файл %1 не существует.\nСоздать его?").arg(chosen));
    if (answer != QMessageBox::Yes) return QString();
  }
  return chosen;
}

// Follows RunFileDialog, without the creation question.
QString TStdModelDialogs::RunDirDialog(const QString& folder, const QString& title) {
  if (DialogRefusedWithoutWindows(title)) return QString();
  std::unique_ptr<QFileDialog> dialog(NewModelDirDialog(folder, title, StdDialogOwner()));
  if (!ExecuteCommonDialog(dialog.get()) || ChosenFileNames(*dialog).isEmpty()) return QString();
  return ChosenFileName(*dialog);
}

// Closes only the innermost modal window: with the colour dialog open over the font dialog, the
// font dialog stays. Closing a dialog rejects it, so the waiting Run call reports a cancel.
void TStdModelDialogs::CloseOpenDialog() {
  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
}

void InstallStdModelDialogs() {
  // Static because the hooks are given its address, which must outlive this call. Calling again
  // installs the same object.
  static TStdModelDialogs dialogs;
  InstallStdDialogHooks(&dialogs);
}
