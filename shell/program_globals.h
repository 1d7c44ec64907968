#pragma once
// Program-wide run flags, the link to a controlling program and the small
// functions that live beside them.

#include <QString>

#include <cstdint>

#include "foundation/path_macros.h"

class TSharedMemoryHandle;

extern bool SilentMode;          // no message boxes at all
extern bool ControllerAttached;  // a controlling program or a session drives the program
extern bool SessionMode;         // a file-based session ("/session")
extern bool UnattendedMode;
extern bool MainWindowReady;
extern bool LayerWindowReady;
extern bool ProgramClosing;
// Installation data (Portable, WinTemp) and "/ini".
extern bool PortableInstall;
extern bool WinTempInstall;
extern bool IniFolderGiven;

// The controlling program's shared block: its size, the main program's
// window slot (second 32-bit word), the controlling program's window slot
// (third 32-bit word) and the first byte of the event switches (one byte
// per event code 0 to 254).
inline constexpr uint32_t kControllerBlockSize = 283;
inline constexpr uint32_t kControllerMainWindowSlot = 4;
inline constexpr uint32_t kControllerWindowSlot = 8;
inline constexpr uint32_t kControllerEventSwitches = 28;

struct TControllerLink {
  TSharedMemoryHandle* Mapping = nullptr;
  uint8_t* Block = nullptr;  // the mapped view of kControllerBlockSize bytes
  QString MapName;           // the block's name, as the command line gave it
  // The controlling program ended without releasing its block: the name it
  // made is removed on release, since no one else is left to remove it.
  bool ControllerGone = false;
};
extern TControllerLink ControllerLink;

uint32_t ControllerBlockWord(uint32_t offset);
void SetControllerBlockWord(uint32_t offset, uint32_t value);

// True in session mode; otherwise while attached with the controlling
// program's window slot set.
bool IsControllerAttached();
// Attached, 0 <= code <= 254 and the event's switch byte set.
bool IsRemoteEventEnabled(int32_t code);

// Scheme backups: n < 0 the file itself, 0 the extension "." + the backup
// extension, n >= 1 the same followed by n as two or more digits.
QString BackupFileName(const QString& schemeFile, int32_t n);

// The path macros by their stored index 0 to 15 ("$DLL$\" ... "$SAMPLESLANG$\").
TPathMacro PathMacroByIndex(int32_t index);

