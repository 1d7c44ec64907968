#include "shell/scheme_folder_batch.h"

#include <QFile>

#include <memory>
#include <string>

#include "execution/scheme_run_preparation.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "platform/readable_file.h"
#include "scheme/block.h"
#include "scheme/class_filters_list.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_services/batch_run.h"
#include "service_api/service_handles.h"
#include "shell/program_entry.h"
#include "shell/windowless_scheme_file.h"
#include "shell/windowless_scheme_path.h"
#include "variables/struct_holder.h"

namespace {

// Whether the file starts as a scheme does (after an optional byte-order
// mark).
bool FolderBatchIsScheme(const QString& path, QString* refusal) {
  QFile file;
  if (!OpenReadableFile(file, path, refusal)) return false;
  QByteArray head = file.read(12);
  if (head.startsWith("\xEF\xBB\xBF")) head.remove(0, 3);
  return head.startsWith("EXPSYS");
}

// No window is open while a folder is processed.
class TFolderBatchHost : public TBatchRunHost {
 public:
  bool SubsystemOpen(TMacroBlock*) override { return false; }
};

// The models' services know the scheme being processed as the open one
// (zpxGetRootSystem) while its models attach and the actions run; the root
// is forgotten (the one known before comes back) before the scheme goes,
// whichever way the scheme ends.
class TFolderBatchRoot {
 public:
  explicit TFolderBatchRoot(TMacroBlock* root) : before_(ServiceRootSystem()) {
    SetServiceRootSystem(root);
  }
  ~TFolderBatchRoot() { SetServiceRootSystem(before_); }
  TFolderBatchRoot(const TFolderBatchRoot&) = delete;
  TFolderBatchRoot& operator=(const TFolderBatchRoot&) = delete;

 private:
  TMacroBlock* before_;
};

// The next scheme starts without this one's classes and filters.
void ForgetFolderBatchSchemeState() {
  SchemeClasses().Clear();
  SchemeClasses().LastTranslId = 0;
  SchemeClassFilters().Clear();
}

void PrintFolderBatchLines(std::FILE* to, const QStringList& lines) {
  for (const QString& line : lines) std::fprintf(to, "  %s\n", ShownFileName(line).c_str());
}

}  // namespace

QStringList TSchemeFolderBatch::SchemeFiles(const QString& folder, QStringList* unreadable) {
  // Listed as the system names them: every name is a file of its own, the
  // ones that are not UTF-8 too.
  QStringList names;
  ForEachDirEntry(folder, QStringLiteral("*"), [&](const QString& name, TDirEntryKind kind) {
    if (!name.startsWith(u'.') && (kind == TDirEntryKind::File || kind == TDirEntryKind::Link))
      names << name;
  });
  names.sort();
  const QString base = AbsolutePathOf(folder);
  QStringList files;
  for (const QString& name : names) {
    const QString path = base.endsWith(u'/') ? base + name : base + u'/' + name;
    // A link that leads nowhere or to no regular file is told too.
    QString refusal;
    if (FolderBatchIsScheme(path, &refusal)) files << path;
    else if (!refusal.isEmpty() && unreadable) *unreadable << name + QStringLiteral(": ") + refusal;
  }
  return files;
}

TSchemeFolderBatchResult TSchemeFolderBatch::Run(const QString& folder) {
  TSchemeFolderBatchResult result;
  QStringList unreadable;
  const QStringList files = SchemeFiles(folder, &unreadable);
  // Told, not passed over: a file that could be a scheme was not looked at.
  result.Errors << unreadable;
  for (const QString& file : files) {
    if (CancelRequested && CancelRequested()) {
      result.Cancelled = true;
      break;
    }
    result.Processed << file;
    RunOne(file, result);
    ForgetFolderBatchSchemeState();
  }
  return result;
}

