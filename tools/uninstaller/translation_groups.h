#pragma once
// The uninstaller's reading of its interface translation: the translation
// file of the chosen language (GlobalParams.TranslationFile, the outside
// updater's "ZpxGet.bin") in the main program's format, read with the main
// program's reader one group at a time. A holder serves one task (a form's
// translation, one message box) and drops what it read when it goes. Every
// failure (no file, wrong magic or version, a bad offset or count, a short
// read, a missing group) leaves the built-in texts; nothing is shown or
// logged.

#include <QString>

#include <cstdint>

#include "foundation/interface_records.h"

class TBaseIO;
class TFileIO;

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

class TInterfaceGroupHolder {
 public:
  TInterfaceGroups Groups;
  TInterfaceGroup* Group = nullptr;     // the group read last
  TInterfaceObject* Object = nullptr;   // the current object of that group

  // Drops everything read.
  void Clear();
  // Reads group `name` (UTF-8, letter case counts) of the translation file
  // into the emptied holder and makes it current; false when there is none.
  bool ReadGroup(const char* name);
  // With a group: the object `key` becomes current (null when absent).
  void SelectObject(const char* key);
  // The current object's text of `kind` ('I' and other types give the
  // decimal value), else `def`.
  QString GetWideText(int32_t kind, const QString& def) const;
  // `text` := the current object's 'S' text of `kind` when it is not empty;
  // whether it was replaced.
  bool ReplaceText(int32_t kind, QString& text) const;
  // The first text of `kind` of the current object (kind -1 never matches).
  TInterfaceObjectParam* Param(int32_t kind) const;
};

// Opens GlobalParams.TranslationFile for reading; false when it is empty or
// the file cannot be opened.
bool OpenTranslationFile(TFileIO& reader);
// Group `name` of the translation file on `io` into the cleared table, null
// on any failure.
TInterfaceGroup* ReadInterfaceBinaryGroup(TInterfaceGroups& groups, TBaseIO* io, const char* name);
// With a group: the object `key` becomes current and its text of `kind` is
// the answer (`def` when absent); without a group `def`.
QString InterfaceText(TInterfaceGroupHolder& holder, const char* key, int32_t kind, const QString& def);

}  // namespace uninstaller
