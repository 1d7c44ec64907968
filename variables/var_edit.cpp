/*
 * Holds the editable list of variables for a block or a structure type and turns it back into a
 * variable tree. Setup copies the fields of a TStructVar into rows, the commit and click methods
 * change the row at currentRow_, and BuildStruct makes a new tree from the named rows. Grid rows
 * count from 1 and the row past the last is the blank line for a new variable, while the row-list
 * methods take indices from 0. Edits that change the rows' order, number or type end in Recalc,
 * which renews offsets, and those that may break a signal target run CheckAutoConnTargets.
 */
#include "variables/var_edit.h"

#include <algorithm>
#include <utility>

#include "foundation/c_identifiers.h"
#include "foundation/placeholders.h"
#include "foundation/shell_services.h"
#include "foundation/string_pairs.h"
#include "foundation/text_keywords.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "variables/array_var.h"
#include "variables/link_type_rules.h"
#include "variables/name_and_remark.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/type_letters.h"
#include "variables/var_factory.h"
#include "variables/var_type_descriptions.h"

uint8_t ScrollVarEditorToEnd = 0;

namespace {

// A text's key in the "VarEditGeneral" group and the built-in wording handed to LoadInterfaceText
// with it. The table is indexed by TVarEditText, so an entry out of order would put the wrong
// words in the grid.
struct VarEditTextDefault {
  const char* key;
  const char* text;
};

// Keys and default texts in the order of TVarEditText.
const VarEditTextDefault kVarEditTexts[VetTextCount] = {
    {"HdrOffset", "Начало"},
    {"HdrName", "Имя"},
    {"HdrType", "Тип"},
    {"HdrDef", "По умолчанию"},
    {"HdrInOut", "Вход/Выход"},
    {"HdrMenu", "Меню"},
    {"HdrRun", "Пуск"},
    {"TypeInput", "Вход"},
    {"TypeOutput", "Выход"},
    {"TypeInternal", "Внутр."},
    {"TypeInputNotify", "Вх/Сигнал"},
    {"TypeOutputNotify", "Вых/Логич."},
    {"InfoText_Struct", "Полей: %d, тип: %TEXT"},
    {"InfoText_Vars", "Переменных: %d, тип: %TEXT"},
    {"C_Text_Remark", "Вставьте сюда функцию модели блока"},
};

// Dir carries two facts: the letter tells input from output, and its case tells whether the menu
// mark is set, capital meaning set. Dir 0 is an internal variable. Code asking for the direction
// must therefore accept both cases.
bool VarEditIsInputDir(uint8_t dir) { return dir == 'I' || dir == 'i'; }
bool VarEditIsOutputDir(uint8_t dir) { return dir == 'O' || dir == 'o'; }
bool VarEditIsInOutDir(uint8_t dir) { return VarEditIsInputDir(dir) || VarEditIsOutputDir(dir); }

// The letter a row's value has: 'M' for a matrix.
char VarEditValueLetter(const TVarEditData& row) { return row.Levels > 0 ? 'M' : row.Letter; }

// The type list's entries for a matrix and a one-index array: the shell's
// translated texts, else the built-in names.
QString VarEditMatrixEntry(bool array) {
  const QString& chosen = VarTypeChooserTexts[array ? 1 : 0];
  return chosen.isEmpty() ? DisplayNameTable(array ? VtnArray : VtnMatrix) : chosen;
}

// Accepts the translated entry as well as the built-in name, so a text is recognised whichever of
// the two the type list showed.
bool VarEditIsArrayText(const QString& text) {
  return text == VarEditMatrixEntry(true) || text == DisplayNameTable(VtnArray);
}

// True for the one-index array too, since both add a matrix level; ask VarEditIsArrayText to tell
// them apart.
bool VarEditIsMatrixText(const QString& text) {
  return VarEditIsArrayText(text) || text == VarEditMatrixEntry(false) ||
         text == DisplayNameTable(VtnMatrix);
}

}  // namespace

TVarEdit::TVarEdit() {
  for (int32_t i = 0; i < VetTextCount; ++i)
    texts_[static_cast<size_t>(i)] =
        LoadInterfaceText("VarEditGeneral", kVarEditTexts[i].key, 2, kVarEditTexts[i].text);
  columns_.fill(VarEditAbsentColumn);
}

TVarEdit::~TVarEdit() = default;

void TVarEdit::Clear() {
  rows_.clear();
  currentRow_ = -1;
  editorsShown_ = true;
  columns_.fill(VarEditAbsentColumn);
}

