/*
 * Keeps a fixed table of criteria controls and the state of each one. The constructor builds the
 * entries from the table, after which they are found either by exact name, for the program's own
 * requests, or ignoring letter case, for names read from a file. A change to a check box runs the
 * click rules, which switch dependent boxes directly and so never recurse. Lists that depend on
 * the scheme are filled by PrepareLists, which has to run before criteria are read, because
 * positions, layer names and class names are checked against the items present at that moment.
 */
#include "scheme_services/selection_criteria.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "connections/line_styles.h"
#include "foundation/utf_codec.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "service_api/auto_comp_holder.h"
#include "variables/struct_holder.h"

namespace {

using K = TCriteriaControlKind;

struct TCriteriaEntryDescription {
  const char* Name;
  K Kind;
};

// The entries of the criteria files' control block, in their stored order.
constexpr TCriteriaEntryDescription kCriteriaEntries[] = {
    {"RBSelect", K::Radio},
    {"RBAddToSelection", K::Radio},
    {"RBRemoveFromSelection", K::Radio},
    {"CBBlockMask", K::Check},
    {"EBlockMask", K::Edit},
    {"CBDllName", K::Check},
    {"CBDllFun", K::Check},
    {"CmBDllName", K::EditCombo},
    {"CBBlockUsingStruct", K::Check},
    {"CmBBlockStruct", K::List},
    {"CmBDllFunc", K::EditCombo},
    {"CBConnStyle", K::Check},
    {"CmBConnStyle", K::List},
    {"CBSourceType", K::Check},
    {"CBConnState", K::Check},
    {"CBConnStateOn", K::Check},
    {"CBConnStateOff", K::Check},
    {"CBLayers", K::Check},
    {"CBBusMask", K::Check},
    {"EBusMask", K::Edit},
    {"CBBusUsingStruct", K::Check},
    {"CmBBusStruct", K::List},
    {"CBBusStyle", K::Check},
    {"CmBBusStyle", K::List},
    {"CBBlocks", K::Check},
    {"CBSimpleBlocks", K::Check},
    {"CBSystems", K::Check},
    {"CBExtInputs", K::Check},
    {"CBExtOutputs", K::Check},
    {"CBConns", K::Check},
    {"CBBuses", K::Check},
    {"CBPorts", K::Check},
    {"CBPictureExists", K::Check},
    {"CmBPictureExists", K::List},
    {"CBDrawer", K::Check},
    {"CmBDrawer", K::List},
    {"CBCommentCase", K::Check},
    {"RBCommentOr", K::Radio},
    {"RBCommentAnd", K::Radio},
    {"CBComment", K::Check},
    {"ButtonFrame_Remark", K::Frame},
    {"CBBlockLinks", K::Check},
    {"CmBBlockLinks", K::List},
    {"CBModelStart", K::Check},
    {"CmBModelStart", K::List},
    {"CBIOType", K::Check},
    {"CBConnParam", K::Check},
    {"CmBConnParamMode", K::List},
    {"CBConnParamWild", K::Check},
    {"ButtonFrame_ConnParam", K::Frame},
    {"CBHidden", K::Check},
    {"CmBHidden", K::List},
    {"CBDllErrors", K::Check},
    {"CBDllErrorVar", K::Check},
    {"CBDllErrorFunc", K::Check},
    {"CBDllErrorLib", K::Check},
    {"CBConnErrors", K::Check},
    {"CBConnErrorTypes", K::Check},
    {"CBConnErrorMissing", K::Check},
    {"CBAutoComp", K::Check},
    {"CBAutoCompAll", K::Check},
    {"CBAutoCompModule", K::Check},
    {"CmBAutoCompMName", K::List},
    {"CBAutoCompMName", K::Check},
    {"CBAutoCompDllName", K::Check},
    {"CmBAutoCompDllName", K::EditCombo},
    {"CBAutoCompDllFunc", K::Check},
    {"CmBAutoCompDllFunc", K::EditCombo},
    {"CBAutoCompModel", K::Check},
    {"CBAutoCompModelMask", K::Check},
    {"CmBAutoCompModel", K::EditCombo},
    {"CmBClassMode", K::List},
    {"Fr_ClassListEdit1", K::Frame},
    {"CB_Classes", K::Check},
    {"UD_ClassesCount", K::UpDown},
};

constexpr int32_t kClassCountMax = 32767;

// Radio buttons that exclude each other.
const char* const kSelectModeRadios[] = {"RBSelect", "RBAddToSelection", "RBRemoveFromSelection"};
// SetEntryChecked takes any radio button outside kSelectModeRadios to be in this group, so a third
// group would need a choice of its own there.
const char* const kCommentRadios[] = {"RBCommentOr", "RBCommentAnd"};

struct TFixedListItems {
  const char* Name;
  const char16_t* Items[4];  // unused slots null
  int32_t Initial;
};

// Files store these choices by index, so inserting or reordering items changes what a saved
// position selects. The items of CmBClassMode follow the cm constants: its initial 2 is
// cmAllClasses.
const TFixedListItems kFixedLists[] = {
    {"CmBPictureExists", {u"Нет", u"Есть"}, 0},
    {"CmBDrawer", {u"Картинка", u"DLL", u"Прямоуг."}, 0},
    {"CmBBlockLinks", {u"Неподключенные блоки", u"Блоки с подключенными связями"}, 0},
    {"CmBModelStart", {u"Запуск каждый такт", u"Запуск по сигналу"}, 0},
    {"CmBHidden", {u"Обычные (видимые) объекты", u"Постоянно скрытые объекты"}, 0},
    {"CmBConnParamMode", {u"Все значения", u"Одно из значений"}, 1},
    {"CmBClassMode",
     {u"в точности к указанным классам", u"к любому из указанных классов",
      u"ко всем указанным классам", u"к заданному числу классов"},
     2},
};

bool IsRadioOf(const char* name, const char* const* group, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (std::strcmp(group[i], name) == 0) return true;
  return false;
}

}  // namespace

