#pragma once
// The main window's own settings file (UserData/Bin/Lexigrid.ini): its
// position and size in the normal state, whether it is maximised, the two
// panel switches and the folder of the last file dialog.

#include <QString>

#include <cstdint>

namespace lexigrid {

class TUTF8MemIniFile;

struct TWindowSettings {
  int32_t Left = 192;
  int32_t Top = 121;
  int32_t Width = 0;
  int32_t Height = 0;
  bool Max = false;
  bool ColParams = false;
  bool Info = false;
  QString LastDir;
};

enum class TWindowShowState { Normal, Maximized, Minimized };

// The settings file of the program `programPath` in UserDataFolder.
QString WindowSettingsPath(const QString& programPath);
// Keys that are absent keep the values `settings` holds.
void ReadWindowSettings(const TUTF8MemIniFile& ini, TWindowSettings& settings);
// Geometry and "Max" only in the normal state, "Max"=1 alone when
// maximised, none of the five when minimised; always the switches and
// "LastDir".
void WriteWindowSettings(TUTF8MemIniFile& ini, const TWindowSettings& settings, TWindowShowState state);

}  // namespace lexigrid
