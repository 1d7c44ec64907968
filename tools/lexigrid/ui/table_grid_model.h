#pragma once
// The records of the document as the frame's grid shows them: one row per
// record, one column per argument column and then per value column, each
// number with its column's decimals (blank when empty), value columns
// bold, ">>" in the row header of a marked record, and the column's index
// within its group and its name in the column header. While the document's
// data is lent to a worker the grid shows nothing.

#include <QAbstractTableModel>

#include <functional>

namespace lexigrid {

class TTableDocument;

class TTableGridModel : public QAbstractTableModel {
 public:
  explicit TTableGridModel(TTableDocument& document, QObject* parent = nullptr);

  // Takes the current counts of the document (the grid's row and column
  // counts change only here).
  void Rebuild();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Called after a cell was changed by the user.
  std::function<void()> CellEdited;

 private:
  TTableDocument& document_;
  int rows_ = 0;
  int columns_ = 0;
};

}  // namespace lexigrid
