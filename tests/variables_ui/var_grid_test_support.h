#pragma once
// What the tests of the dialogs hosting the variable list grid share: the
// message boxes recorded by key with one answer, and the grid driven as the
// user does it (a press on a row's cell, a name typed and left).

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QString>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/message_services.h"

// Records the key of every box and answers `Answer`; `Asked` (when set)
// hears each key as the box comes up.
class TVarGridBoxes : public TMessageServices {
 public:
  explicit TVarGridBoxes(int answer = 1) : Answer(answer) {}
  TVarGridBoxes(const TVarGridBoxes&) = delete;
  TVarGridBoxes& operator=(const TVarGridBoxes&) = delete;
  int MessageBox(const char*, const char* key, const char16_t*, const char16_t*, int,
                 const char* const*) override {
    Keys.push_back(key);
    if (Asked) Asked(key);
    return Answer;
  }
  int Answer;
  std::function<void(const std::string&)> Asked;
  std::vector<std::string> Keys;

 private:
  const TInstallScope<TMessageServices*> installed_{InstallMessageServices, this};
};

// The grid a dialog shows for its list (null when another editor is used).
inline QTableWidget* VarGridOf(QWidget* drawGrid) { return qobject_cast<QTableWidget*>(drawGrid); }

// A press and release on the cell of variable `row` (from 0, below the
// title row) in `column`, as the user picks it.
inline void PressVarGridRow(QWidget* drawGrid, int row, int column) {
  QTableWidget* grid = VarGridOf(drawGrid);
  const QRect cell = grid->visualRect(grid->model()->index(row + 1, column));
  QWidget* cells = grid->viewport();
  const QPointF at(cell.center());
  QMouseEvent press(QEvent::MouseButtonPress, at, cells->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(cells, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, cells->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(cells, &release);
}

// A name typed into the name edit and the edit left.
inline void TypeVarGridName(QLineEdit* edit, const char* name) {
  edit->setText(QString::fromUtf8(name));
  Q_EMIT edit->editingFinished();
}
