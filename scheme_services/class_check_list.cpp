/*
 * Keeps two parallel vectors, names and ticks, in which a position is also the class index in the
 * scheme. A list is filled from the class holder, ticked by index or by name, and read back as
 * indices or as text. The names are copies, so they must be loaded again after the scheme's
 * classes change.
 */
#include "scheme_services/class_check_list.h"

#include <QString>

#include "foundation/comma_text.h"
#include "scheme/object_class_holder.h"
#include "scheme/object_class_list.h"

void TClassCheckList::LoadNames(const TObjectClassHolder& classes) {
  Items.clear();
  for (int32_t i = 0; i < classes.Count(); ++i) Items.push_back(classes.NameAt(i));
  // Ticks are rebuilt to the same length as Items, since the other methods index both vectors with
  // one bound.
  Checked.assign(Items.size(), false);
}

void TClassCheckList::LoadClasses(const TObjectClassList& list, const TObjectClassHolder& classes) {
  LoadNames(classes);
  for (int32_t i = 0; i < list.Count(); ++i) {
    const int32_t index = list.At(i);
    if (index >= 0 && index < Count()) Checked[static_cast<size_t>(index)] = true;
  }
}

void TClassCheckList::StoreClasses(TObjectClassList& list) const {
  list.Clear();
  for (int32_t i = 0; i < Count(); ++i)
    if (Checked[static_cast<size_t>(i)]) list.Add(i, false);
}

int32_t TClassCheckList::FindName(const std::string& name) const {
  // Converted to Unicode because the comparison without case has to work on characters, not on
  // UTF-8 bytes.
  const QString wanted = QString::fromStdString(name);
  for (int32_t i = 0; i < Count(); ++i)
    if (QString::fromStdString(Items[static_cast<size_t>(i)]).compare(wanted, Qt::CaseInsensitive) ==
        0)
      return i;
  return -1;
}

void TClassCheckList::CheckByName(const std::string& name) {
  const int32_t index = FindName(name);
  if (index >= 0) Checked[static_cast<size_t>(index)] = true;
}

void TClassCheckList::SetAll(bool checked) { Checked.assign(Items.size(), checked); }

std::string TClassCheckList::CheckedNamesText(bool asCommaText) const {
  std::vector<std::string> names;
  for (int32_t i = 0; i < Count(); ++i)
    if (Checked[static_cast<size_t>(i)]) names.push_back(Items[static_cast<size_t>(i)]);
  if (names.empty()) return std::string();
  return asCommaText ? StringsToCommaText(names) : StringsToLineText(names);
}

void TClassCheckList::SetCheckedNames(const std::string& text, bool asCommaText) {
  // Old ticks go first, so the text replaces the selection; names that match no item are dropped
  // silently.
  SetAll(false);
  for (const std::string& name : asCommaText ? CommaTextToStrings(text) : LineTextToStrings(text))
    CheckByName(name);
}

// True only when there is something left to tick, so an empty list gives false. A partly ticked
// list enables both buttons.
bool TClassCheckList::AllOnEnabled() const {
  if (!Enabled) return false;
  for (bool c : Checked)
    if (!c) return true;
  return false;
}

bool TClassCheckList::AllOffEnabled() const {
  if (!Enabled) return false;
  for (bool c : Checked)
    if (c) return true;
  return false;
}
