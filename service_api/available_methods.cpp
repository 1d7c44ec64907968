// Descriptions of outside modules: reading, ordering and lookups.

#include "service_api/available_methods.h"

#include <QFile>

#include <algorithm>
#include <charconv>

#include "execution/dll_manager.h"
#include "foundation/folder_trees.h"
#include "foundation/file_listing.h"
#include "foundation/lower_word.h"
#include "foundation/message_services.h"
#include "foundation/path_macros.h"
#include "foundation/shell_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "interface_texts/general_words.h"
#include "platform/native_file_names.h"
#include "platform/readable_file.h"

namespace {

// The file as bytes without a leading UTF-8 byte-order mark; false when it
// cannot be read.
bool AvmReadFileText(const QString& path, QByteArray& bytes) {
  QFile file;
  if (!OpenReadableFile(file, path)) return false;
  bytes = file.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  return true;
}

// The header line: the word exactly, then the end, a blank, a tab, CR, LF
// or "+".
bool AvmIsHeaderLine(const char* line, const std::string& header) {
  if (std::char_traits<char>::compare(line, header.c_str(), header.size()) != 0) return false;
  for (size_t i = 0; i < header.size(); ++i)
    if (line[i] == 0) return false;
  const char next = line[header.size()];
  return next == 0 || next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '+';
}

int32_t AvmSignedNumber(const std::string& text) {
  int32_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  const auto result = std::from_chars(begin, end, value);
  return result.ec == std::errc() ? value : 0;
}

QString AvmUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TAvailableMethodsHolder::~TAvailableMethodsHolder() = default;

QString TAvailableMethod::DisplayName(bool spaced) const {
  if (!OtherName.isEmpty()) return OtherName;
  if (!Title.isEmpty()) return Title;
  // The 32-bit names; a description that names only the 64-bit function
  // (the slot this build calls) is shown by that one, not by an empty "@".
  const TDllFunctionPair& pair = Function.Pair32.IsSet() ? Function.Pair32 : Function.Pair64;
  return DualStringText(pair.Func) + (spaced ? QStringLiteral(" @ ") : QStringLiteral("@")) +
         DualStringText(pair.File);
}

QString TAvailableMethod::DataFile() const {
  TDualString settings = SettingsFolderPath;
  return IncludeTrailingDelimiter(settings.GetUnicode()) +
         (InUserFolder ? QStringLiteral("UserExtData/") : QStringLiteral("StdExtData/")) +
         RelativeFileName;
}

QString TAvailableMethod::PlatformsText() const {
  QStringList words;
  if (Win32) words << GeneralWord(gw32BitVersion);
  if (Win64) words << GeneralWord(gw64BitVersion);
  return words.join(QStringLiteral(", "));
}

QString TAvailableMethodsHolder::NormalisedLibrary(const QString& file) {
  if (file.isEmpty()) return QString();
  QString stored = file;
  static const QString kDll = QStringLiteral("$DLL$");
  if (stored.startsWith(kDll) && stored.size() > kDll.size() && stored[5] != u'\\' &&
      stored[5] != u'/')
    stored.insert(5, u'\\');
  return FileNameInUpperCase(ExpandModelLibraryPath(stored));
}

bool TAvailableMethodsHolder::ReadDescription(TTextFileStack& reader, const std::string& header,
                                              TAvailableMethod& entry, bool& found) {
  found = false;
  while (reader.NextLine(true)) {
    if (AvmIsHeaderLine(reader.LineChars(), header)) {
      found = true;
      break;
    }
  }
  if (!found) return true;
  TDualString current = CurrentInterfaceLanguage;
  const QString wantedLanguage = current.GetUnicode().toUpper();
  std::string options;
  bool win32 = false;
  bool win64 = false;
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    for (;;) {
      const TLowerWord word(reader.ReadValueView(cursor));
      if (word.empty()) break;
      auto value = [&]() { return UnescapeTextValue(reader.ReadValue(cursor)); };
      if (word == "title") {
        QString lang = AvmUtf8(value()).toUpper();
        if (lang == QLatin1String("DEFAULT")) lang.clear();
        const std::string text = value();
        if (lang == wantedLanguage) entry.Title = AvmUtf8(text);
      } else if (word == "file") {
        entry.Function.Pair32.File.SetUtf8(value());
      } else if (word == "func") {
        entry.Function.Pair32.Func.SetUtf8(value());
      } else if (word == "file64") {
        entry.Function.Pair64.File.SetUtf8(value());
      } else if (word == "func64") {
        entry.Function.Pair64.Func.SetUtf8(value());
      } else if (word == "name" || word == "ext" || word == "format" || word == "type") {
        entry.FormatName = value();
      } else if (word == "options") {
        options = value();
      } else if (word == "win32") {
        win32 = true;
      } else if (word == "win64") {
        win64 = true;
      } else if (word == "hidden") {
        entry.Hidden = 1;
      } else if (word == "seq") {
        entry.SeqGiven = 1;
        entry.Seq = AvmSignedNumber(reader.ReadValue(cursor));
      }
    }
  }
  if (!win32 && !win64) win32 = win64 = true;
  entry.Win32 = win32 ? 1 : 0;
  entry.Win64 = win64 ? 1 : 0;
  // The native platform of this build is the 64-bit slot.
  entry.UsableHere = win64 ? 1 : 0;
  if (header == "autocomp" && !options.empty()) {
    for (TDllFunctionPair* pair : {&entry.Function.Pair32, &entry.Function.Pair64}) {
      // An empty name stays empty: it must not make its slot look set.
      if (!pair->Func.IsEmpty()) pair->Func.SetUtf8(pair->Func.GetUtf8() + "/" + options);
    }
  }
  for (int slot = 0; slot < 2; ++slot) {
    const QString file = DualStringText(entry.Function.Slot(slot).File);
    if (file == QLatin1String("$DLL$")) return false;
    entry.NormPath[slot] = NormalisedLibrary(file);
  }
  return true;
}

