// Scanning block files for "autocomp" lines, telling the compiler modules
// of library file operations, and rewriting the lines of a copy.

#include "service_api/autocomp_block_text.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/lower_word.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "platform/file_system.h"
#include "platform/readable_file.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_module.h"

namespace {

constexpr int32_t kAbtRecordSize = 104;

bool AbtReadFile(const QString& path, QByteArray& bytes, bool* hadMark) {
  QFile file;
  if (!OpenReadableFile(file, path)) return false;
  bytes = file.readAll();
  const bool mark = bytes.startsWith("\xEF\xBB\xBF");
  if (mark) bytes.remove(0, 3);
  if (hadMark) *hadMark = mark;
  return true;
}

std::string AbtFirstWordLower(TTextFileStack& reader) {
  const char* cursor = reader.LineChars();
  const TLowerWord word(reader.ReadWordView(cursor));
  return word.Str();
}

// Calls `visit(lineNumber, line)` for every accepted line of the text.
template <class TVisit>
void AbtForEachLine(QByteArray& bytes, const QString& name, TVisit visit) {
  TTextFileStack reader;
  reader.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()), name, false);
  int32_t number = -1;
  while (reader.NextLine(true)) {
    ++number;
    if (!visit(number, reader)) break;
  }
}

}  // namespace

TAutocompLibraryOpState& AutocompLibraryOperationState() {
  static TAutocompLibraryOpState state;
  return state;
}

bool TAutocompLibraryOpState::Fill(ZPX_COMPLIBRARYOPDATA* data) {
  if (Operation == 0) {
    Status = 0;
    for (TCompText* text : {&BlockFile, &SystemPath, &OldBlockFile, &ModelName, &AltName})
      text->Set(std::string());
  }
  if (data && data->servSize >= kAbtRecordSize) {
    data->Operation = Operation;
    data->BlockFilePathA = BlockFile.A();
    data->BlockFilePathW = BlockFile.W();
    data->SystemPathA = SystemPath.A();
    data->SystemPathW = SystemPath.W();
    data->OldBlockFilePathA = OldBlockFile.A();
    data->OldBlockFilePathW = OldBlockFile.W();
    data->Status = Status;
    data->ModelNameA = ModelName.A();
    data->ModelNameW = ModelName.W();
    data->AltModelNameA = AltName.A();
    data->AltModelNameW = AltName.W();
  }
  return Operation != 0;
}

bool TAutocompBlockTextProcessor::ParseEntry(const std::string& text, int32_t first, int32_t last,
                                             const QString& source) {
  QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  TTextFileStack reader;
  reader.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()), source, false);
  TDllFunction function;
  std::string model;
  std::string alt;
  bool firstWord = true;
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    // A continuation line begins with "+".
    while (*cursor == '+' || *cursor == ' ' || *cursor == '\t') ++cursor;
    for (;;) {
      const std::string word = TLowerWord(reader.ReadValueView(cursor)).Str();
      if (word.empty()) break;
      if (firstWord) {
        firstWord = false;
        continue;
      }
      auto value = [&]() { return UnescapeTextValue(reader.ReadValue(cursor)); };
      if (word == "file") function.Pair32.File.SetUtf8(value());
      else if (word == "func") function.Pair32.Func.SetUtf8(value());
      else if (word == "file64") function.Pair64.File.SetUtf8(value());
      else if (word == "func64") function.Pair64.Func.SetUtf8(value());
      else if (word == "model") model = value();
      else if (word == "alt") alt = value();
      else return false;
    }
  }
  if (!function.IsDefined() || model.empty()) return true;
  TAutocompBlockTextModule* module = nullptr;
  for (const auto& m : modules_)
    if (m->Function.SameAs(function)) module = m.get();
  if (!module) {
    modules_.push_back(std::make_unique<TAutocompBlockTextModule>());
    module = modules_.back().get();
    module->Function = function;
  }
  const std::string key = AutoCompUpper(model);
  TAutocompBlockTextModelData* data = nullptr;
  for (const auto& d : module->Models)
    if (d->NameUC == key) data = d.get();
  if (!data) {
    module->Models.push_back(std::make_unique<TAutocompBlockTextModelData>());
    data = module->Models.back().get();
    data->Name = model;
    data->AltName = alt;
    data->NameUC = key;
  }
  entries_.push_back({first, last, module, data});
  return true;
}

bool TAutocompBlockTextProcessor::Scan(const QString& path) {
  entries_.clear();
  modules_.clear();
  QByteArray bytes;
  if (!AbtReadFile(path, bytes, nullptr)) return false;
  return ScanText(bytes, path);
}

