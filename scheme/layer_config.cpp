/*
 * Keeps a configuration's layer order and class filters consistent as layers and choices change.
 * Order and Marks are parallel, so FitToLayers moves and resizes them together. Each class filter
 * is a flag for "all" plus a list that counts only while the flag is off. Both toggles end in
 * FixCurrentClasses, which ties the current classes to the shown ones.
 */
#include "scheme/layer_config.h"

#include <algorithm>
#include <cstddef>

int32_t TConfig::PositionOf(int32_t layerId) const {
  for (size_t i = 0; i < Order.size(); ++i)
    if (Order[i] == layerId) return static_cast<int32_t>(i);
  return -1;
}

// With layers 1, 2, 3 and an Order of 2, 9, 2, the first loop keeps one 2 with its mark and drops
// the rest; the second walks the layers backwards and appends 3, then 1, giving 2, 3, 1.
void TConfig::FitToLayers(const std::vector<int32_t>& layerIds) {
  std::vector<int32_t> sorted = layerIds;
  std::sort(sorted.begin(), sorted.end());
  std::vector<bool> placed(sorted.size(), false);
  // The index of a layer id in `sorted`, or -1.
  auto slotOf = [&sorted](int32_t id) -> std::ptrdiff_t {
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), id);
    return it != sorted.end() && *it == id ? it - sorted.begin() : -1;
  };
  // Pads a short mark list, so that Marks[i] exists for every position read below.
  Marks.resize(Order.size(), lmEditable);
  size_t kept = 0;
  for (size_t i = 0; i < Order.size(); ++i) {
    const std::ptrdiff_t slot = slotOf(Order[i]);
    if (slot < 0 || placed[static_cast<size_t>(slot)]) continue;
    placed[static_cast<size_t>(slot)] = true;
    // kept never exceeds i, so compacting in place overwrites no entry still to be read.
    Order[kept] = Order[i];
    Marks[kept] = Marks[i];
    ++kept;
  }
  Order.resize(kept);
  Marks.resize(kept);
  // Left-out layers in the order a new configuration gives them: the last
  // one added on top.
  for (auto it = layerIds.rbegin(); it != layerIds.rend(); ++it) {
    const std::ptrdiff_t slot = slotOf(*it);
    if (placed[static_cast<size_t>(slot)]) continue;
    placed[static_cast<size_t>(slot)] = true;
    Order.push_back(*it);
    Marks.push_back(lmEditable);
  }
  if (slotOf(CurrentLayer) < 0) CurrentLayer = Order.empty() ? 0 : Order.front();
}

void TConfig::CopyStateFrom(const TConfig& other) {
  if (&other == this) return;
  Order = other.Order;
  Marks = other.Marks;
  Fixed = other.Fixed;
  CurrentLayer = other.CurrentLayer;
  AllClasses = other.AllClasses;
  NoClassShown = other.NoClassShown;
  ShownClasses.Assign(&other.ShownClasses);
  if (other.ShownClasses.IsEmpty()) ShownClasses.Clear();
  AllCurrent = other.AllCurrent;
  CurrentClasses.Assign(&other.CurrentClasses);
  if (other.CurrentClasses.IsEmpty()) CurrentClasses.Clear();
}

bool TConfig::ShowsClass(int32_t cls) const {
  if (cls == -2) return AllClasses;
  if (cls == -1) return AllClasses || NoClassShown;
  return AllClasses || ShownClasses.Contains(cls);
}

bool TConfig::IsCurrentClass(int32_t cls) const {
  if (cls == -2) return AllCurrent;
  // "No current class" is not stored; it follows from an empty list with the flag off.
  if (cls == -1) return !AllCurrent && CurrentClasses.IsEmpty();
  return AllCurrent || CurrentClasses.Contains(cls);
}

// Hiding class 2 while all are shown lists every other class. Showing it again completes the list,
// and backToAll folds that into the flag, provided objects without a class are shown too.
void TConfig::ToggleShownClass(int32_t cls, int32_t classCount) {
  auto backToAll = [&] {
    if (NoClassShown && ShownClasses.CoversAll(classCount)) {
      AllClasses = true;
      ShownClasses.Clear();
    }
  };
  if (cls == -2) {
    if (AllClasses) {
      AllClasses = false;
      // Turning "all" off hides nothing yet: each class is now listed singly, ready to be removed.
      ShownClasses.SetAllExcept(classCount, -1);
      NoClassShown = true;
    } else {
      AllClasses = true;
      ShownClasses.Clear();
    }
  } else if (cls == -1) {
    if (AllClasses) {
      AllClasses = false;
      ShownClasses.SetAllExcept(classCount, -1);
      NoClassShown = false;
    } else {
      NoClassShown = !NoClassShown;
      backToAll();
    }
  } else if (AllClasses) {
    AllClasses = false;
    ShownClasses.SetAllExcept(classCount, cls);
    NoClassShown = true;
    CurrentClasses.Remove(cls);
  } else if (ShownClasses.Contains(cls)) {
    ShownClasses.Remove(cls);
    CurrentClasses.Remove(cls);
  } else {
    ShownClasses.Add(cls, true);
    backToAll();
  }
  FixCurrentClasses();
}

void TConfig::ToggleCurrentClass(int32_t cls, int32_t classCount) {
  if (cls == -2) {
    if (AllCurrent) {
      AllCurrent = false;
      if (AllClasses)
        CurrentClasses.SetAllExcept(classCount, -1);
      else
        CurrentClasses.Assign(&ShownClasses);
    } else {
      AllCurrent = true;
      CurrentClasses.Clear();
    }
  } else if (cls == -1) {
    // The empty list may not last: FixCurrentClasses adds a class when classless objects are
    // hidden and some classes are shown.
    AllCurrent = false;
    CurrentClasses.Clear();
  } else if (AllCurrent) {
    AllCurrent = false;
    if (AllClasses) {
      CurrentClasses.SetAllExcept(classCount, cls);
    } else {
      CurrentClasses.Assign(&ShownClasses);
      CurrentClasses.Remove(cls);
    }
  } else if (CurrentClasses.Contains(cls)) {
    CurrentClasses.Remove(cls);
  } else {
    CurrentClasses.Add(cls, true);
  }
  FixCurrentClasses();
}

// Unless all classes are shown, makes sure a current class is among the shown ones. With 4 and 2
// shown and only 5 current, 2 is added as the smallest and 5 stays listed.
void TConfig::FixCurrentClasses() {
  if (AllClasses) return;
  if (ShownClasses.IsEmpty()) {
    CurrentClasses.Clear();
    return;
  }
  if (CurrentClasses.IsEmpty() && NoClassShown) return;
  for (int32_t i = 0; i < CurrentClasses.Count(); ++i)
    if (ShownClasses.Contains(CurrentClasses.At(i))) return;
  int32_t smallest = ShownClasses.At(0);
  for (int32_t i = 1; i < ShownClasses.Count(); ++i) smallest = std::min(smallest, ShownClasses.At(i));
  CurrentClasses.Add(smallest, true);
}