bool TAvailableMethodsHolder::LoadFolder(bool clear, const QString& folder, bool userFolder,
                                         const QString& mask, const std::string& header,
                                         bool recursive) {
  if (clear) Clear();
  if (folder.isEmpty()) return true;
  const QString base = IncludeTrailingDelimiter(folder);
  QStringList files;
  if (recursive) {
    ListFilesRecursive(base, QString(), mask, QString(), files);
  } else {
    ListFiles(base + mask, files);
  }
  // A stable order whatever the file system lists first.
  files.sort();
  bool ok = true;
  for (const QString& relative : files) {
    const QString path = base + relative;
    QByteArray bytes;
    if (!AvmReadFileText(path, bytes)) continue;
    try {
      TTextFileStack reader;
      reader.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()), path, false);
      auto entry = std::make_unique<TAvailableMethod>();
      bool found = false;
      const bool read = ReadDescription(reader, header, *entry, found);
      if (reader.HasErrors()) ok = false;
      if (!read) {
        ok = false;
        continue;
      }
      if (!found) continue;
      entry->DescriptionPath = CollapsePathMacros(path, false, QString(), false);
      entry->DescriptionPathUC = FileNameInUpperCase(entry->DescriptionPath);
      entry->RelativeFileName = relative;
      entry->InUserFolder = userFolder;
      entries_.push_back(std::move(entry));
    } catch (...) {
      ok = false;
    }
  }
  return ok;
}

bool TAvailableMethodsHolder::LoadAll(const QString& standardFolder, const QString& userFolder,
                                      const QString& mask, const std::string& header,
                                      const QString& orderFile) {
  if (!LoadFolder(true, standardFolder, false, mask, header, true)) return false;
  if (!LoadFolder(false, userFolder, true, mask, header, true)) return false;
  return ApplyOrderFile(orderFile);
}

bool TAvailableMethodsHolder::ApplyOrderFile(const QString& path) {
  for (auto& entry : entries_) {
    entry->SortGroup = entry->SeqGiven ? 1 : 2;
    entry->SortKey = entry->SeqGiven ? entry->Seq : 0;
  }
  bool ok = true;
  QByteArray bytes;
  if (!path.isEmpty() && AvmReadFileText(path, bytes)) {
    try {
      TTextFileStack reader;
      reader.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()), path, false);
      int32_t lineNumber = 0;
      while (reader.NextLine(true)) {
        ++lineNumber;
        const char* cursor = reader.LineChars();
        bool hasName = false;
        QString name;
        bool hasTitle = false;
        QString title;
        bool enabled = true;
        for (;;) {
          const TLowerWord word(reader.ReadValueView(cursor));
          if (word.empty()) break;
          if (word == "name") {
            hasName = true;
            name = FileNameInUpperCase(AvmUtf8(UnescapeTextValue(reader.ReadValue(cursor))));
          } else if (word == "title") {
            hasTitle = true;
            title = AvmUtf8(UnescapeTextValue(reader.ReadValue(cursor)));
          } else if (word == "off") {
            enabled = false;
          } else if (word == "on") {
            enabled = true;
          }
        }
        if (!hasName) continue;
        TAvailableMethod* entry = FindByDescriptionPath(name, nullptr);
        if (!entry) continue;
        entry->SortGroup = 0;
        entry->SortKey = lineNumber;
        entry->Enabled = enabled ? 1 : 0;
        entry->OtherName = hasTitle && title != entry->Title ? title : QString();
      }
      if (reader.HasErrors()) ok = false;
    } catch (...) {
      ok = false;
    }
  }
  // The list's selection sort: the first smallest of the rest is exchanged
  // into each position in turn.
  for (size_t i = 0; i < entries_.size(); ++i) {
    size_t best = i;
    for (size_t j = i + 1; j < entries_.size(); ++j) {
      const auto& a = entries_[j];
      const auto& b = entries_[best];
      if (a->SortGroup < b->SortGroup || (a->SortGroup == b->SortGroup && a->SortKey < b->SortKey))
        best = j;
    }
    if (best != i) std::swap(entries_[i], entries_[best]);
  }
  return ok;
}

