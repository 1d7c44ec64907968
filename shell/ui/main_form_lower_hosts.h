#pragma once
// The second group of services the lower layers ask of the main window:
// the binary storage of block looks, scheme editing, connection and bus
// property dialogs, block property dialogs, drawing, document opening,
// questions about new objects, the viewport set, the scheme file parts,
// the bus dialog's style name question, the connections' refresh request
// and change notices, and the classes page of the connection dialog.
// The main window's host set installs and removes them with the rest.

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TMainForm;

class TMainFormLowerHosts {
 public:
  explicit TMainFormLowerHosts(TMainForm* form);
  ~TMainFormLowerHosts();
  TMainFormLowerHosts(const TMainFormLowerHosts&) = delete;
  TMainFormLowerHosts& operator=(const TMainFormLowerHosts&) = delete;

  void Install();
  void Uninstall();
  std::vector<std::pair<std::string, bool>> States() const;

 private:
  struct THosts;
  std::unique_ptr<THosts> hosts_;
};
