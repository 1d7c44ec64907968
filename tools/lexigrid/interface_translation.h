#pragma once
// Lexigrid's interface translation: the folders and language found at
// start, and the binary translation file that the main program writes
// (magic "ZPXINTERFACEBINARY", version 0 or 1, a directory of groups, each
// group a list of objects with texts of numbered kinds), read through the
// tools' shared holder. A window or a message reads only the group it needs
// into a holder, uses it and drops it. Every failure leaves the built-in
// texts in place.

#include <QString>

#include <cstdint>
#include <string>

#include "tools/common/translation_group_holder.h"

namespace lexigrid {

class TFileRead;

// Set once by SetupInterfaceLanguage; native paths ending with "/".
extern QString RootFolder;
extern QString UserDataFolder;
extern QString InterfaceLanguage;
extern QString TranslationFilePath;
extern QString CommonOkText;      // "OK"
extern QString CommonCancelText;  // "Отмена"

// Text kinds.
enum TInterfaceTextKind : int32_t {
  itkCaption = 1,
  itkMessage = 2,
  itkHint = 3,
  itkFilter = 4,
  itkTitle = 5,
  itkFormText = 6,
  itkComboItems = 7,
};

// The folders two levels above the program's folder (the installation
// root), the user's data folder ("UserData/", or "Install"/"UserDir" of
// Install/ZpxInst.dat when "Portable" is 0, "$ZPX$\" standing for the root),
// the language of Language.ini and the translation file
// Interface/Language/<lang>/Bin/<program>.bin (the user's copy first). Then
// reads the font replacement settings of the user's Zpx.ini.
void SetupInterfaceLanguage(const QString& programPath);

// The holder of the shared reader with Lexigrid's rules: texts decoded by
// Lexigrid's codec, a record without a kind kept as a parameter of its own.
class TInterfaceGroupHolder : public TTranslationGroupHolder {
 public:
  TInterfaceGroupHolder();
  using TTranslationGroupHolder::ReadGroup;
  // Drops what was read, then reads group `name` of TranslationFilePath.
  bool ReadGroup(const std::string& name);
};

// Opens TranslationFilePath for reading; false when there is none or it
// cannot be opened.
bool OpenLanguageFile(TFileRead& reader);

}  // namespace lexigrid
