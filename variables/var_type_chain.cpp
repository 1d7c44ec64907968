/*
 * Models a chain of type lists in which a matrix or array entry opens the next list and an element
 * type ends the chain. Init fills the lists and has to run before entries can be selected. Choose
 * and the SetType methods then set which lists are visible and what each has selected, and
 * GetTypeText, GetTypeInfo and BuildVar turn the visible lists back into letters, levels or a new
 * variable. chosenText_ holds the last element type, which a newly opened list takes as its
 * selection.
 */
#include "variables/var_type_chain.h"

#include "foundation/shell_services.h"
#include "variables/array_var.h"
#include "variables/type_letters.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "variables/var_type_descriptions.h"

namespace {

// The matrix and array entries use the interface texts when the shell
// loaded them, else the built-in names.
QString TypeChainEntryText(int32_t which) {
  const QString& loaded = VarTypeChooserTexts[which];
  return loaded.isEmpty() ? DisplayNameTable(which == 0 ? VtnMatrix : VtnArray) : loaded;
}

// Matrix and array entries share the letter 'M', so the letter alone loses the difference;
// GetTypeInfo returns it in firstIsArray and BuildVar stores it in OneIndex.
char TypeChainLetterOf(const QString& text) {
  if (TVarTypeChain::IsMatrixEntry(text) || TVarTypeChain::IsArrayEntry(text)) return 'M';
  return TypeLetterFromDisplayName(text);
}

}  // namespace

QString TVarTypeChain::MatrixEntryText() { return TypeChainEntryText(0); }
QString TVarTypeChain::ArrayEntryText() { return TypeChainEntryText(1); }

bool TVarTypeChain::IsMatrixEntry(const QString& text) {
  // The built-in name is accepted next to the loaded text, so an entry filled in before the
  // interface texts were loaded is still recognized. The empty text of a list without a selection
  // is refused first.
  return !text.isEmpty() && (text == MatrixEntryText() || text == DisplayNameTable(VtnMatrix));
}

bool TVarTypeChain::IsArrayEntry(const QString& text) {
  return !text.isEmpty() && (text == ArrayEntryText() || text == DisplayNameTable(VtnArray));
}

void TVarTypeChain::Init(bool allowRuntime, bool allowMatrix, int32_t typeMask, int32_t levels,
                         const std::string& structName, bool allowStructures, bool allowArray) {
  int32_t mask = typeMask;
  // A non-zero mask decides everything and the four allow parameters are ignored; with a zero mask
  // they decide.
  if (mask != 0) {
    allowMatrix = (mask & VarTypeChoiceMatrix) != 0;
    allowArray = (mask & VarTypeChoiceArray) != 0;
  } else {
    mask = 0x1FE0;
    if (allowStructures) mask |= VarTypeChoiceStructs;
    if (allowRuntime) mask |= VarTypeChoiceRuntime;
  }
  // The matrix and array bits are taken out here because they depend on the list's position and
  // are added per list below.
  mask &= ~(VarTypeChoiceMatrix | VarTypeChoiceArray);
  if (!allowMatrix && !allowArray) levels = 0;
  // Six lists hold at most five matrix levels and one element type.
  maxLevels_ = levels < 0 || levels > ListCount - 1 ? ListCount - 1 : levels;
  for (int32_t i = 0; i < ListCount; ++i) {
    int32_t listMask = mask;
    // With levels 2, lists 0 and 1 offer the matrix entry and list 2 offers element types only, so
    // a chain always has room for its element. The array entry appears in the first list alone.
    if (i < maxLevels_ && allowMatrix) listMask |= VarTypeChoiceMatrix;
    if (i == 0 && allowArray && maxLevels_ > 0) listMask |= VarTypeChoiceArray;
    // Read before the list is refilled; the selection is then found again by text, since its row
    // may have moved.
    const QString keep = SelectedText(i);
    // The plain types, the matrix and array entries, then the structures.
    FillVarTypeList(items_[i], listMask & ~VarTypeChoiceStructs & ~VarTypeChoiceMatrix &
                                   ~VarTypeChoiceArray, structName);
    if (listMask & VarTypeChoiceMatrix) items_[i].append(MatrixEntryText());
    if (listMask & VarTypeChoiceArray) items_[i].append(ArrayEntryText());
    if (listMask & VarTypeChoiceStructs) {
      QStringList structs;
      FillVarTypeList(structs, VarTypeChoiceStructs, structName);
      items_[i] += structs;
    }
    selected_[i] = items_[i].indexOf(keep);
    // Only the first list falls back to its first row; later ones stay at -1 until something
    // selects in them.
    if (selected_[i] < 0 && !items_[i].isEmpty() && i == 0) selected_[i] = 0;
  }
}

QString TVarTypeChain::SelectedText(int32_t list) const {
  const int32_t row = selected_[list];
  return row >= 0 && row < items_[list].size() ? items_[list][row] : QString();
}

int32_t TVarTypeChain::VisibleCount() const {
  int32_t count = 0;
  while (count < ListCount && visible_[count]) ++count;
  return count;
}

void TVarTypeChain::SelectText(int32_t list, const QString& text) {
  // A text the list does not hold gives -1 and so clears the selection.
  selected_[list] = items_[list].indexOf(text);
}

void TVarTypeChain::Reset() {
  for (int32_t i = 1; i < ListCount; ++i) visible_[i] = false;
  visible_[0] = true;
  selected_[0] = items_[0].isEmpty() ? -1 : 0;
  chosenText_.clear();
}

