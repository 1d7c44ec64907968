#pragma once
// Lexigrid's interface translation: the folders and language found at
// start, and the binary translation file that the main program writes
// (magic "ZPXINTERFACEBINARY", version 0 or 1, a directory of groups, each
// group a list of objects with texts of numbered kinds). A window or a
// message reads only the group it needs into a holder, uses it and drops
// it. Every failure leaves the built-in texts in place.

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

class TInterfaceObjectParam {
 public:
  int32_t Kind = -1;
  char Type = 'S';
  int32_t IntValue = 0;
  std::unique_ptr<char[]> Text;  // null: empty
  // The text for 'S', the decimal integer for any other type.
  QString AsText() const;
};

class TInterfaceObject {
 public:
  std::vector<std::unique_ptr<TInterfaceObjectParam>> Params;
  TInterfaceObjectParam* FindParam(int32_t kind) const;
  bool ReadParams(TFileRead& reader);
};

class TInterfaceGroup {
 public:
  std::map<std::string, std::unique_ptr<TInterfaceObject>> Objects;
  TInterfaceObject* FindObject(const std::string& name) const;
  TInterfaceObject* FindOrAddObject(const std::string& name);
  bool ReadObjects(TFileRead& reader, int32_t version);
};

class TInterfaceGroups {
 public:
  std::map<std::string, std::unique_ptr<TInterfaceGroup>> Groups;
  TInterfaceGroup* FindOrAddGroup(const std::string& name);
  void Clear() { Groups.clear(); }
};

class TInterfaceGroupHolder {
 public:
  TInterfaceGroups Groups;
  TInterfaceGroup* CurrentGroup = nullptr;
  TInterfaceObject* CurrentObject = nullptr;

  // The current object's text of `kind`, else the default.
  QString GetWideText(int32_t kind, const QString& def) const;
  // Replaces `text` when the current object has an 'S' text of `kind`.
  bool ReplaceText(int32_t kind, QString& text) const;
  // Opens the translation file, reads group `name` and makes it current;
  // false (no current group) when there is none.
  bool ReadGroup(const std::string& name);
};

bool OpenLanguageFile(TFileRead& reader);
// Reads group `name` into the holder's cleared table; null on any failure.
TInterfaceGroup* ReadInterfaceBinaryGroup(TInterfaceGroupHolder& holder, TFileRead& reader, const std::string& name);
// With a current group: the object `key` becomes current and its text of
// `kind` is returned (the default when absent); without one the default.
QString InterfaceText(TInterfaceGroupHolder& holder, const std::string& key, int32_t kind, const QString& def);

}  // namespace lexigrid
