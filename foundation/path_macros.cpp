#include "foundation/path_macros.h"

#include <QDir>
#include <QFileInfo>

#include <array>

#include "foundation/file_name_case.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

const std::array<QString, kPathMacroCount>& MacroTexts() {
  static const std::array<QString, kPathMacroCount> texts = {
      QStringLiteral("$DLL$\\"),        QStringLiteral("$DOC$\\"),
      QStringLiteral("$DOCLANG$\\"),    QStringLiteral("$SAMPLES$\\"),
      QStringLiteral("$SAMPLESLANG$\\"), QStringLiteral("$PANEL$\\"),
      QStringLiteral("$LIB$\\"),        QStringLiteral("$INI$\\"),
      QStringLiteral("$MODELS$\\"),     QStringLiteral("$TEMP$\\"),
      QStringLiteral("$WINTEMP$\\"),    QStringLiteral("$ZPXINCLUDE$\\"),
      QStringLiteral("$TEMPLATES$\\"),  QStringLiteral("$ZPX$\\"),
      QStringLiteral("$CURLANG$\\"),    QStringLiteral("$SCHEME$\\"),
  };
  return texts;
}

// Folders tested when collapsing, in this order, before the scheme, settings
// and program folders. A folder inside an earlier one takes the earlier macro.
constexpr TPathMacro kCollapseOrder[] = {
    TPathMacro::Dll,     TPathMacro::Doc,        TPathMacro::DocLang,   TPathMacro::Samples,
    TPathMacro::SamplesLang, TPathMacro::Panel,  TPathMacro::Lib,       TPathMacro::Models,
    TPathMacro::Temp,    TPathMacro::WinTemp,    TPathMacro::ZpxInclude, TPathMacro::Templates,
};

bool IsDelimiter(QChar c) { return c == u'/' || c == u'\\'; }

// A native folder text of the shell with its trailing "/".
QString FolderText(TDualString& folder) {
  return IncludeTrailingDelimiter(ToNativeSeparators(folder.GetUnicode()));
}

// Everything up to and including the last delimiter; empty without one.
QString FolderPart(const QString& path) {
  for (qsizetype i = path.size() - 1; i >= 0; --i) {
    if (IsDelimiter(path[i])) return path.left(i + 1);
  }
  return {};
}

bool HasFolderPart(const QString& path) {
  return path.contains(u'/') || path.contains(u'\\');
}

bool SchemeHasFile() {
  return SchemeFilePath.NoFile == 0 && !SchemeFilePath.FileName.IsEmpty();
}

// The folder against which relative names are taken and to which names are
// made relative: the base, else the scheme file's folder, else the program
// folder. A new scheme's made-up name has no folder part: then empty.
QString ReferenceFolder(const QString& base) {
  if (!base.isEmpty()) return IncludeTrailingDelimiter(ToNativeSeparators(base));
  if (!SchemeFilePath.FileName.IsEmpty()) {
    return FolderPart(ToNativeSeparators(SchemeFilePath.FileName.GetUnicode()));
  }
  return FolderText(ProgramFolderPath);
}

QString LanguageFolderOfProgram(const std::string& language) {
  const QString program = FolderText(ProgramFolderPath);
  if (language.empty()) return program;
  return program + QStringLiteral("Interface/Language/") + QString::fromStdString(language) +
         u'/';
}

