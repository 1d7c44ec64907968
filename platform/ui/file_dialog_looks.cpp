/*
 * Adapts Qt's widget file dialogs as they appear, through an event filter on the application
 * object. The filter's Show event leads to DressFileDialog, which replaces the list's delegate and
 * ties FitFileDialog to the model's folder loading, so widths are measured again after a folder is
 * read. A property on the dialog marks it as handled, so showing it again adds no second set of
 * connections. The dialog's parts are found by the object names Qt gives them, and a missing part
 * skips the work that needs it.
 */
#include "platform/ui/file_dialog_looks.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

#include "platform/qt_dialog_language.h"

namespace {

constexpr const char* kDressedProperty = "zpxFileDialogDressed";
// The columns of the dialog's detail list.
constexpr int kSizeColumn = 1;
// Both numbers follow QFileSystemModel's order: name, size, type, date.
constexpr int kDateColumn = 3;
// Room beside a column's text and around the places list.
constexpr int kColumnMargin = 12;
constexpr int kPlacesMargin = 16;

// The size and date cells written in the interface's locale.
class TLocalFileDelegate : public QStyledItemDelegate {
 public:
  TLocalFileDelegate(const QLocale& locale, QObject* parent)
      : QStyledItemDelegate(parent), locale_(locale) {}

 protected:
  // The base call fills the option from the model first, so returning early keeps the model's own
  // text for the other columns and for an index without a path.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() != kSizeColumn && index.column() != kDateColumn) return;
    const QString path = index.data(QFileSystemModel::FilePathRole).toString();
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    if (index.column() == kDateColumn) {
      option->text = locale_.toString(info.lastModified(), QLocale::ShortFormat);
    } else if (info.isFile()) {
      // Folders don't reach this line and keep the model's text. In an English locale 1536 bytes
      // read as 1.50 KiB.
      option->text = locale_.formattedDataSize(info.size());
    }
  }

 private:
  QLocale locale_;
};

// Every column as wide as its widest cell or title; the places list as wide
// as its widest entry; the dialog widened, within its screen, to show both.
void FitFileDialog(QFileDialog* dialog) {
  auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!tree || !tree->model()) return;
  int listWidth = 0;
  const int columns = tree->model()->columnCount(tree->rootIndex());
  for (int column = 0; column < columns; ++column) {
    if (tree->isColumnHidden(column)) continue;
    // Each fit starts again from the contents, so the margin does not build up over several
    // folders: contents of 100 pixels give 112 every time.
    tree->resizeColumnToContents(column);
    const int width = tree->columnWidth(column) + kColumnMargin;
    tree->setColumnWidth(column, width);
    listWidth += width;
  }
  listWidth += tree->verticalScrollBar()->sizeHint().width() + 2 * tree->frameWidth();
  int placesWidth = 0;
  auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
  auto* splitter = dialog->findChild<QSplitter*>(QStringLiteral("splitter"));
  // setSizes below passes exactly two widths, hence the check for two panes.
  if (places && splitter && splitter->count() == 2) {
    placesWidth = places->sizeHintForColumn(0) + 2 * places->frameWidth() + kPlacesMargin;
    QList<int> sizes = splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // The places take their room from the list and the total stays: 100 and 500 with 150 wanted
    // become 150 and 450.
    if (sizes.value(0) < placesWidth) splitter->setSizes({placesWidth, std::max(0, total - placesWidth)});
  }
  // Only the list's shortfall is added. A dialog of 600 with a list needing 520, a viewport of 400
  // and a frame of 1 wants 600 + 520 - 400 - 2 = 718; a list that already fits adds 0.
  const int wanted = dialog->width() + std::max(0, listWidth - tree->viewport()->width() -
                                                       2 * tree->frameWidth());
  const QScreen* screen = dialog->screen();
  const int room = screen ? screen->availableGeometry().width() : wanted;
  if (wanted > dialog->width()) dialog->resize(std::min(wanted, room), dialog->height());
}

void DressFileDialog(QFileDialog* dialog) {
  if (dialog->property(kDressedProperty).toBool()) return;
  // Set before the tree is looked up, so a dialog without one is not tried again.
  dialog->setProperty(kDressedProperty, true);
  auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!tree) return;
  const QString localeName = QtDialogLocale();
  if (!localeName.isEmpty()) {
    const QLocale locale(localeName);
    dialog->setLocale(locale);
    // The view does not take ownership of a delegate; the tree as its parent deletes it.
    tree->setItemDelegate(new TLocalFileDelegate(locale, tree));
  }
  // The list is read on a thread of the model's: it fits each folder read.
  if (auto* model = dialog->findChild<QFileSystemModel*>()) {
    // The zero timer lets the view take in the new rows before they are measured. With the dialog
    // as context, both the connection and a pending timer end with it.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog,
                     [dialog] { QTimer::singleShot(0, dialog, [dialog] { FitFileDialog(dialog); }); });
  }
  // Covers a folder that was loaded before the connection above existed.
  QTimer::singleShot(0, dialog, [dialog] { FitFileDialog(dialog); });
}

class TFileDialogWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QFileDialog*>(watched)) DressFileDialog(dialog);
    // False lets the event go on to the dialog, which still has to handle its own showing.
    return false;
  }
};

}  // namespace

void InstallFileDialogLooks() {
  static TFileDialogWatch* watch = nullptr;
  // A call before the application object exists records nothing, so a later one can still install
  // the filter.
  if (watch || !qApp) return;
  watch = new TFileDialogWatch(qApp);
  qApp->installEventFilter(watch);
}
