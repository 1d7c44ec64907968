#pragma once
// Path texts of the installation's records and settings: they may begin
// with a path macro ("$ZPX$", "$INI$", "$TEMP$", "$WINTEMP$", "$THIS$", a
// path constant "$Name$", or a system folder such as "$WINPROGFILES$"),
// may hold "." and ".." parts and may use '\' as well as '/'. ResolvePath
// turns such a text into a plain path.
//
// On this system the parts are joined with '/'. A leading empty part is the
// root: ".." never climbs above it (the original system's "C:\..\x" would
// turn an absolute path relative), and ".." after ".." stays. A trailing
// delimiter does not survive; the root alone resolves to "/".

#include <QString>
#include <QStringList>

namespace uninstaller {

class TGlobalParams;

// The parts of a path text, split at '\' and '/'; a final delimiter adds no
// empty part.
QStringList PathParts(const QString& text);

// `macrosFirst`: macros (system folders too) before "." and ".."; else "."
// and ".." first, then only the installation's macros and path constants.
// `macro` gets the installation macro found at the start, or empty.
QString ResolvePath(const QString& text, const TGlobalParams* params, QString* macro,
                    bool macrosFirst);
// The installation's macros and path constants in the first part.
void ExpandParamMacro(QStringList& parts, const TGlobalParams* params, QString* macro);
// The system-folder macros in the first part.
void ExpandWindowsFolderMacro(QStringList& parts);
// The parts of `folder` (its trailing delimiter dropped) in place of the
// first part; an empty folder only removes it.
void ReplaceFirstPathPart(QStringList& parts, const QString& folder);

// Every '/' replaced by '\'.
QString SlashesToBackslashes(const QString& text);

// Whether the path is the folder or lies inside it: both with a trailing
// '/' and upper-cased, the path begins with the folder. Nothing else is
// normalised.
bool IsSameOrSubfolder(const QString& folder, const QString& path);

// ResolvePath with a parameter set.
QString ExpandWithParams(const TGlobalParams* params, const QString& text, bool macrosFirst);
// A variable reference: empty unless it begins with "$"; a built-in
// variable's value; otherwise the text resolved as a path.
QString ResolveVariable(const TGlobalParams* params, const QString& text, bool macrosFirst);

}  // namespace uninstaller