// Loads a new source and drops the previous rows, selection and columns. The name and type-name
// check hooks are cleared first, so a caller must install them after Setup, not before. A null
// source gives an empty list; `renames` is kept as a pointer and must outlive the editing.
void TVarEdit::Setup(TStructVar* source, int32_t options, int32_t maxLevels, bool blockMode,
                     const std::vector<TVarEditAutoConn>* autoConns, TStringPairs* renames) {
  VarNameCheckU8 = nullptr;
  VarNameCheckW = nullptr;
  TypeNameCheckU8 = nullptr;
  TypeNameCheckW = nullptr;
  Clear();
  blockMode_ = blockMode;
  options_ = options;
  maxLevels_ = maxLevels;
  renames_ = renames;
  if (options & VarEditNoAutoConns) autoConns = nullptr;

  typeName_.clear();
  if (source) {
    typeName_ = source->StructTypeName();
    for (int32_t i = 0; i < source->FieldCount(); ++i) {
      TVar* field = source->GetField(i);
      auto row = std::make_unique<TVarEditData>();
      if (field) {
        row->Name = field->NameUtf8();
        if (!(options & VarEditNoRemarks)) row->Remark = field->GetRem();
        row->Letter = field->TypeLetter();
        row->Default = EscapeTextValue(field->DefaultText(), false);
        row->Dir = field->DirLetter;
        // When internals are not offered, an internal field becomes an input with its menu mark
        // off, so the row has a direction the list can show.
        if ((options & VarEditNoInternals) && row->Dir == 0) row->Dir = 'i';
        row->Run = field->RunMark;
        row->ShowName = field->Visibility;
        row->Multi = field->MultiMark;
        row->ShowRem = field->ShowRemMark;
        TVar* element = field;
        if (row->Letter == 'M') {
          row->OneIndex = static_cast<TArrayVar*>(field)->OneIndex ? 1 : 0;
          // Peels the nested matrices: a matrix of matrices of 'D' ends with Levels 2 and Letter
          // 'D'. A matrix without an element ends with letter 0.
          while (element && element->TypeLetter() == 'M') {
            ++row->Levels;
            element = static_cast<TArrayVar*>(element)->Element;
          }
          row->Letter = element ? element->TypeLetter() : 0;
        }
        if (row->Letter == '{' && element)
          row->TypeLabel = element->StructTypeName();
        else
          row->TypeLabel = VarTypeDisplayName(row->Letter, false).toStdString();
      }
      // A null field still adds a blank row, which keeps row indices equal to the field indices of
      // the source.
      rows_.push_back(std::move(row));
    }
  }

  if (autoConns) {
    for (const TVarEditAutoConn& conn : *autoConns) {
      for (auto& row : rows_) {
        // Internal rows are passed over, and the first input or output with the name takes the
        // connection.
        if (row->Name == conn.Var && VarEditIsInOutDir(row->Dir)) {
          row->AutoConn = 1;
          row->AutoTarget = conn.Target;
          break;
        }
      }
    }
  }
  // Runs after the connections are assigned to the complete list, because a target may be a row
  // below the one that names it.
  CheckAutoConnTargets();

  const bool compact = (options & VarEditCompact) != 0;
  showOffset_ = !(options & VarEditNoOffset) && !compact;
  showDefault_ = showFlags_ = showSize_ = !compact;
  // Listed in the order of TVarEditColumn. Present kinds are numbered without gaps: outside block
  // mode with offset, size and default shown, the first four kinds get columns 0 to 3, the block
  // kinds are absent and the default column gets 4.
  const bool present[VecColumnKinds] = {showOffset_, true,
                                        true,        showSize_,
                                        blockMode_,  blockMode_ && showFlags_,
                                        blockMode_ && showFlags_, blockMode_ && showFlags_,
                                        blockMode_ && showFlags_, showDefault_};
  int32_t next = 0;
  for (int32_t k = 0; k < VecColumnKinds; ++k)
    columns_[static_cast<size_t>(k)] = present[k] ? next++ : VarEditAbsentColumn;
  Recalc();
}

// Grid row 0 is the header and Count() + 1 the blank line for a new variable; both give null, so
// callers use null to mean that no variable exists there yet.
TVarEditData* TVarEdit::RowAt(int32_t gridRow) {
  if (gridRow < 1 || gridRow > Count()) return nullptr;
  return rows_[static_cast<size_t>(gridRow - 1)].get();
}

const TVarEditData* TVarEdit::RowAt(int32_t gridRow) const {
  if (gridRow < 1 || gridRow > Count()) return nullptr;
  return rows_[static_cast<size_t>(gridRow - 1)].get();
}

// Returns VecColumnKinds when no kind sits at that column. The test for column >= 0 keeps a
// negative argument from matching a kind that is absent.
TVarEditColumn TVarEdit::ColumnKind(int32_t column) const {
  for (int32_t k = 0; k < VecColumnKinds; ++k)
    if (columns_[static_cast<size_t>(k)] == column && column >= 0)
      return static_cast<TVarEditColumn>(k);
  return VecColumnKinds;
}

int32_t TVarEdit::ColumnCount() const {
  return static_cast<int32_t>(
      std::count_if(columns_.begin(), columns_.end(), [](int32_t c) { return c >= 0; }));
}

// Must agree with the lines the cells return: a matrix of two levels has three type lines, so two
// extra. One level already leaves room for the second line of a signal connection, hence the
// levels are tested first.
int32_t TVarEdit::ExtraLines(int32_t gridRow) const {
  const TVarEditData* row = RowAt(gridRow);
  if (!row) return 0;
  if (row->Levels > 0) return row->Levels;
  return row->AutoConn ? 1 : 0;
}

// Each extra line also needs a separator's width: with a default height of 20, a line width of 1
// and two levels this gives 2 * 21 + 20 = 62.
int32_t TVarEdit::RowHeight(int32_t gridRow, int32_t defaultHeight, int32_t lineWidth) const {
  return ExtraLines(gridRow) * (defaultHeight + lineWidth) + defaultHeight;
}

