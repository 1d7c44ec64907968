#include "scheme_files/block_text.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/scheme_file_writer.h"

#include <new>

#include "connections/line_styles.h"
#include "foundation/binary_values.h"
#include "scheme/global_scheme_params.h"
#include "scheme_files/scheme_class_tail.h"
#include "foundation/date_stamps.h"
#include "foundation/file_write_reasons.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "foundation/text_line_writers.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme/subsystem_nesting.h"
#include "scheme_files/additional_section.h"
#include "scheme_files/kept_section_text.h"
#include "connections/plain_connection.h"
#include "pictures/graph_container.h"
#include "pictures/picture_list.h"
#include "scheme_files/scheme_class_section.h"
#include "scheme_files/scheme_file_parts.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/workspace_state.h"
#include "variables/struct_holder.h"

bool TextFormatIndents = true;

namespace {

int32_t TopLevel() { return TextFormatIndents ? 0 : -1; }

bool WriteTextHeader(TBaseIO* out, const char* signature, uint32_t version) {
  const std::string head = std::string("\xEF\xBB\xBF") + signature + "\r\n";
  return out->Write(head.data(), static_cast<int32_t>(head.size())) &&
         IOWriteIndentedLine(out, "version 1 " + RevisionLine(version, NowDateStamp()), -1) &&
         IOWriteLineBreak(out);
}

// The bitmaps of the tree numbered from 0 for this save.
void NumberSharedBitmaps(TBlock* block) {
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
  return ReplaceFileWith(fileName, buffer.Buffer(), buffer.GetPosition(), &reason);
}

void ReportWriteFailure(const QString& fileName, bool interactive, const std::string& reason) {
  if (interactive) FileWriteErrorMsg(fileName, reason);
}

// A scheme nested deeper than the readers go could not be read back: it is
// refused before anything is written, with a message when `interactive`.
bool NestingReadableBack(TBlock* root, const QString& fileName, bool interactive) {
  if (SubsystemNestingDepth(root) <= kMaxSubsystemNesting) return true;
  if (interactive)
    MessageServices()->ShowText(Utf8ToUStr(SubsystemNestingText(UStrToUtf8(fileName))), nullptr,
                                16);
  return false;
}

// The types of a block drawn from the scheme's holder.
void CollectBlockTypes(TBlock* block, TStructHolder& into) { block->CollectStructs(&into); }

// The shared pictures of one text save: equal pictures of the tree become
// one entry of the "pictures" section and each block refers to its entry's
// number; the numbers are forgotten when the save ends.
class TSharedPictureNumbers {
 public:
  explicit TSharedPictureNumbers(TBlock* root) : root_(root) { Number(root_); }
  ~TSharedPictureNumbers() { Forget(root_); }
  TSharedPictureNumbers(const TSharedPictureNumbers&) = delete;
  TSharedPictureNumbers& operator=(const TSharedPictureNumbers&) = delete;

  // The section and a blank line, when any picture is shared.
  bool Save(TBaseIO* out, int32_t level) {
    return !any_ || (set_.SaveText(out, level) && IOWriteLineBreak(out));
  }

 private:
  void Number(TBlock* block) {
    if (block->Picture) {
      block->PictureIndex =
          block->Picture->IsValid() ? set_.Add(block->Picture, true, false, -1) : -1;
      if (block->PictureIndex >= 0) any_ = true;
    }
    if (auto* subsystem = dynamic_cast<TMacroBlock*>(block))
      for (TBlock* child = subsystem->FirstChild; child; child = child->Next) Number(child);
  }
  void Forget(TBlock* block) {
    block->PictureIndex = -1;
    if (auto* subsystem = dynamic_cast<TMacroBlock*>(block))
      for (TBlock* child = subsystem->FirstChild; child; child = child->Next) Forget(child);
  }

