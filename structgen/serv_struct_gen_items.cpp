/*
 * Turns parsed structure entries into C text and splices it into marked regions of text files.
 * BodyText builds the lines, RewriteRegion puts them between two marker lines of the list held in
 * memory, and Save writes that list to disk. Load must succeed before RewriteRegion, which uses
 * Lines without checking that it is set.
 */
#include "structgen/serv_struct_gen_items.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "foundation/file_helpers.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

const std::string kIndent = "  ";

}  // namespace

int32_t ServGenActionKind(const std::string& word) {
  if (word == "define") return kServGenDefine;
  if (word == "servoffset") return kServGenServOffset;
  if (word == "funcget") return kServGenFuncGet;
  if (word == "funcvars") return kServGenFuncVars;
  if (word == "funcaliases") return kServGenFuncAliases;
  return 0;
}

// Tabs are kept, so a tab-indented marker line matches only a marker with the same tab. "  //
// offset steps begin" becomes "//offsetstepsbegin".
std::string ServGenMarkerText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

std::string ServGenMarkerText(const QString& line) {
  return ServGenMarkerText(line.toStdString());
}

std::string TServStructGenField::Declaration(const std::string& name) const {
  if (IsArray) return Type + " " + name + "[" + Count + "];";
  return Type + " " + name + ";";
}

const TServStructGenField* TServStructGenBody::FindField(const std::string& name) const {
  // Comment and blank entries have empty names, so an empty search would otherwise hit one of
  // them.
  if (name.empty()) return nullptr;
  for (const TServStructGenField& field : Fields)
    if (field.Name == name) return &field;
  return nullptr;
}

std::vector<std::string> TServStructGenBody::BodyText() const {
  // Comment column: a plain declaration takes Type + Name + 8 characters, so 15 leaves at least 7
  // blanks. An array's "[Count]" is not counted; a declaration that reaches the column gets its
  // comment with no padding.
  size_t column = 30;
  for (const TServStructGenField& field : Fields)
    if (!field.Type.empty()) column = std::max(column, field.Type.size() + field.Name.size() + 15);
  std::vector<std::string> lines;
  int32_t n = 0;
  for (const TServStructGenField& field : Fields) {
    if (field.Type.empty()) {
      if (field.Comments.empty()) lines.emplace_back();
      for (const std::string& comment : field.Comments) lines.push_back(kIndent + "// " + comment);
      continue;
    }
    // n counts typed entries only, so leading comments do not use up the opening brace, and the
    // align members are numbered without gaps.
    lines.push_back(n == 0 ? "{ union" : kIndent + "union");
    std::string declaration = kIndent + kIndent + "{ " + field.Declaration(field.Name);
    for (size_t i = 0; i < field.Comments.size(); ++i) {
      if (i == 0) {
        if (declaration.size() < column) declaration.append(column - declaration.size(), ' ');
        declaration += "// " + field.Comments[i];
        lines.push_back(declaration);
      } else {
        lines.push_back(std::string(column, ' ') + "// " + field.Comments[i]);
      }
    }
    if (field.Comments.empty()) lines.push_back(declaration);
    const std::string align = kIndent + kIndent + kIndent + "ZPXBIGGESTTYPE align" + std::to_string(n);
    // The leading 1 makes up for the integer division rounding down: 10 chars over an 8-byte type
    // give 1+10/8 = 2 elements, 16 bytes. The parentheses keep a Count such as N+1 whole.
    if (field.IsArray)
      lines.push_back(align + "[1+(" + field.Count + ")*sizeof(" + field.Type +
                      ")/sizeof(ZPXBIGGESTTYPE)];");
    else
      lines.push_back(align + ";");
    // The alias is declared inside the same union, so it shares the field's storage.
    if (field.HasAlias) {
      lines.push_back(kIndent + kIndent + kIndent + field.AliasText);
      lines.push_back(kIndent + kIndent + kIndent + kIndent + field.Declaration(field.AliasName));
      lines.push_back(kIndent + kIndent + kIndent + "#endif");
    }
    lines.push_back(kIndent + kIndent + "};");
    ++n;
  }
  return lines;
}

bool TServStructGenFile::Load(const QString& path) {
  Changed = 0;
  Failed = 0;
  Path = path;
  QStringList lines;
  if (!LoadStringsUtf8Safe(lines, path)) return false;
  Lines = lines;
  return true;
}

int32_t TServStructGenFile::RewriteRegion(int32_t start, const std::vector<std::string>& generated,
                                          const std::string& endMarker) {
  QStringList& lines = *Lines;
  Changed = 1;
  int32_t at = start + 1;
  for (const std::string& line : generated) lines.insert(at++, QString::fromStdString(line));
  int32_t end = -1;
  // The search starts past the inserted lines, so generated text that resembles the end marker
  // cannot end the region. Only the file line is stripped here; endMarker must come without
  // blanks.
  for (int32_t i = at; i < lines.size(); ++i) {
    if (ServGenMarkerText(lines[i]).starts_with(endMarker)) {
      end = i;
      break;
    }
  }
  if (end < 0) {
    Failed = 1;
    return -1;
  }
  lines.erase(lines.begin() + at, lines.begin() + end);
  return at;
}

bool TServStructGenFile::Save() {
  if (Failed || !Lines || Path.isEmpty()) return false;
  const QFileInfo info(Path);
  if (info.exists()) {
    const QString backup = info.path() + QLatin1Char('/') + info.completeBaseName() +
                           QStringLiteral(".pre_gen");
    // QFile::copy does not overwrite, so an earlier backup has to go first.
    if (PathLeadsToEntry(backup) && !RemoveFileEntry(backup)) return false;
    if (!QFile::copy(Path, backup)) return false;
  }
  QByteArray bytes("\xEF\xBB\xBF");
  for (const QString& line : *Lines) {
    bytes += line.toUtf8();
    bytes += "\r\n";
  }
  TFileReplacement file;
  if (!file.Begin(Path)) return false;
  if (!file.Write(bytes.constData(), static_cast<size_t>(bytes.size()))) {
    file.Abort();
    return false;
  }
  return file.Commit();
}
