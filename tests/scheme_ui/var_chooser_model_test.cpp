/*
 * Checks that a variable tree and a flat variable list, loaded into the same item model, come out
 * as the right rows, parents, texts and role values.
 */
#include <gtest/gtest.h>

#include "scheme/ui/var_chooser_model.h"

namespace {

TEST(VarChooserModelTest, TreeKeepsNestingAndRoles) {
  TVarTree tree;
  // The second value is the parent's position in Nodes, -1 for a top row; the third is read back
  // as StateRole, the fourth as ImageRole, the last as PathRole.
  tree.Nodes.push_back({"m (matrix)", -1, 4, 0, nullptr, "m"});
  tree.Nodes.push_back({"[...] (double)", 0, 4, 1, nullptr, "m[ ]"});
  tree.Nodes.push_back({"u (double)", -1, 5, 2, nullptr, "u"});
  TVarChooserModel model;
  model.SetTree(tree);
  ASSERT_EQ(model.rowCount(), 2);
  const QModelIndex m = model.index(0, 0);
  ASSERT_EQ(model.rowCount(m), 1);
  const QModelIndex element = model.index(0, 0, m);
  EXPECT_EQ(model.parent(element), m);
  EXPECT_EQ(element.data().toString(), "[...] (double)");
  EXPECT_EQ(element.data(TVarChooserModel::ImageRole).toInt(), 1);
  EXPECT_EQ(element.data(TVarChooserModel::PathRole).toString(), "m[ ]");
  const QModelIndex u = model.index(1, 0);
  EXPECT_EQ(u.data(TVarChooserModel::StateRole).toInt(), 5);
  EXPECT_FALSE(model.parent(u).isValid());
  EXPECT_FALSE(model.index(2, 0).isValid());
}

TEST(VarChooserModelTest, ListGivesFlatRows) {
  TVarChooserList list;
  list.Items = {"x=x ", "y"};
  TVarChooserModel model;
  model.SetList(list);
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.index(0, 0).data().toString(), "x=x ");
  EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
  // An empty list replaces the old rows.
  model.SetList(TVarChooserList{});
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
