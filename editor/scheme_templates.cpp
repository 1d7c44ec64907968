/*
 * Finds the scheme and block templates in the "Blocks" subfolder of the current host's template
 * folder and computes menu tags for them. The host supplies the folder and both extensions, so an
 * installed host decides what is listed. Nothing is cached: each listing asks the host and reads
 * the folder again.
 */
#include "editor/scheme_templates.h"

#include "foundation/installed_slot.h"
#include "platform/native_file_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

TSchemeTemplateHost gDefaultTemplateHost;
TInstalledSlot<TSchemeTemplateHost*> gTemplateHost;

constexpr int32_t kTemplateSchemeTag = 2;
constexpr int32_t kTemplateBlockTag = 1;
constexpr int32_t kTemplateMenuTagStep = 10;

}  // namespace

TSchemeTemplateHost::~TSchemeTemplateHost() = default;

TSchemeTemplateHost& SchemeTemplateHost() {
  // The static default answers while the slot is empty, so callers get a valid reference either
  // way.
  return gTemplateHost ? *gTemplateHost.Current() : gDefaultTemplateHost;
}

TSchemeTemplateHost* InstallSchemeTemplateHost(TSchemeTemplateHost* host) { return gTemplateHost.Install(host); }

std::vector<TSchemeTemplate> ListSchemeTemplates() {
  std::vector<TSchemeTemplate> list;
  TSchemeTemplateHost& host = SchemeTemplateHost();
  const QString folder = host.TemplateFolder();
  if (folder.isEmpty()) return list;
  const QString schemeExt = host.SchemeExtension(), blockExt = host.BlockExtension();
  // Listed under the names' own bytes, which need not be UTF-8.
  const QString blocks = AbsolutePathOf(QDir(folder).filePath(QStringLiteral("Blocks")));
  const QStringList files = FolderEntryNames(blocks, TListedEntries::Files);
  // Scheme files first, then block files, as the two listings are joined.
  for (const QString& ext : {schemeExt, blockExt}) {
    for (const QString& name : files) {
      // The last dot splits the name: "a.b.ext" gives caption "a.b" and extension "ext".
      const int dot = name.lastIndexOf(u'.');
      if (dot < 0 || name.mid(dot + 1).compare(ext, Qt::CaseInsensitive) != 0) continue;
      TSchemeTemplate entry;
      entry.Caption = name.left(dot);
      entry.FilePath = blocks + u'/' + name;
      entry.Scheme = name.mid(dot + 1).compare(schemeExt, Qt::CaseInsensitive) == 0;
      list.push_back(entry);
    }
  }
  // Sorting by full name mixes the two kinds; names differing only in case keep their listing
  // order.
  std::stable_sort(list.begin(), list.end(), [](const TSchemeTemplate& a, const TSchemeTemplate& b) {
    return QFileInfo(a.FilePath).fileName().compare(QFileInfo(b.FilePath).fileName(),
                                                    Qt::CaseInsensitive) < 0;
  });
  return list;
}

int32_t SchemeTemplateTag(const TSchemeTemplate& entry, int32_t menuIndex) {
  // The last digit holds the kind, the rest the index: at menuIndex 3 a scheme gets 32, a block
  // 31.
  return (entry.Scheme ? kTemplateSchemeTag : kTemplateBlockTag) + kTemplateMenuTagStep * menuIndex;
}
