#pragma once
// The interface translation file ("zpx.bin" of a language, "*.bin" of an
// interface modification): the whole groups table in one binary file built
// for lazy reading. A group directory with absolute offsets, and in version 1
// an object directory inside every group, let a window read only its group
// and a message only its one object.
//
// Layout (integers int32 little-endian; strings an int32 byte count and that
// many UTF-8 bytes; offsets absolute):
//   "ZPXINTERFACEBINARY" (18 bytes), version (1 written; 0 and 1 read),
//   group count G, then when G > 0: end of the group directory, G x (name,
//   offset), and the group records one after another.
//   Group record: name, object count N, then when N > 0 and version 1: end of
//   the object directory, N x (name, offset); then N object records.
//   Object record: name, parameter count P, P x (kind, type byte, value),
//   the value an int32 for 'I', a string for 'S', nothing for other types.
//
// Readers fail (false / null) at the first short read, negative count or
// length, unknown version, wrong magic, directory offset before the current
// position, or a name that does not match after a seek; what was read before
// stays in the table. Text conversion modes: 0 keeps texts, 1 CR LF to LF, 2
// any breaks to CR LF, 3 one line.

#include <QString>

#include <cstdint>

#include "foundation/interface_records.h"

class TBaseIO;

constexpr int32_t kInterfaceBinaryVersion = 1;

// Files. ResultCode: 0 ok, 1 missing file, 2 cannot be opened or read, 6 not
// written; ResultName is then the path.
bool WriteInterfaceBinaryFile(TInterfaceGroups& groups, const QString& path);
bool ReadInterfaceBinaryFile(TInterfaceGroups& groups, const QString& path,
                             TInterfaceParamTable* params, bool markNew);
// One group of the file into the table (cleared first unless the file is
// missing or unreadable, which leaves it as it was); null when absent.
TInterfaceGroup* LoadInterfaceGroup(TInterfaceGroups& groups, const QString& path,
                                    const char* groupName, int32_t mode);
// One object of one group (the table is cleared and *group set to null
// first); null when absent.
TInterfaceObject* LoadInterfaceGroupObject(TInterfaceGroups& groups, const QString& path,
                                           const char* groupName, int32_t mode,
                                           TInterfaceGroup** group, const char* objectName);

// Streams.
// The magic, a version that is read and a group count: whether the stream
// begins as a translation file.
bool ReadInterfaceBinaryHeader(TBaseIO* io);
bool WriteInterfaceBinary(TInterfaceGroups& groups, TBaseIO* io);
bool ReadInterfaceBinary(TInterfaceGroups& groups, TBaseIO* io, TInterfaceParamTable* params,
                         int32_t mode, bool markNew);
// One group (the table cleared first; its UnsetKindApart applies to the
// group's records); null when absent.
TInterfaceGroup* ReadInterfaceBinaryGroup(TInterfaceGroups& groups, TBaseIO* io,
                                          const char* groupName, int32_t mode);
TInterfaceObject* ReadInterfaceBinaryObject(TInterfaceGroups& groups, TBaseIO* io,
                                            const char* groupName, int32_t mode,
                                            TInterfaceGroup** group, const char* objectName);
