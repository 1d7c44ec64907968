// The picture editor's clipboard block and picture files.

#include <QImage>

#include <memory>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/date_stamps.h"
#include "foundation/global_mem_io.h"
#include "foundation/local_mem_io.h"
#include "foundation/picture_streams.h"
#include "foundation/text_line_writers.h"
#include "foundation/unique_names.h"
#include "pictures/graph_bitmap.h"
#include "pictures/graph_container.h"
#include "picture_editor/pic_edit_core.h"
#include "scheme/bitmap_pool.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/picture_binary_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_files/picture_binary_writer.h"
#include "scheme_files/picture_text_writer.h"
#include "scheme_files/bitmaps_section_form.h"

namespace {

// The second half of the clipboard source id: the same for every picture
// editor of one running program.
constexpr uint32_t kPictureEditorScope = 0x50494345u;

// CopyBlock writes this id ahead of the picture data. PasteFromClipboard compares it with the id
// it reads, to decide whether a paste is shifted.
std::string PictureEditorSourceId() { return MakeWindowScopedId(&kPictureEditorScope); }

}  // namespace

// Serializes clones of the selected items in two passes: the first only counts bytes, the second
// writes into an array of exactly that size. Both passes must write the same things in the same
// order, or the size would not fit. An empty result means that nothing was selected or a write
// failed.
QByteArray TPicEditCore::CopyBlock() {
  if (SelectedCount() == 0) return QByteArray();
  TGraphContainer copies;
  for (TGraphItem* item = Picture->First; item; item = item->Next)
    if (item->Selected) item->Clone(&copies);
  const std::string source = PictureEditorSourceId();
  // The ids are cleared on the clones, so the items in the picture keep theirs.
  copies.ClearTranslId();
  TEmptyIO counter;
  if (!IOWriteUtf8(&counter, source) || !TPictureBinaryWriter(&counter).WritePicture(copies)) return QByteArray();
  QByteArray block(counter.GetPosition(), '\0');
  TGlobalMemIO stream;
  stream.Attach(&block);
  if (!IOWriteUtf8(&stream, source) || !TPictureBinaryWriter(&stream).WritePicture(copies)) return QByteArray();
  stream.Close();
  return block;
}

// Resetting PasteCount restarts the stepping of pasted copies: with a grid step of 10, the first
// paste of this program's own block is shifted by 10, the next by 20. A failed block or a refusing
// clipboard is reported through the host.
void TPicEditCore::Copy() {
  if (SelectedCount() == 0) return;
  PasteCount = 0;
  const QByteArray block = CopyBlock();
  if (block.isEmpty() || !Host->SetClipboardPictureBlock(block)) Host->ClipboardError();
  Host->ControlsChanged();
}

// Copy leaves the picture as it is, so the whole command makes one undo step, the one in
// DeleteSelected.
void TPicEditCore::Cut() {
  if (SelectedCount() == 0) return;
  Copy();
  DeleteSelected();
}

// Adds the clipboard's content to the picture as the new selection. A picture block goes before a
// plain image. True means the paste went through; the caller must then refresh SelRect and record
// the undo step. The old selection is gone even when the result is false.
bool TPicEditCore::PasteFromClipboard() {
  // Taken before SelRect is emptied, because MarksRect is computed from it.
  const TERect oldMarks = MarksRect();
  Picture->ClearSelection();
  SelRect = TERect();
  Host->InvalidateRect(oldMarks);
  QByteArray block = Host->ClipboardPictureBlock();
  if (!block.isEmpty()) {
    TGlobalMemIO stream;
    stream.Attach(&block);
    std::string source;
    TGraphContainer pasted;
    // The block is read into a container of its own, so a damaged one leaves no half-read items in
    // the picture.
    if (!IOReadUtf8(&stream, source) || !TPictureBinaryReader(&stream).ReadPicture(pasted)) {
      Host->ClipboardError();
      return false;
    }
    // Items without a shape are dropped, as a picture file leaves them out.
    for (TGraphItem* item = pasted.First; item; item = item->Next) {
      if (!item->IsValid()) continue;
      TGraphItem* copy = item->Clone(Picture);
      copy->Selected = true;
      copy->ClearTranslId();
    }
    // A block from another source lands in place the first time (count 0) and is shifted by one
    // grid step when pasted again (count 1).
    if (source == LastPasteSource || source == PictureEditorSourceId()) ++PasteCount;
    else PasteCount = 0;
    if (PasteCount > 0)
      MoveSelected(TERect::Saturated(int64_t(PasteCount) * Settings.GridDx),
                   TERect::Saturated(int64_t(PasteCount) * Settings.GridDy));
    LastPasteSource = source;
    return true;
  }
  if (Host->ClipboardHasImage()) {
    const QImage image = Host->ClipboardImage();
    if (image.isNull()) return false;
    auto* bitmap = new TGraphBmp(Picture);
    bitmap->StartAt(0, 0);
    TBitmapPicture picture;
    // RGB32 carries no alpha channel, which fits the picture being marked as not transparent.
    picture.Image = image.convertToFormat(QImage::Format_RGB32);
    picture.Transparent = false;
    bitmap->SharedPicture.SetBitmap(&picture);
    bitmap->Selected = true;
    return true;
  }
  return false;
}

