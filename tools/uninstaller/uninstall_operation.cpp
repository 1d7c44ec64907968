#include "tools/uninstaller/uninstall_operation.h"

#include <QCoreApplication>

#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "tools/common/copier_leftovers.h"
#include "tools/common/path_case.h"
#include "tools/common/tool_files.h"
#include "tools/common/tool_layout.h"
#include "tools/uninstaller/action_thread.h"
#include "tools/uninstaller/completion_texts.h"
#include "tools/uninstaller/file_read.h"
#include "tools/uninstaller/folder_helpers.h"
#include "tools/uninstaller/general_texts.h"
#include "tools/uninstaller/install_creation_text.h"
#include "tools/uninstaller/installed_file_texts.h"
#include "tools/uninstaller/logger.h"
#include "tools/uninstaller/operation_host.h"
#include "tools/uninstaller/package_platform_file.h"
#include "tools/uninstaller/path_resolution.h"
#include "tools/uninstaller/reason_recording_logger.h"
#include "tools/uninstaller/text_helpers.h"
#include "tools/uninstaller/translation_groups.h"
#include "tools/uninstaller/uninstall_scope.h"
#include "tools/uninstaller/zpx_copy_file_ops.h"
#include "tools/uninstaller/zpx_copy_interface.h"

namespace uninstaller {

namespace {

QString WithoutDelimiter(QString path) {
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  return path;
}

void ErrorLine(TLogger* logger, const QString& text, const QString& path) {
  logger->AddLine(u'#', text, 0);
  logger->AddText(path, 2);
}

// The folder as it lies on disk (letter case looked up), or empty when it
// is not a single existing folder.
QString ExistingFolder(const QString& path) {
  QString real;
  const TPathCaseMatch match = ResolvePathCase(path, &real, TPathCasePolicy::RequireUnique);
  if (match != TPathCaseMatch::Exact && match != TPathCaseMatch::Resolved) return QString();
  return FolderExists(real) ? WithoutDelimiter(real) : QString();
}

// What killed copiers left in the tree (partial files, their own backups)
// goes before the tree is looked at; links to folders are not walked. With
// a log, every leftover that went is named (`shown` the folder's display
// form).
void RemoveCopierLeftoversIn(const QString& folder, const QString& shown, TLogger* logger, int depth) {
  if (depth > kMaxInstalledTreeDepth || folder.isEmpty()) return;
  QStringList leftovers;
  QStringList subfolders;
  ForEachDirEntry(folder, QStringLiteral("*"), [&](const QString& name, TDirEntryKind kind) {
    if (kind == TDirEntryKind::Folder) subfolders.append(name);
    int64_t pid = 0;
    if (logger && kind != TDirEntryKind::Folder && ParseCopierLeftover(name, nullptr, &pid, nullptr) &&
        !CopierProcessRuns(pid))
      leftovers.append(name);
  });
  if (RemoveDeadCopierLeftovers(folder) > 0) {
    for (const QString& name : leftovers)
      if (!EntryExists(folder + name)) logger->AddText(shown + name, 2);
  }
  for (const QString& sub : subfolders)
    RemoveCopierLeftoversIn(folder + sub + u'/', shown + sub + u'/', logger, depth + 1);
}

}  // namespace

TUninstallOperation::TUninstallOperation() {
  TInterfaceGroupHolder holder;
  holder.ReadGroup("Uninstall");
  const auto text = [&holder](const char* key, const char16_t* def) {
    return InterfaceText(holder, key, tkGeneral, QString::fromUtf16(def));
  };
  FullUninstallTitle = text("FullUninstallTitle", u"Полное удаление ZPX");
  UninstallModulesTitle = text("UninstallModulesTitle", u"Удаление установленных модулей");
  ReadingState = text("ReadingState", u"Определение текущего состояния установки...");
  FilesToDelete = text("FilesToDelete", u"Будет удалено файлов: %d");
  DeletingFiles = text("DeletingFiles", u"Удаление файлов...");
  UninstallComplete = text("UninstallComplete", u"Удаление модулей завершено");
  FullUninstallComplete = text("FullUninstallComplete", u"Полное удаление ZPX завершено");
  Errors = text("Errors", u"При удалении модулей обнаружены ошибки");
  PrepareCompletionTexts();
  if (QCoreApplication::instance()) ProgramFile = ExecutableFileName();
}

TUninstallOperation::~TUninstallOperation() = default;

TOperationCopier* TUninstallOperation::CopierOps(TZpxCopyInterface* copier) {
  if (!copier) {
    if (!ownCopier_) ownCopier_ = std::make_unique<TZpxCopyInterface>(&Params);
    copier = ownCopier_.get();
  }
  copierOps_ = std::make_unique<TZpxCopyFileOps>(*copier);
  return copierOps_.get();
}

void TUninstallOperation::Execute(TLogger* logger) {
  if (!GlobalSettings.InstallUpdates) {
    logger->AddLine(u'#', GeneralTexts.Log_DisabledOp, 0);
    return;
  }
  ProgressStep = 0;
  TReasonRecordingLogger recording(logger);
  reachedEnd_ = Run(&recording);
}

bool TUninstallOperation::Run(TReasonRecordingLogger* logger) {
  // Files that stayed because deleting them would have left the
  // installation's folders.
  bool keptFiles = false;
  const TDataFolderCheck dataCheck = SettleFolders();
  const bool dataAccepted = dataCheck == TDataFolderCheck::Accepted;
  const QString& installDir = Params.InstallDir;
  const QStringList selfFiles = SelfFiles();

  ShortcutsPath = installDir + QStringLiteral("Install/shortcuts.dat");
  if (!LoadShortcutFile(Shortcuts, ShortcutsPath)) {
    ErrorLine(logger, GeneralTexts.Log_FileReadError, ShortcutsPath);
    return false;  // nothing touched, no result line
  }

  logger->SetOverallMax(2);
  logger->SetStepMax(-1);
  logger->EndStatusText();
  logger->AddText(ReadingState, 0);

  // A damaged package record is reported; the work goes on without it (its
  // module's files are then left unless the uninstall is full).
  QString failedRecord;
  const bool recordsRead = LoadPackages(Packages, &Params, false, &failedRecord);
  if (!recordsRead) ErrorLine(logger, GeneralTexts.Log_FileReadError, failedRecord);

  const TModuleChoice choice = ChooseModules();
  const QStringList creationLines = FullUninstall ? ReadCreationLines() : QStringList();
  TOperationCopier* copier = PrepareCopier(choice.ShortcutsToo);

  logger->SetStepMax(choice.EntryCount + 1);
  if (!SetDatabaseRoots(dataCheck, logger)) keptFiles = true;

  FilesDbPath = installDir + QStringLiteral("Install/files.dat");
  filesRecordFound_ = EntryExists(FilesDbPath);
  if (!FilesDb.Load(FilesDbPath)) {
    ErrorLine(logger, GeneralTexts.Log_FileReadError, FilesDbPath);
    return false;  // nothing touched, no result line
  }
  RemoveCopierLeftovers(dataAccepted, logger);

  bool ok = RegisterAutoFiles(logger);
  DropReferences(choice.RemovedModules, ok);

  if (ok) {
    logger->AddText(InsertNumber(FilesToDelete, FilesDb.CountUnreferencedFiles()), 2);
    if (logger->IsCancelled()) ok = false;
  }
  logger->CompleteStep();
  logger->SetOverallPosition(++ProgressStep, 0);

  bool deletionFailed = false;
  if (ok) {
    ok = DeleteUnreferencedFiles(copier, selfFiles, logger);
    deletionFailed = !ok && !logger->IsCancelled();
  }

  if (!RemoveShortcuts(copier, logger)) keptFiles = true;
  if (!RemoveFolders(creationLines, dataAccepted, copier, logger)) keptFiles = true;
  if (FullUninstall) {
    NoteWhatRemains(copier, dataAccepted);
    if (ok && !CheckSomethingDeleted(logger)) keptFiles = true;
  }

  // A copier that could not be started safely did not do its work.
  const QString unsafeStart = copier->UnsafeStartText();
  if (!unsafeStart.isEmpty()) {
    logger->AddLine(u'#', unsafeStart, 0);
    ok = false;
  }
  if (!ReportLostDeferredWork(copier, unsafeStart.isEmpty(), logger)) ok = false;

  logger->SetOverallMax(-1);
  logger->SetStepMax(-1);
  logger->EndStatusText();
  FilesDb.PruneEmpty();
  if (!SaveRecords(copier, deletionFailed, logger)) ok = false;

  // Complete only when nothing was kept, failed or warned of on the way: a
  // run that logged an error or a warning left something behind.
  if (ok && recordsRead && !keptFiles && logger->Reasons().isEmpty()) {
    logger->AddLine(u'_', FullUninstall ? FullUninstallComplete : UninstallComplete, 0);
  } else {
    if (!logger->IsCancelled()) NotDone = logger->Reasons();
    logger->AddLine(u'!', logger->IsCancelled() ? GeneralTexts.Log_UserAbort : Errors, 0);
  }
  return true;
}

bool TUninstallOperation::ReportLostDeferredWork(TOperationCopier* copier, bool withReason, TLogger* logger) {
  // What only a copier deletes once the uninstaller has ended (the
  // uninstaller itself, the copiers, the emptied folders) stays when none
  // took it: the administrator's rights refused or not to be had, or a
  // copier that ended.
  const QStringList lost = copier->LostDeferredWork();
  if (lost.isEmpty()) return true;
  const QString reason = copier->LostDeferredReason();
  if (withReason && !reason.isEmpty()) logger->AddLine(u'#', reason, 0);
  logger->AddLine(u'#', GeneralTexts.Log_KeptNoCopier, 0);
  for (const QString& path : lost) logger->AddText(path, 2);
  return false;
}

bool TUninstallOperation::CheckSomethingDeleted(TLogger* logger) {
  // Files are left in the installation folder: without a record of the
  // installed files nothing told them from the user's, and with one that
  // named nothing that went the installation is still all there.
  if (!InstallFolderNotEmpty) return true;
  if (!filesRecordFound_) {
    logger->AddLine(u'!', GeneralTexts.Log_NoFilesRecord, 0);
    logger->AddText(FilesDbPath, 2);
    return false;
  }
  if (FilesDb.DeletedFiles() > 0) return true;
  logger->AddLine(u'!', GeneralTexts.Log_NothingDeleted, 0);
  logger->AddText(Params.InstallDir, 2);
  return false;
}

TDataFolderCheck TUninstallOperation::SettleFolders() {
  // The folders as they really lie: every path deleted later is built from
  // them, and none may lead out of them.
  Scope.SetInstallFolder(Params.InstallDir);
  if (!Scope.InstallFolder().isEmpty() && Scope.InstallFolder() != Params.InstallDir) {
    if (Params.TempDir.startsWith(Params.InstallDir))
      Params.TempDir = Scope.InstallFolder() + Params.TempDir.mid(Params.InstallDir.size());
    if (Params.UserDir.startsWith(Params.InstallDir))
      Params.UserDir = Scope.InstallFolder() + Params.UserDir.mid(Params.InstallDir.size());
    Params.InstallDir = Scope.InstallFolder();
  }
  const TDataFolderCheck dataCheck = Scope.CheckDataFolder(Params.UserDir);
  if (dataCheck == TDataFolderCheck::Accepted && Scope.DataFolder() != Params.UserDir) {
    if (Params.TempDir.startsWith(Params.UserDir))
      Params.TempDir = Scope.DataFolder() + Params.TempDir.mid(Params.UserDir.size());
    Params.UserDir = Scope.DataFolder();
  }
  return dataCheck;
}

QStringList TUninstallOperation::SelfFiles() const {
  QStringList selfFiles;
  selfFiles.append(FileNameInUpperCase(ResolvePath(ProgramFile, nullptr, nullptr, false)));
  selfFiles.append(FileNameInUpperCase(CopierProgramPath(Params.InstallDir, true)));
  selfFiles.append(FileNameInUpperCase(CopierProgramPath(Params.InstallDir, false)));
  return selfFiles;
}

TUninstallOperation::TModuleChoice TUninstallOperation::ChooseModules() {
  TModuleChoice choice;
  bool allChosen = true;
  // The names to remove as the records spell them: a module is chosen
  // whatever the letter case of its name, and the database knows it only by
  // its own spelling.
  choice.RemovedModules = ModuleNames;
  for (const auto& package : Packages.Packages) {
    for (const auto& entry : package->Platforms) {
      const QString name = PackageIdentifier(entry.get());
      const int32_t named = IndexOfTextIgnoreCase(&ModuleNames, name);
      if (named >= 0) choice.RemovedModules[named] = name;
      const bool chosen = FullUninstall || named >= 0;
      if (chosen && ShortcutOfNeedsRights(Shortcuts, name)) choice.ShortcutsToo = true;
      if (!chosen) allChosen = false;
      ++choice.EntryCount;
    }
  }
  if (allChosen) FullUninstall = true;
  return choice;
}

TOperationCopier* TUninstallOperation::PrepareCopier(bool shortcutsToo) {
  const int32_t reason = (Params.ElevatedInstall ? 1 : 0) + (shortcutsToo ? 2 : 0);
  if (Thread) Thread->ElevationReason = reason;
  Copier = Thread ? Thread->GetCopier() : nullptr;
  TOperationCopier* copier = CopierOps(Copier);
  copier->SetWanted(Params.ElevatedInstall || shortcutsToo, true, reason);
  return copier;
}

bool TUninstallOperation::SetDatabaseRoots(TDataFolderCheck dataCheck, TLogger* logger) {
  FilesDb.SetRootFolder(0, WithoutDelimiter(Params.InstallDir));
  // A data folder outside the places data may lie in, or one that does not
  // look like the program's, is not touched: its files stay (and keep the
  // database's record).
  if (dataCheck == TDataFolderCheck::Accepted) {
    FilesDb.SetRootFolder(1, WithoutDelimiter(Params.UserDir));
    return true;
  }
  FilesDb.SetRootFolder(1, QString());
  logger->AddLine(u'!',
                  dataCheck == TDataFolderCheck::NotOwn ? GeneralTexts.Log_DataFolderNotOwn
                                                        : GeneralTexts.Log_DataFolderKept,
                  0);
  logger->AddText(Params.UserDir, 2);
  return false;
}

void TUninstallOperation::RemoveCopierLeftovers(bool dataAccepted, TLogger* logger) {
  const QString& installDir = Params.InstallDir;
  const QString& userDir = Params.UserDir;
  if (!Scope.InstallFolder().isEmpty()) RemoveCopierLeftoversIn(installDir, QString(), nullptr, 0);
  // In a data folder of its own every file that goes is named.
  if (dataAccepted && !IsSameOrSubfolder(installDir, userDir))
    RemoveCopierLeftoversIn(userDir, InstalledRootSymbol(1) + u'/', logger, 0);
}

bool TUninstallOperation::RegisterAutoFiles(TLogger* logger) {
  bool ok = true;
  int32_t position = 1;
  logger->SetStepPosition(position, 0);
  for (const auto& package : Packages.Packages) {
    for (const auto& entry : package->Platforms) {
      if (!ok) break;
      const std::vector<TInstalledDBAutoFiles>* autoFiles = entry->AutoFiles.Entries();
      if (autoFiles &&
          !FilesDb.RegisterAutoFiles(FilesDb.FindOrAddPackage(*entry), *autoFiles, logger))
        ok = false;
      logger->SetStepPosition(++position, 0);
      if (logger->IsCancelled()) ok = false;
    }
  }
  return ok;
}

void TUninstallOperation::DropReferences(const QStringList& removedModules, bool ok) {
  if (FullUninstall) {
    FilesDb.ClearAllRefs();
    DropAllOwners(Shortcuts);
  } else if (ok) {
    for (const QString& name : removedModules) FilesDb.RemovePackageRefs(FilesDb.FindOrAddPackage(name));
    for (const QString& name : removedModules) RemoveOwnerFromAll(Shortcuts, name);
  }
}

bool TUninstallOperation::DeleteUnreferencedFiles(TOperationCopier* copier, const QStringList& selfFiles,
                                                  TLogger* logger) {
  logger->AddText(DeletingFiles, 0);
  int32_t counter = 0;
  bool kept = false;
  return FilesDb.DeleteUnreferencedFiles(copier, Params.ElevatedInstall, &selfFiles, logger, &counter,
                                         &kept, &Scope);
}

bool TUninstallOperation::RemoveShortcuts(TOperationCopier* copier, TLogger* logger) {
  // Shortcuts go whatever happened before; a record that names anything
  // but a shortcut of this installation deletes nothing.
  QStringList menuFolders;
  QStringList refusedLinks;
  QStringList undeletedLinks;
  RemoveOrphanShortcuts(Shortcuts, copier, &menuFolders, &ShortcutsModified, &Scope, &refusedLinks,
                        &undeletedLinks);
  for (const QString& link : refusedLinks) {
    logger->AddLine(u'!', GeneralTexts.Log_KeptNotShortcut, 0);
    logger->AddText(link, 2);
  }
  for (const QString& link : undeletedLinks) ErrorLine(logger, GeneralTexts.Log_FileDeleteError, link);
  for (const QString& folder : menuFolders) copier->RemoveEmptyTree(folder, false, true);
  return refusedLinks.isEmpty() && undeletedLinks.isEmpty();
}

bool TUninstallOperation::RemoveFolders(const QStringList& creationLines, bool dataAccepted,
                                        TOperationCopier* copier, TLogger* logger) {
  const QString& installDir = Params.InstallDir;
  bool allOwn = true;
  if (FullUninstall && dataAccepted) CleanTempFolder(logger);

  copier->RemoveEmptyTree(WithoutDelimiter(installDir), true, true);

  if (FullUninstall && !creationLines.isEmpty()) {
    if (!RemoveCreatedFolders(creationLines, copier, logger)) allOwn = false;
    const QString record = installDir + QStringLiteral("Install/InstData.dat");
    if (IsRegularFilePath(record)) copier->DeleteFile(record, false, Params.ElevatedInstall);
  }

  copier->RemoveEmptyTree(WithoutDelimiter(installDir), false, Params.ElevatedInstall);
  bool hasFiles = false;
  if (dataAccepted) RemoveEmptyFolders(WithoutDelimiter(Params.UserDir), &hasFiles, true);
  return allOwn;
}

void TUninstallOperation::NoteWhatRemains(TOperationCopier* copier, bool dataAccepted) {
  const QString& installDir = Params.InstallDir;
  const QString& userDir = Params.UserDir;
  const QStringList deferred = copier->DeferredDeletes();
  FilesLeftForLater = !deferred.isEmpty();
  const QStringList* known = deferred.isEmpty() ? nullptr : &deferred;
  InstallFolderNotEmpty = FolderHasUnknownFiles(installDir + u'*', true, known);
  if (dataAccepted && !IsSameOrSubfolder(installDir, userDir))
    DataFolderNotEmpty = FolderHasUnknownFiles(userDir + u'*', true, known);
}

bool TUninstallOperation::SaveRecords(TOperationCopier* copier, bool deletionFailed, TLogger* logger) {
  bool saved = true;
  // A full uninstall leaves the records alone, unless files could not be
  // deleted: the database (deleted by the pass with the other installed
  // files) is then written back holding just those, so that a later run
  // finds them again.
  TOperationCopier* saver = Params.ElevatedInstall ? copier : nullptr;
  // The records are written only into the installation itself, never
  // through a link among its folders.
  if (!FullUninstall || deletionFailed) {
    if (!Scope.AllowsInstalledPath(FilesDbPath) || !FilesDb.Save(FilesDbPath, saver, Params.ElevatedInstall)) {
      saved = false;
      ErrorLine(logger, GeneralTexts.Log_FileWriteError, FilesDbPath);
    }
  }
  if (!FullUninstall) {
    if (ShortcutsModified && (!Scope.AllowsInstalledPath(ShortcutsPath) ||
                              !SaveShortcutFile(Shortcuts, ShortcutsPath, saver, Params.ElevatedInstall))) {
      saved = false;
      ErrorLine(logger, GeneralTexts.Log_FileWriteError, ShortcutsPath);
    }
  }
  return saved;
}

QStringList TUninstallOperation::ReadCreationLines() const {
  const QString record = Params.InstallDir + QStringLiteral("Install/InstData.dat");
  QStringList lines;
  TReadFileHandler file;
  if (!IsRegularFilePath(record) || !file.Open(record)) return lines;
  if (!ReadInstallCreationText(file, &lines, kInstallCreationSignature)) lines.clear();
  return lines;
}

bool TUninstallOperation::RemoveCreatedFolders(const QStringList& creationLines, TOperationCopier* copier,
                                               TLogger* logger) {
  bool allOwn = true;
  for (const QString& line : creationLines) {
    const QString folder = WithoutDelimiter(ExpandWithParams(&Params, line, true));
    // The record comes from outside: only a folder named by a full path
    // that exists, and only as its empty folders (no file goes).
    if (!folder.startsWith(u'/')) continue;
    const QString found = ExistingFolder(folder);
    if (found.isEmpty()) continue;
    // Where it really lies (links and ".." resolved): the installation's
    // folders only.
    const QString real = TUninstallScope::RealPath(found);
    if (!Scope.AllowsCreatedFolder(real)) {
      logger->AddLine(u'!', GeneralTexts.Log_KeptOutsideFolder, 0);
      logger->AddText(folder, 2);
      allOwn = false;
      continue;
    }
    copier->RemoveEmptyTree(real, true, true);
  }
  return allOwn;
}

void TUninstallOperation::CleanTempFolder(TLogger* logger) {
  const QString& temp = Params.TempDir;
  if (temp.isEmpty() || !FolderExists(temp)) return;
  // Only the installation's own temporary folder in its data folder. The
  // product's folder under the system's temporary folder is shared by every
  // installation of the user (the copier's temporary copy lies there too):
  // it is left alone.
  if (Params.UserDir.isEmpty() || !IsSameOrSubfolder(Params.UserDir, temp)) return;
  const QString shown = InstalledRootSymbol(1) + u'/';
  QStringList files;
  ListFilesRecursive(temp, &files, true);
  for (const QString& file : files) {
    if (!Scope.AllowsInstalledPath(file)) {
      ErrorLine(logger, GeneralTexts.Log_KeptBehindLink, file);
      continue;
    }
    if (!DeleteFileOnly(file)) {
      ErrorLine(logger, GeneralTexts.Log_FileDeleteError, file);
      continue;
    }
    // Every file that goes from the data folder is named.
    logger->AddText(file.startsWith(Params.UserDir) ? shown + file.mid(Params.UserDir.size()) : file, 2);
  }
  bool hasFiles = false;
  RemoveEmptyFolders(WithoutDelimiter(temp), &hasFiles, true);
}

void TUninstallOperation::Finished(TLogger*) {
  // A run that read nothing or was cancelled has nothing to announce.
  if (!FullUninstall || !reachedEnd_ || Stopped) return;
  if (TOperationHost* host = OperationHost())
    host->ShowUninstallCompletion(Params, InstallFolderNotEmpty, DataFolderNotEmpty, FilesLeftForLater,
                                  NotDone.isEmpty() ? QStringList() : QStringList{Errors} + NotDone);
}

}  // namespace uninstaller
