#pragma once
// A tool program's reading of its interface translation: one group of a
// translation file in the main program's format, read with the main
// program's reader. A holder serves one task (a form's translation, one
// message box) and drops what it read when it goes. Every failure (no file,
// wrong magic or version, a bad offset or count, a short read, a missing
// group) leaves the caller's built-in texts; nothing is shown or logged.
//
// Texts are kept as the file holds them (no line-break conversion). The
// tools differ in two small rules, which a holder takes as settings: how a
// text's UTF-8 bytes become a string, and whether a record without a kind
// (-1) is a parameter of its own or updates the object's first parameter.

#include <QString>

#include <cstdint>

#include "foundation/interface_records.h"

class TTranslationGroupHolder {
 public:
  // The tool's decoding of a text's UTF-8 bytes (never given null); null:
  // the foundation's.
  using TTextDecoder = QString (*)(const char* text);

  TInterfaceGroups Groups;
  TInterfaceGroup* Group = nullptr;    // the group read last
  TInterfaceObject* Object = nullptr;  // the current object of that group

  TTextDecoder Decoder = nullptr;
  // A file record of kind -1 becomes a parameter of its own instead of
  // updating the object's first parameter.
  bool UnsetKindApart = false;

  // Drops everything read.
  void Clear();
  // Reads group `name` (UTF-8, letter case counts) of the translation file
  // `path` into the emptied holder and makes it current; false when there is
  // none. An empty path or a file that cannot be opened leaves the holder as
  // it was.
  bool ReadGroup(const QString& path, const char* name);
  // With a group: the object `key` becomes current (null when absent).
  void SelectObject(const char* key);
  // The first parameter of `kind` of the current object (kind -1 never
  // matches).
  TInterfaceObjectParam* Param(int32_t kind) const;
  // A parameter's text: an 'S' text (empty for none), any other type's value
  // in decimal.
  QString ParamText(const TInterfaceObjectParam& param) const;
  // The current object's text of `kind`, else `def`.
  QString GetWideText(int32_t kind, const QString& def) const;
  // `text` := the current object's 'S' text of `kind` when it is not empty;
  // whether it was replaced.
  bool ReplaceText(int32_t kind, QString& text) const;
};

// With a group: the object `key` becomes current and its text of `kind` is
// the answer (`def` when absent); without a group `def`.
QString InterfaceText(TTranslationGroupHolder& holder, const char* key, int32_t kind, const QString& def);
