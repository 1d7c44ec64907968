#include "scheme/global_scheme_param.h"

#include <cstring>

#include "foundation/double_text.h"
#include "foundation/hex_data.h"
#include "foundation/number_texts.h"
#include "model_api/record_reach.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block_mode_call_hook.h"
#include "scheme/registered_name_tables.h"

namespace {

const char kEmptyParamText[1] = {0};
const char16_t kEmptyParamWide[1] = {0};

const char* ParamUtf8(TDualString& text) {
  if (text.IsEmpty()) return kEmptyParamText;
  const char* chars = text.Utf8Chars();
  return chars ? chars : kEmptyParamText;
}

const char16_t* ParamWide(TDualString& text) {
  if (text.IsEmpty()) return kEmptyParamWide;
  const char16_t* chars = text.WideChars();
  return chars ? chars : kEmptyParamWide;
}

// The bytes of hexadecimal text, decoded as SetBytesFromHex does.
std::string HexTextBlock(const char* text) {
  if (text == nullptr || *text == '\0') return {};
  std::string bytes(std::strlen(text) / 2 + 1, '\0');
  bytes.resize(static_cast<size_t>(
      HexTextToBytes(text, bytes.data(), static_cast<int32_t>(bytes.size()))));
  return bytes;
}

}  // namespace

