/*
 * Keeps a text file in step with where the visible named tool-bar buttons are. An event filter on
 * the tool bars recomputes the list at each paint event and replaces the file only when the text
 * differs from the last one written.
 */
#include "shell/ui/tool_button_report.h"

#include <QAction>
#include <QEvent>
#include <QToolBar>
#include <QWidget>

#include "platform/file_system.h"

#include <utility>

namespace {

QByteArray ToolButtonLines(QWidget* mainWindow) {
  QByteArray lines;
  for (QToolBar* bar : mainWindow->findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    for (QAction* action : bar->actions()) {
      // Actions without an object name, such as unnamed separators, cannot be looked up by name
      // and are left out.
      if (action->objectName().isEmpty()) continue;
      QWidget* button = bar->widgetForAction(action);
      // A floating bar is a window of its own: not in the main window.
      if (!button || !button->isVisible() || !mainWindow->isAncestorOf(button)) continue;
      const QPoint at = button->mapTo(mainWindow, QPoint(0, 0));
      lines += "button: " + action->objectName().toUtf8() + ' ' + QByteArray::number(at.x()) +
               ' ' + QByteArray::number(at.y()) + ' ' + QByteArray::number(button->width()) +
               ' ' + QByteArray::number(button->height()) + '\n';
    }
  }
  return lines;
}

class TToolButtonReport : public QObject {
 public:
  TToolButtonReport(QWidget* mainWindow, QString file)
      : QObject(mainWindow), mainWindow_(mainWindow), file_(std::move(file)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) Write();
    return QObject::eventFilter(watched, event);
  }

 private:
  void Write() {
    const QByteArray lines = ToolButtonLines(mainWindow_);
    // Most paints move nothing, so the comparison avoids a file write. written_ changes only after
    // a successful replacement, so a failed write is tried again at the next paint.
    if (lines == written_) return;
    // Written whole and then renamed: a reader never sees half a report.
    if (ReplaceWholeFile(file_, lines)) written_ = lines;
  }

  QWidget* mainWindow_;
  QString file_;
  QByteArray written_;
};

}  // namespace

void StartToolButtonReportIfAsked(QWidget* mainWindow) {
  const QString file = qEnvironmentVariable("ZPX_BUTTON_REPORT");
  if (file.isEmpty()) return;
  auto* report = new TToolButtonReport(mainWindow, file);
  // Only bars that exist at this moment get the filter, so the call belongs after the tool bars
  // are built. The main window owns the report.
  for (QToolBar* bar : mainWindow->findChildren<QToolBar*>()) bar->installEventFilter(report);
}
