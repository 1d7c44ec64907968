/*
 * Registers a callback that looks up the active window at each call, so a box belongs to whichever
 * window is in front then.
 */
#include "tools/lexigrid/ui/message_box_presenter.h"

#include <QApplication>

#include "platform/ui/flag_message_box.h"
#include "tools/lexigrid/message_boxes.h"

namespace lexigrid {

void InstallMessageBoxPresenter() {
  SetMessageBoxPresenter([](const QString& text, const QString& caption, int32_t flags) {
    TFlagMessageBox box(text, caption, flags, QApplication::activeWindow());
    return box.ExecCode();
  });
}

}  // namespace lexigrid
