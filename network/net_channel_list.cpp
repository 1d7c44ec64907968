/*
 * Maps channel names to numbers and back. Items is indexed by number, ByName gives the number for
 * a name, and Free holds released numbers below the end; the methods change the three together.
 * Add and Release hand numbers out and take them back, while SetAt writes an item under a number
 * chosen by the caller. The lock here covers only the shared mode texts, so callers must serialize
 * access to a list themselves.
 */
#include "network/net_channel_list.h"

#include <mutex>

namespace {

struct TNetChannelModeTexts {
  std::mutex Lock;
  std::string SendReceive = "прием/передача";
  std::string SendOnly = "только передача";
};

// Allocated once and not deleted, so the texts stay usable even while static objects are being
// destroyed.
TNetChannelModeTexts& NetChannelModeTexts() {
  static auto* texts = new TNetChannelModeTexts;
  return *texts;
}

}  // namespace

void SetNetChannelModeTexts(const std::string& sendReceive, const std::string& sendOnly) {
  TNetChannelModeTexts& t = NetChannelModeTexts();
  std::lock_guard<std::mutex> hold(t.Lock);
  t.SendReceive = sendReceive;
  t.SendOnly = sendOnly;
}

int32_t TNetChannelList::Add(const std::string& name, bool* added) {
  if (added) *added = false;
  if (name.empty()) return -1;
  const int32_t known = IndexOf(name);
  if (known >= 0) return known;
  int32_t number = -1;
  if (!Free.empty()) {
    number = *Free.begin();
    Free.erase(Free.begin());
    Items[size_t(number)] = TNetChannelListItem{name, 0, -1};
  } else {
    // Count() of 65535 still allows one more item, number 65535; at 65536 items the table is full.
    if (Count() > kNetChannelNumberLimit) return -1;
    Items.push_back(TNetChannelListItem{name, 0, -1});
    number = Count() - 1;
  }
  ByName[name] = number;
  if (added) *added = true;
  return number;
}

void TNetChannelList::Release(int32_t number) {
  // A gap filler has no name, so releasing the same number twice does nothing the second time.
  if (!Holds(number) || Items[size_t(number)].Name.empty()) return;
  Unname(number);
  Items[size_t(number)] = TNetChannelListItem{};
  // A released number at the end shortens the table instead.
  if (number == Count() - 1) {
    Items.pop_back();
    // With items 0 to 3 and numbers 1 and 2 already released, releasing 3 shrinks the table to
    // item 0. Gap fillers made by SetAt are not in Free and stop the loop.
    while (!Items.empty() && Items.back().Name.empty() && Free.count(Count() - 1)) {
      Free.erase(Count() - 1);
      Items.pop_back();
    }
  } else {
    Free.insert(number);
  }
}

void TNetChannelList::Unname(int32_t number) {
  auto it = ByName.find(Items[size_t(number)].Name);
  // When two items share a name, the lookup entry may belong to the other one and must then stay.
  if (it != ByName.end() && it->second == number) ByName.erase(it);
}

int32_t TNetChannelList::IndexOf(const std::string& name) const {
  if (name.empty()) return -1;
  const auto it = ByName.find(name);
  return it == ByName.end() ? -1 : it->second;
}

bool TNetChannelList::SetAt(int32_t number, const std::string& name, uint8_t mode) {
  if (number < 0 || number > kNetChannelNumberLimit) return false;
  if (number >= Count()) Items.resize(size_t(number) + 1);
  TNetChannelListItem& item = Items[size_t(number)];
  if (item.Name != name && !item.Name.empty()) {
    // The old name is copied because the item is cleared before the search, which would otherwise
    // find this very item.
    const std::string old = item.Name;
    Unname(number);
    item.Name.clear();
    // Another item of the old name (a mirror may have one) is found again.
    for (int32_t i = 0; i < Count(); ++i)
      if (Items[size_t(i)].Name == old) {
        ByName.emplace(old, i);
        break;
      }
  }
  // Without this, Add could later hand out a number that is in use again.
  Free.erase(number);
  item.Name = name;
  item.Mode = mode;
  item.ConnectionIndex = -1;
  // The first number of a name is the one its lookup gives, as a search
  // from the start would.
  if (!name.empty()) {
    auto [it, inserted] = ByName.emplace(name, number);
    if (!inserted && number < it->second) it->second = number;
  }
  return true;
}

std::string TNetChannelList::NameAt(int32_t number) const {
  return Holds(number) ? Items[size_t(number)].Name : std::string();
}

uint8_t TNetChannelList::ModeAt(int32_t number) const {
  return Holds(number) ? Items[size_t(number)].Mode : 1;
}

void TNetChannelList::SetConnectionIndex(int32_t number, int32_t index) {
  if (Holds(number)) Items[size_t(number)].ConnectionIndex = index;
}

int32_t TNetChannelList::ConnectionIndexAt(int32_t number) const {
  return Holds(number) ? Items[size_t(number)].ConnectionIndex : -1;
}

std::string TNetChannelList::DisplayText(int32_t number, bool withoutMode) const {
  if (!Holds(number)) return std::string();
  const TNetChannelListItem& item = Items[size_t(number)];
  return FormatChannel(item.Name, number, item.Mode, withoutMode);
}

std::string TNetChannelList::FormatChannel(const std::string& name, int32_t number,
                                           uint8_t mode, bool withoutMode) {
  if (name.empty()) return std::string();
  // The first byte is dropped whatever it is, so the name must still carry its marker.
  std::string text = name.substr(1);
  if (number >= 0) text += " (#" + std::to_string(number) + ")";
  if (!withoutMode) {
    TNetChannelModeTexts& t = NetChannelModeTexts();
    std::lock_guard<std::mutex> hold(t.Lock);
    text += " - " + (mode == 1 ? t.SendReceive : t.SendOnly);
  }
  return text;
}
