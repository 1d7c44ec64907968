/*
 * Writes a scheme or a single block as sectioned text, with the definitions (types, bitmaps,
 * pictures, styles, classes) ahead of the blocks that refer to them. The block tree is first
 * written into memory, because writing it can add global data that has to stand before it, and is
 * copied to the stream near the end. Shared pictures get their numbers before the tree is written
 * and lose them when the save ends. The first failed write ends the save with false; what was
 * already written stays in the stream.
 */
#include "scheme_files/scheme_text_writer.h"

#include <string>

#include "foundation/base_io.h"
#include "foundation/date_stamps.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_line_writers.h"
#include "foundation/utf_codec.h"
#include "connections/line_styles.h"
#include "pictures/graph_container.h"
#include "pictures/picture_list.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_kind.h"
#include "scheme_files/additional_section.h"
#include "scheme_files/block_text.h"
#include "scheme_files/kept_section_text.h"
#include "scheme_files/scheme_class_section.h"
#include "scheme_files/scheme_file_parts.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_files/workspace_state.h"
#include "variables/struct_holder.h"
#include "scheme_files/picture_text_writer.h"
#include "scheme_files/bitmaps_section_form.h"

namespace {

// The shared pictures of one text save: equal pictures of the tree become
// one entry of the "pictures" section and each block refers to its entry's
// number; the numbers are forgotten when the save ends.
class TSharedPictureNumbers {
 public:
  // The whole tree is numbered on construction, so both the section and the block texts see final
  // numbers. The object has to outlive the writing of the blocks, since its destructor resets
  // them.
  explicit TSharedPictureNumbers(TBlock* root) : root_(root) { Number(root_); }
  ~TSharedPictureNumbers() { Forget(root_); }
  TSharedPictureNumbers(const TSharedPictureNumbers&) = delete;
  TSharedPictureNumbers& operator=(const TSharedPictureNumbers&) = delete;

  // The section and a blank line, when any picture is shared.
  bool Save(TBaseIO* out, int32_t level) {
    return !any_ || (TPictureTextWriter(out).WritePictureList(set_, level) && IOWriteLineBreak(out));
  }

 private:
  void Number(TBlock* block) {
    if (block->Picture) {
      // An invalid picture gets -1 and stays out of the set. Two blocks with equal pictures get
      // the same number, so the section holds that picture once.
      block->SetPictureIndex(
          block->Picture->IsValid() ? set_.Add(block->Picture, true, false, -1) : -1);
      if (block->PictureIndex >= 0) any_ = true;
    }
    if (auto* subsystem = AsSubsystem(block))
      for (TBlock* child = subsystem->FirstChild; child; child = child->Next) Number(child);
  }
  // Resets each block, with or without a picture, so no number of this save is left for a later
  // one to take as its own.
  void Forget(TBlock* block) {
    block->SetPictureIndex(-1);
    if (auto* subsystem = AsSubsystem(block))
      for (TBlock* child = subsystem->FirstChild; child; child = child->Next) Forget(child);
  }

  // Not owned; the tree has to stay alive until the destructor has walked it.
  TBlock* root_;
  TPictureList set_;
  bool any_ = false;
};

// The text written into a memory stream, after what `out` holds.
bool WriteBuffered(TBaseIO* out, TLocalMemIO& text) {
  // The memory stream is only appended to, so its position is the length of the text. An empty
  // text counts as written.
  const int32_t count = text.GetPosition();
  return count <= 0 || out->Write(text.Buffer(), count);
}

}  // namespace

TSchemeTextWriter::TSchemeTextWriter(TBaseIO* out, const QString& fileName)
    : out_(out), fileName_(fileName), level_(TextFormatIndents ? 0 : -1) {}

bool TSchemeTextWriter::WriteHead(const char* signature, uint32_t version) {
  // The head is the UTF-8 byte-order mark, the signature and CR LF: for "EXPSYSUT8" that is 3 + 9
  // + 2 = 14 bytes.
  const std::string head = std::string("\xEF\xBB\xBF") + signature + "\r\n";
  return out_->Write(head.data(), static_cast<int32_t>(head.size())) &&
         IOWriteIndentedLine(out_, "version 1 " + RevisionLine(version, NowDateStamp()), -1) &&
         IOWriteLineBreak(out_);
}

