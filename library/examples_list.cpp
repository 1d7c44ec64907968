/*
 * Reads the ".ui" files below the examples folder into one list and looks examples up in it by id.
 * BuildExamplesList starts from an empty list and scans the folder; ScanFolder hands the files to
 * ReadFile and calls itself for subfolders, and sorting comes last. The examples hold category ids
 * instead of names, so Examples and Categories must be filled and cleared together; Records turns
 * the ids back into names. Positions and pointers from Find hold only until the list is changed or
 * sorted.
 */
#include "library/examples_list.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include "foundation/comma_text.h"
#include "foundation/path_macros.h"
#include "foundation/utf8_ini_file.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

const QString& ExamplesTopicsSection() {
  static const QString section = QStringLiteral("Topics");
  return section;
}

// A missing key and an empty one both give an empty text, so callers cannot tell them apart.
std::string ReadExampleKey(const TUTF8MemIniFile& ini, const std::string& key) {
  // The key through the own decoder: a topic may begin with U+FEFF, which
  // QString::fromStdString would drop.
  return ini.ReadString(ExamplesTopicsSection(), Utf8ToUStr(key), QString()).toStdString();
}

// The values of key, key.1, key.2 … up to the first empty one.
std::vector<std::string> ReadExampleKeySeries(const TUTF8MemIniFile& ini, const std::string& key) {
  std::vector<std::string> values;
  for (int32_t j = 0;; ++j) {
    const std::string name = j == 0 ? key : key + "." + std::to_string(j);
    const std::string value = ExampleTextTrim(ReadExampleKey(ini, name));
    if (value.empty()) break;
    values.push_back(value);
  }
  return values;
}

QString ExampleFileWithoutUi(const QString& relative) {
  if (relative.endsWith(QStringLiteral(".ui"), Qt::CaseInsensitive)) return relative.left(relative.size() - 3);
  return relative;
}

}  // namespace

std::string TExampleItem::Id() const { return File.toStdString() + "|" + Topic; }

std::string TExampleItem::SeeAlsoKey() const { return FileUpper.toStdString() + "|" + Topic; }

// An id that does not split is dropped. The text is put together again from the trimmed parts, so
// "a\b | T" and "a/b|T" become one entry.
void TExampleItem::AddSeeAlso(const std::string& id) {
  QString file;
  std::string topic;
  if (!SplitExampleId(id, file, topic)) return;
  // The topic through the own decoder: QString::fromStdString would take a
  // leading U+FEFF for a byte-order mark and drop it.
  AddUniqueString(file + QLatin1Char('|') + Utf8ToUStr(topic), SeeAlso);
}

void TExamplesList::Clear() {
  Examples.clear();
  Categories.Clear();
  // Without this a second build would take the folder for one already read and find nothing.
  scannedFolders_.clear();
}

