#include "foundation/progress_count.h"

#include <algorithm>

#include "foundation/progress_hooks.h"
#include "foundation/shell_services.h"

QString ProgressCaptionText(int32_t percent) {
  QString text = LoadingProgressText();
  text.replace(QStringLiteral("%d"), QString::number(percent));
  return text;
}

TProgressCount::TProgressCount(int64_t total) : total_(total) {}

TProgressCount::~TProgressCount() {
  if (shownStep_ >= 0) MainFormServices()->UpdateCaption(nullptr, nullptr);
}

void TProgressCount::Step() {
  if (total_ <= 0) return;
  done_ = std::min(done_ + 1, total_);
  const int32_t step = static_cast<int32_t>(done_ * 20 / total_);
  if (step != shownStep_) {
    MainFormServices()->UpdateCaption(ProgressCaptionText(step * 5).toUtf8().constData(), nullptr);
    shownStep_ = step;
  }
  if (RemoteProgressActive()) {
    const auto clamp = [](int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX)); };
    MainFormServices()->RemoteNotifyProgress(clamp(done_), clamp(total_));
  }
}
