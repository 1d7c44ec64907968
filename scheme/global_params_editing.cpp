#include "scheme/global_params_editing.h"

#include <QStringList>

#include <algorithm>

#include "foundation/c_escapes.h"
#include "foundation/text_helpers.h"
#include "foundation/utf_codec.h"
#include "scheme/global_params_undo.h"
#include "scheme/global_scheme_params.h"
#include "scheme/registered_name_tables.h"
#include "scheme/scheme_lock_hook.h"
#include "variables/type_letters.h"

namespace {

constexpr int32_t kGlobalParamLineValueBytes = 80;

// The first 80 bytes of the text and "..." when it was longer.
std::string ShortGlobalParamText(const std::string& text) {
  return Utf8Ellipsis(text, kGlobalParamLineValueBytes);
}

uint32_t AuxFlagsWord(const TGlobalSchemeParamAux& entry) { return entry.Translate ? 1 : 0; }

std::string CrLfOfLf(const QString& text) {
  std::string result;
  const std::string utf8 = UStrToUtf8(text);
  result.reserve(utf8.size());
  for (char c : utf8) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

}  // namespace

TGlobalSchemeParamAux* TGlobalSchemeParamAuxHolder::At(int32_t index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

void TGlobalSchemeParamAuxHolder::LoadFrom(TGlobalSchemeParamsHolder& holder) {
  Clear();
  for (int32_t i = 0; i < holder.Count(); ++i) AddFromParam(*holder.At(i));
  Sort();
}

TGlobalSchemeParamAux* TGlobalSchemeParamAuxHolder::AddFromParam(TGlobalSchemeParam& param) {
  auto entry = std::make_unique<TGlobalSchemeParamAux>();
  entry->Name = param.Name.GetUtf8();
  entry->Type = param.Type;
  entry->Translate = param.Type == 'A' && (param.Flags & 1) != 0;
  entry->ValueText = param.ValueText();
  items_.push_back(std::move(entry));
  return items_.back().get();
}

TGlobalSchemeParamAux* TGlobalSchemeParamAuxHolder::AddBlank() {
  items_.push_back(std::make_unique<TGlobalSchemeParamAux>());
  return items_.back().get();
}

int32_t TGlobalSchemeParamAuxHolder::IndexOfName(const std::string& name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->Name == name) return static_cast<int32_t>(i);
  return -1;
}

TGlobalSchemeParamAux* TGlobalSchemeParamAuxHolder::FindByName(const std::string& name) const {
  return At(IndexOfName(name));
}

void TGlobalSchemeParamAuxHolder::DeleteAt(int32_t index) {
  if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

void TGlobalSchemeParamAuxHolder::Sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const auto& a, const auto& b) { return a->Name < b->Name; });
}

QString GlobalParamListLine(const TGlobalSchemeParamAux& entry) {
  std::string line = entry.Translate ? "* " : "";
  line += entry.Name + " (";
  switch (entry.Type) {
    case 'A':
      line += UStrToUtf8(VarTypeDisplayName('A', true));
      line += ") = \"" + EscapeCText(ShortGlobalParamText(entry.ValueText), false, nullptr) + "\"";
      break;
    case 'V':
      line += UStrToUtf8(DisplayNameTable(VtnByteBlock));
      line += ", " + std::to_string(entry.ValueText.size() / 2) + ") = " +
              ShortGlobalParamText(entry.ValueText);
      break;
    case 'D':
    case 'I':
      line += entry.Type == 'D' ? "double" : "int";
      line += ") = " + entry.ValueText;
      break;
    default:
      line += "?) = " + entry.ValueText;
  }
  return Utf8ToUStr(line);
}

int32_t GlobalParamTypeOfItem(int32_t item) {
  switch (item) {
    case 1:
      return 'D';
    case 2:
      return 'A';
    case 3:
      return 'V';
    default:
      return 'I';
  }
}

int32_t GlobalParamItemOfType(int32_t type) {
  switch (type) {
    case 'D':
      return 1;
    case 'A':
      return 2;
    case 'V':
      return 3;
    default:
      return 0;
  }
}

