#pragma once
// Interface descriptions: the texts of a groups table in a file that
// translators edit with ordinary tools, in two formats of equal content.
//
// Text format (UTF-8, CR LF): a "[$Descr]" section with the keys Type, Mod
// and Dat (C-escaped); then one section per group, "[" + escaped group name
// + "]", with lines "object.parameter=value" (value C-escaped), further
// pieces of long values as "object.parameter.k=piece", and in join mode
// "object.parameter:=group.object.parameter" for a value equal to one written
// earlier. Templates add "[$Types]" (type = comma list of parameter names)
// and "[$Params]" (name = [type letter,] kind). Lines beginning with ";" are
// comments; nothing is trimmed.
//
// CSV format (UTF-8, quoted cells, CR LF rows): a first row
// "ZPXINTERFACEDESCRIPTION" and the header path
// "CODING\АБВГД\TYPE\<type>\MOD\<mod>[\DAT\<dat with '*' for '\'>]"; then
// one row per text: the reference (group.object.parameter, each name
// escaped; in join mode every reference of an equal text, one per line) and
// the value. The quote and separator are learnt from the first row.
//
// Names are escaped as C text with "$.=[],:" written as "\x" and two hex
// digits. Outcomes are left in the table's ResultCode / ResultName:
//   0 success (ResultName the path after a header-only CSV read)
//   1 the file does not exist            2 it cannot be read; CSV: no first
//   6 the file cannot be written            row, or a cell or row too large
//   7 unknown format                     8 nothing written, file deleted
//   9 CSV header error                  10 a CSV row without two cells

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/interface_records.h"

enum : int32_t {
  InterfaceDescrText = 0,
  InterfaceDescrCsv = 1,
  InterfaceDescrAuto = -1,
};

std::string EscapeInterfaceName(const std::string& name);
std::string UnescapeInterfaceName(const std::string& name);
// The value text of the parameter named by "group.object.parameter" (escaped
// names); empty when any part is missing.
std::string ResolveInterfaceReference(const TInterfaceGroups& groups, const std::string& reference);
// Join mode of the text writer: the reference of the first parameter before
// this one (in writing order) that is written, not excluded, not present and
// holds an equal value; empty when there is none.
std::string FindEarlierEqualText(const TInterfaceGroups& groups, int32_t group, int32_t object,
                                 int32_t param);
// Join mode of the CSV writer: this parameter's reference followed, each
// after CR LF, by the references of every later unwritten parameter with an
// equal value, which become written.
std::string CollectEqualTextRefs(TInterfaceGroups& groups, int32_t group, int32_t object,
                                 int32_t param);
// When the header path at `cursor` begins with `field` (its name and "\",
// `length` bytes), takes the value up to the next "\" or the end, moves the
// cursor past it (and past that "\") and tells whether the value is empty.
bool TakeHeaderField(const char*& cursor, const char* field, int32_t length, bool* empty,
                     std::string* value);

// Whether the CSV header says the type, the modification and the data file
// name (none when empty) so that the reader takes it back: the header drops
// their line breaks and trailing blanks, and none may come back empty.
bool InterfaceDescrCsvHeaderReadable(const QString& dat, const std::string& mod,
                                     const std::string& type);

// Writes the table's texts that are not excluded (and, with `newOnly` and a
// current-data table, not already in it). False when the file cannot be
// written (code 6), the format is unknown, the text format cannot hold the
// type or the modification (a line break) or the CSV header cannot (see
// above; both code 7); an existing output file is deleted first in every
// case.
bool WriteInterfaceDescription(TInterfaceGroups& groups, int32_t format, const QString& path,
                               bool join, const TInterfaceGroups* current, bool newOnly,
                               const QString& dat, const std::string& mod,
                               const std::string& type);

// Reads by format (InterfaceDescrAuto for any other value), creating what is
// missing, without a template's parameter table. The header places may be
// null.
bool ReadInterfaceDescription(TInterfaceGroups& groups, int32_t format, const QString& path,
                              QString* dat, std::string* mod, std::string* type, bool headerOnly);
// The text format. With `typeFilter` only the parameter names that
// "[$Types]" lists for that type are read; `existingOnly` creates nothing and
// touches only parameters the parameter table declares; `isTemplate` reads
// "[$Types]" and "[$Params]" (into `params`) and skips "[$Descr]".
bool ReadInterfaceDescriptionText(TInterfaceGroups& groups, const QString& path,
                                  const std::string& typeFilter, QString* dat, std::string* mod,
                                  std::string* type, bool headerOnly, bool existingOnly,
                                  TInterfaceParamTable* params, bool isTemplate);
bool ReadInterfaceDescriptionCsv(TInterfaceGroups& groups, const QString& path,
                                 TInterfaceParamTable* params, QString* dat, std::string* mod,
                                 std::string* type, bool headerOnly, bool existingOnly);
// CSV, and when its header is not one (code 9) the text format.
bool ReadInterfaceDescriptionAuto(TInterfaceGroups& groups, const QString& path,
                                  TInterfaceParamTable* params, QString* dat, std::string* mod,
                                  std::string* type, bool headerOnly, bool existingOnly);

// The readers over bytes in memory (the same rules as for a file; a result
// name is empty). Format 0 text, 1 CSV, any other value automatic; the
// template and type filter apply to the text format.
struct TInterfaceDescrReadOptions {
  std::string TypeFilter;
  TInterfaceParamTable* Params = nullptr;
  bool HeaderOnly = false;
  bool ExistingOnly = false;
  bool IsTemplate = false;
  QString* Dat = nullptr;
  std::string* Mod = nullptr;
  std::string* Type = nullptr;
};
bool ReadInterfaceDescriptionBytes(TInterfaceGroups& groups, int32_t format, const char* data,
                                   size_t size, const TInterfaceDescrReadOptions& options);
