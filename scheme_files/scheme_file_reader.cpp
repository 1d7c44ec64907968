#include "scheme_files/block_text.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/scheme_file_reader.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/installed_slot.h"
#include "scheme_files/scheme_class_tail.h"
#include "foundation/block_creation.h"
#include "foundation/file_io.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "foundation/shell_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_words.h"
#include "foundation/utf8_line_check.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "platform/file_system.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block.h"
#include "scheme/binary_read_records.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/connection.h"
#include "scheme/file_signature.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_nesting.h"
#include "scheme/picture_hooks.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme_files/additional_section.h"
#include "scheme_files/connection_text_format.h"
#include "scheme_files/file_load_reasons.h"
#include "scheme_files/kept_section_text.h"
#include "scheme_files/scheme_class_section.h"
#include "scheme_files/scheme_file_parts.h"
#include "scheme_files/scheme_languages.h"
#include "scheme_files/workspace_state.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"

namespace {

constexpr int32_t kSignatureLength = kFileSignatureLength;
const unsigned char kByteOrderMark[3] = {0xEF, 0xBB, 0xBF};

TInstalledSlot<TAdditionalLoadQuestion> gAdditionalQuestion;

void ShowFileMessage(const TFileLoadParameters& params, const char* key,
                     const char16_t* defaultText) {
  if (!params.ShowMessages) return;
  const std::string name = UStrToUtf8(params.FileName);
  const char* placeholders[] = {"%s", name.c_str(), nullptr};
  MessageByKey(16, key, defaultText, placeholders);
}

// A failed load's reason: a load error of the parameters, and the file's
// message box followed by the reason.
void ReportFileFailure(TFileLoadParameters& params, const char* key, const char16_t* defaultText,
                       const std::string& reason) {
  params.Errors += Utf8ToUStr(reason);
  params.ErrorLines.push_back(0);
  if (!params.ShowMessages) return;
  const std::string name = UStrToUtf8(params.FileName);
  std::string detail = reason;
  // The box names the file already; the reason follows without it.
  if (detail.rfind(name + ": ", 0) == 0) detail.erase(0, name.size() + 2);
  const std::string shown = name + "\n" + detail;
  const char* placeholders[] = {"%s", shown.c_str(), nullptr};
  MessageByKey(16, key, defaultText, placeholders);
}

// The load errors of a text read go to the parameters (and to the
// error-list window when asked).
void TakeLoadErrors(TTextFileStack& reader, TFileLoadParameters& params, bool show) {
  if (const QStringList* list = reader.ErrorList()) {
    params.Errors += *list;
    params.ErrorLines.insert(params.ErrorLines.end(), reader.ErrorLineNumbers().begin(),
                             reader.ErrorLineNumbers().end());
  }
  if (show) reader.ShowErrors();
}

// The line number a text editor gives the first line of the source that is
// not UTF-8 (0: not found again): the reader takes a run of line breaks as
// one, so its own count misses the empty lines. A stream that can go back
// is read again from its start, a buffer as it is.
int32_t SourceNonUtf8Line(TBaseIO* stream, const char* data, int32_t length) {
  TUtf8LineCheck check;
  if (!stream) {
    if (data && length > 0) check.Feed(data, static_cast<size_t>(length));
    return check.Finish();
  }
  if (stream->GetSize() < 0) return 0;
  const int32_t position = stream->GetPosition();
  stream->Seek(0);
  char piece[1 << 14];
  for (;;) {
    const int32_t got = stream->ReadPartial(piece, sizeof piece);
    if (got <= 0) break;
    check.Feed(piece, static_cast<size_t>(got));
  }
  stream->Seek(position);
  return check.Finish();
}

// A text declared UTF-8 whose bytes are not: one load error at the first
// such line, and the parameters remember that line.
void ReportNonUtf8SchemeText(TTextFileStack& reader, TFileLoadParameters& params,
                             TBaseIO* stream, const char* data = nullptr, int32_t length = 0) {
  int32_t line = reader.FirstNonUtf8Line();
  if (line <= 0) return;
  if (const int32_t own = SourceNonUtf8Line(stream, data, length); own > 0) line = own;
  params.NonUtf8Line = line;
  const std::string name = UStrToUtf8(params.FileName);
  const std::string number = std::to_string(line);
  const char* list[] = {"%NAME", name.c_str(), "%LINE", number.c_str(), nullptr};
  reader.ErrorFVAtLine(line, "TextNotUtf8",
                       u"%NAME, строка %LINE: текст не в кодировке UTF-8; нечитаемые символы "
                       u"заменены, и сохранение поверх файла их потеряет",
                       list);
}

// The file scope of one load: the pool's ids, id sets, the global data
// directory and the connection styles.
class TFileLoadScope {
 public:
  explicit TFileLoadScope(TFileLoadParameters& params) {
    if (params.Structs) params.Structs->Clear();
    if (params.LineStyles) params.LineStyles->Clear();
    BitmapPool().ClearWriteCounts();
    GlobalDataDirectory.Clear();
    InstallConnectionKinds();
    SetConnectionTextStyles(params.LineStyles);
    params.KeepIds = params.WholeScheme;
    // A whole scheme brings its own languages (or none): the previous
    // scheme's list must not reach the next save.
    if (params.WholeScheme) SchemeLanguages().Clear();
    keptBefore_ = KeptSchemeSections().Keeping;
    KeptSchemeSections().Keeping = params.WholeScheme;
    if (params.WholeScheme) {
      KeptSchemeSections().Additional.Clear();
    }
    if (params.BaseFolder.empty() && !params.FileName.isEmpty())
      params.BaseFolder = UStrToUtf8(QFileInfo(params.FileName).absolutePath());
  }
  ~TFileLoadScope() {
    SetConnectionTextStyles(nullptr);
    KeptSchemeSections().Keeping = keptBefore_;
  }

