/*
 * Decides whether a model file is older than the template of its kind and, if so, replaces it with
 * a new text. Descriptors with their templates have to be added before the first file is handed
 * in, because a file that matches no usable descriptor is passed over silently. A new text goes
 * through a backup, a neighbouring file, a compile check and a rename, in that order. Results
 * gather in the lists of updated files and errors, from which the summary is built.
 */
#include "tools/update_ac_models.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "file_helpers.h"
#include "foundation/utf_codec.h"
#include "library_files.h"
#include "library_messages.h"
#include "platform/native_file_names.h"
#include "service_table.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

const char kTextsGroup[] = "TUpdateACModelsData";
// The compile tool's `IntValue` of a caller that reports failures itself.
constexpr int32_t kCompileToolKeepsQuiet = 2;

// "pump.v2.mdl" gives "pump.v2.bak", since just the last suffix is dropped.
QString BackupName(const QString& path) {
  const QFileInfo info(path);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".bak"));
}

// The name the new text is written to beside the file before it replaces it.
QString NewTextName(const QString& path) {
  const QFileInfo info(path);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".new.") + info.suffix());
}

}  // namespace

bool CompileWithStandardModule(const QString& path) {
  const QString module = FullFilePathW(QStringLiteral("$DLL$\\Common.dll"));
  QString installed = module;
  // The module may be installed under the ".so" name instead. That name serves for the existence
  // test alone; the tool call below keeps the ".dll" one.
  if (!QFileInfo(installed).isFile() && module.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
    installed = module.left(module.size() - 4) + QStringLiteral(".so");
  // Without the compiler module nothing can be checked here: the program
  // compiles the model when it next needs it.
  if (module.isEmpty() || !QFileInfo(installed).isFile()) return true;
  const QString caption = LibraryText(kTextsGroup, "General", 1, QStringLiteral("Обновление моделей"));
  // The record holds bare pointers into `path` and `caption`, so both strings must live until the
  // tool call is over.
  ZPX_WCHAR* texts[2] = {const_cast<char16_t*>(UStrChars(path)),
                         const_cast<char16_t*>(UStrChars(caption))};
  ZPX_TOOLEXTCALLDATA record{};
  record.servSize = sizeof record;
  Svc.zpxInitExecToolExtData(&record);
  record.Command = 0;
  record.IntParam = 1;
  // The tool keeps the compiler's messages back: a failing file is named
  // in the run's summary, and a folder of them raises no box per file.
  record.IntValue = kCompileToolKeepsQuiet;
  record.NInStrings = 2;
  record.InStringsW = texts;
  try {
    Svc.zpxExecToolExtW(0, u"CppCompileTool", u"$DLL$\\Common.dll", &record);
  } catch (...) {
    // An exception from the tool counts as a failed compile, so the caller drops the new text and
    // keeps the old file.
    record.Result = 0;
  }
  // The result is read before the record is handed over for clearing.
  const bool compiled = record.Result != 0;
  Svc.zpxClearExecToolExtResults(&record);
  return compiled;
}

TUpdateACModelsData::TUpdateACModelsData() {
  auto text = [](const char* key, const char* fallback) {
    return LibraryText(kTextsGroup, key, 1, QString::fromUtf8(fallback));
  };
  ReadErrorText = text("ReadError", "ошибка чтения");
  WriteErrorText = text("ReadError", "ошибка записи");
  CompileErrorText = text("CompileError", "новый текст модели не компилируется");
  ErrorsHeading = text("UpdateErrorsInModels", "При обновлении следующих моделей произошли ошибки:");
  Caption = text("General", "Обновление моделей");
  UpdatedHeading = text("ModelsUpdated", "Обновлены следующие модели:");
  FolderPrompt = text("ModelsFolder", "Папка с моделями");
}

// The markers must be in place before the template is loaded, because loading splits by them. A
// descriptor whose template could not be loaded is still added, but stays unusable. The returned
// pointer survives later additions, since the vector holds owning pointers and not the descriptors
// themselves.
TUpdateACModel* TUpdateACModelsData::AddModel(int32_t kind, const char* include,
                                              const QString& templatePath) {
  auto model = std::make_unique<TUpdateACModel>();
  model->Kind = kind;
  // Upper case is needed because the includes collected from a file are upper-cased and the
  // comparison is exact.
  model->IdentifyingIncludes.append(QString::fromUtf8(include).toUpper());
  if (kind == 1) {
    model->AddMarker("Wv3_DOVIRALIM_INPUT_BEGIN_MARKER", "Wv3_DOVIRALIM_INPUT_END_MARKER");
    model->AddMarker("Wv3_DOVIRALIM_OUTPUT_BEGIN_MARKER", "Wv3_DOVIRALIM_OUTPUT_END_MARKER");
    model->AddMarker("$HIDDEN", "$");
  }
  LoadModelTemplate(*model, templatePath);
  Models.push_back(std::move(model));
  return Models.back().get();
}

void TUpdateACModelsData::AddKnownModels() {
  AddModel(1, "ZpxWv3/Wv3DovIraLimits.cpp", QStringLiteral("$ZPXINCLUDE$\\ZpxWv3\\QelWv3_doviralimits.mdl"));
  AddModel(2, "ZpxWv3Mk2/Wv3Mk2ArgMax.cpp", QStringLiteral("$ZPXINCLUDE$\\ZpxWv3Mk2\\QelWv3Mk2ArgMax.mdl"));
  AddModel(2, "ZpxWv3Mk2/Wv3Mk2Stab.cpp", QStringLiteral("$ZPXINCLUDE$\\ZpxWv3Mk2\\QelWv3Mk2Stab.mdl"));
  AddModel(2, "ZpxWv3Mk2/Wv3Mk2TableCalc.cpp",
           QStringLiteral("$ZPXINCLUDE$\\ZpxWv3Mk2\\QelWv3Mk2TableCalc.mdl"));
  AddModel(2, "ZpxWv3Mk2/Wv3Mk2SimpleCalc.cpp",
           QStringLiteral("$ZPXINCLUDE$\\ZpxWv3Mk2\\QelWv3Mk2SimpleCalc.mdl"));
}

void TUpdateACModelsData::LoadModelTemplate(TUpdateACModel& model, const QString& templatePath) {
  // Cleared first, so that each early return below leaves the descriptor unusable.
  model.Usable = false;
  model.TemplateText = {};
  const QString full = FullFilePathW(templatePath);
  if (full.isEmpty() || !QFileInfo(full).isFile()) return;
  QStringList lines;
  if (!LoadUtf8Lines(&lines, full, false)) return;
  if (model.Kind == 1) {
    SplitTextByMarkers(model, lines, &model.TemplateText, true, &model.TemplateVersion);
    // This has to follow the split, which empties the include list of its target.
    CollectFirstInclude(lines, &model.TemplateText.Includes);
    // A marked template must itself carry the include that identifies its kind; otherwise it is
    // not used for any file.
    model.Usable = model.HasIdentifyingIncludes(model.TemplateText.Includes);
  } else {
    model.TemplateVersion = FindModelVersion(lines, model.VersionMacro);
    model.TemplatePath = full;
    model.Usable = true;
  }
}

const TUpdateACModel* TUpdateACModelsData::FindModel(const QStringList& includes) const {
  // When several usable descriptors fit, the last added one is taken.
  for (auto it = Models.rbegin(); it != Models.rend(); ++it)
    if ((*it)->Usable && (*it)->HasIdentifyingIncludes(includes)) return it->get();
  return nullptr;
}

bool TUpdateACModelsData::Replace(const QString& path, const QString& newFile, bool readOnly) {
  // The check runs while the old file is still untouched, so a text that fails costs nothing but
  // the new file.
  if (CompileCheck && !CompileCheck(newFile)) {
    QFile::remove(newFile);
    Errors.append(path + QStringLiteral(" - ") + CompileErrorText);
    return false;
  }
  if (readOnly) SetFileReadOnly(path, false);
  // The step relies on rename replacing an existing target, as POSIX defines it.
  if (std::rename(NativeFileName(newFile).constData(), NativeFileName(path).constData()) != 0) {
    QFile::remove(newFile);
    Errors.append(path + QStringLiteral(" - ") + WriteErrorText);
    SetFileReadOnly(path, readOnly);
    return false;
  }
  // After the rename the path names the new file, which does not carry the old one's read-only
  // state, so it is set again.
  SetFileReadOnly(path, readOnly);
  return true;
}

void TUpdateACModelsData::UpdateModelFile(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  QStringList lines;
  bool read = false;
  try {
    read = LoadUtf8Lines(&lines, path, false);
  } catch (...) {
  }
  if (!read) {
    Errors.append(path + QStringLiteral(" - ") + ReadErrorText);
    return;
  }
  // Noted before anything is written, because the replacement needs the state of the original
  // file.
  const bool readOnly = IsFileReadOnly(path);
  QStringList includes;
  CollectFirstInclude(lines, &includes);
  const TUpdateACModel* model = FindModel(includes);
  if (!model) return;
  int32_t fileVersion = 0;
  TUpdateACModelText fileText;
  if (model->Kind == 1) SplitTextByMarkers(*model, lines, &fileText, false, &fileVersion);
  else fileVersion = FindModelVersion(lines, model->VersionMacro);
  const int32_t T = model->TemplateVersion;
  // With template version 5, a file of version 4 is updated, one of version 5 only under `Force`,
  // and one of version 6 not at all. A file without a version line counts as 0.
  if (!(T > fileVersion || (Force && T == fileVersion))) return;

  TWv3UserVarsAndFuncs set;
  // The description is read from the old file before the backup is made, so a failure here leaves
  // the folder as it was.
  if (model->Kind == 2 && !set.LoadFromFiles(true, path, model->TemplatePath, nullptr)) {
    Errors.append(path + QStringLiteral("/") + model->TemplatePath + QStringLiteral(" - ") +
                  ReadErrorText);
    return;
  }
  const QString backup = BackupName(path);
  // `QFile::copy` does not overwrite, so an earlier backup has to go first.
  if (QFileInfo::exists(backup)) DeleteFileForced(backup);
  if (!QFile::copy(path, backup)) {
    Errors.append(path + QStringLiteral(" - ") + WriteErrorText);
    return;
  }
  // The new text goes beside the file first: the file itself changes in
  // one step, and only to a text that compiles.
  const QString newFile = NewTextName(path);
  // A leftover of an interrupted run is removed, so that it cannot be taken for this run's text.
  DeleteFileForced(newFile);
  bool written = false;
  try {
    if (model->Kind == 1) {
      const QStringList merged = MergeMarkedParts(model->TemplateText, fileText);
      written = WriteLinesIfChanged(newFile, &merged, false);
    } else {
      written = set.WriteGeneratedModel(newFile, false);
    }
  } catch (...) {
    written = false;
  }
  if (!written) {
    QFile::remove(newFile);
    Errors.append(path + QStringLiteral(" - ") + WriteErrorText);
    return;
  }
  if (!Replace(path, newFile, readOnly)) return;
  Updated.append(QFileInfo(path).fileName());
  // A kind 1 file keeps its backup after success, while a kind 2 file does not. When a step after
  // the copy fails, the backup stays for both kinds.
  if (model->Kind == 2) DeleteFileForced(backup);
}

QString TUpdateACModelsData::Summary() const {
  QString text;
  if (!Errors.isEmpty()) {
    text = ErrorsHeading;
    for (const QString& e : Errors) text += QStringLiteral("\n  ") + e;
  }
  if (!Updated.isEmpty()) {
    // The line break separates the two sections and is left out when there were no errors. One
    // error and one update give two headings, each followed by one indented line.
    if (!text.isEmpty()) text += u'\n';
    text += UpdatedHeading;
    for (const QString& f : Updated) text += QStringLiteral("\n  ") + f;
  }
  return text;
}

}  // namespace wv3