void TExamplesList::ReadFile(const QString& path, bool stopAtFirst, bool editMode,
                             const QString& topics) {
  const QFileInfo info(path);
  if (!info.isFile()) return;
  TUTF8MemIniFile ini;
  if (!ini.LoadFromFile(path)) return;
  // Relative to the examples folder, not to the folder being scanned, so that ids do not depend on
  // where the scan began: "Steel/Beam.ui" gives the file part "Steel/Beam".
  const QString relative = QDir(ExamplesFolder()).relativeFilePath(info.absoluteFilePath());
  const QString file = ExampleFileWithoutUi(relative);
  const QString fileUpper = FileNameInUpperCase(file);

  QStringList names;
  if (!topics.isEmpty())
    names = topics.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  else
    ini.ReadSection(ExamplesTopicsSection(), names);

  for (const QString& rawName : names) {
    const std::string name = rawName.trimmed().toStdString();
    // A name with a dot is one of a topic's own keys; a name with a 0 byte
    // cannot be looked up (keys end at it, so "G<0>.Categories.N" would read
    // "G" for every N and the series would never end).
    if (name.empty() || name.find('.') != std::string::npos ||
        name.find('\0') != std::string::npos)
      continue;
    const std::string title = ReadExampleKey(ini, name + ".Title");
    if (title.empty()) {
      // With stop at first the file ends at its first topic, titled or not.
      if (!editMode) {
        // Nothing was added, so ScanFolder sees an unchanged Count and goes on to the next file.
        if (stopAtFirst) return;
        continue;
      }
      // Edit mode lists untitled topics too, so that they can be given one.
      TExampleItem item;
      item.File = file;
      item.FileUpper = fileUpper;
      item.Topic = name;
      // Only the topic value is read here: Run keeps its default, and categories, related examples
      // and description stay empty even if the file has them.
      item.TopicValue = ReadExampleKey(ini, name);
      Examples.push_back(std::move(item));
      if (stopAtFirst) return;
      continue;
    }
    TExampleItem item;
    item.File = file;
    item.FileUpper = fileUpper;
    item.Topic = name;
    item.Title = title;
    item.TitleUpper = ExampleTextUpper(title);
    if (editMode) {
      item.TopicValue = ReadExampleKey(ini, name);
      item.Run = ini.ReadBool(ExamplesTopicsSection(), Utf8ToUStr(name + ".Run"), true);
    }
    if (stopAtFirst) {
      Examples.push_back(std::move(item));
      return;
    }
    // Declared outside the loop over the keys because a group goes on into the next key: the
    // writer cuts lists after ten entries wherever that falls. "[G],a" followed by "b" in the next
    // key puts both into G.
    std::string group;
    for (const std::string& value : ReadExampleKeySeries(ini, name + ".Categories")) {
      for (const std::string& rawElement : CommaTextToStrings(value)) {
        const std::string element = ExampleTextTrim(rawElement);
        if (element.empty()) continue;
        if (std::string inside; ExampleCategoryGroupEntry(element, &inside)) {
          group = ExampleTextTrim(inside);
          continue;
        }
        item.Categories.push_back(Categories.Add(element, group));
      }
    }
    for (const std::string& value : ReadExampleKeySeries(ini, name + ".SeeAlso"))
      for (const std::string& element : CommaTextToStrings(value))
        item.AddSeeAlso(ExampleTextTrim(element));
    item.Description = ini.ReadString(ExamplesTopicsSection(),
                                      Utf8ToUStr(name + ".Description"), QString());
    Examples.push_back(std::move(item));
  }
}

void TExamplesList::ScanFolder(const QString& folder, bool stopAtFirst, bool editMode) {
  if (stopAtFirst && !Examples.empty()) return;
  // A folder reached twice through links is read once (and a link to a
  // folder above cannot make the scan endless).
  const QString canonical = CanonicalPath(folder);
  if (canonical.isEmpty()) return;
  if (std::find(scannedFolders_.begin(), scannedFolders_.end(), canonical) != scannedFolders_.end())
    return;
  // Noted before the subfolders are scanned, so that a link leading back here already finds the
  // folder in the list.
  scannedFolders_.push_back(canonical);
  // Listed under the entries' own names, which need not be UTF-8.
  const QString base = AbsolutePathOf(folder) + u'/';
  QStringList entries = FolderEntryNames(folder, TListedEntries::All);
  // Gives a fixed order whatever order the names are returned in; examples with equal titles keep
  // it through the stable sort.
  entries.sort();
  for (const QString& name : entries) {
    // A folder whose name ends in ".ui" fails the file test and is left to the second loop.
    if (name.startsWith(QLatin1Char('.')) || !name.endsWith(QStringLiteral(".ui"), Qt::CaseInsensitive) ||
        !IsRegularFilePath(base + name))
      continue;
    const int32_t before = Count();
    ReadFile(base + name, stopAtFirst, editMode, QString());
    if (stopAtFirst && Count() > before) return;
  }
  for (const QString& name : entries) {
    if (name.startsWith(QLatin1Char('.')) || !IsFolderPath(base + name)) continue;
    ScanFolder(base + name, stopAtFirst, editMode);
    if (stopAtFirst && !Examples.empty()) return;
  }
}

int32_t TExamplesList::Find(const std::string& id, const TExampleItem** example) const {
  if (example) *example = nullptr;
  QString file;
  std::string topic;
  if (!SplitExampleId(id, file, topic)) return -1;
  const QString fileUpper = FileNameInUpperCase(file);
  for (size_t i = 0; i < Examples.size(); ++i) {
    if (Examples[i].FileUpper != fileUpper || Examples[i].Topic != topic) continue;
    if (example) *example = &Examples[i];
    return static_cast<int32_t>(i);
  }
  return -1;
}

