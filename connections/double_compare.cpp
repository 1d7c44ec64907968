/*
 * Compares transferred values either by their bytes or through a singly linked list of watchers.
 * The list owns its nodes but not the watchers they point to.
 */
#include "connections/double_compare.h"

#include <cstring>

bool TDoubleCompare::Equal(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TLinkDoubleCompare::~TLinkDoubleCompare() { ClearWatchers(); }

bool TLinkDoubleCompare::Equal(double a, double b) {
  bool noneChanged = true;
  for (TConnWatcherLink* link = head_; link; link = link->Next)
    if (link->Watcher->CompareValues(a, b)) noneChanged = false;
  return noneChanged;
}

void TLinkDoubleCompare::PassValue(double x) {
  for (TConnWatcherLink* link = head_; link; link = link->Next) link->Watcher->MarkChanged(x);
}

void TLinkDoubleCompare::AddWatcher(TLinkWatcher* watcher) {
  if (!watcher) return;
  for (TConnWatcherLink* link = head_; link; link = link->Next)
    if (link->Watcher == watcher) return;
  head_ = new TConnWatcherLink{head_, watcher};
}

void TLinkDoubleCompare::ClearWatchers() {
  while (head_) {
    // The successor is read before its node is deleted.
    TConnWatcherLink* next = head_->Next;
    delete head_;
    head_ = next;
  }
}

int32_t TLinkDoubleCompare::WatcherCount() const {
  int32_t count = 0;
  for (TConnWatcherLink* link = head_; link; link = link->Next) ++count;
  return count;
}
