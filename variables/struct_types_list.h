#pragma once
// The logic of the structure types window: one row per scheme structure
// type (name, number of blocks using it or empty), the selected row, moves
// by buttons and by drag and drop, deletion, the checks before a type is
// edited, and saving the set as the default set. Grid rows count the
// heading as row 0, so type i sits in row i + 1. Every change goes straight
// into the scheme's structure types and raises the modified flag.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TStructTypeRow {
  std::string Name;
  std::string BlockCount;  // empty for none
};

class TStructTypesList {
 public:
  // Rows from the scheme's structure types, in their order.
  void Fill();
  int32_t RowCount() const { return static_cast<int32_t>(Rows.size()) + 1; }
  bool GridVisible() const { return !Rows.empty(); }
  bool CanMoveUp() const { return Selected > 1; }
  bool CanMoveDown() const { return Selected > 0 && Selected < RowCount() - 1; }
  bool CanEditOrDelete() const { return Selected > 0 && Selected < RowCount(); }

  void MoveUp();
  void MoveDown();
  // Drops the selected type on grid row `target` (0, the heading, means the
  // first place; beyond the last row the last place).
  void DropOn(int32_t target);
  // Asks what must be asked before the selected type is edited; true to go
  // ahead.
  bool MayEditSelected();
  // Deletes the selected type unless blocks use it, after a question.
  bool DeleteSelected();
  // After the editor made a new type: appends its row and selects it when
  // the scheme has one more type than rows.
  void TypeAdded();
  // After the editor ran on the selected type: the row's name from the
  // scheme (it may have been renamed); `confirmed` raises the modified flag.
  void SelectedEdited(bool confirmed);
  // Asks, then writes the scheme's types to DefaultTypesPath.
  void SaveAsDefault();
  // OK: with no scheme open and changes made, offers to save the default
  // set (which asks again) and clears the modified flag.
  void OkPressed(bool schemeOpen);

  // Told true before and false after writing the default set (the window
  // shows the hourglass meanwhile).
  std::function<void(bool busy)> ShowBusy;

  std::vector<TStructTypeRow> Rows;
  int32_t Selected = 0;
  bool Modified = false;
  QString DefaultTypesPath;
  // The window's title: the caption of the question before the default set
  // is written (empty: the program's).
  std::u16string Caption;
  // The alert for a type other types contain (name, every type name, their
  // counts): 6 to go ahead. None installed reads as "no".
  std::function<int(const std::string&, const QStringList&, const QStringList&)>
      AskUsedByOtherTypes;

 private:
  void MoveRow(int32_t from, int32_t to);  // grid rows, both clamped to the type rows
};
