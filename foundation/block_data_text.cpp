/*
 * Collects a block's saved data as text and as binary BLOBs. Text goes into one string or, in list
 * mode, into a list of pieces, and the output methods put the pieces before the string. BLOBs form
 * a linked list owned by the collector and found by their two keys; at most one is current, and
 * the write and read calls act on it. Writing runs start, write, end, and the end records the size
 * that bounds later reads, so it must come before a read.
 */
#include "foundation/block_data_text.h"

#include <QFile>

#include <cstring>
#include <limits>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/hex_data.h"
#include "foundation/temp_file_names.h"
#include "foundation/text_line_writers.h"
#include "foundation/utf_codec.h"
#include "platform/native_file_names.h"

namespace {

// The trim of the string lists: every character up to the blank goes.
QString TrimLineControls(const QString& s) {
  // A line of blanks only gives an empty string, as `from` runs up to `to` first.
  qsizetype from = 0, to = s.size();
  while (from < to && s.at(from).unicode() <= ' ') ++from;
  while (to > from && s.at(to - 1).unicode() <= ' ') --to;
  return s.mid(from, to - from);
}

// Lines as a string list takes them from a text: CR, LF and CR LF end a
// line; a break at the very end adds no empty line.
void SplitLines(const QString& text, QStringList& lines) {
  lines.clear();
  qsizetype start = 0;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines.append(text.mid(start, i - start));
      // The LF of a CR LF pair is skipped here, or it would add an empty line. "a\r\nb\n" gives
      // "a" and "b", while "a\n\nb" keeps its empty middle line.
      if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
      start = i + 1;
    }
    ++i;
  }
  if (start < n) lines.append(text.mid(start));
}

}  // namespace

TBlockDataTextSaveBLOB::~TBlockDataTextSaveBLOB() { Reset(); }

void TBlockDataTextSaveBLOB::Reset() {
  Memory.Close();
  // The file is closed before it is erased, because an open file may refuse deletion.
  File.Close();
  if (!TempFileName.isEmpty()) {
    TempFileNames.EraseFile(TempFileName);
    TempFileName.clear();
  }
  hexBuffer_.reset();
  hexCapacity_ = 0;
}

void TBlockDataTextSaveBLOB::StartWrite(bool inMemory) {
  Reset();
  Size = 0;
  InMemory = inMemory;
  if (inMemory) {
    Memory.SetBlockSize(MemoryBlockSize);
    return;
  }
  TTempFileName* entry = TempFileNames.CreateEmptyFile(QStringLiteral("$TEMP$\\blob.bin"), -1);
  if (entry == nullptr) {
    InMemory = true;
    return;
  }
  TempFileName = entry->Path.GetUnicode();
  if (!File.Open(TempFileName, TFileIO::ModeWrite)) {
    // Reset also erases the file just created, so falling back to memory leaves nothing on disk.
    Reset();
    InMemory = true;
  }
}

bool TBlockDataTextSaveBLOB::Write(const void* bytes, int32_t count) {
  return InMemory ? Memory.Write(bytes, count) : File.Write(bytes, count);
}

bool TBlockDataTextSaveBLOB::WriteHex(const char* text) {
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  // Two digits make one byte, and one spare byte keeps the buffer non-empty even for an empty
  // text: "0A1B" asks for 3. The buffer is kept between calls and only grows; its old contents are
  // not needed, so they are not copied.
  const int64_t need = int64_t(length / 2) + 1;
  if (need > hexCapacity_) {
    if (need > std::numeric_limits<int32_t>::max()) return false;
    hexBuffer_.reset(new char[size_t(need)]);
    hexCapacity_ = int32_t(need);
  }
  const int32_t n = HexTextToBytes(text, hexBuffer_.get(), hexCapacity_);
  return Write(hexBuffer_.get(), n);
}

void TBlockDataTextSaveBLOB::EndWrite() {
  // The position is the number of bytes written, and it is taken while the file is still open.
  Size = InMemory ? Memory.GetPosition() : File.GetPosition();
  File.Close();
}

