#include "shell/program_start_state.h"

#include <QDir>

#include "foundation/app_ini_file.h"
#include "foundation/debug_log.h"
#include "foundation/help_topics.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/language_choice.h"
#include "interface_texts/language_file_checks.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/setting_ranges.h"
#include "shell/settings_path_check.h"
#include "shell/shell_folders.h"
#include "shell/start_parameters.h"
#include "shell/start_phase_times.h"
#include "platform/file_system.h"

namespace {

// Where nobody is asked: the stored language is taken as it stands.
class TNobodyToAsk : public TLanguageChooser {
 public:
  bool Choose(std::string&) override { return false; }
};

}  // namespace

bool SetUpProgramState(const QString& programFolder, TLanguageChooser* chooser) {
  SetUpProgramFolders(programFolder, CommandLineEffects.IniFolder,
                      CommandLineEffects.IniFolderGiven);
  // A settings folder without "Zpx.ini" takes the program's default
  // settings (the block library and panel among them) before anything
  // reads it, without asking.
  // One made before the defaults were there gets the folders it lacks.
  if (!StartParameters.SavePanel) {
    FillSettingsFromDefaults(false, false);
    CompleteSettingsFromDefaults();
  }
  const QString settingsFile = SettingsFolderPath.GetUnicode() + QStringLiteral("Zpx.ini");
  ReportUnusableSettingsPath(SettingsFolderPath.GetUnicode(), settingsFile);
  const bool damaged = OpenProgramSettingsFile(AppIni, settingsFile);
  MarkStartPhase("settings file opened");
  // The first start stores the language choice in the settings folder.
  if (!StartParameters.SavePanel) MakeFolderPath(SettingsFolderPath.GetUnicode());
  // A run that asks nobody still speaks the language stored at the first
  // start, with that language's folders and files.
  TNobodyToAsk nobody;
  StartUpInterfaceLanguage(chooser ? *chooser : nobody);
  MarkStartPhase("interface language");
  ReportLanguageFileProblems();
  MarkStartPhase("language files checked");
  UpdateProgramFolders();

  // What the command line set counts as the default of its keys.
  ProgramSettings.LogLevel = LogLevel.load();
  ProgramSettings.LogClear = LogClearAtStart ? 1 : 0;
  QStringList outOfRange;
  ReadProgramSettings(AppIni, ProgramSettings, &outOfRange);
  ProgramOptions.Load(AppIni, &outOfRange);
  ApplyProgramSettings(ProgramSettings, ProgramOptions);
  ReportSettingsOutOfRange(settingsFile, outOfRange);

  MakeProgramFolders(StartParameters.SavePanel);
  // Whether the help file is there, with or without a main window.
  FindMainHelpFile();
  AppIni.Close(!StartParameters.SavePanel);
  return damaged;
}
