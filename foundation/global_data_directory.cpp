#include "foundation/global_data_directory.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/hex_data.h"
#include "foundation/leading_decimal.h"
#include "foundation/message_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_helpers.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/utf_codec.h"

TGlobalDataDirectory GlobalDataDirectory;

namespace {

constexpr char16_t kPrefixedSyntaxError[] = u"%PREFIX: ошибка синтаксиса: \"%TEXT\"";
constexpr int32_t kStringPieceLength = 80;

// The indentation of a nested level; negative stays negative (flat text).
int32_t Level(int32_t indentation, int32_t depth) {
  return indentation < 0 ? indentation : indentation + depth;
}

void ReportWord(TTextFileStack* reader, const std::string& word) {
  reader->ErrorF("PrefixedSyntaxError", kPrefixedSyntaxError, "%PREFIX", "global", "%TEXT",
                 word.c_str());
}

// Skips to the section's own "end" line, so that the reader above goes on
// after the section; false when the text ends first.
bool SkipToSectionEnd(TTextFileStack* reader) {
  while (reader->NextLine(true))
    if (MatchTextKeyword(reader->LineChars(), Kw_end)) return true;
  return false;
}

}  // namespace

std::string GlobalDataKey(const std::string& text) {
  return UStrToUtf8(Utf8ToUStr(text).toUpper());
}

TGlobalDataDirectory::~TGlobalDataDirectory() { Clear(); }

void TGlobalDataDirectory::Clear() {
  TGlobalDataDirectoryEntry* entry = first_;
  first_ = last_ = nullptr;
  while (entry != nullptr) {
    TGlobalDataDirectoryEntry* next = entry->Next;
    delete entry;
    entry = next;
  }
}

int32_t TGlobalDataDirectory::Count() const {
  int32_t n = 0;
  for (auto* e = first_; e != nullptr; e = e->Next) ++n;
  return n;
}

void TGlobalDataDirectory::Append(TGlobalDataDirectoryEntry* entry) {
  entry->Owner = this;
  entry->Prev = last_;
  entry->Next = nullptr;
  if (last_ != nullptr)
    last_->Next = entry;
  else
    first_ = entry;
  last_ = entry;
}

TGlobalDataDirectoryEntry* TGlobalDataDirectory::Append(const std::string& name,
                                                        const std::string& type) {
  auto* entry = new TGlobalDataDirectoryEntry;
  entry->Name = name;
  entry->Type = type;
  entry->NameKey = GlobalDataKey(name);
  entry->TypeKey = GlobalDataKey(type);
  Append(entry);
  return entry;
}

TGlobalDataDirectoryEntry* TGlobalDataDirectory::ReadData(const std::string& name,
                                                          const std::string& type,
                                                          bool keysGiven) {
  const std::string nameKey = keysGiven ? name : GlobalDataKey(name);
  const std::string typeKey = keysGiven ? type : GlobalDataKey(type);
  for (auto* e = first_; e != nullptr; e = e->Next)
    if (e->NameKey == nameKey && e->TypeKey == typeKey) return e;
  return nullptr;
}

TGlobalDataDirectoryEntry* TGlobalDataDirectory::Store(const std::string& name,
                                                       const std::string& type, bool reset) {
  TGlobalDataDirectoryEntry* entry = ReadData(GlobalDataKey(name), GlobalDataKey(type), true);
  if (entry == nullptr) return Append(name, type);
  if (reset) ResetEntry(entry);
  return entry;
}

void TGlobalDataDirectory::ResetEntry(TGlobalDataDirectoryEntry* entry) {
  if (entry == nullptr) return;
  std::string().swap(entry->Data);
  entry->Id = 0;
  entry->StringValue = TDualString();
}

void TGlobalDataDirectory::StoreData(TGlobalDataDirectoryEntry* entry, const void* bytes,
                                     uint32_t count) {
  if (entry == nullptr) return;
  std::string().swap(entry->Data);
  if (bytes != nullptr && count != 0)
    entry->Data.assign(static_cast<const char*>(bytes), size_t(count));
}

bool TGlobalDataDirectory::Save(TBaseIO* io) const {
  for (auto* e = first_; e != nullptr; e = e->Next) {
    if (!IOWriteChar(io, 1) || !IOWriteUtf8(io, e->Name) || !IOWriteUtf8(io, e->Type) ||
        !IOWriteInt(io, e->Id) || !IOWriteDualString(io, e->StringValue) ||
        !IOWriteDWord(io, e->DataLength()))
      return false;
    if (!e->Data.empty() && !io->Write(e->Data.data(), int32_t(e->Data.size()))) return false;
  }
  return IOWriteChar(io, 0);
}

