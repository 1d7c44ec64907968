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
      SetClampedPosition(0, false);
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

int32_t TProgressBarHelper::Max() const {
  std::lock_guard<std::mutex> hold(fields_);
  return max_;
}

int32_t TProgressBarHelper::Position() const {
  std::lock_guard<std::mutex> hold(fields_);
  return position_;
}

std::string TProgressBarHelper::Caption() const {
  std::lock_guard<std::mutex> hold(fields_);
  return caption_;
}

int32_t TProgressBarHelper::GetInt(int32_t id, int32_t) {
  if (id == 0) return Max();
  if (id == 1) return Position();
  return 0;
}

void TProgressBarHelper::SetInt(int32_t id, int32_t, int32_t value) {
  switch (id) {
    case 0: {
      std::lock_guard<std::mutex> hold(fields_);
      max_ = value;
      changedParts_ |= kRangePart;
    }
      RefreshWindow();
      break;
    case 1:
      SetClampedPosition(value, false);
      break;
    case 2:
      SetClampedPosition(value, true);
      break;
    default:
      break;
  }
}

void TProgressBarHelper::SetStr(int32_t id, int32_t, const char* text) {
  if (id != 3) return;
  {
    std::lock_guard<std::mutex> hold(fields_);
    caption_ = text ? text : "";
    changedParts_ |= kCaptionPart;
  }
  RefreshWindow();
}

void TProgressBarHelper::SetClampedPosition(int64_t position, bool byStep) {
  {
    std::lock_guard<std::mutex> hold(fields_);
    if (byStep) position += position_;
    if (position > max_) position = max_;
    if (position < 0) position = 0;
    position_ = static_cast<int32_t>(position);
    changedParts_ |= kPositionPart;
  }
  RefreshWindow();
}

// The window is the main thread's: from another thread what the model asks
// of it waits for the main thread (helper_window_work.h).

void TProgressBarHelper::RefreshWindow() {
  RunHelperWindowWork(
      this,
      [this] {
        uint8_t parts = 0;
        std::string caption;
        int32_t max = 0, position = 0;
        {
          std::lock_guard<std::mutex> hold(fields_);
          parts = std::exchange(changedParts_, uint8_t(0));
          caption = caption_;
          max = max_;
          position = position_;
        }
        if (!window_) return;
        if (parts & kCaptionPart) window_->SetCaption(caption);
        if (parts & kRangePart) window_->SetRange(max);
        if (parts & kPositionPart) window_->SetPosition(position);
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
      window_->SetCaption(Caption());
      window_->SetRange(Max());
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