bool TAutocompBlockTextProcessor::ScanText(QByteArray& bytes, const QString& path) {
  entries_.clear();
  modules_.clear();
  bool result = true;
  bool skipping = false;
  bool open = false;
  int32_t first = 0;
  int32_t lastNumber = -1;
  std::string entry;
  AbtForEachLine(bytes, path, [&](int32_t number, TTextFileStack& reader) {
    lastNumber = number;
    const char* line = reader.LineChars();
    if (open) {
      if (line[0] == '+') {
        entry += line;
        entry += '\n';
        return true;
      }
      open = false;
      result = ParseEntry(entry, first, number - 1, path);
      // The closing line is read as any other: a model-data section or
      // another entry right after an entry must not be missed.
    }
    const std::string word = AbtFirstWordLower(reader);
    if (skipping) {
      if (word == "enddlldata") skipping = false;
    } else if (word == "dlldata") {
      skipping = true;
    } else if (word == "autocomp") {
      open = true;
      first = number;
      entry = std::string(line) + "\n";
    }
    return true;
  });
  if (open) result = ParseEntry(entry, first, lastNumber, path);
  return result;
}

bool TAutocompBlockTextProcessor::TellModules(int32_t operation, const QString& blockFile,
                                              const QString& oldBlockFile) {
  bool renamed = false;
  TAutoCompHolder& holder = AutoCompHolder();
  TAutocompLibraryOpState& op = AutocompLibraryOperationState();
  TAutoCompCallState& state = AutoCompState();
  const bool naming = operation == aloCopy || operation == aloMove;
  for (const auto& entry : modules_) {
    TAutoCompModule* module = holder.AcquireModule(entry->Function);
    if (!module) continue;
    op.Operation = operation;
    op.BlockFile.Set(blockFile.toStdString());
    op.OldBlockFile.Set(oldBlockFile.toStdString());
    op.SystemPath.Set(std::string());
    op.ModelName.Set(std::string());
    op.AltName.Set(std::string());
    op.Status = 1;
    ZPX_COMPLIBRARYOPDATA record{};
    record.servSize = kAbtRecordSize;
    op.Fill(&record);
    module->CallModule(ZPX_COMPM_BLOCKLIBRARYOP, &record);
    for (const auto& model : entry->Models) {
      op.Status = 3;
      op.ModelName.Set(model->Name);
      op.AltName.Set(model->AltName);
      if (naming) state.DifferentModelRequested = false;
      op.Fill(&record);
      module->CallModule(ZPX_COMPM_BLOCKLIBRARYOP, &record);
      if (naming && state.DifferentModelRequested &&
          (state.DifferentName != model->Name || state.DifferentAlt != model->AltName)) {
        model->Name = state.DifferentName;
        model->AltName = state.DifferentAlt;
        renamed = true;
      }
    }
    op.Status = 2;
    op.ModelName.Set(std::string());
    op.AltName.Set(std::string());
    op.Fill(&record);
    module->CallModule(ZPX_COMPM_BLOCKLIBRARYOP, &record);
    holder.ReleaseModule(module);
  }
  return renamed;
}

std::string TAutocompBlockTextProcessor::EntryLine(const TAutocompBlockTextModule& module,
                                                   const TAutocompBlockTextModelData& model) {
  std::string line = "autocomp ";
  static const char* const kFileWords[2] = {"file", "file64"};
  static const char* const kFuncWords[2] = {"func", "func64"};
  for (int slot = 0; slot < 2; ++slot) {
    const TDllFunctionPair& pair = module.Function.Slot(slot);
    if (!pair.IsDefined()) continue;
    line += std::string(kFileWords[slot]) + " " +
            EscapeTextValue(DualStringText(pair.File).toStdString(), true) + " " +
            kFuncWords[slot] + " " + EscapeTextValue(DualStringText(pair.Func).toStdString(), true) +
            " ";
  }
  line += "model " + EscapeTextValue(model.Name, true);
  if (!model.AltName.empty()) line += " alt " + EscapeTextValue(model.AltName, true);
  return line;
}

namespace {

// The raw lines of a text (terminators dropped, a CR before LF kept) and,
// for each, whether it is accepted (not empty, no comment). True when the
// text reader, reading each raw line alone, takes exactly the accepted ones,
// one line from each, and these are the lines of the whole text as read: its
// blanks (a 0 byte among them) and line breaks (a lone CR too) are not those
// of a plain split, and a count alone may hide two differences that cancel.
bool AbtRawLines(const QByteArray& bytes, const QString& name,
                 const std::vector<std::string>& readLines, std::vector<QByteArray>& lines,
                 std::vector<bool>& accepted) {
  lines = std::vector<QByteArray>();
  for (const QByteArray& line : bytes.split('\n')) lines.push_back(line);
  if (!lines.empty() && lines.back().isEmpty()) lines.pop_back();
  accepted.clear();
  size_t next = 0;
  for (const QByteArray& line : lines) {
    const QByteArray trimmed = line.trimmed();
    const bool taken = !trimmed.isEmpty() && trimmed[0] != ';';
    accepted.push_back(taken);
    QByteArray copy(line.constData(), line.size());  // the reader writes in its buffer
    int32_t count = 0;
    bool same = true;
    AbtForEachLine(copy, name, [&](int32_t, TTextFileStack& reader) {
      same = ++count == 1 && next < readLines.size() && reader.Line() == readLines[next];
      ++next;
      return same;
    });
    if (!same || count != (taken ? 1 : 0)) return false;
  }
  return next == readLines.size();
}

}  // namespace

