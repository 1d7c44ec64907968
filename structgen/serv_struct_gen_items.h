#pragma once
// The items one reading of the structure definition produces: the actions
// (a kind of generated text with its markers), the output files holding
// marked regions, the structures with their entries, and the service
// functions of the function tables. Names and generated texts are UTF-8;
// file names and file lines are UTF-16.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Kinds of generated text.
enum : int32_t {
  kServGenDefine = 1,       // the member list of one structure
  kServGenServOffset = 2,   // the steps of the offsets check
  kServGenFuncGet = 3,      // the table binding service functions by name
  kServGenFuncVars = 4,     // the table of service function variables
  kServGenFuncAliases = 5,  // the alias names of service functions
};

// The kind of a kind word ("define", "servoffset" …), 0 for any other word.
int32_t ServGenActionKind(const std::string& word);

struct TServStructGenAction {
  int32_t Kind = 0;
  uint8_t IsGlobal = 0;     // one text for the whole definition (kinds 2-5)
  std::string StartMarker;  // as written; "@NAME@" in it for kind 1
  std::string EndMarker;
};

// One entry of a structure: a field, an array field, a blank line (no Type,
// no Comments) or a comment (no Type).
struct TServStructGenField {
  std::string Type;
  std::string Name;
  std::vector<std::string> Comments;  // never holds an empty text
  uint8_t IsArray = 0;
  std::string Count;  // element count of an array, a C expression
  uint8_t HasAlias = 0;
  std::string AliasName;
  std::string AliasText;  // the condition line before the alias; closed by "#endif"

  // The declaration with `name` in place of the field's name:
  // "Type name;" or "Type name[Count];".
  std::string Declaration(const std::string& name) const;
};

struct TServStructGenBody {
  std::vector<TServStructGenField> Fields;
  std::string Name;
  uint8_t IsMain = 0;
  std::string StartMarker;  // the define action's markers for this structure,
  std::string EndMarker;    // blanks removed (set while processing)

  // The generated member list: every field a union of the field with an
  // 8-byte alignment member, the first one opening the structure's body.
  std::vector<std::string> BodyText() const;
  // The entry named `name`; entries without a name never match.
  const TServStructGenField* FindField(const std::string& name) const;
};

// A service function, or a comment entry (empty Name, Remark set).
struct TServStructFunction {
  std::string Name;
  std::string Second;    // the "func" line's second word, passed through
  std::string ProcName;  // the exported name; empty means Name
  std::string Remark;
  std::string AliasName;
  std::string AliasText;
};

class TServStructGenFile {
 public:
  // Loads the file's lines (UTF-8; a missing file gives no lines) and sets
  // Path; Changed and Failed are cleared. False when the file exists but is
  // not UTF-8 text or cannot be read.
  bool Load(const QString& path);
  // Saves the lines as UTF-8 text with a byte-order mark and CR LF line ends
  // when the file is not Failed and has its lines and a path. An existing
  // file is first copied to its ".pre_gen" backup (the extension replaced);
  // when that copy fails nothing is written. The file is replaced only once
  // every byte is written, so a failed save leaves it as it was.
  bool Save();
  // Replaces the region that starts at line `start` (a start-marker line):
  // the generated lines go right after it, the lines up to the end marker
  // (compared with blanks removed, as a prefix) are dropped. Gives the
  // index of the end-marker line, or -1 when there is none (the file is
  // then Failed).
  int32_t RewriteRegion(int32_t start, const std::vector<std::string>& generated,
                        const std::string& endMarker);

  std::vector<const TServStructGenAction*> Actions;
  QString Name;  // as written in the definition
  QString Path;
  std::optional<QStringList> Lines;
  uint8_t Changed = 0;
  uint8_t Failed = 0;
};

// A line's text for marker comparison: every blank (U+0020) removed.
std::string ServGenMarkerText(const QString& line);
std::string ServGenMarkerText(const std::string& text);
