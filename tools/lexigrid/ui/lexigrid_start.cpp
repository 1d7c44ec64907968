#include "tools/lexigrid/ui/lexigrid_start.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

#include "platform/message_box_flags.h"
#include "tools/common/termination_signal.h"
#include "tools/lexigrid/message_boxes.h"
#include "tools/lexigrid/ui/main_form.h"
#include "tools/lexigrid/ui/message_box_presenter.h"

namespace lexigrid {

namespace {

// An error nobody caught: in a box with the program's title, as the user
// who started the editor from the desktop sees it; without a screen (an
// offscreen run) nobody could answer a box, and standard error takes it.
void ReportEscapedError(const QString& text) {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
    std::fprintf(stderr, "Lexigrid: %s\n", text.toLocal8Bit().constData());
    return;
  }
  const QString caption = QApplication::applicationName();
  ShowMessageBox(text, &caption, kMbIconError);
}

}  // namespace

int RunLexigrid(QApplication& application, const QStringList& arguments) {
  InstallMessageBoxPresenter();
  try {
    TMainForm form(arguments);
    CloseOnTerminationSignal(&form, [&form] { form.close(); });
    form.show();
    application.exec();
  } catch (const std::exception& error) {
    ReportEscapedError(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ReportEscapedError(QStringLiteral("Unknown error"));
  }
  return 0;
}

}  // namespace lexigrid