// The entries have to be added first, because At turns a name into an index of controls_ and would
// otherwise reach past its end.
TSelectionCriteria::TSelectionCriteria() {
  controls_.reserve(std::size(kCriteriaEntries));
  for (const TCriteriaEntryDescription& entry : kCriteriaEntries) {
    TCriteriaControl& c = controls_.emplace_back();
    c.Name = entry.Name;
    c.Kind = entry.Kind;
  }
  for (const TFixedListItems& list : kFixedLists) {
    TCriteriaControl& c = At(list.Name);
    for (const char16_t* item : list.Items)
      if (item) c.Items << QString::fromUtf16(item);
    c.Pos = list.Initial;
  }
  At("UD_ClassesCount").Pos = 0;
  At("RBSelect").Checked = true;
  At("RBCommentOr").Checked = true;
  CommentRows << QString();
}

// Linear search for names from outside the program; an unknown one gives null. No method adds or
// removes entries after construction, so later calls do not invalidate the pointer.
TCriteriaControl* TSelectionCriteria::Find(const QString& name) {
  for (TCriteriaControl& c : controls_)
    if (name.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

const TCriteriaControl* TSelectionCriteria::Find(const QString& name) const {
  return const_cast<TSelectionCriteria*>(this)->Find(name);
}

// The name must match the registry letter for letter, unlike in Find, and an unknown one ends the
// program. Names of the dialog's own controls, such as OkButton, may go to Enabled but not here.
TCriteriaControl& TSelectionCriteria::At(const char* name) {
  // The registry's positions by name, made once: the tests of every object
  // ask for their controls by name.
  static const std::unordered_map<std::string_view, size_t> kPositions = [] {
    std::unordered_map<std::string_view, size_t> positions;
    for (size_t i = 0; i < std::size(kCriteriaEntries); ++i) positions[kCriteriaEntries[i].Name] = i;
    return positions;
  }();
  const auto it = kPositions.find(name);
  // Every name the program asks for is in the registry.
  if (it == kPositions.end()) std::abort();
  return controls_[it->second];
}

const TCriteriaControl& TSelectionCriteria::At(const char* name) const {
  return const_cast<TSelectionCriteria*>(this)->At(name);
}

bool TSelectionCriteria::Checked(const char* name) const { return At(name).Checked; }

void TSelectionCriteria::SetChecked(const char* name, bool on) { SetEntryChecked(At(name), on); }

// A radio button switched on first clears its whole group; switched off, it clears only itself, so
// for a moment no button of the group may be checked. Reading RBSelect off, RBAddToSelection on,
// RBRemoveFromSelection off therefore ends with RBAddToSelection alone.
void TSelectionCriteria::SetEntryChecked(TCriteriaControl& c, bool on) {
  if (c.Kind == K::Radio) {
    if (on) {
      const bool selectMode = IsRadioOf(c.Name, kSelectModeRadios, std::size(kSelectModeRadios));
      const char* const* group = selectMode ? kSelectModeRadios : kCommentRadios;
      const size_t count = selectMode ? std::size(kSelectModeRadios) : std::size(kCommentRadios);
      for (size_t i = 0; i < count; ++i) At(group[i]).Checked = false;
    }
    c.Checked = on;
    return;
  }
  if (c.Kind != K::Check || c.Checked == on) return;
  c.Checked = on;
  ApplyClickRules(c);
}

// Bypasses the click rules and the radio groups; ApplyClickRules depends on this to switch related
// boxes without calling itself.
void TSelectionCriteria::SetPlain(const char* name, bool on) { At(name).Checked = on; }

void TSelectionCriteria::SetAll(std::initializer_list<const char*> names, bool on) {
  for (const char* name : names) SetPlain(name, on);
}

// The rules of the dialog's check box handlers. A box the rules switch
// runs its own handler in the dialog too; that handler can only confirm
// what these rules leave, so it is not run again here.
void TSelectionCriteria::ApplyClickRules(const TCriteriaControl& clicked) {
  struct TBoxGroup {
    const char* Head;
    const char* Members[5];  // unused slots null
  };
  static const TBoxGroup kGroups[] = {
      {"CBBlocks", {"CBSimpleBlocks", "CBSystems", "CBExtInputs", "CBExtOutputs", "CBPorts"}},
      {"CBConnState", {"CBConnStateOn", "CBConnStateOff"}},
      {"CBDllErrors", {"CBDllErrorVar", "CBDllErrorFunc", "CBDllErrorLib"}},
      {"CBConnErrors", {"CBConnErrorTypes", "CBConnErrorMissing"}},
  };
  const char* name = clicked.Name;
  for (const TBoxGroup& group : kGroups) {
    auto anyMember = [this, &group] {
      for (const char* member : group.Members)
        if (member && At(member).Checked) return true;
      return false;
    };
    if (std::strcmp(group.Head, name) == 0) {
      // The clicked box already holds its new state. Switching the head on while no member is
      // checked checks all of them, and switching it off clears them.
      const bool any = anyMember();
      // When a file is read, the line for CBBlocks comes before those of its members. With only
      // CBSystems saved as on, CBBlocks on first checks all five, then the off lines of the other
      // four clear them one by one, and CBSystems keeps the head checked.
      if (clicked.Checked != any)
        for (const char* member : group.Members)
          if (member) SetPlain(member, clicked.Checked);
      return;
    }
    for (const char* member : group.Members)
      if (member && std::strcmp(member, name) == 0) {
        // With CBConnStateOn and CBConnStateOff both checked, clearing one leaves CBConnState on;
        // clearing the second switches it off.
        SetPlain(group.Head, anyMember());
        return;
      }
  }
  auto is = [name](const char* other) { return std::strcmp(name, other) == 0; };
  if (!clicked.Checked) return;
  // The module name excludes both DLL boxes, but those two may be checked together. Likewise
  // CBAutoCompModule and CBAutoCompModel may both be on, while CBAutoCompAll excludes them.
  if (is("CBAutoCompMName")) {
    SetAll({"CBAutoCompDllName", "CBAutoCompDllFunc"}, false);
  } else if (is("CBAutoCompDllName") || is("CBAutoCompDllFunc")) {
    SetPlain("CBAutoCompMName", false);
  } else if (is("CBAutoCompAll")) {
    SetAll({"CBAutoCompModule", "CBAutoCompModel"}, false);
  } else if (is("CBAutoCompModule") || is("CBAutoCompModel")) {
    SetPlain("CBAutoCompAll", false);
  }
}

int32_t TSelectionCriteria::Pos(const char* name) const { return At(name).Pos; }

void TSelectionCriteria::SetPos(const char* name, int32_t pos) { SetEntryPos(At(name), pos); }

// Kinds without a position are left unchanged. For the up-down 40000 becomes 32767 and -5 becomes
// 0, while a list of three items given position 3 ends with -1.
void TSelectionCriteria::SetEntryPos(TCriteriaControl& c, int32_t pos) {
  if (c.Kind == K::UpDown) {
    c.Pos = std::clamp(pos, 0, kClassCountMax);
  } else if (c.Kind == K::List) {
    // A stored position that names no item selects nothing: a criterion on
    // "no structure" or "no style" must not turn into one on the first.
    c.Pos = pos >= 0 && pos < c.Items.size() ? pos : -1;
  }
}

QString TSelectionCriteria::Text(const char* name) const { return At(name).Text; }

void TSelectionCriteria::SetText(const char* name, const QString& text) { At(name).Text = text; }

QString TSelectionCriteria::SelectedItem(const char* name) const {
  const TCriteriaControl& c = At(name);
  return c.Pos >= 0 && c.Pos < c.Items.size() ? c.Items[c.Pos] : QString();
}

// An editable combo keeps its typed Text and only its offered items change. For a list the
// selection follows the text, not the index: items A, B, C with B selected, replaced by B, C, move
// Pos from 1 to 0.
void TSelectionCriteria::SetListItems(const char* name, const QStringList& items) {
  TCriteriaControl& c = At(name);
  if (c.Kind == K::EditCombo) {
    c.Items = items;
    return;
  }
  // Has to be read before the items are replaced, or Pos would be looked up in the new list.
  const QString shown = SelectedItem(name);
  c.Items = items;
  c.Pos = shown.isEmpty() ? -1 : static_cast<int32_t>(items.indexOf(shown));
}

// Sets the flags directly, since with every box off the click rules have nothing to correct. Radio
// buttons keep their choice.
void TSelectionCriteria::UncheckAllCheckBoxes() {
  for (TCriteriaControl& c : controls_)
    if (c.Kind == K::Check) c.Checked = false;
}

// List positions, edit texts, type strings and the marks on layers and classes stay as they are.
void TSelectionCriteria::Reset() {
  UncheckAllCheckBoxes();
  CommentRows = QStringList{QString()};
  MemoComment.clear();
  ParamNames.clear();
  ParamValues.clear();
}

bool TSelectionCriteria::ClassesShown() const {
  return SchemeProgramServices().ObjectClassesOn() && SchemeClasses().Count() > 0;
}

// A control under another one asks for its parent through enabledOn, so the whole chain has to be
// on: CmBAutoCompDllName needs CBAutoCompDllName, CBAutoCompModule and CBAutoComp all checked.
// Names are matched in exact letter case.
bool TSelectionCriteria::Enabled(const char* name) const {
  auto is = [name](const char* other) { return std::strcmp(name, other) == 0; };
  auto on = [this](const char* box) { return At(box).Checked; };
  // A box that is checked but disabled counts as off: CBLayers may stay checked in search mode,
  // yet the layers list is then disabled.
  auto enabledOn = [&](const char* box) { return Enabled(box) && on(box); };
  auto hasItems = [this](const char* list) { return !At(list).Items.isEmpty(); };
  const bool editing = !SearchMode;

  if (is("CBLayers") || is("RBSelect") || is("RBAddToSelection") || is("RBRemoveFromSelection") ||
      is("CBConns") || is("CBBuses") || is("CBBusMask") || is("CBBusUsingStruct") ||
      is("CBBusStyle") || is("CBSourceType") || is("CBConnStyle") || is("CBConnState") ||
      is("CBConnStateOn") || is("CBConnStateOff") || is("CBConnErrors") ||
      is("CBConnErrorTypes") || is("CBConnErrorMissing") || is("CBConnParam"))
    return editing;
  if (is("CLBLayersList")) return enabledOn("CBLayers");
  if (is("EBlockMask")) return on("CBBlockMask");
  if (is("CmBDllName")) return on("CBDllName");
  if (is("CmBDllFunc")) return on("CBDllFun");
  if (is("CmBBlockStruct")) return on("CBBlockUsingStruct") && hasItems("CmBBlockStruct");
  if (is("EBusMask")) return editing && on("CBBusMask");
  if (is("CmBBusStruct")) return editing && on("CBBusUsingStruct");
  if (is("CmBBusStyle")) return editing && on("CBBusStyle") && hasItems("CmBBusStyle");
  if (is("BSourceType")) return editing && on("CBSourceType");
  if (is("CmBConnStyle")) return editing && on("CBConnStyle") && hasItems("CmBConnStyle");
  if (is("CBIOType")) return on("CBExtInputs") || on("CBExtOutputs");
  if (is("BIOType")) return enabledOn("CBIOType");
  if (is("OkButton")) return on("CBBlocks") || (editing && (on("CBConns") || on("CBBuses")));
  if (is("CBCommentCase") || is("RBCommentOr") || is("RBCommentAnd") || is("SGCommentSearch"))
    return on("CBComment");
  if (is("CmBDrawer")) return on("CBDrawer");
  if (is("CmBPictureExists")) return on("CBPictureExists");
  if (is("CmBBlockLinks")) return on("CBBlockLinks");
  if (is("CmBHidden")) return on("CBHidden");
  if (is("CmBModelStart")) return enabledOn("CBModelStart");
  if (is("CBAutoCompAll") || is("CBAutoCompModule") || is("CBAutoCompModel"))
    return on("CBAutoComp");
  if (is("CBAutoCompMName") || is("CBAutoCompDllName") || is("CBAutoCompDllFunc"))
    return enabledOn("CBAutoCompModule");
  if (is("CmBAutoCompMName")) return enabledOn("CBAutoCompMName");
  if (is("CmBAutoCompDllName")) return enabledOn("CBAutoCompDllName");
  if (is("CmBAutoCompDllFunc")) return enabledOn("CBAutoCompDllFunc");
  if (is("CmBAutoCompModel") || is("CBAutoCompModelMask")) return enabledOn("CBAutoCompModel");
  if (is("CmBConnParamMode") || is("CBConnParamWild") || is("ConnparamListBox"))
    return enabledOn("CBConnParam");
  if (is("CmBClassMode") || is("Fr_ClassListEdit1") || is("E_ClassessCount") ||
      is("L_ClassesCount") || is("UD_ClassesCount"))
    return on("CB_Classes");
  return true;
}

// Selections in the structure and style lists survive by item text, while layer and class marks
// start afresh. The subsystem pointer is only stored, so it has to stay valid for as long as
// Target is used.
void TSelectionCriteria::PrepareLists(TMacroBlock* subsystem) {
  target_ = subsystem;
  ClassItems.clear();
  if (ClassesShown()) {
    const TObjectClassHolder& classes = SchemeClasses();
    for (int32_t i = 0; i < classes.Count(); ++i) ClassItems << classes.At(i)->Name.GetUnicode();
  }
  ClassChecks.assign(static_cast<size_t>(ClassItems.size()), false);

  LayerItems.clear();
  if (subsystem) {
    // Layer ids for which no name is found are left out, so an index in LayerItems can differ from
    // the position in the layer configuration.
    for (int32_t position = 0; position < subsystem->LayerCount(); ++position) {
      QString name;
      if (subsystem->FindLayerName(subsystem->ConfigLayerId(position), &name)) LayerItems << name;
    }
  }
  LayerChecks.assign(static_cast<size_t>(LayerItems.size()), false);

  QStringList structs;
  SchemeStructTypes.ListTypesNotUsing(structs, std::string());
  SetListItems("CmBBlockStruct", structs);
  SetListItems("CmBBusStruct", structs);
  QStringList styles;
  SchemeLineStyles().ListNames(styles);
  SetListItems("CmBBusStyle", styles);
  SetListItems("CmBConnStyle", styles);

  QStringList modules;
  const TAutoCompHolder& holder = AutoCompHolder();
  for (int32_t n = 0; const TAvailableMethod* method = holder.GetUsable(n); ++n)
    modules << method->DisplayName(false);
  // Set directly and not through SetListItems: this list returns to its first item at each refill.
  TCriteriaControl& moduleList = At("CmBAutoCompMName");
  moduleList.Items = modules;
  moduleList.Pos = modules.isEmpty() ? -1 : 0;
}

// Only the first match is marked and no mark is cleared, so repeated calls add up.
bool TSelectionCriteria::CheckItemByName(const QStringList& items, std::vector<bool>& checks,
                                         const QString& name) {
  for (qsizetype i = 0; i < items.size() && static_cast<size_t>(i) < checks.size(); ++i)
    if (items[i].compare(name, Qt::CaseInsensitive) == 0) {
      checks[static_cast<size_t>(i)] = true;
      return true;
    }
  return false;
}

QStringList TSelectionCriteria::CheckedItems(const QStringList& items,
                                             const std::vector<bool>& checks) {
  QStringList out;
  for (qsizetype i = 0; i < items.size() && static_cast<size_t>(i) < checks.size(); ++i)
    if (checks[static_cast<size_t>(i)]) out << items[i];
  return out;
}

// Rows abc, two blanks, ABC and an empty last row give, in upper case, ABC and the two blanks: the
// second ABC repeats the first fragment, while blanks count as text anywhere but in the last row.
QStringList TSelectionCriteria::CommentFragments(bool upperCase) const {
  QStringList fragments;
  for (qsizetype row = 0; row < CommentRows.size(); ++row) {
    const QString& cell = CommentRows[row];
    if (cell.isEmpty()) continue;
    if (row == CommentRows.size() - 1 && cell.trimmed().isEmpty()) break;
    const QString fragment = upperCase ? cell.toUpper() : cell;
    if (!fragments.contains(fragment, Qt::CaseInsensitive)) fragments << fragment;
  }
  return fragments;
}

// Empty fragments are dropped but repeated ones stay, since CommentFragments leaves those out when
// it is asked. The fragments a, empty, b give the rows a, b and an empty one.
void TSelectionCriteria::SetCommentRows(const QStringList& fragments) {
  CommentRows.clear();
  for (const QString& fragment : fragments)
    if (!fragment.isEmpty()) CommentRows << fragment;
  KeepEmptyCommentRow();
}

// Surplus empty rows are cut only at the end: a, empty, empty becomes a, empty, while empty rows
// between filled ones stay. A row of blanks is not empty here, so another row follows it.
void TSelectionCriteria::KeepEmptyCommentRow() {
  while (CommentRows.size() > 1 && CommentRows.last().isEmpty() &&
         CommentRows[CommentRows.size() - 2].isEmpty())
    CommentRows.removeLast();
  if (CommentRows.isEmpty() || !CommentRows.last().isEmpty()) CommentRows << QString();
}

// An index in ClassChecks is a class's position because PrepareLists adds the names in the
// holder's order without skipping any. If the scheme's classes change, PrepareLists has to run
// again first.
TObjectClassList TSelectionCriteria::SelectedClasses() const {
  TObjectClassList list;
  for (size_t i = 0; i < ClassChecks.size(); ++i)
    if (ClassChecks[i]) list.Add(static_cast<int32_t>(i));
  return list;
}
