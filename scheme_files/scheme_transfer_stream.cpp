// The scheme transfer stream: writer, reader and the file and shared memory
// entry points.

#include "scheme_files/block_text.h"
#include "scheme_files/block_transfer_record.h"
#include "scheme_files/connection_text_format.h"
#include "scheme_files/line_styles_form.h"
#include "scheme_files/scheme_transfer_stream.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "connections/line_styles.h"
#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/block_creation.h"
#include "foundation/debug_log.h"
#include "foundation/file_io.h"
#include "foundation/local_mem_io.h"
#include "foundation/progress_count.h"
#include "foundation/seq_buf_io.h"
#include "foundation/shared_areas.h"
#include "foundation/shell_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme/stub_systems.h"
#include "scheme_files/struct_types_form.h"
#include "variables/struct_holder.h"
#include "variables/struct_type_merge.h"
#include "variables/struct_type_users.h"
#include "variables/struct_var.h"
#include "platform/native_file_names.h"
#include "scheme_files/bitmaps_section_form.h"

namespace {

// The code models see while a text record of the transfer stream is read.
constexpr int32_t kTransferStreamTextContext = 13;


void TransferLog(const QString& text) { DebugLogWriteStr(text, true); }

// One record of text (types, styles): code, n, bytes.
bool WriteTransferTextRecord(TBaseIO* stream, uint8_t code, const TLocalMemIO& text,
                             int32_t length) {
  if (!IOWriteByte(stream, code) || !IOWriteInt(stream, length)) return false;
  return length <= 0 || stream->Write(text.Buffer(), length);
}

void ResetTransferScratch(TLocalMemIO& scratch) {
  if (scratch.Buffer() && scratch.Owned())
    scratch.Seek(0);
  else
    scratch.CreateAdaptive(1024, 1024, 20000000);
}

// The n bytes of a record; a length the stream cannot hold fails before
// anything is allocated.
bool ReadTransferPayload(TBaseIO* stream, std::string& text) {
  int32_t length = 0;
  if (!IOReadInt(stream, length) || length < 0) return false;
  const int64_t left = IOBytesLeft(stream);
  if (left >= 0 && length > left) return false;
  text.clear();
  if (length == 0) return true;
  text.resize(static_cast<size_t>(length));
  return stream->Read(text.data(), length);
}

// Reads the head word of a types or styles text and hands the reader on.
template <typename TRead>
bool ReadTransferSection(std::string& text, const char* word, TRead read) {
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QString(), false);
  if (!reader.NextLine(true)) return true;
  const char* cursor = reader.LineChars();
  if (AsciiLower(reader.ReadValueView(cursor)) != word) return false;
  return read(reader);
}

// The object that keeps notices off and tells nobody else; the caller's
// root gets its notices back however the load ends.
struct TTransferNoticesOff {
  explicit TTransferNoticesOff(TMacroBlock* r) : root(r) { root->SetNoticesEnabled(false); }
  ~TTransferNoticesOff() { root->SetNoticesEnabled(true); }
  TMacroBlock* root;
};

// The mapping kept by the last shared memory save.
TSharedMemoryHandle*& KeptTransferArea() {
  static TSharedMemoryHandle* handle = nullptr;
  return handle;
}

int32_t TransferNumber(const QString& line, bool* ok) {
  const qlonglong value = line.trimmed().toLongLong(ok);
  if (!*ok || value < 0 || value > 0x7FFFFFFF) {
    *ok = false;
    return 0;
  }
  return static_cast<int32_t>(value);
}

// The types records of one stream. Each builds on the records before it,
// as a further types section of a scheme text does, so that a field of a
// type an earlier record gave holds that type's fields and not an empty
// structure; the scheme then takes the types the record gave.
class TStreamTypes {
 public:
  // Reads the types record `text` into the stream's types and merges the
  // types it gives into the scheme's.
  bool ReadRecord(std::string& text);

 private:
  void TakeAsTheStreamHoldsThem() const;

  TStructHolder types_;
  // The names of the stream's types the scheme holds as the stream gave
  // them, and of those it holds its own type under (the stream's went
  // under another name).
  std::set<std::string> taken_, keptOwn_;
};

