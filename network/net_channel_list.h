#pragma once
// The channels of one TCP port, numbered from 0 in the order the server
// first heard their names; the server keeps the table and each client a
// mirror filled from the server's grants, with empty gap fillers for numbers
// it never asked for. Numbers outside the list are answered as stated and
// change nothing. The numbers and the count of names come from other
// machines, so both are bounded: a number above kNetChannelNumberLimit is
// refused, and a name that would pass that many channels is not added.

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

constexpr int32_t kNetChannelNumberLimit = 65535;

struct TNetChannelListItem {
  std::string Name;  // as carried, with its leading marker
  uint8_t Mode = 0;  // 1: the asking side receives too; 0: it only sends
  int32_t ConnectionIndex = -1;
};

class TNetChannelList {
 public:
  void Clear() {
    Items.clear();
    ByName.clear();
    Free.clear();
  }
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // The number of the name (added when new, `added` says which, at the
  // lowest released number or else at the end); -1 for an empty name or a
  // full table. Names are found by a hash: the table's cost grows linearly.
  int32_t Add(const std::string& name, bool* added);
  // Gives a number back: its item becomes a gap filler whose number the
  // next new name takes (no number above it moves).
  void Release(int32_t number);
  int32_t IndexOf(const std::string& name) const;
  // Grows the list with gap fillers up to `number` and sets that item;
  // false (nothing changed) for a negative number or one above the limit.
  bool SetAt(int32_t number, const std::string& name, uint8_t mode);
  std::string NameAt(int32_t number) const;
  uint8_t ModeAt(int32_t number) const;
  void SetConnectionIndex(int32_t number, int32_t index);
  int32_t ConnectionIndexAt(int32_t number) const;
  // "Name (#2) - mode text"; the name without its marker, no number part
  // for a negative number, no mode part with `withoutMode`. Empty outside
  // the list and for a gap filler.
  std::string DisplayText(int32_t number, bool withoutMode) const;
  // The same for a bare name and mode (number -1: the name alone).
  static std::string FormatChannel(const std::string& name, int32_t number, uint8_t mode,
                                   bool withoutMode);

 private:
  bool Holds(int32_t number) const { return number >= 0 && number < Count(); }
  void Unname(int32_t number);
  std::vector<TNetChannelListItem> Items;
  std::unordered_map<std::string, int32_t> ByName;
  // Released numbers, the lowest first.
  std::set<int32_t> Free;
};

// The mode texts the network window holds (keys "ChannelState_SendReceive"
// and "ChannelState_Send"); the defaults until it sets them.
void SetNetChannelModeTexts(const std::string& sendReceive, const std::string& sendOnly);
