#pragma once
// The lists and trees that variable choosers show: plain data (item texts,
// state icons, images), built from a block's variables without widgets.
//
// Filter bits, shared by both forms:
//   0x001 inputs, 0x002 outputs, 0x004 internal variables wanted;
//   0x008 only variables with the menu mark; 0x010 strict type test;
//   0x020 the type must equal the wanted type text; 0x040 (list) matrices
//   without their element; 0x080 show remarks; 0x100 exact numbers in the
//   type test; 0x400 (list) items as path=display pairs; 0x800 (list) only
//   structures of the wanted structure type.
//
// Tree images: 0 fits, 1 linkable only under the lenient rule, 2 does not
// fit. States: 3 input, 4 output, 5 unwanted input, 6 unwanted output,
// -1 none.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TVar;

struct TVarChooserList {
  std::vector<std::string> Items;  // UTF-8
};

struct TVarTreeNode {
  std::string Text;  // UTF-8
  int32_t Parent = -1;  // index of the parent node, -1 at the top
  int32_t State = -1;
  int32_t Image = 0;
  TVar* Var = nullptr;
  std::string Path;  // access path from the top node, e.g. "a.b[ ]"
};

struct TVarTree {
  std::vector<TVarTreeNode> Nodes;  // parents precede their children
};

// Joins a parent chain's remark and a variable's own remark for list items.
std::string JoinRemarkTexts(const std::string& parentRemark, const std::string& ownRemark);

// Adds the variable's item (and its members') to the list when they pass
// the filter; nothing when depth is 0.
void ListToStrings(TVar* var, TVarChooserList& list, const std::string& pathPrefix,
                   const std::string& displayPrefix, const std::string& wantedType,
                   const std::string& wantedStruct, int32_t bits, int32_t depth,
                   const std::string& parentRemark);

// Adds the variable's node under `parentNode` (-1: top level) with its
// members below it; the index of the new node. `index`, when given,
// receives (access path, node) for every node added.
int32_t FillTree(TVar* var, TVarTree& tree, int32_t parentNode, const std::string& wantedType,
                 int32_t bits, std::vector<std::pair<std::string, int32_t>>* index);