// Splits a path into components (both delimiters separate) and resolves "."
// and ".."; `force` also when the path has no "./" (a full-path request).
QString NormalizeImpl(const QString& path, bool force) {
  QString p = ToNativeSeparators(path);
  if (!force && !p.contains(QStringLiteral("./"))) return p;
  const bool trailing = p.endsWith(u'/');
  if (trailing) p.chop(1);
  const bool absolute = path.size() > 0 && IsDelimiter(path[0]);
  QStringList parts = p.split(u'/');
  qsizetype i = 0;
  while (i < parts.size()) {
    const QString& part = parts[i];
    if (part == QStringLiteral(".")) {
      parts.removeAt(i);
    } else if (part == QStringLiteral("..") && i > 0) {
      if (parts[i - 1] == QStringLiteral("..")) {
        ++i;  // a relative path that climbs further stays as it is
      } else if (absolute && i == 1) {
        parts.removeAt(i);  // the parent of the root is the root
      } else {
        parts.remove(i - 1, 2);
        --i;
      }
    } else {
      ++i;
    }
  }
  if (parts.isEmpty() || (parts.size() == 1 && parts[0].isEmpty())) {
    // Nothing left: the root, or for a relative path the empty text.
    return absolute ? QStringLiteral("/") : QString();
  }
  QString out = parts.join(u'/');
  if (trailing) out += u'/';
  return out;
}

// The stored form of `rest` (native) inside the folder `macro` stands for
// (empty: the reference folder). The expansion drops one delimiter at the
// start of what follows a macro, so a rest that begins with one gets one
// more and reads back as it was (the documentation folder and "//" are
// stored as "$DOC$" and four backslashes); a relative name cannot begin
// with one (it would read as a full path).
bool StoredInFolder(const QString& macro, const QString& rest, QString* out) {
  const bool delimiterFirst = !rest.isEmpty() && IsDelimiter(rest[0]);
  if (delimiterFirst && macro.isEmpty()) return false;
  *out = macro + (delimiterFirst ? QStringLiteral("\\") : QString()) + ToStoredSeparators(rest);
  return true;
}

// The last step of every expansion: normalised, and looked up ignoring case
// when not found as spelled (unless `matchCase` is off).
QString Finish(const QString& path, bool matchCase = true) {
  const QString normalized = NormalizePath(path);
  return matchCase ? MatchFileNameCase(normalized) : normalized;
}

}  // namespace

const QString& PathMacroText(TPathMacro macro) {
  return MacroTexts()[static_cast<size_t>(macro)];
}

QString SystemTempFolder() { return IncludeTrailingDelimiter(SystemTempFolderName()); }

QString PathMacroFolder(TPathMacro macro) {
  switch (macro) {
    case TPathMacro::Dll: return FolderText(ProgramFolders.ModelLibraries);
    case TPathMacro::Doc: return FolderText(ProgramFolders.Doc);
    case TPathMacro::DocLang: return FolderText(ProgramFolders.DocLanguage);
    case TPathMacro::Samples: return FolderText(ProgramFolders.Samples);
    case TPathMacro::SamplesLang: return FolderText(ProgramFolders.SamplesLanguage);
    case TPathMacro::Panel: return FolderText(ProgramFolders.BlockPanel);
    case TPathMacro::Lib: return FolderText(ProgramFolders.BlockLibrary);
    case TPathMacro::Ini: return FolderText(SettingsFolderPath);
    case TPathMacro::Models: return FolderText(ProgramFolders.Models);
    case TPathMacro::Temp: return FolderText(ProgramFolders.Temp);
    case TPathMacro::WinTemp: return SystemTempFolder();
    case TPathMacro::ZpxInclude: return FolderText(ProgramFolders.Include);
    case TPathMacro::Templates: return FolderText(ProgramFolders.Templates);
    case TPathMacro::Zpx: return FolderText(ProgramFolderPath);
    case TPathMacro::CurLang: return FolderText(ProgramFolders.InterfaceLanguage);
    case TPathMacro::Scheme:
      // Without a scheme file (a new scheme, or none open) names go to the
      // program folder rather than to whatever the working directory is.
      return SchemeHasFile() ? FolderText(SchemeFilePath.Folder) : FolderText(ProgramFolderPath);
  }
  return {};
}

QString IncludeTrailingDelimiter(const QString& folder) {
  if (folder.isEmpty() || IsDelimiter(folder.back())) return folder;
  return folder + u'/';
}

QString ToNativeSeparators(const QString& path) {
  QString out = path;
  out.replace(u'\\', u'/');
  return out;
}

