/*
 * Loads a scheme or a single block: the signature at the front of the source selects a text or
 * binary reader, which either fills a root made by NewRoot or builds the block itself. Each load
 * first constructs a TFileLoadScope, because the readers work against shared state (the bitmap
 * pool, the global data directory and, for whole schemes, the languages and kept sections) that
 * must be emptied before they start. Exceptions thrown while reading are caught in the entry
 * points and become params.Failed. A failed stream load can still return the root as far as it was
 * filled, so callers must test params.Failed and not just the pointer.
 */
#include "scheme_files/block_text.h"
#include "scheme/subsystem_kind.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_binary_reader.h"
#include "scheme_files/scheme_text_reader.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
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

// Shows the box and records nothing in params.Errors, which is the difference from
// ReportFileFailure.
void ShowFileMessage(const TFileLoadParameters& params, const char* key,
                     const char16_t* defaultText) {
  if (!params.ShowMessages) return;
  const std::string name = UStrToUtf8(params.FileName);
  // The array holds key and replacement pairs closed by a null. It keeps raw pointers, so `name`
  // must stay alive until MessageByKey returns.
  const char* placeholders[] = {"%s", name.c_str(), nullptr};
  MessageByKey(16, key, defaultText, placeholders);
}

// A failed load's reason: a load error of the parameters, and the file's
// message box followed by the reason.
void ReportFileFailure(TFileLoadParameters& params, const char* key, const char16_t* defaultText,
                       const std::string& reason) {
  params.Errors += Utf8ToUStr(reason);
  // ErrorLines runs parallel to Errors, so each added error needs its line number as well; 0 is
  // used because this failure belongs to no line.
  params.ErrorLines.push_back(0);
  if (!params.ShowMessages) return;
  const std::string name = UStrToUtf8(params.FileName);
  std::string detail = reason;
  // The box names the file already; the reason follows without it.
  if (detail.rfind(name + ": ", 0) == 0) detail.erase(0, name.size() + 2);
  // With the name "m.x" and the reason "m.x: too short", the box shows "m.x" and below it "too
  // short", while params.Errors keeps the full reason.
  const std::string shown = name + "\n" + detail;
  const char* placeholders[] = {"%s", shown.c_str(), nullptr};
  MessageByKey(16, key, defaultText, placeholders);
}

// The file scope of one load: the pool's ids, id sets, the global data
// directory and the sections kept for the next save.
class TFileLoadScope {
 public:
  // The resets run before the signature is looked at, so the caller's structure types and line
  // styles are emptied even when the source turns out to be unreadable.
  explicit TFileLoadScope(TFileLoadParameters& params) {
    if (params.Structs) params.Structs->Clear();
    if (params.LineStyles) params.LineStyles->Clear();
    BitmapPool().ClearWriteCounts();
    GlobalDataDirectory.Clear();
    // Overwrites whatever the caller had put in KeepIds; WholeScheme alone decides.
    params.KeepIds = params.WholeScheme;
    // A whole scheme brings its own languages (or none): the previous
    // scheme's list must not reach the next save.
    if (params.WholeScheme) SchemeLanguages().Clear();
    if (params.WholeScheme) KeptSchemeSections().Additional.Clear();
    // A base folder set by the caller wins. Otherwise "/a/b/c.x" gives "/a/b", and a source
    // without a file name leaves the folder empty.
    if (params.BaseFolder.empty() && !params.FileName.isEmpty())
      params.BaseFolder = UStrToUtf8(QFileInfo(params.FileName).absolutePath());
    // The file's save ids: a set of its own on the caller's id sets, or the
    // load's own sets with the pool's ids cleared.
    if (params.BitmapIds) {
      callerSet_.emplace(params.BitmapIds);
    } else {
      BitmapPool().ClearIds();
      idsInUse_.emplace(params.BitmapIds, &ownIds_);
    }
  }

  // idsInUse_ was given the address of ownIds_, so a copied scope would refer to the set inside
  // the original.
  TFileLoadScope(const TFileLoadScope&) = delete;
  TFileLoadScope& operator=(const TFileLoadScope&) = delete;

