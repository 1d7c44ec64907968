#pragma once
// Scheme translation files: a CSV text in UTF-8 with a byte-order mark, a
// header row ("ZPXTRANSLATESERV", the coding field, one language per column)
// and one row per text (kind, owners or row number, one text per language).
// The owners of each row are kept either encoded in the row's second field
// or, one per row, in a service file of the same name with another
// extension. Nothing here shows a message: results are error codes, and
// TranslationErrorMessage gives the text a dialog shows for one.

#include <QString>

#include <cstdint>
#include <string>

class TTranslTextReader;
class TTranslTextTable;

inline constexpr char kTranslationFileMagic[] = "ZPXTRANSLATESERV";

enum : int32_t {
  kTranslOk = 0,
  kTranslNoRows = 1,         // nothing to write
  kTranslWriteError = 2,     // no name, cannot create, or a write failed
  kTranslReadError = 3,      // cannot open or read, or a malformed row
  kTranslCoherence = 4,      // a service row names a row the main file lacks
  kTranslNoLanguage = 5,     // source or target position outside the languages
  kTranslBadFormat = 6,      // no magic, or a short header
  kTranslBadCoding = 7,      // the coding field lacks the check letters
  kTranslServiceFile = 8,    // the service file cannot be opened
};

// How much of a file ReadSchemeTranslationCsv reads.
enum : int32_t {
  kTranslReadAll = 0,
  kTranslReadHeader = 1,
  // Every row, keeping only the texts of the table's source and target
  // languages (both positions set before the call).
  kTranslReadTwoLanguages = 2,
};

// Writes the table (only used rows and owners with `usedOnly`); an empty
// `serviceExtension` keeps the owners in the main file. Each file replaces
// its old version only once it is completely written.
bool WriteSchemeTranslationCsv(TTranslTextTable& table, const QString& fileName,
                               const QString& serviceExtension, bool usedOnly, int32_t* error);
// Replaces the table's rows and languages by the file's. `serviceExtension`
// receives the extension the header names (emptied when none). Rows read
// before an error stay in the table.
bool ReadSchemeTranslationCsv(TTranslTextTable& table, const QString& fileName,
                              QString* serviceExtension, int32_t mode, int32_t* error);

// Parses field 2 of the header row the reader holds (empty when the row has
// no such field) as ParseTranslationCodingField does.
void ReadTranslationServiceHeader(const TTranslTextReader& reader, bool* hasExtension,
                                  bool* codingOk, std::string* extension);
// Parses the coding field (field 2 of the header row): "CODING\" with the
// check letters, and "EXT\" with the service extension, in any order.
void ParseTranslationCodingField(const std::string& field, bool* hasExtension, bool* codingOk,
                                 std::string* extension);

// The message a dialog shows for an error code (empty for 0 and unknown
// codes), naming the main file and the service file.
QString TranslationErrorMessage(int32_t code, const QString& fileName,
                                const QString& serviceExtension);

// The name with the extension of its last path component replaced (or, when
// it has none, appended); empty for an empty name or extension.
QString ReplaceFileExtension(const QString& fileName, const QString& extension);
