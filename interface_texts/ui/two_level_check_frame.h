#pragma once
// A frame that shows a two-level list (groups with their entries below
// them, entries with check boxes or radio buttons) in a one-column grid. The
// owner fills Items(), calls Refresh, and hears through one callback when
// the current row may have changed (code 0) or an item's mark changed
// (code 1). While the list is empty the frame shows a text instead.

#include <QListView>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/two_level_list.h"
#include "interface_texts/ui/form_frame.h"

class QFrame;
class QKeyEvent;
class QLabel;
class TTwoLevelCheckFrame;
class TTwoLevelListModel;

// The grid: one row per item of the frame's holder.
class TTwoLevelGrid : public QListView {
 public:
  explicit TTwoLevelGrid(TTwoLevelCheckFrame* frame);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  TTwoLevelCheckFrame* frame_;
};

class TTwoLevelCheckFrame : public TFormFrame {
 public:
  enum : int32_t { CodeCurrentRow = 0, CodeMarkChanged = 1 };
  // Code, item (may be null), row (-1 with no item), owner.
  using TCallback = std::function<void(int32_t, TTwoLevelListItem*, int32_t, void*)>;
  // Size of the mark pictures and of the marker of rows without id.
  static constexpr int32_t kPictureSize = 16;

  explicit TTwoLevelCheckFrame(QWidget* parent = nullptr);
  ~TTwoLevelCheckFrame() override;

  QFrame* Bevel1;
  QLabel* Label1;
  TTwoLevelGrid* DrawGrid1;

  TTwoLevelListHolder& Items() { return items_; }
  // Rows whose id is -1 show a marker after their mark.
  bool MarkRowsWithoutId = false;

  void Setup(const QString& emptyText, TCallback callback, void* owner);
  // Must follow every change the owner makes to the holder directly.
  void Refresh(bool notify);
  // The item of the current row (null and -1 while hidden).
  TTwoLevelListItem* CurrentItem(int32_t* row = nullptr) const;
  // The group at or above the current row (null while hidden or above the
  // first group).
  TTwoLevelListItem* CurrentGroup() const;
  int32_t CurrentRow() const;
  void SetCurrentRow(int32_t row);
  // A group expands or collapses, a radio entry clears its siblings; code 1
  // follows. False when there is no item or the mark is already `value`.
  bool SetMark(int32_t row, bool value);
  // Space on the focused grid toggles the current row's mark.
  bool HandleSpaceKey(QKeyEvent* event);
  // Selects (creating them when missing) the entry in the group; texts
  // compare without letter case.
  void SelectEntry(const std::string& entryText, const std::string& groupText);
  void DeleteRow(int32_t row);
  bool AnyEntryChecked() const;
  // With the grid focused: the focus leaves it for its window and the
  // current row is put back.
  void ReleaseFocus();

  // The mark areas relative to a cell's left edge: [left, right).
  int32_t GroupMarkLeft() const { return 4; }
  int32_t EntryMarkLeft() const { return kPictureSize + 8; }
  // Where an item's mark and text are drawn in a row (cell coordinates).
  int32_t MarkIndent(const TTwoLevelListItem& item) const;
  int32_t TextStart(const TTwoLevelListItem& item) const;

  // Grid events.
  void GridMouseDown(const QPoint& pos);
  void GridClicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Notify(int32_t code, TTwoLevelListItem* item, int32_t row);
  void RowCountChanged();
  bool FrameShown() const;

  TTwoLevelListHolder items_;
  TCallback callback_;
  void* owner_ = nullptr;
  std::unique_ptr<TTwoLevelListModel> model_;
};

// A 32 × 32 warning picture for windows that list problems.
class TFrame_WarningIcon : public TFormFrame {
 public:
  explicit TFrame_WarningIcon(QWidget* parent = nullptr);
  class QLabel* Image1;
};
