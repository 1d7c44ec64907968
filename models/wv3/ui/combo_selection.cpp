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
    combo->setCurrentIndex(-1);
    combo->setEditText(wanted);
  } else {
    combo->setCurrentIndex(-1);
  }
  return false;
}

}  // namespace wv3
