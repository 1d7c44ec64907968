// The list of registered windows.

#include "service_api/reg_win_list.h"

#include "foundation/installed_slot.h"

namespace {

// The list works without a host; changes are then simply not announced.
TInstalledSlot<TRegWinListHost*> gRegWinListHost;

}  // namespace

TRegWinListHost::~TRegWinListHost() = default;

bool TRegWinList::Add(void* handle, const QString& caption, const QImage& icon) {
  if (!handle || IndexOf(handle) >= 0) return false;
  TWinRegInfo entry;
  entry.Caption = caption;
  entry.Handle = handle;
  entry.Icon = icon;
  entries_.push_back(entry);
  // The entry was just appended, so its index is the last one.
  current_ = static_cast<int32_t>(entries_.size()) - 1;
  if (gRegWinListHost) {
    gRegWinListHost->RegWinListChanged();
    gRegWinListHost->UpdateControls();
  }
  return true;
}

void TRegWinList::Remove(void* handle) {
  const int32_t index = IndexOf(handle);
  if (index < 0) return;
  // While closing, the entry stays in place and the other indexes remain valid. With its handle
  // null it is no longer found, so a second Remove does nothing.
  if (Closing()) {
    entries_[static_cast<size_t>(index)].Handle = nullptr;
    entries_[static_cast<size_t>(index)].Form = nullptr;
    // No null test is needed, because Closing() is true only with a host installed.
    gRegWinListHost->RegWinListChanged();
    return;
  }
  entries_.erase(entries_.begin() + index);
  // `current_` must keep naming the same window: removing entry 1 while 3 is current makes it 2.
  // If the current entry itself goes, none is current.
  if (current_ == index)
    current_ = -1;
  else if (current_ > index)
    --current_;
  if (!gRegWinListHost) return;
  // Called after the erase, so that the host reads the shortened list.
  gRegWinListHost->RegWinListChanged();
  if (entries_.empty()) gRegWinListHost->LastRegWinClosed();
  gRegWinListHost->UpdateControls();
}

bool TRegWinList::SetCaption(void* handle, const QString& caption) {
  const int32_t index = IndexOf(handle);
  if (index < 0) return false;
  entries_[static_cast<size_t>(index)].Caption = caption;
  if (gRegWinListHost) gRegWinListHost->RegWinCaptionChanged(index);
  return true;
}

void TRegWinList::Activated(void* handle) {
  const int32_t index = IndexOf(handle);
  // An unlisted window leaves the current entry as it is.
  if (index < 0 || index == current_) return;
  current_ = index;
  if (gRegWinListHost) gRegWinListHost->UpdateControls();
}

int32_t TRegWinList::IndexOf(const void* handle) const {
  // Entries forgotten during closing hold a null handle, which a search for null would otherwise
  // match.
  if (!handle) return -1;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Handle == handle) return static_cast<int32_t>(i);
  return -1;
}

void TRegWinList::Clear() {
  // The host is not told about this change.
  entries_.clear();
  current_ = -1;
}

bool TRegWinList::Closing() const {
  return gRegWinListHost && gRegWinListHost->ProgramClosing();
}

TRegWinList& RegWinList() {
  static TRegWinList list;
  return list;
}

TRegWinListHost* InstallRegWinListHost(TRegWinListHost* host) {
  return gRegWinListHost.Install(host);
}
TRegWinListHost* RegWinListHost() { return gRegWinListHost; }
