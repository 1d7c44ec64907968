#include "interface_texts/ui/bitmap_save_dialog.h"

#include <QFileDialog>
#include <QImage>
#include <QStringList>

#include "foundation/general_bmp_converter.h"
#include "foundation/shell_services.h"
#include "interface_texts/general_words.h"
#include "interface_texts/ui/modal_dialogs.h"

bool SaveBitmapThroughDialog(QWidget* owner, const QImage& bitmap, const QString& title) {
  const QStringList filters = {GeneralWord(gwBMPFiles) + QStringLiteral(" (*.bmp)"),
                               GeneralWord(gwPNGFiles) + QStringLiteral(" (*.png)")};
  QFileDialog dialog(owner, title, SchemeFilePath.Folder.GetUnicode());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("bmp"));
  dialog.setNameFilters(filters);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!ExecuteCommonDialog(&dialog) || dialog.selectedFiles().isEmpty() || bitmap.isNull())
    return false;
  TGeneralBmpConverter converter;
  converter.SetFormat(dialog.selectedNameFilter() == filters[1] ? TGeneralBmpConverter::FormatPng
                                                               : TGeneralBmpConverter::FormatBmp);
  return converter.SaveBitmap(&bitmap, dialog.selectedFiles().first(), true);
}
