#pragma once
// The program's folders at start: the program folder, the settings folder
// ("/ini", the installation data "Install/ZpxInst.dat" with its Portable,
// WinTemp and UserDir, else "Ini/" in the program folder when it can be
// written, else the XDG configuration folder) and the folders that follow
// from them. The interface language is chosen afterwards (language.ini and
// the first-run question) and the language folders recomputed.

#include <QString>

struct TInstallData {
  bool Found = false;     // the file could be read
  bool Portable = true;
  bool WinTemp = false;
  QString UserDir;        // stored form; empty when absent
};

// Reads "Install/ZpxInst.dat" of the program folder.
TInstallData ReadInstallData(const QString& programFolder);

// The settings folder by the rules above (native, ending with "/").
QString StartSettingsFolder(const QString& programFolder, const QString& iniFolder,
                            bool iniGiven, const TInstallData& install);

// Sets the base folders, the temporary-folder choice and every derived
// folder. `programFolder` is the executable's folder.
void SetUpProgramFolders(const QString& programFolder, const QString& iniFolder, bool iniGiven);

// The folders the program writes into: temporary, settings and models.
// Nothing is made with "/savepanel". False when one could not be made.
bool MakeProgramFolders(bool savePanel);