// One line per matrix level from the outside in, then the element type. OneIndex concerns the
// outermost level alone, so the inner ones are listed as matrices.
QStringList TVarEdit::TypeCellLines(int32_t gridRow) const {
  QStringList lines;
  const TVarEditData* row = RowAt(gridRow);
  if (!row || row->Name.empty()) return lines;
  if (row->Levels > 0) {
    lines << VarEditMatrixEntry(row->OneIndex != 0);
    for (int32_t i = 1; i < row->Levels; ++i) lines << VarEditMatrixEntry(false);
    lines << QString::fromStdString(row->TypeLabel);
  } else if (row->Letter == '{') {
    lines << QString::fromStdString(row->TypeLabel);
  } else {
    lines << VarTypeDisplayName(row->Letter, false);
  }
  return lines;
}

QStringList TVarEdit::InOutCellLines(int32_t gridRow) const {
  QStringList lines;
  const TVarEditData* row = RowAt(gridRow);
  if (!row || row->Name.empty()) return lines;
  const bool input = VarEditIsInputDir(row->Dir);
  if (input || VarEditIsOutputDir(row->Dir)) {
    if (row->AutoConn) {
      lines << QString::fromStdString(Text(input ? VetTypeInputNotify : VetTypeOutputNotify));
      lines << QString::fromStdString(row->AutoTarget);
    } else {
      lines << QString::fromStdString(Text(input ? VetTypeInput : VetTypeOutput));
    }
  } else {
    lines << QString::fromStdString(Text(VetTypeInternal));
  }
  return lines;
}

std::string TVarEdit::RowDisplayText(int32_t gridRow) const {
  const TVarEditData* row = RowAt(gridRow);
  if (!row) return std::string();
  return JoinNameAndRem(row->Name, row->Remark, row->ShowRem == 1);
}

// Count() + 1 is a valid selection, the blank line where CommitName appends a variable. Other
// positions outside the list become -1, no selection.
void TVarEdit::SelectRow(int32_t gridRow) {
  currentRow_ = (gridRow >= 1 && gridRow <= Count() + 1) ? gridRow : -1;
  editorsShown_ = true;
}

// Keeps the locked leading rows of a block in place. With two locked rows, Down and Delete start
// at grid row 3 but Up at row 4, since moving row 3 up would push a locked row down. Outside block
// mode Up starts at row 2 and the others at row 1.
TVarEditButtons TVarEdit::Buttons() const {
  TVarEditButtons b;
  if (!EditorsShown()) return b;
  const int32_t l = blockMode_ ? kVarEditLockedRows + 1 : 1;
  const int32_t k = blockMode_ ? kVarEditLockedRows : 0;
  const int32_t r = currentRow_;
  b.Up = r >= l + 1 && r <= Count();
  b.Down = r >= k + 1 && r <= Count() - 1;
  b.Delete = r >= k + 1 && r <= Count();
  return b;
}

int32_t TVarEdit::LevelCombosShown() const {
  const TVarEditData* row = RowAt(currentRow_);
  if (!row || row->Name.empty()) return 0;
  return std::min(row->Levels, VarEditMaxLevelCombos);
}

// The blank line and unnamed rows offer the name editor alone, because type and default are filled
// in once a name is committed. In block mode the first two rows also lose type, direction and run.
TVarEditEditors TVarEdit::VisibleEditors() const {
  TVarEditEditors e;
  if (!EditorsShown()) return e;
  e.Name = true;
  const TVarEditData* row = RowAt(currentRow_);
  if (!row || row->Name.empty()) return e;
  const bool fromThird = currentRow_ >= 3;
  const bool input = VarEditIsInputDir(row->Dir);
  const bool inOut = VarEditIsInOutDir(row->Dir);
  e.Type = !blockMode_ || fromThird;
  e.Default = showDefault_;
  if (blockMode_) {
    e.Direction = fromThird;
    e.Menu = showFlags_ && inOut;
    e.Run = showFlags_ && input && fromThird;
    e.Target = row->AutoConn != 0;
    e.ShowName = showFlags_ && inOut;
    e.Multi = showFlags_ && input;
  }
  e.LevelCombos = LevelCombosShown();
  return e;
}

// Level 0 is the main type list, higher levels the lists for what a matrix holds. With maxLevels_
// at 2, levels 0 and 1 offer a matrix and level 2 does not, so nesting ends there.
QStringList TVarEdit::TypeList(int32_t level) const {
  int32_t flags = options_;
  bool matrices = level == 0 ? maxLevels_ > 0 : level < maxLevels_;
  bool arrays = level == 0 && blockMode_;
  // A list that belongs to a named structure type offers no run-time types.
  if (!typeName_.empty()) flags &= ~VarTypeChoiceRuntime;
  if (!matrices)
    flags &= ~(VarTypeChoiceMatrix | VarTypeChoiceArray);
  else if (!arrays)
    flags &= ~VarTypeChoiceArray;
  if (level > 0 && !(options_ & VarEditNestedStructs)) flags &= ~VarTypeChoiceStructs;
  QStringList list;
  FillVarTypeList(list, flags, typeName_);
  // Without translated texts the matrix entries come out empty.
  bool matrixNext = (flags & VarTypeChoiceMatrix) != 0;
  // Empty entries are filled by position: the first becomes the matrix when that choice is on, and
  // a later one the one-index array. With the matrix choice off, the first empty entry is already
  // the array.
  for (QString& entry : list) {
    if (!entry.isEmpty()) continue;
    entry = VarEditMatrixEntry(!matrixNext);
    matrixNext = false;
  }
  return list;
}

