#pragma once
// The commands of a controlling program, dispatched by their code (the
// message's WParam, 10 to 89). A command reads its arguments from the
// argument stream in order, each read only while the ones before it
// succeeded; a command with a reply then posts the reply-ready message and
// writes its reply to the reply stream, each value only while the ones
// before it were written. A failed read or write is a link error (the host
// reports it and the program ends); the command skips its remaining reads
// and writes. A code without a command shows "BadRemoteCallParam" and
// writes nothing.

#include <QString>

#include <cstdint>
#include <functional>

class TProgramViewportSet;
class TRemoteCommandHost;
class TRemoteLink;

class TRemoteCommands {
 public:
  TRemoteCommands(TRemoteLink& link, TRemoteCommandHost& host);

  // Runs command `code`; false when the code has no command.
  bool Execute(int32_t code, int32_t lParam);
  // The code has a command here.
  static bool Exists(int32_t code);

  // The tick count temporary file names take (32-bit milliseconds) and
  // their folder; tests set both.
  std::function<uint32_t()> Ticks;
  QString TempFolder;
  // The view ports the commands use (null: the program's).
  TProgramViewportSet* Viewports = nullptr;

  class TCall;

 private:
  using TCommand = void (TRemoteCommands::*)(TCall& call, int32_t code, int32_t lParam);
  static TCommand CommandOf(int32_t code);

  // Scheme and run (remote_commands.cpp).
  void Run(TCall& call, int32_t code, int32_t lParam);
  void Modes(TCall& call, int32_t code, int32_t lParam);
  void QueryMode(TCall& call, int32_t code, int32_t lParam);
  void SetModifiedFlag(TCall& call, int32_t code, int32_t lParam);
  void QueryModified(TCall& call, int32_t code, int32_t lParam);
  void QuitOrClose(TCall& call, int32_t code, int32_t lParam);
  void Switch(TCall& call, int32_t code, int32_t lParam);
  void CloseProtection(TCall& call, int32_t code, int32_t lParam);
  void ProgressInterval(TCall& call, int32_t code, int32_t lParam);
  void SetSettings(TCall& call, int32_t code, int32_t lParam);
  void GetSettings(TCall& call, int32_t code, int32_t lParam);
  void ControllerName(TCall& call, int32_t code, int32_t lParam);
  void ControllerString(TCall& call, int32_t code, int32_t lParam);
  void Release(TCall& call, int32_t code, int32_t lParam);
  void Windows(TCall& call, int32_t code, int32_t lParam);
  void QueryModal(TCall& call, int32_t code, int32_t lParam);
  void ShowBlock(TCall& call, int32_t code, int32_t lParam);
  void SetVar(TCall& call, int32_t code, int32_t lParam);
  void GetVar(TCall& call, int32_t code, int32_t lParam);
  void BlockId(TCall& call, int32_t code, int32_t lParam);
  void BlockById(TCall& call, int32_t code, int32_t lParam);
  void RemoteMessage(TCall& call, int32_t code, int32_t lParam);
  void ListBlocks(TCall& call, int32_t code, int32_t lParam);
  void BlockPlace(TCall& call, int32_t code, int32_t lParam);
  void OperationSet(TCall& call, int32_t code, int32_t lParam);
  void DelayedRefresh(TCall& call, int32_t code, int32_t lParam);
  void CloseWindow(TCall& call, int32_t code, int32_t lParam);
  void ClosePopups(TCall& call, int32_t code, int32_t lParam);
  void MenuFunction(TCall& call, int32_t code, int32_t lParam);
  // remote_menu_items.cpp.
  void MenuItems(TCall& call, int32_t code, int32_t lParam);
  void ToolModule(TCall& call, int32_t code, int32_t lParam);
  void DebugLevel(TCall& call, int32_t code, int32_t lParam);
  void DebugFile(TCall& call, int32_t code, int32_t lParam);

  // Moving whole schemes (scheme_transfer_commands.cpp).
  void LoadFile(TCall& call, int32_t code, int32_t lParam);
  void SaveFile(TCall& call, int32_t code, int32_t lParam);
  void LoadSection(TCall& call, int32_t code, int32_t lParam);
  void SchemeText(TCall& call, int32_t code, int32_t lParam);
  void SaveSpecial(TCall& call, int32_t code, int32_t lParam);
  void LoadSpecial(TCall& call, int32_t code, int32_t lParam);
  void ReleaseSection(TCall& call, int32_t code, int32_t lParam);

  // View ports (viewport_commands.cpp).
  TProgramViewportSet& Ports();
  void SetupPort(TCall& call, int32_t code, int32_t lParam);
  void DeletePort(TCall& call, int32_t code, int32_t lParam);
  void PortScrollZoom(TCall& call, int32_t code, int32_t lParam);
  void UpdatePort(TCall& call, int32_t code, int32_t lParam);
  void PortSubsystemSize(TCall& call, int32_t code, int32_t lParam);
  void PortRect(TCall& call, int32_t code, int32_t lParam);
  void PortMouse(TCall& call, int32_t code, int32_t lParam);
  void PortView(TCall& call, int32_t code, int32_t lParam);
  void PortBlockAt(TCall& call, int32_t code, int32_t lParam);
  void PortMouseReaction(TCall& call, int32_t code, int32_t lParam);
  void PortHint(TCall& call, int32_t code, int32_t lParam);
  void PortSubsystem(TCall& call, int32_t code, int32_t lParam);
  void PortShowArea(TCall& call, int32_t code, int32_t lParam);
  void PortFitZoom(TCall& call, int32_t code, int32_t lParam);
  void PortKey(TCall& call, int32_t code, int32_t lParam);

  TRemoteLink& link_;
  TRemoteCommandHost& host_;
};
