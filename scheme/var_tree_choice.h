#pragma once
// TVarTreeChoice: what the variable tree dialog does, without widgets. It
// fills the tree of a block's variables for one connection end, drops the
// branches that hold nothing usable, tells for a chosen node whether it
// fits, and resolves the chosen path when the user accepts it.

#include <cstdint>
#include <string>

#include "scheme/chooser_lists.h"

class TBlock;

// Removes the nodes that do not fit (image 2) and have no children left, so
// branches that held only unusable entries disappear; parents keep
// preceding their children and parent indices are renumbered. Shared by the
// variable and the bus channel choosers.
void PruneUnusableVarTreeNodes(TVarTree& tree);

class TVarTreeChoice {
 public:
  // Status icon of the variable image list shown beside a refusal.
  static constexpr int32_t WarningIcon = 24;

  TVarTreeChoice(TBlock* block, bool inputsAllowed, bool outputsAllowed,
                 const std::string& typeText, const std::string& path);

  // Refills the tree. Without `showAll`, nodes that do not fit and have no
  // children left are removed until none is left, so branches that held
  // only unusable variables disappear. The path returns to the caller's,
  // the status is cleared.
  void Fill(bool showAll);
  // The user chose a node: its access path becomes the path, the status
  // tells whether it fits. The choice is never refused.
  void SelectNode(int32_t node);
  // The user typed a path.
  void SetPath(const std::string& path) { path_ = path; }
  // OK may be pressed exactly when the path is not empty.
  bool CanAccept() const { return !path_.empty(); }
  // Resolves the path in the block. The out flag is set when the path names
  // no variable or one that is not an input.
  void Accept(std::string& path, bool& notInput) const;

  const TVarTree& Tree() const { return tree_; }
  const std::string& Path() const { return path_; }
  const std::string& StatusText() const { return statusText_; }
  int32_t StatusIcon() const { return statusIcon_; }
  // "Подключение связи: " and the block's name.
  std::string Caption() const;

  // The access path of a node, with "[0]" or "[0,0]" for matrix elements.
  std::string NodePath(int32_t node) const;

 private:
  TBlock* block_;
  int32_t kindFlags_;
  std::string typeText_;
  std::string callerPath_;
  std::string path_;
  std::string statusText_;
  int32_t statusIcon_ = -1;
  TVarTree tree_;
};
