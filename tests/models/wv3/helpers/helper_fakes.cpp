/*
 * Answers the program calls of the helper layer from one in-memory record and logs into that
 * record what was asked. InstallHelperFakes stores the record in a file-wide pointer and registers
 * the functions by name on the fake host, so it has to run before one of them is called. A
 * translation handle is created, loaded with a group or a single object, pointed at an object by
 * name, then read by kind or index. Strings handed over to the caller are counted in the host's
 * LiveAllocations and translation objects in the record, which lets a test find leaks.
 */
#include "helper_fakes.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "foundation/utf_codec.h"

namespace wv3test {

namespace {

// Not owned and not checked for null by the fakes. The record has to outlive the calls made after
// InstallHelperFakes, and a second install redirects all fakes to the new record.
TFakeHelperProgram* HelperProgram = nullptr;

// Holds its own copy of the loaded texts, so later changes to the record do not reach it.
// Utf8Cache backs the pointer returned by HelperGetParamStringA, which is valid only until the
// next such call, a reset or the deletion of the object.
struct TFakeTranslationObject {
  std::map<std::string, TFakeTexts> Objects;
  std::string Selected;
  bool HasSelection = false;
  std::string Utf8Cache;
  const TFakeTexts* SelectedTexts() const {
    if (!HasSelection) return nullptr;
    auto found = Objects.find(Selected);
    return found == Objects.end() ? nullptr : &found->second;
  }
};
std::set<TFakeTranslationObject*> FakeTranslationObjects;

// The handle is only compared with the live objects and not dereferenced before it is found. Null,
// a handle of another kind or an already deleted one therefore gives null.
TFakeTranslationObject* TranslationObject(void* handle) {
  auto* object = static_cast<TFakeTranslationObject*>(handle);
  return FakeTranslationObjects.count(object) ? object : nullptr;
}

void* HelperUimodCreate() {
  auto* object = new TFakeTranslationObject;
  FakeTranslationObjects.insert(object);
  ++HelperProgram->LiveTranslationObjects;
  return object;
}
// A live translation object leaves the set before it is freed, so its handle stops being accepted.
// Any other non-null handle is only recorded, which includes a translation handle deleted a second
// time.
void HelperDeleteObject(void* handle) {
  if (!handle) return;
  if (TFakeTranslationObject* object = TranslationObject(handle)) {
    FakeTranslationObjects.erase(object);
    delete object;
    --HelperProgram->LiveTranslationObjects;
    return;
  }
  HelperProgram->DeletedObjects.push_back(handle);
}
// Command 3 puts the object back to its empty state; the handle stays valid and still counts as
// live.
int32_t HelperCommandObject(void* handle, int32_t command) {
  TFakeTranslationObject* object = TranslationObject(handle);
  if (!object || command != 3) return 0;
  *object = TFakeTranslationObject();
  return 1;
}
// Uses find instead of operator[], so asking for an unknown file or group adds no empty entry to
// the record. The result points into the record.
const std::map<std::string, TFakeTexts>* FindGroup(const QString& file, const QString& group) {
  auto inFile = HelperProgram->Files.find(file);
  if (inFile == HelperProgram->Files.end()) return nullptr;
  auto inGroup = inFile->second.find(group);
  return inGroup == inFile->second.end() ? nullptr : &inGroup->second;
}
int32_t HelperLoadGroupW(void* handle, const ZPX_WCHAR* file, const ZPX_WCHAR* group) {
  TFakeTranslationObject* object = TranslationObject(handle);
  if (!object || !file || !group) return 0;
  // Counted before the lookup, so a load that finds nothing counts too.
  ++HelperProgram->GroupLoads;
  const auto* found = FindGroup(UStrFromChars(file), UStrFromChars(group));
  object->Objects = found ? *found : std::map<std::string, TFakeTexts>();
  object->HasSelection = false;
  return found ? 1 : 0;
}
// Loads one object and selects it at once, so its texts can be read without naming it.
int32_t HelperLoadSingle(void* handle, const QString& file, const QString& group,
                         const std::string& name) {
  TFakeTranslationObject* object = TranslationObject(handle);
  if (!object) return 0;
  ++HelperProgram->SingleLoads;
  // The old texts go before the lookup; a failed load leaves an empty object, not the previous
  // one.
  object->Objects.clear();
  object->HasSelection = false;
  const auto* found = FindGroup(file, group);
  if (!found || !found->count(name)) return 0;
  object->Objects[name] = found->at(name);
  object->Selected = name;
  object->HasSelection = true;
  return 1;
}
int32_t HelperLoadSingleW(void* handle, const ZPX_WCHAR* file, const ZPX_WCHAR* group,
                          const ZPX_WCHAR* name) {
  if (!file || !group || !name) return 0;
  return HelperLoadSingle(handle, UStrFromChars(file), UStrFromChars(group), WideToUtf8(name));
}
int32_t HelperLoadSingleA(void* handle, const char* file, const char* group, const char* name) {
  if (!file || !group || !name) return 0;
  return HelperLoadSingle(handle, QString::fromUtf8(file), QString::fromUtf8(group), name);
}
void HelperSetObjectStrA(void* handle, int32_t id, int32_t, const char* text) {
  TFakeTranslationObject* object = TranslationObject(handle);
  if (!object || id != 1) return;
  object->Selected = text ? text : "";
  // An unknown name ends the earlier selection. Reads then give their fallback instead of texts of
  // the object chosen before.
  object->HasSelection = object->Objects.count(object->Selected) != 0;
}
void HelperSetObjectInt(void* handle, int32_t id, int32_t, int32_t value) {
  if (TranslationObject(handle) && id == 12) HelperProgram->LastConversionMode = value;
}
int32_t HelperGetObjectInt(void* handle, int32_t id, int32_t) {
  TFakeTranslationObject* object = TranslationObject(handle);
  if (!object || id != 2) return 0;
  const TFakeTexts* texts = object->SelectedTexts();
  return texts ? static_cast<int32_t>(texts->size()) : 0;
}
// Kind -1 takes the first text, another kind its first match in file order. With {1,"a"}, {3,"h"},
// {1,"b"}, kind 1 gives "a"; "b" can be reached only by index.
const QString* FindKind(const TFakeTranslationObject* object, int32_t kind) {
  const TFakeTexts* texts = object ? object->SelectedTexts() : nullptr;
  if (!texts) return nullptr;
  for (const auto& [textKind, text] : *texts)
    if (kind == -1 || textKind == kind) return &text;
  return nullptr;
}
// A non-null name changes the selection for later calls as well, while null reads the current one.
// The text belongs to the object and is lost with the next load, clear or deletion; on a miss the
// caller's own fallback pointer comes back.
const ZPX_WCHAR* HelperGetParamStringW(void* handle, const ZPX_WCHAR* name, int32_t kind,
                                       const ZPX_WCHAR* fallback) {
  TFakeTranslationObject* object = TranslationObject(handle);
  if (object && name) HelperSetObjectStrA(handle, 1, 0, WideToUtf8(name).c_str());
  const QString* text = FindKind(object, kind);
  return text ? UStrChars(*text) : fallback;
}
const char* HelperGetParamStringA(void* handle, const char* name, int32_t kind,
                                  const char* fallback) {
  TFakeTranslationObject* object = TranslationObject(handle);
  if (object && name) HelperSetObjectStrA(handle, 1, 0, name);
  const QString* text = FindKind(object, kind);
  if (!text) return fallback;
  object->Utf8Cache = text->toStdString();
  return object->Utf8Cache.c_str();
}
const ZPX_WCHAR* HelperGetParamStrByNumW(void* handle, const ZPX_WCHAR*, int32_t index,
                                         int32_t* kind, const ZPX_WCHAR* fallback) {
  TFakeTranslationObject* object = TranslationObject(handle);
  const TFakeTexts* texts = object ? object->SelectedTexts() : nullptr;
  // An index outside 0 to count - 1 reports kind -1 along with the fallback, so a caller can tell
  // it from a real text.
  if (!texts || index < 0 || index >= static_cast<int32_t>(texts->size())) {
    if (kind) *kind = -1;
    return fallback;
  }
  if (kind) *kind = (*texts)[static_cast<size_t>(index)].first;
  return UStrChars((*texts)[static_cast<size_t>(index)].second);
}
const ZPX_WCHAR* HelperGetParamListStringW(void* handle, const ZPX_WCHAR* name, int32_t kind,
                                           const ZPX_WCHAR* fallback) {
  return HelperGetParamStringW(handle, name, kind, fallback);
}

int32_t HelperMessageBoxW(const ZPX_WCHAR* text, const ZPX_WCHAR* caption, int32_t flags) {
  // Kept apart from the box because a null caption and an empty one would otherwise both be stored
  // as empty text. The entry has the same index as its box in Boxes.
  HelperProgram->BoxNullCaptions.push_back(caption == nullptr);
  TFakeHost::Current()->Boxes.push_back({Utf8Of(text), Utf8Of(caption), flags});
  // The plain wide box answers 6, the narrow one 1 and the block box 7, so a test can tell from
  // the result which call was made.
  return 6;
}
int32_t HelperMessageBoxA(const char* text, const char* caption, int32_t flags) {
  HelperProgram->BoxNullCaptions.push_back(caption == nullptr);
  TFakeHost::Current()->Boxes.push_back({text ? text : "", caption ? caption : "", flags});
  return 1;
}
int32_t HelperBlockMessageBoxW(void* block, const ZPX_WCHAR* text, const ZPX_WCHAR* caption,
                               int32_t flags) {
  HelperProgram->BlockBoxes.push_back(
      {block, Utf8Of(text), Utf8Of(caption), caption == nullptr, flags});
  return 7;
}
int32_t HelperShowHelpW(const ZPX_WCHAR* index, const ZPX_WCHAR* topic, int32_t flags) {
  HelperProgram->HelpCalls.push_back({Utf8Of(index), Utf8Of(topic), flags});
  return HelperProgram->HelpAnswer;
}

// The caller owns the malloc'd copy. The size includes the closing zero: "abc" takes 4 bytes.
char* HelperCopyToProgram(const std::string& text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  ++TFakeHost::Current()->LiveAllocations;
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}
// "%.12g" of the program's number texts; the no-value double is "?".
char* HelperDtoAA(double value, int32_t, int32_t* length) {
  std::string text = "?";
  // An exact comparison is right here, as the no-value double is one fixed marker and not a
  // computed number.
  if (value != TFakeHost::Current()->HugeDouble) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.12g", value);
    text = buffer;
  }
  if (length) *length = static_cast<int32_t>(text.size());
  return HelperCopyToProgram(text);
}
// Skips leading blanks and one opening quote; the conversion then stops at the first character
// that is no part of a number. The text ` "2.5"` thus gives 2.5. With a null text the caller's
// value stays as it was.
void HelperAtoDA(const char* text, double* value) {
  if (!value || !text) return;
  while (*text == ' ') ++text;
  if (*text == '"') ++text;
  // The program reads numbers in the C form whatever the process's locale.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  *value = *text == '?' ? TFakeHost::Current()->HugeDouble : strtod_l(text, nullptr, c);
}
void HelperAtoDW(const ZPX_WCHAR* text, double* value) {
  HelperAtoDA(text ? WideToUtf8(text).c_str() : nullptr, value);
}
// A quote or backslash gets a backslash before it, and a line feed becomes the two characters \n.
// The input a"b gives a\"b with length 4, the closing zero not counted.
char* HelperProcessTextA(const char* text, int32_t, int32_t* length) {
  if (!text) return nullptr;
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '"' || *p == '\\') out += '\\';
    if (*p == '\n') {
      out += "\\n";
      continue;
    }
    out += *p;
  }
  if (length) *length = static_cast<int32_t>(out.size());
  return HelperCopyToProgram(out);
}

