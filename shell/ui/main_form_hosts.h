#pragma once
// The services the lower layers ask of the main window, answered by it:
// the form installs them when it is built and removes them when it goes.
// A call left on its interface's own body is named, with why, in the one
// list of shell/default_host_calls.h; a test holds the hosts to it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TMainForm;
class TMainFormDataHosts;
class TMainFormLowerHosts;
class TProgramValueHost;

class TMainFormHosts {
 public:
  explicit TMainFormHosts(TMainForm* form);
  ~TMainFormHosts();
  TMainFormHosts(const TMainFormHosts&) = delete;
  TMainFormHosts& operator=(const TMainFormHosts&) = delete;

  void Install();
  void Uninstall();

  // Every interface the main window answers, by name, with whether the
  // installed one is this window's.
  std::vector<std::pair<std::string, bool>> States() const;

 private:
  struct THosts;
  std::unique_ptr<THosts> hosts_;
  TProgramValueHost* previousProgramValue_ = nullptr;
  std::unique_ptr<TMainFormLowerHosts> lower_;
  std::unique_ptr<TMainFormDataHosts> data_;
};
