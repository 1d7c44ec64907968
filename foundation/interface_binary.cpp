// The translation file format on streams: records, whole tables, one group,
// one object. The file-level operations are in interface_binary_file.cpp.

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/leading_decimal.h"
#include "foundation/line_breaks.h"
#include "foundation/interface_binary_file.h"

namespace {

constexpr char kMagic[] = "ZPXINTERFACEBINARY";
constexpr int32_t kMagicLength = 18;
static_assert(sizeof kMagic == kMagicLength + 1);

int32_t NameLength(const char* name) {
  return name ? static_cast<int32_t>(std::strlen(name)) : 0;
}

bool WriteHeader(TBaseIO* io) {
  return io->Write(kMagic, kMagicLength) && IOWriteInt(io, kInterfaceBinaryVersion);
}

// Magic and version; the version read is 0 or 1.
bool ReadHeader(TBaseIO* io, int32_t& version) {
  char magic[kMagicLength];
  if (!io->Read(magic, kMagicLength) || std::memcmp(magic, kMagic, kMagicLength) != 0) {
    return false;
  }
  return IOReadInt(io, version) && (version == 0 || version == 1);
}

// A directory end or offset must not lie before the current position.
bool ReadForwardOffset(TBaseIO* io, int32_t& offset) {
  // The position compared is the one behind the offset just read, so a target right there is still
  // accepted.
  return IOReadInt(io, offset) && offset >= io->GetPosition();
}

// Walks a directory of `count` (name, offset) entries for the first entry
// named `wanted`, seeks to its record and checks the name stored there.
bool SeekThroughDirectory(TBaseIO* io, int32_t count, const char* wanted) {
  int32_t offset = -1;
  for (int32_t i = 0; i < count; ++i) {
    std::string name;
    int32_t at = 0;
    if (!IOReadUtf8(io, name) || !ReadForwardOffset(io, at)) return false;
    if (name == wanted) {
      offset = at;
      break;
    }
  }
  if (offset < 0) return false;
  io->Seek(offset);
  // The position tells whether the seek reached the offset, which a damaged directory may place
  // beyond the data.
  if (io->GetPosition() != offset) return false;
  // Reading the name again also leaves the stream right behind it, where ReadObjects and
  // ReadParams expect to start.
  std::string stored;
  return IOReadUtf8(io, stored) && stored == wanted;
}

// Header, a positive group count and the group directory up to the record of
// `groupName`, whose name has been read and checked.
bool LocateGroup(TBaseIO* io, const char* groupName, int32_t& version) {
  int32_t count = 0, end = 0;
  if (!ReadHeader(io, version) || !IOReadInt(io, count) || count <= 0) return false;
  if (!ReadForwardOffset(io, end)) return false;
  return SeekThroughDirectory(io, count, groupName);
}

}  // namespace

// Leaves the stream behind the group count, so reading the table afterwards needs a return to the
// start.
bool ReadInterfaceBinaryHeader(TBaseIO* io) {
  int32_t version = 0, count = 0;
  return ReadHeader(io, version) && IOReadInt(io, count) && count >= 0;
}

// ---- records ----

bool TInterfaceObjectParam::WriteValue(TBaseIO* io) const {
  // Nothing is written, so the caller must leave out the kind as well, as WriteParams does.
  if (Excluded) return true;
  if (!IOWriteByte(io, type_)) return false;
  if (type_ == 'I') return IOWriteInt(io, Value);
  if (type_ == 'S') return IOWriteUtf8Chars(io, Text());
  return true;
}

// Kind must be set before the call, because the declared name and type are looked up by it once
// the value is read.
bool TInterfaceObjectParam::ReadValue(TBaseIO* io, TInterfaceParamTable* params, int32_t mode) {
  Seen = 1;
  DropListResults();
  uint8_t type = 0;
  if (!IOReadByte(io, type)) return false;
  SetType(type);
  if (type == 'I') {
    // An integer replaces any text the parameter held (as SetInt does), so
    // that WideText and MakeIntText never hand out a text it no longer has.
    TakeText(std::nullopt);
    if (!IOReadInt(io, Value)) return false;
  } else if (type == 'S') {
    // Cleared first, so that a failed read or a null buffer leaves no old text under the new type.
    TakeText(std::nullopt);
    char* buffer = nullptr;
    if (!IOReadAllocChars(io, &buffer, nullptr)) return false;
    if (buffer) {
      std::string text = ConvertLineBreaks(mode, buffer);
      std::free(buffer);
      TakeText(std::move(text));
    }
  } else {
    return true;  // no value, and the parameter table is not consulted
  }
  const char* name = nullptr;
  int32_t declared = 0;
  if (params && params->FindByKind(Kind, &name, &declared)) {
    // The name is not copied, so the table must live as long as the parameter uses it.
    SetBorrowedName(name);
    if (declared != type_) {
      // The declared type wins over the stored one: a stored integer 7 declared 'S' becomes the
      // text "7". ValueText returns a string of its own, so the setters may replace the text it
      // was made from.
      if (declared == 'I') SetInt(LeadingDecimalInt32(ValueText()));
      else if (declared == 'S') SetText(ValueText().c_str());
    }
  }
  return true;
}