char* HelperDynStrCopyA(const char* text) { return text ? HelperCopyToProgram(text) : nullptr; }
// Appends to a program string (made when null); an empty result is null
// with `nullWhenEmpty`.
void HelperAddToDynStrA(char** string, const char* text, int32_t nullWhenEmpty) {
  // The joined text is built before the old string is freed, because it copies from it. Appending
  // "c" to "ab" frees one block and makes one, so the live count stays the same.
  std::string joined = std::string(*string ? *string : "") + (text ? text : "");
  if (*string) {
    std::free(*string);
    --TFakeHost::Current()->LiveAllocations;
  }
  *string = joined.empty() && nullWhenEmpty ? nullptr : HelperCopyToProgram(joined);
}

}  // namespace

QString Wv3TranslationFile() { return QStringLiteral("$CURLANG$\\Dll\\Wv3.bin"); }

// Call this before the host is attached: attaching already loads the library's words through these
// fakes.
void InstallHelperFakes(TFakeHost& host, TFakeHelperProgram* program) {
  HelperProgram = program;
  host.Install("zpxUIMODCreate", &HelperUimodCreate);
  host.Install("zpxDeleteObject", &HelperDeleteObject);
  host.Install("zpxCommandObject", &HelperCommandObject);
  host.Install("zpxUIMODLoadGroupW", &HelperLoadGroupW);
  host.Install("zpxUIMODLoadSingleObjectW", &HelperLoadSingleW);
  host.Install("zpxUIMODLoadSingleObjectA", &HelperLoadSingleA);
  host.Install("zpxSetObjectStrA", &HelperSetObjectStrA);
  host.Install("zpxSetObjectInt", &HelperSetObjectInt);
  host.Install("zpxGetObjectInt", &HelperGetObjectInt);
  host.Install("zpxUIMODGetParamStringW", &HelperGetParamStringW);
  host.Install("zpxUIMODGetParamStringA", &HelperGetParamStringA);
  host.Install("zpxUIMODGetParamStrByNumW", &HelperGetParamStrByNumW);
  host.Install("zpxUIMODGetParamListStringW", &HelperGetParamListStringW);
  host.Install("zpxMessageBoxW", &HelperMessageBoxW);
  host.Install("zpxMessageBoxA", &HelperMessageBoxA);
  host.Install("zpxBlockMessageBoxW", &HelperBlockMessageBoxW);
  host.Install("zpxShowHelpW", &HelperShowHelpW);
  host.Install("zpxDtoAA", &HelperDtoAA);
  host.Install("zpxAtoDA", &HelperAtoDA);
  host.Install("zpxAtoDW", &HelperAtoDW);
  host.Install("zpxProcessTextA", &HelperProcessTextA);
  host.Install("zpxDynStrCopyA", &HelperDynStrCopyA);
  host.Install("zpxAddToDynStrA", &HelperAddToDynStrA);
}

}  // namespace wv3test
