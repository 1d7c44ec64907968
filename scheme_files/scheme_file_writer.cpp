/*
 * Saves schemes and blocks by building the complete output in memory and replacing the target file
 * only once the writer has succeeded. Every save renumbers the shared bitmaps in the one
 * BitmapPool, and binary saves clear its write counts too; both must happen before the writer
 * runs, and two saves must not overlap. The Save functions turn exceptions into a false result,
 * while WriteSchemeBin leaves them to its caller. SaveBlockFile sits on top and picks the scheme
 * or block form from the block it is given.
 */
#include "scheme_files/scheme_file_writer.h"

#include "scheme_files/block_text_writer.h"
#include "scheme/subsystem_kind.h"
#include "scheme_files/scheme_binary_writer.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_text_writer.h"

#include <new>

#include "connections/line_styles.h"
#include "foundation/file_write_reasons.h"
#include "foundation/local_mem_io.h"
#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_nesting.h"
#include "variables/struct_holder.h"

bool TextFormatIndents = true;

namespace {

// The bitmaps of the tree numbered from 0 for this save.
void NumberSharedBitmaps(TBlock* block) {
  // Ids left by an earlier load or save are cleared first; the counter is then passed by reference
  // through the tree, so numbering continues from block to block.
  BitmapPool().ClearIds();
  int32_t counter = 0;
  block->MarkSharedUse(counter);
}

// A growing buffer for the whole file: a large scheme grows it in steps of up
// to 20 MB rather than of 1 MB.
void StartFileBuffer(TLocalMemIO& buffer) {
  buffer.SetGrowthLimits(1024, 20000000);
  buffer.CreateAdaptive(1 << 16, 0, 0);
}

bool FinishFile(TLocalMemIO& buffer, const QString& fileName, std::string& reason) {
  // The write position serves as the file's length, so the buffer must still stand at the end of
  // what was written.
  return ReplaceFileWith(fileName, buffer.Buffer(), buffer.GetPosition(), &reason);
}

void ReportWriteFailure(const QString& fileName, bool interactive, const std::string& reason) {
  if (interactive) FileWriteErrorMsg(fileName, reason);
}

// A scheme nested deeper than the readers go could not be read back: it is
// refused before anything is written, with a message when `interactive`.
bool NestingReadableBack(TBlock* root, const QString& fileName, bool interactive) {
  // A depth equal to the limit is still accepted; only a greater one is refused.
  if (SubsystemNestingDepth(root) <= kMaxSubsystemNesting) return true;
  if (interactive)
    MessageServices()->ShowText(Utf8ToUStr(SubsystemNestingText(UStrToUtf8(fileName))), nullptr,
                                16);
  return false;
}

}  // namespace

bool ReplaceFileWith(const QString& fileName, const char* bytes, int32_t count,
                     std::string* reason) {
  TFileReplacement file;
  // The chain stops at the first step that fails, so Commit is reached only after a complete
  // write. A count of zero or less skips Write but still commits, which gives an empty file.
  const bool ok = file.Begin(fileName) &&
                  (count <= 0 || file.Write(bytes, static_cast<size_t>(count))) && file.Commit();
  // The reason is drawn from the replacement object, so it has to be asked for while that object
  // still exists.
  if (!ok && reason) *reason = FileReplacementFailureText(file);
  return ok;
}

bool SaveSchemeText(bool wholeScheme, TMacroBlock* root, uint32_t programVersion,
                    TStructHolder* types, const QString& fileName, TBaseIO* stream,
                    bool additional, bool interactive, const TLineStyleHolder* styles) {
  if (root == nullptr) return false;
  if (!NestingReadableBack(root, fileName, interactive)) return false;
  const TBlockSaveTarget target(fileName.toStdString());
  NumberSharedBitmaps(root);
  bool ok = false;
  std::string reason;
  try {
    TLocalMemIO buffer;
    TBaseIO* out = stream;
    // With a caller's stream the text goes straight there, so a failed save may leave part of it
    // in the stream; the memory buffer is used only for files.
    if (out == nullptr) {
      StartFileBuffer(buffer);
      out = &buffer;
    }
    ok = TSchemeTextWriter(out, fileName)
             .WriteScheme(wholeScheme, *root, programVersion, types, additional,
                          styles ? *styles : SchemeLineStyles());
    // Skipped when the writer failed, which leaves the old file untouched.
    if (ok && stream == nullptr) ok = FinishFile(buffer, fileName, reason);
  } catch (...) {
    // After an exception `reason` is usually still empty, so the report carries no cause.
    ok = false;
  }
  if (!ok) ReportWriteFailure(fileName, interactive, reason);
  // A save into a stream replaces no file, so there is nothing to announce.
  if (stream == nullptr) MainFormServices()->SchemeFileWritten(fileName);
  return ok;
}