void TSchemeFolderBatch::RunOne(const QString& file, TSchemeFolderBatchResult& result) {
  const QString name = file.mid(file.lastIndexOf(u'/') + 1);
  auto fail = [&](const QString& reason, const QStringList& details) {
    result.Failed << file;
    result.Errors << name + QStringLiteral(": ") + reason;
    for (const QString& line : details) result.Errors << name + QStringLiteral(": ") + line;
  };
  // Models read the scheme's file and folder while it loads and runs.
  TWindowlessSchemePath schemePath(file);
  TFileLoadParameters params;
  PrepareWindowlessSchemeLoad(params, file);
  std::string signature;
  std::unique_ptr<TBlock> loaded(LoadSchemeFile(nullptr, params, &signature));
  if (!loaded || params.Failed || !params.Errors.isEmpty() || loaded->GetKind() != bkSubsystem) {
    fail(QStringLiteral("the scheme could not be loaded"), params.Errors);
    return;
  }
  std::unique_ptr<TMacroBlock> root(static_cast<TMacroBlock*>(loaded.release()));
  // Declared after the root, so it is forgotten before the root is destroyed.
  const TFolderBatchRoot seenRoot(root.get());
  QStringList attachErrors;
  AttachStoredModels(root.get(), &attachErrors);
  if (!attachErrors.isEmpty()) {
    fail(QStringLiteral("models could not be attached"), attachErrors);
    return;
  }
  TFolderBatchHost host;
  TBatchRun run(options_, root.get(), host);
  if (run.CountTargets() == 0) {
    fail(QStringLiteral("no subsystem is in the batch's scope"), {});
    return;
  }
  run.Run();
  if (!run.Errors.isEmpty()) {
    // Half an action list is no result to keep: the file stays as it was.
    fail(QStringLiteral("not saved"), run.Errors);
    return;
  }
  // A scheme no action reached stays as it is on disk.
  if (run.ObjectsTouched() == 0) return;
  std::string reason;
  bool saved = false;
  if (signature.rfind("EXPSYSBN", 0) == 0) {
    // A binary scheme stays binary.
    TStructHolder types;
    root->CollectStructs(&types);
    saved = SaveSchemeBin(root.get(), &types, file, true, false);
  } else {
    saved = SaveWindowlessSchemeText(root.get(), file, &reason, file);
  }
  if (!saved) {
    fail(QStringLiteral("could not be saved"),
         reason.empty() ? QStringList() : QStringList{Utf8ToUStr(reason)});
    return;
  }
  result.Saved << file;
}

int RunSchemeFolderBatch(const QString& optionsFile, const QString& folder, std::FILE* out,
                         std::FILE* err) {
  TBatchOptions options;
  // Made absolute under the working folder's own bytes: the actions' files
  // are named from the option file's folder.
  const QString optionsPath = AbsolutePathOf(optionsFile);
  const std::string optionsName = ShownFileName(optionsFile);
  std::string reason;
  if (LoadBatchOptionsFile(optionsPath, options, &reason) != TBatchOptionsResult::Ok) {
    std::fprintf(err, "ZPX: the batch options %s could not be read\n", optionsName.c_str());
    if (!reason.empty()) std::fprintf(err, "  %s\n", reason.c_str());
    return kFolderBatchNoOptions;
  }
  if (const int32_t incomplete = FirstBatchActionWithoutFile(options); incomplete >= 0) {
    std::fprintf(err, "ZPX: the batch options %s cannot run\n  %s\n", optionsName.c_str(),
                 UStrToUtf8(BatchActionWithoutFileText(options, incomplete)).c_str());
    return kFolderBatchNoOptions;
  }
  if (!IsFolderPath(folder)) {
    std::fprintf(err, "ZPX: no folder %s\n", ShownFileName(folder).c_str());
    return kFolderBatchNoOptions;
  }
  TSchemeFolderBatch batch(options);
  const TSchemeFolderBatchResult result = batch.Run(folder);
  for (const QString& file : result.Processed)
    std::fprintf(out, "ZPX: batch: %s: %s\n", ShownFileName(file.mid(file.lastIndexOf(u'/') + 1)).c_str(),
                 result.Saved.contains(file)    ? "saved"
                 : result.Failed.contains(file) ? "failed"
                                                : "unchanged");
  if (!result.Errors.isEmpty()) {
    std::fprintf(err, "ZPX: batch errors:\n");
    PrintFolderBatchLines(err, result.Errors);
  }
  std::fprintf(out, "ZPX: batch: %d schemes, %d saved, %d errors\n", int(result.Processed.size()),
               int(result.Saved.size()), int(result.Errors.size()));
  return result.Errors.isEmpty() ? kFolderBatchDone : kFolderBatchErrors;
}
