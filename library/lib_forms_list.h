#pragma once
// What the open library windows share: the image list of their folder
// trees, the list of windows (in the order they opened) and the lock of
// library changes. It exists while at least one library window is open, so
// a window opened when none is open starts locked.

#include <QList>

#include <memory>

#include "library/lib_image_list.h"

// A library window as the shared list drives it.
class TLibraryWindowLink {
 public:
  virtual ~TLibraryWindowLink();
  // Reads the folder tree from disk again (and shows the folder again).
  virtual void RebuildTree(bool navigate, bool keepSelection) = 0;
  // Takes the tree of another window (which has just read it from disk).
  virtual void CopyTreeFrom(TLibraryWindowLink* other) = 0;
  virtual void ShowLockState(bool locked) = 0;
  virtual void UpdatePasteCommand() = 0;
};

class TLibFormsList {
 public:
  TLibFormsList();
  TLibImageList TreeImages{16, 16};
  QList<TLibraryWindowLink*> Windows;
  bool Locked = true;

  void Add(TLibraryWindowLink* window);
  void Remove(TLibraryWindowLink* window);
  // Brings every window but `except` up to date with the disk: the first
  // rebuilds its tree, the others copy it.
  void RefreshOthers(TLibraryWindowLink* except);
  // After Locked changed: every window shows the lock and rebuilds.
  void ApplyLock();
  void NotifyClipboardChanged();
};

// The shared list, or null while no library window is open.
TLibFormsList* LibFormsList();
// A window that opens: makes the list when there is none and adds it.
TLibFormsList& JoinLibFormsList(TLibraryWindowLink* window);
// A window that closes: removes it and frees the list after the last one.
void LeaveLibFormsList(TLibraryWindowLink* window);
