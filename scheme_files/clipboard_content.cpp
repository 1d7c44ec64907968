#include "scheme_files/clipboard_content.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <climits>
#include <cstdint>

#include "foundation/binary_values.h"
#include "foundation/byte_array_io.h"
#include "foundation/local_mem_io.h"
#include "foundation/unique_names.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_program_services.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"

namespace {

// A little more than a block of a library model with a few parameters, or a
// connection with its points, takes in the items format.
constexpr int64_t kClipboardBytesPerObject = 512;

QClipboard* ZpxClipboard() {
  return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}

// A private copy of the format's bytes; false when the clipboard does not
// offer the format.
bool ClipboardFormatData(const char* mime, QByteArray& data) {
  QClipboard* clipboard = ZpxClipboard();
  if (!clipboard) return false;
  const QMimeData* mimeData = clipboard->mimeData();
  if (!mimeData || !mimeData->hasFormat(QString::fromLatin1(mime))) return false;
  data = mimeData->data(QString::fromLatin1(mime));
  return true;
}

void SetClipboardFormatData(const char* mime, const QByteArray& data) {
  QClipboard* clipboard = ZpxClipboard();
  if (!clipboard) return;
  auto* mimeData = new QMimeData;
  mimeData->setData(QString::fromLatin1(mime), data);
  clipboard->setMimeData(mimeData);
}

// A read-only stream over the bytes. The readers only read: the view
// takes the bytes where they lie, shared with the clipboard's copy, so
// that a paste does not copy the whole data first.
void AttachClipboardStream(TLocalMemIO& stream, const QByteArray& data) {
  // A stream holds less than 2 GiB; larger data reads as empty.
  if (data.size() > INT32_MAX) {
    stream.Attach(nullptr, 0);
    return;
  }
  stream.Attach(const_cast<char*>(data.constData()), int32_t(data.size()));
}

QByteArray StreamBytes(TLocalMemIO& stream) {
  return QByteArray(stream.Buffer(), stream.GetPosition());
}

}  // namespace

std::string SubsystemClipboardId(TMacroBlock* subsystem) {
  const uint32_t value = uint32_t(reinterpret_cast<uintptr_t>(subsystem));
  return MakeWindowScopedId(&value);
}

QByteArray SelectionClipboardData(TMacroBlock* subsystem) {
  if (!subsystem) return QByteArray();
  // Written straight into the array the clipboard keeps, with room for
  // what a plain block or connection takes, so that a large selection
  // needs no growths.
  TByteArrayIO stream;
  int32_t blocks = 0, conns = 0;
  subsystem->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  stream.Reserve(kClipboardBytesPerObject * (int64_t(blocks) + conns));
  if (!IOWriteUtf8(&stream, SubsystemClipboardId(subsystem)) ||
      // Connection save option 1: an end whose block or bus is not copied is
      // written as a free point followed by the end, for the paste to re-bind.
      !SaveSelectionToMem(*subsystem, &stream, 0, 0, -1, 1, false, false, true,
                                     SchemeProgramServices().ObjectClassesOn()))
    return QByteArray();
  return stream.TakeBytes();
}

bool CopySelectionToClipboard(TMacroBlock* subsystem) {
  const QByteArray data = SelectionClipboardData(subsystem);
  if (data.isEmpty()) return false;
  SetClipboardFormatData(kClipboardItemsMime, data);
  return true;
}

QByteArray LibraryBlocksClipboardData(bool cut, bool folders, int32_t count,
                                      const QStringList& paths) {
  std::string text;
  for (const QString& path : paths) text += path.toUtf8().toStdString() + "\r\n";
  TLocalMemIO stream;
  stream.CreateAdaptive(0, 0, 0);
  if (!IOWriteBool(&stream, cut) || !IOWriteBool(&stream, folders) || !IOWriteInt(&stream, count) ||
      !IOWriteUtf8(&stream, text))
    return QByteArray();
  return StreamBytes(stream);
}