bool TStreamTypes::ReadRecord(std::string& text) {
  std::vector<std::string> defined;
  if (!ReadTransferSection(text, "types",
                           [&](TTextFileStack& r) { return ReadStructTypesText(types_, r, true, &defined); }))
    return false;
  // The types this record gave, in the order the stream holds them; those
  // of earlier records were merged then.
  TStructHolder record;
  record.CopyFrom(&types_);
  for (int32_t i = 0; i < types_.Count(); ++i) {
    const std::string name = types_.TypeNameAt(i);
    if (std::find(defined.begin(), defined.end(), name) == defined.end()) record.DeleteType(name);
  }
  // A type the scheme held and uses keeps the scheme's definition when the
  // merge finds the stream's of the same layout.
  std::vector<std::string> incoming;
  std::vector<uint8_t> keepsOwn;
  for (int32_t i = 0; i < record.Count(); ++i) {
    const std::string name = record.TypeNameAt(i);
    incoming.push_back(name);
    keepsOwn.push_back(SchemeStructTypes.IndexOfType(name) >= 0 && SchemeUsesStructType(name));
  }
  MergeStructTypes(record, nullptr, false);
  // The merge renames the incoming types it does not take under their own
  // names, and keeps their order.
  for (size_t i = 0; i < incoming.size(); ++i) {
    const bool taken = !keepsOwn[i] && record.TypeNameAt(static_cast<int32_t>(i)) == incoming[i];
    (taken ? taken_ : keptOwn_).insert(incoming[i]);
    (taken ? keptOwn_ : taken_).erase(incoming[i]);
  }
  TakeAsTheStreamHoldsThem();
  return true;
}

// The scheme takes the stream's types it took under their own names as the
// stream holds them: merging a record's types one at a time misses a
// redefinition of the same layout, keeps an empty structure in a type that
// held a type only a later record gave, and nests types that hold each
// other one level more at each replacement. A type holding a type the
// scheme kept its own definition of (the stream's went under another name)
// stays as the merge left it, so that it goes on matching the scheme's type
// of that name.
void TStreamTypes::TakeAsTheStreamHoldsThem() const {
  std::vector<TStructVar*> takes;
  for (int32_t i = 0; i < types_.Count(); ++i) {
    TStructVar* type = types_.TypeAt(i);
    if (type == nullptr || taken_.count(type->StructTypeName()) == 0) continue;
    if (std::none_of(keptOwn_.begin(), keptOwn_.end(),
                     [&](const std::string& own) { return type->UsesStructType(own); }))
      takes.push_back(type);
  }
  // Types that do not hold each other read back to the same in any order,
  // and keep their places. Types that do read back to the same only in the
  // stream's order, where each holds the other cut off as the stream's does.
  bool holdEachOther = false;
  for (size_t i = 0; i < takes.size() && !holdEachOther; ++i)
    for (size_t j = i + 1; j < takes.size() && !holdEachOther; ++j)
      holdEachOther = takes[i]->UsesStructType(takes[j]->StructTypeName()) &&
                      takes[j]->UsesStructType(takes[i]->StructTypeName());
  for (TStructVar* type : takes) {
    const std::string name = type->StructTypeName();
    const int32_t at = SchemeStructTypes.IndexOfType(name);
    SchemeStructTypes.DeleteType(name);
    SchemeStructTypes.AddCopy(type);
    if (!holdEachOther && at >= 0) SchemeStructTypes.MoveType(SchemeStructTypes.Count() - 1, at);
  }
}

}  // namespace

bool WriteSchemeStream(TMacroBlock* root, TBaseIO* stream, bool typesAndStyles) {
  if (!root || !stream) return false;
  // The root and every block below it: one step per block record.
  TProgressCount progress(int64_t(root->TreeBlockCount()) + 1);
  if (!IOWriteByte(stream, tsHeader) || !IOWriteInt(stream, 0)) return false;
  TLocalMemIO scratch;
  scratch.CreateAdaptive(1024, 1024, 20000000);
  if (typesAndStyles) {
    if (!SchemeStructTypes.IsEmpty()) {
      ResetTransferScratch(scratch);
      if (!SchemeStructTypes.SaveText(&scratch, -1) ||
          !WriteTransferTextRecord(stream, tsTypes, scratch, scratch.GetPosition()))
        return false;
    }
    TLineStyleHolder& styles = SchemeLineStyles();
    if (styles.Count() > 0) {
      ResetTransferScratch(scratch);
      if (!styles.SaveText(&scratch, -1, true) ||
          !WriteTransferTextRecord(stream, tsStyles, scratch, scratch.GetPosition()))
        return false;
    }
  }
  if (!WriteTransferRecord(*root, stream, "", scratch)) return false;
  progress.Step();
  if (!WriteStreamRecords(*root, stream, "", scratch, &progress)) return false;
  return IOWriteByte(stream, tsEnd);
}

