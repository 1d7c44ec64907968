/*
 * Keeps the main window's options and fills them in layers: SetDefaults gives the base values,
 * then Load reads the settings file and, over it, an optional file of the same name with the
 * extension ".mod". Both kinds of ini object go through one template, so they share the same keys
 * and rules. Load doesn't set the defaults itself; a key absent from both files leaves the field
 * as it was before the call.
 */
#include "shell/program_options.h"

#include <QFileInfo>

#include "foundation/app_ini_file.h"
#include "foundation/utf8_ini_file.h"
#include "shell/setting_ranges.h"
#include "platform/native_file_names.h"

TProgramOptions ProgramOptions;

void TProgramOptions::SetDefaults() {
  RunInterface = true;
  EnableEdit = true;
  EnableCalc = true;
  EnableStart = true;
  ForceCalc = false;
  AllowStructuresAndBatch = true;
  ServiceMenuVisible = true;
  EnableLayerEdit = true;
  EnableBlockCreateInCalc = false;
  // The reader below has no key for SilentSave, SavesByController or LoadsByController, so loading
  // leaves them alone.
  SilentSave = false;
  SavesByController = false;
  LoadsByController = false;
  BringToFrontMode = 0;
  WindowCheckTimer = 0;
  SilentMessages = false;
  NoSchemeWindows = false;
  EnableDebugSettings = false;
  EnableIntModSettings = true;
  ExamplesListEdit = false;
  ShowExtIds = false;
  NewDrag = false;
  ConnLineDrag = true;
  AllowFixConfigFlag = true;
  NewLeft = NewTop = NewWidth = NewHeight = -1;
  AllowClasses = true;
  AllowClassFilters = true;
  CloseWithLastWindow = true;
  AllowStdLibObjectsEditing = false;
  DisableBranchConnections = false;
  DisableBusCreation = false;
  MouseWheelZoomPercent = 15;
  OpenSysWinOnExtInOutCreation = true;
}

namespace {

// The option keys, read from either kind of ini object.
template <typename TIni>
void ReadProgramOptionKeys(TProgramOptions& o, TIni& ini, QStringList* outOfRange) {
  const QString s = QStringLiteral("MainWindow");
  // The field's current value is the default for its own key, which is what lets a second file
  // change just the keys it names.
  auto flag = [&](const char* key, bool& field) {
    field = ini.ReadBool(s, QLatin1String(key), field);
  };
  auto number = [&](const char* key, int32_t& field) {
    TakeBoundedSetting(s, QLatin1String(key), ini.ReadInteger(s, QLatin1String(key), field),
                       field, outOfRange);
  };
  // The key has the opposite sense of the field, so both the default and the result are negated:
  // HideRunInterface=1 gives RunInterface false.
  o.RunInterface = !ini.ReadBool(s, QStringLiteral("HideRunInterface"), !o.RunInterface);
  flag("EnableEdit", o.EnableEdit);
  flag("EnableCalc", o.EnableCalc);
  // Starting needs calculation: with EnableCalc off, the EnableStart key isn't even read. The
  // false stays as the default for the next layer, so an override that turns EnableCalc on again
  // has to name EnableStart too.
  if (o.EnableCalc)
    flag("EnableStart", o.EnableStart);
  else
    o.EnableStart = false;
  flag("ForceCalc", o.ForceCalc);
  flag("ServiceMenuVisible", o.ServiceMenuVisible);
  flag("EnableLayerEdit", o.EnableLayerEdit);
  flag("EnableBlockCreateInCalc", o.EnableBlockCreateInCalc);
  number("BringToFrontMode", o.BringToFrontMode);
  number("WindowCheckTimer", o.WindowCheckTimer);
  flag("EnableDebugSettings", o.EnableDebugSettings);
  flag("EnableIntModSettings", o.EnableIntModSettings);
  flag("ExamplesListEdit", o.ExamplesListEdit);
  flag("ShowExtIds", o.ShowExtIds);
  flag("NewDrag", o.NewDrag);
  flag("ConnLineDrag", o.ConnLineDrag);
  flag("AllowFixConfigFlag", o.AllowFixConfigFlag);
  number("NewLeft", o.NewLeft);
  number("NewTop", o.NewTop);
  number("NewWidth", o.NewWidth);
  number("NewHeight", o.NewHeight);
  flag("AllowClasses", o.AllowClasses);
  flag("AllowClassFilters", o.AllowClassFilters);
  flag("CloseWithLastWindow", o.CloseWithLastWindow);
  flag("AllowStdLibObjectsEditing", o.AllowStdLibObjectsEditing);
  flag("DisableBranchConnections", o.DisableBranchConnections);
  flag("DisableBusCreation", o.DisableBusCreation);
  number("MouseWheelZoomPercent", o.MouseWheelZoomPercent);
  flag("OpenSysWinOnExtInOutCreation", o.OpenSysWinOnExtInOutCreation);
}

}  // namespace

void TProgramOptions::ReadFrom(TAppIniFile& ini, QStringList* outOfRange) {
  ReadProgramOptionKeys(*this, ini, outOfRange);
}

void TProgramOptions::ReadFrom(const TUTF8MemIniFile& ini, QStringList* outOfRange) {
  ReadProgramOptionKeys(*this, ini, outOfRange);
}

QString OptionsOverridePath(const QString& settingsFile) {
  if (settingsFile.isEmpty()) return QString();
  const QFileInfo info(settingsFile);
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // A dot in first place is not taken as the start of an extension: "zpx.ini" gives "zpx.mod",
  // while ".ini" gives ".ini.mod".
  const QString stem = dot > 0 ? name.left(dot) : name;
  return info.path() + QLatin1Char('/') + stem + QStringLiteral(".mod");
}

void TProgramOptions::Load(TAppIniFile& ini, QStringList* outOfRange) {
  ReadFrom(ini, outOfRange);
  // An ini that isn't open yields an empty path, which ends the load after the first layer.
  const QString overridePath = OptionsOverridePath(ini.IsOpen() ? ini.FileName() : QString());
  if (overridePath.isEmpty() || !IsRegularFilePath(overridePath)) return;
  TUTF8MemIniFile override;
  if (!override.LoadFromFile(overridePath)) return;
  QStringList refused;
  // Refused keys are gathered apart so that each can carry the override's file name, as in
  // "zpx.mod: " before the key. Without a caller's list nothing is gathered, and the loop below
  // never touches the null pointer.
  ReadFrom(override, outOfRange ? &refused : nullptr);
  for (const QString& key : refused)
    outOfRange->append(QFileInfo(overridePath).fileName() + QStringLiteral(": ") + key);
}
