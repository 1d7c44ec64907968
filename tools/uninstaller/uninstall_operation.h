#pragma once
// The uninstaller's work on its operation thread: a full uninstall (every
// installed file of the installation and data folders, every shortcut, the
// folders the installer created, the installation's temporary files) or
// the removal of named modules (their files and shortcuts, the records
// written back). It reads the shortcut list, the installed package records,
// the installed-files database and, for a full uninstall, the installer's
// record of created folders; every deletion goes through the copier
// interface. The running uninstaller and the two copier programs are
// deleted by the copier after the uninstaller has ended.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "tools/uninstaller/general_thread_operation.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/installed_db.h"
#include "tools/uninstaller/shortcut_list.h"
#include "tools/uninstaller/uninstall_scope.h"
#include "tools/uninstaller/update_package.h"

namespace uninstaller {

class TOperationCopier;
class TReasonRecordingLogger;
class TZpxCopyInterface;

class TUninstallOperation : public TGeneralThreadOperation {
 public:
  // Reads the texts of group "Uninstall" and has the completion texts
  // prepared (a full uninstall removes the translation file).
  TUninstallOperation();
  ~TUninstallOperation() override;

  void Execute(TLogger* logger) override;
  // After a full uninstall that was not cancelled: the completion notice or
  // message (through the operation host).
  void Finished(TLogger* logger) override;
  bool HidesNeverShowOption() override { return FullUninstall; }

  int32_t ProgressStep = 0;
  // The thread's copier interface, borrowed.
  TZpxCopyInterface* Copier = nullptr;
  QString FilesDbPath;
  TInstalledDB FilesDb;
  QString ShortcutsPath;
  TFileShortcutDescrsList Shortcuts;
  bool ShortcutsModified = false;
  TUpdatePackageList Packages;
  TGlobalParams Params;
  bool FullUninstall = false;
  QStringList ModuleNames;
  bool InstallFolderNotEmpty = false;
  bool DataFolderNotEmpty = false;
  // The copier deletes files after the uninstaller has ended.
  bool FilesLeftForLater = false;
  // Why a run that reached its end did not do its whole job (its error and
  // warning lines with their paths); empty after a complete run.
  QStringList NotDone;
  // The program file of the running uninstaller (its own path by default);
  // deleted only after it has ended.
  QString ProgramFile;
  // Where the run may delete (set up from Params when it starts; the
  // shortcut folders come from the environment).
  TUninstallScope Scope;

  QString FullUninstallTitle;
  QString UninstallModulesTitle;
  QString ReadingState;
  QString FilesToDelete;
  QString DeletingFiles;
  QString UninstallComplete;
  QString FullUninstallComplete;
  QString Errors;

 protected:
  // The copier work of Execute, kept by the operation; by default that of
  // `copier` (the operation makes a copier interface of its own when it
  // runs without a thread).
  virtual TOperationCopier* CopierOps(TZpxCopyInterface* copier);

 private:
  // False when the records could not be read (nothing was touched).
  bool Run(TReasonRecordingLogger* logger);

  // The phases of Run, in their order.
  struct TModuleChoice {
    // The names chosen, as the records spell them.
    QStringList RemovedModules;
    // A chosen module has a shortcut that this user may not delete alone.
    bool ShortcutsToo = false;
    // Every platform entry of the package records.
    int32_t EntryCount = 0;
  };
  // Params' folders as they really lie, and the verdict on the data folder.
  TDataFolderCheck SettleFolders();
  // The running uninstaller and the two copiers, in upper case.
  QStringList SelfFiles() const;
  // A full uninstall also when every installed module was named.
  TModuleChoice ChooseModules();
  TOperationCopier* PrepareCopier(bool shortcutsToo);
  // False when the data folder is kept.
  bool SetDatabaseRoots(TDataFolderCheck dataCheck, TLogger* logger);
  void RemoveCopierLeftovers(bool dataAccepted, TLogger* logger);
  // False on a failure or a cancel.
  bool RegisterAutoFiles(TLogger* logger);
  void DropReferences(const QStringList& removedModules, bool ok);
  bool DeleteUnreferencedFiles(TOperationCopier* copier, const QStringList& selfFiles, TLogger* logger);
  // False when a record named something else than a shortcut or a link
  // file could not be deleted (each logged).
  bool RemoveShortcuts(TOperationCopier* copier, TLogger* logger);
  // The temporary folder, the empty folders and the folders the installer
  // created; false when one of these was kept as lying outside.
  bool RemoveFolders(const QStringList& creationLines, bool dataAccepted, TOperationCopier* copier,
                     TLogger* logger);
  // After a full uninstall: what the copier deletes later, what stays.
  void NoteWhatRemains(TOperationCopier* copier, bool dataAccepted);
  // After a full uninstall that left files in the installation folder
  // without a record of the installed files, or that deleted none of the
  // files its record names: says why; false then.
  bool CheckSomethingDeleted(TLogger* logger);
  // Logs what was to go after the end but no copier took (with its reason
  // unless `withReason` is false); false when anything was.
  bool ReportLostDeferredWork(TOperationCopier* copier, bool withReason, TLogger* logger);
  // The database and shortcut list written back; false when one failed.
  bool SaveRecords(TOperationCopier* copier, bool deletionFailed, TLogger* logger);
  void CleanTempFolder(TLogger* logger);
  // False when a folder was kept because it lies outside the installation.
  bool RemoveCreatedFolders(const QStringList& creationLines, TOperationCopier* copier, TLogger* logger);
  QStringList ReadCreationLines() const;

  std::unique_ptr<TZpxCopyInterface> ownCopier_;
  std::unique_ptr<TOperationCopier> copierOps_;
  bool reachedEnd_ = false;
  // Install/files.dat was there when the run began.
  bool filesRecordFound_ = false;
};

}  // namespace uninstaller
