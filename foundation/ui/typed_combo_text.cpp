#include "foundation/ui/typed_combo_text.h"

#include <QComboBox>

void KeepTypedComboText(QComboBox* combo) {
  if (!combo) return;
  // Making it editable gives the box a fresh completer: drop it afterwards.
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
}
