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

namespace {

const QString kBmpSuffix = QStringLiteral("bmp");
const QString kPngSuffix = QStringLiteral("png");

// The folder a picture was last saved into during this run.
QString& LastPictureFolder() {
  static QString folder;
  return folder;
}

// The dialog names the file after the chosen filter before it accepts, so
// its own overwrite question asks about the file that is then written.
class TPictureSaveDialog : public QFileDialog {
 public:
  TPictureSaveDialog(QWidget* owner, const QString& title, const QString& folder)
      : QFileDialog(owner, title, folder) {}

  bool PngChosen() const { return nameFilters().indexOf(selectedNameFilter()) == 1; }

  void accept() override {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) {
      const QString fitting = PictureFileNameForFormat(chosen.first(), PngChosen());
      if (fitting != chosen.first()) selectFile(fitting);
    }
    QFileDialog::accept();
  }
};

}  // namespace

QString PictureFileNameForFormat(const QString& name, bool png) {
  const QString wanted = png ? kPngSuffix : kBmpSuffix;
  const QString other = png ? kBmpSuffix : kPngSuffix;
  const qsizetype dot = name.lastIndexOf(u'.');
  const qsizetype slash = name.lastIndexOf(u'/');
  if (dot > slash + 1) {
    const QString suffix = name.mid(dot + 1);
    if (suffix.compare(wanted, Qt::CaseInsensitive) == 0) return name;
    if (suffix.compare(other, Qt::CaseInsensitive) == 0) return name.left(dot + 1) + wanted;
  }
  return name + u'.' + wanted;
}

bool SaveBitmapThroughDialog(QWidget* owner, const QImage& bitmap, const QString& title) {
  const QStringList filters = {GeneralWord(gwBMPFiles) + QStringLiteral(" (*.bmp)"),
                               GeneralWord(gwPNGFiles) + QStringLiteral(" (*.png)")};
  const QString folder = DialogStartFolder(SchemeFilePath.Folder.GetUnicode(), LastPictureFolder());
  TPictureSaveDialog dialog(owner, title, folder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!ExecuteCommonDialog(&dialog) || dialog.selectedFiles().isEmpty() || bitmap.isNull())
    return false;
  const bool png = dialog.PngChosen();
  const QString name = PictureFileNameForFormat(dialog.selectedFiles().first(), png);
  LastPictureFolder() = QFileInfo(name).absolutePath();
  TGeneralBmpConverter converter;
  converter.SetFormat(png ? TGeneralBmpConverter::FormatPng : TGeneralBmpConverter::FormatBmp);
  return converter.SaveBitmap(&bitmap, name, true);
}
