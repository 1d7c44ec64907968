// Lexigrid, the editor of interpolation tables.

#include <QApplication>

#include "tools/lexigrid/ui/lexigrid_start.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return lexigrid::RunLexigrid(application);
}