  TFileLoadScope(const TFileLoadScope&) = delete;
  TFileLoadScope& operator=(const TFileLoadScope&) = delete;

 private:
  TBitmapIdScope ids_;
  bool keptBefore_ = false;
};

TMacroBlock* NewRoot(TMacroBlock* parent, TBlock** rootOut) {
  TBlock* block = CreateBlockOfKind(bkSubsystem, parent, "", false, true);
  auto* root = dynamic_cast<TMacroBlock*>(block);
  if (root == nullptr) {
    delete block;
    return nullptr;
  }
  // A load is one bulk change: the children's notices wait until the
  // links are compiled (each rename notice walks the whole subsystem).
  root->NoticesEnabled = false;
  if (rootOut) *rootOut = root;
  return root;
}

// Gives the root its notices back however the read ends.
struct TRootNoticesBack {
  TMacroBlock* Root;
  ~TRootNoticesBack() {
    if (Root) Root->NoticesEnabled = true;
  }
};

// Every subsystem, inner ones first, checks the ends of its connections
// against its content; what cannot be bound goes to the load errors.
void CheckLoadedConnections(TMacroBlock* subsystem, TTextFileStack& reader) {
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem)
      CheckLoadedConnections(static_cast<TMacroBlock*>(child), reader);
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) c->CheckPoints(&reader);
}

// `reader` (a text load) gets the connection ends that name no block.
void CompileLoadedLinks(TMacroBlock* root, const TFileLoadParameters& params,
                        TTextFileStack* reader = nullptr) {
  if (root == nullptr) return;
  if (params.CompileLinks) {
    root->CompileAllLinksDeep();
    root->BuildBusLinksTree();
    if (reader) CheckLoadedConnections(root, *reader);
  }
  if (!root->Parent) root->LearnObjectIdRange();
  root->NoticesEnabled = true;
}

// The record of the file where the binary readers stopped, outside the
// block tree (the tree's readers note their own).
void NoteBinaryFailure(TFileLoadParameters& params, const std::string& record) {
  params.FailedRecord.FileRecord = record;
}

// The record a failed binary load stopped at.
std::string BinaryFailureRecord(const TFileLoadParameters& params) {
  if (!params.FailedRecord.FileRecord.empty()) return params.FailedRecord.FileRecord;
  std::string record = FailedBinaryRecordText(params);
  return record.empty() ? BinaryBodyRecord() : record;
}

