/*
 * Turns calls to the main window into records a test can read. Events keeps the order across
 * several kinds of call, while captions, queue holds, error lists and progress have stores of
 * their own. The optional hooks run last, so a hook already sees the record of the call that set
 * it off.
 */
#include "tests/common/fake_main_form_services.h"

TFakeMainFormServices::TFakeMainFormServices(TInstalling installing) {
  if (installing == kInstalled) installed_.emplace(InstallMainFormServices, this);
}

void TFakeMainFormServices::UpdateCaption(const char* part1, const char* part2) {
  Captions.push_back(part1 ? part1 : kPlainCaption);
  CaptionsWithoutPart2.push_back(part2 == nullptr);
  if (!part1) Events.push_back("plain caption");
  if (OnCaption) OnCaption();
}

QString TFakeMainFormServices::CaptionText() { return Caption.isEmpty() ? TitleText() : Caption; }

void TFakeMainFormServices::EnableCommandQueue(bool enable) {
  // The conditional yields the counter itself, so a single increment lands on one of the two; two
  // holds and one release leave QueueHolds at 1.
  ++(enable ? Releases : Holds);
  if (OnCommandQueue) OnCommandQueue(enable);
}

void TFakeMainFormServices::RemoteNotifyProgress(int32_t position, int32_t total) {
  RemoteProgress.emplace_back(position, total);
}

void TFakeMainFormServices::ShowErrorList(const QStringList& lines) { ErrorLists.push_back(lines); }

void TFakeMainFormServices::UpdateLanguageFiles(bool refresh) {
  Events.push_back((refresh ? "files+refresh:" : "files:") + CurrentInterfaceLanguage.GetUtf8());
}

void TFakeMainFormServices::RefreshAllWindows(int, int, int) { Events.push_back("refresh"); }

void TFakeMainFormServices::StartProgress(int32_t total) {
  Events.push_back("start " + std::to_string(total));
}

void TFakeMainFormServices::StepProgress() {
  ++Steps;
  if (!ShowsProgress) ++StepsWhileOff;
  if (OnStep) OnStep();
}

bool TFakeMainFormServices::SetShowProgress(bool show) { return std::exchange(ShowsProgress, show); }
