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
#include "service_table.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

const char kTextsGroup[] = "TUpdateACModelsData";

int SkipBlanks(const QString& line, int i) {
  while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
  return i;
}

bool Contains(const QString& line, const std::string& marker) {
  return !marker.empty() && line.contains(QString::fromStdString(marker));
}

// The version a single line gives, or -1 when it is no version line.
int32_t LineVersion(const QString& line, const std::string& macro) {
  int i = SkipBlanks(line, 0);
  static const QString kDefine = QStringLiteral("#define");
  if (!line.mid(i).startsWith(kDefine)) return -1;
  i += kDefine.size();
  const int afterDefine = SkipBlanks(line, i);
  if (afterDefine == i) return -1;
  const QString name = QString::fromStdString(macro);
  if (line.mid(afterDefine, name.size()) != name) return -1;
  int j = afterDefine + name.size();
  // (a longer name that starts with the macro counts as well)
  while (j < line.size() && line[j] != u' ' && line[j] != u'\t') ++j;
  const int number = SkipBlanks(line, j);
  if (number == j) return -1;
  const std::string rest = line.mid(number).toStdString();
  return static_cast<int32_t>(std::strtol(rest.c_str(), nullptr, 10));
}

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

void TUpdateACModel::AddMarker(const char* begin, const char* end) {
  TUpdateACModelMarker marker;
  marker.Id = ++LastMarkerId;
  marker.Begin = begin;
  marker.End = end;
  Markers.insert(Markers.begin(), marker);
}

bool TUpdateACModel::HasIdentifyingIncludes(const QStringList& includes) const {
  if (IdentifyingIncludes.isEmpty()) return false;
  for (const QString& include : IdentifyingIncludes)
    if (!includes.contains(include)) return false;
  return true;
}

void CollectFirstInclude(const QStringList& lines, QStringList* includes) {
  includes->clear();
  static const QString kInclude = QStringLiteral("#include");
  for (const QString& line : lines) {
    int i = SkipBlanks(line, 0);
    if (!line.mid(i).startsWith(kInclude)) continue;
    i = SkipBlanks(line, i + kInclude.size());
    if (i >= line.size()) return;
    const QChar open = line[i];
    QChar close;
    if (open == u'"') close = u'"';
    else if (open == u'<') close = u'>';
    else return;
    const int end = line.indexOf(close, i + 1);
    if (end < 0 || end - i - 1 < 2) return;
    const QString name = line.mid(i + 1, end - i - 1).toUpper();
    if (!includes->contains(name)) includes->append(name);
    return;
  }
}

int32_t FindModelVersion(const QStringList& lines, const std::string& macro) {
  for (const QString& line : lines) {
    const int32_t version = LineVersion(line, macro);
    if (version >= 0) return version;
  }
  return 0;
}

void SplitTextByMarkers(const TUpdateACModel& model, const QStringList& lines,
                        TUpdateACModelText* target, bool templateMode, int32_t* version) {
  target->Parts.clear();
  target->Includes.clear();
  int current = -1;  // index of the current part, -1 none
  bool versionFound = false;
  if (version) *version = 0;
  auto startPart = [&](int32_t id) {
    target->Parts.push_back({id, {}});
    current = static_cast<int>(target->Parts.size()) - 1;
  };
  auto append = [&](const QString& line) {
    if (current < 0) startPart(-1);
    target->Parts[current].Lines.append(line);
  };
  for (const QString& line : lines) {
    if (!versionFound) {
      const int32_t v = LineVersion(line, model.VersionMacro);
      if (v >= 0) {
        versionFound = true;
        if (version) *version = v;
      }
    }
    bool taken = false;
    for (const TUpdateACModelMarker& m : model.Markers)
      if (Contains(line, m.Begin)) {
        if (templateMode) append(line);
        startPart(m.Id);
        taken = true;
        break;
      }
    // A marked part ends at its own end marker only: text of another
    // marker's end inside it stays the block's own text.
    if (!taken && current >= 0 && target->Parts[current].MarkerId >= 0) {
      const int32_t id = target->Parts[current].MarkerId;
      for (const TUpdateACModelMarker& m : model.Markers)
        if (m.Id == id && Contains(line, m.End)) {
          if (templateMode) {
            startPart(-1);
            target->Parts[current].Lines.append(line);
          } else {
            current = -1;
          }
          taken = true;
          break;
        }
    }
    if (taken) continue;
    if (templateMode) append(line);
    else if (current >= 0 && target->Parts[current].MarkerId >= 0)
      target->Parts[current].Lines.append(line);
  }
}

