#pragma once
// The main window as the running-copies control sees it, for the tests and
// the fuzz target: its state is fields, each scheme load and action is
// written down, and the work after an answer waits in Deferred until
// RunDeferred (or runs at once with RunAnswersAtOnce). A load succeeds and
// the scheme is loaded, unless Load answers for it.

#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/instance_control_copies.h"

class TFakeCopyHost : public TInstanceControlHost {
 public:
  bool Reuse = true, Loaded = false, Modified = false, Running = false;
  bool RunAnswersAtOnce = false;
  // The answer to a load, and whether the scheme is loaded after it.
  std::function<bool(const QString&)> Load;
  std::vector<QString> LoadedFiles;
  std::vector<std::string> Actions;
  std::vector<std::function<void()>> Deferred;

  bool ReuseAllowed() override { return Reuse; }
  bool SchemeLoaded() override { return Loaded; }
  bool SchemeModified() override { return Modified; }
  bool CalcRunning() override { return Running; }
  bool LoadScheme(const QString& path) override {
    LoadedFiles.push_back(path);
    Actions.push_back("load");
    Loaded = Load ? Load(path) : true;
    return Loaded;
  }
  void EnterCalcMode() override { Actions.push_back("calcmode"); }
  void StartCalc() override { Actions.push_back("start"); }
  void BringToFront() override { Actions.push_back("front"); }
  void AfterAnswer(std::function<void()> work) override {
    if (RunAnswersAtOnce) work();
    else Deferred.push_back(std::move(work));
  }
  void RunDeferred() {
    auto work = std::move(Deferred);
    Deferred.clear();
    for (auto& w : work) w();
  }
};
