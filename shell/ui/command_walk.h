#pragma once
// A self-check of the running program: every command of the main menu, of
// a scheme window's own menus and of its context menu on a block, a
// connection, a bus, a connection's end at a block's variable and (in the
// calculation mode) a block is run once, and so are the commands its model
// brings (setup window, own items) on one block of every further model;
// the items each of these menus shows (submenus filled as they open) are
// listed first, one line per menu;
// every dialog a command opens is answered with Escape (Cancel) and every
// window it opens is closed again, each step reported as one line on a
// stream. The program starts it when the environment variable
// ZPX_WALK_COMMANDS is set; end-to-end tests read its report and check that
// the program stays responsive afterwards.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class TSysWinForm;

// The object of a kind a context menu is walked on.
// CalcBlock: a block in the calculation mode; VariablePoint: the end of a
// connection at a block's variable.
enum class TWalkTarget { Block, Connection, Bus, VariablePoint, CalcBlock };

class TCommandWalk : public QObject {
 public:
  // `mainWindow` holds the main menu; `out` receives the report.
  TCommandWalk(QWidget* mainWindow, std::FILE* out);
  ~TCommandWalk() override;

  // Commands that leave the program or change the machine are never run.
  static bool NeverRun(const QString& objectName);

  // Starts after `delayMs`, once the scheme of the command line is open.
  void Start(int delayMs);
  bool Finished() const { return finished_; }

 private:
  struct TStep {
    QString Label;
    std::function<QAction*()> Prepare;  // the action to run, or null
    // False when the menu holding the action is out of a user's reach
    // (hidden or greyed); null: always in reach.
    std::function<bool()> Reachable;
    bool UndoAfter = false;
  };

  void PlanContextMenus();
  // The context menu on `target` (for a block, the one named `blockName`);
  // with `modelItemsOnly` only the commands its model brings.
  void PlanContextMenu(TWalkTarget target, const QString& blockName, bool modelItemsOnly);
  // One report line: the items `menu` shows at `place`.
  void ReportItems(const QString& place, QMenu* menu);
  void PlanSchemeWindowMenus();
  void PlanMainMenu();
  // The items of a library window's menus, listed once.
  void ReportLibraryWindowMenus();
  void PlanMenu(QMenu* menu, const QString& path);
  void RunNext();
  void RunStep(const TStep& step);
  void CloseModal();
  void Report(const QString& line);

  QWidget* mainWindow_;
  std::FILE* out_;
  std::vector<TStep> steps_;
  size_t next_ = 0;
  QTimer closer_;
  QPointer<QWidget> lastModal_;
  int modalTries_ = 0;
  QStringList stepDialogs_;
  int dialogs_ = 0;
  int windows_ = 0;
  int run_ = 0;
  bool finished_ = false;
};

// Starts the walk on the main window when ZPX_WALK_COMMANDS is set.
void StartCommandWalkIfAsked(QWidget* mainWindow);
