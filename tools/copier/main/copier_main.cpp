// ZpxCpyNE (the user's rights) and ZpxCopy (administrator rights, started
// through the elevation helper): one source, built twice.

#include <QCoreApplication>
#include <QStringList>

#include "tools/copier/copier_program.h"

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
#ifdef ZPX_ELEVATED_COPIER
  return copier::CopierMain(arguments, copier::TCopierBuild::Elevated);
#else
  return copier::CopierMain(arguments, copier::TCopierBuild::Normal);
#endif
}
