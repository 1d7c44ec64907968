#pragma once
// The installer's record of what it created (Install/InstData.dat): a text
// whose lines name folders a full uninstall removes as well. The record
// carries its own key; the program holds none.
//
// Form: the signature's bytes (no length), the key as a byte block (count
// twice, then the bytes, stored plain), the text as a string (length
// twice, then UTF-8) scrambled with the key from its first byte on, then
// the check record (CRC-32, FNV-1a-64) of the unscrambled string bytes,
// stored plain. A key of no bytes leaves the text unscrambled.

#include <QStringList>

namespace uninstaller {

class TGeneralRead;

inline constexpr char kInstallCreationSignature[] = "ZPX2InstallCreationInfo";

// `lines` (may be null) gets the text's lines, also when the check fails;
// a null signature reads none. False for a wrong signature, a short
// record, a count and its copy that differ, and a check that fails.
bool ReadInstallCreationText(TGeneralRead& reader, QStringList* lines, const char* signature);

}  // namespace uninstaller