 private:
  // Must stay declared before the two guards: members are destroyed in reverse order, so the
  // guards end while this set still exists.
  TBitmapIdSets ownIds_;
  std::optional<TBitmapIdSetPush> callerSet_;
  std::optional<TBitmapIdSetsInUse> idsInUse_;
};

// Makes the subsystem a scheme is read into. A created block that is no subsystem is deleted and
// null returned, which the callers treat as a failed load; `rootOut` is then left untouched.
TMacroBlock* NewRoot(TMacroBlock* parent, TBlock** rootOut) {
  TBlock* block = CreateBlockOfKind(bkSubsystem, parent, "", false, true);
  auto* root = AsSubsystem(block);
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

// The record a failed binary load stopped at.
std::string BinaryFailureRecord(const TFileLoadParameters& params) {
  // Tries the record stored in the parameters first, then the text made from the parameters, and
  // falls back to the body record when both are empty.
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
  // Succeeds only when the full count arrived. After a false result the bytes that did arrive are
  // still consumed and cannot be read again.
  bool Read(void* buffer, int32_t count) override { return ReadPartial(buffer, count) == count; }
  int32_t ReadPartial(void* buffer, int32_t count) override {
    int32_t got = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (got < count && read_ < limit_) {
      // Never asks beyond the announced length. With limit_ 100, read_ 96 and count 10, it wants 4
      // bytes; the loop then ends, ReadPartial returns 4 and Read gives false.
      const int64_t want = std::min<int64_t>(count - got, limit_ - read_);
      const long n = ReadOnce(fd_, bytes + got, static_cast<size_t>(want));
      // End of input and a read error both stop the loop here; the caller sees just a short count.
      if (n <= 0) break;
      got += static_cast<int32_t>(n);
      read_ += n;
    }
    return got;
  }
  int32_t GetPosition() override { return static_cast<int32_t>(read_); }
  int32_t GetSize() override { return -1; }
  void Seek(int32_t) override {}
  // The descriptor belongs to the caller, so it is left open.
  void Close() override {}
  int64_t Consumed() const { return read_; }

 private:
  int fd_;
  int64_t limit_;
  int64_t read_ = 0;
};

}  // namespace

TFileLoadParameters::TFileLoadParameters() {
  CompileLinks = true;
  OpenWindows = true;
  ReportRenames = true;
}

// The outcome is gathered in flags inside the try block and reported after it, so the caption is
// restored first on success, failure and exception alike.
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
      // A missing stream counts as a read failure, not as a bad format, so that the report below
      // can say why the file did not open.
      readFailure = true;
    } else if (!ReadFileSignature(stream, sig, bom, &head)) {
      badFormat = true;
    } else {
      // Handed out before the body is read: the caller learns the signature even when its kind is
      // refused or the body fails.
      if (signature) *signature = sig;
      binary = sig == "EXPSYSBN2" || sig == "EXPBLKBN2";
      if (sig == "EXPSYSBN2") {
        TMacroBlock* root = NewRoot(parent, rootOut);
        // Set before reading starts, so the root is still returned if the reader throws.
        result = root;
        readFailure = root == nullptr || !TSchemeBinaryReader(params).ReadScheme(stream, root);
      } else if (sig == "EXPSYSTXT" || sig == "EXPSYSUT8") {
        TMacroBlock* root = NewRoot(parent, rootOut);
        result = root;
        if (root == nullptr) readFailure = true;
        else TSchemeTextReader(params).ReadScheme(sig == "EXPSYSTXT" && !bom, stream, root);
      } else if (sig == "EXPBLKBN2") {
        // Block files are built directly under `parent` without NewRoot, so `rootOut` receives
        // nothing.
        result = TSchemeBinaryReader(params).ReadBlock(parent, stream);
        readFailure = result == nullptr;
      } else if (sig == "EXPBLKTXT" || sig == "EXPBLKUT8") {
        result = TSchemeTextReader(params).ReadBlock(sig == "EXPBLKTXT" && !bom, parent, stream);
        readFailure = result == nullptr;
      } else {
        // Picture signatures such as "EXPPICTXT" also end up here.
        badFormat = true;
      }
    }
  } catch (const std::bad_alloc&) {
    // Caught apart from other exceptions so that the report can name memory as the cause.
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
    // No block can be lost here: badFormat is set only on paths that have not created one.
    return nullptr;
  }
  if (readFailure) {
    params.Failed = true;
    // The binary readers keep no error list: what stopped them becomes the
    // load error (the text reader has reported its own already).
    std::string reason;
    // Memory comes before nesting, and a reason found here skips the branches below, so one
    // failure gives one report.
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
  // The top block gets id 0, including a root that was only partly read.
  if (result) result->SetId(0);
  return result;
}

