#pragma once
// The main window's registered windows: every top-level window that shows a
// part of the scheme (subsystem windows, library windows, plain windows) in
// the order of the "Windows" menu and the window-button bar. An entry's
// position is the tag of its menu item and button. The list is logic only;
// the main window keeps the menu items and buttons in step with it.

#include <cstdint>
#include <string>
#include <vector>

#include "scheme_files/workspace_state.h"

class TBaseIO;
class TMacroBlock;

// The kind of a library window.
inline constexpr int32_t kRegWindowLibrary = 2;

// What a registered window that is a form offers the list.
class TRegWindowForm {
 public:
  virtual ~TRegWindowForm() = default;
  // 0 plain, 1 subsystem window, 2 (kRegWindowLibrary) library window.
  virtual int32_t WindowKind() const = 0;
  virtual std::string GetConfigKey() const = 0;
  // The window's own data in scheme files; true when all was written/read.
  virtual bool SaveConfigData(TBaseIO* stream) { return true; }
  virtual bool LoadConfigData(TBaseIO* stream) { return true; }
  // A library window's settings written after its key in the scheme text.
  virtual std::string GetConfigSettings() const { return std::string(); }
  // The registered window with `handle` became the active one.
  virtual void ActiveWindowChanged(uintptr_t handle) {}
};

struct TWinRegEntry {
  std::string Caption;
  TMacroBlock* Subsystem = nullptr;
  uintptr_t Handle = 0;  // key of the entry; unique in the list
  int32_t IconKind = 0;
  TRegWindowForm* Form = nullptr;
  int32_t Kind = 0;         // the kind of a window that is no such form
  bool FromModels = false;  // listed by a model library (zpxRegisterWindow)

  int32_t WindowKind() const { return Form ? Form->WindowKind() : Kind; }
};

// The key stored for the entry when window lists are saved and matched: its
// window's configuration key, else its subsystem's full name, else the
// stored name (the caption).
std::string RegisteredWindowKey(const TWinRegEntry& entry);

class TWinRegList {
 public:
  // False when the handle is registered already. The new entry is the
  // current one.
  bool Register(const TWinRegEntry& info);
  // The index the entry had, -1 when unknown. Removing the last entry
  // leaves no current window.
  int32_t Unregister(uintptr_t handle);
  // The current window becomes the entry of `handle`; false when unknown.
  bool Activated(uintptr_t handle);

  int32_t Find(uintptr_t handle) const;
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  const TWinRegEntry& At(int32_t index) const { return entries_[index]; }
  TWinRegEntry& At(int32_t index) { return entries_[index]; }
  const std::vector<TWinRegEntry>& Entries() const { return entries_; }
  void Clear();

  int32_t CurrentWindowIndex() const { return current_; }
  // The window "next window" goes to: the one after the current, the first
  // after the last; -1 with no window.
  int32_t NextWindowIndex() const;
  int32_t CountSchemeWindows() const;
  // Position of entry `index` among the subsystem windows, -1 when out of
  // range or not one.
  int32_t SchemeWindowOrdinal(int32_t index) const;
  // The subsystem shown by the registered scheme window with the handle;
  // null for an unknown handle and for windows of other kinds.
  TMacroBlock* FindRegisteredWindowSystem(uintptr_t handle) const;

  // The records scheme files read and reorder (each with its own data).
  std::vector<TRegisteredWindow>& Records();
  // Takes the records' order (and the data a load put in) back into the
  // entries; false when a window refused its data.
  bool ApplyRecords();

 private:
  std::vector<TWinRegEntry> entries_;
  std::vector<TRegisteredWindow> records_;
  std::vector<std::string> recordData_;  // the data as the records were built
  int32_t current_ = -1;
};

// The items of the "Windows" menu that start a new column: the running sum
// of item heights restarts with the item that did not fit. Positions are
// 0-based; empty when the heights are unknown.
std::vector<int32_t> WindowsMenuBreaks(int32_t itemCount, int32_t itemHeight,
                                       int32_t screenHeight);
