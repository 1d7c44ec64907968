#include "scheme/var_tree_choice.h"

#include <utility>
#include <vector>

#include "interface_texts/translated_texts.h"
#include "scheme/block.h"
#include "variables/direction_letters.h"
#include "variables/var.h"
#include "variables/var_connector.h"
#include "variables/var_type_descriptions.h"

namespace {

std::string VarTreeChoiceText(const char* key, const char16_t* defaultText) {
  return TranslatedText("TVarTreeForm", key, 2, defaultText);
}

}  // namespace

// Parents precede their children, so one pass from the end settles every
// branch.
void PruneUnusableVarTreeNodes(TVarTree& tree) {
  const size_t count = tree.Nodes.size();
  std::vector<int32_t> keptChildren(count, 0);
  std::vector<bool> keep(count, false);
  for (size_t n = count; n-- > 0;) {
    const TVarTreeNode& node = tree.Nodes[n];
    keep[n] = !(node.Image == 2 && keptChildren[n] == 0);
    if (keep[n] && node.Parent >= 0) ++keptChildren[node.Parent];
  }
  std::vector<int32_t> newIndex(count, -1);
  TVarTree kept;
  for (size_t n = 0; n < count; ++n) {
    if (!keep[n]) continue;
    TVarTreeNode node = std::move(tree.Nodes[n]);
    if (node.Parent >= 0) node.Parent = newIndex[node.Parent];
    newIndex[n] = static_cast<int32_t>(kept.Nodes.size());
    kept.Nodes.push_back(std::move(node));
  }
  tree = std::move(kept);
}

TVarTreeChoice::TVarTreeChoice(TBlock* block, bool inputsAllowed, bool outputsAllowed,
                               const std::string& typeText, const std::string& path)
    : block_(block),
      kindFlags_((inputsAllowed ? 1 : 0) | (outputsAllowed ? 2 : 0)),
      typeText_(typeText),
      callerPath_(path),
      path_(path) {}

std::string TVarTreeChoice::Caption() const {
  std::string caption = VarTreeChoiceText("Caption", u"Подключение связи:");
  if (block_) caption += " " + block_->NameUtf8();
  return caption;
}

void TVarTreeChoice::Fill(bool showAll) {
  tree_.Nodes.clear();
  // 0x10: mark what links only with loss of data; 0x80: remarks in texts.
  if (block_) block_->FillVarTree(tree_, typeText_, kindFlags_ | 0x10 | 0x80);
  if (!showAll) PruneUnusableVarTreeNodes(tree_);
  path_ = callerPath_;
  statusText_.clear();
  statusIcon_ = -1;
}

std::string TVarTreeChoice::NodePath(int32_t node) const {
  std::vector<TVar*> chain;
  for (int32_t n = node; n >= 0 && n < static_cast<int32_t>(tree_.Nodes.size());
       n = tree_.Nodes[n].Parent)
    chain.push_back(tree_.Nodes[n].Var);
  return VarTreeNodePath(chain, true);
}

void TVarTreeChoice::SelectNode(int32_t node) {
  if (node < 0 || node >= static_cast<int32_t>(tree_.Nodes.size())) return;
  const TVarTreeNode& n = tree_.Nodes[node];
  path_ = NodePath(node);
  statusIcon_ = WarningIcon;
  if (n.State == 5) {
    statusText_ = VarTreeChoiceText("Error_MustBeOutput", u"Следует указать выход");
  } else if (n.State == 6) {
    statusText_ =
        VarTreeChoiceText("Error_DuplicateOutput", u"Связь уже подсоединена к другому выходу");
  } else if (n.State == -1) {
    statusText_ = VarTreeChoiceText("Error_CantSelectInternalVar", u"Внутренняя переменная");
  } else if (n.Image == 2) {
    statusText_ = VarTreeChoiceText("Error_IncompatibleType", u"Несовместимый тип");
  } else {
    statusIcon_ = -1;
    statusText_ = n.Image == 1
                      ? VarTreeChoiceText("Error_PossibleDataLoss", u"Возможна потеря данных")
                      : VarTreeChoiceText("Error_OK", u"OK");
  }
}

void TVarTreeChoice::Accept(std::string& path, bool& notInput) const {
  path = path_;
  TVarConnector connector;
  if (block_) block_->BindVarConnector(path_, connector);
  notInput = connector.Target == nullptr || !IsInputLetter(connector.Target->DirLetter);
}
