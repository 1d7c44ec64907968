// The report that a model does not respond: a thread other than the main
// one keeps the scheme past the bound the main thread waits for it. The log
// line is written where it is found; the user gets a warning box, shown
// from the event loop after the waiting call has returned, one at a time.
// A watch looks at the lock twice a second, so that a stall is found
// within the bound also while the main thread has no reason to wait.
#include <QTimer>

#include <string>

#include "execution/engine_host.h"
#include "execution/scheme_lock.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "shell/ui/main_form.h"

void TMainForm::ReportModelNotResponding() {
  if (ModelNotRespondingReportPending) return;
  ModelNotRespondingReportPending = true;
  QTimer::singleShot(0, this, [this] {
    const std::string model = ModelDebugText();
    const char* const placeholders[] = {"%s", model.c_str(), nullptr};
    MessageBoxByKeyFmt(kMbIconWarning, "ModelNotResponding",
                       u"Модель не отвечает: схема занята другим потоком.\n%s", placeholders);
    ModelNotRespondingReportPending = false;
  });
}

void TMainForm::StartModelStallWatch() {
  bool ok = false;
  const int wait = qEnvironmentVariableIntValue("ZPX_MODEL_WAIT_MS", &ok);
  if (ok && wait > 0) SB_SetMainThreadWaitBound(static_cast<uint32_t>(wait));
  ModelStallTimer = new QTimer(this);
  ModelStallTimer->setObjectName(QStringLiteral("ModelStallTimer"));
  ModelStallTimer->setInterval(500);
  connect(ModelStallTimer, &QTimer::timeout, this, [] { SB_WatchForStall(); });
  ModelStallTimer->start();
}
