/*
 * Filters the field's text in place, so "12.7" becomes "12".
 */
#include "pictures/ui/dialog_text_values.h"

#include <QLineEdit>

#include "foundation/double_text.h"

void CleanUnsignedField(QLineEdit* edit) {
  edit->setText(FilterNumericTextW(edit->text(), false, false));
}
