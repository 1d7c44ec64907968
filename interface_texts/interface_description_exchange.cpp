/*
 * Carries the texts of an interface modification between its binary translation file and an
 * editable description. Both directions start from a groups table built from the template and lay
 * the binary file's texts over it; export then writes a description, while import lays the
 * description on top and writes a new binary file. The table is passed from step to step and keeps
 * the ResultCode and ResultName that ShowResult turns into a message, so a failure must be shown
 * on the table that failed. Import also depends on the Seen flags being cleared between the
 * template read and the later reads.
 */
#include "interface_texts/interface_description_exchange.h"

#include <QFileInfo>

#include "foundation/interface_binary_file.h"
#include "foundation/interface_records.h"
#include "foundation/shell_services.h"
#include "interface_texts/interface_description.h"
#include "interface_texts/interface_paths.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "platform/file_system.h"

namespace {

// Headings and result messages are both looked up under this group and the kind below.
constexpr const char* kExchangeGroup = "TInterfaceGroups";
constexpr int32_t kExchangeKind = 2;

struct TExchangeResultText {
  int32_t Code;
  const char* Key;
  const char16_t* Default;
};

// A code without a row here, 0 included, gets the "Result_Other" text in ShowResult. ResultName
// takes the place of %NAME.
constexpr TExchangeResultText kExchangeResults[] = {
    {1, "Result_NoFile", u"Нет файла:\n%NAME"},
    {2, "Result_ReadErr", u"Ошибка чтения файла:\n%NAME"},
    {6, "Result_WriteErr", u"Ошибка записи файла:\n%NAME"},
    {7, "Result_InternalErr", u"Внутренняя ошибка"},
    {8, "Result_NothingWritten", u"Ничего не записано в файл:\n%NAME"},
    {9, "Result_CSVHeaderErr",
     u"Ошибка заголовка CSV в файле (файл, вероятно, неверного формата):\n%NAME"},
    {10, "Result_CSVFormatErr", u"Ошибка формата CSV (не везде две колонки):\n%NAME"},
};

// Each heading is a look-up key with its default text; ShowResult must be given both halves of the
// same pair.
constexpr const char* kHeadTemplateLoad = "Header_TemplateLoad";
constexpr const char16_t* kHeadTemplateLoadText = u"Загрузка шаблона";
constexpr const char* kHeadCurDataLoad = "Header_CurDataLoad";
constexpr const char16_t* kHeadCurDataLoadText = u"Загрузка текущих данных";
constexpr const char* kHeadTextFileExport = "Header_TextFileExport";
constexpr const char16_t* kHeadTextFileExportText = u"Экспорт текстового файла";
constexpr const char* kHeadLoadFileHdr = "Header_LoadFileHdr";
constexpr const char16_t* kHeadLoadFileHdrText = u"Загрузка заголовка файла";
constexpr const char* kHeadDataImport = "Header_DataImport";
constexpr const char16_t* kHeadDataImportText = u"Импорт данных";
constexpr const char* kHeadWriteBinaryFile = "Header_WriteBinaryFile";
constexpr const char16_t* kHeadWriteBinaryFileText = u"Запись данных";

// The template as a template: declared parameters of `type` only, every
// text created, its header skipped.
bool ReadExchangeTemplate(TInterfaceGroups& groups, TInterfaceParamTable& params,
                          const QString& templatePath, const std::string& type) {
  groups.Clear();
  // Here existingOnly is false, so the read creates entries, and it fills `params`, which the
  // later binary and description reads are given.
  if (ReadInterfaceDescriptionText(groups, templatePath, type, nullptr, nullptr, nullptr, false,
                                   false, &params, true))
    return true;
  groups.ShowResult(kHeadTemplateLoad, kHeadTemplateLoadText);
  return false;
}

}  // namespace

void TInterfaceGroups::ShowResult(const char* headingKey, const char16_t* headingDefault) const {
  const char* key = "Result_Other";
  const char16_t* text = u"Неизвестная ошибка";
  for (const TExchangeResultText& r : kExchangeResults)
    if (r.Code == ResultCode) {
      key = r.Key;
      text = r.Default;
    }
  // With code 1, ResultName "a.txt" and the default texts of the import heading, the message has
  // three lines: "Импорт данных", "Нет файла:" and "a.txt".
  std::string message =
      TranslatedMessage(kExchangeGroup, key, kExchangeKind, text, "%NAME", ResultName.c_str());
  // A null or empty default heading leaves the message without a heading line, whatever the key
  // is.
  if (headingDefault && *headingDefault)
    message = TranslatedText(kExchangeGroup, headingKey, kExchangeKind, headingDefault) + "\n" +
              message;
  ShowMessageBoxUtf8Str(message, nullptr, 48);
}

