#pragma once
// The one scheme the main window holds and the commands that replace,
// close and write it: New, Load (from a file, memory or a pipe), the
// question about unsaved changes, Save, Save As, Save Template and the
// closing of the current scheme in its fixed order. What the commands need
// of windows, dialogs, message boxes and the holders of other subsystems
// goes through TSchemeDocumentHost, so the rules run against a fake.
//
// A scheme read from a file whose text was declared UTF-8 but was not is
// not written over that file without the user's consent; other names are
// always allowed.
//
// Saving writes the whole file into memory first; only a complete text
// moves the backup chain on and then replaces the file in one step. A
// failed write leaves the file, its backups and the modified mark as they
// were.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/auto_save_clock.h"
#include "shell/file_history.h"
#include "shell/scheme_disk_guard.h"

class TBlock;
class TMacroBlock;
class TSchemeModes;

// The steps of closing the current scheme, in their order. The host empties
// the holders each step names; the document deletes the root itself.
enum class TUnloadStep : int32_t {
  ModelThreads = 1,
  WindowConfigs,
  ReportsRearmed,
  SilentSave,
  CompilerEditors,
  UnloadNotice,
  ModalCounters,
  ExclusiveCalc,
  SyncActions,
  RunStates,
  ModelMenuItems,
  ToolModules,
  DeleteRoot,
  RootGone,
  TextIds,
  Network,
  Helpers,
  ShowMainWindow,
  GlobalParams,
  Pools,
  Statistics,
  CommandQueue,
  TempFiles,
  TypeRenames,
  SearchShortcut,
  Classes,
  LoadPairs,
};
inline constexpr int32_t kUnloadStepCount = 27;

// Unload flags.
inline constexpr int32_t kUnloadKeepQueue = 1;
inline constexpr int32_t kUnloadKeepToolModules = 2;

// Message box answers and flags as the boxes give them.
inline constexpr int32_t kAnswerYes = 6;
inline constexpr int32_t kAnswerNo = 7;
inline constexpr int32_t kAnswerCancel = 2;

class TSchemeDocumentHost {
 public:
  virtual ~TSchemeDocumentHost();
  // A message box by key; "%s" in the text gets `value`. The answer.
  virtual int32_t Message(int32_t flags, const char* key, const char16_t* defaultText,
                          const QString& value) = 0;
  // The open dialog for schemes; empty when cancelled.
  virtual QString AskOpenName(const QString& current) = 0;
  // The save dialog for schemes (with the template title); empty when
  // cancelled.
  virtual QString AskSaveName(const QString& current, bool asTemplate) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  // One step of closing the scheme: the holders it names are emptied.
  // `flags` are the unload flags; `destroyWindows` closes every registered
  // window at the pools' step.
  virtual void UnloadStep(TUnloadStep step, int32_t flags, bool destroyWindows) = 0;
  // Every model of the tree in `mode` (AFTERLOAD, BEFORESAVE, AFTERSAVE,
  // UNLOADSYSTEM, EDITMODE).
  virtual void CallModels(TMacroBlock* root, int32_t mode) = 0;
  // Models of a freshly read scheme get their libraries.
  virtual void AttachModels(TMacroBlock* root) = 0;
  // The root subsystem's window.
  virtual void OpenRootWindow(TMacroBlock* root) = 0;
  // A window of the scheme or of its models is open (the file's workspace
  // opened it). Library windows do not count: they are the program's and
  // stay open from one scheme to the next.
  virtual bool SchemeWindowOpen() = 0;
  // Caption, controls, window buttons after the scheme or its name changed.
  virtual void SchemeStateChanged() = 0;
  // The scheme's file name changed (or it has none now); a load names its
  // file so before the file is read.
  virtual void SchemeNamesChanged() {}
  // The auto-save timer follows the modified mark and the options.
  virtual void UpdateAutoSaveTimer() = 0;
  // The file change reported to a controlling program (kind 0 new, 1
  // template, 2 load).
  virtual void NotifyFileChange(const QString& fileName, int32_t kind) = 0;
  virtual void HistoryChanged() = 0;
  // A file was written into the template folder: the template menus list
  // it at once.
  virtual void TemplatesChanged() {}
  // A load closes the current scheme: what watches the program's windows
  // rests until it ends.
  virtual void LoadBegins() {}
  // A load ends: before the scheme's windows are settled (a controlling
  // program may want the main window out of sight) and after (the main
  // window comes to the front).
  virtual void LoadEndsBeforeWindows() {}
  virtual void LoadEndsAfterWindows() {}
  // The load is over, its mode sent: the library windows, the block panel
  // and the scheme's windows show what it brought.
  virtual void RefreshWindowsAfterLoad() {}
  // The scheme's window configurations were replaced (a load): their menu
  // lists them.
  virtual void WindowConfigsChanged() {}
  virtual void ClearUndo() = 0;

