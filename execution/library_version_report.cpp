// ReportLibraryVersions: the model-library version report.

#include "execution/library_version_report.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <string>

#include "execution/dll_manager.h"
#include "foundation/path_macros.h"
#include "foundation/string_list_holder.h"
#include "foundation/utf8_ini_file.h"
#include "model_api/zpx_service_version.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

// The version, debug flag and incompatible flag of one library.
QString LibraryVersionLine(const QString& storedName) {
  // The program itself is recognised by its name as given, before a
  // library suffix is supplied.
  const QString expanded = ExpandPathAsSpelled(storedName);
  // Two names count as the same program when either the upper-case file names or the manager's
  // keys agree. The test for an empty own path keeps an empty name from matching it.
  const QString self = QCoreApplication::applicationFilePath();
  const bool isSelf =
      !self.isEmpty() && (FileNameInUpperCase(expanded) == FileNameInUpperCase(self) ||
                          TDLLManager::KeyOf(expanded) == TDLLManager::KeyOf(self));
  const QString path = ExpandModelLibraryPath(storedName);
  int32_t version = 0;
  bool debug = false;
  bool incompatible = false;
  if (isSelf) {
    version = ZPX_SERVICE_VERSION;
  } else {
    TDLLInfo* record = nullptr;
    void* handle = LoadModelLibrary(path, &incompatible, &record);
    if (handle && record) {
      // The fields are copied out while the library is still held; the release below pairs with
      // the load above.
      version = record->Version;
      debug = record->Debug;
      incompatible = record->Incompatible;
      ReleaseModelLibrary(handle);
    } else {
      // The load may have set this flag through its pointer, so it is cleared to keep the answer
      // at 0,0,0.
      incompatible = false;
    }
  }
  // Version 12 of a debug library that is compatible gives "12,1,0".
  return QString::fromStdString(std::to_string(version)) + u',' + QChar(debug ? u'1' : u'0') +
         u',' + QChar(incompatible ? u'1' : u'0');
}

}  // namespace

void ReportLibraryVersions(const QString& requestFile, const QString& resultFile) {
  const QString request = ExpandPath(requestFile);
  const QString result = ExpandPathAsSpelled(resultFile);
  TStringListHolder output;
  // An empty name or anything but a regular file counts as a missing request, which leads to
  // Result=0 and no versions.
  const bool requestExists = !request.isEmpty() && IsRegularFilePath(request);
  if (requestExists) {
    TUTF8MemIniFile ini;
    ini.LoadFromFile(request);
    if (ini.FindSection(QStringLiteral("Versions"))) {
      // The heading is written as soon as the request has the section, even if all its values turn
      // out empty.
      output.Strings.append(QStringLiteral("[Versions]"));
      QStringList keys;
      ini.ReadSection(QStringLiteral("Versions"), keys);
      for (const QString& key : keys) {
        const QString value = ini.ReadString(QStringLiteral("Versions"), key, QString());
        if (value.isEmpty()) continue;
        output.Strings.append(key + u'=' + LibraryVersionLine(value));
      }
    }
  }
  // Lines are put in front in reverse order: Result first, then the [Result] heading above it,
  // both ahead of the versions gathered so far.
  output.Strings.prepend(requestExists ? QStringLiteral("Result=1") : QStringLiteral("Result=0"));
  output.Strings.prepend(QStringLiteral("[Result]"));
  if (result.isEmpty()) return;
  // An old entry under this name goes first, so a save that writes nothing does not leave an
  // earlier answer to be read.
  if (PathLeadsToEntry(result)) RemoveFileEntry(result);
  output.SaveToFile(result);
}
