#pragma once
// The user's workspace as scheme files carry it: the layer editor window,
// the main window's registered windows in their order, and the named
// window configurations. The main window owns the windows; it gives the
// scheme files their view of them through TWorkspaceHost.

#include <cstdint>
#include <string>
#include <vector>

class TBaseIO;

// One remembered window of a configuration.
struct TWindowConfigEntry {
  int32_t Kind = -1;  // 0 a block's window, 1 a scheme window, 2 the layer window
  std::string Name;   // full name of the block or subsystem
  int32_t Id = 0;
  std::string Data;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  bool Maximized = false;
  int32_t ScrollX = 0, ScrollY = 0;
  double Zoom = 1.0;
  bool Open = false;
};

struct TWindowConfig {
  std::string Name;
  uint32_t TransId = 0;
  std::vector<TWindowConfigEntry> Entries;
};

class TWindowConfigList {
 public:
  std::vector<TWindowConfig> Items;
  uint32_t TranslIdCounter = 0;

  TWindowConfig* Find(const std::string& name);
  TWindowConfig& FindOrAdd(const std::string& name);
  void SortByName();
};

struct TLayerWindowState {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false;
};

// A registered window of the main window.
struct TRegisteredWindow {
  int32_t Kind = 0;   // 1 a scheme window, 2 a library window, 0 another
  std::string Key;    // subsystem's full name for scheme windows
  bool Open = false;  // the window exists (else only the entry does)
  // A library window's own settings (the rest of its "window lib" line)
  // and binary data.
  std::string Settings;
  std::string BinaryData;
  // Which live window the record stands for (0: none), so that the owner
  // can follow a reordering of the records.
  uintptr_t Handle = 0;
};

// What the main window lets the scheme files see and change.
class TWorkspaceHost {
 public:
  virtual ~TWorkspaceHost();
  virtual TLayerWindowState LayerWindow() = 0;
  // Places the layer window as the file says (and remembers the bounds);
  // `placed` tells which fields the file gave.
  virtual void ApplyLayerWindow(const TLayerWindowState& state) = 0;
  virtual std::vector<TRegisteredWindow>& RegisteredWindows() = 0;
  // A new library window registered at the end with the settings given;
  // false when none could be made.
  virtual bool CreateLibraryWindow(const std::string& key, const std::string& settings) = 0;
  // Gives every registered window its position number.
  virtual void NumberRegisteredWindows() {}
  virtual TWindowConfigList& WindowConfigs() = 0;
  // The scheme still has the block (or subsystem) of that full name.
  virtual bool SchemeHasObject(const std::string& fullName, bool subsystem) = 0;
};

TWorkspaceHost* InstallWorkspaceHost(TWorkspaceHost* host);
TWorkspaceHost* WorkspaceHost();  // null when none is installed