TBlock* LoadSchemeFile(TMacroBlock* parent, TFileLoadParameters& params, std::string* signature,
                       TBlock** rootOut) {
  // An unopened file is passed on as a null stream, so opening errors take the same reporting path
  // as reading errors.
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
  // Memory and pipe sources may have no file name, so a fixed label takes its place in the reason.
  const QString name = params.FileName.isEmpty() ? QStringLiteral("(text)") : params.FileName;
  const std::string reason = outOfMemory ? OutOfMemoryLoadText(name) : SchemeTextOnlyReason(name, head);
  params.Errors += Utf8ToUStr(reason);
  params.ErrorLines.push_back(0);
  if (!params.ShowMessages) return;
  // The line break belongs to the replacement, because the default text has "%REASON" directly
  // after its last word.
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
  // Starts as failed and is cleared only after ReadScheme has returned. Short data, another
  // signature, a missing root and an exception therefore need no handling of their own. On failure
  // null is returned, even if `rootOut` has already received a root.
  bool failed = true;
  bool outOfMemory = false;
  // Taken before `data` moves past the byte-order mark, so the report shows the true first bytes:
  // at most the signature plus three. Null data or a length of zero or less gives an empty string.
  const std::string head(data ? data : "", data && length > 0 ? size_t(std::min(length, kSignatureLength + 3)) : 0);
  try {
    bool bom = false;
    if (data != nullptr && length >= kSignatureLength) {
      if (std::memcmp(data, kByteOrderMark, 3) == 0) {
        bom = true;
        data += 3;
        length -= 3;
      }
      // Checked again because the mark used up three bytes: 10 bytes that begin with a mark leave
      // 7, too few for the nine-character signature.
      if (length >= kSignatureLength) {
        const std::string sig(data, kSignatureLength);
        if (signature) *signature = sig;
        // Only text schemes are taken from memory; binary schemes and block files fall through as
        // failures.
        if (sig == "EXPSYSTXT" || sig == "EXPSYSUT8") {
          TMacroBlock* root = NewRoot(parent, rootOut);
          if (root) {
            // The reader works in place: a copy keeps the caller's bytes.
            std::string body(data + kSignatureLength, size_t(length - kSignatureLength));
            TSchemeTextReader(params).ReadScheme(sig == "EXPSYSTXT" && !bom, nullptr, root,
                                                 body.data(), static_cast<int32_t>(body.size()));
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
  // `result` cannot be null here, since `failed` is cleared only after it was set.
  result->SetId(0);
  return result;
}

TBlock* LoadSchemeTextFromHandle(TMacroBlock* parent, int fd, int64_t length,
                                 TFileLoadParameters& params, std::string* signature,
                                 TBlock** rootOut) {
  TFileLoadScope scope(params);
  // A negative length becomes 0, so nothing is read and the load fails at the signature.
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
          TSchemeTextReader(params).ReadScheme(sig == "EXPSYSTXT" && !bom, &input, root);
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
  // Runs after failures and exceptions too, and before any message box. If 5000 bytes were
  // announced and 3000 consumed, it reads up to 1024 and then the remaining 976. A pipe that ends
  // early stops it through the break.
  while (input.Consumed() < length) {
    if (input.ReadPartial(sink, sizeof sink) <= 0) break;
  }
  if (failed) {
    ReportTextSourceFailure(params, head, outOfMemory);
    return result;
  }
  result->SetId(0);
  return result;
}