QString ToStoredSeparators(const QString& path) {
  QString out = path;
  out.replace(u'/', u'\\');
  return out;
}

QString NormalizePath(const QString& path) { return NormalizeImpl(path, false); }

QString ParentFolder(const QString& folder) {
  QString f = ToNativeSeparators(folder);
  if (f == QStringLiteral("/")) return f;
  if (f.endsWith(u'/')) f.chop(1);
  return FolderPart(f);
}

QString JoinRelativePath(const QString& base, const QString& rel) {
  if (base.isEmpty()) return rel;
  if (rel.isEmpty()) return base;
  QString b = base;
  QString r = rel;
  if (IsDelimiter(r[0])) r.remove(0, 1);
  for (;;) {
    if (!(r.startsWith(QStringLiteral("../")) || r.startsWith(QStringLiteral("..\\")))) {
      return b + r;
    }
    r.remove(0, 3);
    b = ParentFolder(b);
    if (b.isEmpty()) return {};
  }
}

bool ReplaceLeadingMacro(const QString& text, const QString& macro, const QString& replacement,
                         QString* result) {
  if (macro.isEmpty() || !text.startsWith(macro, Qt::CaseSensitive)) return false;
  if (result) *result = replacement + text.mid(macro.size());
  return true;
}

namespace {

// `anyFolder`: a relative name is completed against the reference folder
// even when that folder does not exist; otherwise only a bare name is then
// joined to it and other relative names stay relative.
QString ExpandImpl(const QString& text, const QString& base, bool expandMacros,
                   const char* language, bool* macroFound, bool makeAbsolute, bool matchCase,
                   bool anyFolder = false) {
  if (macroFound) *macroFound = false;
  if (text.isEmpty()) return {};

  if (expandMacros && text[0] == u'$') {
    for (int m = 0; m < kPathMacroCount; ++m) {
      const auto macro = static_cast<TPathMacro>(m);
      QString rest;
      if (!ReplaceLeadingMacro(text, PathMacroText(macro), QString(), &rest)) continue;
      if (macroFound) *macroFound = true;
      rest = ToNativeSeparators(rest);
      QString folder;
      if (macro == TPathMacro::CurLang && language) {
        folder = LanguageFolderOfProgram(language);
      } else {
        folder = PathMacroFolder(macro);
      }
      return Finish(JoinRelativePath(folder, rest), matchCase);
    }
  }

  QString name = ToNativeSeparators(text);
  if (makeAbsolute && !QDir::isAbsolutePath(name)) {
    const QString reference = ReferenceFolder(base);
    if (!reference.isEmpty() && (anyFolder || IsFolderPath(reference))) {
      // The full path as if the reference folder were current; the working
      // directory itself is never changed.
      name = NormalizeImpl(IncludeTrailingDelimiter(QFileInfo(reference).absoluteFilePath()) + name, true);
    } else if (!HasFolderPart(name)) {
      name = reference + name;
    }
  }
  return Finish(name, matchCase);
}

}  // namespace

QString ExpandPathMacros(const QString& text, const QString& base, bool expandMacros,
                         const char* language, bool* macroFound, bool makeAbsolute) {
  return ExpandImpl(text, base, expandMacros, language, macroFound, makeAbsolute, true);
}

QString ExpandPathMacrosForWriting(const QString& text, const QString& base, bool expandMacros,
                                   const char* language, bool* macroFound, bool makeAbsolute) {
  return ExpandImpl(text, base, expandMacros, language, macroFound, makeAbsolute, false);
}

QString ExpandPath(const QString& text) {
  return ExpandPathMacros(text, QString(), true, nullptr, nullptr, true);
}

QString ExpandPathAsSpelled(const QString& text) {
  return ExpandImpl(text, QString(), true, nullptr, nullptr, true, false);
}

