/*
 * Converts examples between structs in memory and the keys of a ".ui" ini file, and file names
 * between their stored and full forms. DeleteExampleEntries loads the file, changes it and writes
 * it back itself, while the write functions only change an ini object that their caller loads and
 * saves. ParseExampleRunValue takes a run value apart; ExampleStartParameters builds the text
 * after its "|". ExampleCategoriesFromRows turns category rows into the flat list that
 * WriteExampleListKeys can spread over numbered keys.
 */
#include "library/example_list_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "foundation/ascii_case.h"
#include "foundation/comma_text.h"
#include "foundation/path_macros.h"
#include "foundation/program_folders.h"
#include "foundation/text_helpers.h"
#include "foundation/utf_codec.h"
#include "foundation/utf8_ini_file.h"
#include "platform/native_file_names.h"

namespace {

const QString& ExampleTopicsSection() {
  static const QString section = QStringLiteral("Topics");
  return section;
}

bool ExampleStartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         AsciiUpper(text.substr(0, prefix.size())) == AsciiUpper(prefix);
}

std::string TrimExampleText(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return std::string();
  const size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(start, end - start + 1);
}

QString ExampleCleanAbsolutePath(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

QString ExamplesFolder() { return ProgramFolders.SamplesLanguage.GetUnicode(); }

QString ExpandInExamplesFolder(const QString& name, const QString& base) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QString();
  return ExpandFileNameRelative(trimmed, base);
}

// The ".ui" name is made a full path first, because its folder is the base for the second step:
// "b.txt" named in "Steel/Beam.ui" is taken in the folder "Steel" of the examples folder.
QString ResolveExamplePath(const QString& uiFileName, const QString& fileName) {
  const QString ui = ExpandInExamplesFolder(uiFileName, ExamplesFolder());
  if (ui.isEmpty()) return QString();
  return ExpandInExamplesFolder(fileName, QFileInfo(ui).path() + QLatin1Char('/'));
}

QString StoreExamplePath(const QString& uiFullPath, const QString& filePath) {
  if (filePath.isEmpty()) return QString();
  if (uiFullPath.isEmpty()) return CollapsePathMacros(filePath, false, QString(), false);
  return CollapsePathMacros(filePath, true, QFileInfo(uiFullPath).path() + QLatin1Char('/'), false);
}

bool PathInExamplesFolder(const QString& path, const QString& folder) {
  if (path.isEmpty() || folder.isEmpty()) return false;
  QString root = ExampleCleanAbsolutePath(folder);
  // The ending "/" keeps neighbours out: for the folder "/data/ex" the path "/data/ex2/a.ui" would
  // match on its first 8 characters without it. The folder itself gives false too, being shorter
  // than the root with its "/".
  if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
  // Cleaned first, so that ".." cannot lead out of the folder.
  const QString full = ExampleCleanAbsolutePath(path);
  return full.size() > root.size() && full.left(root.size()).compare(root, Qt::CaseInsensitive) == 0;
}

std::string ExampleReference(const QString& uiBaseName, const std::string& identifier) {
  return uiBaseName.toUtf8().toStdString() + "|" + identifier;
}

std::string MakeExampleReference(const TExampleRecord& example) {
  return ExampleReference(example.UiBaseName, example.Identifier);
}

bool DeleteExampleEntries(const QString& uiFileName, const std::string& identifier) {
  const QString path = ExpandInExamplesFolder(uiFileName, ExamplesFolder());
  if (path.isEmpty() || !PathLeadsToEntry(path)) return true;
  TUTF8MemIniFile ini;
  if (!ini.LoadFromFile(path)) return false;
  QStringList* lines = ini.FindSection(ExampleTopicsSection());
  if (!lines) return true;
  const std::string own = AsciiUpper(identifier);
  // The dot belongs to the prefix: for "Beam" it takes "Beam.Title" and "Beam.Run" but leaves
  // "Beam2" and "Beam2.Title", which belong to another example.
  const std::string prefix = identifier + ".";
  bool deleted = false;
  // Runs backwards because removeAt moves the later lines up; counting forwards would step over
  // the line after each removed one.
  for (qsizetype i = lines->size() - 1; i >= 0; --i) {
    const QString& line = (*lines)[i];
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    const std::string name = line.left(equals).toUtf8().toStdString();
    if (AsciiUpper(name) == own || ExampleStartsWithNoCase(name, prefix)) {
      lines->removeAt(i);
      deleted = true;
    }
  }
  if (!deleted) return true;
  // The lines were changed through the pointer from FindSection, past the ini object's write
  // methods, so the flag is set by hand before UpdateFile.
  ini.Modified = true;
  return ini.UpdateFile();
}

