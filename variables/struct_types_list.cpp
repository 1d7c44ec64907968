/*
 * Keeps the window's rows and SchemeStructTypes in step: a move or deletion is made in both, and
 * rows of new or edited types are read back from the scheme. Fill builds the rows and must run
 * again when the types change by another route. Grid row n stands for Rows[n - 1] and for type n -
 * 1, and the Can... tests guard that arithmetic. The block counts are those of the last Fill, and
 * the questions before editing and deleting rely on them.
 */
#include "variables/struct_types_list.h"

#include <algorithm>
#include <utility>

#include "foundation/message_services.h"
#include "variables/struct_holder.h"
#include "variables/struct_type_users.h"

namespace {

constexpr int kTypesListYesNoQuestion = 4 | 32;
constexpr int kTypesListWarning = 48;
constexpr int kTypesListYes = 6;

int TypesListAsk(const char* key, const char16_t* text, int flags,
                 const std::string& name = std::string(), const char16_t* caption = nullptr) {
  const char* placeholders[] = {"%NAME", name.c_str(), nullptr};
  return MessageServices()->MessageBox(nullptr, key, text, caption, flags, placeholders);
}

}  // namespace

void TStructTypesList::Fill() {
  QStringList names;
  SchemeStructTypes.ListTypesNotUsing(names, std::string());
  Rows.clear();
  for (const QString& name : names) {
    TStructTypeRow row;
    row.Name = name.toStdString();
    const int32_t count = BlocksUsingStructType(row.Name);
    // An unused type keeps an empty text instead of "0"; the edit and delete checks test for
    // emptiness.
    if (count > 0) row.BlockCount = std::to_string(count);
    Rows.push_back(std::move(row));
  }
  // With three types RowCount is 4, so a selection of 5 becomes 3. With no types it becomes 0,
  // which stands for nothing selected.
  if (Selected >= RowCount()) Selected = RowCount() - 1;
  if (Selected < 1 && !Rows.empty()) Selected = 1;
}

void TStructTypesList::MoveRow(int32_t from, int32_t to) {
  const int32_t last = RowCount() - 1;
  if (last < 1) return;
  to = std::clamp(to, 1, last);
  // The destination is clamped, but a source outside the type rows is refused, as there is no type
  // to move.
  if (from < 1 || from > last || from == to) return;
  SchemeStructTypes.MoveType(from - 1, to - 1);
  TStructTypeRow moved = std::move(Rows[static_cast<size_t>(from - 1)]);
  Rows.erase(Rows.begin() + (from - 1));
  // `to` is the final place, counted after the removal: moving row 2 to row 4 in A B C D first
  // leaves A C D, then gives A C D B.
  Rows.insert(Rows.begin() + (to - 1), std::move(moved));
  Selected = to;
  Modified = true;
}

void TStructTypesList::MoveUp() {
  if (CanMoveUp()) MoveRow(Selected, Selected - 1);
}

void TStructTypesList::MoveDown() {
  if (CanMoveDown()) MoveRow(Selected, Selected + 1);
}

void TStructTypesList::DropOn(int32_t target) {
  if (!CanEditOrDelete()) return;
  if (target < 1) target = 1;
  // Clamped before the comparison, so dropping the last type below the grid counts as no move and
  // does not set Modified.
  if (target > RowCount() - 1) target = RowCount() - 1;
  if (target == Selected) return;
  MoveRow(Selected, target);
}

bool TStructTypesList::MayEditSelected() {
  if (!CanEditOrDelete()) return false;
  const TStructTypeRow& row = Rows[static_cast<size_t>(Selected - 1)];
  // Containment in another type is asked about first, and that answer is final: the question about
  // blocks is then not put.
  if (SchemeStructTypes.UsedByOtherType(row.Name)) {
    QStringList names;
    QStringList counts;
    for (const TStructTypeRow& r : Rows) {
      names << QString::fromStdString(r.Name);
      counts << QString::fromStdString(r.BlockCount);
    }
    return AskUsedByOtherTypes && AskUsedByOtherTypes(row.Name, names, counts) == kTypesListYes;
  }
  if (!row.BlockCount.empty())
    return TypesListAsk("EditUsedStructureAsk",
                        u"Структура \"%NAME\" используется в одном или нескольких блоках "
                        u"системы. Ее изменение может привести к неработоспособности этих "
                        u"блоков. Редактировать структуру?",
                        kTypesListYesNoQuestion, row.Name) == kTypesListYes;
  return true;
}

bool TStructTypesList::DeleteSelected() {
  if (!CanEditOrDelete()) return false;
  const std::string name = Rows[static_cast<size_t>(Selected - 1)].Name;
  if (!Rows[static_cast<size_t>(Selected - 1)].BlockCount.empty()) {
    TypesListAsk("CantDeleteUsedStructure",
                 u"Структура \"%NAME\" используется в одном или нескольких блоках системы. "
                 u"Ее нельзя удалить.",
                 kTypesListWarning, name);
    return false;
  }
  if (TypesListAsk("DeleteStructureAsk", u"Удалить структуру \"%NAME\"?", kTypesListYesNoQuestion,
                   name) != kTypesListYes)
    return false;
  Modified = true;
  SchemeStructTypes.DeleteType(name);
  Rows.erase(Rows.begin() + (Selected - 1));
  // Deleting the last of three rows selects row 2; deleting the only one leaves 0. Elsewhere the
  // selection stays and now names the following type.
  if (Selected >= RowCount()) Selected = RowCount() - 1;
  return true;
}

void TStructTypesList::TypeAdded() {
  // A cancelled editor leaves the counts equal, so nothing is appended. Otherwise the new type is
  // read from the end of the scheme's list.
  if (SchemeStructTypes.Count() <= static_cast<int32_t>(Rows.size())) return;
  Rows.push_back({SchemeStructTypes.TypeNameAt(SchemeStructTypes.Count() - 1), std::string()});
  Selected = RowCount() - 1;
  Modified = true;
}

void TStructTypesList::SelectedEdited(bool confirmed) {
  if (confirmed) Modified = true;
  // The name is read again even without confirmation, which is harmless when nothing changed.
  if (CanEditOrDelete())
    Rows[static_cast<size_t>(Selected - 1)].Name = SchemeStructTypes.TypeNameAt(Selected - 1);
}

void TStructTypesList::SaveAsDefault() {
  if (TypesListAsk("SaveStructsAsDefaultAsk",
                   u"Сохранить структуры в качестве набора по умолчанию?",
                   kTypesListYesNoQuestion, std::string(),
                   Caption.empty() ? nullptr : Caption.c_str()) != kTypesListYes)
    return;
  if (ShowBusy) ShowBusy(true);
  SaveStructTypesFile(SchemeStructTypes, DefaultTypesPath);
  if (ShowBusy) ShowBusy(false);
}

void TStructTypesList::OkPressed(bool schemeOpen) {
  if (schemeOpen || !Modified) return;
  if (TypesListAsk("SaveStructsOnOkWithoutScheme",
                   u"Схема сейчас не загружена, поэтому измененные структуры не будут "
                   u"запомнены. Можно только сохранить их в качестве набора по умолчанию. "
                   u"Сохранить?",
                   kTypesListYesNoQuestion) != kTypesListYes)
    return;
  SaveAsDefault();
  // SaveAsDefault reports nothing back, so the flag also falls when its own question is declined.
  // Declining the first question leaves it set.
  Modified = false;
}
