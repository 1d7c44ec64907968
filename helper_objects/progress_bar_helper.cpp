#include "helper_objects/progress_bar_helper.h"

#include <utility>

#include "foundation/shell_services.h"
#include "helper_objects/helper_window_work.h"

namespace {

TProgressBarWindowFunctions& ProgressBarWindowFunctions() {
  static TProgressBarWindowFunctions functions;
  return functions;
}

void ArrangeProgressBarWindows() {
  if (ProgressBarWindowFunctions().ArrangeAll) ProgressBarWindowFunctions().ArrangeAll();
}

}  // namespace

void SetProgressBarWindowFunctions(TProgressBarWindowFunctions functions) {
  ProgressBarWindowFunctions() = std::move(functions);
}

TProgressBarHelper::TProgressBarHelper(int32_t max, const char* caption)
    : max_(max), caption_(caption ? caption : "") {}

TProgressBarHelper::~TProgressBarHelper() {
  ForgetHelperWindowWork(this);
  window_.reset();
}

bool TProgressBarHelper::CanDeleteNow() { return !window_ || HelperWindowWorkRunsNow(); }

int32_t TProgressBarHelper::Command(int32_t command, intptr_t, intptr_t) {
  switch (command) {
    case 0:
      SetClampedPosition(0);
      return 0;
    case 1:
      Show();
      // Off the main thread the window is made there later.
      if (!HelperWindowWorkRunsNow())
        return !NoMessageBoxes && ProgressBarWindowFunctions().Create ? 1 : 0;
      return window_ ? 1 : 0;
    case 2:
      Close();
      return !HelperWindowWorkRunsNow() || !window_ ? 1 : 0;
    default:
      return 0;
  }
}

int32_t TProgressBarHelper::GetInt(int32_t id, int32_t) {
  if (id == 0) return max_;
  if (id == 1) return position_;
  return 0;
}

void TProgressBarHelper::SetInt(int32_t id, int32_t, int32_t value) {
  switch (id) {
    case 0:
      max_ = value;
      RefreshWindow(kRangePart);
      break;
    case 1:
      SetClampedPosition(value);
      break;
    case 2:
      SetClampedPosition(int64_t(position_) + value);
      break;
    default:
      break;
  }
}

void TProgressBarHelper::SetStr(int32_t id, int32_t, const char* text) {
  if (id != 3) return;
  caption_ = text ? text : "";
  RefreshWindow(kCaptionPart);
}

void TProgressBarHelper::SetClampedPosition(int64_t position) {
  if (position > max_) position = max_;
  if (position < 0) position = 0;
  position_ = static_cast<int32_t>(position);
  RefreshWindow(kPositionPart);
}

// The window is the main thread's: from another thread what the model asks
// of it waits for the main thread (helper_window_work.h).

void TProgressBarHelper::RefreshWindow(uint8_t part) {
  changedParts_ |= part;
  RunHelperWindowWork(
      this,
      [this] {
        const uint8_t parts = std::exchange(changedParts_, uint8_t(0));
        if (!window_) return;
        if (parts & kCaptionPart) window_->SetCaption(caption_);
        if (parts & kRangePart) window_->SetRange(max_);
        if (parts & kPositionPart) window_->SetPosition(position_);
      },
      true);
}

void TProgressBarHelper::Show() {
  if (NoMessageBoxes) return;
  RunHelperWindowWork(this, [this] {
    if (!window_) {
      const auto& create = ProgressBarWindowFunctions().Create;
      if (create) window_ = create();
      if (!window_) return;
      window_->SetCaption(caption_);
      window_->SetRange(max_);
      window_->SetPosition(0);
    }
    window_->ShowWindow();
    ArrangeProgressBarWindows();
  });
}

void TProgressBarHelper::Close() {
  RunHelperWindowWork(this, [this] {
    window_.reset();
    ArrangeProgressBarWindows();
  });
}
