// Listing folders of the panel tree.

#include "library/panel_folder_scan.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>
#include <vector>

#include "foundation/library_links.h"
#include "library/library_display_names.h"
#include "library/library_host.h"
#include "library/library_order_lists.h"
#include "library/library_side_files.h"
#include "library/library_text_files.h"
#include "library/object_visibility.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

// Nested folders of the panel tree are walked no deeper than this.
constexpr int kPanelScanDepthLimit = 64;

// One slot of the listing while it is being put together. Expand marks a sub-folder in Text that
// is later replaced by its own objects; a Placeholder that no entry claims is dropped at the end.
struct TPanelScanEntry {
  QString Text;
  bool Expand = false;
  bool Placeholder = false;  // an order entry that found nothing yet
};

bool PanelFolderHolds(const QString& folder, const QString& name) {
  return !ExistingLibraryPath(QDir(folder).filePath(name)).isEmpty();
}

// One file mask, made once for a folder's names: a pattern is compiled
// once, not for every name, and the usual masks ("*", "*.blk") need none.
class TPanelMask {
 public:
  // A leading "*" followed by plain text needs only a suffix test: "*.blk" keeps ".blk", and "*"
  // keeps an empty suffix, which every name ends with. A mask such as "a*.blk" fails the test and
  // becomes a regular expression.
  explicit TPanelMask(QString mask) {
    // As on the original system, "*.*" matches names without a point too.
    if (mask == QStringLiteral("*.*")) mask = QStringLiteral("*");
    const QString rest = mask.mid(1);
    if (mask.startsWith(u'*') && !rest.contains(u'*') && !rest.contains(u'?') &&
        !rest.contains(u'[')) {
      suffix_ = rest;
      return;
    }
    pattern_.emplace(QRegularExpression::wildcardToRegularExpression(mask),
                     QRegularExpression::CaseInsensitiveOption);
  }
  bool Matches(const QString& name) const {
    if (!pattern_) return name.endsWith(suffix_, Qt::CaseInsensitive);
    return pattern_->match(name).hasMatch();
  }

 private:
  QString suffix_;
  std::optional<QRegularExpression> pattern_;
};

// True for a link file whose base name also belongs to a block or scheme in the same folder. The
// scan then leaves the link out, so the object is not listed a second time.
bool LinkBesideObject(const QString& folder, const QString& name) {
  const QString stem = QDir(folder).filePath(LibraryBaseName(name));
  return !ExistingLibraryPath(stem + BlockExtensionWithDot()).isEmpty() ||
         !ExistingLibraryPath(stem + SchemeExtensionWithDot()).isEmpty();
}

// Puts an entry into its order slot, or at the end.
void PlacePanelEntry(std::vector<TPanelScanEntry>& entries, std::vector<QString>& orderKeys,
                     const QString& key, TPanelScanEntry entry) {
  // The first orderKeys.size() elements of `entries` are the slots, and additions go behind them,
  // so index i is the same slot in both vectors. Clearing the key marks the slot as taken: if a
  // block and a scheme are both named A, the first one placed gets the slot and the second goes to
  // the end.
  for (size_t i = 0; i < orderKeys.size(); ++i) {
    if (orderKeys[i].isEmpty() || orderKeys[i].compare(key, Qt::CaseInsensitive) != 0) continue;
    orderKeys[i].clear();
    entries[i] = std::move(entry);
    return;
  }
  entries.push_back(std::move(entry));
}

