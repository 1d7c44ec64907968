/*
 * Holds the program-wide flags and the access to the controlling program's shared block. The
 * attachment test reads the block through the word reader, and the event test builds on the
 * attachment test, so without a block both word access and event switches fall back to zero or
 * off.
 */
#include "shell/program_globals.h"

#include <cstring>

#include "foundation/backup_chain.h"
#include "service_api/system_path_texts.h"

bool SilentMode = false;
bool ControllerAttached = false;
bool SessionMode = false;
bool UnattendedMode = false;
bool MainWindowReady = false;
bool LayerWindowReady = false;
bool ProgramClosing = false;
bool PortableInstall = true;
bool WinTempInstall = false;
bool IniFolderGiven = false;
TControllerLink ControllerLink;

uint32_t ControllerBlockWord(uint32_t offset) {
  // The last word that fits starts at offset 279, since 279 + 4 = 283; anything beyond reads as 0.
  if (!ControllerLink.Block || offset + 4 > kControllerBlockSize) return 0;
  uint32_t value;
  std::memcpy(&value, ControllerLink.Block + offset, sizeof value);
  return value;
}

void SetControllerBlockWord(uint32_t offset, uint32_t value) {
  if (!ControllerLink.Block || offset + 4 > kControllerBlockSize) return;
  std::memcpy(ControllerLink.Block + offset, &value, sizeof value);
}

bool IsControllerAttached() {
  if (SessionMode) return true;
  // An unmapped block reads as 0 here, so the flag alone never counts as attached.
  return ControllerAttached && ControllerBlockWord(kControllerWindowSlot) != 0;
}

bool IsRemoteEventEnabled(int32_t code) {
  if (code < 0 || code > 254 || !IsControllerAttached()) return false;
  // A session has no block: no event is switched on there.
  if (!ControllerLink.Block) return false;
  // Code 254 reads byte 28 + 254 = 282, the block's last.
  return ControllerLink.Block[kControllerEventSwitches + code] != 0;
}

QString BackupFileName(const QString& schemeFile, int32_t n) {
  return BakFileName(schemeFile, n, BackupFileExtension.GetUnicode());
}

TPathMacro PathMacroByIndex(int32_t index) {
  static constexpr TPathMacro kStoredOrder[kPathMacroCount] = {
      TPathMacro::Dll,        TPathMacro::Lib,       TPathMacro::Panel,      TPathMacro::Ini,
      TPathMacro::Models,     TPathMacro::Temp,      TPathMacro::WinTemp,    TPathMacro::ZpxInclude,
      TPathMacro::Zpx,        TPathMacro::Templates, TPathMacro::Doc,        TPathMacro::DocLang,
      TPathMacro::Scheme,     TPathMacro::CurLang,   TPathMacro::Samples,    TPathMacro::SamplesLang};
  // An index outside 0 to 15 falls back to the first entry.
  if (index < 0 || index >= kPathMacroCount) return TPathMacro::Dll;
  return kStoredOrder[index];
}