// An input over a file descriptor that waits for all requested bytes (a
// pipe delivers them in pieces).
class TDescriptorInput : public TBaseIO {
 public:
  TDescriptorInput(int fd, int64_t limit) : fd_(fd), limit_(limit) {}
  bool Write(const void*, int32_t) override { return false; }
  bool Read(void* buffer, int32_t count) override { return ReadPartial(buffer, count) == count; }
  int32_t ReadPartial(void* buffer, int32_t count) override {
    int32_t got = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (got < count && read_ < limit_) {
      const int64_t want = std::min<int64_t>(count - got, limit_ - read_);
      const long n = ReadOnce(fd_, bytes + got, static_cast<size_t>(want));
      if (n <= 0) break;
      got += static_cast<int32_t>(n);
      read_ += n;
    }
    return got;
  }
  int32_t GetPosition() override { return static_cast<int32_t>(read_); }
  int32_t GetSize() override { return -1; }
  void Seek(int32_t) override {}
  void Close() override {}
  int64_t Consumed() const { return read_; }

 private:
  int fd_;
  int64_t limit_;
  int64_t read_ = 0;
};

// The load error of a read that ran out of memory (what was read so far
// stays, incomplete).
std::string OutOfMemoryLoadText(const QString& fileName) {
  const std::string name = UStrToUtf8(fileName);
  return ReplacePlaceholdersUtf8(
      MessageServices()
          ->Text("LoadErrors", "LoadOutOfMemory", 0,
                 u"%NAME: не хватило памяти, файл прочитан не полностью")
          .c_str(),
      "%NAME", name.c_str());
}

// A section whose "end" never came: the text was cut.
void ReportUnfinishedSection(TTextFileStack& reader, const std::string& section) {
  reader.ErrorF("UnexpectedTextEnd", u"%PREFIX: неожиданный конец текста", "%PREFIX",
                section.c_str());
}

// A types section behind the objects: the variables of a type it defines
// were read while the type was unknown, and held it empty, or while an
// earlier section's definition held; they take the section's fields now,
// so that the section and the variables write back what reads the same.
void GiveObjectsLateTypes(TMacroBlock* root, const TStructHolder& types,
                          const std::vector<std::string>& defined, TTextFileStack& reader) {
  if (root == nullptr) return;
  for (const std::string& name : defined)
    if (TStructVar* type = types.FindByName(name)) root->StructTypeChanged(name, type, &reader, nullptr);
}

bool ReadTextSections(TTextFileStack& reader, TMacroBlock* root, TFileLoadParameters& params,
                      void*& pictures) {
  TSchemeFileParts& parts = SchemeFileParts();
  // A further "types" section adds to the first (the variables read in
  // between already use its types) and redefines those it gives again.
  TStructHolder scratchTypes;
  // A caller that keeps no styles still gets the file's for its
  // connections, which may name them.
  TLineStyleHolder scratchStyles;
  struct TScratchStylesRelease {
    TFileLoadParameters& Params;
    ~TScratchStylesRelease() { SetConnectionTextStyles(Params.LineStyles); }
  } releaseScratchStyles{params};
  bool typesRead = false;
  // The objects read so far, whose class lists a later "classes" section
  // takes over.
  bool systemRead = false;
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadValueView(cursor));
    bool ok = true;
    if (word == "types") {
      TStructHolder& types = params.Structs ? *params.Structs : scratchTypes;
      std::vector<std::string> defined;
      ok = types.LoadText(reader, typesRead, &defined);
      typesRead = true;
      if (systemRead) GiveObjectsLateTypes(root, types, defined, reader);
    } else if (word == "version" || word == "ver") {
      continue;
    } else if (word == "transid") {
      if (params.WholeScheme) ok = parts.LoadTransId(cursor ? cursor : "");
    } else if (word == "languages") {
      if (params.WholeScheme) ok = parts.LoadLanguages(reader);
      else SkipTextBlock(reader, true);
    } else if (word == "pictures") {
      if (pictures) parts.FreePictureList(pictures);
      pictures = nullptr;
      ok = parts.LoadPictures(reader, pictures);
      params.Pictures = pictures;
    } else if (word == "styles") {
      if (params.LineStyles) {
        ok = params.LineStyles->LoadText(reader, params.Structs);
      } else {
        ok = scratchStyles.LoadText(reader, params.Structs);
        SetConnectionTextStyles(&scratchStyles);
      }
    } else if (word == "classes") {
      ok = ReadSchemeClassSection(reader, params, systemRead ? root : nullptr);
    } else if (word == "classfilters") {
      ok = parts.LoadClassFilters(reader, params.WholeScheme);
    } else if (word == "global") {
      ok = GlobalDataDirectory.ReadText(&reader);
    } else if (word == "schemeglobal") {
      ok = parts.LoadSchemeGlobals(reader, params.WholeScheme);
    } else if (word == "system" && root != nullptr) {
      systemRead = true;
      ok = ReadBlockText(*root, reader, cursor, params);
    } else if (word == "additional") {
      TWorkspaceHost* host = WorkspaceHost();
      if (params.LoadAdditional && host) ok = LoadAdditionalSection(*host, reader);
      // Without windows nobody applies it: kept for the next save.
      else if (!host && KeptSchemeSections().Keeping) ok = KeptSchemeSections().Additional.Read(reader);
      else SkipTextBlock(reader, true);
    } else if (word == "bitmaps") {
      ok = BitmapPool().LoadBitmapsText(reader, "bitmaps");
    } else {
      reader.SyntaxError();
      continue;
    }
    if (!ok) {
      ReportUnfinishedSection(reader, word);
      return false;
    }
  }
  return true;
}

}  // namespace