  TBlock* root_;
  TPictureList set_;
  bool any_ = false;
};

bool WriteSchemeTextBody(bool wholeScheme, TMacroBlock* root, TStructHolder* types,
                         const QString& fileName, TBaseIO* out, bool additional,
                         const TLineStyleHolder& styles) {
  const int32_t level = TopLevel();
  TSchemeFileParts& parts = SchemeFileParts();
  if (wholeScheme && !parts.SaveTransId(out)) return false;
  if (wholeScheme && !parts.SaveLanguages(out, level)) return false;
  if (types && types->Count() > 0 &&
      (!types->SaveText(out, level) || !IOWriteLineBreak(out)))
    return false;
  if (BitmapPool().HasIds() &&
      (!BitmapPool().SaveBitmapsText(out, "bitmaps", level) || !IOWriteLineBreak(out)))
    return false;
  TSharedPictureNumbers pictures(root);
  if (!pictures.Save(out, level)) return false;
  if (additional && styles.Count() > 0 &&
      (!styles.SaveText(out, level, true) || !IOWriteLineBreak(out)))
    return false;
  if (!WriteSchemeClassSection(out, level, wholeScheme, root)) return false;
  if (wholeScheme && !parts.SaveClassFilters(out, level)) return false;
  if (GlobalDataDirectory.Count() > 0 &&
      (!GlobalDataDirectory.WriteText(out, level) || !IOWriteLineBreak(out)))
    return false;
  if (wholeScheme && !parts.SaveSchemeGlobals(out, level)) return false;
  if (!WriteBlockText(*root, out, level, additional ? 1 : 0, true, true, UStrToUtf8(fileName),
                      wholeScheme))
    return false;
  if (additional) {
    if (TWorkspaceHost* host = WorkspaceHost()) {
      if (!IOWriteLineBreak(out) || !SaveAdditionalSection(*host, out, level)) return false;
    } else if (const TKeptSectionText& kept = KeptSchemeSections().Additional;
               wholeScheme && !kept.Empty()) {
      if (!IOWriteLineBreak(out) || !kept.Write(out, level)) return false;
    }
  }
  return true;
}

}  // namespace

bool ReplaceFileWith(const QString& fileName, const char* bytes, int32_t count,
                     std::string* reason) {
  TFileReplacement file;
  const bool ok = file.Begin(fileName) &&
                  (count <= 0 || file.Write(bytes, static_cast<size_t>(count))) && file.Commit();
  if (!ok && reason) *reason = FileReplacementFailureText(file);
  return ok;
}

bool SaveSchemeText(bool wholeScheme, TMacroBlock* root, uint32_t programVersion,
                    TStructHolder* types, const QString& fileName, TBaseIO* stream,
                    bool additional, bool interactive, const TLineStyleHolder* styles) {
  if (root == nullptr) return false;
  if (!NestingReadableBack(root, fileName, interactive)) return false;
  NumberSharedBitmaps(root);
  bool ok = false;
  std::string reason;
  try {
    TLocalMemIO buffer;
    TBaseIO* out = stream;
    if (out == nullptr) {
      StartFileBuffer(buffer);
      out = &buffer;
    }
    ok = WriteTextHeader(out, "EXPSYSUT8", programVersion) &&
         WriteSchemeTextBody(wholeScheme, root, types, fileName, out, additional,
                             styles ? *styles : SchemeLineStyles());
    if (ok && stream == nullptr) ok = FinishFile(buffer, fileName, reason);
  } catch (...) {
    ok = false;
  }
  if (!ok) ReportWriteFailure(fileName, interactive, reason);
  if (stream == nullptr) MainFormServices()->SchemeFileWritten(fileName);
  return ok;
}

bool WriteSchemeBin(TBaseIO* out, TMacroBlock* root, TStructHolder* types, bool additional,
                    const TLineStyleHolder* styles) {
  if (root == nullptr) return false;
  NumberSharedBitmaps(root);
  BitmapPool().ClearWriteCounts();
  TStructHolder noTypes;
  bool ok = out->Write("EXPSYSBN2", 9) && IOWriteInt(out, 1) && SaveBinBody(*root, out, 0) &&
            (types ? types : &noTypes)->SaveBin(out) && IOWriteBool(out, additional);
  if (ok && additional) {
    ok = (styles ? *styles : SchemeLineStyles()).SaveBin(out);
    TWorkspaceHost* host = WorkspaceHost();
    // Without a main window the tail is empty: the layer window hidden and
    // no registered windows.
    if (ok) ok = host ? SaveAdditionalBin(*host, out)
                      : IOWriteBool(out, false) && IOWriteInt(out, 0) && IOWriteInt(out, 0) &&
                            IOWriteInt(out, 0) && IOWriteInt(out, 0) && IOWriteInt(out, 0);
  }
  // The records models left for the save travel with the file.
  ok = ok && GlobalDataDirectory.Save(out) && SchemeFileParts().SaveSchemeGlobalsBin(out);
  if (!ok || !SchemeClassTailNeeded(root)) return ok;
  // The class tail follows the scheme global parameters, which are then
  // written even when there are none, so that a reader finds it.
  if (SchemeGlobalParams().Count() == 0 && !TGlobalSchemeParamsHolder().SaveBin(out)) return false;
  return SaveSchemeClassTail(out, root);
}

