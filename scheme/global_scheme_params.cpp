#include "scheme/global_scheme_params.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/double_text.h"
#include "foundation/hex_data.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/translation_problems.h"
#include "scheme/registered_name_tables.h"
#include "scheme/translation_table.h"

namespace {

// Bytes of one continuation line of a block.
constexpr int32_t kSgpBlobLineBytes = 100;
// The binary form's mark, so that a reader never takes other bytes for it.
constexpr char kSgpBinMark[4] = {'S', 'G', 'P', '1'};
// The smallest binary record of a parameter: empty name, kind, flags and
// an integer value.
constexpr int64_t kSgpSmallestBinRecord = 16;

// A number with '.' as its decimal point from the start of the text (white
// space and a '+' skipped); what cannot continue the number ends it, no
// number gives 0.
double SgpNumberOfText(const std::string& text) {
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (p < end && *p == '+') ++p;
  double value = 0;
  const auto result = std::from_chars(p, end, value, std::chars_format::general);
  return result.ec == std::errc() ? value : 0.0;
}

// Truncated toward zero and held inside 32 bits (NaN gives 0).
int32_t SgpIntOfNumber(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// One parameter line of the text form.
std::string SgpParamLine(TGlobalSchemeParam& param) {
  std::string line = TextKeywordString("name", param.Name.GetUtf8()) + " ";
  switch (param.Type) {
    case 'A':
      if (param.Flags & 1) line += "translate ";
      line += "string " + EscapeTextValue(param.StrValue.GetUtf8(), true);
      break;
    case 'D':
      line += "double " + EscapeTextValue(DoubleToShortText(param.DoubleValue), true);
      break;
    case 'V':
      line += "blob " + std::to_string(param.ByteCount);
      break;
    default:
      line += "int " + std::to_string(param.IntValue);
  }
  return line;
}

// The block that "blob" continuation lines fill: bytes are kept as the
// text delivers them (a declared count reserves nothing).
struct TSgpBlobTarget {
  TGlobalSchemeParam* Param = nullptr;
  int32_t Remaining = 0;
  std::string Bytes;

  void Commit() {
    if (Param) Param->SetBytes(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    Param = nullptr;
    Remaining = 0;
    Bytes.clear();
  }
  void Drop() {
    Param = nullptr;
    Remaining = 0;
    Bytes.clear();
  }
};

bool SgpReadBinParam(TBaseIO* stream, TGlobalSchemeParamsHolder& into) {
  std::string name;
  int32_t type = 0;
  uint32_t flags = 0;
  if (!IOReadUtf8(stream, name) || !IOReadInt(stream, type) || !IOReadDWord(stream, flags))
    return false;
  const int32_t id = SchemeGlobalParamRegTable().RegisterName(name.c_str());
  bool created = false;
  TGlobalSchemeParam* param = into.GetOrAdd(id, name.c_str(), &created);
  param->Name.SetUtf8(name);
  switch (type) {
    case 'A': {
      std::string text;
      if (!IOReadUtf8(stream, text)) return false;
      param->SetString(text.c_str());
      break;
    }
    case 'D': {
      double value = 0;
      if (!IOReadDouble(stream, value)) return false;
      param->SetDouble(value);
      break;
    }
    case 'V': {
      int32_t count = 0;
      std::string bytes;
      if (!IOReadInt(stream, count) || count < 0 || !IOReadBytes(stream, count, bytes))
        return false;
      param->SetBytes(bytes.data(), count);
      break;
    }
    case 'I': {
      int32_t value = 0;
      if (!IOReadInt(stream, value)) return false;
      param->SetInt(value);
      break;
    }
    default:
      return false;
  }
  param->Flags = flags;
  return true;
}

}  // namespace

TGlobalSchemeParam* TGlobalSchemeParamsHolder::At(int32_t index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

void TGlobalSchemeParamsHolder::Clear() {
  items_.clear();
  items_.shrink_to_fit();
}

void TGlobalSchemeParamsHolder::Reserve(int32_t count) {
  Clear();
  if (count > 0) items_.reserve(static_cast<size_t>(count));
}

int32_t TGlobalSchemeParamsHolder::FindIndex(int32_t id, int32_t* insertAt) const {
  const auto found = std::lower_bound(
      items_.begin(), items_.end(), id,
      [](const std::unique_ptr<TGlobalSchemeParam>& p, int32_t key) { return p->Id < key; });
  const auto index = static_cast<int32_t>(found - items_.begin());
  if (found != items_.end() && (*found)->Id == id) {
    if (insertAt) *insertAt = index;
    return index;
  }
  if (insertAt) *insertAt = index;
  return -1;
}

TGlobalSchemeParam* TGlobalSchemeParamsHolder::Find(int32_t id, int32_t* index) const {
  const int32_t at = FindIndex(id);
  if (index) *index = at;
  return At(at);
}

int32_t TGlobalSchemeParamsHolder::FindOrAdd(int32_t id, const char* name, bool* created) {
  int32_t insertAt = 0;
  const int32_t index = FindIndex(id, &insertAt);
  if (created) *created = index < 0;
  if (index >= 0) return index;
  auto param = std::make_unique<TGlobalSchemeParam>();
  param->Id = id;
  if (name) param->Name.SetUtf8Chars(name);
  else param->Name.SetUtf8(param->RegisteredName());
  items_.insert(items_.begin() + insertAt, std::move(param));
  return insertAt;
}

TGlobalSchemeParam* TGlobalSchemeParamsHolder::GetOrAdd(int32_t id, const char* name,
                                                        bool* created) {
  return At(FindOrAdd(id, name, created));
}

void TGlobalSchemeParamsHolder::DeleteAt(int32_t index, bool notify) {
  if (index < 0 || index >= Count()) return;
  if (notify) items_[static_cast<size_t>(index)]->NotifyChange(true);
  if (Count() == 1) Clear();
  else items_.erase(items_.begin() + index);
}

void TGlobalSchemeParamsHolder::Assign(const TGlobalSchemeParamsHolder& source) {
  if (&source == this) return;
  Reserve(source.Count());
  for (const auto& param : source.items_) GetOrAdd(param->Id, nullptr)->CopyFrom(*param);
}

void TGlobalSchemeParamsHolder::ApplySnapshot(const TGlobalSchemeParamsHolder& snapshot) {
  for (int32_t index = 0; index < Count();) {
    TGlobalSchemeParam* live = At(index);
    if (const TGlobalSchemeParam* kept = snapshot.Find(live->Id)) {
      if (!live->SameAs(*kept)) {
        live->CopyFrom(*kept);
        live->NotifyChange(false);
      }
      ++index;
    } else {
      DeleteAt(index, true);
    }
  }
  for (const auto& kept : snapshot.items_) {
    if (FindIndex(kept->Id) >= 0) continue;
    TGlobalSchemeParam* added =
        GetOrAdd(kept->Id, const_cast<TDualString&>(kept->Name).GetUtf8().c_str());
    added->CopyFrom(*kept);
    added->NotifyChange(false);
  }
}

bool TGlobalSchemeParamsHolder::SaveText(TBaseIO* stream, int32_t indent) {
  const int32_t inner = IndentDeeper(indent);
  const int32_t items = IndentDeeper(inner);
  const int32_t blobs = indent < 0 ? indent : indent + 4;
  if (!IOWriteIndentedLine(stream, "schemeglobal", indent) ||
      !IOWriteIndentedLine(stream, "begin", inner))
    return false;
  try {
    for (const auto& param : items_) {
      if (!IOWriteIndentedLine(stream, SgpParamLine(*param), items)) return false;
      if (param->Type != 'V' || param->ByteCount <= 0 || !param->Bytes) continue;
      for (int32_t done = 0; done < param->ByteCount; done += kSgpBlobLineBytes) {
        const int32_t n = std::min(kSgpBlobLineBytes, param->ByteCount - done);
        if (!IOWriteIndentedLine(stream, "blob " + BytesToHexText(param->Bytes.get() + done, n),
                                 blobs))
          return false;
      }
    }
  } catch (...) {
    IOWriteErrorMark(stream);
  }
  return IOWriteIndentedLine(stream, "end", inner);
}

bool TGlobalSchemeParamsHolder::LoadText(TTextFileStack& reader, bool skip) {
  if (!skip) Clear();
  TSgpBlobTarget blob;
  std::string value;
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadWordView(cursor));
    if (word == "end") {
      blob.Commit();
      return true;
    }
    if (skip) continue;
    if (word == "name") {
      blob.Commit();
      const std::string name = UnescapeTextValue(reader.ReadValue(cursor));
      const int32_t id = SchemeGlobalParamRegTable().RegisterName(name.c_str());
      TGlobalSchemeParam* param = GetOrAdd(id, name.c_str());
      param->Name.SetUtf8(name);
      while (cursor != nullptr && *cursor != '\0') {
        const std::string key = AsciiLower(reader.ReadWordView(cursor));
        if (key.empty()) break;
        if (key == "translate") {
          param->Flags |= 1;
          continue;
        }
        if (key != "double" && key != "string" && key != "int" && key != "blob") continue;
        reader.ReadValue(cursor, value);
        blob.Drop();
        if (key == "double") {
          param->SetDouble(SgpNumberOfText(UnescapeTextValue(value)));
        } else if (key == "string") {
          param->SetString(UnescapeTextValue(value).c_str());
        } else if (key == "int") {
          param->SetInt(SgpIntOfNumber(SgpNumberOfText(UnescapeTextValue(value))));
        } else {
          const int32_t count = LeadingIntOfText(value.c_str());
          param->AllocBytes(0);
          if (count > 0) {
            blob.Param = param;
            blob.Remaining = count;
          }
        }
      }
    } else if (word == "blob") {
      if (blob.Param == nullptr || blob.Remaining <= 0) continue;
      const std::string hex = reader.ReadValue(cursor);
      const int32_t room = std::min<int32_t>(blob.Remaining, static_cast<int32_t>(hex.size() / 2));
      if (room <= 0) continue;
      const size_t at = blob.Bytes.size();
      blob.Bytes.resize(at + static_cast<size_t>(room));
      const int32_t got = HexTextToBytes(hex.c_str(), blob.Bytes.data() + at, room);
      blob.Bytes.resize(at + static_cast<size_t>(got));
      blob.Remaining -= got;
    }
    // "begin", "schemeglobal" and any other word: go on.
  }
  blob.Commit();
  return false;
}

bool TGlobalSchemeParamsHolder::SaveBin(TBaseIO* stream) {
  if (!stream->Write(kSgpBinMark, 4) || !IOWriteInt(stream, Count())) return false;
  for (const auto& param : items_) {
    if (!IOWriteUtf8(stream, param->Name.GetUtf8()) || !IOWriteInt(stream, param->Type) ||
        !IOWriteDWord(stream, param->Flags))
      return false;
    bool ok = true;
    switch (param->Type) {
      case 'A':
        ok = IOWriteUtf8(stream, param->StrValue.GetUtf8());
        break;
      case 'D':
        ok = IOWriteDouble(stream, param->DoubleValue);
        break;
      case 'V':
        ok = IOWriteInt(stream, param->ByteCount) &&
             (param->ByteCount <= 0 ||
              stream->Write(param->Bytes.get(), param->ByteCount));
        break;
      default:
        ok = IOWriteInt(stream, param->IntValue);
    }
    if (!ok) return false;
  }
  return true;
}

bool TGlobalSchemeParamsHolder::LoadBin(TBaseIO* stream) {
  char mark[4] = {};
  int32_t count = 0;
  if (!stream->Read(mark, 4) || std::memcmp(mark, kSgpBinMark, 4) != 0 ||
      !IOReadInt(stream, count) || count < 0)
    return false;
  const int64_t left = IOBytesLeft(stream);
  if (left >= 0 && count > left / kSgpSmallestBinRecord) return false;
  TGlobalSchemeParamsHolder read;
  for (int32_t i = 0; i < count; ++i)
    if (!SgpReadBinParam(stream, read)) return false;
  items_.swap(read.items_);
  return true;
}

void TGlobalSchemeParamsHolder::TranslateTexts(TTranslTextList* table, bool collect,
                                               TBlockTranslation* context, bool* changed) {
  if (table == nullptr) return;
  // The undo record holds snapshots of the live holder.
  TTranslationUndo* undo =
      context && !collect && this == &SchemeGlobalParams() ? context->Undo : nullptr;
  bool recording = false;
  for (const auto& param : items_) {
    if (param->Type != 'A' || (param->Flags & 1) == 0) continue;
    const std::string text = param->StrValue.GetUtf8();
    if (!ScanNumberText(text.c_str())) continue;
    const std::string owner = "SchemeGlobal/" + param->Name.GetUtf8();
    if (collect) {
      table->CollectText(false, text, nullptr, 1, owner);
      continue;
    }
    std::string translation;
    int32_t row = -1;
    if (table->TranslateText(false, text, nullptr, 1, owner, translation, row)) {
      if (translation != text) {
        if (undo && !recording) {
          undo->BeginSchemeGlobals();
          recording = true;
        }
        param->SetString(translation.c_str());
        if (changed) *changed = true;
      }
    } else if (context && context->Errors && row != -1) {
      const std::string ownerText =
          LoadInterfaceText("TextTranslation", "Error_GlobalSchemeParams", 2,
                            "Глобальные параметры схемы - текстовый параметр");
      ReportTranslationProblem(context->Errors, false, param->Name.GetUtf8().c_str(),
                               table->EmptyIsError(), row, -100000, ownerText.c_str());
    }
  }
  if (recording) undo->EndSchemeGlobals();
}

TGlobalSchemeParamsHolder& SchemeGlobalParams() {
  static TGlobalSchemeParamsHolder* holder = new TGlobalSchemeParamsHolder();
  return *holder;
}
