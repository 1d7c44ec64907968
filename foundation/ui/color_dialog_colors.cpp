/*
 * Copies custom colours slot by slot between the program's array and Qt's static set, stopping at
 * the smaller count; the dialog pointer only decides whether to copy.
 */
#include "foundation/ui/color_dialog_colors.h"

#include <QColorDialog>

#include "foundation/color_refs.h"
#include "foundation/custom_colors.h"

void FillColorDialogCustomColors(QColorDialog* dialog) {
  if (dialog == nullptr) return;
  for (int i = 0; i < kCustomColorCount && i < QColorDialog::customCount(); ++i)
    QColorDialog::setCustomColor(i, ColorRefToQColor(CustomColors[i]));
}

void TakeColorDialogCustomColors(QColorDialog* dialog) {
  if (dialog == nullptr) return;
  for (int i = 0; i < kCustomColorCount && i < QColorDialog::customCount(); ++i)
    CustomColors[i] = QColorToColorRef(QColorDialog::customColor(i));
}
