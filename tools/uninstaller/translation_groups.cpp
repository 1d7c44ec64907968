/*
 * Reads a named group from the translation file that GlobalParams holds at call time.
 */
#include "tools/uninstaller/translation_groups.h"

#include "tools/uninstaller/global_params.h"

namespace uninstaller {

bool TInterfaceGroupHolder::ReadGroup(const char* name) {
  return ReadGroup(GlobalParams.TranslationFile, name);
}

}  // namespace uninstaller
