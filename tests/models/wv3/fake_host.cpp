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
}

TFakeHost::~TFakeHost() {
  wv3::ResetLibraryState();
  if (CurrentFakeWv3Host == this) CurrentFakeWv3Host = nullptr;
}

TFakeHost* TFakeHost::Current() { return CurrentFakeWv3Host; }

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
