/*
 * Resolves stored path texts by cutting them into parts, changing the part list and joining it
 * with '/'. An empty first part stands for the root, so the helpers have to preserve it.
 * ResolvePath drives the steps, and its macrosFirst flag decides whether "." and ".." act on the
 * expanded folder or on the text as written. Macros are looked for in the first part only.
 */
#include "tools/uninstaller/path_resolution.h"

#include "foundation/text_helpers.h"
#include "platform/native_file_names.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/shell_folders.h"

namespace uninstaller {

QStringList PathParts(const QString& text) {
  if (text.isEmpty()) return {};
  QString lines = text;
  lines.replace(u'\\', u'\n');
  lines.replace(u'/', u'\n');
  QStringList parts = lines.split(u'\n');
  // Only one trailing empty part goes: "/" splits into two and keeps one, which is the root.
  if (parts.size() > 0 && lines.endsWith(u'\n')) parts.removeLast();
  return parts;
}

namespace {

// Stops at one character so that "/" remains the root.
QString FolderWithoutDelimiter(const QString& folder) {
  QString f = folder;
  while (f.size() > 1 && (f.endsWith(u'/') || f.endsWith(u'\\'))) f.chop(1);
  return f;
}

QString JoinParts(const QStringList& parts) {
  // Joining a lone empty part would give an empty text and lose the root.
  if (parts.size() == 1 && parts.front().isEmpty()) return QStringLiteral("/");
  return parts.join(u'/');
}

// A leading ".." is kept. "/a/../../x" is "", "a", "..", "..", "x": the first ".." removes "a",
// the second meets the root and is dropped, giving "/x".
void ResolveDots(QStringList& parts) {
  qsizetype i = 0;
  while (i < parts.size()) {
    const QString& part = parts.at(i);
    if (part == u".") {
      parts.removeAt(i);
    } else if (part == u".." && i > 0) {
      const QString& before = parts.at(i - 1);
      if (before.isEmpty()) {
        // At the root: nothing above it.
        parts.removeAt(i);
      } else if (before == u"..") {
        ++i;
      } else {
        parts.removeAt(i);
        parts.removeAt(i - 1);
        --i;
      }
    } else {
      ++i;
    }
  }
}

QString PathConstValue(const QStringList& consts, const QString& name) {
  // The first matching line wins, and its value is all that follows the first '=', further '='
  // included.
  for (const QString& line : consts) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(eq + 1);
  }
  return {};
}

}  // namespace

void ReplaceFirstPathPart(QStringList& parts, const QString& folder) {
  const QStringList inserted = PathParts(FolderWithoutDelimiter(folder));
  if (!parts.isEmpty()) parts.removeFirst();
  // Prepending from last to first keeps the order: "$ZPX$/x" with "/opt/app/" becomes "", "opt",
  // "app", "x".
  for (qsizetype i = inserted.size(); i-- > 0;) parts.prepend(inserted.at(i));
}

void ExpandParamMacro(QStringList& parts, const TGlobalParams* params, QString* macro) {
  if (macro) macro->clear();
  if (!params || parts.isEmpty()) return;
  const QString first = parts.front();
  struct TFixedMacro {
    const char16_t* Name;
    QString Folder;
  };
  const TFixedMacro fixed[] = {
      {u"$ZPX$", params->InstallDir},      {u"$INI$", params->UserDir},
      {u"$TEMP$", params->TempDir},        {u"$WINTEMP$", SystemTempPath()},
      {u"$THIS$", params->InstallDir},
  };
  // These match by exact case and win over a path constant of the same name; `macro` reports only
  // these.
  for (const TFixedMacro& m : fixed) {
    if (first == QStringView(m.Name)) {
      ReplaceFirstPathPart(parts, m.Folder);
      if (macro) *macro = QString::fromUtf16(m.Name);
      return;
    }
  }
  if (!params->PathConsts || params->PathConsts->isEmpty()) return;
  if (first.size() > 2 && first.startsWith(u'$') && first.endsWith(u'$')) {
    const QString name = SubStringCopy(first, 2, static_cast<int32_t>(first.size()) - 2);
    const QString value = PathConstValue(*params->PathConsts, name);
    // An unknown or empty constant leaves the part as it stands, whereas an empty fixed folder
    // removes it.
    if (!value.isEmpty()) ReplaceFirstPathPart(parts, value);
  }
}

void ExpandWindowsFolderMacro(QStringList& parts) {
  if (parts.isEmpty()) return;
  const QString& first = parts.front();
  QString folder;
  if (first == u"$WINPROGFILES$")
    folder = GetProgramFilesFolder();
  else if (first == u"$WINCOMMONDOCS$")
    folder = GetCommonDocumentsFolder();
  else if (first == u"$WINUSERDOCS$")
    folder = GetPersonalFolder();
  else if (first == u"$COMMONAPPDATA$")
    folder = GetCommonAppDataFolder();
  else if (first == u"$WINTEMP$")
    folder = SystemTempPath();
  else
    return;
  ReplaceFirstPathPart(parts, folder);
}

QString ResolvePath(const QString& text, const TGlobalParams* params, QString* macro,
                    bool macrosFirst) {
  QString t = text;
  if (params) {
    t.replace(QStringLiteral("[[(]]"), QStringLiteral("["));
    t.replace(QStringLiteral("[[)]]"), QStringLiteral("]"));
  }
  QStringList parts = PathParts(t);
  // With InstallDir "/opt/app/", "$ZPX$/../x" gives "/opt/x" when macros come first; otherwise
  // ".." removes the macro itself and "x" remains.
  if (macrosFirst) {
    ExpandParamMacro(parts, params, macro);
    // Runs second, so a path constant whose value begins with "$WINPROGFILES$" is expanded too.
    ExpandWindowsFolderMacro(parts);
  }
  ResolveDots(parts);
  if (!macrosFirst) ExpandParamMacro(parts, params, macro);
  return JoinParts(parts);
}

QString SlashesToBackslashes(const QString& text) {
  if (!text.contains(u'/')) return text;
  QString result = text;
  result.replace(u'/', u'\\');
  return result;
}

bool IsSameOrSubfolder(const QString& folder, const QString& path) {
  auto prepared = [](const QString& s) {
    QString p = s.endsWith(u'/') ? s : s + u'/';
    return FileNameInUpperCase(p);
  };
  // The added delimiter keeps "/opt/application" from counting as inside "/opt/app".
  return prepared(path).startsWith(prepared(folder));
}

QString ExpandWithParams(const TGlobalParams* params, const QString& text, bool macrosFirst) {
  return ResolvePath(text, params, nullptr, macrosFirst);
}

QString ResolveVariable(const TGlobalParams* params, const QString& text, bool macrosFirst) {
  if (text.isEmpty() || text.front() != u'$') return {};
  QString value;
  if (BuiltInVariableValue(text, &value)) return value;
  return ExpandWithParams(params, text, macrosFirst);
}

}  // namespace uninstaller
