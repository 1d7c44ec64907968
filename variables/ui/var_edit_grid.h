#pragma once
// TVarEditGrid: the grid of the variable list editor with its in-place
// editors. It shows the rows of its TVarEdit and forwards every edit to it;
// the row logic stays in TVarEdit. The block variable editor and the
// structure type editor embed it. Controls keep their form names as
// objectNames (DrawGrid1, Edit1 name, ComboBox1 type, Edit2 default,
// Edit3/Edit4 focus traps, ComboBox2 direction, ComboBox3 target, the
// CB_* check boxes, Button4 "?", B_Up, B_Down, B_Add, B_Del, Label2 info).

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "variables/var_edit.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TVarEditGrid : public QWidget {
 public:
  explicit TVarEditGrid(QWidget* parent = nullptr);
  ~TVarEditGrid() override;

  // Loads the rows (TVarEdit::Setup), lays the grid out and selects nothing;
  // with ScrollVarEditorToEnd on, the last row is scrolled to the top.
  void Setup(TStructVar* source, int32_t options, int32_t maxLevels, bool blockMode,
             const std::vector<TVarEditAutoConn>* autoConns, TStringPairs* renames);

  TVarEdit& Editor() { return edit_; }
  const TVarEdit& Editor() const { return edit_; }
  // Where the focus goes when it leaves the grid (the host's cancel button).
  void SetCancelButton(QWidget* button) { cancelButton_ = button; }

  // Selects a grid row and focuses the editor of `column` (-1: the name).
  void SelectCell(int32_t row, int32_t column);
  // Row count, heights, cell texts and the info line from the rows.
  void RebuildGrid();
  // The grid row under a viewport point, then the flag click and selection.
  void MouseDown(int32_t row, int32_t column);
  // The last row becomes the top row.
  void ScrollToEnd();
  void FocusPrevRow();
  void FocusNextRow();
  // A row command of the editor (move, insert, delete), then the grid
  // shows the result with the current row's editors.
  void ButtonOperation(void (TVarEdit::*operation)());
  // Hands the name edit's text to the editor; false when the name was
  // refused (the edit then shows the old text).
  bool CommitNameEdit();

  static constexpr int32_t DefaultRowHeight = 24;
  static constexpr int32_t GridLineWidth = 1;

  QTableWidget* DrawGrid1;
  QLineEdit* Edit1;
  QToolButton* Button4;
  QComboBox* ComboBox1;
  std::array<QComboBox*, VarEditMaxLevelCombos> LevelCombos{};
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  QFrame* P_Menu;
  QFrame* P_Run;
  QFrame* P_ShowName;
  QFrame* P_MultiConn;
  QCheckBox* CB_Menu;
  QCheckBox* CB_Run;
  QCheckBox* CB_ShowName;
  QCheckBox* CB_MultiConn;
  QPushButton* B_Up;
  QPushButton* B_Down;
  QPushButton* B_Add;
  QPushButton* B_Del;
  QLabel* Label2;
  // Told whenever the info line was set anew (a dialog that shows the line
  // elsewhere follows it).
  std::function<void()> InfoChanged;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOutColumns();
  void FillRow(int32_t row);
  void HideEditors();
  void ShowEditors();
  void PlaceEditors();
  // The first row at the top of the view, and how many rows from it the
  // view shows whole.
  int32_t TopRow() const;
  int32_t VisibleRowCount() const;
  void UpdateButtons();
  void Reselect(QWidget* focus);
  void TypeComboChanged(int32_t tag, const QString& text);
  void DirectionComboChanged(const QString& text);

  TVarEdit edit_;
  QWidget* cancelButton_ = nullptr;
  bool filling_ = false;  // combos and boxes are being set from the row
};
