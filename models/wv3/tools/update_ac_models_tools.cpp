// The tool modules that update the autocompiled models of the loaded scheme
// or of a folder, and that switch a scheme's autocompiled models to the
// search function of the standard compiler module.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "file_helpers.h"
#include "foundation/utf_codec.h"
#include "platform/native_file_names.h"
#include "library_exports.h"
#include "library_files.h"
#include "library_messages.h"
#include "text_helpers.h"
#include "service_table.h"
#include "tools/update_ac_models.h"

namespace wv3 {

namespace {

constexpr uint32_t kSchemeFilePath = 9;

QString SchemePath() {
  const ZPX_WCHAR* path = Svc.zpxGetSystemPathW(kSchemeFilePath);
  // A null path becomes the empty text, which the callers treat as "no scheme loaded from disk".
  return path ? UStrFromChars(path) : QString();
}

// Travels through the block enumeration as its untyped context. `Data` is not owned; it and the
// visit live on the stack of the function that starts the enumeration. `Done` holds resolved
// paths, so two spellings that resolve to the same path count as one file.
struct TSchemeVisit {
  TUpdateACModelsData* Data;
  QSet<QString> Done;
};

// One model block of the scheme: a model file of the standard compiler
// module, stored without a folder, is updated (once per run, however many
// blocks share it) and compiled at the next compile.
int32_t ZPX_CALL UpdateBlockModel(void* block, void* context) {
  // The cast holds only as long as the enumeration is started with a `TSchemeVisit` as its
  // context.
  auto* visit = static_cast<TSchemeVisit*>(context);
  ZPX_COMPMODELDATA* model = Svc.zpxcompGetBlockModelData(block);
  if (!model) return 0;
  auto* module = static_cast<ZPX_COMPMODULEDATA*>(Svc.zpxcompGetModelModuleData(model));
  if (!module || !model->ModelNameW || !*model->ModelNameW || !module->DllFullPathW) return 0;
  // Resolved and upper-cased by the same two calls that made `StandardModule`, so a plain
  // comparison is enough.
  const QString library = FileNameInUpperCase(FullFilePathW(UStrFromChars(module->DllFullPathW)));
  if (library.isEmpty() || library != visit->Data->StandardModule) return 0;
  const QString name = UStrFromChars(model->ModelNameW);
  if (name.contains(u'/') || name.contains(u'\\')) return 0;
  const QString path = FullFilePathW(name);
  if (path.isEmpty()) return 0;
  if (!visit->Done.contains(path)) {
    // Entered before the update is tried, so a file that fails is reported once and not again for
    // each block that shares it.
    visit->Done.insert(path);
    visit->Data->UpdateModelFile(path);
  }
  // Stands outside the test above on purpose of reach: it applies to every block that got this
  // far, including repeats and blocks whose file was already current.
  Svc.zpxcompForceModelNextCompile(model->Model, 1);
  return 0;
}

void ShowSummary(const TUpdateACModelsData& data, const char* upToDateKey,
                 const QString& upToDate) {
  // Both lists are also empty when no file matched a known kind, so the up-to-date message covers
  // that case too.
  if (data.Updated.isEmpty() && data.Errors.isEmpty()) {
    ShowLibraryMessage(upToDateKey, upToDate, data.Caption, 0x40);
    return;
  }
  // Kept in a variable because the message call gets a pointer into it.
  const QString text = data.Summary();
  Svc.zpxInfoMessageW(UStrChars(text), UStrChars(data.Caption));
}

}  // namespace

void UpdateACModelsInScheme(bool messages, bool force) {
  TUpdateACModelsData data;
  // Both a path and a root are required: a scheme that was never saved has no path to offer, and
  // without a root there is nothing to enumerate.
  const QString scheme = SchemePath();
  void* root = Svc.zpxGetRootSystem(nullptr);
  if (scheme.isEmpty() || !root) {
    if (messages)
      ShowLibraryMessage("UpdateModels_UpdateInLoadedSchemeOnly",
                         QStringLiteral("Обновить модели можно только в загруженной с диска схеме"),
                         data.Caption, 0x30);
    return;
  }
  if (!Svc.zpxSystemInEditMode()) {
    ShowLibraryMessage("UpdateModels_UpdateInEditModeOnly",
                       QStringLiteral("Обновить модели можно только в режиме редактирования"),
                       data.Caption, 0x30);
    return;
  }
  data.Force = force;
  // Must be set before the enumeration starts, as the callback compares each block's module with
  // it.
  data.StandardModule = FileNameInUpperCase(FullFilePathW(QStringLiteral("$DLL$\\Common.dll")));
  if (data.StandardModule.isEmpty()) return;
  data.AddKnownModels();
  // Held at 1 while the files are rewritten and put back to 0 before the summary and the compile.
  // A new way out between the two calls has to put it back as well.
  Svc.zpxSetSystemInt(1, 1);
  TSchemeVisit visit{&data, {}};
  Svc.zpxEnumBlocks(root, 2, 1, &UpdateBlockModel, &visit);
  Svc.zpxSetSystemInt(1, 0);
  if (messages)
    ShowSummary(data, "UpdateModels_SchemeModelsUpToDate",
                QStringLiteral("Все модели в схеме имеют последнюю версию"));
  // Runs after the summary is closed, and is left out when no file changed. Blocks marked for
  // compiling then wait for a later compile.
  if (!data.Updated.isEmpty()) Svc.zpxcompCompileAll(0);
}

// Works on files alone, so no loaded scheme is needed and `StandardModule` stays empty; the update
// of a single file does not read it.
void UpdateACModelsInFolder(bool messages, bool force) {
  TUpdateACModelsData data;
  if (!Svc.zpxSystemInEditMode()) {
    ShowLibraryMessage("UpdateModels_UpdateInEditModeOnly",
                       QStringLiteral("Обновить модели можно только в режиме редактирования"),
                       data.Caption, 0x30);
    return;
  }
  ZPX_WCHAR* chosen = Svc.zpxCallDirDialogW(nullptr, UStrChars(data.FolderPrompt), 1);
  if (!chosen) return;
  QString folder = UStrFromChars(chosen);
  // The dialog's buffer is released here, after its text has been taken into `folder`; `chosen`
  // must not be used below.
  Svc.zpxFree(chosen);
  if (folder.isEmpty()) return;
  // File names are appended directly, so the slash is needed: "/models" and "a.mdl" have to give
  // "/models/a.mdl".
  if (!folder.endsWith(u'/')) folder += u'/';
  data.Force = force;
  // A named variable keeps the bytes alive while the message call uses the pointer to them.
  const QByteArray folderUtf8 = folder.toUtf8();
  const int32_t answer = ShowMessageWithPlaceholdersCaption(
      0x23, "UpdateModels_UpdateInInnerFolderAsk",
      QStringLiteral("Обновить модели во вложенных папках?\n(%NAME)"), data.Caption,
      {{"%NAME", folderUtf8.constData()}});
  // Answer 6 includes the inner folders in the search and 7 leaves them out. Any other answer ends
  // the run before a template is loaded.
  if (answer != 6 && answer != 7) return;
  data.AddKnownModels();
  Svc.zpxSetSystemInt(1, 1);
  std::unique_ptr<QStringList> files = FindFiles(folder, QStringLiteral("*.mdl"), answer == 6);
  if (!files || files->isEmpty()) {
    // This early way out has to undo the setting made above, just as the normal end does.
    Svc.zpxSetSystemInt(1, 0);
    ShowLibraryMessage("UpdateModels_NoModelsInFolder",
                       QStringLiteral("В указанной папке нет моделей"), data.Caption, 0);
    return;
  }
  // The names of files in sub-folders come with backslashes between the
  // folder names.
  for (const QString& name : *files) data.UpdateModelFile(folder + QString(name).replace(u'\\', u'/'));
  Svc.zpxSetSystemInt(1, 0);
  if (messages)
    ShowSummary(data, "UpdateModels_FolderModelsUpToDate",
                QStringLiteral("Все модели в папке имеют последнюю версию"));
  if (!data.Updated.isEmpty()) Svc.zpxcompCompileAll(0);
}

// Edits the scheme's file on disk, not the scheme in memory. The checks come first, then the lines
// are read and switched, and the file is written back only when a line changed. At the end the
// scheme's path is handed to the program's command call.
void SwitchACModelsToSearchWorker() {
  const QString caption =
      LibraryText("SwitchAllACModelsInFileToSearch", "General", 1, QStringLiteral("Переключение модуля"));
  void* root = Svc.zpxGetRootSystem(nullptr);
  const QString scheme = SchemePath();
  if (scheme.isEmpty() || !root) {
    ShowLibraryMessage("ACSwitch_InLoadedSchemeOnly",
                       QStringLiteral("Переключить модуль автокомпиляции можно только для загруженной с диска схемы"),
                       caption, 0x30);
    return;
  }
  if (!Svc.zpxSystemInEditMode()) {
    ShowLibraryMessage("ACSwitch_InEditModeOnly",
                       QStringLiteral("Переключить модуль автокомпиляции можно только в режиме редактирования"),
                       caption, 0x30);
    return;
  }
  // Unsaved changes exist in memory only, so the file read below would lack them.
  if (Svc.zpxGetSystemInt(3)) {
    ShowLibraryMessage("ACSwitch_NeedSaveChanges",
                       QStringLiteral("В схеме есть несохраненные изменения, переключение модуля автокомпиляции невозможно"),
                       caption, 0x30);
    return;
  }
  QStringList lines;
  if (!LoadUtf8Lines(&lines, scheme, false)) {
    ShowLibraryMessage("ACSwitch_SchemeReadError", QStringLiteral("Ошибка чтения файла схемы"),
                       caption, 0x10);
    return;
  }
  // The switch would give -1 for an empty list as well; testing here lets an empty file have its
  // own message.
  if (lines.isEmpty()) {
    ShowLibraryMessage("ACSwitch_SchemeEmptyError", QStringLiteral("Ошибка: файл схемы пуст"),
                       caption, 0x10);
    return;
  }
  const int32_t changed = SwitchLinesToSearch(lines);
  if (changed < 0) {
    ShowLibraryMessage("ACSwitch_SchemeBadFormat",
                       QStringLiteral("Ошибка: файл схемы имеет неверный формат"), caption, 0x10);
    return;
  }
  // With no line changed, neither the backup nor the scheme file is touched, and the count shown
  // is 0.
  if (changed > 0) {
    const QFileInfo info(scheme);
    const QString backup = info.dir().filePath(info.completeBaseName() + QStringLiteral(".bak"));
    // The old backup is deleted because the copy refuses an existing target. If the copy then
    // fails, the run stops before the scheme is written.
    if (QFileInfo::exists(backup)) DeleteFileForced(backup);
    if (!QFile::copy(scheme, backup)) {
      ShowLibraryMessage("ACSwitch_BackupError", QStringLiteral("Ошибка создания резервной копии"),
                         caption, 0x10);
      return;
    }
    // (written beside the file and moved over it in one step; a read-only
    // scheme is rewritten and stays read-only)
    const bool readOnly = IsFileReadOnly(scheme);
    // Lifted just for the write; the state noted before is set again below whether or not the
    // write succeeds.
    if (readOnly) SetFileReadOnly(scheme, false);
    if (!WriteLinesIfChanged(scheme, &lines, false))
      ShowLibraryMessage("ACSwitch_SchemeWriteError", QStringLiteral("Ошибка записи файла схемы"),
                         caption, 0x10);
    SetFileReadOnly(scheme, readOnly);
  }
  // The count is of lines, not of single replacements: a line that names the function twice adds
  // 1. Three changed lines end the text with "3".
  const QString result = FormatWithNumber(
      LibraryText("SwitchAllACModelsInFileToSearch", "ChangesCount", 1,
                  QStringLiteral("Выполнено замен: %d")),
      changed);
  Svc.zpxMessageBoxW(UStrChars(result), UStrChars(caption), 0x40);
  Svc.zpxExecuteCommandW(1, 0, UStrChars(scheme), nullptr);
}

namespace {

// Common body of the exported tool functions. Setup shows the description, execute does the work,
// and any other mode does nothing; the result is 0 in each case.
int32_t ToolCall(int32_t mode, const char* aboutKey, const QString& about, void (*run)()) {
  if (mode == ZPX_TOOLM_SETUP) ShowLibraryMessage(aboutKey, about, QString(), 0x40);
  else if (mode == ZPX_TOOLM_EXECUTE) run();
  return 0;
}

// Shared by the plain and the forced export of the same tool, which show the same description.
const QString kAboutScheme = QStringLiteral(
    "Этот служебный модуль позволяет обновить все полуавтокомпилируемые модели в загруженной схеме");
const QString kAboutFolder = QStringLiteral(
    "Этот служебный модуль позволяет обновить все полуавтокомпилируемые модели в выбранной папке");

}  // namespace

}  // namespace wv3

