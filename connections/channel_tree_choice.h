#pragma once
// TChannelTreeChoice: what the channel chooser dialog does, without
// widgets. It fills the bus's channels as inputs (the connection feeds the
// channel) and as outputs (it takes from the channel) for the type of the
// connection's variable, drops what cannot take it unless all channels are
// asked for, and gives the path and status of a chosen node.

#include <cstdint>
#include <string>

#include "scheme/chooser_lists.h"

class TBus;

class TChannelTreeChoice {
 public:
  // Pages: the connection feeds the channel (0) or takes from it (1).
  static constexpr int32_t InputsPage = 0;
  static constexpr int32_t OutputsPage = 1;
  // Result code of a request for a new channel.
  static constexpr int32_t NewChannelCode = 3;
  // Image of the variable image list beside an error.
  static constexpr int32_t ErrorImage = 24;

  // `allFlag`: set by every caller; `takesFromBus`: the connection takes
  // data from the bus.
  TChannelTreeChoice(TBus* bus, bool allFlag, bool takesFromBus, const std::string& typeText,
                     const std::string& path);

  int32_t TreeFlags() const { return treeFlags_; }
  int32_t StartPage() const { return takesFromBus_ ? OutputsPage : InputsPage; }

  // Refills both trees. Without `showAll`, nodes that cannot take the
  // variable and have no children left are dropped until none is left. The
  // path returns to the caller's, the status is cleared.
  void Fill(bool showAll);
  const TVarTree& Tree(int32_t page) const { return page == OutputsPage ? outputs_ : inputs_; }

  // The user chose a node of a page: its path and status.
  void SelectNode(int32_t page, int32_t node);
  // Another page: no path, no status.
  void PageChanged();
  void SetPath(const std::string& path) { path_ = path; }
  bool CanAccept() const { return !path_.empty(); }
  // The result code of OK on the page.
  static int32_t ResultCode(int32_t page) { return page == OutputsPage ? 1 : 0; }

  // The path of a node: a field of a structure ".field", an element of a
  // matrix "[0,0]", of an array "[0]".
  std::string NodePath(int32_t page, int32_t node) const;

  const std::string& Path() const { return path_; }
  const std::string& StatusText() const { return statusText_; }
  int32_t StatusImage() const { return statusImage_; }

 private:
  TBus* bus_;
  bool takesFromBus_;
  int32_t treeFlags_;
  std::string typeText_;
  std::string callerPath_;
  std::string path_;
  std::string statusText_;
  int32_t statusImage_ = -1;
  TVarTree inputs_;
  TVarTree outputs_;
};
