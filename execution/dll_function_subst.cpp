// TDllFunctionSubstList: reading substitution files and finding substitutes.

#include "execution/dll_function_subst.h"

#include <QFile>

#include "foundation/ascii_case.h"
#include "platform/readable_file.h"

namespace {

constexpr char kSubstHeader[] = "ZPXDLLFUNCPAIRS";

bool IsSubstSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// "\n" a line feed, "\r" a carriage return, a backslash before any other
// character that character.
std::string DecodeSubstEscapes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A backslash at the very end of the text has nothing to escape and is kept as it stands.
    if (c == '\\' && i + 1 < text.size()) {
      c = text[++i];
      if (c == 'n') c = '\n';
      else if (c == 'r') c = '\r';
    }
    out.push_back(c);
  }
  return out;
}

// The next token of a line: a word, or the inside of a double-quoted string
// (escapes kept). False at the end of the line.
bool NextSubstToken(const std::string& line, size_t& pos, std::string& token) {
  while (pos < line.size() && IsSubstSeparator(line[pos])) ++pos;
  if (pos >= line.size()) return false;
  token.clear();
  if (line[pos] == '"') {
    // The result is true even for an empty pair of quotes, so a quoted value can be empty while an
    // unquoted token has at least one character.
    ++pos;
    while (pos < line.size() && line[pos] != '"') {
      // The backslash and the character after it are copied as a pair, so an escaped quote does
      // not end the string. Decoding waits until ReadText has the whole value.
      if (line[pos] == '\\' && pos + 1 < line.size()) token.push_back(line[pos++]);
      token.push_back(line[pos++]);
    }
    if (pos < line.size()) ++pos;  // the closing quote
    return true;
  }
  while (pos < line.size() && !IsSubstSeparator(line[pos])) token.push_back(line[pos++]);
  return true;
}

// The header must be followed by a separator or the end of the line, so a longer word that merely
// begins with it is refused.
bool IsSubstHeaderLine(const std::string& line) {
  const size_t n = sizeof(kSubstHeader) - 1;
  if (line.compare(0, n, kSubstHeader) != 0) return false;
  if (line.size() == n) return true;
  const char next = line[n];
  return next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == ',';
}

TDualString SubstDual(const std::string& utf8) {
  TDualString s;
  if (!utf8.empty()) s.SetUtf8(utf8);
  return s;
}

}  // namespace

void TDllFunctionSubstList::ReadFile(const QString& path) {
  QFile file;
  if (!OpenReadableFile(file, path)) return;
  const QByteArray bytes = file.readAll();
  ReadText(bytes.toStdString());
}

// Appends to the entries already held. A text whose first line that is neither blank nor a
// semicolon comment is not the header adds nothing.
void TDllFunctionSubstList::ReadText(const std::string& input) {
  std::string text = input;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  bool headerSeen = false;
  // These live outside the loop, so file names carry over to later lines until replaced. After
  // "file a.dll file64 b.dll", a line "func Run" yields the pair a.dll/Run and b.dll/Run.
  std::string file32, file64;
  size_t start = 0;
  while (start <= text.size()) {
    // A CR LF pair gives an extra empty line here, which is skipped like a blank one.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // Trim blanks at both ends.
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) {
      if (end >= text.size()) break;
      continue;
    }
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    if (line[0] == ';') {
      if (end >= text.size()) break;
      continue;
    }
    if (!headerSeen) {
      if (!IsSubstHeaderLine(line)) return;
      headerSeen = true;
    } else {
      std::string func32, func64, keyword, value;
      size_t pos = 0;
      while (NextSubstToken(line, pos, keyword)) {
        const std::string key = AsciiLower(keyword);
        std::string* target = nullptr;
        if (key == "file") target = &file32;
        else if (key == "file64") target = &file64;
        else if (key == "func") target = &func32;
        else if (key == "func64") target = &func64;
        // Values taken earlier on the same line still count and can complete an entry.
        if (!target) break;  // an unknown keyword ends the line
        if (!NextSubstToken(line, pos, value)) break;
        *target = DecodeSubstEscapes(value);
      }
      // One function name serves both platforms when the line gives only one. Unlike the file
      // names, function names start empty on each line.
      if (func32.empty()) func32 = func64;
      if (func64.empty()) func64 = func32;
      if (!func32.empty() && !file32.empty() && !file64.empty()) {
        TDllFunction entry;
        entry.Pair32.File = SubstDual(file32);
        entry.Pair32.Func = SubstDual(func32);
        entry.Pair64.File = SubstDual(file64);
        entry.Pair64.Func = SubstDual(func64);
        entries_.push_back(std::move(entry));
      }
    }
    if (end >= text.size()) break;
  }
}

// Searches by the other platform's slot, because that is the one the reference is expected to have
// filled. The first match in reading order wins, so a "*" entry hides later entries for the same
// file, even ones naming the function exactly.
int TDllFunctionSubstList::FindEntry(const TDllFunction& reference, int platform,
                                     bool* wildcard) const {
  if (wildcard) *wildcard = false;
  if (platform != 0 && platform != 1) return -1;
  const int other = 1 - platform;
  const QString refFile = DualStringText(reference.Slot(other).File);
  const QString refFunc = DualStringText(reference.Slot(other).Func);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const TDllFunctionPair& slot = entries_[i].Slot(other);
    if (!SameStoredFileName(DualStringText(slot.File), refFile)) continue;
    const QString func = DualStringText(slot.Func);
    if (func == u"*") {
      if (wildcard) *wildcard = true;
      return static_cast<int>(i);
    }
    if (func == refFunc) return static_cast<int>(i);
  }
  return -1;
}

// Leaves both outputs untouched when it returns false.
bool TDllFunctionSubstList::Substitute(const TDllFunction& reference, int platform,
                                       TDualString& file, TDualString& function) const {
  bool wildcard = false;
  const int index = FindEntry(reference, platform, &wildcard);
  if (index < 0) return false;
  const TDllFunctionPair& wanted = entries_[static_cast<size_t>(index)].Slot(platform);
  file = wanted.File;
  if (wildcard) {
    // The entry matched by "*" covers any function of that file, so the name comes from the
    // reference and only the file is replaced.
    function = SubstDual(reference.FirstFunctionName());
  } else {
    function = wanted.Func;
  }
  return true;
}

// A slot that is already set is never overwritten. The slots are handled in order, so one filled
// for platform 0 is what the search for platform 1 would then read.
bool TDllFunctionSubstList::FillEmptySlots(TDllFunction& reference) const {
  bool filled = false;
  for (int platform = 0; platform < 2; ++platform) {
    if (reference.Slot(platform).IsSet()) continue;
    TDualString file, function;
    if (Substitute(reference, platform, file, function)) {
      reference.Slot(platform).File = file;
      reference.Slot(platform).Func = function;
      filled = true;
    }
  }
  return filled;
}
