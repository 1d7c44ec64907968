/*
 * Reads package groups from records and merges them by name. ReadGroup fills a temporary group
 * first, so a damaged record never touches the list; a good one is either copied into the existing
 * group by Assign or moved in as a new one. Existing objects are updated in place, which keeps
 * pointers handed out earlier valid until Clear.
 */
#include "tools/uninstaller/update_package_group.h"

#include "tools/uninstaller/general_read.h"

namespace uninstaller {

int32_t CompareFileTime(const FILETIME& a, const FILETIME& b) {
  const uint64_t x = FileTimeTicks(a);
  const uint64_t y = FileTimeTicks(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

bool TUpdatePackageGroup::Read(TGeneralRead& reader) {
  uint32_t version = 0;
  if (!reader.ReadU32(version) || version != 0) return false;
  uint32_t value = 0;
  if (!reader.ReadString(Name) || !reader.ReadU32(value)) return false;
  Value = static_cast<int32_t>(value);
  if (!Title.Read(reader) || !reader.ReadBool(Flag)) return false;
  uint32_t icon = 0;
  if (!reader.ReadU32(icon)) return false;
  IconNumber = static_cast<int32_t>(icon);
  return reader.ReadBitmap(&Picture) && reader.ReadU32(Time.dwLowDateTime) &&
         reader.ReadU32(Time.dwHighDateTime);
}

void TUpdatePackageGroup::Assign(const TUpdatePackageGroup* other) {
  if (!other || other == this) return;
  Name = other->Name;
  Value = other->Value;
  Title.Assign(&other->Title);
  Flag = other->Flag;
  IconNumber = other->IconNumber;
  // The picture is copied into a new QImage because each group owns its own.
  if (other->Picture)
    Picture = std::make_unique<QImage>(*other->Picture);
  else
    Picture.reset();
  Time = other->Time;
}

TUpdatePackageGroup* TUpdatePackageGroupList::ReadGroup(TGeneralRead& reader, bool replace) {
  auto group = std::make_unique<TUpdatePackageGroup>();
  if (!group->Read(reader) || group->Name.isEmpty()) return nullptr;
  if (TUpdatePackageGroup* existing = Find(group->Name)) {
    // Equal times keep the existing values: ticks 100 against 100 compare as 0, while 100 against
    // 101 give -1 and the record is taken.
    if (replace || CompareFileTime(existing->Time, group->Time) < 0) existing->Assign(group.get());
    return existing;
  }
  groups_.push_back(std::move(group));
  return groups_.back().get();
}

TUpdatePackageGroup* TUpdatePackageGroupList::Find(const QString& name) const {
  for (const auto& group : groups_)
    if (group->Name == name) return group.get();
  return nullptr;
}

}  // namespace uninstaller