bool PasteItemsData(TMacroBlock* subsystem, QByteArray data, bool editableOnly,
                    std::string* source, void* connRecords, bool* singleBlock) {
  if (source) source->clear();
  if (!subsystem) return false;
  TLocalMemIO stream;
  AttachClipboardStream(stream, data);
  std::string id;
  if (!IOReadUtf8(&stream, id)) return false;
  if (source) *source = id;
  TLoadContextScope context(lcClipboardPaste);
  return PasteFromMem(*subsystem, &stream, 0, false, singleBlock, editableOnly, connRecords);
}

bool LibraryBlocksInfo(QByteArray data, QStringList* paths, bool* cut, bool* folders,
                       int32_t* count) {
  if (paths) paths->clear();
  if (cut) *cut = false;
  if (folders) *folders = false;
  if (count) *count = 0;
  TLocalMemIO stream;
  AttachClipboardStream(stream, data);
  bool flag = false;
  if (!IOReadBool(&stream, flag)) return false;
  if (cut) *cut = flag;
  if (!IOReadBool(&stream, flag)) return false;
  if (folders) *folders = flag;
  int32_t n = 0;
  if (!IOReadInt(&stream, n)) return false;
  if (count) *count = n;
  std::string text;
  if (!IOReadUtf8(&stream, text)) return false;
  if (paths) {
    const QString all = QString::fromUtf8(text.data(), qsizetype(text.size()));
    for (const QString& line : all.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      paths->append(line);
  }
  return true;
}

bool ItemsDataHaveAutoCompModels(QByteArray data) {
  TLocalMemIO stream;
  AttachClipboardStream(stream, data);
  std::string id;
  bool snapshots = false, autoComp = false;
  if (!IOReadUtf8(&stream, id) || !IOReadBool(&stream, snapshots) || !IOReadBool(&stream, autoComp))
    return true;
  return autoComp;
}

int32_t ItemsDataBlockCount(QByteArray data) {
  TLocalMemIO stream;
  AttachClipboardStream(stream, data);
  std::string id;
  if (!IOReadUtf8(&stream, id)) return -1;
  for (int i = 0; i < 5; ++i) {
    bool flag = false;
    if (!IOReadBool(&stream, flag)) return -1;
  }
  int32_t count = 0;
  return IOReadInt(&stream, count) ? count : -1;
}

int32_t LibraryDataBlockCount(QByteArray data) {
  TLocalMemIO stream;
  AttachClipboardStream(stream, data);
  bool flag = false;
  int32_t count = 0;
  if (!IOReadBool(&stream, flag) || !IOReadBool(&stream, flag) || !IOReadInt(&stream, count))
    return -1;
  return count;
}

bool PasteFromClipboard(TMacroBlock* subsystem, bool editableOnly, std::string* source,
                        void* connRecords, bool* singleBlock) {
  if (source) source->clear();
  QByteArray data;
  if (!ClipboardFormatData(kClipboardItemsMime, data)) return false;
  return PasteItemsData(subsystem, data, editableOnly, source, connRecords, singleBlock);
}

bool GetClipboardObjectInfo(QStringList* paths, bool* cut, bool* folders, int32_t* count) {
  QByteArray data;
  if (!ClipboardFormatData(kClipboardLibBlocksMime, data)) {
    LibraryBlocksInfo(QByteArray(), paths, cut, folders, count);
    return false;
  }
  return LibraryBlocksInfo(data, paths, cut, folders, count);
}

bool ClipboardItemsHaveAutoCompModels() {
  QByteArray data;
  if (!ClipboardFormatData(kClipboardItemsMime, data)) return false;
  return ItemsDataHaveAutoCompModels(data);
}

int32_t ClipboardBlockCount() {
  QByteArray data;
  if (ClipboardFormatData(kClipboardItemsMime, data)) return ItemsDataBlockCount(data);
  if (ClipboardFormatData(kClipboardLibBlocksMime, data)) return LibraryDataBlockCount(data);
  return -1;
}