TFileLoadParameters::TFileLoadParameters() {
  CompileLinks = true;
  OpenWindows = true;
  ReportRenames = true;
}

TAdditionalLoadQuestion InstallAdditionalLoadQuestion(TAdditionalLoadQuestion question) {
  return gAdditionalQuestion.Install(question);
}

bool LoadSchemeText(bool ansi, TBaseIO* stream, TMacroBlock* root, TFileLoadParameters& params,
                    char* data, int32_t length) {
  TRootNoticesBack noticesBack{root};
  BitmapPool().ClearIds();
  GlobalDataDirectory.Clear();
  TTextFileStack reader;
  if (stream) reader.OpenStream(stream, params.FileName, ansi);
  else reader.OpenBuffer(data, length, params.FileName, ansi);
  void* pictures = nullptr;
  try {
    ReadTextSections(reader, root, params, pictures);
  } catch (const std::bad_alloc&) {
    params.Failed = true;
    reader.AddError(OutOfMemoryLoadText(params.FileName));
  }
  params.Pictures = nullptr;
  if (pictures) SchemeFileParts().FreePictureList(pictures);
  CompileLoadedLinks(root, params, &reader);
  ReportNonUtf8SchemeText(reader, params, stream, data, length);
  const bool clean = !reader.HasErrors();
  TakeLoadErrors(reader, params, params.ShowMessages);
  return clean;
}