QString TVarEdit::TypeComboText() const {
  const TVarEditData* row = RowAt(currentRow_);
  if (!row) return QString();
  if (row->Levels > 0) return VarEditMatrixEntry(row->OneIndex != 0);
  return QString::fromStdString(row->TypeLabel);
}

// Combo 0 shows the outermost level, so for a row with two levels combo 1 shows the inner matrix
// and combo 2 the element type.
QString TVarEdit::LevelComboText(int32_t level) const {
  const int32_t shown = LevelCombosShown();
  if (level < 1 || level > shown) return QString();
  if (level < shown) return VarEditMatrixEntry(false);
  return QString::fromStdString(RowAt(currentRow_)->TypeLabel);
}

// DirectionChanged recognises the choice by comparing with these same texts, so both must take
// them from Text().
QStringList TVarEdit::DirectionList() const {
  QStringList list;
  if (!(options_ & VarEditNoInternals)) list << QString::fromStdString(Text(VetTypeInternal));
  list << QString::fromStdString(Text(VetTypeInput)) << QString::fromStdString(Text(VetTypeOutput));
  if (!(options_ & VarEditNoAutoConns))
    list << QString::fromStdString(Text(VetTypeInputNotify))
         << QString::fromStdString(Text(VetTypeOutputNotify));
  return list;
}

QString TVarEdit::DirectionText() const {
  const TVarEditData* row = RowAt(currentRow_);
  if (!row) return QString();
  if (VarEditIsInputDir(row->Dir))
    return QString::fromStdString(Text(row->AutoConn ? VetTypeInputNotify : VetTypeInput));
  if (VarEditIsOutputDir(row->Dir))
    return QString::fromStdString(Text(row->AutoConn ? VetTypeOutputNotify : VetTypeOutput));
  return QString::fromStdString(Text(VetTypeInternal));
}

// exceptIndex leaves out the row being renamed. For a variable not yet in the list the caller
// passes Count(), which excludes nothing.
bool TVarEdit::NameTaken(const std::string& name, int32_t exceptIndex) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (i != exceptIndex && rows_[static_cast<size_t>(i)]->Name == name) return true;
  return false;
}

// The hooks accept a name by returning 0, the reverse of the type-name hooks in IsValidTypeName.
// The UTF-8 hook wins when both are set, and the C identifier rule applies only without hooks.
// NameRulesMsg is shown here for that built-in rule alone.
bool TVarEdit::NameAccepted(const std::string& name) const {
  if (VarNameCheckU8) return VarNameCheckU8(name.c_str()) == 0;
  if (VarNameCheckW) {
    const std::u16string wide = QString::fromStdString(name).toStdU16String();
    return VarNameCheckW(wide.c_str()) == 0;
  }
  if (IsCIdentifier(name.c_str(), 0)) return true;
  NameRulesMsg(name, 0);
  return false;
}

// Takes the first entry of the main type list as the type and passes typeChanged as true, so the
// default text starts afresh for that type.
void TVarEdit::FillNewRow(TVarEditData& row) const {
  const QStringList types = TypeList(0);
  const QString first = types.isEmpty() ? QString() : types.front();
  row.TypeLabel = first.toStdString();
  row.Letter = TypeLetterFromDisplayName(first);
  row.Levels = 0;
  row.OneIndex = 0;
  row.Default = AdjustDefaultText(row.Default, 0, true, row.Letter, row.TypeLabel);
}

// Takes the name editor's text, which may hold a remark beside the name. Nothing is stored until
// the name has passed the blank, duplicate and rule checks, so a refused entry leaves the row as
// it was. The result tells the caller whether a row was added, named or renamed.
TVarEditNameResult TVarEdit::CommitName(const std::string& text) {
  const int32_t r = currentRow_;
  if (r < 1 || r > Count() + 1) return TVarEditNameResult::Ignored;
  std::string name, remark;
  uint8_t showRem = SplitNameAndRem(text, name, remark) ? 1 : 2;
  if (options_ & VarEditNoRemarks) {
    remark.clear();
    showRem = 2;
  }
  const int32_t index = r - 1;
  TVarEditData* row = RowAt(r);
  // An unchanged name skips the checks below and updates the remark. A blank row left without a
  // name ends here too, so it draws no message.
  if (row && row->Name == name) {
    row->Remark = remark;
    row->ShowRem = showRem;
    return TVarEditNameResult::RemarkStored;
  }
  // Leaving the blank line past the end without typing a name is no error; clearing the name of an
  // existing variable is refused.
  if (name.empty()) {
    if (!row) return TVarEditNameResult::Ignored;
    MessageBoxByKeyFmt(48, "VarNameCantBeBlank", u"Необходимо ввести имя переменной", nullptr);
    return TVarEditNameResult::Refused;
  }
  if (NameTaken(name, index)) {
    const char* list[] = {"%NAME", name.c_str(), nullptr};
    MessageBoxByKeyFmt(48, "VarAlreadyExists", u"Переменная \"%NAME\" уже существует", list);
    return TVarEditNameResult::Refused;
  }
  if (!NameAccepted(name)) return TVarEditNameResult::Refused;

  if (!row) {
    auto fresh = std::make_unique<TVarEditData>();
    fresh->Name = name;
    fresh->Remark = remark;
    fresh->ShowRem = showRem;
    FillNewRow(*fresh);
    rows_.push_back(std::move(fresh));
    Recalc();
    return TVarEditNameResult::RowAppended;
  }
  // A row made by InsertRow has no name yet. Giving it one also chooses its type, and no rename is
  // recorded since there was no old name.
  if (row->Name.empty()) {
    row->Name = name;
    row->Remark = remark;
    row->ShowRem = showRem;
    FillNewRow(*row);
    Recalc();
    return TVarEditNameResult::RowNamed;
  }
  // Must come before the row takes the new name, as the pair needs the old one.
  if (renames_) renames_->AddRename(row->Name, name);
  row->Name = name;
  row->Remark = remark;
  row->ShowRem = showRem;
  // Targets are kept by name, so a row that pointed at the old name no longer finds it and its
  // target is cleared.
  CheckAutoConnTargets();
  return TVarEditNameResult::Renamed;
}

