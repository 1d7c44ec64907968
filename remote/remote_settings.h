#pragma once
// The settings a controlling program moves as one (commands 58 and 59), in
// the order they travel: int32 CloseProtection, then nine bools: main
// window shown, save without question, editing allowed, calculation
// allowed, start allowed, advanced editing allowed, service menu visible,
// interface shown (the inverse of InterfaceHidden) and windows allowed
// (the inverse of WindowsLocked).

#include <cstdint>

class TRemoteStream;

struct TRemoteSettings {
  int32_t CloseProtection = 0;
  bool MainWindowShown = true;
  bool SaveWithoutQuestion = false;
  bool EnableEdit = true;
  bool EnableCalc = true;
  bool EnableStart = true;
  bool AllowAdvancedEdit = true;
  bool ServiceMenuVisible = true;
  bool InterfaceHidden = false;
  bool WindowsLocked = false;

  bool operator==(const TRemoteSettings&) const = default;
};

// Each value is moved only while the ones before it were.
bool WriteRemoteSettings(TRemoteStream& stream, const TRemoteSettings& settings);
bool ReadRemoteSettings(TRemoteStream& stream, TRemoteSettings& settings);
