#pragma once
// Every file operation of the uninstaller on installed files goes through
// one TZpxCopyInterface: operation by operation it works directly, with the
// user's rights, or hands the work to a copier through its
// TSharedMemWriter. It chooses the normal or the elevated copier, runs it
// from a temporary copy (so that the installed copier programs can be
// deleted), asks before elevation through ElevationCallback, remembers a
// refusal, and lists the files whose deletion the copier carries out only
// after the uninstaller has ended.
//
// One thread uses the object at a time; its owner installs the callback
// and the writer's cancel source when it takes the object over.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "tools/common/two_dwords_size.h"
#include "tools/uninstaller/shared_mem_writer.h"

namespace uninstaller {

class TFileWriteHandler;
class TGlobalParams;

// Asked before an elevated copier starts: true lets it start; false fills
// `text` with the reason of the refusal.
using TElevationCallback = bool (*)(void* context, int32_t reason, QString* text);

class TZpxCopyInterface {
 public:
  // The copier paths come from the installation folder of `params` (the
  // process-wide parameters when null).
  explicit TZpxCopyInterface(const TGlobalParams* params = nullptr);
  ~TZpxCopyInterface();
  TZpxCopyInterface(const TZpxCopyInterface&) = delete;
  TZpxCopyInterface& operator=(const TZpxCopyInterface&) = delete;

  TSharedMemWriter Writer;
  // Upper-cased paths of the files whose deletion the copier defers; no two
  // equal ignoring case. Null until the first one.
  std::unique_ptr<QStringList> DeferredDeletes;
  bool WantElevated = false;
  bool WantTempCopy = false;
  int32_t StartReason = 1;
  bool ElevationRefused = false;
  QString RefusalText;
  TElevationCallback ElevationCallback = nullptr;
  void* CallbackData = nullptr;
  QString LastErrorText;
  // Why a copier could not be started safely (no private folder for its
  // temporary copy); empty while every start was safe. An operation that
  // needed that copier has failed.
  QString UnsafeStartText;
  // The files and folders whose deletion was to wait for the uninstaller's
  // end but that no copier took (none could be started, or it failed), in
  // order, and beside each why it was not taken.
  QStringList LostDeferred;
  QStringList LostDeferredTexts;

  bool EnsureCopier(bool elevated, bool tempCopy, int32_t reason, QString* text = nullptr);
  bool PrepareCopier(QString* text = nullptr);

  bool MakeDir(bool copier, const QString& folder);
  bool EnsureFolder(bool copier, const QString& folder);
  bool EnsureFolderOf(bool copier, const QString& file);
  bool RemoveEmptyTree(bool copier, const QString& folder, bool deferred);
  bool CopyFile(bool copier, const QString& source, const QString& target, bool deferred);
  bool DeleteFile(bool copier, const QString& file, bool deferred);
  bool OpenFileWriter(bool copier, TFileWriteHandler* handler, const QString& file,
                      const TTwoDWordsSize& size);

  // Forgets a refusal (the owner does so when it takes the object over).
  void ClearRefusal() {
    ElevationRefused = false;
    RefusalText.clear();
  }

 private:
  void AddDeferredDelete(const QString& file);
  void NoteLostDeferred(const QString& path);
  // After a failed command: true (and the refusal recorded) when it failed
  // because an elevated copier ended before it attached; the caller then
  // does the work as after a refused start.
  bool ElevationNotGrantedNow();
};

}  // namespace uninstaller
