#pragma once
// The main window as the lower layers see it, for tests: each call is written
// down, and the title and caption are what the test sets. Installed for the
// fake's life unless made kNotInstalled (for a fixture that installs it for
// part of its life itself).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"

class TFakeMainFormServices : public TMainFormServices {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TFakeMainFormServices(TInstalling installing = kInstalled);

  // What Captions holds for a caption put back to the plain title.
  static constexpr const char* kPlainCaption = "<plain caption>";

  void UpdateCaption(const char* part1, const char* part2) override;
  QString TitleText() override { return Title; }
  // Caption, or the title while it is empty.
  QString CaptionText() override;
  void EnableCommandQueue(bool enable) override;
  void RemoteNotifyProgress(int32_t position, int32_t total) override;
  void ShowErrorList(const QStringList& lines) override;
  void UpdateLanguageFiles(bool refresh) override;
  void RefreshAllWindows(int a, int b, int c) override;
  void StartProgress(int32_t total) override;
  void StepProgress() override;
  bool SetShowProgress(bool show) override;

  // The command queue's holds not yet released.
  int32_t QueueHolds() const { return Holds - Releases; }

  QString Title;
  QString Caption;

  std::vector<std::string> Captions;       // the first parts, kPlainCaption for none
  std::vector<bool> CaptionsWithoutPart2;  // whether each came without a second part
  int32_t Holds = 0;                       // EnableCommandQueue(false)
  int32_t Releases = 0;                    // EnableCommandQueue(true)
  std::vector<std::pair<int32_t, int32_t>> RemoteProgress;
  std::vector<QStringList> ErrorLists;
  // "files:<language>" or "files+refresh:<language>", "refresh",
  // "start <total>", "plain caption", in turn.
  std::vector<std::string> Events;
  bool ShowsProgress = true;
  int32_t Steps = 0;
  int32_t StepsWhileOff = 0;

  // Run after each call of their kind is written down.
  std::function<void()> OnCaption;
  std::function<void(bool)> OnCommandQueue;
  std::function<void()> OnStep;

 private:
  std::optional<TInstallScope<TMainFormServices*>> installed_;
};