bool TInterfaceObject::WriteParams(TBaseIO* io) const {
  if (Excluded) return true;
  // The count goes out ahead of the records, so both loops must skip the same parameters.
  int32_t count = 0;
  for (const auto& p : Params) count += p->Excluded ? 0 : 1;
  if (!IOWriteInt(io, count)) return false;
  for (const auto& p : Params) {
    if (p->Excluded) continue;
    if (!IOWriteInt(io, p->Kind) || !p->WriteValue(io)) return false;
  }
  return true;
}

bool TInterfaceObject::ReadParams(TBaseIO* io, TInterfaceParamTable* params, int32_t mode,
                                  bool markNew, bool unsetKindApart) {
  int32_t count = 0;
  if (!IOReadInt(io, count) || count < 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t kind = 0;
    if (!IOReadInt(io, kind)) return false;
    // A kind already present is overwritten, a new one is appended. FindParamByKind answers -1
    // with the first parameter whatever its kind, so without unsetKindApart a record of kind -1
    // overwrites that one; with it, each such record gets a parameter of its own.
    TInterfaceObjectParam* p = kind == -1 && unsetKindApart ? nullptr : FindParamByKind(kind);
    if (!p) {
      p = AddParam();
      p->Kind = kind;
      // A parameter that only the stream knows is kept in the table, but WriteParams will skip it.
      if (markNew) p->Excluded = 1;
    }
    if (!p->ReadValue(io, params, mode)) return false;
  }
  return true;
}

// Runs WriteObjects on a stream that serves only for its position. The same pass stores the Size
// of each object written, from which the real write computes its directory offsets, so this must
// come before it and after the last change to the group. The offsets written during measuring may
// be stale, but they take the same four bytes.
void TInterfaceGroup::MeasureSize(int32_t version) {
  TEmptyIO counter;
  WriteObjects(&counter, true, version);
  Size = counter.GetPosition();
}

bool TInterfaceGroup::WriteObjects(TBaseIO* io, bool measure, int32_t version) {
  if (Excluded) return true;
  const int32_t start = io->GetPosition();
  int32_t count = 0;
  int32_t directory = 0;
  for (int32_t i = 0; i < Count; ++i) {
    if (ObjectAt(i)->Excluded) continue;
    ++count;
    if (version > 0) directory += 8 + NameLength(KeyAt(i));
  }
  if (!IOWriteInt(io, count)) return false;
  if (count == 0) return true;
  if (version > 0) {
    // The 8 bytes are the object count and this end field; each directory entry adds 4 for the
    // name length, the name bytes and 4 for the offset. A single object "ab" gives start + 18.
    const int32_t end = start + 8 + directory;
    if (!IOWriteInt(io, end)) return false;
    int32_t offset = end;
    for (int32_t i = 0; i < Count; ++i) {
      TInterfaceObject* object = ObjectAt(i);
      if (object->Excluded) continue;
      if (!IOWriteUtf8Chars(io, KeyAt(i)) || !IOWriteInt(io, offset)) return false;
      offset += object->Size;
    }
    // If the directory did not end where computed, every offset in it would be wrong.
    if (io->GetPosition() != end) return false;
  }
  for (int32_t i = 0; i < Count; ++i) {
    TInterfaceObject* object = ObjectAt(i);
    if (object->Excluded) continue;
    const int32_t before = io->GetPosition();
    if (!IOWriteUtf8Chars(io, KeyAt(i)) || !object->WriteParams(io)) return false;
    // The size includes the stored name, because a directory offset points at the name and not at
    // the parameters.
    if (measure) object->Size = io->GetPosition() - before;
  }
  return true;
}

bool TInterfaceGroup::ReadObjects(TBaseIO* io, TInterfaceParamTable* params, int32_t mode,
                                  int32_t version, bool markNew) {
  int32_t count = 0;
  if (!IOReadInt(io, count) || count < 0) return false;
  if (count == 0) return true;
  if (version >= 1) {
    int32_t end = 0;
    if (!ReadForwardOffset(io, end)) return false;
    // The records follow in order, so a full read can jump over the directory; its offsets serve
    // only the lookup of a single object.
    io->Seek(end);
  }
  for (int32_t i = 0; i < count; ++i) {
    std::string name;
    if (!IOReadUtf8(io, name)) return false;
    bool added = false;
    TInterfaceObject* object = FindOrAddObject(name.c_str(), &added);
    if (added && markNew) object->Excluded = 1;
    if (!object->ReadParams(io, params, mode, markNew, UnsetKindApart)) return false;
  }
  return true;
}

