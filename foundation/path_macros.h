#pragma once
// Path macros in stored file names.
//
// A stored file name may begin with a macro such as "$DLL$\" or "$SCHEME$\"
// that stands for one of the program's folders, so that the name survives a
// move of the installation or of the user's data. Expanding turns a stored
// name into a native path (backslashes read as "/"); collapsing turns a
// native path back into the stored form (macro, or a name relative to the
// scheme's folder, with "/" written as "\"). A macro counts only with its
// trailing backslash and only in its exact spelling.
//
// All folders are the program-wide folder texts (native, each ending with
// "/"); the functions only read them. Nothing here changes the process's
// working directory: relative names are resolved against an explicit folder.

#include <QString>

enum class TPathMacro : int {
  Dll,          // "$DLL$\"          model-library folder
  Doc,          // "$DOC$\"          documentation folder
  DocLang,      // "$DOCLANG$\"      documentation of the interface language
  Samples,      // "$SAMPLES$\"      examples folder
  SamplesLang,  // "$SAMPLESLANG$\"  examples of the interface language
  Panel,        // "$PANEL$\"        block panel folder
  Lib,          // "$LIB$\"          block library folder
  Ini,          // "$INI$\"          settings folder
  Models,       // "$MODELS$\"       models folder
  Temp,         // "$TEMP$\"         the program's temporary folder
  WinTemp,      // "$WINTEMP$\"      the system temporary folder
  ZpxInclude,   // "$ZPXINCLUDE$\"   include folder of model sources
  Templates,    // "$TEMPLATES$\"    scheme templates folder
  Zpx,          // "$ZPX$\"          program folder
  CurLang,      // "$CURLANG$\"      folder of the interface language
  Scheme,       // "$SCHEME$\"       folder of the current scheme file
};
constexpr int kPathMacroCount = 16;

// The macro text, trailing backslash included.
const QString& PathMacroText(TPathMacro macro);
// The folder a macro stands for right now (native, ending with "/"; empty
// while the folder is not set). "$SCHEME$\" gives the program folder while
// the scheme has no file.
QString PathMacroFolder(TPathMacro macro);
// The system temporary folder with a trailing "/" ("$WINTEMP$\").
QString SystemTempFolder();

// Backslashes read as "/" (stored form to native) and back.
QString ToNativeSeparators(const QString& path);
QString ToStoredSeparators(const QString& path);

// `folder` with a trailing "/" added when it has no delimiter at its end
// (the empty text stays empty).
QString IncludeTrailingDelimiter(const QString& folder);

// "\" and "/" both separate; the result uses "/". When the path holds "./"
// (or ".\"), "." components are dropped and each ".." removes the component
// before it; a ".." at the start of a relative path (or after another "..")
// stays, and one right after the root is dropped (the parent of "/" is "/").
// A trailing delimiter is kept. Without "./" only the separators change, so
// "/a/b/.." stays as it is.
QString NormalizePath(const QString& path);

// The folder that contains `folder`: one trailing delimiter removed, then
// everything up to and including the last delimiter. "/a/b/" gives "/a/";
// "/" and "/a" give "/"; "Dir/" gives the empty text.
QString ParentFolder(const QString& folder);

// base + rel, each leading "..\" (or "../") of rel first moving base to its
// parent; climbing past the top of a relative base gives the empty text, an
// absolute base stops at "/". One leading delimiter of rel is dropped.
QString JoinRelativePath(const QString& base, const QString& rel);

// When `text` begins with `macro` (exact), stores in *result the text with
// the macro replaced and returns true; otherwise false and *result unchanged.
bool ReplaceLeadingMacro(const QString& text, const QString& macro, const QString& replacement,
                         QString* result);

// Expands a leading macro (when `expandMacros`), otherwise makes the name
// absolute (when `makeAbsolute`) against `base`, else the current scheme's
// folder, else the program folder. `language` (UTF-8, may be null) chooses
// the folder of "$CURLANG$\": null means the current language folder, an
// empty text the program folder. `macroFound` (may be null) tells whether a
// macro was expanded. The result is normalised and native; an absolute name
// that does not exist as spelled is looked up once ignoring case. That
// lookup serves reading only: a name that is about to be written goes
// through ExpandPathMacrosForWriting, so a save never lands in another
// file whose name differs only in case.
QString ExpandPathMacros(const QString& text, const QString& base, bool expandMacros,
                         const char* language, bool* macroFound, bool makeAbsolute);
// As ExpandPathMacros, without the case lookup: the name as spelled.
QString ExpandPathMacrosForWriting(const QString& text, const QString& base, bool expandMacros,
                                   const char* language, bool* macroFound, bool makeAbsolute);
// Any stored name as a full path, for reading.
QString ExpandPath(const QString& text);
// As ExpandPath, without the case lookup: for names of files and folders
// that are about to be written or created, or that are registered as they
// were given (temporary and exclusive files).
QString ExpandPathAsSpelled(const QString& text);
// As ExpandPathMacros, except that "$CURLANG$\" names the user's own copy in
// the settings folder when one exists, else the program folder's file.
QString ExpandPathMacrosPreferUser(const QString& text, const QString& base, bool expandMacros,
                                   const char* language, bool* macroFound, bool makeAbsolute);
// As ExpandPathMacros with macros expanded and the name made absolute,
// except that a relative name is completed against `base` (else the
// scheme's or program folder) also when that folder does not exist.
QString ExpandFullFilePath(const QString& text, const QString& base);
// A name with a folder part is expanded as ExpandFullFilePath does; a bare
// name is joined to `base`.
QString ExpandFileNameRelative(const QString& name, const QString& base);

// The stored form of a native path: relative to `base` (else the scheme's or
// program folder) when `relativeToBase`, otherwise with the first matching
// folder replaced by its macro. With `preferSettings` a path in the settings
// folder takes "$INI$\" even when that folder lies in the program folder.
// Folders are compared exactly; empty (unset) folders never match.
QString CollapsePathMacros(const QString& path, bool relativeToBase, const QString& base,
                           bool preferSettings);
// Only the settings folder ("$INI$\", when `trySettings`) and the program
// folder ("$ZPX$\", when `allowProgram`); a path in neither comes back as
// given.
QString CollapseSettingsOrProgramFolder(const QString& path, bool allowProgram,
                                        bool trySettings);
