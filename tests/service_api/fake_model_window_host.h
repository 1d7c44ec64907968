#pragma once
// The main window as the model window services see it, for the tests: every
// command run, request and question is written down (the questions answer
// yes), and the wake-ups of the model command queue are counted, from any
// thread. Installed for the fake's life.

#include <QString>

#include <atomic>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "service_api/model_command_queue.h"
#include "service_api/model_window_host.h"

class TFakeModelWindowHost : public TModelWindowHost {
 public:
  TInstallScope<TModelWindowHost*> installed_{InstallModelWindowHost, this};
  void RunCommand(const TModelCommand& command) override {
    Commands.push_back(command.Code);
    Texts.push_back(command.Text1 + "|" + command.Text2);
  }
  void PostCommandQueueRun() override { ++RunRequests; }
  bool SaveSchemeAs() override {
    Asked.push_back("save");
    return true;
  }
  void ExecutePrintDialog(TMacroBlock* subsystem) override {
    Asked.push_back(subsystem ? "print " + subsystem->NameUtf8() : std::string("print"));
  }
  void ShowBlockPanelTab(int32_t operation, const QString& tab) override {
    Asked.push_back("tab " + std::to_string(operation) + " " + tab.toStdString());
  }
  bool ShowSeeAlsoExamples(const QString& list, const QString& topic, bool run) override {
    Asked.push_back("examples " + list.toStdString() + " " + topic.toStdString() +
                    (run ? " run" : ""));
    return true;
  }
  std::vector<std::string> Asked;
  std::vector<int32_t> Commands;
  std::vector<std::string> Texts;
  std::atomic<int> RunRequests{0};
};
