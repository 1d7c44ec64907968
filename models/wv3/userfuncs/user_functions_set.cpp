#include "userfuncs/user_functions_set.h"

#include <algorithm>

#include "foundation/utf_codec.h"
#include "library_texts.h"
#include "userfuncs/text_words.h"
#include "userfuncs/user_function_text.h"

namespace wv3 {

const QString& DefaultFunctionWord() { return LibraryText(TextFuncVarTextPrefix); }

int32_t TWv3UserFunctionsSet::NextFreeNumber() const {
  bool any = false;
  int32_t smallest = 0, largest = 0;
  for (const auto& function : Functions) {
    if (function->Number == -1) continue;
    if (!any || function->Number < smallest) smallest = function->Number;
    if (!any || function->Number > largest) largest = function->Number;
    any = true;
  }
  if (!any) return 0;
  if (smallest > 0) return smallest - 1;
  // -1 means "no number", and past the largest 32-bit number there is no
  // room: then the lowest free number from 0 up (every number is below -1
  // in the first case).
  if (largest != -2 && largest != INT32_MAX) return largest + 1;
  std::vector<int32_t> used;
  for (const auto& function : Functions)
    if (function->Number >= 0) used.push_back(function->Number);
  std::sort(used.begin(), used.end());
  int32_t candidate = 0;
  for (int32_t number : used) {
    if (number > candidate) break;
    if (number == candidate) ++candidate;
  }
  return candidate;
}

TWv3UserFunction* TWv3UserFunctionsSet::Add(std::unique_ptr<TWv3UserFunction> function) {
  Functions.push_back(std::move(function));
  return Functions.back().get();
}

TWv3UserFunction* TWv3UserFunctionsSet::AddNew() {
  auto function = std::make_unique<TWv3UserFunction>();
  function->Number = NextFreeNumber();
  return Add(std::move(function));
}

TWv3UserFunction* TWv3UserFunctionsSet::GetOrCreate(int32_t index) {
  if (index < 0) index = 0;
  while (Count() <= index) AddNew();
  return At(index);
}

bool TWv3UserFunctionsSet::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return false;
  Functions.erase(Functions.begin() + index);
  return true;
}

bool TWv3UserFunctionsSet::Exchange(int32_t i, int32_t j) {
  if (i < 0 || j < 0 || i >= Count() || j >= Count() || i == j) return false;
  std::swap(Functions[static_cast<size_t>(i)], Functions[static_cast<size_t>(j)]);
  return true;
}

bool TWv3UserFunctionsSet::AnyUsesName(const std::string& name) const {
  return std::any_of(Functions.begin(), Functions.end(),
                     [&](const auto& f) { return f->UsesName(name); });
}

bool TWv3UserFunctionsSet::AnyUsesVarName(const std::string& name) const {
  return std::any_of(Functions.begin(), Functions.end(),
                     [&](const auto& f) { return f->UsesVarName(name); });
}

bool TWv3UserFunctionsSet::ConnVarInUse(const std::string& name) const {
  return std::any_of(Functions.begin(), Functions.end(),
                     [&](const auto& f) { return f->ConnVar == name; });
}

bool TWv3UserFunctionsSet::AnyHasInner() const {
  return std::any_of(Functions.begin(), Functions.end(),
                     [](const auto& f) { return f->InnerCount() > 0; });
}

bool TWv3UserFunctionsSet::AnyHasNonDoubleParts() const {
  return std::any_of(Functions.begin(), Functions.end(),
                     [](const auto& f) { return f->HasNonDoubleParts(); });
}

bool TWv3UserFunctionsSet::AnyUsesType(char kind, char type) const {
  return std::any_of(Functions.begin(), Functions.end(),
                     [&](const auto& f) { return f->CheckTypes(kind, type); });
}