void ClearInterfaceSeenFlags(TInterfaceGroups& groups) {
  for (int32_t g = 0; g < groups.Count; ++g) {
    TInterfaceGroup* group = groups.GroupAt(g);
    for (int32_t o = 0; o < group->Count; ++o)
      for (const auto& param : group->ObjectAt(o)->Params) param->Seen = 0;
  }
}

// Works from the bottom up, since an object's fate depends on its parameters and a group's on its
// objects. If an object has one seen and one unseen parameter, the unseen one is excluded and the
// object and its group stay. An object without parameters is excluded.
void ExcludeUnseenTexts(TInterfaceGroups& groups) {
  for (int32_t g = 0; g < groups.Count; ++g) {
    TInterfaceGroup* group = groups.GroupAt(g);
    if (group->Excluded) continue;
    bool groupSeen = false;
    for (int32_t o = 0; o < group->Count; ++o) {
      TInterfaceObject* object = group->ObjectAt(o);
      if (object->Excluded) continue;
      bool objectSeen = false;
      for (const auto& param : object->Params) {
        // Parameters excluded earlier do not count, even when seen, so they cannot keep their
        // object in.
        if (param->Excluded) continue;
        if (param->Seen) objectSeen = true;
        else param->Excluded = 1;
      }
      if (objectSeen) groupSeen = true;
      else object->Excluded = 1;
    }
    if (!groupSeen) group->Excluded = 1;
  }
}

// Not a pure query: it marks groups as it goes. Objects are left unmarked even when all their
// parameters are excluded.
bool HasExportableTexts(TInterfaceGroups& groups) {
  bool any = false;
  for (int32_t g = 0; g < groups.Count; ++g) {
    TInterfaceGroup* group = groups.GroupAt(g);
    if (group->Excluded) continue;
    bool groupHas = false;
    for (int32_t o = 0; o < group->Count && !groupHas; ++o) {
      const TInterfaceObject* object = group->ObjectAt(o);
      if (object->Excluded) continue;
      for (const auto& param : object->Params)
        if (!param->Excluded) {
          groupHas = true;
          break;
        }
    }
    // The search inside a group stops at the first hit, but the outer loop runs on, because the
    // later groups still need their Excluded flag set.
    if (groupHas) any = true;
    else group->Excluded = 1;
  }
  return any;
}

// "." would name the type's own folder and ".." the one above it. Dots within a longer name are
// accepted, as in "a.b".
bool IsPlainInterfaceModName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QChar(0));
}

QString InterfaceModFilePath(const QString& type, const QString& mod, const QString& fileName,
                             QString* firstCandidate) {
  QString binName = fileName;
  const qsizetype dot = binName.lastIndexOf(QLatin1Char('.'));
  // Cuts the last extension only: "a.b.txt" gives "a.b.bin". A dot at position 0 is kept, so ".x"
  // gives ".x.bin", and so is a dot in a folder part: "a.b/file" gives "a.b/file.bin".
  if (dot > 0 && !binName.mid(dot).contains(QLatin1Char('/'))) binName.truncate(dot);
  binName += QStringLiteral(".bin");
  const QString first = InterfaceFilePath(type, mod, binName, true);
  if (firstCandidate) *firstCandidate = first;
  const QString found = InterfaceFilePath(type, mod, binName, false);
  // The found path counts only if a file is there; otherwise the caller gets the settings folder's
  // path, which can serve as the place for a new file.
  return IsFilePath(found) ? found : first;
}