bool LoadSchemeBin(TBaseIO* stream, TMacroBlock* root, TFileLoadParameters& params) {
  TRootNoticesBack noticesBack{root};
  params.FailedRecord.Clear();
  int32_t version = 0;
  if (!IOReadInt(stream, version)) {
    NoteBinaryFailure(params, BinaryVersionRecord());
    return false;
  }
  if (!LoadBinBody(*root, stream, params)) return false;
  TStructHolder scratchTypes;
  bool additional = false;
  if (!(params.Structs ? params.Structs : &scratchTypes)->LoadBin(stream) ||
      !IOReadBool(stream, additional)) {
    NoteBinaryFailure(params, BinaryTypesRecord());
    return false;
  }
  if (additional) {
    TLineStyleHolder scratchStyles;
    if (!(params.LineStyles ? params.LineStyles : &scratchStyles)->LoadBin(stream)) {
      NoteBinaryFailure(params, BinaryStylesRecord());
      return false;
    }
    const bool apply = params.LoadAdditional && (gAdditionalQuestion == nullptr || gAdditionalQuestion());
    // A declined tail is still read past, so that the global data behind
    // it is found.
    if (!LoadAdditionalBin(WorkspaceHost(), stream, apply)) {
      if (apply) NoteBinaryFailure(params, BinaryAdditionalRecord());
      return !apply;
    }
  }
  // The global data directory follows; files without it end here.
  if (IOBytesLeft(stream) != 0 && !GlobalDataDirectory.Load(stream)) {
    NoteBinaryFailure(params, BinaryGlobalDataRecord());
    return false;
  }
  // Then the scheme global parameters, when the scheme has any.
  if (IOBytesLeft(stream) != 0 &&
      !SchemeFileParts().LoadSchemeGlobalsBin(stream, params.WholeScheme)) {
    NoteBinaryFailure(params, BinarySchemeGlobalsRecord());
    return false;
  }
  // Then the classes, class filters and filter states; older files end
  // before them.
  if (IOBytesLeft(stream) != 0 && !LoadSchemeClassTail(stream, root, params.WholeScheme, params.Classes)) {
    NoteBinaryFailure(params, BinaryClassTailRecord());
    return false;
  }
  CompileLoadedLinks(root, params);
  return true;
}

TBlock* LoadBlockBin(TMacroBlock* parent, TBaseIO* stream, TFileLoadParameters& params) {
  params.FailedRecord.Clear();
  int32_t version = 0;
  int32_t kind = 0;
  if (!IOReadInt(stream, version) || !IOReadInt(stream, kind)) {
    NoteBinaryFailure(params, BinaryVersionRecord());
    return nullptr;
  }
  // A block file holds a single block of a kind the block-file command
  // writes; other kinds (a subsystem among them) are refused.
  TBlock* block = kind < bkSubsystem + 1 || kind > 4
                      ? nullptr
                      : CreateBlockOfKind(kind, parent, nullptr, false, true);
  if (block == nullptr) {
    NoteBinaryFailure(params, BinaryBlockFileKindRecord(kind));
    return nullptr;
  }
  const std::string nameBefore = block->NameUtf8();
  if (!LoadBinBody(*block, stream, params)) {
    NoteFailedBinaryChild(params, 0, block, nameBefore);
    delete block;
    return nullptr;
  }
  TStructHolder scratchTypes;
  if (!(params.Structs ? params.Structs : &scratchTypes)->LoadBin(stream)) {
    NoteBinaryFailure(params, BinaryTypesRecord());
    delete block;
    return nullptr;
  }
  return block;
}

TBlock* LoadBlockText(bool ansi, TMacroBlock* parent, TBaseIO* stream,
                      TFileLoadParameters& params) {
  BitmapPool().ClearIds();
  GlobalDataDirectory.Clear();
  TTextFileStack reader;
  reader.OpenStream(stream, params.FileName, ansi);
  TSchemeFileParts& parts = SchemeFileParts();
  TBlock* block = nullptr;
  TStructHolder scratchTypes;
  bool typesRead = false;
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadValueView(cursor));
    bool ok = true;
    int32_t kind = 0;
    if (word == "types") {
      ok = (params.Structs ? params.Structs : &scratchTypes)->LoadText(reader, typesRead);
      typesRead = true;
    } else if (word == "version" || word == "ver") {
      continue;
    } else if (word == "bitmaps") {
      ok = BitmapPool().LoadBitmapsText(reader, "bitmaps");
    } else if (word == "classes") {
      ok = ReadSchemeClassSection(reader, params);
    } else if (word == "classfilters") {
      ok = parts.LoadClassFilters(reader, params.WholeScheme);
    } else if (word == "global") {
      ok = GlobalDataDirectory.ReadText(&reader);
    } else if (word == "schemeglobal") {
      ok = parts.LoadSchemeGlobals(reader, false);
    } else if (word == "dllblock") {
      kind = 2;
    } else if (word == "input") {
      kind = 3;
    } else if (word == "output") {
      kind = 4;
    } else {
      reader.SyntaxError();
      continue;
    }
    if (kind != 0) {
      // The last block section wins.
      delete block;
      block = CreateBlockOfKind(kind, parent, nullptr, false, true);
      if (block == nullptr) break;
      ok = ReadBlockText(*block, reader, cursor, params);
      if (TBlockPictureHooks* hooks = BlockPictureHooks())
        if (block->Picture) hooks->BindPictureVariables(block->Picture, block);
    }
    if (!ok) {
      ReportUnfinishedSection(reader, word);
      break;
    }
  }
  ReportNonUtf8SchemeText(reader, params, stream);
  TakeLoadErrors(reader, params, true);
  return block;
}