bool TAvailableMethodsHolder::SaveOrderFile(const QString& path) const {
  if (path.isEmpty()) return true;
  std::string text;
  for (const auto& entry : entries_) {
    text += "name " + EscapeTextValueW(entry->DescriptionPath, true);
    if (!entry->OtherName.isEmpty() && entry->OtherName != entry->Title)
      text += " title " + EscapeTextValueW(entry->OtherName, true);
    if (!entry->Enabled) text += " off";
    text += "\r\n";
  }
  try {
    return WriteTextFile(path, text, true);
  } catch (...) {
    return false;
  }
}

TAvailableMethod* TAvailableMethodsHolder::Get(int32_t index) const {
  return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].get() : nullptr;
}

TAvailableMethod* TAvailableMethodsHolder::GetUsable(int32_t n) const {
  if (n < 0) return nullptr;
  for (const auto& entry : entries_) {
    if (entry->Usable() && n-- == 0) return entry.get();
  }
  return nullptr;
}

void TAvailableMethodsHolder::FillNames(QStringList& list, bool clear) const {
  if (clear) list.clear();
  for (const auto& entry : entries_)
    if (entry->Usable()) list << entry->DisplayName(false);
}

int32_t TAvailableMethodsHolder::IndexOf(const TAvailableMethod* wanted, bool usableOnly) const {
  int32_t index = 0;
  for (const auto& entry : entries_) {
    if (entry.get() == wanted) return (!usableOnly || entry->Usable()) ? index : -1;
    if (!usableOnly || entry->Usable()) ++index;
  }
  return -1;
}

TAvailableMethod* TAvailableMethodsHolder::FindByFormat(const std::string& format,
                                                        int32_t* index) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]->FormatName == format) {
      if (index) *index = static_cast<int32_t>(i);
      return entries_[i].get();
    }
  }
  if (index) *index = -1;
  return nullptr;
}

TAvailableMethod* TAvailableMethodsHolder::FindByDescriptionPath(const QString& upperPath,
                                                                 int32_t* index) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]->DescriptionPathUC == upperPath) {
      if (index) *index = static_cast<int32_t>(i);
      return entries_[i].get();
    }
  }
  if (index) *index = -1;
  return nullptr;
}

namespace {

QString AvmPreparedFile(const QString& file, int32_t flags) {
  QString prepared = file;
  if (flags & 2) prepared = TAvailableMethodsHolder::NormalisedLibrary(prepared);
  if (!(flags & 1)) prepared = FileNameInUpperCase(prepared);
  return prepared;
}

}  // namespace

TAvailableMethod* TAvailableMethodsHolder::FindByDllFunction(const QString& file,
                                                             const std::string& function,
                                                             int32_t* index,
                                                             int32_t flags) const {
  if (index) *index = -1;
  if (file.isEmpty() || function.empty()) return nullptr;
  const QString prepared = AvmPreparedFile(file, flags);
  for (const auto& entry : entries_) {
    for (int slot = 0; slot < 2; ++slot) {
      const TDllFunctionPair& pair = entry->Function.Slot(slot);
      if (DualStringText(pair.Func).toStdString() == function && entry->NormPath[slot] == prepared) {
        if (index) *index = IndexOf(entry.get(), (flags & 4) != 0);
        return entry.get();
      }
    }
  }
  return nullptr;
}

TAvailableMethod* TAvailableMethodsHolder::FindByModelFunction(const TDllFunction& function,
                                                               int32_t* index,
                                                               int32_t flags) const {
  if (index) *index = -1;
  QString prepared[2];
  for (int slot = 0; slot < 2; ++slot) {
    const TDllFunctionPair& given = function.Slot(slot);
    if (given.IsDefined()) prepared[slot] = AvmPreparedFile(DualStringText(given.File), flags);
  }
  for (const auto& entry : entries_) {
    bool compared = false;
    bool matches = true;
    for (int slot = 0; slot < 2 && matches; ++slot) {
      const TDllFunctionPair& given = function.Slot(slot);
      const TDllFunctionPair& own = entry->Function.Slot(slot);
      if (!given.IsDefined() || !own.IsDefined()) continue;
      compared = true;
      matches = DualStringText(given.Func) == DualStringText(own.Func) &&
                prepared[slot] == entry->NormPath[slot];
    }
    if (compared && matches) {
      if (index) *index = IndexOf(entry.get(), (flags & 4) != 0);
      return entry.get();
    }
  }
  return nullptr;
}

void TAvailableMethodsHolder::CopyEntries(const TAvailableMethodsHolder& source, bool clear,
                                          bool skipHidden, bool skipVisible) {
  if (clear) Clear();
  for (const auto& entry : source.entries_) {
    if (entry->Hidden ? skipHidden : skipVisible) continue;
    entries_.push_back(std::make_unique<TAvailableMethod>(*entry));
  }
}
