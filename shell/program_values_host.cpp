#include "shell/program_values_host.h"

#include "execution/block_mode_calls.h"
#include "execution/calc_run_state.h"
#include "foundation/font_replacement.h"
#include "foundation/shell_services.h"
#include "scheme/global_scheme_params.h"
#include "shell/program_settings.h"

int32_t FontQualityCodeOfSetting(int32_t setting) {
  constexpr int32_t kCodes[] = {6, 7, 1, 2, 3, 4};
  if (setting == 0) return 0;
  return setting >= 1 && setting <= 6 ? kCodes[setting - 1] : 5;
}

int32_t TProgramSettingsValueHost::SystemInt(int32_t kind) {
  const TProgramSettings& s = ProgramSettings;
  switch (kind) {
    case 4: return CalcRun().CycleParity.load();
    case 5: return s.DefPort;
    case 8: return CalcRun().UserStop.load() ? 1 : 0;
    case 10: return s.BackupsOn ? s.BackupCount : 0;
    case 12: return HelpTopicAvailable != 0 ? 1 : 0;
    case 15: return SchemeGlobalParams().Count();
    // The window fonts' replacement, the hints' and the hints' size.
    case 18: return WindowFontReplacement.Allowed ? 1 : 0;
    case 19: return HintFontReplacement.Allowed ? 1 : 0;
    case 20: return HintFontReplacement.SizePercent;
    case 22: return s.EnableSymbolFontCorrection ? 1 : 0;
    case 23: return s.GlobalFontQuality == 3 ? 1 : 0;
    case 24: return s.LegacySchemesCodePage;
    case 25: return FontQualityCodeOfSetting(s.GlobalFontQuality);
    // No model is being set up from loaded data here (21); whether a user
    // is there (7) and whether the main window has started (16) are the
    // window's.
    default: return 0;
  }
}

void TProgramSettingsValueHost::SetSystemInt(int32_t kind, int32_t value) {
  if (kind == 2) RaiseLeaveEditAnswer(value);
}

std::string TProgramSettingsValueHost::SchemeFolder() { return SchemeFilePath.Folder.GetUtf8(); }

TProgramSettingsValueHost& ProgramSettingsValueHost() {
  static TProgramSettingsValueHost host;
  return host;
}
