#include "remote/remote_settings.h"

#include "remote/remote_values.h"

bool WriteRemoteSettings(TRemoteStream& stream, const TRemoteSettings& s) {
  return WriteHandleInt32(stream, s.CloseProtection) && WriteHandleBool(stream, s.MainWindowShown) &&
         WriteHandleBool(stream, s.SaveWithoutQuestion) && WriteHandleBool(stream, s.EnableEdit) &&
         WriteHandleBool(stream, s.EnableCalc) && WriteHandleBool(stream, s.EnableStart) &&
         WriteHandleBool(stream, s.AllowAdvancedEdit) &&
         WriteHandleBool(stream, s.ServiceMenuVisible) &&
         WriteHandleBool(stream, !s.InterfaceHidden) && WriteHandleBool(stream, !s.WindowsLocked);
}

bool ReadRemoteSettings(TRemoteStream& stream, TRemoteSettings& s) {
  bool interfaceShown = false;
  bool windowsAllowed = false;
  const bool ok =
      ReadHandleInt32(stream, s.CloseProtection) && ReadHandleBool(stream, s.MainWindowShown) &&
      ReadHandleBool(stream, s.SaveWithoutQuestion) && ReadHandleBool(stream, s.EnableEdit) &&
      ReadHandleBool(stream, s.EnableCalc) && ReadHandleBool(stream, s.EnableStart) &&
      ReadHandleBool(stream, s.AllowAdvancedEdit) && ReadHandleBool(stream, s.ServiceMenuVisible) &&
      ReadHandleBool(stream, interfaceShown) && ReadHandleBool(stream, windowsAllowed);
  if (!ok) return false;
  s.InterfaceHidden = !interfaceShown;
  s.WindowsLocked = !windowsAllowed;
  return true;
}
