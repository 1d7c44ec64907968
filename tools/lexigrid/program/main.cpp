// Lexigrid, the editor of interpolation tables.

#include <QApplication>

#include "platform/number_locale.h"
#include "tools/lexigrid/ui/lexigrid_start.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  KeepCNumberLocale();
  return lexigrid::RunLexigrid(application);
}
