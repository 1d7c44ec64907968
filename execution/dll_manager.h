#pragma once
// The one manager of the program's model libraries. It loads each library
// once (dlopen), counts its users and unloads it when the last user lets go.
// Each record keeps what the library reported about itself while it was
// being loaded: its version and version date, whether it is a debug build,
// and whether it declared itself incompatible with this program. The
// manager also holds the substitution list that completes references whose
// native slot is empty. Main thread only.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

#include "execution/dll_function_subst.h"

struct TDLLInfo {
  QString Key;               // see TDLLManager::KeyOf
  int32_t RefCount = 0;
  void* Handle = nullptr;
  bool Marked = false;
  int32_t Version = 0;
  int32_t VersionDate = 0;
  bool Debug = false;
  bool Incompatible = false;
  TDLLInfo* Next = nullptr;
};

class TDLLManager {
 public:
  TDLLManager();
  ~TDLLManager();  // FreeAll
  TDLLManager(const TDLLManager&) = delete;
  TDLLManager& operator=(const TDLLManager&) = delete;

  // The record key of a full path: the file's canonical path (links
  // resolved) when it exists, else the path as given. Two names reach one
  // record exactly when they name the same file.
  static QString KeyOf(const QString& path);

  // Loads `path` (a full native path) or counts one more user of its
  // record. Returns the handle, or null (no record) when it cannot be
  // loaded. `incompatible` and `record` may be null.
  void* Load(const QString& path, bool* incompatible, TDLLInfo** record);
  // One user fewer; the library is unloaded when none is left. Unknown
  // handles are ignored.
  void Release(void* handle);
  // Unloads every library (newest first) and drops the substitutions.
  void FreeAll();

  TDLLInfo* FindByKey(const QString& key) const;
  // A stored file name (path macros, ".dll" names) as the manager keys it.
  TDLLInfo* FindByFileName(const QString& storedName) const;
  TDLLInfo* FindByHandle(void* handle) const;
  TDLLInfo* Head() const { return head_; }
  int32_t Count() const;

  // Marks of the libraries a compilation is about to rebuild.
  void SetAllMarks(bool on);
  void SetMark(const QString& key, bool on);
  int32_t MarkedCount() const { return markedCount_; }
  // The marked handles, newest first.
  std::vector<void*> MarkedHandles() const;
  // Each marked key followed by "\n".
  QString MarkedNames() const;
  bool HasDebugLibrary() const;

  // Reads every "*.dlleq" file of the model-library folder and its
  // subfolders once per run.
  void LoadSubstitutions();
  bool SubstitutionsLoaded() const { return substLoaded_; }
  // Completes the empty slots of `reference` from the substitution files;
  // substitutions not loaded before are dropped again afterwards.
  bool FillFromSubstitutions(TDllFunction& reference);
  TDllFunctionSubstList& Substitutions() { return subst_; }
  // Forgets the substitution list, so that the next use reads the files
  // again.
  void ClearSubstitutions();

  // Report slots, filled by the library being loaded.
  int32_t ReportedVersion = 0;
  int32_t ReportedVersionDate = 0;
  bool ReportedDebug = false;

 private:
  void Unlink(TDLLInfo* record);

  TDLLInfo* head_ = nullptr;
  int32_t markedCount_ = 0;
  TDllFunctionSubstList subst_;
  bool substLoaded_ = false;
};

// The program's manager.
TDLLManager& DLLManager();

// Set to 1 just before a library is loaded; the library clears it when it
// declares itself incompatible.
extern uint8_t DllLoadingFlag;

// Load that turns any failure into null (and a null record).
void* LoadModelLibrary(const QString& path, bool* incompatible, TDLLInfo** record);
// Release that ignores a null handle.
void ReleaseModelLibrary(void* handle);

// The native path of a stored library name: path macros expanded, a ".dll"
// suffix read as ".so" and a name without a suffix given ".so"; a name that
// does not exist as spelled is looked up once ignoring case.
QString ExpandModelLibraryPath(const QString& storedName);
// Whether a native library path names a file.
bool ModelLibraryIsFile(const QString& path);

// An attach pass over many blocks (opening a scheme): while one is open,
// ExpandModelLibraryPath, ModelLibraryIsFile and TDLLManager::KeyOf ask the
// file system once per name and remember the answer until the outermost
// pass ends, so the blocks of one library cost one resolution. Main thread
// only; nothing changes the library files while a pass runs.
class TModelAttachPass {
 public:
  TModelAttachPass();
  ~TModelAttachPass();
  TModelAttachPass(const TModelAttachPass&) = delete;
  TModelAttachPass& operator=(const TModelAttachPass&) = delete;
};
