#pragma once
// TVarChooserModel: shows a chooser list or tree of variables in a Qt view.
// The rows come from the plain data; the model only maps them to roles.

#include <QAbstractItemModel>

#include <vector>

#include "scheme/chooser_lists.h"

class TVarChooserModel : public QAbstractItemModel {
 public:
  // Roles beyond the display text.
  enum : int {
    ImageRole = Qt::UserRole,      // 0 fits, 1 lenient only, 2 does not fit
    StateRole = Qt::UserRole + 1,  // 3..6, -1 none
    PathRole = Qt::UserRole + 2,   // the access path (tree) or the item (list)
  };

  explicit TVarChooserModel(QObject* parent = nullptr);

  // Replaces the rows: a tree keeps its nesting, a list gives flat rows.
  void SetTree(const TVarTree& tree);
  void SetList(const TVarChooserList& list);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  void Rebuild();

  TVarTree tree_;
  std::vector<std::vector<int32_t>> children_;  // per node; the last entry holds the top rows
  std::vector<int32_t> rowInParent_;
};
