/*
 * Keeps the options of a batch run and turns them into the bytes of an option file and back.
 * Saving builds the text in memory and then replaces the file; loading checks the signature and
 * lets the first word of a line choose the block reader. The block readers share one line reader,
 * so each has to consume its own "end" before the next block can be recognised. SystemItems must
 * be filled before a load, because the ticks of a run by list are found by matching names against
 * it.
 */
#include "scheme_services/batch_options.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <limits>

#include "foundation/ascii_case.h"
#include "foundation/control_state_lines.h"
#include "foundation/local_mem_io.h"
#include "foundation/named_file_read.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"

// The position here is also the index into checked_: 0 to 3 are the radio buttons, 4 is
// kBatchRootBox. Another order would break the exclusivity loop in SetChecked.
const char* const TBatchOptions::ControlNames[5] = {"RB_InAllSystems", "RB_InOpenSystems",
                                                    "RB_InClosedSystems", "RB_InSystemsByList",
                                                    "CB_RootBlock"};

namespace {

constexpr char kBatchSignature[] = "EXPBATCH";
constexpr size_t kBatchSignatureLength = 8;
constexpr int kBatchRootBox = 4;

int BatchControlIndex(const char* name) {
  for (int i = 0; i < 5; ++i)
    if (std::strcmp(TBatchOptions::ControlNames[i], name) == 0) return i;
  return -1;
}

// For names read from a file. The caller passes on the name stored at the index found, so the
// exact match in SetChecked succeeds whatever case the file used.
int BatchControlIndexIgnoringCase(const QString& name) {
  for (int i = 0; i < 5; ++i)
    if (name.compare(QLatin1String(TBatchOptions::ControlNames[i]), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The file name part of a stored path, either separator.
QString BatchFileNamePart(const QString& path) {
  // Both searches give -1 when there is no separator, and mid(0) then returns the whole name. For
  // ".\a.sel" the cut is 1 and the result "a.sel".
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

QString BatchFolderKey(const QString& folder) {
  QString key = QDir::cleanPath(folder);
  while (key.size() > 1 && key.endsWith(QLatin1Char('/'))) key.chop(1);
  return key;
}

// A file in the option file's own folder is stored by its name.
QString StoredActionPath(const QString& file, const QString& optionFolder) {
  if (file.isEmpty() || optionFolder.isEmpty()) return file;
  const QFileInfo info(file);
  // Folders are compared without case: on Windows "C:/Jobs/a.sel" with the option folder "C:/jobs"
  // is stored as ".\a.sel". A relative path is stored as it was given.
  if (info.isAbsolute() &&
      BatchFolderKey(info.absolutePath()).compare(BatchFolderKey(optionFolder), Qt::CaseInsensitive) == 0)
    return QStringLiteral(".\\") + info.fileName();
  return file;
}

bool WriteBatchOptions(TBaseIO* out, const TBatchOptions& options, const QString& optionFolder) {
  TControlStateWriter controls(out);
  bool ok = IOWriteIndented(out, "\xEF\xBB\xBF", 0) && IOWriteIndentedLine(out, kBatchSignature, 0) &&
            controls.Begin("BatchProcessForm");
  for (const char* name : TBatchOptions::ControlNames)
    ok = ok && controls.Control(name, ControlStateCheckValue(options.Checked(name)));
  ok = ok && controls.End();
  if (ok && options.Checked("RB_InSystemsByList")) {
    ok = IOWriteIndentedLine(out, "system", 0) && IOWriteIndentedLine(out, "begin", 0);
    // An item beyond the end of SystemChecks counts as not ticked.
    for (qsizetype i = 0; ok && i < options.SystemItems.size(); ++i)
      if (static_cast<size_t>(i) < options.SystemChecks.size() && options.SystemChecks[i])
        ok = IOWriteIndentedLine(out, EscapeTextValue(UStrToUtf8(options.SystemItems[i]), true), 0);
    ok = ok && IOWriteIndentedLine(out, "end", 0);
  }
  ok = ok && IOWriteIndentedLine(out, "actions", 0) && IOWriteIndentedLine(out, "begin", 0);
  for (const TBatchAction& action : options.Actions) {
    if (!ok) break;
    const std::string file = UStrToUtf8(StoredActionPath(action.File, optionFolder));
    if (action.Code == baSelect)
      ok = IOWriteIndentedLine(out, TextKeywordString("sel", file), 0);
    else if (action.Code == baApply)
      ok = IOWriteIndentedLine(out, TextKeywordString("apply", file), 0);
    else if (action.Code == baDelete)
      ok = IOWriteIndentedLine(out, "delete", 0);
  }
  return ok && IOWriteIndentedLine(out, "end", 0);
}

bool ReadBatchControls(TTextFileStack& reader, TBatchOptions& options) {
  while (reader.NextLine(true)) {
    const char* cursor = nullptr;
    const std::string word = reader.ReadValue(cursor);
    if (word == "begin") continue;
    if (word == "end") return true;
    if (word == "content") {
      // The form has no frames: a block named after one of its controls
      // leaves only this line unread, any other block (of a frame that is
      // gone) is passed over whole.
      if (BatchControlIndexIgnoringCase(Utf8ToUStr(reader.ReadValue(cursor))) < 0)
        SkipTextBlock(reader, true);
      continue;
    }
    if (word != "ctrl") return false;
    const int index = BatchControlIndexIgnoringCase(Utf8ToUStr(reader.ReadValue(cursor)));
    const std::string value = AsciiLower(reader.ReadValue(cursor));
    // An unknown control is passed over before its value is looked at; for a known one, a value
    // other than on or off fails the block.
    if (index < 0) continue;
    if (value != "on" && value != "off") return false;
    options.SetChecked(TBatchOptions::ControlNames[index], value == "on");
  }
  return false;
}

// Old ticks are dropped first, so with this block present the file alone decides. A file without
// the block leaves the ticks as they were.
bool ReadBatchSystems(TTextFileStack& reader, TBatchOptions& options) {
  options.SystemChecks.assign(static_cast<size_t>(options.SystemItems.size()), false);
  while (reader.NextLine(true)) {
    const char* cursor = nullptr;
    const std::string value = reader.ReadValue(cursor);
    const std::string lower = AsciiLower(value);
    if (lower == "begin") continue;
    if (lower == "end") return true;
    const QString text = Utf8ToUStr(UnescapeTextValue(value));
    // Full names of subsystems begin with a colon, so text without one stands for the root, item
    // 0, whatever word the file uses for it.
    if (!text.startsWith(QLatin1Char(':'))) {
      if (!options.SystemChecks.empty()) options.SystemChecks[0] = true;
      continue;
    }
    // A name that matches no item is dropped without an error, so a file made for another scheme
    // still loads. With the items root, ":A" and ":A:B", the line ":a:b" ticks index 2.
    for (qsizetype i = 0; i < options.SystemItems.size(); ++i)
      if (options.SystemItems[i].compare(text, Qt::CaseInsensitive) == 0) {
        options.SystemChecks[static_cast<size_t>(i)] = true;
        break;
      }
  }
  return false;
}

QString LoadedActionPath(const std::string& stored, const QString& optionFolder) {
  const QString path = Utf8ToUStr(UnescapeTextValue(stored));
  // Only a path that begins with a dot is tied to the option folder: ".\a.sel" loaded from "/jobs"
  // becomes "/jobs/a.sel".
  if (!path.startsWith(QLatin1Char('.'))) return path;
  return QDir(optionFolder).filePath(BatchFileNamePart(path));
}

bool ReadBatchActions(TTextFileStack& reader, TBatchOptions& options, const QString& optionFolder,
                      int32_t& failedLine) {
  bool ok = true;
  while (reader.NextLine(true)) {
    const char* cursor = nullptr;
    const std::string word = AsciiLower(reader.ReadValue(cursor));
    if (word == "begin") continue;
    if (word == "end") return ok;
    TBatchAction action;
    if (word == "sel" || word == "apply") {
      action.Code = word == "sel" ? baSelect : baApply;
      action.File = LoadedActionPath(reader.ReadValue(cursor), optionFolder);
    } else if (word == "delete") {
      action.Code = baDelete;
    } else {
      // The first unknown word fixes the line reported. Reading goes on to "end", and known
      // actions after it are still added.
      if (ok) failedLine = reader.LineNumber();
      ok = false;
      continue;
    }
    options.Actions.push_back(action);
  }
  return false;
}

}  // namespace

TBatchOptions::TBatchOptions() = default;

bool TBatchOptions::Checked(const char* name) const {
  const int index = BatchControlIndex(name);
  return index >= 0 && checked_[index];
}

void TBatchOptions::SetChecked(const char* name, bool on) {
  const int index = BatchControlIndex(name);
  if (index < 0) return;
  // Switching a radio button on clears all four before setting its own; switching one off leaves
  // the others as they are. Loading "RB_InAllSystems on" therefore clears the default
  // RB_InOpenSystems, and the "off" lines after it change nothing.
  if (index != kBatchRootBox && on)
    for (int i = 0; i < kBatchRootBox; ++i) checked_[i] = false;
  checked_[index] = on;
}

std::string BatchOptionsBytes(const TBatchOptions& options, const QString& optionFolder) {
  TLocalMemIO out;
  out.CreateAdaptive(4096, 0, 0);
  WriteBatchOptions(&out, options, optionFolder);
  return std::string(out.Buffer() ? out.Buffer() : "", static_cast<size_t>(out.GetPosition()));
}

TBatchOptionsResult LoadBatchOptionsBytes(const std::string& bytes, TBatchOptions& options,
                                          const QString& optionFolder, std::string* reason,
                                          const QString& sourceName) {
  size_t start = 0;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
  // With the byte order mark 11 bytes are needed, without it 8. Fewer give ReadError, as for a
  // file cut short; enough bytes with other content give BadFormat.
  if (bytes.size() < start + kBatchSignatureLength ||
      bytes.compare(start, kBatchSignatureLength, kBatchSignature) != 0) {
    if (reason) *reason = ReadSignatureText(sourceName, kBatchSignature);
    return bytes.size() < start + kBatchSignatureLength ? TBatchOptionsResult::ReadError
                                                        : TBatchOptionsResult::BadFormat;
  }
  // The reader takes its size as int32_t, so the length is bounded before the cast below, and
  // before options is touched.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2)) {
    if (reason) *reason = ReadFailureText(sourceName);
    return TBatchOptionsResult::ReadError;
  }
  options.Actions.clear();
  options.SetChecked("CB_RootBlock", false);
  const size_t lineEnd = bytes.find('\n', start);
  // Declared before the reader, which gets a pointer into it, so that it is destroyed after the
  // reader. Without a line break after the signature there is nothing to read.
  std::string text = lineEnd == std::string::npos ? std::string() : bytes.substr(lineEnd + 1);
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), optionFolder, false);
  reader.SetCommentSkipping(true);
  bool ok = true;
  int32_t failedLine = 0;
  while (ok && reader.NextLine(true)) {
    const char* cursor = nullptr;
    const std::string word = AsciiLower(reader.ReadValue(cursor));
    if (word == "content")
      ok = ReadBatchControls(reader, options);
    else if (word == "system")
      ok = ReadBatchSystems(reader, options);
    else if (word == "actions")
      ok = ReadBatchActions(reader, options, optionFolder, failedLine);
    else
      ok = false;
    // ReadBatchActions may already have set the line of its first unknown word. That one is kept,
    // since the reader has moved on to the end of the block by now.
    if (!ok && failedLine == 0) failedLine = reader.LineNumber();
  }
  if (ok) return TBatchOptionsResult::Ok;
  // Lines counted from the signature line.
  if (reason) *reason = ReadLineText(sourceName, failedLine + 1);
  return TBatchOptionsResult::ReadError;
}

TBatchOptionsResult SaveBatchOptionsFile(const QString& fileName, const TBatchOptions& options) {
  // The folder of the file being written decides which action paths are shortened, so the same
  // options saved elsewhere can give other bytes.
  const std::string bytes = BatchOptionsBytes(options, QFileInfo(fileName).absolutePath());
  return ReplaceWholeFile(fileName, QByteArray(bytes.data(), qsizetype(bytes.size())))
             ? TBatchOptionsResult::Ok
             : TBatchOptionsResult::WriteError;
}

TBatchOptionsResult LoadBatchOptionsFile(const QString& fileName, TBatchOptions& options,
                                         std::string* reason) {
  QByteArray bytes;
  TReadableFileRefusal refusal = TReadableFileRefusal::None;
  if (!ReadNamedFile(fileName, bytes, reason, &refusal))
    return refusal == TReadableFileRefusal::Missing ? TBatchOptionsResult::NotFound
                                                    : TBatchOptionsResult::ReadError;
  return LoadBatchOptionsBytes(bytes.toStdString(), options, QFileInfo(fileName).absolutePath(),
                               reason, fileName);
}

QString& LastBatchOptionsFile() {
  static QString fileName;
  return fileName;
}
