// ZpxCpyNE (the user's rights) and ZpxCopy (administrator rights, started
// through the elevation helper): one source, built twice. With "show" the
// copier opens its window where a display answers.

#include <QStringList>

#include "platform/native_file_names.h"
#include "tools/copier/copier_program.h"
#include "tools/copier/ui/copier_window.h"

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << FileNameFromNative(argv[i]);
#ifdef ZPX_ELEVATED_COPIER
  constexpr copier::TCopierBuild kBuild = copier::TCopierBuild::Elevated;
#else
  constexpr copier::TCopierBuild kBuild = copier::TCopierBuild::Normal;
#endif
  copier::SetCopierMessagePresenter(copier::CopierMessageBoxPresenter(argc, argv));
  const int result = copier::CopierMain(arguments, kBuild, copier::CopierWindowFactory(argc, argv));
  copier::SetCopierMessagePresenter({});
  copier::EndCopierWindowing();
  return result;
}
