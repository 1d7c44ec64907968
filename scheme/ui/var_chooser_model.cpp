/*
 * Serves a list or tree of variables to Qt views as one flat node array, addressed by node number.
 * SetTree and SetList fill tree_ and then call Rebuild, both inside a model reset, so views drop
 * their old indexes. Rebuild derives children_ and rowInParent_; index and rowCount read the
 * first, parent the second. An index carries its node number as internal id, which data uses to
 * find the node again.
 */
#include "scheme/ui/var_chooser_model.h"

TVarChooserModel::TVarChooserModel(QObject* parent) : QAbstractItemModel(parent) {
  // The slot for the top rows has to exist before any data is set: index and rowCount take
  // children_.size() - 1 for an invalid parent, which would wrap around on an empty vector.
  children_.resize(1);
}

void TVarChooserModel::SetTree(const TVarTree& tree) {
  beginResetModel();
  tree_ = tree;
  Rebuild();
  endResetModel();
}

void TVarChooserModel::SetList(const TVarChooserList& list) {
  beginResetModel();
  tree_.Nodes.clear();
  for (const std::string& item : list.Items) {
    TVarTreeNode node;
    node.Text = item;
    node.Path = item;
    tree_.Nodes.push_back(node);
  }
  Rebuild();
  endResetModel();
}

void TVarChooserModel::Rebuild() {
  const int32_t count = static_cast<int32_t>(tree_.Nodes.size());
  children_.assign(static_cast<size_t>(count) + 1, {});
  rowInParent_.assign(static_cast<size_t>(count), 0);
  for (int32_t i = 0; i < count; ++i) {
    // Parents -1, 0, 0 give children_[3] = {0}, children_[0] = {1, 2} and rowInParent_ = {0, 0,
    // 1}; slot 3, equal to the node count, holds the top rows.
    int32_t parent = tree_.Nodes[static_cast<size_t>(i)].Parent;
    // A parent that does not precede its child puts the child at the top.
    if (parent < 0 || parent >= i) parent = count;
    auto& rows = children_[static_cast<size_t>(parent)];
    rowInParent_[static_cast<size_t>(i)] = static_cast<int32_t>(rows.size());
    rows.push_back(i);
  }
}

QModelIndex TVarChooserModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return QModelIndex();
  const size_t slot = parent.isValid() ? static_cast<size_t>(parent.internalId())
                                       : children_.size() - 1;
  if (slot >= children_.size() || static_cast<size_t>(row) >= children_[slot].size())
    return QModelIndex();
  return createIndex(row, 0, static_cast<quintptr>(children_[slot][static_cast<size_t>(row)]));
}

QModelIndex TVarChooserModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return QModelIndex();
  const int32_t parent = tree_.Nodes[static_cast<size_t>(child.internalId())].Parent;
  // The same test as in Rebuild, so a node that was moved to the top also reports no parent here.
  if (parent < 0 || parent >= static_cast<int32_t>(child.internalId())) return QModelIndex();
  return createIndex(rowInParent_[static_cast<size_t>(parent)], 0, static_cast<quintptr>(parent));
}

int TVarChooserModel::rowCount(const QModelIndex& parent) const {
  // By Qt's convention only column 0 has children.
  if (parent.column() > 0) return 0;
  const size_t slot = parent.isValid() ? static_cast<size_t>(parent.internalId())
                                       : children_.size() - 1;
  return slot < children_.size() ? static_cast<int>(children_[slot].size()) : 0;
}

int TVarChooserModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TVarChooserModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const TVarTreeNode& node = tree_.Nodes[static_cast<size_t>(index.internalId())];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(node.Text);
    case ImageRole:
      return node.Image;
    case StateRole:
      return node.State;
    case PathRole:
      return QString::fromStdString(node.Path);
    default:
      return QVariant();
  }
}
