#include "connections/conn_external_params.h"

#include <cmath>
#include <exception>

#include "connections/conn_param_names.h"
#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/double_text.h"
#include "foundation/message_services.h"
#include "foundation/number_texts.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "variables/huge_double.h"

namespace {

// C atol rules: optional blanks and sign, then digits; 0 without any,
// saturated at 32 bits.
int32_t ParamLeadingInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 2147483648LL) value = 2147483648LL;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

bool TConnectionExternalParams::SaveBin(TBaseIO* io) const {
  if (!IOWriteInt(io, static_cast<int32_t>(Items.size()))) return false;
  for (const TConnectionExternalParam& p : Items) {
    if (!IOWriteInt(io, p.Type) || !IOWriteUtf8(io, p.Name) || !IOWriteDWord(io, p.Flags))
      return false;
    const bool ok = p.Type == 'A'   ? IOWriteUtf8(io, p.Text)
                    : p.Type == 'D' ? IOWriteDouble(io, p.DoubleValue)
                                    : IOWriteInt(io, p.IntValue);
    if (!ok) return false;
  }
  return true;
}

bool TConnectionExternalParams::SaveText(TBaseIO* io, int32_t indentation,
                                         int32_t ownerId) const {
  if (!IOWriteIndentedLine(io, "begin", indentation)) return false;
  const int32_t inner = indentation >= 0 ? indentation + 1 : indentation;
  try {
    for (const TConnectionExternalParam& p : Items) {
      if (p.Flags & cepTemporary) continue;
      std::string line = TextKeywordString("name", p.Name) + " ";
      if (p.Type == 'A')
        line += "string " + EscapeTextValue(p.Text, true);
      else if (p.Type == 'D')
        line += "double " + EscapeTextValue(DoubleToShortText(p.DoubleValue), true);
      else
        line += "int " + std::to_string(p.IntValue);
      if (p.Flags & cepHint) line += " hint";
      if ((p.Flags & cepNoTranslate) && p.Type == 'A') line += " notranslate";
      if (!IOWriteIndentedLine(io, line, inner)) return false;
    }
  } catch (const std::exception&) {
    ConnSaveExceptionMsg(ownerId, -10);
    IOWriteErrorMark(io);
  }
  return IOWriteIndentedLine(io, "end", indentation);
}

std::string TConnectionExternalParam::ValueText() const {
  switch (Type) {
    case 'A': return Text;
    case 'D': return DoubleToShortText(DoubleValue);
    case 'I': return std::to_string(IntValue);
    default: return std::string();
  }
}

std::string TConnectionExternalParam::HintText(bool valueOnly) const {
  return valueOnly ? ValueText() : Name + " = " + ValueText();
}

int32_t TConnectionExternalParams::CountHints() const {
  int32_t count = 0;
  for (const TConnectionExternalParam& p : Items)
    if (p.Flags & cepHint) ++count;
  return count;
}

std::string TConnectionExternalParams::HintLines(bool valueOnly) const {
  std::string lines;
  for (const TConnectionExternalParam& p : Items) {
    if (!(p.Flags & cepHint)) continue;
    const std::string line = p.HintText(valueOnly);
    if (line.empty()) continue;
    if (!lines.empty()) lines += '\n';
    lines += line;
  }
  return lines;
}

void TConnectionExternalParam::SetInt(int32_t value) {
  Text.clear();
  Type = 'I';
  IntValue = value;
}

void TConnectionExternalParam::SetDouble(double value) {
  Text.clear();
  Type = 'D';
  DoubleValue = value;
}

void TConnectionExternalParam::SetString(const std::string& value) {
  Type = 'A';
  Text = value;
}

void TConnectionExternalParam::SetFromText(char type, const std::string& value, uint32_t flags) {
  if (type == 'A')
    SetString(value);
  else if (type == 'D')
    // "?" is the text written for the huge double, so it reads back as it,
    // as in the variables' value texts.
    SetDouble(value == "?" ? HugeDouble : TextToDouble(value.c_str()));
  else if (type == 'I')
    SetInt(ParamLeadingInt(value));
  else
    SetInt(0);
  Flags |= flags;
}

char TConnectionExternalParam::GetForService(std::string* name, int32_t* id, uint32_t* flags,
                                             int32_t* intValue, double* doubleValue,
                                             std::string* text) const {
  if (name) *name = ConnParamNameById(Id);
  if (id) *id = Id;
  if (flags) *flags = Flags;
  if (intValue) {
    if (Type == 'A') {
      *intValue = ParamLeadingInt(Text);
    } else if (Type == 'D') {
      // A plain cast of NaN or of a value beyond 32 bits is undefined.
      if (std::isnan(DoubleValue))
        *intValue = 0;
      else if (DoubleValue >= 2147483647.0)
        *intValue = INT32_MAX;
      else if (DoubleValue <= -2147483648.0)
        *intValue = INT32_MIN;
      else
        *intValue = static_cast<int32_t>(DoubleValue);
    } else {
      *intValue = Type == 'I' ? IntValue : 0;
    }
  }
  if (doubleValue)
    *doubleValue = Type == 'A'   ? TextToDouble(Text.c_str())
                   : Type == 'D' ? DoubleValue
                   : Type == 'I' ? static_cast<double>(IntValue)
                                 : 0.0;
  if (text) *text = Type == 'A' ? Text : std::string();
  return Type;
}

TConnectionExternalParam* TConnectionExternalParams::FindById(int32_t id, int32_t* index) {
  for (size_t i = 0; i < Items.size(); ++i) {
    if (Items[i].Id != id) continue;
    if (index) *index = static_cast<int32_t>(i);
    return &Items[i];
  }
  if (index) *index = -1;
  return nullptr;
}

TConnectionExternalParam& TConnectionExternalParams::FindOrAdd(int32_t id) {
  if (TConnectionExternalParam* found = FindById(id)) return *found;
  Items.emplace_back();
  Items.back().Id = id;
  Items.back().Name = ConnParamNameById(id);
  return Items.back();
}

int32_t TConnectionExternalParams::AddFromText(const std::string& name, char type,
                                               TConnectionExternalParam** param, bool reuse,
                                               uint32_t flags, const std::string& value) {
  const int32_t id = RegisterConnParamName(name);
  int32_t index = -1;
  TConnectionExternalParam* p = reuse ? FindById(id, &index) : nullptr;
  if (!p) {
    Items.emplace_back();
    index = static_cast<int32_t>(Items.size()) - 1;
    p = &Items.back();
    p->Id = id;
    p->Name = name;
  }
  p->SetFromText(type, value, flags);
  if (param) *param = p;
  return index;
}

void TConnectionExternalParams::DeleteAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= Items.size()) return;
  Items.erase(Items.begin() + index);
}

bool TConnectionExternalParams::HasTranslatableText() const {
  for (const TConnectionExternalParam& p : Items)
    if (p.Type == 'A' && !(p.Flags & (cepNoTranslate | cepTemporary))) return true;
  return false;
}
