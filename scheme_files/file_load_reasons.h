#pragma once
// Why a scheme, block or picture file could not be loaded, as load errors
// that name the file ("%NAME: файл пуст"): what its first bytes are
// instead of a signature, why it would not open, and where a binary body
// stopped being readable.

#include <QString>

#include <cstdint>
#include <string>

class TBaseIO;

// The first bytes of a file whose signature is none of the known ones (as
// many as were there, up to a dozen): an empty file, a text in UTF-16 or
// UTF-32, a doubled byte-order mark, a file too short for a signature, or
// some other file.
std::string UnrecognisedFileReason(const QString& fileName, const std::string& head);

// A scheme text read from memory or a pipe that is none: a known signature
// of another kind ("EXPSYSBN2": only text is taken there), else as
// UnrecognisedFileReason.
std::string SchemeTextOnlyReason(const QString& sourceName, const std::string& head);

// A read that ran out of memory (what was read so far stays, incomplete).
std::string OutOfMemoryLoadText(const QString& fileName);

// A file that could not be opened for reading: missing, a folder, a pipe,
// a device or a socket, not readable.
std::string FileOpenFailureReason(const QString& fileName);

// Names of the records of a binary file outside the block tree.
std::string BinaryVersionRecord();
std::string BinaryTypesRecord();
std::string BinaryStylesRecord();
std::string BinaryAdditionalRecord();
std::string BinaryGlobalDataRecord();
std::string BinarySchemeGlobalsRecord();
std::string BinaryClassTailRecord();
// The body as a whole, when no reader named a record.
std::string BinaryBodyRecord();
// A block file's block of a kind such files never hold.
std::string BinaryBlockFileKindRecord(int32_t kind);

// The load error of a binary body that stopped at `record`: the data there
// are damaged, or the file ended inside it (the stream's position tells).
std::string BinaryRecordFailure(const QString& fileName, const std::string& record,
                                TBaseIO* stream);
