#pragma once
// Option files of the group edit dialog (".egs"): a whole setting of the
// dialog, saved and loaded by the user and loaded unseen by batch
// processing. UTF-8 text with a byte-order mark, CR LF line ends:
//
//   EXPGROUPSET
//   content GroupEditForm        the controls by name, frames nested
//   begin / ctrl <name> <value> / content <frame> begin ... end / end
//   wallpaper <count> <hex>      when the dialog holds a wallpaper
//   picture ...                  when it holds a picture
//   type "<type>" struct "<s>"   port variable type (box checked)
//   vars ...                     new variable structure (box checked)
//   auto begin ... end           its auto-connections (box checked)
//   from "<names>" / to "<names>"        renames
//   var "<names>" / data "<values>"      value assignments
//   before "<texts>" / after "<texts>"   comment search pairs (box checked)
//   param / begin ... end        connection parameters (box checked)
//   classes "<names>"            (box checked, classes in use)
//   label "<record>"             connection text (box checked)
//
// A list is one quoted value of items each followed by CR LF.

#include <QString>

#include <string>

class TGroupEditState;

enum class TGroupEditLoadResult { Ok, NotFound, BadFormat, ReadError };

// The file's bytes for the state as it stands.
std::string GroupEditOptionsText(const TGroupEditState& state);

// Writes through a temporary file that replaces `fileName` only when every
// byte was written; false on any failure (the old file stays).
bool SaveGroupEditOptions(const QString& fileName, const TGroupEditState& state);

// Reads the bytes into the state. A text that does not start with the
// signature (after an optional byte-order mark), a short one included, is
// refused before the state is touched. Otherwise every check box is cleared
// first, so that the file alone decides what is set; a section that cannot
// be read fails the load (what was read before stays). On a failure
// `reason` (may be null) gets a line naming the file, the reason and the
// line where it has one.
TGroupEditLoadResult LoadGroupEditOptionsText(const std::string& bytes, TGroupEditState& state,
                                              const QString& sourceName,
                                              std::string* reason = nullptr);
// Only a regular file is read (a pipe, a device, a socket or a folder is
// refused without waiting); a missing file gives NotFound.
TGroupEditLoadResult LoadGroupEditOptions(const QString& fileName, TGroupEditState& state,
                                          std::string* reason = nullptr);