// `tag` is the combo that changed: 0 for the main type, n for matrix level n. Picking a matrix in
// the last combo adds a level; picking a plain type in an earlier one cuts the nesting there. From
// two levels, a plain type in combo 1 leaves one level and in combo 0 none. Returns whether the
// number of levels changed.
bool TVarEdit::TypeChanged(int32_t tag, const QString& text) {
  TVarEditData* row = RowAt(currentRow_);
  if (!row || row->Name.empty()) return false;
  // The start and ready signals of a block keep their type.
  if (IsLocked(currentRow_ - 1)) return false;
  const int32_t shown = LevelCombosShown();
  const bool matrixText = VarEditIsMatrixText(text);
  int32_t levels = row->Levels;
  if (tag == shown) {
    if (matrixText) ++levels;
  } else if (tag < shown && !matrixText) {
    levels = tag;
  }
  // A level beyond the limit is not added, and the row keeps the depth it had.
  if (levels > maxLevels_) levels = row->Levels;
  const std::string oldLabel = row->TypeLabel;
  if (!matrixText) {
    row->Letter = TypeLetterFromDisplayName(text);
    row->TypeLabel = text.toStdString();
  }
  const bool typeChanged = row->TypeLabel != oldLabel;
  // The new depth is passed separately, because row->Levels must still hold the old one for this
  // test and for levelsChanged below.
  if (typeChanged || levels != row->Levels)
    row->Default = AdjustDefaultText(row->Default, levels, typeChanged, row->Letter, row->TypeLabel);
  if (tag == 0) row->OneIndex = VarEditIsArrayText(text) ? 1 : 0;
  const bool levelsChanged = levels != row->Levels;
  row->Levels = levels;
  Recalc();
  CheckAutoConnTargets();
  return levelsChanged;
}

// Builds a default text for a new type or depth, keeping what still fits. The text is one bracket
// pair per level followed by the element's value: "[3,3]0" taken to two levels with the type
// unchanged gives "[3,3][ ]0", and to no levels gives "0".
std::string TVarEdit::AdjustDefaultText(const std::string& oldText, int32_t levels,
                                        bool typeChanged, char letter,
                                        const std::string& typeLabel) {
  std::string element;
  if (typeChanged) {
    if (letter == 'A' || letter == 'V') {
    } else if (letter == '{') {
      if (TStructVar* type = SchemeStructTypes.FindByName(typeLabel)) element = type->DefaultText();
    } else {
      element = "0";
    }
  } else if (letter == '{') {
    // A structure value is taken from its first brace on; a search for the last bracket, as below,
    // could cut into brackets inside the value.
    const size_t brace = oldText.find('{');
    if (brace != std::string::npos) {
      element = oldText.substr(brace);
    } else if (TStructVar* type = SchemeStructTypes.FindByName(typeLabel)) {
      element = type->DefaultText();
    }
  } else {
    const size_t last = oldText.find_last_of("[]()");
    element = last == std::string::npos ? oldText : oldText.substr(last + 1);
  }

  std::string levelPart;
  size_t pos = 0;
  int32_t reached = 0;
  for (; reached < levels; ++reached) {
    // Steps over the closing bracket left from the previous level and blanks between the pairs.
    while (pos < oldText.size() &&
           (oldText[pos] == ' ' || oldText[pos] == ']' || oldText[pos] == ')'))
      ++pos;
    if (pos + 1 >= oldText.size() || (oldText[pos] != '[' && oldText[pos] != '(')) break;
    ++pos;
    const size_t end = oldText.find_first_of("])", pos);
    // Without a closing bracket the content runs to the end of the text, and pos then ends the
    // loop at the next level. Round brackets are rewritten as square ones: "(2,2)" becomes
    // "[2,2]".
    const std::string content =
        oldText.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? oldText.size() : end;
    levelPart += content.empty() ? std::string("[ ]") : "[" + content + "]";
  }
  // Levels the old text did not describe get empty brackets.
  for (; reached < levels; ++reached) levelPart += "[ ]";
  return levelPart + element;
}

