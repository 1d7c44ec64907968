// The shared state of the open library windows.

#include "library/lib_forms_list.h"

namespace {

// Keeps one list in a function-local static pointer that joining fills on demand and leaving
// empties again. Broadcasts to the windows walk a copy of Windows, so a call that adds or removes
// a window does not upset the loop. Windows holds plain pointers and owns none of them, so a
// window has to leave the list before it is destroyed.
std::unique_ptr<TLibFormsList>& SharedLibFormsList() {
  static std::unique_ptr<TLibFormsList> list;
  return list;
}

}  // namespace

TLibraryWindowLink::~TLibraryWindowLink() = default;

TLibFormsList::TLibFormsList() = default;

void TLibFormsList::Add(TLibraryWindowLink* window) {
  if (window && !Windows.contains(window)) Windows.append(window);
}

void TLibFormsList::Remove(TLibraryWindowLink* window) { Windows.removeAll(window); }

void TLibFormsList::RefreshOthers(TLibraryWindowLink* except) {
  TLibraryWindowLink* first = nullptr;
  // A copy: a window's refresh must not disturb the walk.
  const QList<TLibraryWindowLink*> windows = Windows;
  for (TLibraryWindowLink* window : windows) {
    // The second test skips a window that left during an earlier call, whose pointer in the copy
    // may dangle.
    if (window == except || !Windows.contains(window)) continue;
    // With windows A, B, C and `except` A, only B reads the disk and C copies B.
    if (!first) {
      first = window;
      window->RebuildTree(true, true);
    } else {
      window->CopyTreeFrom(first);
    }
  }
}

void TLibFormsList::ApplyLock() {
  const QList<TLibraryWindowLink*> windows = Windows;
  for (TLibraryWindowLink* window : windows) {
    window->ShowLockState(Locked);
    window->RebuildTree(true, true);
  }
}

void TLibFormsList::NotifyClipboardChanged() {
  const QList<TLibraryWindowLink*> windows = Windows;
  for (TLibraryWindowLink* window : windows) window->UpdatePasteCommand();
}

TLibFormsList* LibFormsList() { return SharedLibFormsList().get(); }

TLibFormsList& JoinLibFormsList(TLibraryWindowLink* window) {
  auto& list = SharedLibFormsList();
  if (!list) list = std::make_unique<TLibFormsList>();
  list->Add(window);
  return *list;
}

void LeaveLibFormsList(TLibraryWindowLink* window) {
  auto& list = SharedLibFormsList();
  if (!list) return;
  list->Remove(window);
  // This destroys the list, so a reference from JoinLibFormsList must not be used afterwards.
  if (list->Windows.isEmpty()) list.reset();
}
