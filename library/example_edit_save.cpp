/*
 * Checks the fields of an edited example and stores it as an entry of its topic file, with an
 * optional description file beside it. CheckExampleEdit returns the first problem it meets and
 * writes nothing. SaveExampleEdit does not repeat those checks, so it should run only after an Ok
 * for the same input. Both trim the fields and resolve the paths in the same way, so what was
 * checked is what gets written. A failed step in the save makes the result false, but the steps
 * after it are still tried.
 */
#include "library/example_edit_save.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "foundation/utf8_ini_file.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"

namespace {

std::string TrimExampleEditText(const std::string& text) {
  return UnicodeStrToUtf8(Utf8StrToUnicode(text).trimmed());
}

QString ExampleUiFullPath(const TExampleEditInput& input) {
  return ExpandInExamplesFolder(input.UiFile, ExamplesFolder());
}

QString ExampleUiBaseName(const QString& uiFile) {
  const QString trimmed = uiFile.trimmed();
  const qsizetype dot = trimmed.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = std::max(trimmed.lastIndexOf(QLatin1Char('/')),
                                   trimmed.lastIndexOf(QLatin1Char('\\')));
  // Only a dot after the last slash starts an extension: "pumps.ui" gives "pumps", while
  // "set.v2/pumps" stays whole.
  return dot > slash ? trimmed.left(dot) : trimmed;
}

bool WriteExampleDescription(const QString& path, const QString& text) {
  // The three leading bytes are the UTF-8 byte order mark.
  return ReplaceWholeFile(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

}  // namespace

// File names compare without regard to case, identifiers exactly, so changing only the case of an
// identifier makes a new key.
bool ExampleEditSameKey(const TExampleEditInput& input) {
  return input.Editing &&
         input.UiFile.trimmed().compare(input.OldUiFileName, Qt::CaseInsensitive) == 0 &&
         TrimExampleEditText(input.Identifier) == input.OldIdentifier;
}

bool ExampleEditHasDescription(const TExampleEditInput& input) {
  // A name without text, or text without a name, counts as no description: its path is not checked
  // and no file is written for it.
  return !input.DescriptionName.trimmed().isEmpty() && !input.DescriptionText.trimmed().isEmpty();
}

TExampleEditCheck CheckExampleEdit(const TExampleEditInput& input) {
  const QString folder = ExamplesFolder();
  const QString ui = input.UiFile.trimmed();
  const QString uiPath = ExampleUiFullPath(input);
  if (ui.isEmpty() || !PathInExamplesFolder(uiPath, folder)) return TExampleEditCheck::BadUIPath;
  // An empty identifier would write keys such as ".Title" for no example.
  const std::string id = TrimExampleEditText(input.Identifier);
  if (id.empty()) return TExampleEditCheck::EmptyIdentifier;
  // An example that keeps its key is not looked up, since its own entry would be reported as a
  // duplicate.
  if (!ExampleEditSameKey(input) && QFileInfo::exists(uiPath)) {
    TUTF8MemIniFile ini;
    ini.LoadFromFile(uiPath);
    if (!ini.ReadString(QStringLiteral("Topics"), Utf8StrToUnicode(id), QString()).isEmpty())
      return TExampleEditCheck::Duplicate;
  }
  const QString scheme = input.Scheme.trimmed();
  const QString schemePath = ResolveExamplePath(ui, scheme);
  if (scheme.isEmpty() || !PathInExamplesFolder(schemePath, folder))
    return TExampleEditCheck::BadSchemePath;
  if (!QFileInfo(schemePath).isFile()) return TExampleEditCheck::SchemeNotFound;
  if (TrimExampleEditText(input.Title).empty()) return TExampleEditCheck::EmptyTitle;
  if (ExampleEditHasDescription(input) &&
      !PathInExamplesFolder(ResolveExamplePath(ui, input.DescriptionName.trimmed()), folder))
    return TExampleEditCheck::BadDescrPath;
  return TExampleEditCheck::Ok;
}

bool SaveExampleEdit(const TExampleEditInput& input, std::string& resultReference) {
  const QString ui = input.UiFile.trimmed();
  const std::string id = TrimExampleEditText(input.Identifier);
  const QString uiPath = ExampleUiFullPath(input);
  // Noted before any file is changed, because the steps below may alter what is on disk.
  const bool uiExisted = QFileInfo::exists(uiPath);
  const bool hasDescription = ExampleEditHasDescription(input);
  const QString schemePath = ResolveExamplePath(ui, input.Scheme.trimmed());
  const QString descriptionPath =
      hasDescription ? ResolveExamplePath(ui, input.DescriptionName.trimmed()) : QString();
  bool ok = true;
  bool descriptionChanged = input.DescriptionChanged;

  // The old entry must go before the topic file is loaded below. If the file were loaded first,
  // writing it back would restore the deleted entry.
  if (input.Editing && !DeleteExampleEntries(input.OldUiFileName, input.OldIdentifier)) ok = false;
  // Applies when the description moved or was dropped, in which case descriptionPath is empty. The
  // old file is removed, and the flag is forced so that untouched text is still written at the new
  // path.
  if (input.Editing && !input.OldDescriptionPath.isEmpty() &&
      input.OldDescriptionPath.compare(descriptionPath, Qt::CaseInsensitive) != 0) {
    if (QFileInfo::exists(input.OldDescriptionPath) && !QFile::remove(input.OldDescriptionPath))
      ok = false;
    descriptionChanged = true;
  }

  TUTF8MemIniFile ini;
  if (ini.LoadFromFile(uiPath)) {
    ini.FileName = uiPath;
    TExampleEntry entry;
    entry.Identifier = id;
    entry.RunValue = StoreExamplePath(uiPath, schemePath).toUtf8().toStdString();
    const std::string parameters = ExampleStartParameters(input.Params);
    // The bar appears only when there are start parameters; otherwise the value is the bare scheme
    // path.
    if (!parameters.empty()) entry.RunValue += "|" + parameters;
    entry.Title = TrimExampleEditText(input.Title);
    entry.AutoRun = input.AutoRun;
    entry.Categories = ExampleCategoriesFromRows(input.CategoryRows);
    entry.SeeAlso = input.SeeAlso;
    if (hasDescription) {
      entry.Description = StoreExamplePath(uiPath, descriptionPath).toUtf8().toStdString();
      // When an existing example is edited and its description kept both text and path, the
      // description file is left alone.
      if ((!input.Editing || descriptionChanged) &&
          !WriteExampleDescription(descriptionPath, input.DescriptionText))
        ok = false;
    }
    WriteExampleEntry(ini, entry, !uiExisted);
    // Unlike a settings file, a lost write here loses the user's example:
    // it is reported with the other write errors.
    if (!ini.UpdateFile()) ok = false;
  } else {
    ok = false;
  }
  // The reference is filled in even after a failure, so callers must go by the returned value.
  resultReference = ExampleReference(ExampleUiBaseName(ui), id);
  return ok;
}
