/*
 * Works on a block's variable lists, functions and output tables together. SaveFunctionToText and
 * LoadFromText convert one function and its variables to lines and back, and SameFunctionText
 * compares two blocks through the same form. Other methods set or clear the usage marks, replace
 * markers in a text and collect names, titles and bodies for display. Where results and variables
 * share one numbering, the entries of NumVars come first and the functions follow. A failed load
 * leaves the object cleared.
 */
#include "userfuncs/user_vars_and_funcs.h"

#include <algorithm>

#include "foundation/utf_codec.h"
#include "userfuncs/text_words.h"

namespace wv3 {

namespace {

// The cast matters where char is signed: bytes of UTF-8 letters would be negative and be cut off
// as if they were blanks. Control characters such as line ends are removed too.
std::string TrimRight(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(0, end);
}

}  // namespace

void TWv3UserVarsAndFuncs::Clear() {
  NumVars.Clear(true, true);
  SimpleVars.Clear(true, true);
  ServVars.Clear(true, true);
  UserFunctions.Clear();
  OutTables.Clear(true, true);
  Caption.clear();
  UseNumVars = false;
  UseOutTables = false;
  TemplateText.clear();
}

// Functions carry their mark in Fixed, variables in InUse; ClearUsedMarks resets the same pair.
void TWv3UserVarsAndFuncs::MarkAllUsed() {
  for (TWv3UserVarList* list : {&NumVars, &SimpleVars, &ServVars})
    for (const auto& var : list->Vars) var->InUse = true;
  for (const auto& function : UserFunctions.Functions) function->Fixed = true;
}

void TWv3UserVarsAndFuncs::ClearUsedMarks() {
  for (TWv3UserVarList* list : {&NumVars, &SimpleVars, &ServVars})
    for (const auto& var : list->Vars) var->InUse = false;
  for (const auto& function : UserFunctions.Functions) function->Fixed = false;
}

bool TWv3UserVarsAndFuncs::HasNonDoubleParts() const {
  for (const TWv3UserVarList* list : {&NumVars, &SimpleVars, &ServVars})
    if (list->HasNonDoubleValues()) return true;
  return UserFunctions.AnyHasNonDoubleParts();
}

bool TWv3UserVarsAndFuncs::UsesType(char type, char valueKind) const {
  for (const TWv3UserVarList* list : {&NumVars, &SimpleVars, &ServVars})
    if (list->HasVarOfType(type, valueKind)) return true;
  return UserFunctions.AnyUsesType(type, valueKind);
}

void TWv3UserVarsAndFuncs::MoveParamsToNumVars() {
  for (int32_t i = 0; i < SimpleVars.Count();) {
    // Extract moves the next variable to index i, so i advances only when nothing was taken out.
    if (SimpleVars.At(i)->Type == 'P') NumVars.Add(SimpleVars.Extract(i));
    else ++i;
  }
}

void TWv3UserVarsAndFuncs::SaveFunctionToText(int32_t index, QStringList* lines,
                                              bool withoutOrder) const {
  // A bad index returns before `lines` is cleared, so the caller's old content stays.
  if (!lines || index < 0 || index >= UserFunctions.Count()) return;
  lines->clear();
  QStringList varLines, orderNames;
  if (UseNumVars) NumVars.WriteVarLines(varLines, &orderNames, false);
  SimpleVars.WriteVarLines(varLines, &orderNames, false);
  ServVars.WriteVarLines(varLines, &orderNames, true);
  // Sorting makes the text independent of the order in the lists, which SameFunctionText relies
  // on. The names in `orderNames` were collected before it and keep the real order for the
  // "#ORDER#" part.
  std::stable_sort(varLines.begin(), varLines.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  *lines = varLines;
  UserFunctions.At(index)->WriteText(lines);
  if (withoutOrder) return;
  *lines << QStringLiteral("#ORDER#");
  *lines << orderNames;
}

// The old content is cleared before the arguments are looked at, so even a null `lines` loses it.
// Lines starting with 'V' go to SimpleVars, including those that SaveFunctionToText wrote from
// NumVars.
bool TWv3UserVarsAndFuncs::LoadFromText(const QStringList* lines, bool ignoreOrder) {
  Clear();
  TWv3UserFunction* function = UserFunctions.AddNew();
  if (!function || !lines) return false;
  QStringList order;
  bool inOrder = false;
  for (int32_t i = 0; i < lines->size();) {
    const std::string line = UStrToUtf8((*lines)[i]);
    if (line.empty()) {
      ++i;
      continue;
    }
    // After "#ORDER#" the lines are plain names, so this test comes before the switch: a variable
    // called Speed must not be read as an 'S' line.
    if (inOrder) {
      if (!ignoreOrder) order << (*lines)[i];
      ++i;
      continue;
    }
    bool ok = true;
    switch (line[0]) {
      case '#':
        if (line == "#ORDER#") inOrder = true;
        ++i;
        break;
      case 'F':
        // There is no ++i here: ReadText gets the index to move it past the function's lines, and
        // the loop depends on that to go on.
        ok = function->ReadText(*lines, i);
        break;
      case 'S':
        ok = ServVars.ReadVarLine(line);
        ++i;
        break;
      case 'V':
        ok = SimpleVars.ReadVarLine(line);
        ++i;
        break;
      default:
        ok = false;
        break;
    }
    if (!ok) {
      Clear();
      return false;
    }
  }
  if (!ignoreOrder) {
    // Both lists get the same names; ApplyOrder skips those belonging to the other list.
    SimpleVars.ApplyOrder(order);
    ServVars.ApplyOrder(order);
  }
  return true;
}

// The order of the variables does not count as a difference. If `index` is out of range in both
// objects, both texts stay empty and the result is true.
bool TWv3UserVarsAndFuncs::SameFunctionText(int32_t index,
                                            const TWv3UserVarsAndFuncs& other) const {
  QStringList mine, theirs;
  SaveFunctionToText(index, &mine, true);
  other.SaveFunctionToText(index, &theirs, true);
  return mine == theirs;
}

// The pairs are applied one after another, so a later marker is also found in text inserted by an
// earlier pair. `overflow` is set to true but not reset, so the caller must initialise it. Text
// without a marker is returned as it is, whatever its length.
std::string TWv3UserVarsAndFuncs::ApplyMarkerReplacements(const std::string& text,
                                                          size_t maxLength,
                                                          bool* overflow) const {
  const qsizetype count = std::min(Markers.size(), Replacements.size());
  if (count == 0) return text;
  std::string result = text;
  for (qsizetype k = 0; k < count; ++k) {
    const std::string marker = UStrToUtf8(Markers[k]);
    if (marker.empty() || result.find(marker) == std::string::npos) continue;
    const std::string replacement = UStrToUtf8(Replacements[k]);
    std::string replaced;
    size_t from = 0;
    // The search continues behind the marker in the old text, so a replacement containing its own
    // marker does not loop. With the limit 5, "a$b$" and "xyz" for "$" grow to "axyz", then to
    // "axyzbxyz"; that has 8 bytes, so the loop stops and this text is returned with `overflow`
    // set.
    for (size_t at; (at = result.find(marker, from)) != std::string::npos; from = at + marker.size()) {
      replaced.append(result, from, at - from);
      replaced += replacement;
      if (replaced.size() > maxLength) break;
    }
    if (replaced.size() <= maxLength) replaced.append(result, from, std::string::npos);
    if (replaced.size() > maxLength) {
      if (overflow) *overflow = true;
      return replaced;
    }
    result.swap(replaced);
  }
  return result;
}

void TWv3UserVarsAndFuncs::ListValueChoices(const TWv3OutTableFuncType* type,
                                            QStringList* list) const {
  if (!list) return;
  list->clear();
  if (!type) return;
  if (type->VarValues)
    for (const auto& var : NumVars.Vars) *list << Utf8ToUStr(var->Name);
  if (type->FuncValues)
    for (int32_t i = 0; i < UserFunctions.Count(); ++i) *list << UserFunctions.DisplayName(i);
}

// Walks the variables and functions in the same order as ListValueChoices, so an index chosen
// there finds its reference here.
void TWv3UserVarsAndFuncs::ListValueRefs(const TWv3OutTableFuncType* type,
                                         QStringList* list) const {
  if (!list) return;
  list->clear();
  if (!type) return;
  if (type->VarValues)
    for (const auto& var : NumVars.Vars) *list << Utf8ToUStr(var->Name);
  if (type->FuncValues)
    for (int32_t i = 0; i < UserFunctions.Count(); ++i)
      *list << Utf8ToUStr(UserFunctions.RefTextAt(i));
}

// With 3 entries in NumVars, index 2 is the last variable and index 4 is function 1, whose
// ResultVar is returned. An index past both gives an empty string.
std::string TWv3UserVarsAndFuncs::ArgumentName(int32_t index) const {
  if (index < 0) return {};
  if (index < NumVars.Count()) return NumVars.At(index)->Name;
  const int32_t f = index - NumVars.Count();
  return f < UserFunctions.Count() ? UserFunctions.At(f)->ResultVar : std::string();
}

void TWv3UserVarsAndFuncs::ResolveOutTableIndexes(TWv3OutTableFunction* function,
                                                  int32_t listIndex) {
  if (!function) return;
  // The indexes are resolved before Add, so that the set receives the function with them in place.
  OutTables.ResolveIndices(*function, Owner());
  OutTableFuncSets.Add(*function, listIndex);
}

std::string TWv3UserVarsAndFuncs::FunctionTitle(int32_t index) const {
  if (index < 0 || index >= UserFunctions.Count()) return {};
  return textwords::TrimText(UserFunctions.At(index)->Title);
}

std::string TWv3UserVarsAndFuncs::FunctionBody(int32_t index) const {
  if (index < 0 || index >= UserFunctions.Count()) return {};
  return UserFunctions.At(index)->Body;
}

std::string TWv3UserVarsAndFuncs::FunctionTitlesText() const {
  std::string text;
  for (const auto& function : UserFunctions.Functions) {
    const std::string title = textwords::TrimText(function->Title);
    // Functions without a title give no line, so a line number in the result is not a function
    // index.
    if (title.empty()) continue;
    if (!text.empty()) text += '\n';
    text += title;
  }
  return text;
}

std::string TWv3UserVarsAndFuncs::FunctionBodiesText() const {
  std::string text;
  for (const auto& function : UserFunctions.Functions) {
    // Only the end is trimmed, which keeps the indentation of the first line; the bodies are then
    // joined by a single line break.
    const std::string body = TrimRight(function->Body);
    if (body.empty()) continue;
    if (!text.empty()) text += '\n';
    text += body;
  }
  return text;
}

std::string TWv3UserVarsAndFuncs::FunctionConnVarName(int32_t index) const {
  if (index < 0 || index >= UserFunctions.Count()) return {};
  const TWv3UserFunction& function = *UserFunctions.At(index);
  const std::string name = textwords::TrimText(function.ConnVar);
  // AltConnVar steps in when ConnVar is empty or blank.
  return name.empty() ? textwords::TrimText(function.AltConnVar) : name;
}

namespace {

std::string NamesByLine(const TWv3UserVarList& list) {
  std::string text;
  for (const auto& var : list.Vars) {
    if (!text.empty()) text += '\n';
    text += var->Name;
  }
  return text;
}

}  // namespace

std::string TWv3UserVarsAndFuncs::InputVarsText() const { return NamesByLine(SimpleVars); }

std::string TWv3UserVarsAndFuncs::OutputVarsText() const { return NamesByLine(NumVars); }

std::string TWv3UserVarsAndFuncs::VarNamesText(int32_t which) const {
  // 0 selects SimpleVars and 1 selects NumVars; other values give an empty text.
  const TWv3UserVarList* list = which == 0 ? &SimpleVars : which == 1 ? &NumVars : nullptr;
  if (!list) return {};
  std::string text;
  for (const auto& var : list->Vars) {
    if (!text.empty()) text += ", ";
    text += var->Name;
  }
  return text;
}

}  // namespace wv3