int32_t LeadingIntOfText(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

std::string TGlobalSchemeParam::RegisteredName() const {
  const char* name = SchemeGlobalParamRegTable().NameById(Id);
  return name ? std::string(name) : std::string();
}

bool TGlobalSchemeParam::IsInt(int32_t value) const { return Type == 'I' && IntValue == value; }

bool TGlobalSchemeParam::IsDouble(double value) const {
  return Type == 'D' && DoubleValue == value;
}

bool TGlobalSchemeParam::IsString(const char* text) const {
  if (Type != 'A' || text == nullptr || *text == '\0') return false;
  return const_cast<TDualString&>(StrValue).GetUtf8() == text;
}

bool TGlobalSchemeParam::IsBytes(const void* bytes, int32_t count) const {
  if (Type != 'V') return false;
  if (bytes == nullptr || count < 1) return ByteCount == 0;
  return ByteCount == count && Bytes && std::memcmp(Bytes.get(), bytes, static_cast<size_t>(count)) == 0;
}

void TGlobalSchemeParam::ReleaseBytes() {
  Bytes.reset();
  ByteCount = 0;
}

void TGlobalSchemeParam::SetInt(int32_t value) {
  ReleaseBytes();
  Type = 'I';
  IntValue = value;
}

void TGlobalSchemeParam::SetDouble(double value) {
  ReleaseBytes();
  Type = 'D';
  DoubleValue = value;
}

void TGlobalSchemeParam::SetString(const char* text) {
  ReleaseBytes();
  Type = 'A';
  StrValue.SetUtf8Chars(text ? text : "");
}

void TGlobalSchemeParam::SetBytes(const void* bytes, int32_t count) {
  if (bytes == nullptr || count < 1) {
    AllocBytes(0);
    return;
  }
  // The source may be this parameter's own block.
  std::unique_ptr<uint8_t[]> copy(new uint8_t[static_cast<size_t>(count)]);
  std::memcpy(copy.get(), bytes, static_cast<size_t>(count));
  ReleaseBytes();
  Type = 'V';
  Bytes = std::move(copy);
  ByteCount = count;
}

void TGlobalSchemeParam::SetBytesFromHex(const char* text) {
  const std::string bytes = HexTextBlock(text);
  SetBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

uint8_t* TGlobalSchemeParam::AllocBytes(int32_t count) {
  ReleaseBytes();
  Type = 'V';
  if (count < 1) return nullptr;
  Bytes.reset(new uint8_t[static_cast<size_t>(count)]());
  ByteCount = count;
  return Bytes.get();
}

void TGlobalSchemeParam::CopyFrom(const TGlobalSchemeParam& source) {
  if (&source == this) return;
  Id = source.Id;
  Flags = source.Flags;
  Name = source.Name;
  switch (source.Type) {
    case 'A':
      ReleaseBytes();
      Type = 'A';
      StrValue = source.StrValue;
      break;
    case 'D':
      SetDouble(source.DoubleValue);
      break;
    case 'I':
      SetInt(source.IntValue);
      break;
    case 'V':
      SetBytes(source.Bytes.get(), source.ByteCount);
      break;
    default:
      SetInt(0);
  }
}

bool TGlobalSchemeParam::SameAs(const TGlobalSchemeParam& other) const {
  if (Flags != other.Flags || Type != other.Type) return false;
  if (const_cast<TDualString&>(Name).GetUnicode() !=
      const_cast<TDualString&>(other.Name).GetUnicode())
    return false;
  switch (Type) {
    case 'A':
      return const_cast<TDualString&>(StrValue).GetUtf8() ==
             const_cast<TDualString&>(other.StrValue).GetUtf8();
    case 'D':
      return DoubleValue == other.DoubleValue;
    case 'V':
      return IsBytes(other.Bytes.get(), other.ByteCount);
    default:
      return IntValue == other.IntValue;
  }
}

std::string TGlobalSchemeParam::ValueText() const {
  switch (Type) {
    case 'A':
      return const_cast<TDualString&>(StrValue).GetUtf8();
    case 'D':
      return DoubleToShortText(DoubleValue);
    case 'I':
      return std::to_string(IntValue);
    case 'V':
      return BytesToHexText(Bytes.get(), ByteCount);
    default:
      return {};
  }
}

void TGlobalSchemeParam::SetFromText(int32_t type, const std::string& text, uint32_t flags) {
  switch (type) {
    case 'A':
      SetString(text.c_str());
      break;
    case 'D':
      SetDouble(TextToDouble(text));
      break;
    case 'I':
      SetInt(LeadingIntOfText(text.c_str()));
      break;
    case 'V':
      SetBytesFromHex(text.c_str());
      break;
    default:
      SetInt(0);
  }
  Flags = flags;
}

bool TGlobalSchemeParam::DiffersFromText(int32_t type, const std::string& text,
                                         uint32_t flags) const {
  if (type != Type || flags != Flags) return true;
  if (type == 'V') {
    const std::string bytes = HexTextBlock(text.c_str());
    return !IsBytes(bytes.empty() ? nullptr : bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  return ValueText() != text;
}

void TGlobalSchemeParam::FillRecord(ZPX_SGPDATA* record) {
  if (!SgpRecordUsable(record)) return;
  record->DoubleValue = 0;
  record->IntValue = 0;
  record->StrValueA = nullptr;
  record->Bytes = nullptr;
  record->BytesCount = 0;
  record->Type = Type;
  record->NameA = ParamUtf8(Name);
  record->NameW = ParamWide(Name);
  record->Flags = Flags;
  switch (Type) {
    case 'A':
      record->StrValueA = ParamUtf8(StrValue);
      record->StrValueW = ParamWide(StrValue);
      break;
    case 'D':
      record->DoubleValue = DoubleValue;
      break;
    case 'I':
      record->IntValue = IntValue;
      break;
    case 'V':
      record->Bytes = Bytes.get();
      record->BytesCount = ByteCount;
      break;
    default:
      break;
  }
}

void TGlobalSchemeParam::NotifyChange(bool deleted) {
  TBlockModeCallHook* hook = BlockModeCallHook();
  if (hook == nullptr) return;
  ZPX_SGPDATA record{};
  record.servSize = static_cast<int32_t>(sizeof(ZPX_SGPDATA));
  FillRecord(&record);
  record.Exists = deleted ? 0 : 1;
  record.Id = Id;
  hook->GlobalParamChange(&record);
}
