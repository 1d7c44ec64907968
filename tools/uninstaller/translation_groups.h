#pragma once
// The uninstaller's reading of its interface translation: the translation
// file of the chosen language (GlobalParams.TranslationFile, the outside
// updater's "ZpxGet.bin"), one group at a time through the tools' shared
// holder. Every failure leaves the built-in texts; nothing is shown or
// logged.

#include <QString>

#include <cstdint>

#include "tools/common/translation_group_holder.h"

namespace uninstaller {

// Text kinds.
enum TUninstallerTextKind : int32_t {
  tkCaption = 1,
  tkMessage = 2,
  tkHint = 3,
  tkOpenDialog = 4,
  tkSaveDialog = 5,
  tkGeneral = 6,
  tkComboItems = 7,
};

class TInterfaceGroupHolder : public TTranslationGroupHolder {
 public:
  // A record of no kind (-1) is a text of its own: it never takes the place
  // of the object's caption or message.
  TInterfaceGroupHolder() { UnsetKindApart = true; }
  using TTranslationGroupHolder::ReadGroup;
  // Group `name` of GlobalParams.TranslationFile.
  bool ReadGroup(const char* name);
};

}  // namespace uninstaller