// The text is stored unparsed and in escaped form, as Setup stores it; BuildStruct unescapes and
// parses it.
void TVarEdit::CommitDefault(const std::string& text) {
  if (TVarEditData* row = RowAt(currentRow_)) row->Default = text;
}

bool TVarEdit::DirectionChanged(const QString& text) {
  TVarEditData* row = RowAt(currentRow_);
  if (!blockMode_ || !row || IsLocked(currentRow_ - 1)) return false;
  const uint8_t oldDir = row->Dir;
  const uint8_t oldAuto = row->AutoConn;
  // Remembers a cleared menu mark so that switching between input and output keeps it. An internal
  // row has no such mark and becomes a capital letter, mark set.
  const bool lower = oldDir == 'i' || oldDir == 'o';
  // Cleared first and set again by the two signal choices. AutoTarget stays as it is, and the
  // methods that use targets test AutoConn before it.
  row->AutoConn = 0;
  const std::string t = text.toStdString();
  if (t == Text(VetTypeInput)) {
    row->Dir = lower ? 'i' : 'I';
  } else if (t == Text(VetTypeOutput)) {
    row->Dir = lower ? 'o' : 'O';
    row->Run = 2;
  } else if (t == Text(VetTypeInputNotify)) {
    row->Dir = lower ? 'i' : 'I';
    row->AutoConn = 1;
  } else if (t == Text(VetTypeOutputNotify)) {
    row->Dir = lower ? 'o' : 'O';
    row->AutoConn = 1;
  } else {
    row->Dir = 0;
    row->Run = 2;
  }
  return row->Dir != oldDir || row->AutoConn != oldAuto;
}

void TVarEdit::MenuClicked(bool checked) {
  TVarEditData* row = RowAt(currentRow_);
  if (!blockMode_ || !row || !VarEditIsInOutDir(row->Dir)) return;
  const bool input = VarEditIsInputDir(row->Dir);
  row->Dir = checked ? (input ? 'I' : 'O') : (input ? 'i' : 'o');
}

void TVarEdit::RunClicked(bool checked) {
  TVarEditData* row = RowAt(currentRow_);
  if (!blockMode_ || !row || IsLocked(currentRow_ - 1)) return;
  row->Run = checked ? 1 : 2;
}

void TVarEdit::ShowNameClicked(bool checked) {
  TVarEditData* row = RowAt(currentRow_);
  if (blockMode_ && row) row->ShowName = checked ? 1 : 2;
}

void TVarEdit::MultiConnClicked(bool checked) {
  TVarEditData* row = RowAt(currentRow_);
  if (blockMode_ && row) row->Multi = checked ? 1 : 2;
}

// Stored without a check; CheckAutoConnTargets and AutoConnList drop a name that no suitable row
// bears.
void TVarEdit::AutoConnTargetChanged(const std::string& text) {
  if (TVarEditData* row = RowAt(currentRow_)) row->AutoTarget = text;
}

// Toggles the mark in the clicked cell, then selects the row if it was not selected. The mark
// changes whether or not the row was current, and the result tells only about the mark, not about
// the selection.
bool TVarEdit::ClickCell(int32_t gridRow, int32_t column) {
  bool changed = false;
  TVarEditData* row = RowAt(gridRow);
  if (row && !row->Name.empty() && blockMode_) {
    const bool input = VarEditIsInputDir(row->Dir);
    const bool inOut = VarEditIsInOutDir(row->Dir);
    switch (ColumnKind(column)) {
      case VecMenu:
        if (inOut) {
          // Flips the letter's case, and so the menu mark, without touching the direction: 'I'
          // (0x49) becomes 'i' (0x69) and back.
          row->Dir = static_cast<uint8_t>(row->Dir ^ 0x20);
          changed = true;
        }
        break;
      case VecRun:
        if (input && gridRow >= 3) {
          // The marks use 1 for on and 2 for off; a mark with another value turns on at the first
          // click.
          row->Run = row->Run == 1 ? 2 : 1;
          changed = true;
        }
        break;
      case VecShowName:
        if (inOut) {
          row->ShowName = row->ShowName == 1 ? 2 : 1;
          changed = true;
        }
        break;
      case VecMulti:
        if (input) {
          row->Multi = row->Multi == 1 ? 2 : 1;
          changed = true;
        }
        break;
      default:
        break;
    }
  }
  if (gridRow != currentRow_) SelectRow(gridRow);
  return changed;
}

void TVarEdit::InsertAtCurrent() {
  if (currentRow_ >= 1 && currentRow_ <= Count() + 1 && EditorsShown()) {
    // A block's start and ready signals stay its first two rows (the model
    // finds them there): a row asked for above them goes after them.
    const int32_t first = blockMode_ ? std::min<int32_t>(kVarEditLockedRows, Count()) : 0;
    // In a block with two signals, asking at grid row 1 gives index max(0, 2) = 2, so the new row
    // is grid row 3. On the blank line the index equals Count() and the row is appended.
    const int32_t index = std::max(currentRow_ - 1, first);
    InsertRow(index);
    currentRow_ = index + 1;  // the new row is the selected one
    return;
  }
  SelectRow(Count() + 1);
}