bool ReadStreamRecordText(TMacroBlock* root, TTextFileStack& reader, std::string& path,
                          TMacroBlock*& current, TLoadParameters& params, bool replaceRoot,
                          TStubSystems& stubs) {
  TLoadContextScope context(CurrentLoadContext());
  // The record's "bitmaps" section names the images of its blocks alone.
  TBitmapIdSets bitmapIds;
  const TBitmapIdSetsInUse idsInUse(params.BitmapIds, &bitmapIds);
  if (!current) {
    current = root;
    path.clear();
  }
  std::string pendingName;
  std::vector<TBlock*> blocks;
  bool ok = true;
  while (ok && reader.NextLine(true)) {
    // Each record line is read under the stream's own code, whatever a
    // model called for the line before left.
    const TLoadContextScope line(kTransferStreamTextContext);
    const char* cursor = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadValueView(cursor));
    int32_t kind = 0;
    if (word == "parent") {
      if (replaceRoot) continue;
      const std::string wanted = UnescapeTextValue(std::string(reader.ReadValueView(cursor)));
      if (wanted == path) continue;
      if (wanted.empty()) {
        current = root;
        path.clear();
        continue;
      }
      TMacroBlock* found = root->FindOrCreateSubsystemPath(wanted, &stubs);
      if (found) {
        current = found;
        path = wanted;
      } else {
        current = root;
        path.clear();
      }
    } else if (word == "name") {
      if (replaceRoot)
        pendingName.clear();
      else
        pendingName = UnescapeTextValue(std::string(reader.ReadValueView(cursor)));
    } else if (word == "types") {
      ok = params.Structs && ReadStructTypesText(*params.Structs, reader);
    } else if (word == "bitmaps") {
      ok = LoadBitmapsText(reader, "bitmaps", &bitmapIds);
    } else if (word == "system") {
      TMacroBlock* subsystem = nullptr;
      if (replaceRoot) {
        subsystem = root;
        current = root;
        path.clear();
      } else if (TStubSystem* stub = stubs.FindByName(pendingName)) {
        subsystem = stub->Subsystem;
        delete stub;  // takes itself out of the list
      } else {
        subsystem = new TMacroBlock(current, "", false);
      }
      ok = ReadBlockText(*subsystem, reader, cursor, params);
      if (TBlockPictureHooks* hooks = BlockPictureHooks())
        if (subsystem->Picture) hooks->BindPictureVariables(subsystem->Picture, subsystem);
      subsystem->SetNoticesEnabled(false);
      blocks.push_back(subsystem);
      pendingName.clear();
    } else if (word == "dllblock") {
      kind = bkModel;
    } else if (word == "input") {
      kind = bkInput;
    } else if (word == "output") {
      kind = bkOutput;
    } else if (word == "port") {
      kind = bkBusPort;
    } else if (word == "conn" || word == "bus") {
      ok = ReadConnectionText(*current, reader, word == "bus", params);
      pendingName.clear();
    } else {
      ok = false;
    }
    if (kind != 0) {
      TBlock* block = CreateBlockOfKind(kind, current, nullptr, false, true);
      if (!block) {
        ok = false;
        break;
      }
      ok = ReadBlockText(*block, reader, cursor, params);
      if (TBlockPictureHooks* hooks = BlockPictureHooks())
        if (block->Picture) hooks->BindPictureVariables(block->Picture, block);
      blocks.push_back(block);
      pendingName.clear();
    }
  }
  return ok;
}