bool TSchemeTextWriter::WriteScheme(bool wholeScheme, TMacroBlock& root, uint32_t programVersion,
                                    TStructHolder* types, bool additional,
                                    const TLineStyleHolder& styles) {
  TBaseIO* out = out_;
  const int32_t level = level_;
  if (!WriteHead("EXPSYSUT8", programVersion)) return false;
  TSchemeFileParts& parts = SchemeFileParts();
  if (wholeScheme && !parts.SaveTransId(out)) return false;
  if (wholeScheme && !parts.SaveLanguages(out, level)) return false;
  // The blank line belongs to the section: an absent or empty one leaves no gap. The sections
  // below follow the same rule.
  if (types && types->Count() > 0 &&
      (!types->SaveText(out, level) || !IOWriteLineBreak(out)))
    return false;
  if (BitmapPool().HasIds() &&
      (!SaveBitmapsText(out, "bitmaps", level) || !IOWriteLineBreak(out)))
    return false;
  // A named local, so that it lives through WriteBlockText below; the early returns also clear the
  // numbers through its destructor.
  TSharedPictureNumbers pictures(&root);
  if (!pictures.Save(out, level)) return false;
  if (additional && styles.Count() > 0 &&
      (!styles.SaveText(out, level, true) || !IOWriteLineBreak(out)))
    return false;
  if (!WriteSchemeClassSection(out, level, wholeScheme, &root)) return false;
  if (wholeScheme && !parts.SaveClassFilters(out, level)) return false;
  // The models store their temporary globals while their blocks are
  // saved: the blocks are written first, and the "global" section that
  // stands before them then holds what was stored.
  TLocalMemIO blocks;
  blocks.CreateAdaptive(1 << 16, 0, 0);
  if (!WriteBlockText(root, &blocks, level, additional ? 1 : 0, true, true, UStrToUtf8(fileName_),
                      wholeScheme))
    return false;
  // The count is tested only after the blocks were written: it may have been zero before and grown
  // meanwhile.
  if (GlobalDataDirectory.Count() > 0 &&
      (!GlobalDataDirectory.WriteText(out, level) || !IOWriteLineBreak(out)))
    return false;
  if (wholeScheme && !parts.SaveSchemeGlobals(out, level)) return false;
  if (!WriteBuffered(out, blocks)) return false;
  // With a workspace host its present state is saved; without one, the section text the reader
  // kept is written back, and only for a whole scheme, the case in which the reader keeps it. Here
  // the line break comes first, to part the section from the blocks.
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

bool TSchemeTextWriter::WriteBlock(TBlock& block, uint32_t programVersion) {
  // The types come from the block itself, so the file carries the ones it uses and not the
  // scheme's full list.
  TStructHolder used;
  block.CollectStructs(&used);
  // From here on `ok` carries the first failure: each later step is skipped once it is false. No
  // pictures or styles section is written, as TSchemeTextReader::ReadBlock has no case for either.
  bool ok = WriteHead("EXPBLKUT8", programVersion);
  if (ok && used.Count() > 0) ok = used.SaveText(out_, level_) && IOWriteLineBreak(out_);
  if (ok && BitmapPool().HasIds())
    ok = SaveBitmapsText(out_, "bitmaps", level_) && IOWriteLineBreak(out_);
  if (ok) ok = WriteSchemeClassSection(out_, level_, false, &block);
  // As in a scheme: the block first, so that the globals its models store
  // meanwhile are in the section before it.
  TLocalMemIO text;
  text.CreateAdaptive(1 << 16, 0, 0);
  if (ok) ok = WriteBlockText(block, &text, level_, 0, true, true, UStrToUtf8(fileName_), false);
  if (ok && GlobalDataDirectory.Count() > 0)
    ok = GlobalDataDirectory.WriteText(out_, level_) && IOWriteLineBreak(out_);
  return ok && WriteBuffered(out_, text);
}
