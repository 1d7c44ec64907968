#include "userfuncs/inner_function_params.h"

#include "foundation/utf_codec.h"
#include "userfuncs/text_words.h"
#include "userfuncs/user_var_list.h"

namespace wv3 {

TWv3InnerFunctionParam* TWv3InnerFunctionParamList::AddNew() {
  Items.push_back(std::make_unique<TWv3InnerFunctionParam>());
  return Items.back().get();
}

TWv3InnerFunctionParam* TWv3InnerFunctionParamList::Add(
    std::unique_ptr<TWv3InnerFunctionParam> param) {
  Items.push_back(std::move(param));
  return Items.back().get();
}

void TWv3InnerFunctionParamList::CopyFrom(const TWv3InnerFunctionParamList& other) {
  if (&other == this) return;
  Clear();
  for (const auto& from : other.Items) Items.push_back(std::make_unique<TWv3InnerFunctionParam>(*from));
}

void TWv3InnerFunctionParamList::CopyFromVarList(const TWv3UserVarList* vars) {
  Clear();
  if (!vars) return;
  for (const auto& var : vars->Vars) {
    TWv3InnerFunctionParam* param = AddNew();
    param->Name = var->Name;
    param->Kind = var->Type;
    param->Type = var->ValueKind;
  }
}

void TWv3InnerFunctionParamList::CopyToVarList(TWv3UserVarList* vars) const {
  if (!vars) return;
  vars->Clear(true, false);
  for (const auto& param : Items) {
    TWv3UserVar* var = vars->AddNewVar();
    var->Name = param->Name;
    var->Type = param->Kind;
    var->ValueKind = param->Type;
  }
}

bool TWv3InnerFunctionParamList::ParseRecord(const std::string& text) {
  size_t cursor = 0;
  const std::string kind = textwords::ReadBlankSeparatedWord(text, cursor);
  if (kind.empty() || std::string("V12AMP").find(kind[0]) == std::string::npos) return false;
  char type = 'D';
  if (kind[0] == 'V' && kind.size() > 1) {
    if (kind[1] != '3' && kind[1] != 'B' && kind[1] != 'D') return false;
    type = kind[1];
  }
  const std::string name = textwords::ReadBlankSeparatedWord(text, cursor);
  if (name.empty()) return false;
  TWv3InnerFunctionParam* param = AddNew();
  param->Kind = kind[0];
  param->Type = type;
  param->Name = name;
  return true;
}

std::string TWv3InnerFunctionParamList::RecordText(const TWv3InnerFunctionParam& param) const {
  std::string text;
  if (param.Kind) text += param.Kind;
  if (param.Kind == 'V' && param.Type != 'D' && param.Type) text += param.Type;
  // A name the word reader would split or unquote is written quoted, so
  // that it reads back whole.
  if (param.Name.find_first_of(" \t") == std::string::npos && param.Name.rfind('"', 0) != 0)
    return text + ' ' + param.Name;
  std::string quoted = "\"";
  for (char c : param.Name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return text + ' ' + quoted + '"';
}

namespace {

// The C type of a parameter, with " " or " &" after it (or " *" for the
// pointer structure).
std::string ParamCType(const TWv3InnerFunctionParam& param, const TCTypeNames& types,
                       bool byReferenceMarks) {
  switch (param.Kind) {
    case 'M': return types.Matrix + ' ';
    case 'A': return types.Array + ' ';
    case '1': return types.Fx + (byReferenceMarks ? " &" : " ");
    case '2': return types.Fxy + (byReferenceMarks ? " &" : " ");
    default:
      if (param.Type == 'B') return types.Logical + ' ';
      if (param.Type == '3') return types.TriState + ' ';
      return types.Number + ' ';
  }
}

}  // namespace

std::string TWv3InnerFunctionParamList::DeclarationText(const TCTypeNames& types) const {
  if (Items.empty()) return "void";
  std::string text;
  for (size_t i = 0; i < Items.size(); ++i) {
    if (i) text += ',';
    text += ParamCType(*Items[i], types, true) + Items[i]->Name;
  }
  return text;
}

bool TWv3InnerFunctionParamList::OrigParStructText(const std::string& structName,
                                                   QStringList* lines, const TCTypeNames& types,
                                                   int32_t indent) const {
  if (!lines || Items.empty()) return false;
  const std::string pad(static_cast<size_t>(indent > 0 ? indent : 0), ' ');
  *lines << Utf8ToUStr(pad + "struct {");
  for (const auto& param : Items) {
    std::string type = ParamCType(*param, types, false);
    type.pop_back();  // the blank; the pointer mark follows
    *lines << Utf8ToUStr(pad + "  " + type + " *" + param->Name + ";");
  }
  *lines << Utf8ToUStr(pad + "} " + structName + ";");
  for (const auto& param : Items)
    *lines << Utf8ToUStr(pad + structName + "." + param->Name + "=&" + param->Name + ";");
  return true;
}

bool TWv3InnerFunctionParamList::operator==(const TWv3InnerFunctionParamList& other) const {
  if (Items.size() != other.Items.size()) return false;
  for (size_t i = 0; i < Items.size(); ++i) {
    const auto& a = *Items[i];
    const auto& b = *other.Items[i];
    if (a.Kind != b.Kind || a.Name != b.Name || a.Type != b.Type) return false;
  }
  return true;
}

}  // namespace wv3