QString TWv3UserFunctionsSet::DisplayName(int32_t index) const {
  if (index < 0 || index >= Count()) return {};
  const TWv3UserFunction& function = *At(index);
  if (!function.ResultVar.empty()) return Utf8ToUStr(function.ResultVar);
  if (Multiple) return DefaultFunctionWord() + u' ' + QString::number(index);
  return DefaultFunctionWord();
}

int32_t TWv3UserFunctionsSet::FindByRef(const std::string& text) const {
  if (text.empty()) return -1;
  if (text[0] == '%') {
    const int32_t number = textwords::LeadingDecimal(text, 1);
    if (number == -1) return -1;
    for (int32_t i = 0; i < Count(); ++i)
      if (At(i)->Number == number) return i;
    return -1;
  }
  for (int32_t i = 0; i < Count(); ++i)
    if (At(i)->ResultVar == text) return i;
  return -1;
}

QString TWv3UserFunctionsSet::DisplayNameOfRef(const std::string& text) const {
  const int32_t index = FindByRef(text);
  return index < 0 ? Utf8ToUStr(text) : DisplayName(index);
}

std::string TWv3UserFunctionsSet::RefOfDisplayName(const QString& text) const {
  const QString& word = DefaultFunctionWord();
  if (!word.isEmpty() && text.startsWith(word)) {
    const std::string rest = textwords::SkipBlanks(UStrToUtf8(text.mid(word.size())));
    const int32_t index = textwords::LeadingDecimal(rest);
    return index >= 0 && index < Count() ? RefTextAt(index) : std::string();
  }
  const int32_t found = FindByRef(UStrToUtf8(text));
  return found < 0 ? std::string() : RefTextAt(found);
}

bool TWv3UserFunctionsSet::ReadInnerFunction(TWv3GeneralUserFunction* function,
                                             const QStringList& lines, int32_t& lineIndex) {
  TWv3GeneralUserFunction dropped;
  TWv3GeneralUserFunction& target = function ? *function : dropped;
  target.Body.clear();
  target.Params.Clear();
  target.ReturnType = 'D';
  std::vector<std::string> body;
  bool ok = false;
  while (lineIndex < lines.size()) {
    const std::string line = textwords::SkipBlanks(UStrToUtf8(lines[lineIndex++]));
    if (line.empty()) continue;
    const std::string value = line.substr(1);
    if (line[0] == '$') break;
    if (line[0] == '}') {
      ok = true;
      break;
    }
    switch (line[0]) {
      case 'I': target.Name = value; break;
      case 'P': target.Params.ParseRecord(value); break;  // a record that does not parse is skipped
      case 'R': target.ReturnType = value.empty() ? 0 : value[0]; break;
      case 'T': target.Title = value; break;
      case 'V': target.ResultVar = value; break;
      case '|': body.push_back(value); break;
      default: break;
    }
  }
  target.Body = JoinBodyLines(body);
  return ok;
}

bool TWv3UserFunctionsSet::ReadFunction(TWv3UserFunction* function, const QStringList& lines,
                                        int32_t& lineIndex) const {
  TWv3UserFunction dropped;
  TWv3UserFunction& target = function ? *function : dropped;
  target.Body.clear();
  target.ConnVar.clear();
  target.AltConnVar.clear();
  target.UseAltConnVar = false;
  target.FirstLineTitle = false;
  target.ReturnType = 'D';
  std::vector<std::string> body;
  bool ok = false;
  while (lineIndex < lines.size()) {
    const std::string line = textwords::SkipBlanks(UStrToUtf8(lines[lineIndex++]));
    if (line.empty()) continue;
    const std::string value = line.substr(1);
    if (line[0] == '$') break;
    if (line[0] == '}') {
      ok = true;
      break;
    }
    switch (line[0]) {
      case '!': target.FirstLineTitle = true; break;
      case 'B': target.AltConnVar = textwords::TrimText(value); break;
      case 'C': target.ConnVar = textwords::TrimText(value); break;
      case 'I': {
        const int32_t number = textwords::LeadingDecimal(value);
        target.Number = number == -1 ? NextFreeNumber() : number;
        break;
      }
      case 'R': target.ReturnType = value.empty() ? 0 : value[0]; break;
      case 'T': target.Title = value; break;
      case 'V': target.ResultVar = value; break;
      case '{':
        if (value.empty() || value[0] != 'F') {
          if (lineIndex < lines.size()) ++lineIndex;  // the line after it is skipped too
        } else if (function && !ReadInnerFunction(target.AddNewInner(), lines, lineIndex)) {
          target.Body = JoinBodyLines(body);
          return false;
        }
        break;
      case '|': body.push_back(value); break;
      default: break;
    }
  }
  target.Body = JoinBodyLines(body);
  if (target.ConnVar.empty() && !target.AltConnVar.empty()) target.UseAltConnVar = true;
  return ok;
}