bool ReadSchemeStream(TMacroBlock* root, TBaseIO* stream) {
  if (!root) {
    TransferLog(QStringLiteral(u"Не создана корневая подсистема"));
    return false;
  }
  if (!stream) return false;
  TTransferNoticesOff noticesOff(root);
  TStubSystems stubs;
  TStructHolder recordTypes;
  TStreamTypes streamTypes;
  TLoadParameters params;
  params.Structs = &recordTypes;
  params.KeepIds = true;
  params.UniqueNames = false;
  std::string path;
  TMacroBlock* current = nullptr;
  std::string text;
  for (;;) {
    uint8_t code = 0;
    if (!IOReadByte(stream, code)) {
      TransferLog(QStringLiteral(u"Неожиданный конец данных"));
      return false;
    }
    switch (code) {
      case tsEnd:
        root->CompileAllLinksDeep(true);
        return true;
      case tsStyles:
      case tsTypes: {
        if (!ReadTransferPayload(stream, text)) return false;
        if (text.empty()) break;
        bool ok = false;
        if (code == tsTypes) {
          ok = streamTypes.ReadRecord(text);
        } else {
          TLineStyleHolder styles;
          ok = ReadTransferSection(text, "styles", [&](TTextFileStack& r) {
            return ReadLineStylesText(styles, r, &SchemeStructTypes);
          });
          if (ok) SchemeLineStyles().AddMissing(styles);
        }
        if (!ok) return false;
        break;
      }
      case tsModelBlock:
      case tsSubsystem:
      case tsInputBlock:
      case tsOutputBlock:
      case tsBusPortBlock:
      case tsRoot:
      case tsConnection:
      case tsBus: {
        uint32_t id = 0;
        uint32_t parentId = 0;
        if (!IOReadDWord(stream, id) || !IOReadDWord(stream, parentId) ||
            !ReadTransferPayload(stream, text)) {
          TransferLog(QStringLiteral(u"Неожиданный конец данных"));
          return false;
        }
        if (text.empty()) break;
        recordTypes.Clear();
        std::string logged = text;
        TTextFileStack reader;
        reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QString(), false);
        if (!ReadStreamRecordText(root, reader, path, current, params, code == tsRoot, stubs)) {
          TransferLog(QStringLiteral(u"Блок или связь не загружены"));
          TransferLog(QString::fromStdString(logged));
          return false;
        }
        break;
      }
      case tsHeader: {
        int32_t version = -1;
        if (!IOReadInt(stream, version) || version != 0) return false;
        break;
      }
      default:
        break;  // an unknown code carries nothing
    }
  }
}

bool SaveSchemeStreamToFile(TMacroBlock* root, const QString& fileName, bool typesAndStyles,
                            int32_t* written) {
  if (written) *written = 0;
  if (!root) return false;
  TFileIO file(fileName, TFileIO::ModeCreate);
  if (!file.IsOpen()) return false;
  const bool ok = WriteSchemeStream(root, &file, typesAndStyles);
  const int32_t count = file.GetPosition();
  if (!ok) {
    file.Close();
    return false;
  }
  if (!file.Commit()) return false;
  if (written) *written = count;
  return true;
}

bool LoadSchemeStreamFromFile(TMacroBlock* root, const QString& fileName) {
  if (!PathLeadsToEntry(fileName)) return false;
  TFileIO file(fileName, TFileIO::ModeRead, true);
  if (!file.IsOpen()) return false;
  const bool ok = ReadSchemeStream(root, &file);
  file.Close();
  MainFormServices()->UpdateCaption(nullptr, nullptr);
  return ok;
}

int32_t TransferRequestBlockSize(const QString& request, QString* name) {
  const QStringList lines = request.split(QLatin1Char('\n'));
  if (name) *name = lines.isEmpty() ? QString() : lines[0].trimmed();
  int32_t first = 1024;
  int32_t second = 1048576;
  bool ok = false;
  if (lines.size() > 1) {
    const int32_t value = TransferNumber(lines[1], &ok);
    if (ok) first = second = value;
  }
  if (lines.size() > 2) {
    const int32_t value = TransferNumber(lines[2], &ok);
    if (ok) second = value;
  }
  const int32_t mean = static_cast<int32_t>((static_cast<int64_t>(first) + second) / 2);
  return std::clamp(mean, int32_t{5}, kTransferBlockSizeMax);
}

