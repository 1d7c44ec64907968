#include "tools/uninstaller/zpx_copy_interface.h"


#include "platform/native_file_names.h"
#include "tools/common/tool_files.h"
#include "tools/common/tool_layout.h"
#include "tools/uninstaller/file_write_handler.h"
#include "tools/uninstaller/folder_helpers.h"
#include "tools/uninstaller/general_texts.h"
#include "tools/uninstaller/global_params.h"

namespace uninstaller {

namespace {

QString WithoutTrailingDelimiter(QString path) {
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  return path;
}

// The folder part of a path without its trailing delimiter ("/" for a
// folder of the root); empty when the path has no folder.
QString ParentFolder(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash < 0) return QString();
  return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

}  // namespace

TZpxCopyInterface::TZpxCopyInterface(const TGlobalParams* params) {
  const QString folder = InstallationFolderOf((params ? *params : GlobalParams).InstallDir);
  Writer.ElevatedCopierPath = CopierProgramPath(folder, true);
  Writer.NormalCopierPath = CopierProgramPath(folder, false);
}

TZpxCopyInterface::~TZpxCopyInterface() = default;

bool TZpxCopyInterface::EnsureCopier(bool elevated, bool tempCopy, int32_t reason, QString* text) {
  if (text) text->clear();
  uint32_t oldPid = 0;
  bool oldPidKnown = false;
  if (Writer.CopierStarted) {
    if (!Writer.RunningElevated && elevated) {
      // The normal copier stays until the uninstaller ends; the elevated one
      // waits for it, so that deferred work of both keeps its order.
      oldPidKnown = Writer.WaitIdleReaderPid(&oldPid, 0) && oldPid != 0;
      Writer.Disconnect();
      tempCopy = true;
    } else {
      if (Writer.RunningFromTemp == tempCopy || !tempCopy) return true;
      if (Writer.MoveToTempCopier()) return true;
      LastErrorText = Writer.UnsafeCopy ? GeneralTexts.NoSafeCopierCopy : Writer.ErrorText();
      if (Writer.UnsafeCopy) UnsafeStartText = GeneralTexts.NoSafeCopierCopy;
      if (text) *text = LastErrorText;
      return false;
    }
  }
  LastErrorText.clear();
  if (!Writer.NewMapping(&LastErrorText)) {
    if (text) *text = LastErrorText;
    return false;
  }
  if (elevated && ElevationCallback) {
    if (ElevationRefused) {
      if (text) *text = RefusalText;
      LastErrorText = RefusalText;
      return false;
    }
    if (!ElevationCallback(CallbackData, reason, &LastErrorText)) {
      if (text) *text = LastErrorText;
      RefusalText = LastErrorText;
      ElevationRefused = true;
      return false;
    }
  }
  const bool started = tempCopy ? Writer.StartCopierFromTemp(elevated, &LastErrorText)
                                : Writer.StartInstalledCopier(elevated, &LastErrorText);
  if (text) *text = LastErrorText;
  if (!started) {
    if (Writer.UnsafeCopy) UnsafeStartText = GeneralTexts.NoSafeCopierCopy;
    if (elevated) {
      // Not asked again, and every later use says why.
      ElevationRefused = true;
      RefusalText = LastErrorText;
    }
    return false;
  }
  if (oldPidKnown) Writer.WatchProcess(oldPid);
  return true;
}

bool TZpxCopyInterface::PrepareCopier(QString* text) {
  if (Writer.CopierStarted && Writer.RunningElevated == WantElevated && Writer.RunningFromTemp == WantTempCopy) {
    if (text) text->clear();
    return true;
  }
  return EnsureCopier(WantElevated, WantTempCopy, StartReason, text);
}

bool TZpxCopyInterface::ElevationNotGrantedNow() {
  if (!Writer.RunningElevated || !Writer.EndedBeforeAttach || ElevationRefused) return false;
  // The helper ended the copier before it began (the rights not granted):
  // a refusal like the warning's, not asked for again.
  ElevationRefused = true;
  RefusalText = GeneralTexts.ElevationNotGranted;
  LastErrorText = RefusalText;
  return true;
}

void TZpxCopyInterface::NoteLostDeferred(const QString& path) {
  LostDeferred.append(WithoutTrailingDelimiter(path));
  LostDeferredTexts.append(LastErrorText);
}

void TZpxCopyInterface::AddDeferredDelete(const QString& file) {
  if (!DeferredDeletes) DeferredDeletes = std::make_unique<QStringList>();
  const QString upper = FileNameInUpperCase(file);
  if (!DeferredDeletes->contains(upper, Qt::CaseInsensitive)) DeferredDeletes->append(upper);
}

bool TZpxCopyInterface::MakeDir(bool copier, const QString& folder) {
  if (copier) {
    if (PrepareCopier()) {
      if (Writer.MakeDir(folder)) return true;
      if (!ElevationNotGrantedNow()) {
        LastErrorText = Writer.ErrorText();
        return false;
      }
    }
  }
  if (MakeOneFolder(WithoutTrailingDelimiter(folder))) return true;
  LastErrorText = LastSystemErrorText();
  return false;
}

bool TZpxCopyInterface::EnsureFolder(bool copier, const QString& folder) {
  const QString f = WithoutTrailingDelimiter(folder);
  if (FolderExists(f)) return true;
  if (!copier) {
    if (ForceFolder(f)) return true;
    LastErrorText = LastSystemErrorText();
    return false;
  }
  const QString parent = ParentFolder(f);
  if (parent.isEmpty()) return false;
  if (!FolderExists(parent) && !EnsureFolder(copier, parent)) return false;
  return MakeDir(copier, f);
}

bool TZpxCopyInterface::EnsureFolderOf(bool copier, const QString& file) {
  if (file.isEmpty()) return false;
  const QString parent = ParentFolder(file);
  if (parent.isEmpty()) return false;
  return EnsureFolder(copier, parent);
}

bool TZpxCopyInterface::RemoveEmptyTree(bool copier, const QString& folder, bool deferred) {
  if (copier || deferred) {
    if (PrepareCopier()) {
      if (Writer.RemoveDirTree(folder, deferred)) return true;
      if (!ElevationNotGrantedNow()) {
        LastErrorText = Writer.ErrorText();
        if (deferred) NoteLostDeferred(folder);
        return false;
      }
    }
    if (deferred) {
      NoteLostDeferred(folder);
      return false;
    }
  }
  bool hasFiles = false;
  if (RemoveEmptyFolders(WithoutTrailingDelimiter(folder), &hasFiles, true)) return true;
  LastErrorText = LastSystemErrorText();
  return false;
}

bool TZpxCopyInterface::CopyFile(bool copier, const QString& source, const QString& target, bool deferred) {
  if (copier || deferred) {
    if (PrepareCopier()) {
      if (Writer.CopyFile(source, target, deferred)) return true;
      if (!ElevationNotGrantedNow()) {
        LastErrorText = Writer.ErrorText();
        if (deferred) NoteLostDeferred(target);
        return false;
      }
    }
    if (deferred) {
      NoteLostDeferred(target);
      return false;
    }
  }
  if (CopyFileTo(source, target, false)) return true;
  LastErrorText = LastSystemErrorText();
  return false;
}

bool TZpxCopyInterface::DeleteFile(bool copier, const QString& file, bool deferred) {
  if (!deferred) {
    const TNativeFileInfo info(file);
    if (file.isEmpty() || (!info.exists() && !info.isSymLink())) return true;
  }
  if (copier || deferred) {
    if (PrepareCopier()) {
      if (Writer.DeleteFile(file, deferred)) {
        if (deferred) AddDeferredDelete(WithoutTrailingDelimiter(file));
        return true;
      }
      if (!ElevationNotGrantedNow()) {
        LastErrorText = Writer.ErrorText();
        if (deferred) NoteLostDeferred(file);
        return false;
      }
    }
    if (deferred) {
      NoteLostDeferred(file);
      return false;
    }
  }
  if (DeleteFileOnly(WithoutTrailingDelimiter(file))) return true;
  LastErrorText = LastSystemErrorText();
  return false;
}

bool TZpxCopyInterface::OpenFileWriter(bool copier, TFileWriteHandler* handler, const QString& file,
                                       const TTwoDWordsSize& size) {
  if (copier) {
    if (PrepareCopier()) {
      if (handler->OpenThroughCopier(&Writer, file, size)) return true;
      if (!ElevationNotGrantedNow()) {
        LastErrorText = handler->ErrorText;
        return false;
      }
    }
  }
  if (handler->OpenDirect(file)) return true;
  LastErrorText = handler->ErrorText;
  return false;
}

}  // namespace uninstaller
