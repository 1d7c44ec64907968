#pragma once
// Export and import of an interface modification's texts through a
// description file. Both directions go through the template of the
// interface type (a text description with "[$Types]" and "[$Params]"): the
// template decides which texts exist, of which kind and type, and gives
// their default texts; the modification's translation file supplies its own.
//
// Every step that fails shows its reason under a heading naming the step
// (texts of the group "TInterfaceGroups") and the procedure returns false.
// Main thread only.

#include <QString>

#include <cstdint>
#include <string>

class TInterfaceGroups;

// Writes the template's texts of `type`, with the translation file's texts
// in their place, as a description (format 0 text, 1 CSV). With `newOnly`
// only texts the translation file lacks are written; a write with nothing
// left deletes the file, warns and still returns true.
bool ExportInterfaceDescription(const QString& templatePath, const std::string& type,
                                const QString& currentPath, bool join, bool newOnly,
                                int32_t format, const QString& dat, const std::string& mod,
                                const QString& outputPath);
// Writes `outputPath` (the old file kept as ".bak") with exactly the
// template's texts that the current translation file or the description
// gives a value; the description wins. Texts the template does not declare
// are ignored. Format 0 text, 1 CSV, other: automatic.
bool ImportInterfaceDescription(const QString& templatePath, const std::string& type,
                                const QString& currentPath, const QString& outputPath,
                                int32_t format, const QString& descriptionPath);
// The header values of a description; a failure is shown.
bool ReadInterfaceDescriptionHeader(const QString& path, int32_t format, std::string* type,
                                    QString* dat, std::string* mod);

// The translation file of a modification: "Interface/<type>/<mod>/<file>"
// with the extension ".bin", in the settings folder when it exists there,
// else in the program folder when it exists there, else the settings
// folder's path (which `firstCandidate` receives in any case).
QString InterfaceModFilePath(const QString& type, const QString& mod, const QString& fileName,
                             QString* firstCandidate = nullptr);
// True for a name that can stand as one folder below "Interface/<type>/":
// not empty, not "." or "..", no "/" or "\".
bool IsPlainInterfaceModName(const QString& name);

// Clears Seen everywhere, excluded entries included.
void ClearInterfaceSeenFlags(TInterfaceGroups& groups);
// Excludes every parameter not seen, every object left without a seen
// parameter and every group left without such an object.
void ExcludeUnseenTexts(TInterfaceGroups& groups);
// True when some parameter that is not excluded lies in an object and group
// that are not excluded; groups without one become excluded.
bool HasExportableTexts(TInterfaceGroups& groups);
