// TDLLManager: loading, counting and unloading model libraries, and the
// service functions through which a library reports itself while it loads.
// Those functions live in this file so that every program that uses the
// manager also links (and exports) them.

#include "execution/dll_manager.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QHash>

#include "execution/library_load_probe.h"
#include "model_api/zpx_service_version.h"
#include "foundation/debug_log.h"
#include "foundation/file_listing.h"
#include "foundation/file_name_case.h"
#include "foundation/path_macros.h"
#include "foundation/program_folders.h"
#include "platform/native_file_names.h"

uint8_t DllLoadingFlag = 0;

namespace {

// The answers remembered while an attach pass is open.
struct TAttachPassAnswers {
  int32_t Depth = 0;
  QHash<QString, QString> Expanded;  // stored name -> native path
  QHash<QString, bool> IsFile;       // native path -> is a file
  QHash<QString, QString> Keys;      // native path -> record key
};

TAttachPassAnswers& AttachPassAnswers() {
  static TAttachPassAnswers answers;
  return answers;
}

// The remembered answer for `name` in `table`, computed once per pass;
// outside a pass always computed.
template <typename Value, typename Compute>
Value AnswerOncePerPass(QHash<QString, Value>& table, const QString& name, Compute compute) {
  if (AttachPassAnswers().Depth == 0) return compute();
  const auto found = table.constFind(name);
  if (found != table.constEnd()) return *found;
  Value value = compute();
  table.insert(name, value);
  return value;
}

// A library that is not loaded yet is tried in a child process first: one
// whose load-time code crashes or throws is refused with a line in the
// debug log (the caller then reports it as a library that cannot be
// loaded), and the program's own loader stays usable for the next one.
bool LoadTimeCodeFails(const QString& path) {
  if (void* loaded = dlopen(NativeFileName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) {
    // Loaded already (by another name or outside the manager): the handle
    // just taken is given back, the library stays.
    dlclose(loaded);
    return false;
  }
  std::string what;
  const TLibraryProbe probe =
      ProbeLibraryLoad(NativeFileName(path).toStdString(), kLibraryProbeTimeoutMs, &what);
  if (probe != TLibraryProbe::Crashes && probe != TLibraryProbe::Throws) return false;
  QString line = QStringLiteral("Библиотека не загружена, сбой при ее загрузке: ") + path;
  line += probe == TLibraryProbe::Crashes ? QStringLiteral(" (") + QString::fromStdString(what) +
                                                QStringLiteral(")")
                                          : QStringLiteral(" (исключение)");
  DebugLogWriteStr(line, true);
  return true;
}

}  // namespace

TModelAttachPass::TModelAttachPass() { ++AttachPassAnswers().Depth; }

TModelAttachPass::~TModelAttachPass() {
  TAttachPassAnswers& answers = AttachPassAnswers();
  if (--answers.Depth > 0) return;
  answers.Expanded.clear();
  answers.IsFile.clear();
  answers.Keys.clear();
}

TDLLManager& DLLManager() {
  static TDLLManager manager;
  return manager;
}

TDLLManager::TDLLManager() = default;
TDLLManager::~TDLLManager() { FreeAll(); }

QString TDLLManager::KeyOf(const QString& path) {
  return AnswerOncePerPass(AttachPassAnswers().Keys, path, [&path] {
    const QFileInfo info(path);
    if (info.exists()) {
      const QString canonical = info.canonicalFilePath();
      if (!canonical.isEmpty()) return canonical;
    }
    return path;
  });
}

void* TDLLManager::Load(const QString& path, bool* incompatible, TDLLInfo** record) {
  const QString key = KeyOf(path);
  if (TDLLInfo* found = FindByKey(key)) {
    ++found->RefCount;
    if (incompatible) *incompatible = found->Incompatible;
    if (record) *record = found;
    return found->Handle;
  }
  if (incompatible) *incompatible = false;
  if (record) *record = nullptr;
  ReportedVersion = 0;
  ReportedVersionDate = 0;
  ReportedDebug = false;
  DllLoadingFlag = 1;
  void* handle = nullptr;
  if (!path.isEmpty() && !LoadTimeCodeFails(path)) {
    handle = dlopen(NativeFileName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = dlerror();
      DebugLogWriteStr(QStringLiteral("dlopen: ") + QString::fromUtf8(error ? error : ""), true);
    }
  }
  if (!handle) return nullptr;
  if (FindByHandle(handle)) {
    // Another name of a file that is loaded already (a hard link): the
    // loader gave the same handle, which one record must keep.
    TDLLInfo* same = FindByHandle(handle);
    dlclose(handle);
    ++same->RefCount;
    if (incompatible) *incompatible = same->Incompatible;
    if (record) *record = same;
    return same->Handle;
  }
  auto* info = new TDLLInfo();
  info->Key = key;
  info->RefCount = 1;
  info->Handle = handle;
  info->Version = ReportedVersion;
  info->VersionDate = ReportedVersionDate;
  info->Debug = ReportedDebug;
  info->Incompatible = DllLoadingFlag == 0;
  info->Next = head_;
  head_ = info;
  if (incompatible) *incompatible = info->Incompatible;
  if (record) *record = info;
  return handle;
}

void TDLLManager::Unlink(TDLLInfo* record) {
  TDLLInfo** link = &head_;
  while (*link && *link != record) link = &(*link)->Next;
  if (*link) *link = record->Next;
  if (record->Marked) --markedCount_;
}

void TDLLManager::Release(void* handle) {
  TDLLInfo* record = FindByHandle(handle);
  if (!record) return;
  if (--record->RefCount >= 1) return;
  dlclose(record->Handle);
  Unlink(record);
  delete record;
}

void TDLLManager::FreeAll() {
  while (head_) {
    TDLLInfo* record = head_;
    head_ = record->Next;
    dlclose(record->Handle);
    delete record;
  }
  markedCount_ = 0;
  ClearSubstitutions();
}

TDLLInfo* TDLLManager::FindByKey(const QString& key) const {
  for (TDLLInfo* r = head_; r; r = r->Next) {
    if (r->Key == key) return r;
  }
  return nullptr;
}

TDLLInfo* TDLLManager::FindByFileName(const QString& storedName) const {
  return FindByKey(KeyOf(ExpandModelLibraryPath(storedName)));
}

TDLLInfo* TDLLManager::FindByHandle(void* handle) const {
  if (!handle) return nullptr;
  for (TDLLInfo* r = head_; r; r = r->Next) {
    if (r->Handle == handle) return r;
  }
  return nullptr;
}

int32_t TDLLManager::Count() const {
  int32_t n = 0;
  for (TDLLInfo* r = head_; r; r = r->Next) ++n;
  return n;
}

void TDLLManager::SetAllMarks(bool on) {
  markedCount_ = 0;
  for (TDLLInfo* r = head_; r; r = r->Next) {
    r->Marked = on;
    if (on) ++markedCount_;
  }
}

void TDLLManager::SetMark(const QString& key, bool on) {
  TDLLInfo* r = FindByKey(key);
  if (!r || r->Marked == on) return;
  r->Marked = on;
  markedCount_ += on ? 1 : -1;
}

std::vector<void*> TDLLManager::MarkedHandles() const {
  std::vector<void*> handles;
  for (TDLLInfo* r = head_; r; r = r->Next) {
    if (r->Marked) handles.push_back(r->Handle);
  }
  return handles;
}

QString TDLLManager::MarkedNames() const {
  QString names;
  for (TDLLInfo* r = head_; r; r = r->Next) {
    if (r->Marked) names += r->Key + u'\n';
  }
  return names;
}

bool TDLLManager::HasDebugLibrary() const {
  for (TDLLInfo* r = head_; r; r = r->Next) {
    if (r->Debug) return true;
  }
  return false;
}

void TDLLManager::LoadSubstitutions() {
  if (substLoaded_) return;
  subst_.Clear();
  substLoaded_ = true;
  const QString folder = DualStringText(ProgramFolders.ModelLibraries);
  if (folder.isEmpty()) return;
  QStringList files;
  ListFilesRecursive(IncludeTrailingDelimiter(folder), QString(), QStringLiteral("*.dlleq"),
                     IncludeTrailingDelimiter(folder), files);
  for (const QString& file : files) subst_.ReadFile(file);
}

bool TDLLManager::FillFromSubstitutions(TDllFunction& reference) {
  if (!reference.HasEmptySlot()) return false;
  const bool wasLoaded = substLoaded_;
  LoadSubstitutions();
  const bool filled = subst_.FillEmptySlots(reference);
  if (!wasLoaded) ClearSubstitutions();
  return filled;
}

void TDLLManager::ClearSubstitutions() {
  subst_.Clear();
  substLoaded_ = false;
}

void* LoadModelLibrary(const QString& path, bool* incompatible, TDLLInfo** record) {
  try {
    return DLLManager().Load(path, incompatible, record);
  } catch (...) {
    DllLoadingFlag = 0;
    if (record) *record = nullptr;
    return nullptr;
  }
}

void ReleaseModelLibrary(void* handle) {
  if (!handle) return;
  try {
    DLLManager().Release(handle);
  } catch (...) {
  }
}

QString ExpandModelLibraryPath(const QString& storedName) {
  if (storedName.isEmpty()) return QString();
  return AnswerOncePerPass(AttachPassAnswers().Expanded, storedName, [&storedName] {
    QString path = ExpandPathAsSpelled(storedName);
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    if (name.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive)) {
      path.chop(4);
      path += QStringLiteral(".so");
    } else if (!name.isEmpty() && !name.contains(u'.')) {
      path += QStringLiteral(".so");
    }
    return MatchFileNameCase(path);
  });
}

bool ModelLibraryIsFile(const QString& path) {
  if (path.isEmpty()) return false;
  return AnswerOncePerPass(AttachPassAnswers().IsFile, path,
                           [&path] { return IsRegularFilePath(path); });
}

// --- What a library calls while it is being loaded ---

extern "C" {

int32_t zpxServiceVersion() { return ZPX_SERVICE_VERSION; }

int32_t zpxServiceVersionDate() { return ZPX_SERVICE_VERSION_DATE; }

uint64_t zpxReportVersion(int32_t version, int32_t date) {
  TDLLManager& manager = DLLManager();
  manager.ReportedVersion = version;
  manager.ReportedVersionDate = date;
  return static_cast<uint64_t>(static_cast<uint32_t>(version)) |
         (static_cast<uint64_t>(static_cast<uint32_t>(date)) << 32);
}

void zpxThisIsDebugVersion() { DLLManager().ReportedDebug = true; }

void zpxIncompatibleDll() { DllLoadingFlag = 0; }

}  // extern "C"