// The runner is a plain function pointer without arguments, so each export fixes its two flags in
// a lambda that captures nothing.
WV3_EXPORT int32_t UpdateACModels(int32_t mode, void*, void*) {
  return wv3::ToolCall(mode, "UpdateModels_About", wv3::kAboutScheme,
                       [] { wv3::UpdateACModelsInScheme(true, false); });
}
// The forced variant also rewrites models whose version equals the template's; newer ones are
// still left alone.
WV3_EXPORT int32_t UpdateACModelsForce(int32_t mode, void*, void*) {
  return wv3::ToolCall(mode, "UpdateModels_About", wv3::kAboutScheme,
                       [] { wv3::UpdateACModelsInScheme(true, true); });
}
WV3_EXPORT int32_t UpdateACModelsFolder(int32_t mode, void*, void*) {
  return wv3::ToolCall(mode, "UpdateModels_About_Folder", wv3::kAboutFolder,
                       [] { wv3::UpdateACModelsInFolder(true, false); });
}
// Force and the choice of inner folders are independent: the question about them is asked here
// too.
WV3_EXPORT int32_t UpdateACModelsFolderForce(int32_t mode, void*, void*) {
  return wv3::ToolCall(mode, "UpdateModels_About_Folder", wv3::kAboutFolder,
                       [] { wv3::UpdateACModelsInFolder(true, true); });
}
// The worker takes no arguments, so it is passed directly without a lambda.
WV3_EXPORT int32_t SwitchACModelsToSearch(int32_t mode, void*, void*) {
  return wv3::ToolCall(
      mode, "ACSwitch_About",
      QStringLiteral("Этот служебный модуль позволяет переключить все автокомпилируемые модели в "
                     "выбранной схеме на наиболее универсальный модуль автокомпиляции"),
      &wv3::SwitchACModelsToSearchWorker);
}
