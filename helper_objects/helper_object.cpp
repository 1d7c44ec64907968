#include "helper_objects/helper_object.h"

#include <cstring>

#include "foundation/utf_codec.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/helper_window_work.h"
#include "service_api/model_text_results.h"

const char16_t* THelperObjectUStringIdNumSet::Store(int32_t id, int32_t index,
                                                   const QString& text) {
  std::u16string& slot = texts_[{id, index}];
  slot.assign(UStrChars(text), size_t(text.size()));
  return slot.c_str();
}

THelperObject::~THelperObject() {
  ForgetHelperWindowWork(this);
  THelperObjectsSet::Unlink(this);
}

int32_t THelperObject::Command(int32_t, intptr_t, intptr_t) { return 0; }

const void* THelperObject::GetArray(int32_t, int32_t, int32_t* count) {
  if (count) *count = 0;
  return nullptr;
}

int32_t THelperObject::GetInt(int32_t, int32_t) { return 0; }
void THelperObject::SetInt(int32_t, int32_t, int32_t) {}
const char* THelperObject::GetStr(int32_t, int32_t) { return nullptr; }
void THelperObject::SetStr(int32_t, int32_t, const char*) {}

void THelperObject::SetStrW(int32_t id, int32_t index, const char16_t* text) {
  const std::string utf8 = WStrToUtf8(text);
  SetStr(id, index, utf8.c_str());
}

double THelperObject::GetDouble(int32_t, int32_t) { return 0.0; }
void THelperObject::SetDouble(int32_t, int32_t, double) {}
void THelperObject::BlockDeleted(TBlock*) {}
void THelperObject::ConnDeleted(TConnection*) {}
void THelperObject::StructRenamed(const std::string&, TStructVar*) {}
void THelperObject::BlockVarsChanged(TBlock*) {}

THelperObjectStoredPointer* THelperObject::FindStoredPointer(int32_t key) {
  for (auto& item : storedPointers_)
    if (item->Key == key) return item.get();
  return nullptr;
}

void THelperObject::SetStoredPointer(int32_t key, const char* text, intptr_t value) {
  THelperObjectStoredPointer* item = FindStoredPointer(key);
  if (!item) {
    storedPointers_.push_back(std::make_unique<THelperObjectStoredPointer>());
    item = storedPointers_.back().get();
    item->Key = key;
  }
  item->Value = value;
  if (text) item->Text.SetUtf8Chars(text);
}

intptr_t THelperObject::GetStoredPointer(int32_t key, const char** utf8, const char16_t** wide) {
  THelperObjectStoredPointer* item = FindStoredPointer(key);
  if (utf8) *utf8 = item ? item->Text.Utf8Chars() : nullptr;
  if (wide) *wide = item ? item->Text.WideChars() : nullptr;
  return item ? item->Value : 0;
}

intptr_t THelperObject::CheckStoredPointer(int32_t key, const char* utf8) {
  THelperObjectStoredPointer* item = FindStoredPointer(key);
  if (!item) return 0;
  const char* tag = item->Text.Utf8Chars();
  if (!tag) tag = "";
  if (!utf8) return *tag == 0 ? item->Value : 0;
  return std::strcmp(tag, utf8) == 0 ? item->Value : 0;
}

intptr_t THelperObject::CheckStoredPointerW(int32_t key, const char16_t* wide) {
  THelperObjectStoredPointer* item = FindStoredPointer(key);
  if (!item) return 0;
  const char16_t* tag = item->Text.WideChars();
  static const char16_t kNoTag[1] = {0};
  if (!tag) tag = kNoTag;
  if (!wide) return *tag == 0 ? item->Value : 0;
  size_t i = 0;
  while (tag[i] && tag[i] == wide[i]) ++i;
  return tag[i] == wide[i] ? item->Value : 0;
}

const char16_t* THelperObject::GetStrW(int32_t id, int32_t index) {
  static const char16_t kEmptyReturnedText[1] = {0};
  const char* text = GetStr(id, index);
  if (!text) return nullptr;
  const bool copy = GetStrGivesCopy(id);
  if (!*text) {
    if (copy) FreeModelMemory(const_cast<char*>(text));
    return kEmptyReturnedText;
  }
  const QString unicode = Utf8BufToUnicode(text);
  if (copy) FreeModelMemory(const_cast<char*>(text));
  return returnedTexts_.Store(id, index, unicode);
}

std::string WStrToUtf8(const char16_t* text) { return text ? WideToUtf8(text) : std::string(); }