void ParseExampleRunValue(const std::string& runValue, std::string& scheme,
                          TExampleStartParams& params) {
  params = TExampleStartParams();
  const size_t bar = runValue.find('|');
  scheme = runValue.substr(0, bar);
  if (bar == std::string::npos) return;
  std::string rest = runValue.substr(bar + 1);
  // Each round takes one "/select" with its argument off the front. The first text that does not
  // start so ends the loop and goes whole into AdditionalKeys: /select "name=:B" /x gives
  // BlockName ":B" and AdditionalKeys "/x". Of two selections of one kind the later wins.
  for (;;) {
    rest = TrimExampleText(rest);
    if (rest.empty()) return;
    if (!ExampleStartsWithNoCase(rest, "/select")) {
      params.Additional = true;
      params.AdditionalKeys = rest;
      return;
    }
    rest = TrimExampleText(rest.substr(7));
    if (rest.empty()) return;
    std::string token;
    if (rest[0] == '"') {
      // Up to the closing quote; a doubled quote inside is one quote.
      size_t i = 1;
      for (; i < rest.size(); ++i) {
        if (rest[i] != '"') {
          token += rest[i];
        } else if (i + 1 < rest.size() && rest[i + 1] == '"') {
          token += '"';
          ++i;
        } else {
          break;
        }
      }
      // i stands on the closing quote, or at the end when there is none; in that case nothing
      // remains to parse.
      rest = i < rest.size() ? rest.substr(i + 1) : std::string();
    } else {
      const size_t blank = rest.find(' ');
      token = rest.substr(0, blank);
      rest = blank == std::string::npos ? std::string() : rest.substr(blank);
    }
    token = TrimExampleText(token);
    if (ExampleStartsWithNoCase(token, "name=")) {
      params.ByName = true;
      params.BlockName = token.substr(5);
    } else if (ExampleStartsWithNoCase(token, "func=")) {
      params.ByFunc = true;
      const std::string model = token.substr(5);
      // Only the first colon divides, so a colon in the path survives: "func=F:C:/m.dll" gives
      // Function "F" and Dll "C:/m.dll".
      const size_t colon = model.find(':');
      params.Function = model.substr(0, colon);
      params.Dll = colon == std::string::npos ? std::string() : model.substr(colon + 1);
    }
  }
}

std::string ExampleStartParameters(const TExampleStartParams& params) {
  // Each selection in double quotes, a quote inside doubled.
  const auto select = [](const std::string& text) {
    return "/select " + UnicodeStrToUtf8(QuoteText(Utf8StrToUnicode(text)));
  };
  std::vector<std::string> parts;
  const std::string name = TrimExampleText(params.BlockName);
  // The colon is added only where it is missing, so a name that was written and parsed again,
  // "Load" to ":Load", does not collect a second one.
  if (params.ByName && !name.empty()) parts.push_back(select("name=" + (name[0] == ':' ? name : ":" + name)));
  const std::string function = TrimExampleText(params.Function);
  const std::string dll = TrimExampleText(params.Dll);
  if (params.ByFunc && !function.empty() && !dll.empty())
    parts.push_back(select("func=" + function + ":" + dll));
  const std::string keys = TrimExampleText(params.AdditionalKeys);
  // Has to come last: the parser puts everything from the first text that is no "/select" into
  // AdditionalKeys, so selections after it would be lost as such.
  if (params.Additional && !keys.empty()) parts.push_back(keys);
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : " ") + part;
  return joined;
}

bool ExampleCategoryGroupEntry(const std::string& entry, std::string* group) {
  if (entry.size() <= 2 || entry.front() != '[' || entry.back() != ']') return false;
  if (group) *group = entry.substr(1, entry.size() - 2);
  return true;
}

std::vector<std::string> ExampleCategoriesFromRows(const std::vector<TExampleCategoryRow>& rows) {
  // Categories before the first group row, and those of the group without
  // a name, belong to no group: a list can name no group for them once a
  // group has begun, so they come first.
  std::vector<std::string> list;
  // Pass 0 takes the ticked rows without a group, pass 1 the others. The rows A, group G, B, group
  // without a name, C, with all three categories ticked, give A, C, [G], B.
  for (int pass = 0; pass < 2; ++pass) {
    std::string group, groupWritten;
    for (const TExampleCategoryRow& row : rows) {
      if (row.Group) {
        group = row.Text.empty() ? std::string() : "[" + row.Text + "]";
        continue;
      }
      if (!row.Checked || group.empty() != (pass == 0)) continue;
      if (group != groupWritten) {
        list.push_back(group);
        groupWritten = group;
      }
      list.push_back(row.Text);
    }
  }
  return list;
}

void WriteExampleListKeys(TUTF8MemIniFile& ini, const std::string& key,
                          const std::vector<std::string>& items) {
  // 23 items give key with items 0 to 9, key.1 with 10 to 19 and key.2 with 20 to 22. An empty
  // list writes no key at all.
  for (size_t start = 0, piece = 0; start < items.size(); start += 10, ++piece) {
    const std::vector<std::string> chunk(items.begin() + static_cast<ptrdiff_t>(start),
                                         items.begin() + static_cast<ptrdiff_t>(std::min(items.size(), start + 10)));
    const std::string name = piece == 0 ? key : key + "." + std::to_string(piece);
    ini.WriteString(ExampleTopicsSection(), Utf8StrToUnicode(name),
                    Utf8StrToUnicode(StringsToCommaText(chunk)));
  }
}

// Values at their default are left out, not cleared: a ".Run" of "0", a ".Description" or a higher
// numbered list key already in the file would stay. When an existing example is rewritten, its old
// entries must therefore be removed first.
void WriteExampleEntry(TUTF8MemIniFile& ini, const TExampleEntry& entry, bool newFile) {
  if (newFile) ini.WriteString(QStringLiteral("Main"), QStringLiteral("Anchors"), QStringLiteral("1"));
  const QString& topics = ExampleTopicsSection();
  const std::string& id = entry.Identifier;
  // A topic may begin with U+FEFF: the own decoder keeps it.
  auto key = [&id](const char* suffix) { return Utf8StrToUnicode(id + suffix); };
  ini.WriteString(topics, key(""), Utf8StrToUnicode(entry.RunValue));
  ini.WriteString(topics, key(".Title"), Utf8StrToUnicode(entry.Title));
  if (!entry.AutoRun) ini.WriteString(topics, key(".Run"), QStringLiteral("0"));
  WriteExampleListKeys(ini, id + ".Categories", entry.Categories);
  WriteExampleListKeys(ini, id + ".SeeAlso", entry.SeeAlso);
  if (!entry.Description.empty())
    ini.WriteString(topics, key(".Description"), Utf8StrToUnicode(entry.Description));
}
