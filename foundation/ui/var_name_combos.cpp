#include "foundation/ui/var_name_combos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "foundation/ui/typed_combo_text.h"
#include "foundation/utf_codec.h"
#include "foundation/var_name_sources.h"

namespace {

// Replaces the combo box's entries in one batch: the empty entry first, then
// the names in the order of a sorted list.
void SetSortedNames(QComboBox* combo, QStringList names) {
  names.append(QString());
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  const QSignalBlocker quiet(combo);
  combo->clear();
  combo->addItems(names);
}

}  // namespace

QComboBox* NewVarNameCombo(QWidget* owner, int minimumWidth) {
  auto* combo = new QComboBox(owner);
  if (minimumWidth > 0) combo->setMinimumWidth(minimumWidth);
  KeepTypedComboText(combo);
  return combo;
}

void FillComboBoxWithVarNames(TVarNameSource* source, QComboBox* combo,
                              const std::string& typeLetters) {
  if (combo == nullptr) return;
  QStringList names;
  if (source)
    for (char letter : typeLetters) source->ListVarNames(names, letter);
  SetSortedNames(combo, names);
}

void FillComboBoxFromText(TPictureBlockSource* block, QComboBox* combo,
                          const std::string& typeLetters, const char* text) {
  if (combo == nullptr) return;
  QStringList names;
  if (text) {
    const QStringList lines = Utf8ToUStr(text).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& line : lines) {
      const QString trimmed = line.trimmed();
      if (!trimmed.isEmpty()) names.append(trimmed);
    }
  }
  if (block) {
    for (char letter : typeLetters) {
      block->ListVarNames(names, letter);
      block->ListDynVarNames(names, letter);
    }
  }
  SetSortedNames(combo, names);
}

void ShowPictureBindings(TPictureBlockSource* block, QLineEdit* x, QLineEdit* y,
                         QLineEdit* angle, QLineEdit* scale, QLineEdit* visibility) {
  if (block == nullptr) return;
  std::string texts[5];
  block->GetPictureBindings(&texts[0], &texts[1], &texts[2], &texts[3], &texts[4]);
  QLineEdit* fields[5] = {x, y, angle, scale, visibility};
  for (int i = 0; i < 5; ++i)
    if (fields[i]) fields[i]->setText(Utf8ToUStr(texts[i]));
}