// ---- streams ----

bool WriteInterfaceBinary(TInterfaceGroups& groups, TBaseIO* io) {
  if (!io || !WriteHeader(io)) return false;
  // Offsets are absolute and counted from 0, so the stream must be at its start; the position
  // check after the directory fails otherwise. The sum begins with magic and version, 22 bytes;
  // one group named "Main" adds 12, and the count and end field add 8, which puts the first record
  // at 42.
  int32_t end = kMagicLength + 4;
  int32_t count = 0;
  for (int32_t i = 0; i < groups.Count; ++i) {
    TInterfaceGroup* group = groups.GroupAt(i);
    if (group->Excluded) continue;
    group->MeasureSize(kInterfaceBinaryVersion);
    const int32_t nameLength = NameLength(groups.KeyAt(i));
    // MeasureSize covers only what follows the group name, so the name with its length is added
    // here. It assigns Size afresh, so repeated writes do not accumulate.
    group->Size += 4 + nameLength;
    end += 8 + nameLength;
    ++count;
  }
  if (!IOWriteInt(io, count)) return false;
  if (count == 0) return true;
  end += 8;
  if (!IOWriteInt(io, end)) return false;
  int32_t offset = end;
  for (int32_t i = 0; i < groups.Count; ++i) {
    TInterfaceGroup* group = groups.GroupAt(i);
    if (group->Excluded) continue;
    if (!IOWriteUtf8Chars(io, groups.KeyAt(i)) || !IOWriteInt(io, offset)) return false;
    offset += group->Size;
  }
  if (io->GetPosition() != end) return false;
  for (int32_t i = 0; i < groups.Count; ++i) {
    TInterfaceGroup* group = groups.GroupAt(i);
    if (group->Excluded) continue;
    if (!IOWriteUtf8Chars(io, groups.KeyAt(i)) ||
        !group->WriteObjects(io, false, kInterfaceBinaryVersion)) {
      return false;
    }
  }
  return true;
}

bool ReadInterfaceBinary(TInterfaceGroups& groups, TBaseIO* io, TInterfaceParamTable* params,
                         int32_t mode, bool markNew) {
  int32_t version = 0, count = 0, end = 0;
  if (!io || !ReadHeader(io, version) || !IOReadInt(io, count) || count < 0) return false;
  if (count == 0) return true;
  if (!ReadForwardOffset(io, end)) return false;
  io->Seek(end);
  for (int32_t i = 0; i < count; ++i) {
    std::string name;
    if (!IOReadUtf8(io, name)) return false;
    bool added = false;
    // Groups are merged by name into the table as it stands; nothing is cleared first.
    TInterfaceGroup* group = groups.FindOrAddGroup(name.c_str(), &added);
    if (added && markNew) group->Excluded = 1;
    if (!group->ReadObjects(io, params, mode, version, markNew)) return false;
  }
  return true;
}

TInterfaceGroup* ReadInterfaceBinaryGroup(TInterfaceGroups& groups, TBaseIO* io,
                                          const char* groupName, int32_t mode) {
  groups.Clear();
  if (!io || !groupName || !*groupName) return nullptr;
  int32_t version = 0;
  if (!LocateGroup(io, groupName, version)) return nullptr;
  TInterfaceGroup* group = groups.FindOrAddGroup(groupName);
  // ReadObjects takes this setting from the group, so it must be in place before the records are
  // read.
  group->UnsetKindApart = groups.UnsetKindApart;
  return group->ReadObjects(io, nullptr, mode, version, false) ? group : nullptr;
}

TInterfaceObject* ReadInterfaceBinaryObject(TInterfaceGroups& groups, TBaseIO* io,
                                            const char* groupName, int32_t mode,
                                            TInterfaceGroup** group, const char* objectName) {
  groups.Clear();
  if (group) *group = nullptr;
  if (!io || !groupName || !*groupName || !objectName) return nullptr;
  int32_t version = 0;
  if (!LocateGroup(io, groupName, version)) return nullptr;
  TInterfaceGroup* found = groups.FindOrAddGroup(groupName);
  // Version 0 has no object directory, so the whole group is read and then searched; *group is set
  // even if the object is not found.
  if (version == 0) {
    if (!found->ReadObjects(io, nullptr, mode, version, false)) return nullptr;
    if (group) *group = found;
    return found->FindObject(objectName);
  }
  int32_t count = 0, end = 0;
  if (!IOReadInt(io, count) || count <= 0 || !ReadForwardOffset(io, end)) return nullptr;
  if (!SeekThroughDirectory(io, count, objectName)) return nullptr;
  TInterfaceObject* object = found->FindOrAddObject(objectName);
  if (!object->ReadParams(io, nullptr, mode, false)) return nullptr;
  if (group) *group = found;
  return object;
}
