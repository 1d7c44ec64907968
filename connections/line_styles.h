#pragma once
// Named line styles: TLineStyleItem is an appearance with a name, an id and
// a default rule (which new connections or buses take it); TLineStyleHolder
// is the ordered set a scheme carries and the user's default set in
// "Styles.dat". The first matching style wins in every search.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connections/conn_style.h"

class TBaseIO;
class TStructHolder;
class TTextFileStack;

class TLineStyleItem {
 public:
  std::string Name;  // UTF-8
  TConnectionStyle Style;
  uint32_t Id = 0;            // 0: none yet
  uint8_t DefaultUse = 2;     // 1 a default, 2 not
  uint8_t DefaultTarget = 1;  // 1 connections, 2 buses
  // The source type the connection default applies to: empty for all
  // types, "M" any matrix, "{" (no structure name) any structure, else a
  // full type ("D", "MD", "M{" with the structure name).
  std::string TypeLetters;
  std::string StructName;
  uint8_t Linked = 2;  // 1: connections that take it as default link to it

  bool SaveBin(TBaseIO* io) const;
  // The style line; ids only when asked and not 0.
  std::string TextLine(bool withId) const;
  bool SaveText(TBaseIO* io, int32_t indentation, bool withId) const;
};

class TLineStyleHolder {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TLineStyleItem* Item(int32_t index) const;  // null out of range

  void Clear() { items_.clear(); }
  void Assign(const TLineStyleHolder& other);
  // Appends a style (the name is not checked); its index.
  int32_t AddStyle(const std::string& name, const TConnectionStyle* style);
  void DeleteAt(int32_t index);
  // `to` beyond the end: the last position.
  void Move(int32_t from, int32_t to);
  int32_t IndexOfName(const std::string& name) const;
  TConnectionStyle* FindAppearanceByName(const std::string& name) const;
  // Id 0 never matches.
  int32_t IndexOfId(uint32_t id) const;
  int32_t IndexOfAppearance(const TConnectionStyle* style, bool ignoreScale) const;
  void ListNames(QStringList& names) const;
  uint32_t NewId();
  // Adds (name and appearance) every style of `other` whose name is missing.
  void AddMissing(const TLineStyleHolder& other);

  // Appends a style as a reader made it (name, appearance and id as read).
  void AddLoaded(std::unique_ptr<TLineStyleItem> item);

  bool SaveBin(TBaseIO* io) const;
  bool SaveText(TBaseIO* io, int32_t indentation, bool withIds) const;

  uint32_t LastId = 0;

 private:
  std::vector<std::unique_ptr<TLineStyleItem>> items_;
};

// The scheme's set of styles.
TLineStyleHolder& SchemeLineStyles();

// The default-set file of the interface language in use ("Styles.dat"):
// the main window reads it at the start, and every line-styles dialog saves
// the default set there.
QString DefaultLineStylesFile();
// The default-set file: nothing for an empty path. Saving replaces the file
// whole (the style lines without their ids; the set's last id is kept, as
// the scheme keeps it); a failed write shows the file-write message.
bool SaveStylesFile(const TLineStyleHolder& styles, const QString& path);
// scheme_files/line_styles_form.h reads the file.

// The prefix of the line-style load errors.
std::string ConnStylesErrorPrefix();
