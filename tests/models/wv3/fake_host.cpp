#include "fake_host.h"

#include <QDir>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "foundation/utf_codec.h"

namespace wv3test {

namespace {

TFakeHost* CurrentFakeWv3Host = nullptr;

TFakeHost& Host() { return *CurrentFakeWv3Host; }

// Every exported name, bound or not, in one index for the stubs.
enum TFakeWv3Index : int {
#define FAKE_WV3_INDEX(name) kFakeWv3_##name,
  WV3_BOUND_SERVICES(FAKE_WV3_INDEX) WV3_UNBOUND_SERVICES(FAKE_WV3_INDEX)
#undef FAKE_WV3_INDEX
};

const char* const kFakeWv3Names[] = {
#define FAKE_WV3_NAME(name) #name,
    WV3_BOUND_SERVICES(FAKE_WV3_NAME) WV3_UNBOUND_SERVICES(FAKE_WV3_NAME)
#undef FAKE_WV3_NAME
};

template <int Index, typename F>
struct TFakeWv3Stub;
template <int Index, typename R, typename... A>
struct TFakeWv3Stub<Index, R (*)(A...)> {
  static R Call(A...) {
    if (CurrentFakeWv3Host) CurrentFakeWv3Host->StubCalls.insert(kFakeWv3Names[Index]);
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

// The fakes of what the start-up calls.
int32_t FakeWv3ServiceVersion() { return ZPX_SERVICE_VERSION; }
uint64_t FakeWv3ReportVersion(int32_t version, int32_t date) {
  Host().VersionReports.emplace_back(version, date);
  return 0;
}
void FakeWv3IncompatibleDll() { ++Host().IncompatibleCalls; }
int32_t FakeWv3MessageBoxW(const ZPX_WCHAR* text, const ZPX_WCHAR* caption, int32_t flags) {
  Host().Boxes.push_back({Utf8Of(text), Utf8Of(caption), flags});
  return 1;
}
int32_t FakeWv3MessageBoxA(const char* text, const char* caption, int32_t flags) {
  Host().Boxes.push_back({text ? text : "", caption ? caption : "", flags});
  return 1;
}
int32_t FakeWv3GetHugeDouble(double* value) {
  *value = Host().HugeDouble;
  return 1;
}
void* FakeWv3Allocate(int32_t size) {
  ++Host().LiveAllocations;
  return std::malloc(static_cast<size_t>(size > 0 ? size : 1));
}
void FakeWv3Free(void* pointer) {
  if (!pointer) return;
  --Host().LiveAllocations;
  std::free(pointer);
}
int32_t FakeWv3StrLenA(const char* text) {
  return text ? static_cast<int32_t>(std::strlen(text)) : 0;
}
const char* FakeWv3GetUICurrentModA(const char*, uint64_t*) { return Host().Language.c_str(); }
int32_t FakeWv3GetSystemInt(int32_t kind) {
  auto found = Host().SystemInts.find(kind);
  return found == Host().SystemInts.end() ? 0 : found->second;
}
const ZPX_WCHAR* FakeWv3GetSystemPathW(uint32_t kind) {
  auto found = Host().SystemPaths.find(kind);
  return found == Host().SystemPaths.end() ? nullptr : UStrChars(found->second);
}
// Expands the path macros, turns "\" into "/" and makes the path full
// relative to `base`; a text the caller frees with zpxFree.
ZPX_WCHAR* FakeWv3GetFullFilePathW(const ZPX_WCHAR* path, const ZPX_WCHAR* base, int32_t* length) {
  QString text = UStrFromChars(path);
  for (const auto& [macro, value] : Host().PathMacros) text.replace(macro, value);
  text.replace(u'\\', u'/');
  if (QDir::isRelativePath(text) && base) text = QDir(UStrFromChars(base)).filePath(text);
  auto* out = static_cast<ZPX_WCHAR*>(FakeWv3Allocate(static_cast<int32_t>(text.size() + 1) * 2));
  std::memcpy(out, text.utf16(), static_cast<size_t>(text.size()) * 2);
  out[text.size()] = 0;
  if (length) *length = static_cast<int32_t>(text.size());
  return out;
}
void* FakeWv3GetAppWindowHandle() { return Host().AppWindow; }

// A translation object: the group loaded and the object selected in it.
struct TFakeWv3Uimod {
  std::map<std::string, std::map<int, QString>> Group;
  std::string Selected;
};
std::set<void*> FakeWv3Uimods;

void* FakeWv3UimodCreate() {
  ++Host().LiveObjects;
  auto* object = new TFakeWv3Uimod;
  FakeWv3Uimods.insert(object);
  return object;
}
void FakeWv3DeleteObject(void* object) {
  if (!FakeWv3Uimods.erase(object)) return;
  --Host().LiveObjects;
  delete static_cast<TFakeWv3Uimod*>(object);
}
int32_t FakeWv3CommandObject(void* object, int32_t command) {
  if (command == 3 && FakeWv3Uimods.count(object)) {
    *static_cast<TFakeWv3Uimod*>(object) = TFakeWv3Uimod();
    return 1;
  }
  return 0;
}
int32_t FakeWv3UimodLoadGroupW(void* object, const ZPX_WCHAR* file, const ZPX_WCHAR* group) {
  if (!FakeWv3Uimods.count(object)) return 0;
  auto inFile = Host().Translations.find(UStrFromChars(file));
  if (inFile == Host().Translations.end()) return 0;
  auto inGroup = inFile->second.find(UStrFromChars(group));
  if (inGroup == inFile->second.end()) return 0;
  static_cast<TFakeWv3Uimod*>(object)->Group = inGroup->second;
  return 1;
}
void FakeWv3SetObjectStrA(void* object, int32_t id, int32_t, const char* text) {
  if (id == 1 && FakeWv3Uimods.count(object))
    static_cast<TFakeWv3Uimod*>(object)->Selected = text ? text : "";
}
const ZPX_WCHAR* FakeWv3UimodGetParamStringW(void* object, const ZPX_WCHAR* name, int32_t kind,
                                             const ZPX_WCHAR* defaultText) {
  if (!FakeWv3Uimods.count(object)) return defaultText;
  auto* uimod = static_cast<TFakeWv3Uimod*>(object);
  const std::string key = name ? WideToUtf8(name) : uimod->Selected;
  auto found = uimod->Group.find(key);
  if (found == uimod->Group.end()) return defaultText;
  auto text = found->second.find(kind);
  return text == found->second.end() ? defaultText : UStrChars(text->second);
}

void FakeWv3InitExecToolExtData(ZPX_TOOLEXTCALLDATA* record) {
  const int32_t size = record->servSize;
  std::memset(record, 0, sizeof *record);
  record->servSize = size;
}
int32_t FakeWv3ExecToolExtA(int32_t flags, const char* name, const char* library,
                            ZPX_TOOLEXTCALLDATA* record) {
  Host().ToolCalls.push_back({name ? name : "", library ? library : "", flags, record->Command});
  if (Host().ToolAnswer) Host().ToolAnswer(record);
  return 1;
}
void FakeWv3ClearExecToolExtResults(ZPX_TOOLEXTCALLDATA*) { ++Host().ToolResultsCleared; }

void WriteFakeWv3Diagnostic(const char* text) { Host().Diagnostics.emplace_back(text); }

}  // namespace

std::string Utf8Of(const ZPX_WCHAR* text) { return text ? WideToUtf8(text) : std::string(); }

TFakeHost::TFakeHost() {
  CurrentFakeWv3Host = this;
#define FAKE_WV3_STUB(name) \
  Functions[#name] = reinterpret_cast<void*>(&TFakeWv3Stub<kFakeWv3_##name, decltype(&::name)>::Call);
  WV3_BOUND_SERVICES(FAKE_WV3_STUB)
  WV3_UNBOUND_SERVICES(FAKE_WV3_STUB)
#undef FAKE_WV3_STUB
  Install("zpxServiceVersion", &FakeWv3ServiceVersion);
  Install("zpxReportVersion", &FakeWv3ReportVersion);
  Install("zpxIncompatibleDll", &FakeWv3IncompatibleDll);
  Install("zpxMessageBoxW", &FakeWv3MessageBoxW);
  Install("zpxMessageBoxA", &FakeWv3MessageBoxA);
  Install("zpxGetHugeDouble", &FakeWv3GetHugeDouble);
  Install("zpxAllocate", &FakeWv3Allocate);
  Install("zpxFree", &FakeWv3Free);
  Install("zpxStrLenA", &FakeWv3StrLenA);
  Install("zpxGetUICurrentModA", &FakeWv3GetUICurrentModA);
  Install("zpxGetSystemInt", &FakeWv3GetSystemInt);
  Install("zpxGetSystemPathW", &FakeWv3GetSystemPathW);
  Install("zpxGetFullFilePathW", &FakeWv3GetFullFilePathW);
  Install("zpxGetAppWindowHandle", &FakeWv3GetAppWindowHandle);
  Install("zpxUIMODCreate", &FakeWv3UimodCreate);
  Install("zpxDeleteObject", &FakeWv3DeleteObject);
  Install("zpxCommandObject", &FakeWv3CommandObject);
  Install("zpxUIMODLoadGroupW", &FakeWv3UimodLoadGroupW);
  Install("zpxSetObjectStrA", &FakeWv3SetObjectStrA);
  Install("zpxUIMODGetParamStringW", &FakeWv3UimodGetParamStringW);
  Install("zpxInitExecToolExtData", &FakeWv3InitExecToolExtData);
  Install("zpxExecToolExtA", &FakeWv3ExecToolExtA);
  Install("zpxClearExecToolExtResults", &FakeWv3ClearExecToolExtResults);
}

TFakeHost::~TFakeHost() {
  wv3::ResetLibraryState();
  if (CurrentFakeWv3Host == this) CurrentFakeWv3Host = nullptr;
}

TFakeHost* TFakeHost::Current() { return CurrentFakeWv3Host; }

void TFakeHost::DeleteObject(void* object) { FakeWv3DeleteObject(object); }

void* TFakeHost::Resolve(const char* name, void* host) {
  auto* self = static_cast<TFakeHost*>(host);
  ++self->Lookups;
  auto found = self->Functions.find(name);
  return found == self->Functions.end() ? nullptr : found->second;
}

void TFakeHost::Remove(const char* name) { Functions.erase(name); }

void TFakeHost::Attach(const QString& libraryPath) {
  wv3::ResetLibraryState();
  CurrentFakeWv3Host = this;
  wv3::LibraryProcessAttach(&TFakeHost::Resolve, this, libraryPath, &WriteFakeWv3Diagnostic);
}

}  // namespace wv3test
