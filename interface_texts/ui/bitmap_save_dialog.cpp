/*
 * Asks where to save a picture and writes it as BMP or PNG. PictureFileForSave settles name and
 * format, once when the dialog accepts and again on its result, so the file asked about and the
 * file written agree. The folder of the last save is kept for the next dialog.
 */
#include "interface_texts/ui/bitmap_save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

#include "foundation/general_bmp_converter.h"
#include "foundation/shell_services.h"
#include "interface_texts/general_words.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/dialog_start_folder.h"
#include "platform/ui/native_file_dialog.h"

namespace {

const QString kBmpSuffix = QStringLiteral("bmp");
const QString kPngSuffix = QStringLiteral("png");

// The folder a picture was last saved into during this run.
QString& LastPictureFolder() {
  static QString folder;
  return folder;
}

// The dialog gives a name without a picture extension the chosen filter's
// before it accepts, so its own overwrite question asks about the file that
// is then written.
class TPictureSaveDialog : public TFileDialog {
 public:
  TPictureSaveDialog(QWidget* owner, const QString& title, const QString& folder)
      : TFileDialog(owner, title, folder) {}

  // Relies on the filter order set in SaveBitmapThroughDialog, with BMP at 0 and PNG at 1;
  // swapping them there would swap the formats.
  bool PngChosen() const { return nameFilters().indexOf(selectedNameFilter()) == 1; }

  void accept() override {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) {
      const QString fitting = PictureFileForSave(chosen.first(), PngChosen()).Name;
      if (fitting != chosen.first()) selectFile(fitting);
    }
    TFileDialog::accept();
  }
};

}  // namespace

// A typed extension wins over the filter: "a.bmp" under the PNG filter is saved as BMP. An unknown
// one is kept as part of the name, so "plan.v2" becomes "plan.v2.png". A name already completed
// comes back unchanged.
TPictureFileChoice PictureFileForSave(const QString& typed, bool pngFilter) {
  const qsizetype dot = typed.lastIndexOf(u'.');
  const qsizetype slash = typed.lastIndexOf(u'/');
  // A dot that starts the name (".png") begins no extension.
  if (dot > slash + 1) {
    const QString suffix = typed.mid(dot + 1);
    if (suffix.compare(kPngSuffix, Qt::CaseInsensitive) == 0) return {typed, true};
    if (suffix.compare(kBmpSuffix, Qt::CaseInsensitive) == 0) return {typed, false};
  }
  return {typed + u'.' + (pngFilter ? kPngSuffix : kBmpSuffix), pngFilter};
}

bool SaveBitmapThroughDialog(QWidget* owner, const QImage& bitmap, const QString& title) {
  const QStringList filters = {GeneralWord(gwBMPFiles) + QStringLiteral(" (*.bmp)"),
                               GeneralWord(gwPNGFiles) + QStringLiteral(" (*.png)")};
  const QString folder = DialogStartFolder(SchemeFilePath.Folder.GetUnicode(), LastPictureFolder());
  TPictureSaveDialog dialog(owner, title, folder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  // The accept override has to run before the overwrite question, which needs Qt's own dialog; a
  // native one asks by itself.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // On cancel, without a chosen name or with a null image, nothing is written and the remembered
  // folder stays.
  if (!ExecuteCommonDialog(&dialog) || ChosenFileNames(dialog).isEmpty() || bitmap.isNull())
    return false;
  const TPictureFileChoice file = PictureFileForSave(ChosenFileName(dialog), dialog.PngChosen());
  // Remembered before the writing, so a failed save also moves the next starting folder.
  LastPictureFolder() = QFileInfo(file.Name).absolutePath();
  TGeneralBmpConverter converter;
  converter.SetFormat(file.Png ? TGeneralBmpConverter::FormatPng : TGeneralBmpConverter::FormatBmp);
  return converter.SaveBitmap(&bitmap, file.Name, true);
}
