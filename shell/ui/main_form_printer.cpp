// The program's printer and its setup dialog, and the image lists of
// standard icons.

#include <QPrintDialog>
#include <QPrinter>

#include "interface_texts/ui/modal_dialogs.h"
#include "shell/main_image_lists.h"
#include "shell/ui/main_form.h"

QPrinter* TMainForm::SchemePrinter() {
  if (!Printer) Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return Printer.get();
}

bool TMainForm::RunPrinterSetupDialog(QWidget* owner) {
  // The printer and its paper, orientation or output file; the pages to
  // print are chosen when printing.
  QPrintDialog dialog(SchemePrinter(), owner ? owner : this);
  dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
  dialog.setWindowTitle(QStringLiteral("Настройка принтера"));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  return ExecuteCommonDialog(&dialog);
}

const TStdImageList* TMainForm::GetImageListByCode(int32_t code) const {
  return ImageLists ? ImageLists->ByCode(code) : nullptr;
}
