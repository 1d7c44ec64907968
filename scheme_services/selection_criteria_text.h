#pragma once
// The keyword text of selection criteria and the criteria files (".sel"):
//
//   EF BB BF, "EXPGROUPSEL" CR LF          (files only)
//   content SelectForm / begin / ctrl <name> <value> ... / end
//                                          every registry entry, in order;
//                                          frames as empty nested blocks
//   type "<type>" [struct "<name>"]        source type of connections
//   types "<type>" [cname "<name>"]        type of external inputs/outputs
//   layers / begin / "<name>" ... / end    checked layers (box on)
//   comment "<fragments>"                  (box on)
//   param "<names>" / data "<values>"      connection parameters (box on)
//   classes / begin / "<name>" ... / end   checked classes (box on)
//
// Every line ends with CR LF; lists in one value are items each followed by
// CR LF. Lines starting with ';' are comments.

#include <QString>

#include <cstdint>
#include <string>

class TSelectionCriteria;

// The criteria as keyword text (no signature).
std::string WriteCriteriaText(const TSelectionCriteria& criteria);

// Reads keyword text into the criteria: every check box, layer and class is
// cleared first; radio buttons, lists, edits, the types and the parameter
// pairs keep their values until a line sets them. Lines before a failing
// one stay applied. False on an unknown keyword, a value that does not fit
// its control or a block that does not end; `failedLine` (may be null) then
// gets the line of the text where reading stopped (from 1).
bool ReadCriteriaText(TSelectionCriteria& criteria, const std::string& text,
                      const QString& sourceName, int32_t* failedLine = nullptr);

enum class TCriteriaFileResult { Ok, NotFound, BadFormat, ReadError, WriteError };

// The file's bytes: byte-order mark, signature line, keyword text.
std::string CriteriaFileBytes(const TSelectionCriteria& criteria);
// Writes through a temporary file that replaces the old one only when
// every byte arrived.
TCriteriaFileResult SaveCriteriaFile(const QString& fileName, const TSelectionCriteria& criteria);
// Reads a file's bytes (byte-order mark optional). A text without the
// signature, a short one included, leaves the criteria untouched. On a
// failure `reason` (may be null) gets a line naming the file, the reason
// and, for a line that could not be read, its number.
TCriteriaFileResult LoadCriteriaBytes(const std::string& bytes, TSelectionCriteria& criteria,
                                      const QString& sourceName, std::string* reason = nullptr);
// Only a regular file is read (a pipe, a device, a socket or a folder is
// refused without waiting); a missing file gives NotFound.
TCriteriaFileResult LoadCriteriaFile(const QString& fileName, TSelectionCriteria& criteria,
                                     std::string* reason = nullptr);

// The loaders and saver with the messages a user sees ("FileNotFound",
// "FileBadFormatMsg", "FileReadErrorMsg", the write error), shown only
// when asked for; true on success.
bool SaveCriteriaFileReporting(const QString& fileName, const TSelectionCriteria& criteria,
                               bool showMessages);
bool LoadCriteriaFileReporting(const QString& fileName, TSelectionCriteria& criteria,
                               bool showMessages);
