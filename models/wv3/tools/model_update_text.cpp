/*
 * Takes the lines of a model or scheme text apart and puts them together again, working on string
 * lists without touching files. The first include tells which descriptor a text belongs to, and
 * the version line tells its age. Splitting is run twice with the same descriptor, once over the
 * template and once over the file, so that marker ids agree when the merge pairs the parts. The
 * scheme switch stands apart from this and edits its lines in place.
 */
#include "tools/model_update_text.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

#include "text_helpers.h"

namespace wv3 {

namespace {

int SkipBlanks(const QString& line, int i) {
  while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
  return i;
}

bool Contains(const QString& line, const std::string& marker) {
  // An empty marker has to be refused here, since `contains` is true for an empty string and each
  // line would match.
  return !marker.empty() && line.contains(QString::fromStdString(marker));
}

// The version a single line gives, nullopt when it is no version line.
std::optional<int32_t> LineVersion(const QString& line, const std::string& macro) {
  // For "#define Wv3_MODELVERSION 12" the directive ends at 7, the name starts at 8 and ends at
  // 24, the number starts at 25, and the result is 12.
  int i = SkipBlanks(line, 0);
  static const QString kDefine = QStringLiteral("#define");
  if (!line.mid(i).startsWith(kDefine)) return std::nullopt;
  i += kDefine.size();
  const int afterDefine = SkipBlanks(line, i);
  if (afterDefine == i) return std::nullopt;
  const QString name = QString::fromStdString(macro);
  if (line.mid(afterDefine, name.size()) != name) return std::nullopt;
  int j = afterDefine + name.size();
  // (a longer name that starts with the macro counts as well)
  while (j < line.size() && line[j] != u' ' && line[j] != u'\t') ++j;
  const int number = SkipBlanks(line, j);
  if (number == j) return std::nullopt;
  const std::string rest = line.mid(number).toStdString();
  // Text that is no number reads as 0 and still counts as a version line, which ends the caller's
  // search. Values outside 32 bits stop at the nearest limit.
  const long long value = std::strtoll(rest.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void TUpdateACModel::AddMarker(const char* begin, const char* end) {
  TUpdateACModelMarker marker;
  marker.Id = ++LastMarkerId;
  marker.Begin = begin;
  marker.End = end;
  // Inserting at the front makes the last added marker the first one tried when a line holds
  // several begin texts. Ids start at 1, so -1 stays free for unmarked text.
  Markers.insert(Markers.begin(), marker);
}

bool TUpdateACModel::HasIdentifyingIncludes(const QStringList& includes) const {
  // Without this test a descriptor with no identifying includes would pass the loop and claim
  // every file.
  if (IdentifyingIncludes.isEmpty()) return false;
  for (const QString& include : IdentifyingIncludes)
    if (!includes.contains(include)) return false;
  return true;
}

void CollectFirstInclude(const QStringList& lines, QStringList* includes) {
  includes->clear();
  static const QString kInclude = QStringLiteral("#include");
  for (const QString& line : lines) {
    int i = SkipBlanks(line, 0);
    if (!line.mid(i).startsWith(kInclude)) continue;
    i = SkipBlanks(line, i + kInclude.size());
    if (i >= line.size()) return;
    const QChar open = line[i];
    QChar close;
    if (open == u'"') close = u'"';
    else if (open == u'<') close = u'>';
    else return;
    const int end = line.indexOf(close, i + 1);
    // `#include "a"` has its quotes at 9 and 11, which leaves one character, so the list stays
    // empty.
    if (end < 0 || end - i - 1 < 2) return;
    const QString name = line.mid(i + 1, end - i - 1).toUpper();
    if (!includes->contains(name)) includes->append(name);
    return;
  }
}

int32_t FindModelVersion(const QStringList& lines, const std::string& macro) {
  for (const QString& line : lines) {
    if (const auto version = LineVersion(line, macro)) return *version;
  }
  return 0;
}

// Template lines A, BEGIN, x, END, B become an unmarked part (A, BEGIN), a marked part (x) and an
// unmarked part (END, B). The same lines from a file give the part (x) alone. Marker lines
// therefore come from the template in a merge.
void SplitTextByMarkers(const TUpdateACModel& model, const QStringList& lines,
                        TUpdateACModelText* target, bool templateMode, int32_t* version) {
  target->Parts.clear();
  target->Includes.clear();
  int current = -1;  // index of the current part, -1 none
  bool versionFound = false;
  if (version) *version = 0;
  auto startPart = [&](int32_t id) {
    target->Parts.push_back({id, {}});
    current = static_cast<int>(target->Parts.size()) - 1;
  };
  auto append = [&](const QString& line) {
    if (current < 0) startPart(-1);
    target->Parts[current].Lines.append(line);
  };
  for (const QString& line : lines) {
    if (!versionFound) {
      if (const auto v = LineVersion(line, model.VersionMacro)) {
        versionFound = true;
        if (version) *version = *v;
      }
    }
    bool taken = false;
    // Begin texts are tested before end texts, so a begin line inside an open block starts a new
    // part instead of closing the old one.
    for (const TUpdateACModelMarker& m : model.Markers)
      if (Contains(line, m.Begin)) {
        if (templateMode) append(line);
        startPart(m.Id);
        taken = true;
        break;
      }
    // A marked part ends at its own end marker only: text of another
    // marker's end inside it stays the block's own text.
    if (!taken && current >= 0 && target->Parts[current].MarkerId >= 0) {
      const int32_t id = target->Parts[current].MarkerId;
      for (const TUpdateACModelMarker& m : model.Markers)
        if (m.Id == id && Contains(line, m.End)) {
          if (templateMode) {
            startPart(-1);
            target->Parts[current].Lines.append(line);
          } else {
            current = -1;
          }
          taken = true;
          break;
        }
    }
    if (taken) continue;
    if (templateMode) append(line);
    else if (current >= 0 && target->Parts[current].MarkerId >= 0)
      target->Parts[current].Lines.append(line);
  }
}

QStringList MergeMarkedParts(const TUpdateACModelText& templ, const TUpdateACModelText& file) {
  QStringList out;
  for (const TUpdateACModelTextPart& part : templ.Parts) {
    if (part.MarkerId < 0) {
      out += part.Lines;
      continue;
    }
    const TUpdateACModelTextPart* own = nullptr;
    for (const TUpdateACModelTextPart& f : file.Parts)
      if (f.MarkerId == part.MarkerId) {
        own = &f;
        break;
      }
    // A block that is present but empty in the file still wins and stays empty; the template's
    // lines serve when the file has no such block.
    out += own ? own->Lines : part.Lines;
  }
  return out;
}

int32_t SwitchLinesToSearch(QStringList& lines) {
  if (lines.isEmpty() || !lines[0].startsWith(QStringLiteral("EXPSYSTXT"))) return -1;
  const std::string pattern = "$DLL$\\COMMON.DLL";
  int32_t changed = 0;
  for (int i = 1; i < lines.size(); ++i) {
    std::string u = lines[i].toStdString();
    const std::string upper = lines[i].toUpper().toStdString();
    if (u.find("autocomp") == std::string::npos) continue;
    const size_t at = upper.find(pattern);
    // The offset is found in the upper-cased bytes but used in the original ones, so a line whose
    // byte length changes with case is left alone.
    if (at == std::string::npos || upper.size() != u.size()) continue;
    const char* cursor = u.c_str() + at;
    ReadBlankSeparatedWord(&cursor);
    const std::string keyword = ReadBlankSeparatedWord(&cursor);
    const std::string function = ReadBlankSeparatedWord(&cursor);
    if (QString::fromStdString(keyword).toUpper() != QStringLiteral("FUNC") || function == "SearchComp")
      continue;
    const std::string from = "\"" + function + "\"", to = "\"SearchComp\"";
    // The search resumes behind the inserted text, so a replacement is not scanned again.
    for (size_t p = u.find(from); p != std::string::npos; p = u.find(from, p + to.size()))
      u.replace(p, from.size(), to);
    lines[i] = QString::fromStdString(u);
    ++changed;
  }
  return changed;
}

}  // namespace wv3
