#pragma once
// A batch run over the scheme files of a folder: every file that is a
// scheme (by its signature), in name order, is loaded, gets the actions of
// the batch options, and when they changed it is saved over itself in one
// step (a temporary file renamed over it). A scheme that does not load, or
// whose run reports an error, is left as it was on disk and its errors are
// listed; the others go on. A cancel is seen before the next scheme.

#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

#include "scheme_services/batch_options.h"

struct TSchemeFolderBatchResult {
  QStringList Processed;  // every scheme file met, in order
  QStringList Saved;      // those saved with the changes
  QStringList Failed;     // those left as they were after an error
  QStringList Errors;     // lines naming the file, then the reason
  bool Cancelled = false;
};

class TSchemeFolderBatch {
 public:
  explicit TSchemeFolderBatch(const TBatchOptions& options) : options_(options) {}

  // The scheme files of the folder, by name, hidden files left out. A file
  // that cannot be read, or a link that leads nowhere or to no regular
  // file (so that it cannot be told whether it is a scheme), goes to
  // `unreadable`, as "name: reason".
  static QStringList SchemeFiles(const QString& folder, QStringList* unreadable = nullptr);

  TSchemeFolderBatchResult Run(const QString& folder);

  // Asked before each scheme; true stops the run there.
  std::function<bool()> CancelRequested;

 private:
  void RunOne(const QString& file, TSchemeFolderBatchResult& result);
  const TBatchOptions& options_;
};

// Exit codes of the program's folder batch.
inline constexpr int kFolderBatchDone = 0;
inline constexpr int kFolderBatchErrors = 4;  // some scheme failed; the others ran
inline constexpr int kFolderBatchNoOptions = 5;

// Loads the option file and runs it over the folder, reporting each scheme
// on `out` and the errors on `err`.
int RunSchemeFolderBatch(const QString& optionsFile, const QString& folder, std::FILE* out,
                         std::FILE* err);