QString ExpandPathMacrosPreferUser(const QString& text, const QString& base, bool expandMacros,
                                   const char* language, bool* macroFound, bool makeAbsolute) {
  QString rest;
  if (!ReplaceLeadingMacro(text, PathMacroText(TPathMacro::CurLang), QString(), &rest)) {
    return ExpandPathMacros(text, base, expandMacros, language, macroFound, makeAbsolute);
  }
  if (macroFound) *macroFound = true;
  rest = ToNativeSeparators(rest);
  const std::string lang = language ? std::string(language) : CurrentInterfaceLanguage.GetUtf8();
  const QString program = FolderText(ProgramFolderPath);
  if (lang.empty()) return MatchFileNameCase(program + rest);
  const QString rel =
      QStringLiteral("Interface/Language/") + QString::fromStdString(lang) + u'/' + rest;
  const QString settings = FolderText(SettingsFolderPath);
  if (!settings.isEmpty()) {
    const QString user = MatchFileNameCase(settings + rel);
    if (IsFilePath(user)) return user;
  }
  return MatchFileNameCase(program + rel);
}

QString ExpandFullFilePath(const QString& text, const QString& base) {
  return ExpandImpl(text, base, true, nullptr, nullptr, true, true, true);
}

QString ExpandFileNameRelative(const QString& name, const QString& base) {
  if (name.isEmpty()) return {};
  if (HasFolderPart(name)) return ExpandFullFilePath(name, base);
  return Finish(IncludeTrailingDelimiter(ToNativeSeparators(base)) + name);
}

QString CollapsePathMacros(const QString& path, bool relativeToBase, const QString& base,
                           bool preferSettings) {
  if (path.isEmpty()) return {};
  const QString native = ToNativeSeparators(path);
  auto replaced = [&](const QString& folder, const QString& macro, QString* out) {
    if (folder.isEmpty() || !native.startsWith(folder, Qt::CaseSensitive)) return false;
    return StoredInFolder(macro, native.mid(folder.size()), out);
  };
  QString out;

  if (relativeToBase && replaced(ReferenceFolder(base), QString(), &out)) return out;

  for (TPathMacro macro : kCollapseOrder) {
    if (replaced(PathMacroFolder(macro), PathMacroText(macro), &out)) return out;
  }

  // A name still in the language-folder macro is given its folder (the one
  // step that expands).
  QString rest;
  if (ReplaceLeadingMacro(path, PathMacroText(TPathMacro::CurLang), QString(), &rest)) {
    return ToStoredSeparators(PathMacroFolder(TPathMacro::CurLang) + ToNativeSeparators(rest));
  }

  if (SchemeHasFile() && replaced(FolderText(SchemeFilePath.Folder),
                                  PathMacroText(TPathMacro::Scheme), &out)) {
    return out;
  }

  const QString settings = FolderText(SettingsFolderPath);
  const QString program = FolderText(ProgramFolderPath);
  const QString& ini = PathMacroText(TPathMacro::Ini);
  const QString& zpx = PathMacroText(TPathMacro::Zpx);
  if (preferSettings) {
    if (replaced(settings, ini, &out) || replaced(program, zpx, &out)) return out;
  } else {
    if (replaced(program, zpx, &out) || replaced(settings, ini, &out)) return out;
  }
  return ToStoredSeparators(NormalizePath(native));
}

QString CollapseSettingsOrProgramFolder(const QString& path, bool allowProgram,
                                        bool trySettings) {
  if (path.isEmpty()) return {};
  const QString normalized = NormalizePath(path);
  const QString settings = FolderText(SettingsFolderPath);
  const QString program = FolderText(ProgramFolderPath);
  QString out;
  if (trySettings && !settings.isEmpty() && normalized.startsWith(settings, Qt::CaseSensitive) &&
      StoredInFolder(PathMacroText(TPathMacro::Ini), normalized.mid(settings.size()), &out)) {
    return out;
  }
  if (allowProgram && !program.isEmpty() && normalized.startsWith(program, Qt::CaseSensitive) &&
      StoredInFolder(PathMacroText(TPathMacro::Zpx), normalized.mid(program.size()), &out)) {
    return out;
  }
  return path;
}
