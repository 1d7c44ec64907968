#pragma once
// The program's folders.
//
// The program folder is the folder of the executable; the settings folder
// (the folder of "Zpx.ini") is the one named by `/ini`, else "Ini/" in the
// program folder when that can be written, else `$XDG_CONFIG_HOME/ZPX/`
// (default `~/.config/ZPX/`). The remaining folders follow from these two
// and from the interface language. Every folder is a native path ending with
// "/"; `SettingsFolderPath` and `ProgramFolderPath` live with the other
// shell settings, the rest here.

#include <QString>

#include <string>

#include "foundation/dual_string.h"

struct TProgramFolders {
  TDualString ModelLibraries;     // "$DLL$\"          program folder + "Dll/"
  TDualString BlockLibrary;       // "$LIB$\"          settings (language) folder + "Library/"
  TDualString BlockPanel;         // "$PANEL$\"        settings (language) folder + "Panel/"
  TDualString Models;             // "$MODELS$\"       settings folder + "Models/"
  TDualString Temp;               // "$TEMP$\"         settings folder + "Temp/", or UserTempFolder()
  TDualString Include;            // "$ZPXINCLUDE$\"   program folder + "Include/"
  TDualString Templates;          // "$TEMPLATES$\"    settings (language) folder + "Template/"
  TDualString Doc;                // "$DOC$\"          program folder + "Doc/"
  TDualString DocLanguage;        // "$DOCLANG$\"      Doc + language + "/", or Doc + "Default/"
  TDualString Samples;            // "$SAMPLES$\"      settings (language) folder + "Samples/"
  TDualString SamplesLanguage;    // "$SAMPLESLANG$\"  Samples + language + "/", or + "Default/"
  TDualString InterfaceLanguage;  // "$CURLANG$\"      program folder + "Interface/Language/<lang>/"
};
extern TProgramFolders ProgramFolders;

// The folder of the running executable, with a trailing "/".
QString ProgramFolderFromExecutable();
// The settings folder by the rules above; `iniFolder` is the `/ini` argument
// (empty when not given). The XDG folder is only named, not created.
QString ChooseSettingsFolder(const QString& programFolder, const QString& iniFolder);
// Sets ProgramFolderPath and SettingsFolderPath (a trailing "/" added).
void SetBaseFolders(const QString& programFolder, const QString& settingsFolder);
// Recomputes ProgramFolders from the base folders, the current interface
// language and UseSystemTempFolder; the shell calls it at start-up and after
// a language change. Nothing is created.
void UpdateProgramFolders();

// Path of `name` in the language's folder of the settings folder
// ("Interface/Language/<language>/"); with `fallBack`, when that file does
// not exist, the path in the settings folder itself. An empty language gives
// the settings folder's file.
QString LanguageFilePath(const char16_t* name, const std::string& language, bool fallBack);
QString CurrentLanguageFilePath(const QString& name);
QString LanguageFolderPath(const QString& folder, const std::string& language, bool fallBack);
QString CurrentLanguageFolderPath(const QString& folder, bool trailingDelimiter, bool fallBack);

// The system's temporary folder (SystemTempFolderName) + "/ZPX-<user>/";
// empty when the system gives no folder.
QString UserTempFolder();
// Makes sure `folder` exists as a directory owned by this user, creating it
// (and only its last level) with owner-only access when missing and taking
// the access of others away when it has any. False when
// the name is taken by anything else (another user's folder, a symbolic link
// or a file), so a shared temporary area cannot hand us a foreign folder.
bool EnsurePrivateFolder(const QString& folder);

// Fills a settings folder without "Zpx.ini" (or any, with `force`) from the
// program folder's "DefSettings", asking first when `ask`.
void FillSettingsFromDefaults(bool ask, bool force);
// Completes a settings folder that has "Zpx.ini" but lacks folders of the
// defaults (the block library and panel of a folder made before the program
// had its defaults) by copying each missing folder whole.
void CompleteSettingsFromDefaults();

// The module installer and updater ("zpxget", then "zpxget64") and the
// uninstaller ("zpxremove", then "zpxremove64") in the program folder; empty
// when absent.
QString FindUpdaterProgram();
QString FindUninstallerProgram();