bool TWv3UserFunctionsSet::ReadFromText(const QStringList& lines, int32_t& lineIndex, bool create) {
  Clear();
  while (lineIndex < lines.size()) {
    const std::string line = textwords::SkipBlanks(UStrToUtf8(lines[lineIndex]));
    if (!line.empty() && line[0] == '$') {
      lineIndex = std::min<int32_t>(lineIndex + 2, static_cast<int32_t>(lines.size()));
      return false;
    }
    if (!line.empty() && line[0] == '}') {
      ++lineIndex;
      return true;
    }
    if (line.size() > 1 && line[0] == '{' && line[1] == 'F') {
      ++lineIndex;
      int32_t index = textwords::LeadingDecimal(line, 2);
      if (index < 0 || !Multiple) index = 0;
      if (index > kMaxUserFunctionIndex) return false;
      if (!ReadFunction(create ? GetOrCreate(index) : nullptr, lines, lineIndex)) return false;
      continue;
    }
    lineIndex = std::min<int32_t>(lineIndex + (line.empty() || line[0] != '{' ? 1 : 2),
                                  static_cast<int32_t>(lines.size()));
  }
  return false;
}

void TWv3UserFunctionsSet::WriteText(QStringList& lines) const {
  for (int32_t i = 0; i < Count(); ++i) {
    const TWv3UserFunction& function = *At(i);
    lines << QStringLiteral(" {F") + QString::number(i);
    lines << QStringLiteral("  T") + Utf8ToUStr(function.Title);
    lines << QStringLiteral("  V") + Utf8ToUStr(function.ResultVar);
    lines << QStringLiteral("  I") + QString::number(function.Number);
    lines << QStringLiteral("  C") + Utf8ToUStr(function.ConnVar);
    if (function.FirstLineTitle) lines << QStringLiteral("  !");
    if (function.ReturnType != 'D') {
      std::string record = "  R";
      if (function.ReturnType) record += function.ReturnType;
      lines << Utf8ToUStr(record);
    }
    if (function.UseAltConnVar && !function.AltConnVar.empty())
      lines << QStringLiteral("  B") + Utf8ToUStr(function.AltConnVar);
    for (const auto& inner : function.Inner) {
      lines << QStringLiteral("  {F");
      lines << QStringLiteral("   T") + Utf8ToUStr(inner->Title);
      lines << QStringLiteral("   V") + Utf8ToUStr(inner->ResultVar);
      lines << QStringLiteral("   I") + Utf8ToUStr(inner->Name);
      if (inner->ReturnType != 'D') {
        std::string record = "   R";
        if (inner->ReturnType) record += inner->ReturnType;
        lines << Utf8ToUStr(record);
      }
      for (const auto& param : inner->Params.Items)
        lines << Utf8ToUStr("P " + inner->Params.RecordText(*param));
      AppendBodyRecords(lines, inner->Body, QStringLiteral("   |"));
      lines << QStringLiteral("  }");
    }
    AppendBodyRecords(lines, function.Body, QStringLiteral("  |"));
    lines << QStringLiteral(" }");
  }
}

}  // namespace wv3
