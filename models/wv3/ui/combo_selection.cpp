/*
 * Matches combo box items by exact, case-sensitive text and switches a box between free typing and
 * list-only use.
 */
#include "combo_selection.h"

#include <QComboBox>

#include "foundation/utf_codec.h"

namespace wv3 {

bool SelectComboItem(QComboBox* combo, const std::string& text) {
  if (!combo) return false;
  const QString wanted = Utf8ToUStr(text);
  for (int i = 0; i < combo->count(); ++i) {
    if (combo->itemText(i) == wanted) {
      combo->setCurrentIndex(i);
      return true;
    }
  }
  if (combo->isEditable()) {
    // Clearing the index also empties the edit line, so the wanted text has to be set after it.
    combo->setCurrentIndex(-1);
    combo->setEditText(wanted);
  } else {
    combo->setCurrentIndex(-1);
  }
  return false;
}

void SetComboTyped(QComboBox* combo, bool typed) {
  if (!combo) return;
  combo->setEditable(typed);
  if (!typed) return;
  // Making it editable gives the box a fresh completer: drop it afterwards.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
}

}  // namespace wv3
