/*
 * Keeps the loaded scheme's translation languages and carries them to and from their text block.
 * Writer and reader mirror each other: values are escaped on the way out and unescaped on the way
 * in, and the current language travels as a word behind its name, not as an index. The reader
 * empties the list first, so after a cut text it holds just the lines read so far.
 */
#include "scheme_files/scheme_languages.h"

#include "foundation/ascii_case.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"

namespace {

std::string TrimLanguageText(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

// The cast matters where char is signed: byte 0xD0 would be -48, compare below 0x80 and pass; as
// unsigned it is 208 and is refused.
bool IsCsvDelimiterKept(char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x80; }

void TTranslLanguages::Clear() {
  Names.clear();
  Current = -1;
  // The text block has no line for the quote, so after a read it is the value set here.
  Quote = '"';
  Delimiter = ',';
  File.clear();
}

TTranslLanguages& SchemeLanguages() {
  // Allocated once and not deleted, so the reference stays valid while other statics are destroyed
  // at exit.
  static TTranslLanguages* languages = new TTranslLanguages();
  return *languages;
}

bool WriteSchemeLanguagesText(TBaseIO* stream, const TTranslLanguages* languages, int32_t level) {
  if (languages == nullptr || languages->Empty()) return true;
  const int32_t inner = IndentDeeper(level);
  const int32_t items = IndentDeeper(inner);
  if (!IOWriteIndentedLine(stream, "languages", level) ||
      !IOWriteIndentedLine(stream, "begin", inner))
    return false;
  for (size_t i = 0; i < languages->Names.size(); ++i) {
    std::string line = "lang " + EscapeTextValue(languages->Names[i], true);
    // An index of -1 or past the list matches no entry, and then no line is marked.
    if (static_cast<int32_t>(i) == languages->Current) line += " current";
    if (!IOWriteIndentedLine(stream, line, items)) return false;
  }
  const char delimiter =
      IsCsvDelimiterKept(languages->Delimiter) ? languages->Delimiter : TTranslLanguages().Delimiter;
  if (!IOWriteIndentedLine(stream, "csvdelim " + EscapeTextValue(std::string(1, delimiter), true),
                           items))
    return false;
  if (!languages->File.isEmpty() &&
      !IOWriteIndentedLine(stream, "file " + EscapeTextValueW(languages->File, true), items))
    return false;
  return IOWriteIndentedLine(stream, "end", inner) && IOWriteLineBreak(stream);
}

bool ReadSchemeLanguagesText(TTextFileStack& reader, TTranslLanguages* languages) {
  if (languages == nullptr) return true;
  languages->Clear();
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadWordView(cursor));
    if (word == "end") return true;
    if (word == "lang") {
      if (cursor == nullptr || *cursor == '\0') continue;
      const std::string name = TrimLanguageText(UnescapeTextValue(reader.ReadValue(cursor)));
      if (name.empty()) continue;
      languages->Names.push_back(name);
      // The index is taken after the push, so skipped blank names do not count: "ru", a blank
      // name, then "en current" give 1. When several lines are marked, the last one wins.
      if (cursor != nullptr && *cursor != '\0' &&
          AsciiLower(reader.ReadWordView(cursor)) == "current")
        languages->Current = static_cast<int32_t>(languages->Names.size()) - 1;
    } else if (word == "csvdelim") {
      const std::string value = UnescapeTextValue(reader.ReadValue(cursor));
      // The tables split at one byte: a character of several bytes (or a
      // lone byte of one) is refused and the delimiter kept.
      if (!value.empty() && IsCsvDelimiterKept(value[0])) languages->Delimiter = value[0];
    } else if (word == "file") {
      languages->File =
          QString::fromStdString(TrimLanguageText(UnescapeTextValue(reader.ReadValue(cursor))));
    }
    // "begin" and any other word: go on.
  }
  return false;
}