  // --- Notices to modules and a controlling program, type files ---
  // The tool modules told of a save (6 before, 7 after) or a load (9).
  virtual void ToolModulesNotice(int32_t code) {}
  // The compiler modules told of a save (before: SAVESYSTEM, after:
  // AFTERSAVESYSTEM) with the new and the old file name.
  virtual void CompilerSaveNotice(bool before, const QString& newName, const QString& oldName) {}
  // The compiler modules told of a finished load; they compile what needs it.
  virtual void CompilerAfterLoad() {}
  // A controlling program hears of a save: `saved` false asks it to decide
  // (the program saved nothing), true reports the file written.
  virtual void NotifySaveRequest(bool saved, const QString& fileName) {}
  // A controlling program decides about loads: the user asked for one.
  virtual void NotifyLoadRequest() {}
  // Save is refused: editing is off in every subsystem of an unchanged
  // scheme; the user is pointed at "Save as".
  virtual void SaveRefusedAllEditingOff() {}
  // The structure types and line styles of a new scheme: read from the
  // program's files with `reload`, else emptied.
  virtual void ReloadTypeFiles(bool reload) {}
  // A loaded scheme starts in editing mode: a controlling program hears it.
  virtual void ReportEditMode() {}
  // The writing of a save begins: the caption says that the scheme is
  // saved and the saving progress counts the scheme's objects. It ends
  // with the plain caption and the count stopped.
  virtual void SaveWritingBegins() {}
  virtual void SaveWritingEnded() {}
};

struct TSchemeDocumentOptions {
  bool EnableEdit = true;
  bool ForceCalc = false;
  bool SilentSave = false;
  bool SilentMessages = false;
  bool BackupsOn = true;
  int32_t BackupCount = 1;
  QString BackupExtension = QStringLiteral("~zpx");
  QString HistoryFile;  // empty: the history is not written
  QString TemplateFolder;
  // How questions name a scheme that has no file yet (the caption's word);
  // empty: by its internal file name.
  QString UntitledName;
  // The window rectangle of a new scheme's root; used only when both the
  // width and the height are above 0.
  int32_t NewLeft = 0, NewTop = 0, NewWidth = 0, NewHeight = 0;
  // A loaded scheme is checked: the names that clash in a subsystem are
  // made unique.
  bool CheckAfterLoad = true;
  // A controlling program is attached and decides about saves or loads.
  bool SavesByController = false;
  bool LoadsByController = false;
};

class TSchemeDocument {
 public:
  TSchemeDocument(TSchemeDocumentHost* host, TSchemeModes* modes);
  ~TSchemeDocument();
  TSchemeDocument(const TSchemeDocument&) = delete;
  TSchemeDocument& operator=(const TSchemeDocument&) = delete;

  TSchemeDocumentOptions Options;
  TFileHistory History;
  TAutoSaveClock Clock;

  // The root subsystem, also while a load reads it.
  TMacroBlock* Root() const;
  const QString& FileName() const { return fileName_; }
  const QString& Folder() const { return folder_; }
  bool Untitled() const { return untitled_; }
  // The loaded scheme is the one of `fileName` (the same file under any
  // name that leads to it).
  bool Holds(const QString& fileName) const;
  bool Binary() const { return binary_; }
  bool Modified() const { return Clock.Modified(); }
  // The file the scheme was loaded from when its text was declared UTF-8
  // but its bytes were not (empty otherwise): what could not be read is
  // lost by writing over that file, so the saves that would ask first.
  const QString& NonUtf8SourceFile() const { return nonUtf8File_; }
  QString LastDialogFolder;
  QString UntitledFileName() const { return QStringLiteral("Untitled.zpx"); }
  // The scheme as the questions about it name it: its file, or for a
  // scheme without one the word the caption shows.
  QString NameInQuestions() const;

  // The modified mark; the auto-save timer follows it.
  void SetModified(bool modified);