bool SaveSchemeBin(TMacroBlock* root, TStructHolder* types, const QString& fileName,
                   bool additional, bool interactive, const TLineStyleHolder* styles) {
  if (root == nullptr) return false;
  if (!NestingReadableBack(root, fileName, interactive)) return false;
  bool ok = false;
  std::string reason;
  try {
    TLocalMemIO out;
    StartFileBuffer(out);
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
  NumberSharedBitmaps(block);
  BitmapPool().ClearWriteCounts();
  bool ok = false;
  std::string reason;
  try {
    TStructHolder used;
    CollectBlockTypes(block, used);
    TLocalMemIO out;
    StartFileBuffer(out);
    ok = out.Write("EXPBLKBN2", 9) && IOWriteInt(&out, 1) && IOWriteInt(&out, block->GetKind()) &&
         SaveBinBody(*block, &out, 0) && used.SaveBin(&out) && FinishFile(out, fileName, reason);
  } catch (...) {
    ok = false;
  }
  if (!ok) FileWriteErrorMsg(fileName, reason);
  return ok;
}

bool SaveBlockText(TBlock* block, const QString& fileName, uint32_t programVersion,
                   bool interactive, TStructHolder* schemeTypes) {
  if (block == nullptr) return false;
  NumberSharedBitmaps(block);
  bool ok = false;
  std::string reason;
  try {
    TStructHolder used;
    CollectBlockTypes(block, used);
    TLocalMemIO out;
    StartFileBuffer(out);
    const int32_t level = TopLevel();
    ok = WriteTextHeader(&out, "EXPBLKUT8", programVersion);
    if (ok && used.Count() > 0) ok = used.SaveText(&out, level) && IOWriteLineBreak(&out);
    if (ok && BitmapPool().HasIds())
      ok = BitmapPool().SaveBitmapsText(&out, "bitmaps", level) && IOWriteLineBreak(&out);
    if (ok) ok = WriteSchemeClassSection(&out, level, false, block);
    if (ok && GlobalDataDirectory.Count() > 0)
      ok = GlobalDataDirectory.WriteText(&out, level) && IOWriteLineBreak(&out);
    ok = ok && WriteBlockText(*block, &out, level, 0, true, true, UStrToUtf8(fileName), false) &&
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
  auto* subsystem = kind == bkSubsystem ? dynamic_cast<TMacroBlock*>(block) : nullptr;
  if (kind == bkSubsystem && subsystem == nullptr) return false;
  // Without progress the caption shows none for the while; with it the
  // count runs over the block's tree.
  TMainFormServices* main = MainFormServices();
  const bool progressShown = main->SetShowProgress(false);
  if (showProgress) {
    main->SetShowProgress(progressShown);
    main->StartProgress(subsystem ? subsystem->TreeObjectCount() : 1);
  }
  bool ok = false;
  if (subsystem) {
    TStructHolder used;
    CollectBlockTypes(block, used);
    TLoadContextScope context(kLoadContextBlockFileSave);
    ok = binary ? SaveSchemeBin(subsystem, &used, fileName, false, true)
                : SaveSchemeText(wholeScheme, subsystem, 0, &used, fileName, nullptr, false,
                                 showProgress);
  } else if (kind >= 2 && kind <= 4) {
    TLoadContextScope context(kLoadContextBlockFileSave);
    ok = binary ? SaveBlockBin(block, fileName) : SaveBlockText(block, fileName, 0, false);
  }
  if (showProgress) {
    main->StartProgress(0);
    main->UpdateCaption(nullptr, nullptr);
  }
  main->SetShowProgress(progressShown);
  return ok;
}
