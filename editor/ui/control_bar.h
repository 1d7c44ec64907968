#pragma once
// A bar that holds tool bars at free positions in rows of a fixed height
// (the scheme window keeps each tool bar's left and top in its subsystem).
// A bar placed between rows moves to the row it mostly lies in.

#include <QWidget>

#include <cstdint>

class QToolBar;

class TControlBar : public QWidget {
 public:
  explicit TControlBar(QWidget* parent, int32_t rowSize = 30);

  int32_t RowSize() const { return rowSize_; }
  // Puts the bar (a child) at (left, top), its top snapped to a row; it is
  // a row high, or as many rows as SetBarRows gave it.
  void PlaceBar(QToolBar* bar, int32_t left, int32_t top);
  // A bar whose contents need more than one row (the block panel).
  static void SetBarRows(QToolBar* bar, int32_t rows);
  // The first free place at the end of the first row, for a bar that has
  // no stored place.
  void AppendBar(QToolBar* bar);
  // Visible bars that would reach beyond `width` go down to the first row
  // below where they fit (a new row when none has room), so that every bar
  // stays in reach; the others keep their places. A bar wrapped before
  // goes back to its own place first, so that a window made wider again
  // shows its bars in the rows they had.
  void WrapBars(int32_t width);
  // The bar's own place: where it was before WrapBars moved it down, else
  // where it is. This is the place to keep.
  QPoint HomePos(const QToolBar* bar) const;
  // A visible bar that lies over one before it (by rows, then from the
  // left) moves to that bar's right end: a bar that grew never hides its
  // neighbour.
  void MoveOverlappingBars();
  // Height: the rows the visible bars reach, at least one.
  void FitHeight();

 private:
  int32_t rowSize_;
};
