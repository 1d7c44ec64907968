// The report that a model does not respond: a thread other than the main
// one keeps the scheme past the bound the main thread waits for it. The log
// line is written where it is found; the user gets a warning box, shown
// from the event loop after the waiting call has returned, one at a time.
#include <QTimer>

#include <string>

#include "execution/engine_host.h"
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