void CloseTransferArea() {
  if (KeptTransferArea()) {
    CloseSharedMemory(KeptTransferArea());
    KeptTransferArea() = nullptr;
  }
}

bool SaveSchemeStreamToSharedMem(TMacroBlock* root, QString& request, bool typesAndStyles,
                                 int32_t* size) {
  if (size) *size = 0;
  CloseTransferArea();
  if (!root) return false;
  QString name;
  TLocalMemSeqBufIO buffer;
  buffer.SetBlockSize(TransferRequestBlockSize(request, &name));
  if (!WriteSchemeStream(root, &buffer, typesAndStyles)) {
    TransferLog(QStringLiteral("Scheme save error"));
    return false;
  }
  const int32_t length = buffer.GetPosition();
  if (length <= 0) {
    TransferLog(QStringLiteral("Nothing saved"));
    return false;
  }
  TSharedMemoryHandle* handle = nullptr;
  void* view = nullptr;
  if (!CreateSharedArea(name, static_cast<uint32_t>(length), &handle, &view)) {
    TransferLog(QStringLiteral("Shared memory creation error"));
    return false;
  }
  if (!buffer.CopyData(view, length)) {
    TransferLog(QStringLiteral("Wrong number of bytes copied"));
    UnmapSharedMemory(view);
    CloseSharedMemory(handle);
    return false;
  }
  UnmapSharedMemory(view);
  KeptTransferArea() = handle;
  request = name;
  if (size) *size = length;
  return true;
}

bool SaveSchemeStreamToSharedMemExact(TMacroBlock* root, QString& request, bool typesAndStyles,
                                      int32_t* size) {
  if (size) *size = 0;
  CloseTransferArea();
  if (!root) return false;
  QString name = request.split(QLatin1Char('\n')).value(0).trimmed();
  TLocalMemIO measure;
  measure.CreateAdaptive(1024, 1024, 20000000);
  if (!WriteSchemeStream(root, &measure, typesAndStyles)) {
    TransferLog(QStringLiteral("Save error"));
    return false;
  }
  const int32_t length = measure.GetPosition();
  TransferLog(QStringLiteral("Memory size calculated: %1").arg(length));
  if (length <= 0) return false;
  TSharedMemoryHandle* handle = nullptr;
  void* view = nullptr;
  if (!CreateSharedArea(name, static_cast<uint32_t>(length), &handle, &view)) {
    TransferLog(QStringLiteral("Shared memory creation error"));
    return false;
  }
  TLocalMemIO target;
  target.Attach(view, length);
  const bool ok = WriteSchemeStream(root, &target, typesAndStyles) && target.GetPosition() == length;
  UnmapSharedMemory(view);
  if (!ok) {
    CloseSharedMemory(handle);
    return false;
  }
  KeptTransferArea() = handle;
  request = name;
  if (size) *size = length;
  return true;
}

namespace {

// Opens and maps the area a stream is loaded from; false (and the line in
// the log) when it cannot be opened with that size.
bool OpenStreamArea(const QString& name, uint32_t size, TSharedMemoryHandle** handle,
                    void** view) {
  if (size == 0 || size > 0x7FFFFFFFu) return false;
  if (OpenSharedArea(name, size, handle, view)) return true;
  TransferLog(QStringLiteral(u"Разделяемая область не открывается"));
  return false;
}

}  // namespace

bool SchemeStreamAreaOpens(const QString& name, uint32_t size) {
  TSharedMemoryHandle* handle = nullptr;
  void* view = nullptr;
  if (!OpenStreamArea(name, size, &handle, &view)) return false;
  UnmapSharedMemory(view);
  CloseSharedMemory(handle);
  return true;
}

bool LoadSchemeStreamFromSharedMem(TMacroBlock* root, const QString& name, uint32_t size) {
  TSharedMemoryHandle* handle = nullptr;
  void* view = nullptr;
  if (!OpenStreamArea(name, size, &handle, &view)) return false;
  bool ok = false;
  {
    TLocalMemIOProgress input;
    input.Attach(view, static_cast<int32_t>(size));
    ok = ReadSchemeStream(root, &input);
  }
  UnmapSharedMemory(view);
  CloseSharedMemory(handle);
  return ok;
}
