#include "userfuncs/out_table_functions.h"

#include <algorithm>

#include "foundation/utf_codec.h"
#include "userfuncs/text_words.h"
#include "userfuncs/user_functions_set.h"
#include "userfuncs/user_var_list.h"

namespace wv3 {

QString TWv3OutTableFunction::ColumnText(char letter, int32_t* alignment,
                                         const TWv3UserFunctionsSet* functions, bool showIndices,
                                         const TWv3OutTableFunctionsList& list) const {
  if (alignment) *alignment = letter == 'N' ? -1 : 0;
  switch (letter) {
    case 'A': return ArgumentsColumnText(showIndices, list);
    case 'N': return NameColumnText();
    case 'R': return ResultsColumnText(showIndices, functions);
    case 'T': return TypeColumnText(list);
    default: return QStringLiteral("?");
  }
}

QString TWv3OutTableFunction::NameColumnText() const { return Utf8ToUStr(Name + "_func"); }

QString TWv3OutTableFunction::TypeColumnText(const TWv3OutTableFunctionsList& list) const {
  const TWv3OutTableFuncType* type = list.FindType(TypeName);
  return type ? Utf8ToUStr(type->Title) : QStringLiteral("?");
}

QString TWv3OutTableFunction::ArgumentsColumnText(bool showIndices,
                                                  const TWv3OutTableFunctionsList& list) const {
  auto shown = [&](const std::string& arg) {
    const QString display = list.ArgumentDisplayName(arg);
    return display.isEmpty() ? Utf8ToUStr(arg) : display;
  };
  if (!TwoArgs) return shown(Arg1) + (showIndices ? QStringLiteral(" [0]") : QString());
  return shown(Arg1) + (showIndices ? QStringLiteral(" [*,0]") : QString()) + u',' + shown(Arg2) +
         (showIndices ? QStringLiteral(" [0,*]") : QString());
}

namespace {

QString ResultDisplayText(const std::string& entry, const TWv3UserFunctionsSet* functions) {
  return functions ? functions->DisplayNameOfRef(entry) : Utf8ToUStr(entry);
}

}  // namespace

QString TWv3OutTableFunction::ResultsColumnText(bool showIndices,
                                                const TWv3UserFunctionsSet* functions) const {
  if (TwoArgs) return ResultDisplayText(Value, functions);
  QString text;
  for (qsizetype i = 0; i < Results.size(); ++i) {
    if (i) text += QStringLiteral(", ");
    text += ResultDisplayText(UStrToUtf8(Results[i]), functions);
    if (showIndices) text += QStringLiteral(" [%1]").arg(i + 1);
  }
  return text;
}

std::string TWv3OutTableFunction::ResultIndexText(int32_t i) const {
  if (i < 0 || i >= ResultIndices.Count) return {};
  return std::to_string(ResultIndices.Items[i]);
}

bool TWv3OutTableFunction::UsesName(const std::string& name, bool* removesAll) const {
  bool all = false, uses = false;
  if (name == Arg1) {
    uses = all = true;
  } else if (!TwoArgs) {
    const qsizetype equal = std::count_if(Results.begin(), Results.end(),
                                          [&](const QString& r) { return UStrToUtf8(r) == name; });
    if (equal > 0) {
      uses = true;
      all = equal == Results.size();
    }
  } else if (name == Arg2 || name == Value) {
    uses = all = true;
  }
  if (removesAll) *removesAll = all;
  return uses;
}

bool TWv3OutTableFunction::RenameVar(const std::string& oldName, const std::string& newName) {
  bool changed = false;
  for (std::string* text : {&Arg1, &Arg2, &Value}) {
    if (*text == oldName && oldName != newName) {
      *text = newName;
      changed = true;
    }
  }
  const QString oldText = Utf8ToUStr(oldName), newText = Utf8ToUStr(newName);
  for (QString& result : Results) {
    if (result == oldText && oldText != newText) {
      result = newText;
      changed = true;
    }
  }
  return changed;
}

void TWv3OutTableFunction::ReplaceResult(const std::string& name) {
  if (TwoArgs) return;
  const QString removed = Utf8ToUStr(name);
  const auto other = std::find_if(Results.begin(), Results.end(),
                                  [&](const QString& r) { return r != removed; });
  if (other == Results.end()) return;
  const QString replacement = *other;
  for (QString& result : Results)
    if (result == removed) result = replacement;
}

void TWv3OutTableFunctionsList::Clear(bool clearDefinition, bool clearFunctions) {
  if (clearFunctions) Functions.clear();
  if (clearDefinition) {
    ColumnTitles.clear();
    ColumnLetters.clear();
    ColumnCount = 0;
    Types.clear();
  }
}

TWv3OutTableFuncType* TWv3OutTableFunctionsList::AddNewType() {
  Types.push_back(std::make_unique<TWv3OutTableFuncType>());
  return Types.back().get();
}

TWv3OutTableFuncType* TWv3OutTableFunctionsList::FindType(const std::string& name,
                                                          int32_t* index) const {
  for (size_t i = 0; i < Types.size(); ++i) {
    if (Types[i]->Name == name) {
      if (index) *index = static_cast<int32_t>(i);
      return Types[i].get();
    }
  }
  if (index) *index = -1;
  return nullptr;
}

void TWv3OutTableFunctionsList::GetTypeTitles(QStringList& strings) const {
  strings.clear();
  for (const auto& type : Types) strings << Utf8ToUStr(type->Title);
}

QString TWv3OutTableFunctionsList::ArgumentDisplayName(const std::string& name) const {
  const QString wanted = Utf8ToUStr(name);
  for (qsizetype i = 0; i < ArgNames.size(); ++i) {
    if (ArgNames[i].compare(wanted, Qt::CaseInsensitive) != 0) continue;
    return i < ArgDisplayNames.size() ? ArgDisplayNames[i] : QString();
  }
  return {};
}

TWv3OutTableFunction* TWv3OutTableFunctionsList::Add(std::unique_ptr<TWv3OutTableFunction> function) {
  Functions.push_back(std::move(function));
  return Functions.back().get();
}

TWv3OutTableFunction* TWv3OutTableFunctionsList::AddNew() {
  return Add(std::make_unique<TWv3OutTableFunction>());
}

std::unique_ptr<TWv3OutTableFunction> TWv3OutTableFunctionsList::Extract(int32_t index) {
  if (index < 0 || index >= Count()) return nullptr;
  auto function = std::move(Functions[static_cast<size_t>(index)]);
  Functions.erase(Functions.begin() + index);
  return function;
}

bool TWv3OutTableFunctionsList::Exchange(int32_t i, int32_t j) {
  if (i < 0 || j < 0 || i >= Count() || j >= Count() || i == j) return false;
  std::swap(Functions[static_cast<size_t>(i)], Functions[static_cast<size_t>(j)]);
  return true;
}

bool TWv3OutTableFunctionsList::Delete(int32_t index) { return Extract(index) != nullptr; }

bool TWv3OutTableFunctionsList::RemoveName(const std::string& name) {
  bool changed = false;
  for (int32_t i = 0; i < Count();) {
    bool removesAll = false;
    if (!At(i)->UsesName(name, &removesAll)) {
      ++i;
      continue;
    }
    changed = true;
    if (removesAll) {
      Delete(i);
      continue;
    }
    At(i)->ReplaceResult(name);
    ++i;
  }
  return changed;
}

void TWv3OutTableFunctionsList::ResolveIndices(TWv3OutTableFunction& function,
                                               const TOutTableOwner& owner) const {
  const int32_t nCount = owner.NVars ? owner.NVars->Count() : 0;
  auto argIndex = [&](const std::string& arg) -> int32_t {
    const int32_t n = owner.NVars ? owner.NVars->FindNameIndex(arg) : -1;
    if (n >= 0) return n;
    // Argument names are found as a string list finds them, without regard to case.
    const QString wanted = Utf8ToUStr(arg);
    for (qsizetype a = 0; a < ArgNames.size(); ++a)
      if (QString::compare(ArgNames[a], wanted, Qt::CaseInsensitive) == 0)
        return nCount + static_cast<int32_t>(a);
    return -1;
  };
  function.Arg1Index = argIndex(function.Arg1);
  function.Arg2Index = function.TwoArgs ? argIndex(function.Arg2) : -1;
  function.ResultIndices.Count = 0;
  auto addResult = [&](const std::string& entry) {
    const int32_t n = owner.NVars ? owner.NVars->FindNameIndex(entry) : -1;
    if (n >= 0) {
      function.ResultIndices.Add(n);
      return;
    }
    const int32_t f = owner.Functions ? owner.Functions->FindByRef(entry) : -1;
    if (f >= 0) function.ResultIndices.Add(nCount + f);
  };
  if (function.TwoArgs) {
    addResult(function.Value);
  } else {
    for (const QString& result : function.Results) addResult(UStrToUtf8(result));
  }
}

void ResolveResultNames(TWv3OutTableFunction& function, const TOutTableOwner* owner) {
  if (!owner || !owner->Functions) return;
  for (QString& result : function.Results) {
    const std::string entry = UStrToUtf8(result);
    if (owner->NVars && owner->NVars->FindNameIndex(entry) >= 0) continue;
    if (owner->IVars && owner->IVars->FindNameIndex(entry) >= 0) continue;
    for (int32_t i = 0; i < owner->Functions->Count(); ++i)
      if (owner->Functions->At(i)->ResultVar == entry)
        result = Utf8ToUStr(owner->Functions->RefTextAt(i));
  }
}

namespace {

bool TablePairOn(char c) { return c == '1' || c == '+'; }

// One "{F" record; null `function` passes it over.
bool ReadOutTableFunctionRecord(TWv3OutTableFunction* function, const QStringList& lines,
                                int32_t& lineIndex, const TOutTableOwner* owner) {
  while (lineIndex < lines.size()) {
    const std::string line = textwords::SkipBlanks(UStrToUtf8(lines[lineIndex++]));
    if (line.empty()) continue;
    if (line[0] == '$') return false;
    if (line[0] == '}') return true;
    if (!function) continue;
    const std::string value = line.substr(1);
    switch (line[0]) {
      case 'N': function->Name = value; break;
      case 'T': function->TypeName = value; break;
      case 'A': {
        const QStringList items = textwords::CommaTextToList(value);
        function->TwoArgs = items.size() >= 2;
        function->Arg1 = items.isEmpty() ? std::string() : UStrToUtf8(items[0]);
        function->Arg2 = items.size() >= 2 ? UStrToUtf8(items[1]) : std::string();
        break;
      }
      case 'R':
        function->Results = textwords::CommaTextToList(value);
        ResolveResultNames(*function, owner);
        function->Value = function->Results.isEmpty() ? std::string() : UStrToUtf8(function->Results[0]);
        break;
      default: break;
    }
  }
  return false;
}

// One "{X" record; null `type` passes it over.
bool ReadTypeRecord(TWv3OutTableFuncType* type, const QStringList& lines,
                            int32_t& lineIndex) {
  while (lineIndex < lines.size()) {
    const std::string line = textwords::SkipBlanks(UStrToUtf8(lines[lineIndex++]));
    if (line.empty()) continue;
    if (line[0] == '$') return false;
    if (line[0] == '}') return true;
    if (!type) continue;
    const std::string value = line.substr(1);
    switch (line[0]) {
      case 'T': type->Name = value; break;
      case 'N': type->Title = value; break;
      case 'A': type->ArgNames << Utf8ToUStr(value); break;
      case 'F':
        for (size_t i = 0; i + 1 < value.size(); i += 2) {
          const char v = value[i + 1];
          switch (value[i]) {
            case '#':
              type->OneArgAllowed = v != '2';
              type->TwoArgsAllowed = v != '1';
              break;
            case 'A': type->VarArgs = TablePairOn(v); break;
            case 'N': type->VarValues = TablePairOn(v); break;
            case 'F': type->FuncValues = TablePairOn(v); break;
            default: break;
          }
        }
        break;
      default: break;
    }
  }
  return false;
}

}  // namespace

bool TWv3OutTableFunctionsList::ReadText(const QStringList& lines, int32_t& lineIndex,
                                         const TOutTableOwner* owner, bool contentMode,
                                         bool definitionMode) {
  Clear(definitionMode, contentMode);
  bool ok = false;
  while (lineIndex < lines.size()) {
    const std::string line = textwords::SkipBlanks(UStrToUtf8(lines[lineIndex++]));
    if (line.empty()) continue;
    const char first = line[0];
    const std::string value = line.substr(1);
    if (first == '$') break;
    if (first == '}') {
      ok = true;
      break;
    }
    if (first == '{') {
      const char kind = value.empty() ? 0 : value[0];
      bool read = true;
      if (kind == 'F') read = ReadOutTableFunctionRecord(contentMode ? AddNew() : nullptr, lines, lineIndex, owner);
      else if (kind == 'X') read = ReadTypeRecord(definitionMode ? AddNewType() : nullptr, lines, lineIndex);
      else if (lineIndex < lines.size()) ++lineIndex;  // the line after it is passed over too
      if (!read) break;
      continue;
    }
    if (first == 'W') {
      if (contentMode) ColumnWidths.ParseList(Utf8ToUStr(value));
      continue;
    }
    if (!definitionMode) continue;
    switch (first) {
      case 'A': {
        size_t cursor = 0;
        const std::string name = textwords::ReadBlankSeparatedWord(value, cursor);
        const std::string display = textwords::ReadBlankSeparatedWord(value, cursor);
        ArgNames << Utf8ToUStr(name);
        ArgDisplayNames << Utf8ToUStr(display);
        break;
      }
      case 'B':
      case 'F':
        for (size_t i = 0; i + 1 < value.size(); i += 2) {
          const bool on = TablePairOn(value[i + 1]);
          switch (first == 'F' ? (value[i] == 'I' ? 'I' : 0) : value[i]) {
            case 'A': ShowAddButton = on; break;
            case 'U': ShowUpButton = on; break;
            case 'D': ShowDownButton = on; break;
            case 'X': ShowDeleteButton = on; break;
            case 'P': ShowParamsButton = on; break;
            case 'I': ShowIndices = on; break;
            default: break;
          }
        }
        break;
      case 'C': {
        const QStringList items = textwords::CommaTextToList(value);
        ColumnCount = static_cast<int32_t>(items.size());
        for (const QString& item : items) {
          if (item.isEmpty()) continue;
          const std::string utf8 = UStrToUtf8(item);
          ColumnLetters += utf8[0];
          ColumnTitles << Utf8ToUStr(utf8.substr(1));
        }
        break;
      }
      case 'T': {
        ClearTypes();
        const QStringList words = textwords::CommaTextToList(value);
        for (qsizetype i = 0; i < words.size(); i += 2) {
          TWv3OutTableFuncType* type = AddNewType();
          type->Name = UStrToUtf8(words[i]);
          // A last word without a title names a type with an empty title.
          if (i + 1 < words.size()) type->Title = UStrToUtf8(words[i + 1]);
        }
        break;
      }
      default: break;
    }
  }
  if (ColumnCount < static_cast<int32_t>(ColumnLetters.size()))
    ColumnCount = static_cast<int32_t>(ColumnLetters.size());
  return ok;
}

void TWv3OutTableFunctionsList::WriteText(QStringList& lines) const {
  lines << QStringLiteral(" W") + ColumnWidths.ToText();
  for (const auto& function : Functions) {
    lines << QStringLiteral(" {F");
    lines << QStringLiteral("  N") + Utf8ToUStr(function->Name);
    lines << QStringLiteral("  T") + Utf8ToUStr(function->TypeName);
    QStringList args{Utf8ToUStr(function->Arg1)};
    if (function->TwoArgs) args << Utf8ToUStr(function->Arg2);
    lines << QStringLiteral("  A") + Utf8ToUStr(textwords::ListToCommaText(args));
    const QStringList results =
        function->TwoArgs ? QStringList{Utf8ToUStr(function->Value)} : function->Results;
    lines << QStringLiteral("  R") + Utf8ToUStr(textwords::ListToCommaText(results));
    lines << QStringLiteral(" }");
  }
}

}  // namespace wv3