void TPicEditCore::Paste() {
  if (!PasteFromClipboard()) return;
  UpdateSelRect();
  RecordUndoStep();
  Changed();
}

// Moves the pasted group so that its top left corner lies on the popup point. The rectangle is
// measured after the paste, so a shift made there cancels out: with Left at 30 and a target of 100
// the group moves by 70.
void TPicEditCore::PasteAtPopupPoint() {
  if (!PasteFromClipboard()) return;
  // Snapped in picture units, so the group lands on the drawn grid also
  // when the origin is no multiple of the grid step in pixels.
  const TPoint to = View.SnappedPicturePoint(LastX, LastY, Settings.SnapToGrid,
                                             Settings.GridDx, Settings.GridDy);
  const TERect r = Picture->SelectedRect(PlainGraphView());
  // Wide: a pasted group may lie anywhere in the coordinate range.
  if (!r.IsEmpty()) MoveSelected(int64_t{to.x} - r.Left, int64_t{to.y} - r.Top);
  UpdateSelRect();
  RecordUndoStep();
  Changed();
}

// Adds the file's items to the current picture and selects them; the existing items stay. If the
// file can't be loaded, the picture and the selection are untouched.
bool TPicEditCore::LoadFile(const QString& fileName) {
  std::unique_ptr<TGraphContainer> loaded(LoadPictureFile(fileName, nullptr, std::string()));
  if (!loaded) return false;
  loaded->BindVariables(nullptr);
  Picture->ClearSelection();
  for (TGraphItem* item = loaded->First; item; item = item->Next) {
    if (!item->IsValid()) continue;
    TGraphItem* copy = item->Clone(Picture);
    copy->Selected = true;
    copy->ClearTranslId();
  }
  loaded.reset();
  Picture->BindVariables(nullptr);
  UpdateSelRect();
  RecordUndoStep();
  Changed();
  return true;
}

bool TPicEditCore::WritePictureFileText(TBaseIO* stream, bool indents, uint32_t programVersion) {
  // Without indents each level is passed as −1. Otherwise the section heads get 0, begin and end
  // get 1, and items get 2.
  const int32_t level0 = indents ? 0 : -1;
  const int32_t level1 = indents ? 1 : -1;
  const int32_t level2 = indents ? 2 : -1;
  // The byte-order mark tells the reader that the texts are UTF-8 (without
  // it this signature is read in the legacy 8-bit code page).
  static const char kUtf8Mark[] = "\xEF\xBB\xBF";
  bool ok = stream->Write(kUtf8Mark, 3) &&
            IOWriteIndentedLine(stream,
                                "EXPPICTXT\r\nversion 1 " +
                                    RevisionLine(programVersion, NowDateStamp()),
                                level0) &&
            IOWriteLineBreak(stream);
  // The ids live in the shared pool, so leftovers are cleared before this picture's bitmaps are
  // numbered. Numbering has to come before the bitmaps section and the items are written.
  BitmapPool().ClearIds();
  int32_t next = 0;
  Picture->NumberBitmaps(next);
  if (ok && BitmapPool().HasIds())
    ok = SaveBitmapsText(stream, "bitmaps", level0) && IOWriteLineBreak(stream);
  ok = ok && IOWriteIndentedLine(stream, "content", level0) &&
       IOWriteIndentedLine(stream, "begin", level1);
  for (TGraphItem* item = Picture->First; ok && item; item = item->Next)
    if (item->IsValid()) TPictureTextWriter(stream).WriteItem(*item, level2);
  ok = ok && IOWriteIndentedLine(stream, "end", level1);
  // Reached after a failed write too, since failures only set ok and never return early.
  BitmapPool().ClearIds();
  return ok;
}

// The whole text is built in memory first, so a failure while writing it leaves the existing file
// alone.
bool TPicEditCore::SaveFile(const QString& fileName, bool indents, uint32_t programVersion) {
  TLocalMemIO buffer;
  buffer.CreateAdaptive(1 << 16, 0, 0);
  if (!WritePictureFileText(&buffer, indents, programVersion)) return false;
  return ReplaceFileWith(fileName, buffer.Buffer(), buffer.GetPosition());
}