// Neither checks the nesting depth nor catches exceptions; SaveSchemeBin does both around it, and
// any other caller has to allow for them.
bool WriteSchemeBin(TBaseIO* out, TMacroBlock* root, TStructHolder* types, bool additional,
                    const TLineStyleHolder* styles) {
  if (root == nullptr) return false;
  NumberSharedBitmaps(root);
  // Binary output starts with fresh write counts, so that pictures written by an earlier save do
  // not count for this one.
  BitmapPool().ClearWriteCounts();
  return TSchemeBinaryWriter(out).WriteScheme(*root, types, additional,
                                              styles ? *styles : SchemeLineStyles());
}

bool SaveSchemeBin(TMacroBlock* root, TStructHolder* types, const QString& fileName,
                   bool additional, bool interactive, const TLineStyleHolder* styles) {
  if (root == nullptr) return false;
  if (!NestingReadableBack(root, fileName, interactive)) return false;
  const TBlockSaveTarget target(fileName.toStdString());
  bool ok = false;
  std::string reason;
  try {
    TLocalMemIO out;
    StartFileBuffer(out);
    // FinishFile runs only if the whole scheme was written into the buffer.
    ok = WriteSchemeBin(&out, root, types, additional, styles) &&
         FinishFile(out, fileName, reason);
  } catch (...) {
    ok = false;
  }
  if (!ok) ReportWriteFailure(fileName, interactive, reason);
  MainFormServices()->SchemeFileWritten(fileName);
  return ok;
}

bool SaveBlockBin(TBlock* block, const QString& fileName, TStructHolder* schemeTypes) {
  if (block == nullptr) return false;
  const TBlockSaveTarget target(fileName.toStdString());
  NumberSharedBitmaps(block);
  BitmapPool().ClearWriteCounts();
  bool ok = false;
  std::string reason;
  try {
    TLocalMemIO out;
    StartFileBuffer(out);
    ok = TSchemeBinaryWriter(&out).WriteBlock(*block) && FinishFile(out, fileName, reason);
  } catch (...) {
    ok = false;
  }
  // There is no `interactive` option here: a failure always brings up the message, unlike in
  // SaveBlockText.
  if (!ok) FileWriteErrorMsg(fileName, reason);
  return ok;
}

bool SaveBlockText(TBlock* block, const QString& fileName, uint32_t programVersion,
                   bool interactive, TStructHolder* schemeTypes) {
  if (block == nullptr) return false;
  const TBlockSaveTarget target(fileName.toStdString());
  NumberSharedBitmaps(block);
  bool ok = false;
  std::string reason;
  try {
    TLocalMemIO out;
    StartFileBuffer(out);
    ok = TSchemeTextWriter(&out, fileName).WriteBlock(*block, programVersion) &&
         FinishFile(out, fileName, reason);
  } catch (...) {
    ok = false;
  }
  if (!ok) ReportWriteFailure(fileName, interactive, reason);
  return ok;
}

bool SaveBlockFile(bool wholeScheme, TBlock* block, const QString& fileName, bool showProgress,
                   bool binary) {
  if (block == nullptr || fileName.isEmpty()) return false;
  const int32_t kind = block->GetKind();
  TMacroBlock* subsystem = AsSubsystem(block);
  // Without progress the caption shows none for the while; with it the
  // count runs over the block's tree.
  TMainFormServices* main = MainFormServices();
  // The call returns the previous setting, which is kept for the restore at the end; every path
  // after this point must reach that restore.
  const bool progressShown = main->SetShowProgress(false);
  if (showProgress) {
    main->SetShowProgress(progressShown);
    // The count is the number of objects in the subsystem's tree, or 1 for a single block.
    main->StartProgress(subsystem ? subsystem->TreeObjectCount() : 1);
  }
  bool ok = false;
  if (subsystem) {
    TStructHolder used;
    // Collects the structure types from this block, so the file carries these and not a list
    // passed in by the caller.
    block->CollectStructs(&used);
    TLoadContextScope context(kLoadContextBlockFileSave);
    // The additional part is left out in both forms. A binary save always reports failures; a text
    // save does so only when progress is shown.
    ok = binary ? SaveSchemeBin(subsystem, &used, fileName, false, true)
                : SaveSchemeText(wholeScheme, subsystem, 0, &used, fileName, nullptr, false,
                                 showProgress);
  } else if (kind >= 2 && kind <= 4) {
    // Here a text save is silent on failure while a binary save shows its message. Any other kind
    // skips both branches and returns false without touching the file.
    TLoadContextScope context(kLoadContextBlockFileSave);
    ok = binary ? SaveBlockBin(block, fileName) : SaveBlockText(block, fileName, 0, false);
  }
  if (showProgress) {
    // Ends the count begun above and restores the caption, also after a failed save.
    main->StartProgress(0);
    main->UpdateCaption(nullptr, nullptr);
  }
  main->SetShowProgress(progressShown);
  return ok;
}