TBlock* LoadSchemeStream(TMacroBlock* parent, TBaseIO* stream, TFileLoadParameters& params,
                         std::string* signature, TBlock** rootOut) {
  TFileLoadScope scope(params);
  MainFormServices()->UpdateCaption(UnicodeStrToUtf8(GeneralWord(gwLoading)).c_str(), nullptr);
  TBlock* result = nullptr;
  bool readFailure = false;
  bool badFormat = false;
  bool outOfMemory = false;
  bool binary = false;
  std::string head;
  try {
    std::string sig;
    bool bom = false;
    if (stream == nullptr) {
      readFailure = true;
    } else if (!ReadFileSignature(stream, sig, bom, &head)) {
      badFormat = true;
    } else {
      if (signature) *signature = sig;
      binary = sig == "EXPSYSBN2" || sig == "EXPBLKBN2";
      if (sig == "EXPSYSBN2") {
        TMacroBlock* root = NewRoot(parent, rootOut);
        result = root;
        readFailure = root == nullptr || !LoadSchemeBin(stream, root, params);
      } else if (sig == "EXPSYSTXT" || sig == "EXPSYSUT8") {
        TMacroBlock* root = NewRoot(parent, rootOut);
        result = root;
        if (root == nullptr) readFailure = true;
        else LoadSchemeText(sig == "EXPSYSTXT" && !bom, stream, root, params);
      } else if (sig == "EXPBLKBN2") {
        result = LoadBlockBin(parent, stream, params);
        readFailure = result == nullptr;
      } else if (sig == "EXPBLKTXT" || sig == "EXPBLKUT8") {
        result = LoadBlockText(sig == "EXPBLKTXT" && !bom, parent, stream, params);
        readFailure = result == nullptr;
      } else {
        badFormat = true;
      }
    }
  } catch (const std::bad_alloc&) {
    readFailure = true;
    outOfMemory = true;
  } catch (...) {
    readFailure = true;
  }
  MainFormServices()->UpdateCaption(nullptr, nullptr);
  if (badFormat) {
    params.Failed = true;
    ReportFileFailure(params, "FileBadFormatMsg", u"Неверный формат файла:\n%s",
                      UnrecognisedFileReason(params.FileName, head));
    return nullptr;
  }
  if (readFailure) {
    params.Failed = true;
    // The binary readers keep no error list: what stopped them becomes the
    // load error (the text reader has reported its own already).
    std::string reason;
    if (outOfMemory)
      reason = OutOfMemoryLoadText(params.FileName);
    else if (binary && params.NestingRefused)
      reason = SubsystemNestingText(UStrToUtf8(params.FileName));
    if (!reason.empty()) {
      params.Errors += Utf8ToUStr(reason);
      params.ErrorLines.push_back(0);
      if (params.ShowMessages) MessageServices()->ShowText(Utf8ToUStr(reason), nullptr, 16);
    } else if (stream == nullptr) {
      ReportFileFailure(params, "FileReadErrorMsg", u"Ошибка чтения файла:\n%s",
                        FileOpenFailureReason(params.FileName));
    } else if (binary) {
      ReportFileFailure(params, "FileReadErrorMsg", u"Ошибка чтения файла:\n%s",
                        BinaryRecordFailure(params.FileName, BinaryFailureRecord(params), stream));
    } else {
      ShowFileMessage(params, "FileReadErrorMsg", u"Ошибка чтения файла:\n%s");
    }
  }
  if (result) result->Id = 0;
  return result;
}

