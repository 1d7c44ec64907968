#pragma once
// The third group of services the lower layers ask of the main window: the
// engine's notices of block calls, the group dialog of block lists, editing
// structure types and their users in the scheme, the undo record of a
// line-style edit, listing dynamic variables, the variable set handed to a
// compiler module, value copies between variables, a picture told that its
// window closes, the block variable editor, the bus channel dialog, the
// text form of connection classes, the class merge of an inserted block
// file and the windows of tool modules.
// The main window's host set installs and removes them with the rest.

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TMainForm;

class TMainFormDataHosts {
 public:
  explicit TMainFormDataHosts(TMainForm* form);
  ~TMainFormDataHosts();
  TMainFormDataHosts(const TMainFormDataHosts&) = delete;
  TMainFormDataHosts& operator=(const TMainFormDataHosts&) = delete;

  void Install();
  void Uninstall();
  std::vector<std::pair<std::string, bool>> States() const;

 private:
  struct THosts;
  std::unique_ptr<THosts> hosts_;
};
