/*
 * Keeps the parameters in one vector sorted by id, an order the binary search in FindIndex relies
 * on; FindOrAdd keeps it by inserting at the position that search returns. Assign and
 * ApplySnapshot bring in the content of another holder, the first rebuilding this one from empty,
 * the second touching only what differs and sending notices. SaveText and SaveBin write names and
 * no ids. TranslateTexts rewrites marked texts in place and, on the live holder, wraps the changes
 * in an undo record.
 */
#include "scheme/global_scheme_params.h"

#include <algorithm>
#include <string>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/double_text.h"
#include "foundation/hex_data.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/translation_problems.h"
#include "scheme/registered_name_tables.h"
#include "scheme/translation_table.h"

namespace {

// Bytes of one continuation line of a block.
constexpr int32_t kSgpBlobLineBytes = 100;
// One parameter line of the text form.
std::string SgpParamLine(TGlobalSchemeParam& param) {
  std::string line = TextKeywordString("name", param.Name.GetUtf8()) + " ";
  switch (param.Type) {
    case 'A':
      // Bit 0 of Flags is the mark that TranslateTexts checks before it touches a text.
      if (param.Flags & 1) line += "translate ";
      line += "string " + EscapeTextValue(param.StrValue.GetUtf8(), true);
      break;
    case 'D':
      line += "double " + EscapeTextValue(DoubleToShortText(param.DoubleValue), true);
      break;
    case 'V':
      // Only the length goes on this line; SaveText writes the bytes on lines of their own.
      line += "blob " + std::to_string(param.ByteCount);
      break;
    default:
      line += "int " + std::to_string(param.IntValue);
  }
  return line;
}

}  // namespace

// Null for an index out of range, so Find can pass on the -1 of a failed search.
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

// Binary search for the first id not below the wanted one. With ids 3, 7 and 9, asking for 8
// returns -1 and sets insertAt to 2, where 8 would keep the order.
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
  // The id is set before RegisteredName is asked, since a new parameter has nothing else to find
  // its name by.
  param->Id = id;
  if (name) param->Name.SetUtf8Chars(name);
  else param->Name.SetUtf8(param->RegisteredName());
  // Inserting shifts the indices of later parameters, while pointers to them stay valid because
  // the vector holds owning pointers.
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
  // Reserve clears this holder first, so assigning it to itself would lose the parameters.
  if (&source == this) return;
  Reserve(source.Count());
  for (const auto& param : source.items_) GetOrAdd(param->Id, nullptr)->CopyFrom(*param);
}

// Works in two passes: the first drops or updates what is here, the second adds what is lacking.
// With ids 2, 5 and 7 here and 2, 7 and 9 in the snapshot, 5 is deleted, 7 is compared next at
// index 1, and 9 is added last.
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
      // The next parameter moves into this slot, so index stays.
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
      // A value of 250 bytes gives lines of 100, 100 and 50 bytes.
      for (int32_t done = 0; done < param->ByteCount; done += kSgpBlobLineBytes) {
        const int32_t n = std::min(kSgpBlobLineBytes, param->ByteCount - done);
        if (!IOWriteIndentedLine(stream, "blob " + BytesToHexText(param->Bytes.get() + done, n),
                                 blobs))
          return false;
      }
    }
  } catch (...) {
    // An exception leaves a mark in the output, and the section still gets its closing line.
    IOWriteErrorMark(stream);
  }
  return IOWriteIndentedLine(stream, "end", inner);
}

bool TGlobalSchemeParamsHolder::SaveBin(TBaseIO* stream) {
  if (!stream->Write(kSchemeGlobalsBinMark, 4) || !IOWriteInt(stream, Count())) return false;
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
        // The count goes first, and a count of zero or less is followed by no bytes.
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

void TGlobalSchemeParamsHolder::Swap(TGlobalSchemeParamsHolder& other) {
  items_.swap(other.items_);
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
        // The record opens before the first SetString, while the holder still has its old values;
        // a pass that changes nothing opens none.
        if (undo && !recording) {
          undo->BeginSchemeGlobals();
          recording = true;
        }
        param->SetString(translation.c_str());
        if (changed) *changed = true;
      }
    } else if (context && context->Errors && row != -1) {
      // row starts at -1, so a problem is reported only when the lookup failed and yet set a row.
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
  // Allocated once and never deleted, so code running while static objects are destroyed can still
  // reach it.
  static TGlobalSchemeParamsHolder* holder = new TGlobalSchemeParamsHolder();
  return *holder;
}