QStringList GlobalParamTypeItems() {
  return {QStringLiteral("int"), QStringLiteral("double"), VarTypeDisplayName('A', true),
          DisplayNameTable(VtnByteBlock)};
}

bool GlobalParamHexOfMemo(const QString& memo, std::string& hex) {
  hex.clear();
  std::string digits;
  for (const QString& line : memo.split(QLatin1Char('\n'))) {
    for (QChar c : line.trimmed()) {
      const char16_t u = c.unicode();
      const bool digit = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
      if (!digit) return false;
      digits += static_cast<char>(u);
    }
  }
  if (digits.size() % 2 != 0) return false;
  hex = std::move(digits);
  return true;
}

TGlobalParamEditResult ApplyGlobalParamEdit(TGlobalSchemeParamAuxHolder& list,
                                            TGlobalSchemeParamAux* entry,
                                            const TGlobalParamEditInput& input,
                                            std::string* nameOut) {
  const std::string name = UStrToUtf8(input.Name.trimmed());
  if (name.empty()) return TGlobalParamEditResult::EmptyName;
  if ((entry == nullptr || entry->Name != name) && list.FindByName(name) != nullptr)
    return TGlobalParamEditResult::NameExists;
  const int32_t type = GlobalParamTypeOfItem(input.Item);
  std::string value;
  bool translate = false;
  switch (type) {
    case 'A':
      value = CrLfOfLf(input.Memo);
      translate = input.Translate;
      break;
    case 'V':
      if (!GlobalParamHexOfMemo(input.Memo, value)) return TGlobalParamEditResult::BadHex;
      break;
    default:
      value = UStrToUtf8(input.Memo.trimmed());
  }
  if (entry == nullptr) {
    entry = list.AddBlank();
    entry->Pending = true;
  } else if (entry->Name != name || entry->Type != type || entry->ValueText != value ||
             entry->Translate != translate) {
    entry->Pending = true;
  }
  if (nameOut) *nameOut = name;
  entry->Name = name;
  entry->Type = type;
  entry->ValueText = value;
  entry->Translate = translate;
  list.Sort();
  return TGlobalParamEditResult::Done;
}

void ApplyGlobalParamsWorkingCopy(TGlobalSchemeParamAuxHolder& list) {
  TSchemeGlobalUndoHistory* history = SchemeGlobalUndoHistory();
  std::unique_ptr<TUndoSchemeGlobalEdit> undo;
  TSchemeLockWhileRunning lock(kSiteSchemeGlobalParams);
  TGlobalSchemeParamsHolder& live = SchemeGlobalParams();
  if (history && history->Enabled()) {
    undo = std::make_unique<TUndoSchemeGlobalEdit>();
    undo->TakeBefore();
  }
  for (int32_t index = 0; index < live.Count();) {
    if (list.FindByName(live.At(index)->Name.GetUtf8()) == nullptr) live.DeleteAt(index, true);
    else ++index;
  }
  for (int32_t index = 0; index < live.Count(); ++index) {
    TGlobalSchemeParam* param = live.At(index);
    TGlobalSchemeParamAux* entry = list.FindByName(param->Name.GetUtf8());
    if (entry == nullptr) continue;
    const uint32_t flags = AuxFlagsWord(*entry);
    if (entry->Pending && param->DiffersFromText(entry->Type, entry->ValueText, flags)) {
      param->SetFromText(entry->Type, entry->ValueText, flags);
      param->NotifyChange(false);
    }
    entry->Pending = false;
  }
  for (int32_t i = 0; i < list.Count(); ++i) {
    TGlobalSchemeParamAux* entry = list.At(i);
    if (!entry->Pending) continue;
    const int32_t id = SchemeGlobalParamRegTable().RegisterName(entry->Name.c_str());
    TGlobalSchemeParam* param = live.GetOrAdd(id, entry->Name.c_str());
    param->SetFromText(entry->Type, entry->ValueText, AuxFlagsWord(*entry));
    param->NotifyChange(false);
    entry->Pending = false;
  }
  if (undo) {
    undo->TakeAfter();
    history->Add(std::move(undo));
  }
}
