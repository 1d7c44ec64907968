#include "connections/conn_ext_param_editing.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "connections/conn_external_params.h"
#include "connections/conn_param_names.h"
#include "foundation/c_escapes.h"
#include "foundation/double_text.h"
#include "foundation/number_texts.h"
#include "variables/type_letters.h"

namespace {

bool ExtParamEditBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string ExtParamEditTrimBoth(const std::string& text) {
  size_t b = 0;
  size_t e = text.size();
  while (b < e && ExtParamEditBlank(text[b])) ++b;
  while (e > b && ExtParamEditBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

std::string ExtParamEditTrimRight(const std::string& text) {
  size_t e = text.size();
  while (e > 0 && ExtParamEditBlank(text[e - 1])) --e;
  return text.substr(0, e);
}

// C atol: leading white space, a sign and digits; clamped to 32 bits.
std::string ExtParamEditIntText(const std::string& value) {
  errno = 0;
  const long long n = std::strtoll(value.c_str(), nullptr, 10);
  const long long clamped = n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : n;
  return std::to_string(static_cast<int32_t>(clamped));
}

}  // namespace

int32_t TConnPropExternalParams::Add(const TConnPropExternalParam& record) {
  Items.push_back(record);
  return Count() - 1;
}

int32_t ConnExtParamTypeItem(int32_t type) {
  if (type == 'A') return 2;
  if (type == 'D') return 1;
  return 0;
}

TConnExtParamVerdict ApplyConnExtParamInput(const TConnPropExternalParams& list,
                                            int32_t editedIndex, const TConnExtParamInput& input,
                                            TConnPropExternalParam& record) {
  const std::string name = ExtParamEditTrimBoth(input.Name);
  std::string value = ExtParamEditTrimRight(input.Value);
  if (name.empty()) return TConnExtParamVerdict::BlankName;
  for (int32_t i = 0; i < list.Count(); ++i) {
    if (i != editedIndex && list.Items[i].Name == name) return TConnExtParamVerdict::NameExists;
  }
  record.Name = name;
  switch (input.TypeItem) {
    case 1:
      record.Type = 'D';
      value = DoubleToShortText(TextToDouble(value));
      break;
    case 2:
      record.Type = 'A';
      break;
    default:
      record.Type = 'I';
      value = ExtParamEditIntText(value);
      break;
  }
  record.Value = value;
  record.Temporary = input.Temporary ? 1 : 0;
  record.Hint = input.Hint ? 1 : 0;
  record.NoTranslation =
      input.Temporary ? 1 : (record.Type == 'A' && !input.NeedsTranslation ? 1 : 0);
  return TConnExtParamVerdict::Accepted;
}

void TConnExtParamList::CopyFromSet(const TConnectionExternalParams& set) {
  Records.Clear();
  for (const TConnectionExternalParam& p : set.Items) {
    TConnPropExternalParam r;
    r.Name = ConnParamNameById(p.Id);
    if (r.Name.empty()) r.Name = "?";
    r.Type = p.Type;
    r.Value = p.ValueText();
    r.Hint = (p.Flags & cepHint) ? 1 : 0;
    r.NoTranslation = (p.Flags & cepNoTranslate) ? 1 : 0;
    r.Temporary = (p.Flags & cepTemporary) ? 1 : 0;
    Records.Add(r);
  }
}

void TConnExtParamList::LoadParams(const TConnectionExternalParams& set) {
  CopyFromSet(set);
  Selected = -1;
  Modified = false;
}

void TConnExtParamList::StoreParams(TConnectionExternalParams& set, bool onlyIfChanged) const {
  if (onlyIfChanged && !Modified) return;
  set.Clear();
  for (const TConnPropExternalParam& r : Records.Items) {
    const uint32_t flags = (r.Hint ? cepHint : 0u) | (r.NoTranslation ? cepNoTranslate : 0u) |
                           (r.Temporary ? cepTemporary : 0u);
    set.AddFromText(r.Name, static_cast<char>(r.Type), nullptr, false, flags, r.Value);
  }
}

std::string TConnExtParamList::ItemText(const TConnPropExternalParam& record) {
  std::string word;
  switch (record.Type) {
    case 'I': word = "int"; break;
    case 'D': word = "double"; break;
    case 'A': word = VarTypeDisplayName('A', false).toStdString(); break;
    default: word = "?"; break;
  }
  std::string text = word + " " + record.Name + " = ";
  if (record.Type == 'A')
    text += "\"" + EscapeCText(record.Value, false, nullptr) + "\"";
  else
    text += record.Value;
  return text;
}

bool TConnExtParamList::PropertiesEnabled() const {
  return Editable && ListVisible() && Selected >= 0 && Selected < Records.Count();
}

bool TConnExtParamList::MoveUp() {
  if (Selected <= 0 || Selected >= Records.Count()) return false;
  std::swap(Records.Items[Selected], Records.Items[Selected - 1]);
  --Selected;
  Modified = true;
  return true;
}

bool TConnExtParamList::MoveDown() {
  if (Selected < 0 || Selected >= Records.Count() - 1) return false;
  std::swap(Records.Items[Selected], Records.Items[Selected + 1]);
  ++Selected;
  Modified = true;
  return true;
}

bool TConnExtParamList::DeleteRecord() {
  if (Selected < 0 || Selected >= Records.Count()) return false;
  Records.Items.erase(Records.Items.begin() + Selected);
  if (Selected >= Records.Count()) Selected = Records.Count() - 1;
  Modified = true;
  return true;
}

void TConnExtParamList::AppendRecord(const TConnPropExternalParam& record) {
  Selected = Records.Add(record);
  Modified = true;
}