// The selection number stays, so the following row moves under it; after deleting the last row it
// rests on the blank line. Signal targets naming the deleted row are then cleared.
void TVarEdit::DeleteCurrent() {
  if (!Buttons().Delete) return;
  DeleteRow(currentRow_ - 1);
  CheckAutoConnTargets();
}

void TVarEdit::MoveCurrentUp() {
  if (!Buttons().Up) return;
  MoveRow(currentRow_ - 1, currentRow_ - 2);
  --currentRow_;
}

void TVarEdit::MoveCurrentDown() {
  if (!Buttons().Down) return;
  MoveRow(currentRow_ - 1, currentRow_);
  ++currentRow_;
}

// Both arguments are indices from 0, unlike the grid rows of AutoConnTargets. The element letter
// is passed for a candidate of exactly one level; otherwise 'M' stands in its place.
bool TVarEdit::AutoConnTargetAllowed(int32_t row, int32_t candidate) const {
  if (row < 0 || row >= Count() || candidate < 0 || candidate >= Count()) return false;
  const TVarEditData& own = *rows_[static_cast<size_t>(row)];
  const TVarEditData& other = *rows_[static_cast<size_t>(candidate)];
  return AutoConnTypesAllowed(VarEditIsInputDir(own.Dir), VarEditValueLetter(own),
                              own.Levels > 0 && own.OneIndex, nullptr,
                              other.Levels > 0 && other.OneIndex,
                              other.Levels == 1 ? other.Letter : 'M', VarEditValueLetter(other));
}

QStringList TVarEdit::AutoConnTargets(int32_t gridRow) const {
  QStringList list;
  const int32_t own = gridRow - 1;
  if (own < 0 || own >= Count()) return list;
  // Starts at index 2, so the two leading rows of a block are not offered.
  for (int32_t i = 2; i < Count(); ++i) {
    const TVarEditData& other = *rows_[static_cast<size_t>(i)];
    if (i != own && !other.Name.empty() && AutoConnTargetAllowed(own, i))
      list << QString::fromStdString(other.Name);
  }
  return list;
}

// Clears each target that no other row bears or whose type no longer fits, and returns whether it
// cleared one. AutoConn stays set, so the row remains a signal waiting for a new target.
bool TVarEdit::CheckAutoConnTargets() {
  bool cleared = false;
  for (int32_t i = 0; i < Count(); ++i) {
    TVarEditData& row = *rows_[static_cast<size_t>(i)];
    if (!row.AutoConn || !VarEditIsInOutDir(row.Dir) || row.AutoTarget.empty()) continue;
    bool served = false;
    for (int32_t j = 0; j < Count() && !served; ++j)
      served = j != i && rows_[static_cast<size_t>(j)]->Name == row.AutoTarget &&
               AutoConnTargetAllowed(i, j);
    if (!served) {
      row.AutoTarget.clear();
      cleared = true;
    }
  }
  return cleared;
}

// Repeats the checks of CheckAutoConnTargets without changing the rows, so a target made
// unsuitable since then is left out. The inner break gives at most one entry per row.
std::vector<TVarEditAutoConn> TVarEdit::AutoConnList() const {
  std::vector<TVarEditAutoConn> list;
  for (int32_t i = 0; i < Count(); ++i) {
    const TVarEditData& row = *rows_[static_cast<size_t>(i)];
    if (!row.AutoConn || !VarEditIsInOutDir(row.Dir) || row.AutoTarget.empty()) continue;
    for (int32_t j = 0; j < Count(); ++j) {
      if (j != i && rows_[static_cast<size_t>(j)]->Name == row.AutoTarget &&
          AutoConnTargetAllowed(i, j)) {
        list.push_back({row.Name, row.AutoTarget});
        break;
      }
    }
  }
  return list;
}

// Adds a blank row; an index outside the list is moved to the nearest end. The selection is left
// to the caller.
void TVarEdit::InsertRow(int32_t index) {
  index = std::clamp(index, 0, Count());
  rows_.insert(rows_.begin() + index, std::make_unique<TVarEditData>());
  Recalc();
}

void TVarEdit::DeleteRow(int32_t index) {
  if (index < 0 || index >= Count()) return;
  rows_.erase(rows_.begin() + index);
  Recalc();
}

// `to` is the position the row has afterwards: in A B C D, moving 1 to 3 gives A C D B.
void TVarEdit::MoveRow(int32_t from, int32_t to) {
  if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count()) return;
  auto moved = std::move(rows_[static_cast<size_t>(from)]);
  rows_.erase(rows_.begin() + from);
  rows_.insert(rows_.begin() + to, std::move(moved));
  Recalc();
}

