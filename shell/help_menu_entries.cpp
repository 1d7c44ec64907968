#include "shell/help_menu_entries.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

#include "foundation/file_helpers.h"
#include "foundation/utf8_ini_file.h"
#include "platform/native_file_names.h"
#include "platform/file_system.h"

namespace {

// The folders in `folder` (links to folders too, hidden ones left out),
// under their own names.
QStringList FolderNamesIn(const QString& folder) {
  QStringList names;
  const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
  for (const QString& name : FolderEntryNames(folder, TListedEntries::All))
    if (!name.startsWith(u'.') && IsFolderPath(base + name)) names << name;
  return names;
}

// Descriptions are matched by name whatever the letter case on disk; the
// names keep '/' between folder and file.
QStringList HelpDescriptionFiles(const QString& folder) {
  QStringList names;
  for (const QString& name : FolderEntryNames(folder, TListedEntries::Files))
    if (!name.startsWith(u'.') && name.endsWith(QStringLiteral(".ui"), Qt::CaseInsensitive)) names << name;
  names.removeDuplicates();
  return names;
}

void ReadHelpMenuEntry(const QString& helpFolder, THelpMenuEntry& entry, const QString& onDisk) {
  const QString path = helpFolder + onDisk;
  if (!PathLeadsToEntry(path)) return;
  TUTF8MemIniFile ini;
  if (!ini.LoadFromFile(path)) return;
  const QString main = QStringLiteral("Main");
  const QString file = ini.ReadString(main, QStringLiteral("File"), QString());
  entry.MenuText = ini.ReadString(main, QStringLiteral("Menu"), QString());
  entry.Order = ini.ReadInteger(main, QStringLiteral("Order"), entry.Order);
  entry.Hidden = file.isEmpty() || entry.MenuText.isEmpty();
}

}  // namespace

std::vector<THelpMenuEntry> CollectHelpMenuEntries(const QString& helpFolder) {
  std::vector<std::pair<QString, QString>> found;  // on disk, name
  for (const QString& file : HelpDescriptionFiles(helpFolder)) found.emplace_back(file, file);
  for (const QString& sub : FolderNamesIn(helpFolder))
    for (const QString& file : HelpDescriptionFiles(helpFolder + sub))
      found.emplace_back(sub + u'/' + file, sub + u'/' + file);
  std::vector<THelpMenuEntry> entries;
  entries.reserve(found.size());
  for (const auto& [onDisk, name] : found) {
    THelpMenuEntry entry;
    entry.Name = FileNameInUpperCase(name);
    ReadHelpMenuEntry(helpFolder, entry, onDisk);
    entries.push_back(std::move(entry));
  }
  return entries;
}

void OrderHelpMenuEntries(std::vector<THelpMenuEntry>& entries, const QStringList& orderLines) {
  for (size_t i = 0; i < entries.size(); ++i) {
    size_t smallest = i;
    for (size_t j = i + 1; j < entries.size(); ++j)
      if (entries[j].Order < entries[smallest].Order) smallest = j;
    if (smallest != i) std::swap(entries[i], entries[smallest]);
  }
  for (qsizetype k = 0; k < orderLines.size(); ++k) {
    const QString wanted = FileNameInUpperCase(QString(orderLines[k]).replace(u'\\', u'/'));
    if (wanted.isEmpty()) continue;
    for (size_t at = 0; at < entries.size(); ++at) {
      if (entries[at].Name != wanted) continue;
      const size_t to = std::min(static_cast<size_t>(k), entries.size() - 1);
      if (at != to) {
        THelpMenuEntry moved = std::move(entries[at]);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
      }
      break;
    }
  }
}

QStringList ReadHelpOrderList(const QString& helpFolder, const QString& sequenceFile) {
  const QString path = !sequenceFile.isEmpty() && PathLeadsToEntry(sequenceFile)
                           ? sequenceFile
                           : helpFolder + QStringLiteral("HelpSeq.lst");
  QStringList lines;
  if (!LoadStringsUtf8(&lines, path, false)) return {};
  return lines;
}

QString HelpDescriptionPath(const QString& helpFolder, const QString& name) {
  // The name was upper-cased: the file is found again whatever its case.
  const qsizetype slash = name.indexOf(u'/');
  QString folder = helpFolder;
  QString file = name;
  if (slash >= 0) {
    const QString sub = name.left(slash);
    file = name.mid(slash + 1);
    QString actual = sub;
    for (const QString& entry : FolderNamesIn(helpFolder))
      if (FileNameInUpperCase(entry) == sub) {
        actual = entry;
        break;
      }
    folder = helpFolder + actual + u'/';
  }
  for (const QString& entry : FolderEntryNames(folder, TListedEntries::Files))
    if (FileNameInUpperCase(entry) == file) return folder + entry;
  return folder + file;
}

bool IsWebLink(const QString& value) {
  return value.startsWith(QStringLiteral("http://")) || value.startsWith(QStringLiteral("https://"));
}

QString HelpDocumentTarget(const QString& descriptionPath, const QString& fileValue) {
  if (IsWebLink(fileValue)) return fileValue;
  QString relative = fileValue;
  relative.replace(u'\\', u'/');
  return QFileInfo(descriptionPath).path() + u'/' + relative;
}
