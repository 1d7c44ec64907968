#include "tools/lexigrid/ui/lexigrid_start.h"

#include <QApplication>

#include <cstdio>
#include <exception>

#include "tools/common/termination_signal.h"
#include "tools/lexigrid/ui/main_form.h"
#include "tools/lexigrid/ui/message_box_presenter.h"

namespace lexigrid {

int RunLexigrid(QApplication& application) {
  InstallMessageBoxPresenter();
  try {
    TMainForm form(QApplication::arguments());
    CloseOnTerminationSignal(&form, [&form] { form.close(); });
    form.show();
    application.exec();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Lexigrid: %s\n", error.what());
  }
  return 0;
}

}  // namespace lexigrid