// Lays the values end to end in row order and writes each offset twice, as a number and as a sum
// of size macros for the C declarations. Must run after a change of order, number or type of rows,
// or the generated declarations would reach the wrong bytes.
void TVarEdit::Recalc() {
  int32_t offset = 0;
  std::vector<std::pair<int32_t, std::string>> macros;
  for (auto& rowPtr : rows_) {
    TVarEditData& row = *rowPtr;
    const char letter = VarEditValueLetter(row);
    row.Offset = offset;
    row.Size = ValueSizeOfLetter(letter);
    offset += row.Size;
    row.OffsetExpr.clear();
    // The macros counted so far belong to the rows above, so the sum is written before this row is
    // added. After two rows of macro X and one of Y, the fourth row gets "2*X+Y"; the first row
    // gets an empty text.
    for (const auto& [count, name] : macros) {
      if (count <= 0) continue;
      if (!row.OffsetExpr.empty()) row.OffsetExpr += '+';
      if (count > 1) row.OffsetExpr += std::to_string(count) + '*';
      row.OffsetExpr += name;
    }
    int32_t found = 0;
    const std::string macro = SizeMacroName(letter, found);
    auto it = std::find_if(macros.begin(), macros.end(),
                           [&](const auto& entry) { return entry.second == macro; });
    if (it == macros.end())
      macros.emplace_back(found ? 1 : 0, macro);
    else if (found)
      ++it->first;
  }
}

bool TVarEdit::HasNoVariables() const {
  return std::none_of(rows_.begin(), rows_.end(), [](const auto& r) { return !r->Name.empty(); });
}

// Writes the named rows as one type text: a two-level matrix of 'D' followed by an 'I' gives
// "{MMDI}". Structure types contribute their own type text, or "?" when SchemeStructTypes does not
// know the name.
std::string TVarEdit::ListTypeString() const {
  std::string text = "{";
  for (const auto& row : rows_) {
    if (row->Name.empty()) continue;
    text.append(static_cast<size_t>(std::max(row->Levels, 0)), 'M');
    if (row->Letter == '{') {
      TStructVar* type = SchemeStructTypes.FindByName(row->TypeLabel);
      text += type ? type->TypeText() : std::string("?");
    } else {
      text += row->Letter;
    }
  }
  return text + "}";
}

std::string TVarEdit::InfoText() const {
  const std::string count = std::to_string(Count());
  const std::string types = ListTypeString();
  return ReplacePlaceholdersUtf8(Text(blockMode_ ? VetInfoTextVars : VetInfoTextStruct).c_str(),
                                 "%d", count.c_str(), "%TEXT", types.c_str());
}

// The hooks accept by returning nonzero, the reverse of the variable name hooks. builtInRule tells
// the caller whether the rule here decided: ASCII letters, digits and underscores, not starting
// with a digit, so "Type_1" passes and "1Type" does not.
bool TVarEdit::IsValidTypeName(const std::string& text, bool& builtInRule) const {
  builtInRule = false;
  if (TypeNameCheckU8) return TypeNameCheckU8(text.c_str()) != 0;
  if (TypeNameCheckW) {
    const std::u16string wide = QString::fromStdString(text).toStdU16String();
    return TypeNameCheckW(wide.c_str()) != 0;
  }
  builtInRule = true;
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
  // Plain ASCII classes: the answer must not depend on the process locale.
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Makes a new structure from the named rows; the caller owns it. Returns null as soon as one row's
// type cannot be created, so callers must test the result. The rows are not changed.
TStructVar* TVarEdit::BuildStruct() const {
  // Counted beforehand because the structure is created with its number of fields; k then fills
  // them without gaps for the blank rows.
  int32_t named = 0;
  for (const auto& row : rows_)
    if (!row->Name.empty()) ++named;
  auto result = std::make_unique<TStructVar>(std::string(), typeName_, named);
  int32_t k = 0;
  for (const auto& rowPtr : rows_) {
    const TVarEditData& row = *rowPtr;
    if (row.Name.empty()) continue;
    TVar* var = NewVarOfType(row.Letter, row.Letter == '{' ? row.TypeLabel : std::string(),
                             &SchemeStructTypes, false);
    if (!var) return nullptr;
    if (row.Levels > 0) {
      TVar* inner = nullptr;
      // Wraps from the element outwards, so `var` ends as the outermost matrix and `inner` as what
      // it directly holds. For two levels of 'D', `inner` is the matrix of 'D'. The outermost
      // matrix alone takes the row's OneIndex.
      for (int32_t i = 0; i < row.Levels; ++i) {
        auto* wrapper = new TArrayVar(var);
        wrapper->OneIndex = 0;
        inner = var;
        var = wrapper;
      }
      auto* outer = static_cast<TArrayVar*>(var);
      outer->OneIndex = row.OneIndex;
      if (row.OneIndex && row.ShowName != 1 && inner) inner->Visibility = 2;
    }
    var->Name.SetUtf8(row.Name);
    if (!row.Remark.empty()) var->SetRem(row.Remark);
    // Parsed after the wrapping, since the text describes the whole nesting, brackets for each
    // level and then the element. The unescaping undoes the escaping done in Setup.
    var->ParseDefaultText(UnescapeTextValue(row.Default));
    var->ShowRemMark = row.ShowRem;
    if (blockMode_) {
      var->SetDirLetter(row.Dir);
      var->SetFlagByte(row.Run);
      var->Visibility = row.ShowName;
      var->MultiMark = row.Multi;
    }
    result->ReplaceField(k++, var);
  }
  // A structure type has no direction or connection marks of its own, so the result gets direction
  // 0 and its marks are set to off.
  if (!blockMode_) {
    result->SetDirLetter(0);
    result->RunMark = 2;
    result->MultiMark = 2;
    result->ShowRemMark = 2;
  }
  return result.release();
}

void TVarEdit::NameHelpClicked() const { BlockVarNameHelpMsg(); }