TBlock* LoadSchemeFile(TMacroBlock* parent, TFileLoadParameters& params, std::string* signature,
                       TBlock** rootOut) {
  TFileIO file(params.FileName, TFileIO::ModeRead, true);
  return LoadSchemeStream(parent, file.IsOpen() ? &file : nullptr, params, signature, rootOut);
}

namespace {

// A text scheme from memory or a pipe that could not be read: the load
// error names the source and says why (its first bytes, or the memory);
// with messages on, the general read error box shows, the reason below it.
void ReportTextSourceFailure(TFileLoadParameters& params, const std::string& head,
                             bool outOfMemory) {
  params.Failed = true;
  const QString name = params.FileName.isEmpty() ? QStringLiteral("(text)") : params.FileName;
  const std::string reason = outOfMemory ? OutOfMemoryLoadText(name) : SchemeTextOnlyReason(name, head);
  params.Errors += Utf8ToUStr(reason);
  params.ErrorLines.push_back(0);
  if (!params.ShowMessages) return;
  const std::string shown = "\n" + reason;
  const char* placeholders[] = {"%REASON", shown.c_str(), nullptr};
  MessageByKey(16, "GeneralReadErrorMsg", u"Ошибка чтения%REASON", placeholders);
}

}  // namespace

TBlock* LoadSchemeTextFromMem(TMacroBlock* parent, const char* data, int32_t length,
                              TFileLoadParameters& params, std::string* signature,
                              TBlock** rootOut) {
  TFileLoadScope scope(params);
  TBlock* result = nullptr;
  bool failed = true;
  bool outOfMemory = false;
  const std::string head(data ? data : "", data && length > 0 ? size_t(std::min(length, kSignatureLength + 3)) : 0);
  try {
    bool bom = false;
    if (data != nullptr && length >= kSignatureLength) {
      if (std::memcmp(data, kByteOrderMark, 3) == 0) {
        bom = true;
        data += 3;
        length -= 3;
      }
      if (length >= kSignatureLength) {
        const std::string sig(data, kSignatureLength);
        if (signature) *signature = sig;
        if (sig == "EXPSYSTXT" || sig == "EXPSYSUT8") {
          TMacroBlock* root = NewRoot(parent, rootOut);
          if (root) {
            // The reader works in place: a copy keeps the caller's bytes.
            std::string body(data + kSignatureLength, size_t(length - kSignatureLength));
            LoadSchemeText(sig == "EXPSYSTXT" && !bom, nullptr, root, params, body.data(),
                           static_cast<int32_t>(body.size()));
            result = root;
            failed = false;
          }
        }
      }
    }
  } catch (const std::bad_alloc&) {
    failed = true;
    outOfMemory = true;
  } catch (...) {
    failed = true;
  }
  if (failed) {
    ReportTextSourceFailure(params, head, outOfMemory);
    return result;
  }
  result->Id = 0;
  return result;
}

TBlock* LoadSchemeTextFromHandle(TMacroBlock* parent, int fd, int64_t length,
                                 TFileLoadParameters& params, std::string* signature,
                                 TBlock** rootOut) {
  TFileLoadScope scope(params);
  TDescriptorInput input(fd, length < 0 ? 0 : length);
  TBlock* result = nullptr;
  bool failed = true;
  bool outOfMemory = false;
  std::string head;
  try {
    std::string sig;
    bool bom = false;
    if (ReadFileSignature(&input, sig, bom, &head)) {
      if (signature) *signature = sig;
      if (sig == "EXPSYSTXT" || sig == "EXPSYSUT8") {
        TMacroBlock* root = NewRoot(parent, rootOut);
        if (root) {
          LoadSchemeText(sig == "EXPSYSTXT" && !bom, &input, root, params);
          result = root;
          failed = false;
        }
      }
    }
  } catch (const std::bad_alloc&) {
    failed = true;
    outOfMemory = true;
  } catch (...) {
    failed = true;
  }
  // What the reader left of the announced bytes is drained.
  char sink[1024];
  while (input.Consumed() < length) {
    if (input.ReadPartial(sink, sizeof sink) <= 0) break;
  }
  if (failed) {
    ReportTextSourceFailure(params, head, outOfMemory);
    return result;
  }
  result->Id = 0;
  return result;
}