  // False when the user cancelled. After "Yes" the command goes on only
  // when the save really happened.
  bool AskSaveScheme();
  // Closes the current scheme and makes an empty untitled one; with
  // `reloadTypeFiles` the structure types and line styles are read anew.
  void NewScheme(bool showWindow, int32_t unloadFlags, bool reloadTypeFiles = false);
  // The New command: asks about unsaved changes first.
  bool NewCommand();
  // Loads a file (empty name: the open dialog asks). True when a scheme
  // was loaded without reported errors.
  bool LoadFile(const QString& fileName, bool asTemplate, int32_t unloadFlags = 0);
  // A text scheme held in memory; the names stay as they are.
  bool LoadText(const QByteArray& text, bool untitled, int32_t unloadFlags = 0);
  // A text scheme read from an open file descriptor (a pipe or a file):
  // `size` bytes, or up to its end when `size` is 0. The names stay as they
  // are. A descriptor that fails or ends early loads nothing and keeps the
  // current scheme.
  bool LoadFromHandle(int handle, uint32_t size, bool untitled, int32_t unloadFlags = 0);
  // A text scheme a controlling program handed over in memory: the scheme
  // has no file name afterwards. Nothing is asked.
  bool LoadFromMemory(const QByteArray& text);
  // A scheme that `reader` reads into a new root (the scheme transfer
  // stream): no file name afterwards, nothing asked. True when `reader`
  // succeeded; what it read stays either way.
  bool LoadWith(const std::function<bool(TMacroBlock* root)>& reader);
  // The Load command: the open dialog, or only the request handed to a
  // controlling program that decides about loads.
  bool LoadCommand();
  // Loads only an existing file; false for an empty name or a missing file.
  bool OpenFileIfExists(const QString& fileName);
  // Closes the current scheme (see TUnloadStep).
  void UnloadScheme(int32_t flags, bool destroyWindows);

  // Save: true when the scheme was written (the mark is then clear).
  bool Save();
  // Save As (asCopy: the scheme keeps its name; asTemplate: into the
  // template folder). An empty `name` asks with the dialog.
  bool SaveAs(bool asCopy, const QString& name, bool asTemplate);
  // The scheme as UTF-8 text, touching no file or mark.
  bool SaveToBytes(QByteArray& out);

  // The automatic save's timer tick.
  void AutoSaveTick(bool running, bool autoSave, int32_t autoSaveMin, bool timerTick = false);
  bool AutoSaveTimerWanted(bool autoSave, bool running) const {
    return TAutoSaveClock::TimerWanted(Modified(), autoSave, untitled_, running);
  }

  void WriteHistory() const;

  // The scheme's file as last read or written, and the mark of unsaved
  // changes that other programs see (shell/scheme_disk_guard.h).
  const TSchemeDiskGuard& DiskGuard() const { return disk_; }

  // A file written into the folder of templates changes the templates' list.
  void FollowTemplateFolder(const QString& name);

 private:
  bool LoadCore(const QString& fileName, const QByteArray* text, bool asTemplate,
                bool untitled, int32_t unloadFlags, bool askFirst = true);
  void PrepareLoad(bool untitled, int32_t unloadFlags);
  void FinishLoad();
  void SetNames(const QString& fileName, bool untitled);
  // Writes the scheme to `fileName` (backups first when `backups`).
  bool WriteFile(const QString& fileName, bool binary, bool backups);
  // False when `name` is the file of NonUtf8SourceFile and the user did not
  // agree to write over it (No is the box's default, and a run without
  // message boxes gets no Yes). A write over it that succeeds ends the
  // question.
  bool MayWriteOver(const QString& name);
  void BeforeSaveCalls(const QString& newName, const QString& oldName);
  void AfterSaveCalls(const QString& newName, const QString& oldName);
  // False when writing `name` would overwrite a change another program
  // made on disk and the user did not agree (callers that cannot ask
  // refuse).
  bool ConfirmOverwrite(const QString& name);
  // The mark of unsaved changes follows the modified mark and the name.
  void FollowDiskMark();

  TSchemeDocumentHost* host_;
  TSchemeModes* modes_;
  TMacroBlock* root_ = nullptr;
  TBlock* reading_ = nullptr;  // the root a running load publishes
  QString fileName_;
  QString folder_;
  bool untitled_ = true;
  bool binary_ = true;
  QString nonUtf8File_;
  TSchemeDiskGuard disk_;
  bool unattendedSave_ = false;  // the automatic save: nobody to ask
};