bool TBlockDataTextSaveBLOB::StartRead() {
  // A file left open by an unfinished read or write is closed first, so reading starts at the
  // first byte.
  File.Close();
  if (InMemory) {
    Memory.Seek(0);
    return true;
  }
  if (TempFileName.isEmpty() || !PathLeadsToEntry(TempFileName)) return false;
  return File.Open(TempFileName, TFileIO::ModeRead);
}

bool TBlockDataTextSaveBLOB::Read(void* buffer, int32_t count) {
  if (count < 0) return false;
  // The memory chain reads whole blocks; nothing past the written bytes counts.
  const int32_t position = InMemory ? Memory.GetPosition() : File.GetPosition();
  // The sum is made in 64 bits so that a large count cannot overflow. With Size 10 and position 8,
  // a count of 3 fails and reads nothing, not even the 2 bytes left.
  if (int64_t(position) + count > Size) return false;
  return InMemory ? Memory.Read(buffer, count) : File.Read(buffer, count);
}

void TBlockDataTextSaveBLOB::EndRead() { File.Close(); }

TBlockDataTextSave::~TBlockDataTextSave() { Clear(); }

void TBlockDataTextSave::Clear() {
  Pieces.clear();
  FreeBlobs();
  Text.clear();
  ListMode = false;
}

void TBlockDataTextSave::AddText(const std::string& text) {
  if (ListMode)
    Pieces.push_back({text});
  else
    Text += text;
}

void TBlockDataTextSave::AddTextChars(const char* text) {
  AddText(text != nullptr ? std::string(text) : std::string());
}

void TBlockDataTextSave::StartPieces() {
  if (ListMode) return;
  ListMode = true;
  // Earlier text moves to the front of the list so that the output keeps the order of adding. The
  // clear is needed because a moved-from string has no guaranteed content.
  if (!Text.empty()) {
    Pieces.push_back({std::move(Text)});
    Text.clear();
  }
}

std::string TBlockDataTextSave::GetText() const {
  std::string all;
  for (const TBlockDataTextSaveItem& piece : Pieces) all += piece.Text;
  all += Text;
  return all;
}

void TBlockDataTextSave::GetTextJoinedByLF(std::string& out) const {
  out.clear();
  try {
    for (size_t i = 0; i < Pieces.size(); ++i) {
      if (i > 0) out += '\n';
      out += Pieces[i].Text;
    }
  } catch (const std::bad_alloc&) {
    // A partly joined text is never returned: when memory runs out the result is empty, the same
    // as for no pieces.
    out.clear();
  }
}

bool TBlockDataTextSave::Save(TBaseIO* io) const {
  // With no data not even a zero length is written, so the reader must know by other means that
  // nothing follows.
  if (Pieces.empty() && Text.empty()) return true;
  int64_t total = int64_t(Text.size());
  for (const TBlockDataTextSaveItem& piece : Pieces) total += int64_t(piece.Text.size());
  // The total is checked before the first write, so data too long for the int32 length leaves the
  // stream untouched. Pieces "ab" and "c" give the length 3 and then "abc".
  if (total > std::numeric_limits<int32_t>::max()) return false;
  if (!IOWriteInt(io, int32_t(total))) return false;
  for (const TBlockDataTextSaveItem& piece : Pieces)
    if (!piece.Text.empty() && !io->Write(piece.Text.data(), int32_t(piece.Text.size())))
      return false;
  return Text.empty() || io->Write(Text.data(), int32_t(Text.size()));
}