void ScanPanelFolderLevel(const QString& folder, QStringList& result,
                          const TPanelScanOptions& options, int depth) {
  // The result is cleared before options.Order is read, so the caller must not pass the same list
  // as both. A missing folder leaves it empty, and so does depth 65, which also ends a walk
  // through folders that loop back on themselves.
  result.clear();
  if (options.Captions) options.Captions->clear();
  if (!IsFolderPath(folder) || depth > kPanelScanDepthLimit) return;
  QStringList order;
  if (options.Order) {
    order = *options.Order;
  } else {
    ReadOrderListFor(folder, options.ConfigurationId, &order);
  }
  std::vector<QString> orderKeys;
  // Blank lines are skipped here because an empty key later means a slot already taken.
  for (const QString& line : order) {
    const QString key = FileNameInUpperCase(line.trimmed());
    if (!key.isEmpty()) orderKeys.push_back(key);
  }
  std::vector<TPanelScanEntry> entries(orderKeys.size(), TPanelScanEntry{QString(), false, true});
  const QDir dir(folder);
  const QStringList names = LibraryFolderEntries(folder, options.Pages);
  // Masks form the outer loop, so unlisted entries come grouped by mask and the order of the masks
  // matters. Pages pass through the masks too: an empty mask list gives no pages.
  for (const QString& maskText : options.Masks) {
    const TPanelMask mask(maskText);
    for (const QString& name : names) {
      if (!mask.Matches(name)) continue;
      const QString path = dir.filePath(name);
      QString linkTarget;
      if (options.Pages) {
        if (PanelFolderHolds(path, QStringLiteral("service.def"))) continue;
      } else {
        if (name.endsWith(QString::fromUtf16(kSideLink), Qt::CaseInsensitive) &&
            LinkBesideObject(folder, name))
          continue;
        linkTarget = ResolveLibraryLink(path);
      }
      if (!options.ConfigurationId.isEmpty() &&
          !IsObjectVisibleInConfig(path, linkTarget, options.ConfigurationId))
        continue;
      // A folder name is compared whole, since a point in it is no extension; an object is
      // compared by its base name, as order lines carry no extension.
      const QString key = FileNameInUpperCase(options.Pages ? name : LibraryBaseName(name));
      PlacePanelEntry(entries, orderKeys, key,
                      TPanelScanEntry{options.FullPaths ? path : name, false, false});
    }
  }
  // The configuration filter is not asked about the sub-folder itself; it is applied to the
  // objects inside when the folder is expanded.
  if (!options.Pages) {
    for (const QString& name : LibraryFolderEntries(folder, true)) {
      const QString path = dir.filePath(name);
      if (PanelFolderHolds(path, QStringLiteral("@service.def"))) continue;
      PlacePanelEntry(entries, orderKeys, FileNameInUpperCase(name),
                      TPanelScanEntry{options.FullPaths ? path : name, true, false});
    }
  }
  // Expansion waits until every entry has its place, so a sub-folder's objects stay together in
  // its slot: the order B, Sub, A gives B, then the objects of Sub, then A.
  QStringList expanded;
  for (const TPanelScanEntry& entry : entries) {
    if (entry.Placeholder) continue;
    if (!entry.Expand) {
      expanded.append(entry.Text);
      continue;
    }
    // Masks, filter and path style carry over, but the given order belongs to this folder alone;
    // with Order null the sub-folder reads its own list.
    TPanelScanOptions nested = options;
    nested.Order = nullptr;
    nested.Captions = nullptr;
    QStringList inner;
    const QString sub = options.FullPaths ? entry.Text : dir.filePath(entry.Text);
    ScanPanelFolderLevel(sub, inner, nested, depth + 1);
    expanded.append(inner);
  }
  result = expanded;
  if (options.Pages && options.Captions) {
    // Captions run parallel to `result`, one for each page at the same index.
    for (const QString& page : result) {
      const QString pagePath = options.FullPaths ? page : dir.filePath(page);
      const QString display = ReadLibraryDisplayName(pagePath);
      options.Captions->append(display.isEmpty() ? QFileInfo(pagePath).fileName() : display);
    }
  }
}

}  // namespace

void ScanPanelFolders(const QString& folder, QStringList& result, const TPanelScanOptions& options) {
  ScanPanelFolderLevel(folder, result, options, 0);
}

QStringList PanelObjectMasks() {
  return {QStringLiteral("*") + BlockExtensionWithDot(), QStringLiteral("*") + SchemeExtensionWithDot(),
          QStringLiteral("*") + QString::fromUtf16(kSideLink)};
}