QStringList MergeMarkedParts(const TUpdateACModelText& templ, const TUpdateACModelText& file) {
  QStringList out;
  for (const TUpdateACModelTextPart& part : templ.Parts) {
    if (part.MarkerId < 0) {
      out += part.Lines;
      continue;
    }
    const TUpdateACModelTextPart* own = nullptr;
    for (const TUpdateACModelTextPart& f : file.Parts)
      if (f.MarkerId == part.MarkerId) {
        own = &f;
        break;
      }
    out += own ? own->Lines : part.Lines;
  }
  return out;
}

bool CompileWithStandardModule(const QString& path) {
  const QString module = FullFilePathW(QStringLiteral("$DLL$\\Common.dll"));
  QString installed = module;
  if (!QFileInfo(installed).isFile() && module.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
    installed = module.left(module.size() - 4) + QStringLiteral(".so");
  // Without the compiler module nothing can be checked here: the program
  // compiles the model when it next needs it.
  if (module.isEmpty() || !QFileInfo(installed).isFile()) return true;
  const QString caption = LibraryText(kTextsGroup, "General", 1, QStringLiteral("Обновление моделей"));
  ZPX_WCHAR* texts[2] = {const_cast<char16_t*>(UStrChars(path)),
                         const_cast<char16_t*>(UStrChars(caption))};
  ZPX_TOOLEXTCALLDATA record{};
  record.servSize = sizeof record;
  Svc.zpxInitExecToolExtData(&record);
  record.Command = 0;
  record.IntParam = 1;
  record.IntValue = 0;
  record.NInStrings = 2;
  record.InStringsW = texts;
  try {
    Svc.zpxExecToolExtW(0, u"CppCompileTool", u"$DLL$\\Common.dll", &record);
  } catch (...) {
    record.Result = 0;
  }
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

TUpdateACModel* TUpdateACModelsData::AddModel(int32_t kind, const char* include,
                                              const QString& templatePath) {
  auto model = std::make_unique<TUpdateACModel>();
  model->Kind = kind;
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
  model.Usable = false;
  model.TemplateText = {};
  const QString full = FullFilePathW(templatePath);
  if (full.isEmpty() || !QFileInfo(full).isFile()) return;
  QStringList lines;
  if (!LoadUtf8Lines(&lines, full, false)) return;
  if (model.Kind == 1) {
    SplitTextByMarkers(model, lines, &model.TemplateText, true, &model.TemplateVersion);
    CollectFirstInclude(lines, &model.TemplateText.Includes);
    model.Usable = model.HasIdentifyingIncludes(model.TemplateText.Includes);
  } else {
    model.TemplateVersion = FindModelVersion(lines, model.VersionMacro);
    model.TemplatePath = full;
    model.Usable = true;
  }
}

const TUpdateACModel* TUpdateACModelsData::FindModel(const QStringList& includes) const {
  for (auto it = Models.rbegin(); it != Models.rend(); ++it)
    if ((*it)->Usable && (*it)->HasIdentifyingIncludes(includes)) return it->get();
  return nullptr;
}

bool TUpdateACModelsData::Replace(const QString& path, const QString& newFile, bool readOnly) {
  if (CompileCheck && !CompileCheck(newFile)) {
    QFile::remove(newFile);
    Errors.append(path + QStringLiteral(" - ") + CompileErrorText);
    return false;
  }
  if (readOnly) SetFileReadOnly(path, false);
  if (std::rename(QFile::encodeName(newFile).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(newFile);
    Errors.append(path + QStringLiteral(" - ") + WriteErrorText);
    SetFileReadOnly(path, readOnly);
    return false;
  }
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
  if (!(T > fileVersion || (Force && T == fileVersion))) return;

  TWv3UserVarsAndFuncs set;
  if (model->Kind == 2 && !set.LoadFromFiles(true, path, model->TemplatePath, nullptr)) {
    Errors.append(path + QStringLiteral("/") + model->TemplatePath + QStringLiteral(" - ") +
                  ReadErrorText);
    return;
  }
  const QString backup = BackupName(path);
  if (QFileInfo::exists(backup)) DeleteFileForced(backup);
  if (!QFile::copy(path, backup)) {
    Errors.append(path + QStringLiteral(" - ") + WriteErrorText);
    return;
  }
  // The new text goes beside the file first: the file itself changes in
  // one step, and only to a text that compiles.
  const QString newFile = NewTextName(path);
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
  if (model->Kind == 2) DeleteFileForced(backup);
}

QString TUpdateACModelsData::Summary() const {
  QString text;
  if (!Errors.isEmpty()) {
    text = ErrorsHeading;
    for (const QString& e : Errors) text += QStringLiteral("\n  ") + e;
  }
  if (!Updated.isEmpty()) {
    if (!text.isEmpty()) text += u'\n';
    text += UpdatedHeading;
    for (const QString& f : Updated) text += QStringLiteral("\n  ") + f;
  }
  return text;
}

}  // namespace wv3
