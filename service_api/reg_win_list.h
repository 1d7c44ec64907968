#pragma once
// The main window's list of registered windows: windows that model
// libraries (and the program's own forms) list in its Windows menu and its
// window-buttons bar. The list keeps the entries in registration order; an
// entry's menu item carries the entry's index as its tag. The main window
// installs a host that builds its menu and buttons from the list.

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

struct TWinRegInfo {
  QString Caption;
  void* Handle = nullptr;  // the window (a QWidget*); null once forgotten
  void* Form = nullptr;    // the program's own form, when it is one
  QImage Icon;             // null when the entry has none
  int32_t Flags = 0;
};

class TRegWinListHost {
 public:
  virtual ~TRegWinListHost();
  // Entries came or went (indexes renumbered): the Windows menu, its
  // divider (shown while an entry exists) and the buttons bar follow.
  virtual void RegWinListChanged() {}
  virtual void RegWinCaptionChanged(int32_t index) {}
  // The last entry went; with the option to close with the last window the
  // program closes.
  virtual void LastRegWinClosed() {}
  virtual void UpdateControls() {}
  // The program is closing: a window that goes only leaves its entry
  // behind, and the models no longer open or place subsystem windows that
  // are open.
  virtual bool ProgramClosing() { return false; }
};

class TRegWinList {
 public:
  // False for a null handle or a handle that is listed already. The new
  // entry becomes the current one.
  bool Add(void* handle, const QString& caption, const QImage& icon);
  // Nothing for a handle that is not listed. While the program closes the
  // entry only forgets its window (the main window still hears that the
  // window went, so that it keeps nothing of it).
  void Remove(void* handle);
  bool SetCaption(void* handle, const QString& caption);
  // The window became the active one.
  void Activated(void* handle);
  int32_t IndexOf(const void* handle) const;
  int32_t Current() const { return current_; }
  const std::vector<TWinRegInfo>& Entries() const { return entries_; }
  void Clear();

  // The program is closing (as the main window's side answers; false
  // without one).
  bool Closing() const;

 private:
  std::vector<TWinRegInfo> entries_;
  int32_t current_ = -1;
};

TRegWinList& RegWinList();
// The main window's side (not owned), or null.
TRegWinListHost* InstallRegWinListHost(TRegWinListHost* host);
TRegWinListHost* RegWinListHost();