bool TGlobalDataDirectory::Load(TBaseIO* io) {
  Clear();
  for (;;) {
    char mark;
    if (!IOReadChar(io, mark)) return false;
    if (mark == 0) return true;
    auto entry = std::make_unique<TGlobalDataDirectoryEntry>();
    uint32_t length;
    if (!IOReadUtf8(io, entry->Name) || !IOReadUtf8(io, entry->Type) ||
        !IOReadInt(io, entry->Id) || !IOReadDualString(io, entry->StringValue) ||
        !IOReadDWord(io, length))
      return false;
    // A length beyond what the stream holds is damage, not a request for memory.
    if (length > uint32_t(std::numeric_limits<int32_t>::max())) return false;
    if (length != 0 && !IOReadBytes(io, int32_t(length), entry->Data)) return false;
    entry->NameKey = GlobalDataKey(entry->Name);
    entry->TypeKey = GlobalDataKey(entry->Type);
    Append(entry.release());
  }
}

bool TGlobalDataDirectory::WriteText(TBaseIO* out, int32_t indentation) const {
  if (first_ == nullptr) return true;
  bool ok = IOWriteIndentedLine(out, Kw_global, indentation) &&
            IOWriteIndentedLine(out, Kw_begin, Level(indentation, 1));
  const int32_t lineIndent = Level(indentation, 2);
  for (auto* e = first_; ok && e != nullptr; e = e->Next) {
    try {
      std::string line;
      line += std::string(Kw_object) + " ";
      line += std::string(Kw_name) + " " + EscapeTextValue(e->Name, true) + " ";
      line += std::string(Kw_type) + " " + EscapeTextValue(e->Type, true) + " ";
      line += std::string(Kw_id) + " " + std::to_string(e->Id) + " ";
      const std::string value = e->StringValue.GetUtf8();
      if (!value.empty())
        line += std::string(Kw_string) + " " +
                QuoteLongTextValue(value, std::max(lineIndent, int32_t(0)), kStringPieceLength) +
                " ";
      if (!e->Data.empty()) {
        line += std::string(Kw_data) + " " + std::to_string(e->Data.size()) + " ";
        // Either writer starts the line at its indentation, like every other entry.
        ok = indentation > 0 ? WriteHexDataIndented(e->Data.data(), int32_t(e->Data.size()), out,
                                                    lineIndent, line, 1)
                             : WriteHexData(e->Data.data(), int32_t(e->Data.size()), out,
                                            RepeatChar(' ', lineIndent) + line);
      } else {
        ok = IOWriteIndentedLine(out, line, lineIndent);
      }
    } catch (...) {
      BlockSaveExceptionMsg(std::nullopt, -13);
      ok = IOWriteErrorMark(out);
      break;
    }
  }
  return IOWriteIndentedLine(out, Kw_end, Level(indentation, 1)) && ok;
}

bool TGlobalDataDirectory::ReadText(TTextFileStack* reader) {
  if (reader == nullptr) return false;
  for (;;) {
    if (!reader->NextLine(true)) return false;
    const char* cursor = nullptr;
    const std::string word = AsciiLower(reader->ReadValue(cursor));
    if (word == Kw_begin || word == "+") continue;
    if (word == Kw_end) return true;
    if (word != Kw_object) {
      ReportWord(reader, word);
      continue;
    }
    TGlobalDataDirectoryEntry* entry = Append(std::string(), std::string());
    while (cursor != nullptr && *cursor != '\0') {
      const std::string keyword = AsciiLower(reader->ReadValue(cursor));
      if (keyword.empty()) break;
      if (keyword == Kw_name) {
        entry->Name = UnescapeTextValue(reader->ReadValue(cursor));
        entry->NameKey = GlobalDataKey(entry->Name);
      } else if (keyword == Kw_type) {
        entry->Type = UnescapeTextValue(reader->ReadValue(cursor));
        entry->TypeKey = GlobalDataKey(entry->Type);
      } else if (keyword == Kw_id) {
        entry->Id = LeadingDecimalInt32(reader->ReadValue(cursor));
      } else if (keyword == Kw_string) {
        entry->StringValue.SetUtf8(UnescapeTextValue(reader->ReadValue(cursor)));
      } else if (keyword == Kw_data) {
        std::string().swap(entry->Data);
        int32_t count = 0;
        char* block = ReadHexDataBlockQuiet(reader, cursor, &count);
        if (block != nullptr) entry->Data.assign(block, size_t(count));
        std::free(block);
      } else {
        // The rest of the section cannot be trusted: report, then leave the
        // reader behind the section's own "end".
        ReportWord(reader, keyword);
        SkipToSectionEnd(reader);
        return true;
      }
    }
  }
}