// A row outside the list counts as no selection; its empty text takes the element path below,
// hiding the later lists and clearing chosenText_.
void TVarTypeChain::Choose(int32_t list, int32_t row) {
  if (list < 0 || list >= ListCount) return;
  selected_[list] = row >= 0 && row < items_[list].size() ? row : -1;
  const QString text = SelectedText(list);
  if (IsMatrixEntry(text) || IsArrayEntry(text)) {
    // A next list that is already visible keeps its selection, so switching between matrix and
    // array does not disturb the deeper levels. A newly opened one starts on the element type
    // chosen last: after a plain type is replaced by a matrix, that type is preselected as the
    // element.
    if (list + 1 < ListCount && !visible_[list + 1]) {
      visible_[list + 1] = true;
      SelectText(list + 1, chosenText_);
    }
    return;
  }
  // An element type ends the chain, so all deeper lists are hidden.
  for (int32_t i = list + 1; i < ListCount; ++i) visible_[i] = false;
  chosenText_ = text;
}

bool TVarTypeChain::ChooseText(int32_t list, const QString& text) {
  if (list < 0 || list >= ListCount) return false;
  const int32_t row = items_[list].indexOf(text);
  // Unknown text is refused before anything changes, unlike SelectText, which would clear the
  // selection.
  if (row < 0) return false;
  Choose(list, row);
  return true;
}

// For "MM{" lists 0 and 1 select the matrix entry, list 2 selects structName and the rest stay
// hidden. An empty text leaves the first list on its first row.
void TVarTypeChain::SetTypeText(const std::string& types, const std::string& structName) {
  for (int32_t i = 1; i < ListCount; ++i) visible_[i] = false;
  visible_[0] = true;
  selected_[0] = items_[0].isEmpty() ? -1 : 0;
  chosenText_ = SelectedText(0);
  for (size_t i = 0; i < types.size() && i < static_cast<size_t>(ListCount); ++i) {
    const char letter = types[i];
    // The letters do not tell arrays from matrices, so 'M' selects the matrix entry;
    // SetTypeByLevels can select an array.
    const QString text = letter == '{' ? QString::fromStdString(structName)
                         : letter == 'M' ? MatrixEntryText()
                                         : VarTypeDisplayName(letter, false);
    SelectText(static_cast<int32_t>(i), text);
    visible_[i] = true;
    // The first letter other than 'M' is the element; letters after it are ignored.
    if (letter != 'M') {
      chosenText_ = text;
      break;
    }
  }
}

void TVarTypeChain::SetTypeByLevels(char letter, int32_t levels, bool firstIsArray,
                                    const std::string& structName) {
  for (int32_t i = 1; i < ListCount; ++i) visible_[i] = false;
  if (levels < 0) levels = 0;
  // Leaves one list for the element, so the index `levels` used below stays in range.
  if (levels > ListCount - 1) levels = ListCount - 1;
  for (int32_t i = 0; i < levels; ++i) {
    // With levels 2 and firstIsArray, list 0 gets the array entry, list 1 the matrix entry and
    // list 2 the element type.
    SelectText(i, i == 0 && firstIsArray ? ArrayEntryText() : MatrixEntryText());
    visible_[i] = true;
  }
  const QString text =
      letter == '{' ? QString::fromStdString(structName) : VarTypeDisplayName(letter, false);
  SelectText(levels, text);
  visible_[levels] = true;
  chosenText_ = text;
}

void TVarTypeChain::GetTypeText(std::string& types, std::string& structName) const {
  types.clear();
  structName.clear();
  for (int32_t i = 0; i < ListCount && visible_[i]; ++i) {
    const QString text = SelectedText(i);
    // A list without a selection ends the text, so the result may be only 'M' letters with no
    // element behind them.
    if (text.isEmpty()) break;
    const char letter = TypeChainLetterOf(text);
    types.push_back(letter);
    if (letter == '{') structName = text.toStdString();
    if (letter != 'M') break;
  }
}

void TVarTypeChain::GetTypeInfo(char& letter, int32_t& levels, bool& firstIsArray,
                                std::string& structName) const {
  // '?' remains when the visible lists hold nothing but matrix and array entries.
  letter = '?';
  levels = 0;
  firstIsArray = false;
  structName.clear();
  for (int32_t i = 0; i < ListCount && visible_[i]; ++i) {
    const QString text = SelectedText(i);
    if (i == 0 && IsArrayEntry(text)) firstIsArray = true;
    const char l = TypeChainLetterOf(text);
    if (l == 'M') {
      ++levels;
      continue;
    }
    letter = l;
    if (l == '{') structName = text.toStdString();
    break;
  }
}

// Walks from the innermost list outwards, because an array needs its element first. For array,
// matrix, element it builds the element, wraps it in a matrix and wraps that in an array with
// OneIndex 1. The null returns come before anything has been built, so there is nothing to delete.
TVar* TVarTypeChain::BuildVar() const {
  TVar* built = nullptr;
  bool haveElement = false;
  for (int32_t i = ListCount - 1; i >= 0; --i) {
    if (!visible_[i]) continue;
    const QString text = SelectedText(i);
    const bool matrix = IsMatrixEntry(text);
    const bool array = IsArrayEntry(text);
    if (!haveElement) {
      // No element has been found yet, so this entry has nothing to wrap; a chain made only of
      // such entries ends with null.
      if (matrix || array) continue;
      if (text.isEmpty()) return nullptr;  // nothing chosen
      built = NewVarOfType(TypeLetterFromDisplayName(text), text.toStdString(), nullptr, false);
      if (built == nullptr) return nullptr;
      haveElement = true;
      continue;
    }
    if (matrix || array) {
      auto* wrapper = new TArrayVar(built);
      if (array) wrapper->OneIndex = 1;
      built = wrapper;
    }
  }
  return built;
}