bool TBlockDataTextSave::WriteText(TBaseIO* out, int32_t indentation, QStringList* work) const {
  if (Pieces.empty() && Text.empty()) return true;
  // Pieces are written without the indentation, which applies to Text only. With no Text after
  // them, one line break closes the output.
  for (const TBlockDataTextSaveItem& piece : Pieces)
    if (!IOWriteTextLines(out, piece.Text)) return false;
  if (Text.empty()) return IOWriteLineBreak(out);
  if (indentation < 0) {
    if (!IOWriteTextLines(out, Text) || !IOWriteLineBreak(out)) return false;
  } else {
    QStringList local;
    QStringList& lines = work != nullptr ? *work : local;
    // Whatever `work` held is replaced by the split lines.
    SplitLines(Utf8ToUStr(Text), lines);
    // Trimming removes a line's own leading blanks, so the given indentation replaces them instead
    // of adding to them.
    for (const QString& line : lines)
      if (!IOWriteIndentedLine(out, UStrToUtf8(TrimLineControls(line)), indentation)) return false;
  }
  // A last "+" would join the next line to the text when it is read back.
  if (Text.back() == '+') return IOWriteIndentedLine(out, std::string(), indentation);
  return true;
}

TBlockDataTextSaveBLOB* TBlockDataTextSave::FindBlob(int32_t key1, int32_t key2, bool create) {
  for (TBlockDataTextSaveBLOB* blob = FirstBlob; blob != nullptr; blob = blob->Next)
    if (blob->Key1 == key1 && blob->Key2 == key2) return blob;
  if (!create) return nullptr;
  auto* blob = new TBlockDataTextSaveBLOB(key1, key2);
  // The list owns the new BLOB from here on; FreeBlobs deletes it.
  blob->Next = FirstBlob;
  FirstBlob = blob;
  return blob;
}

// Leaves a BLOB without recording its size. One dropped in the middle of writing keeps the Size 0
// set by its StartWrite, so later reads of one byte or more fail.
void TBlockDataTextSave::DropCurrentBlob() {
  if (CurrentBlob != nullptr) CurrentBlob->File.Close();
  CurrentBlob = nullptr;
}

bool TBlockDataTextSave::BlobStartWrite(int32_t key1, int32_t key2, bool inMemory) {
  // Keys already in the list give the existing BLOB, whose old contents StartWrite discards.
  TBlockDataTextSaveBLOB* blob = FindBlob(key1, key2, true);
  DropCurrentBlob();
  CurrentBlob = blob;
  blob->StartWrite(inMemory);
  return true;
}

bool TBlockDataTextSave::BlobWrite(const void* bytes, int32_t count) {
  return CurrentBlob != nullptr && CurrentBlob->Write(bytes, count);
}

void TBlockDataTextSave::BlobEndWrite() {
  if (CurrentBlob == nullptr) return;
  CurrentBlob->EndWrite();
  CurrentBlob = nullptr;
}

bool TBlockDataTextSave::BlobStartRead(int32_t key1, int32_t key2) {
  DropCurrentBlob();
  TBlockDataTextSaveBLOB* blob = FindBlob(key1, key2, false);
  // On failure no BLOB is current, so a BlobRead that follows returns false.
  if (blob == nullptr || !blob->StartRead()) return false;
  CurrentBlob = blob;
  return true;
}

bool TBlockDataTextSave::BlobRead(void* buffer, int32_t count) {
  return CurrentBlob != nullptr && CurrentBlob->Read(buffer, count);
}

void TBlockDataTextSave::BlobEndRead() { DropCurrentBlob(); }

void TBlockDataTextSave::FreeBlobs() {
  // The current pointer leads into the list, so it is cleared before the BLOBs are deleted.
  CurrentBlob = nullptr;
  TBlockDataTextSaveBLOB* blob = FirstBlob;
  FirstBlob = nullptr;
  while (blob != nullptr) {
    TBlockDataTextSaveBLOB* next = blob->Next;
    delete blob;  // resets it first, deleting its file
    blob = next;
  }
}

void TBlockDataTextSave::MoveBlobsTo(TBlockDataTextSave& other) {
  // Moving to itself must stop here, since FreeBlobs below would delete the very BLOBs to be
  // moved.
  if (&other == this) return;
  DropCurrentBlob();
  other.FreeBlobs();
  other.FirstBlob = FirstBlob;
  FirstBlob = nullptr;
}
