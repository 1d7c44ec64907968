#include "userfuncs/user_function.h"

#include "foundation/utf_codec.h"
#include "library_texts.h"
#include "userfuncs/c_text_processor.h"
#include "userfuncs/text_words.h"
#include "userfuncs/user_var_list.h"

namespace wv3 {

bool TWv3GeneralUserFunction::UsesName(const std::string& name) const { return BodyUsesName(name); }

bool TWv3GeneralUserFunction::UsesVarName(const std::string& name) const { return UsesName(name); }

bool TWv3GeneralUserFunction::RenameVar(const std::string& oldName, const std::string& newName) {
  return ReplaceCIdentifier(Body, newName, oldName, kCUnqualified);
}

bool TWv3GeneralUserFunction::RenameFunction(const std::string& oldName,
                                             const std::string& newName) {
  bool changed = false;
  if (Name == oldName && oldName != newName) {
    Name = newName;
    changed = true;
  }
  if (ReplaceCIdentifier(Body, "_f_" + newName, "_f_" + oldName, kCAnyQualifier)) changed = true;
  return changed;
}

bool TWv3GeneralUserFunction::HasNonDoubleParts() const {
  if (ReturnType != 'D') return true;
  for (const auto& param : Params.Items)
    if (param->Kind == 'V' && param->Type != 'D') return true;
  return false;
}

bool TWv3GeneralUserFunction::CheckTypes(char kind, char type) const {
  if (kind == 'V' && ReturnType == type) return true;
  for (const auto& param : Params.Items)
    if (param->Kind == kind && (kind != 'V' || param->Type == type)) return true;
  return false;
}

std::string TWv3GeneralUserFunction::ReturnTypeName(const TCTypeNames& types) const {
  switch (ReturnType) {
    case '3': return types.TriState;
    case 'A': return types.Array;
    case 'B': return types.Logical;
    case 'M': return types.Matrix;
    default: return types.Number;
  }
}

bool TWv3GeneralUserFunction::BodyUsesName(const std::string& name) const {
  return ScanCTextForIdent(Body, name, kCUnqualified);
}

void TWv3GeneralUserFunction::AppendBodyLines(QStringList& lines) const {
  size_t start = 0;
  const size_t n = Body.size();
  while (start <= n) {
    size_t end = start;
    while (end < n && Body[end] != '\r' && Body[end] != '\n') ++end;
    if (end == n) {
      if (end > start) lines << Utf8ToUStr(Body.substr(start));
      return;
    }
    lines << Utf8ToUStr(Body.substr(start, end - start));
    start = end + ((Body[end] == '\r' && end + 1 < n && Body[end + 1] == '\n') ? 2 : 1);
  }
}

namespace {

// The non-empty lines of a body, trimmed.
std::vector<std::string> SignificantBodyLines(const std::string& body) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find_first_of("\r\n", start);
    if (end == std::string::npos) end = body.size();
    std::string line = textwords::TrimText(body.substr(start, end - start));
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

bool InnerFunctionsEqual(const TWv3GeneralUserFunction& a, const TWv3GeneralUserFunction& b) {
  return a.ResultVar == b.ResultVar && a.ReturnType == b.ReturnType && a.Params == b.Params &&
         SignificantBodyLines(a.Body) == SignificantBodyLines(b.Body);
}

bool TWv3UserFunction::UsesName(const std::string& name) const { return BodyUsesName(name); }

bool TWv3UserFunction::UsesVarName(const std::string& name) const {
  if (TWv3GeneralUserFunction::UsesVarName(name)) return true;
  for (const auto& inner : Inner)
    if (inner->UsesVarName(name)) return true;
  return false;
}

bool TWv3UserFunction::RenameVar(const std::string& oldName, const std::string& newName) {
  bool changed = TWv3GeneralUserFunction::RenameVar(oldName, newName);
  if (!ConnVar.empty() && ConnVar == oldName && oldName != newName) {
    ConnVar = newName;
    changed = true;
  }
  return changed;
}

bool TWv3UserFunction::RenameFunction(const std::string& oldName, const std::string& newName) {
  bool changed = TWv3GeneralUserFunction::RenameFunction(oldName, newName);
  for (const auto& inner : Inner)
    if (inner->RenameFunction(oldName, newName)) changed = true;
  return changed;
}

bool TWv3UserFunction::HasNonDoubleParts() const {
  if (TWv3GeneralUserFunction::HasNonDoubleParts()) return true;
  for (const auto& inner : Inner)
    if (inner->HasNonDoubleParts()) return true;
  return false;
}

bool TWv3UserFunction::CheckTypes(char kind, char type) const {
  if (TWv3GeneralUserFunction::CheckTypes(kind, type)) return true;
  for (const auto& inner : Inner)
    if (inner->CheckTypes(kind, type)) return true;
  return false;
}

TWv3GeneralUserFunction* TWv3UserFunction::AddInner(std::unique_ptr<TWv3GeneralUserFunction> function,
                                                    int32_t* index) {
  Inner.push_back(std::move(function));
  if (index) *index = InnerCount() - 1;
  return Inner.back().get();
}

TWv3GeneralUserFunction* TWv3UserFunction::AddNewInner(int32_t* index) {
  return AddInner(std::make_unique<TWv3GeneralUserFunction>(), index);
}

TWv3GeneralUserFunction* TWv3UserFunction::FindInnerByName(const std::string& name,
                                                           int32_t* index) const {
  for (int32_t i = 0; i < InnerCount(); ++i) {
    if (InnerAt(i)->Name == name) {
      if (index) *index = i;
      return InnerAt(i);
    }
  }
  if (index) *index = -1;
  return nullptr;
}

TWv3GeneralUserFunction* TWv3UserFunction::FindEqualInner(const TWv3GeneralUserFunction& function,
                                                          int32_t* index) const {
  for (int32_t i = 0; i < InnerCount(); ++i) {
    if (InnerFunctionsEqual(*InnerAt(i), function)) {
      if (index) *index = i;
      return InnerAt(i);
    }
  }
  if (index) *index = -1;
  return nullptr;
}

std::string TWv3UserFunction::UniqueInnerName(const std::string& name,
                                              const QStringList* furtherNames) const {
  std::string base;
  textwords::SplitTrailingNumber(name, base);
  bool used = false, numbered = false;
  int32_t largest = 0, smallest = 0;
  auto visit = [&](const std::string& other) {
    if (other == name) used = true;
    std::string otherBase;
    const int32_t n = textwords::SplitTrailingNumber(other, otherBase);
    if (otherBase != base || n < 0) return;
    if (!numbered || n > largest) largest = n;
    if (!numbered || n < smallest) smallest = n;
    numbered = true;
  };
  for (const auto& inner : Inner) visit(inner->Name);
  if (furtherNames)
    for (const QString& further : *furtherNames) visit(UStrToUtf8(further));
  if (!used) return name;
  if (numbered && smallest > 1) return base + std::to_string(smallest - 1);
  return base + std::to_string(static_cast<int64_t>(numbered && largest > 0 ? largest : 0) + 1);
}

void TWv3UserFunction::CopyInnerFrom(const TWv3UserFunction& other) {
  if (&other == this) return;
  ClearInner();
  for (const auto& from : other.Inner) {
    TWv3GeneralUserFunction* to = AddNewInner();
    to->Title = from->Title;
    to->Body = from->Body;
    to->ResultVar = from->ResultVar;
    to->ReturnType = from->ReturnType;
    to->Name = from->Name;
    to->Params.CopyFrom(from->Params);
  }
}

bool TWv3UserFunction::DeleteInner(int32_t index) {
  if (index < 0 || index >= InnerCount()) return false;
  Inner.erase(Inner.begin() + index);
  return true;
}

bool TWv3UserFunction::ExchangeInner(int32_t i, int32_t j) {
  if (i < 0 || j < 0 || i >= InnerCount() || j >= InnerCount() || i == j) return false;
  std::swap(Inner[static_cast<size_t>(i)], Inner[static_cast<size_t>(j)]);
  return true;
}

bool TWv3UserFunction::RemapInnerCalls(const std::string& name, const TWv3UserVarList* rows) {
  if (!rows) return false;
  TCIdentList idents;
  TCIdent* call = idents.Add("_f_" + name);
  for (const auto& row : rows->Vars) {
    TCIdentParameter* param = AddCTextItemNamed(call->Params, row->Name);
    param->Index = row->Order;
    if (row->Order < 0) param->Value = "@" + name + "@";
  }
  bool changed = RemapCCallArguments(Body, idents, kCAnyQualifier);
  for (const auto& inner : Inner)
    if (RemapCCallArguments(inner->Body, idents, kCAnyQualifier)) changed = true;
  return changed;
}

QString TWv3UserFunction::ListCaption(int32_t index) const {
  QString caption = QString::number(index) + QStringLiteral(": ");
  const std::string title = textwords::TrimText(Title);
  caption += title.empty() ? LibraryText(TextFuncListNoTitle) : Utf8ToUStr(title);
  const std::string& connVar = UseAltConnVar ? AltConnVar : ConnVar;
  if (!connVar.empty())
    caption += u' ' + QString(LibraryText(TextFuncListConnVar))
                          .replace(QStringLiteral("%NAME"), Utf8ToUStr(connVar));
  return caption;
}

}  // namespace wv3