bool TAutocompBlockTextProcessor::Rewrite(const QString& source, const QString& target) {
  QByteArray bytes;
  bool mark = false;
  if (!AbtReadFile(source, bytes, &mark)) return false;
  const QByteArray original = bytes;
  // The accepted lines as the scan numbered them.
  std::vector<std::string> readLines;
  AbtForEachLine(bytes, source, [&](int32_t, TTextFileStack& reader) {
    readLines.push_back(reader.Line());
    return true;
  });
  // The user's comments, empty lines and indentation are kept where the raw
  // lines agree with what the reader accepted; otherwise the accepted lines
  // are written as read.
  std::vector<QByteArray> raw;
  std::vector<bool> accepted;
  const bool keepRaw = AbtRawLines(original, source, readLines, raw, accepted);
  std::string out = mark ? "\xEF\xBB\xBF" : "";
  size_t next = 0;
  auto entryLine = [&](int32_t number, std::string& replacement) -> int {
    while (next < entries_.size() && entries_[next].LastLine < number) ++next;
    if (next >= entries_.size() || number < entries_[next].FirstLine) return 0;  // plain line
    if (number != entries_[next].FirstLine) return 2;                            // dropped
    replacement = EntryLine(*entries_[next].Module, *entries_[next].Model);
    return 1;
  };
  if (keepRaw) {
    int32_t number = -1;
    for (size_t i = 0; i < raw.size(); ++i) {
      const QByteArray& line = raw[i];
      const bool cr = line.endsWith('\r');
      if (accepted[i]) {
        ++number;
        std::string replacement;
        const int kind = entryLine(number, replacement);
        if (kind == 2) continue;
        if (kind == 1) {
          qsizetype indent = 0;
          while (indent < line.size() && (line[indent] == ' ' || line[indent] == '\t')) ++indent;
          out.append(line.constData(), static_cast<size_t>(indent));
          out += replacement;
          out += cr ? "\r\n" : "\n";
          continue;
        }
      }
      out.append(line.constData(), static_cast<size_t>(line.size()));
      out += '\n';
    }
  } else {
    for (size_t i = 0; i < readLines.size(); ++i) {
      std::string replacement;
      const int kind = entryLine(static_cast<int32_t>(i), replacement);
      if (kind == 2) continue;
      // A line read with a byte-order mark first is written one blank in,
      // so that it reads back as it was read.
      if (kind != 1 && LineOpensWithByteOrderMark(readLines[i])) out += ' ';
      out += kind == 1 ? replacement : readLines[i];
      out += "\r\n";
    }
  }
  // No partial copy is left behind, and a link at the name is replaced.
  return ReplaceWholeFile(target, QByteArray(out.data(), qsizetype(out.size())));
}

bool DeleteAutocompBlockFile(const QString& path) {
  if (!QFile::exists(path)) return false;
  TAutocompBlockTextProcessor processor;
  const bool scanned = processor.Scan(path);
  if (scanned) processor.TellModules(aloDelete, path, QString());
  return QFile::remove(path) && scanned;
}

bool CopyAutocompBlockFile(const QString& source, const QString& target) {
  if (!QFile::exists(source)) return false;
  TAutocompBlockTextProcessor processor;
  const bool scanned = processor.Scan(source);
  const bool renamed = scanned && processor.TellModules(aloCopy, target, source);
  bool written;
  if (renamed) {
    written = processor.Rewrite(source, target);
  } else {
    if (QFile::exists(target)) QFile::remove(target);
    written = QFile::copy(source, target);
  }
  // A copy that was not written is no success, whatever the scan said.
  return scanned && written;
}

bool MoveAutocompBlockFile(const QString& source, const QString& target) {
  if (!QFile::exists(source)) return false;
  // The same file (file names are case-sensitive here): nothing to do.
  if (source == target ||
      (QFileInfo::exists(target) &&
       QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()))
    return true;
  TAutocompBlockTextProcessor processor;
  const bool scanned = processor.Scan(source);
  const bool renamed = scanned && processor.TellModules(aloMove, target, source);
  if (renamed) return processor.Rewrite(source, target) && QFile::remove(source);
  if (QFile::exists(target)) QFile::remove(target);
  return QFile::rename(source, target);
}
