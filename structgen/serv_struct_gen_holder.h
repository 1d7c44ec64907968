#pragma once
// TServStructGenHolder: everything one reading of the structure definition
// file ("StructDef.txt") produced, and the regeneration of the marked
// regions of the output files it names.
//
// The generator never writes a whole file: an output file is written by
// hand and holds pairs of marker lines; only the lines between a start
// marker and its end marker are replaced by generated text. Markers are
// compared with every blank removed, as a prefix of the line.
//
// Reports are message boxes: the warning icon (48) with the main window's
// title for a failed step, and one summary ("Errors:", "Processed:") with an
// empty caption after saving.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "structgen/serv_struct_gen_items.h"

class TTextFileStack;

class TServStructGenHolder {
 public:
  TServStructGenHolder() = default;
  TServStructGenHolder(const TServStructGenHolder&) = delete;
  TServStructGenHolder& operator=(const TServStructGenHolder&) = delete;

  void Clear();
  // Clears the holder and reads the definition file. False when the file is
  // missing or a line is rejected; LastLine then holds that line (empty for
  // a missing file).
  bool LoadDefinition(const QString& path);
  // The same over a definition text in memory (a byte-order mark skipped).
  bool LoadDefinitionText(std::string_view text);
  // Reads the definition, decides whether regeneration is needed (unless
  // `force`: some output file is not newer than the definition), rewrites
  // the marked regions, saves the changed files and reports. True when at
  // least one file was saved.
  bool ProcessFile(const QString& path, bool force);
  // Rewrites the marked regions of every loaded output file: the global
  // actions' regions first, in the order of the actions, then the regions of
  // the structures. A file whose region has no end marker is Failed and
  // keeps the rest of its regions as they were (reported once).
  void RewriteRegions();
  // The generated text of a global action (kinds 2-5); `indentation`
  // counts blanks (not used by kind 2).
  std::vector<std::string> GlobalText(int32_t kind, int32_t indentation) const;

  TServStructGenFile* FindFile(const QString& name) const;
  TServStructGenBody* FindStruct(const std::string& name) const;
  const TServStructGenAction* FindAction(int32_t kind) const;
  const TServStructFunction* FindFunction(const std::string& name) const;
  // The first structure whose StartMarker begins `text`.
  const TServStructGenBody* StructByStartMarker(const std::string& text) const;
  // The value of a constant (names compare without regard to case); empty
  // for an unknown one.
  std::string ConstValue(const std::string& name) const;

  std::vector<std::unique_ptr<TServStructGenFile>> Files;
  std::vector<std::unique_ptr<TServStructGenBody>> Structs;
  std::vector<std::unique_ptr<TServStructGenAction>> Actions;
  std::vector<std::unique_ptr<TServStructFunction>> Functions;
  std::vector<std::pair<std::string, std::string>> Consts;
  std::string LastLine;

 private:
  bool ReadDefinition(TTextFileStack& reader);
  bool TakeLine(TTextFileStack& reader);
  // A value that begins with "$" is the value of the constant it names.
  std::string Expand(const std::string& value) const;
  void RewriteGlobalRegions();
  void RewriteStructRegions();

  // What reading tracks between lines.
  TServStructGenBody* currentStruct_ = nullptr;
  int32_t currentField_ = -1;  // index in the current structure, -1 none
  TServStructFunction* currentFunction_ = nullptr;
  uint8_t mainStruct_ = 0;
};