std::string TExamplesList::IdAt(int32_t position) const {
  if (position < 0 || position >= Count()) return std::string();
  return Examples[static_cast<size_t>(position)].Id();
}

void TExamplesList::SortByTitle() {
  // Bytes are compared, so "Zone" comes before "arch", and the untitled topics of edit mode come
  // first.
  std::stable_sort(Examples.begin(), Examples.end(),
                   [](const TExampleItem& a, const TExampleItem& b) { return a.Title < b.Title; });
}

TExampleRecords TExamplesList::Records() const {
  TExampleRecords records;
  records.reserve(Examples.size());
  for (const TExampleItem& item : Examples) {
    TExampleRecord record;
    record.UiBaseName = item.File;
    record.Identifier = item.Topic;
    record.Title = item.Title;
    record.RunValue = item.TopicValue;
    record.Run = item.Run;
    // The group entry is written only when the group changes: A without a group, B and C in G, D
    // in H give A, [G], B, C, [H], D.
    std::string group;
    for (const int32_t id : item.Categories) {
      const TExampleCategory* category = Categories.FindById(id);
      if (!category) continue;
      const TExampleCategoryGroup* owner = Categories.FindGroupById(category->GroupId);
      const std::string name = owner ? owner->Name : std::string();
      // The file lists the categories of no group first, so no entry
      // ever has to lead back to them.
      if (name != group && !name.empty()) {
        record.Categories.push_back("[" + name + "]");
        group = name;
      }
      record.Categories.push_back(category->Name);
    }
    for (const QString& id : item.SeeAlso) record.SeeAlso.push_back(id.toStdString());
    record.Description = item.Description.toStdString();
    records.push_back(std::move(record));
  }
  return records;
}

void BuildExamplesList(TExamplesList& list, bool stopAtFirst, bool editMode) {
  list.Clear();
  const QString folder = ExamplesFolder();
  if (!folder.isEmpty() && IsFolderPath(folder)) list.ScanFolder(folder, stopAtFirst, editMode);
  if (stopAtFirst) return;
  list.Categories.Sort();
  list.SortByTitle();
}

// "Steel\Beam | B1" gives "Steel/Beam" and "B1". A further "|" stays in the topic: "a|b|c" has the
// topic "b|c".
bool SplitExampleId(const std::string& id, QString& file, std::string& topic) {
  const size_t bar = id.find('|');
  // Both results are set even without a "|": the file is empty and the topic is the whole trimmed
  // id.
  if (bar == std::string::npos) {
    file.clear();
    topic = ExampleTextTrim(id);
    return false;
  }
  file = Utf8ToUStr(ExampleTextTrim(id.substr(0, bar)));
  file.replace(QLatin1Char('\\'), QLatin1Char('/'));
  topic = ExampleTextTrim(id.substr(bar + 1));
  return !file.isEmpty() && !topic.empty();
}

QString ExampleTopicFilePath(const QString& file) {
  QString name = file.trimmed();
  if (name.isEmpty()) return QString();
  // Done before the suffix test: where "\" is no separator, the dot in "v1.2\Beam" would count as
  // the start of a suffix and no ".ui" would be added.
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".ui");
  return ExpandFileNameRelative(name, ExamplesFolder());
}

QString ExampleDescriptionPath(const TExampleItem& example) {
  if (example.Description.trimmed().isEmpty()) return QString();
  // File is kept without its ending, so ".ui" is put back; only the folder counts for the result.
  // "Steel/Beam" with "beam.txt" leads to "beam.txt" in the folder "Steel" of the examples folder.
  return ResolveExamplePath(example.File + QStringLiteral(".ui"), example.Description);
}

void AddUniqueString(const QString& text, QStringList& list) {
  if (!list.contains(text, Qt::CaseInsensitive)) list.append(text);
}

void RemoveString(const QString& text, QStringList& list) {
  for (qsizetype i = 0; i < list.size(); ++i)
    if (list[i].compare(text, Qt::CaseInsensitive) == 0) {
      // Leaving right after the removal keeps the loop off the shifted entries; one removal is
      // enough for lists filled through AddUniqueString.
      list.removeAt(i);
      return;
    }
}