bool ExportInterfaceDescription(const QString& templatePath, const std::string& type,
                                const QString& currentPath, bool join, bool newOnly,
                                int32_t format, const QString& dat, const std::string& mod,
                                const QString& outputPath) {
  TInterfaceGroups groups;
  TInterfaceParamTable params;
  if (!ReadExchangeTemplate(groups, params, templatePath, type)) return false;
  TInterfaceGroups current;
  // A missing translation file is no error: the template's default texts are then exported.
  const bool haveCurrent = !currentPath.isEmpty() && IsFilePath(currentPath);
  if (haveCurrent) {
    if (!ReadInterfaceBinaryFile(groups, currentPath, &params, true)) {
      groups.ShowResult(kHeadCurDataLoad, kHeadCurDataLoadText);
      return false;
    }
    // The binary file stores kinds, not names: the parameter table names
    // the current data's texts so that they can be matched by name.
    if (newOnly && !ReadInterfaceBinaryFile(current, currentPath, &params, false)) {
      current.ShowResult(kHeadCurDataLoad, kHeadCurDataLoadText);
      return false;
    }
  }
  // Without a translation file the writer gets null, so `newOnly` has nothing to compare with and
  // leaves nothing out. With one, if the template declares A and B and the file holds A, `newOnly`
  // writes B alone, with its default text.
  if (!WriteInterfaceDescription(groups, format, outputPath, join, haveCurrent ? &current : nullptr,
                                 newOnly, dat, mod, type)) {
    groups.ShowResult(kHeadTextFileExport, kHeadTextFileExportText);
    return false;
  }
  // The writer reports an output left empty as success, so the code has to be tested separately
  // after the failure branch.
  if (groups.ResultCode == 8) groups.ShowResult(kHeadTextFileExport, kHeadTextFileExportText);
  return true;
}

// The order of the reads decides which text wins. Say the template declares A, B and C, the
// translation file gives A=1 and the description A=2 and B=3: the result holds A=2 and B=3, and C
// is excluded because neither source gave it.
bool ImportInterfaceDescription(const QString& templatePath, const std::string& type,
                                const QString& currentPath, const QString& outputPath,
                                int32_t format, const QString& descriptionPath) {
  TInterfaceGroups groups;
  TInterfaceParamTable params;
  if (!ReadExchangeTemplate(groups, params, templatePath, type)) return false;
  // Must stand after the template read and before the other two: a flag left over from the
  // template would make a default text count as a given one.
  ClearInterfaceSeenFlags(groups);
  if (!currentPath.isEmpty() && IsFilePath(currentPath) &&
      !ReadInterfaceBinaryFile(groups, currentPath, &params, true)) {
    groups.ShowResult(kHeadCurDataLoad, kHeadCurDataLoadText);
    return false;
  }
  bool read = false;
  // All three branches read the whole description with existingOnly true, so names that the
  // template does not declare create nothing.
  if (format == InterfaceDescrText)
    read = ReadInterfaceDescriptionText(groups, descriptionPath, std::string(), nullptr, nullptr,
                                        nullptr, false, true, &params, false);
  else if (format == InterfaceDescrCsv)
    read = ReadInterfaceDescriptionCsv(groups, descriptionPath, &params, nullptr, nullptr, nullptr,
                                       false, true);
  else
    read = ReadInterfaceDescriptionAuto(groups, descriptionPath, &params, nullptr, nullptr, nullptr,
                                        false, true);
  if (!read) {
    groups.ShowResult(kHeadDataImport, kHeadDataImportText);
    return false;
  }
  // Must follow both reads, as the flags are complete only then, and precede the write, so that
  // unseen defaults stay out of the binary file.
  ExcludeUnseenTexts(groups);
  // The target folder may not exist yet, for instance for a new modification.
  MakeFolderPath(QFileInfo(outputPath).absolutePath());
  if (!WriteInterfaceBinaryFile(groups, outputPath)) {
    groups.ShowResult(kHeadWriteBinaryFile, kHeadWriteBinaryFileText);
    return false;
  }
  return true;
}

bool ReadInterfaceDescriptionHeader(const QString& path, int32_t format, std::string* type,
                                    QString* dat, std::string* mod) {
  TInterfaceGroups groups;
  // The table is a throwaway that carries the result code to ShowResult. Note the argument order:
  // the reader takes dat, mod, type, while this function takes type, dat, mod.
  if (ReadInterfaceDescription(groups, format, path, dat, mod, type, true)) return true;
  groups.ShowResult(kHeadLoadFileHdr, kHeadLoadFileHdrText);
  return false;
}
