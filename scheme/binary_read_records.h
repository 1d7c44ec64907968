#pragma once
// The binary readers of the block tree note where they stopped in the load
// parameters (scheme/binary_read_failure.h), so that the load error of a
// damaged file can say which block, connection or subsystem it was.

#include <cstdint>
#include <string>

struct TLoadParameters;
class TBlock;

// The child `index` (from 0) of the subsystem being read failed: `block`
// (null when it was not made) is the innermost failing record unless a
// reader inside it noted one; either way its number goes in front.
// `nameBefore` is the block's name before its body was read: a different
// name now is the one read from the file.
void NoteFailedBinaryChild(TLoadParameters& params, int32_t index, TBlock* block,
                           const std::string& nameBefore);
// The connection `index` (from 0) of the subsystem being read.
void NoteFailedBinaryConnection(TLoadParameters& params, int32_t index);
// The subsystem's counts or own data.
void NoteFailedBinarySubsystem(TLoadParameters& params);

// "блок №2.1 \"Deep\"", "соединение №3 подсистемы №2", "подсистема №2",
// "корневая подсистема"; empty when nothing was noted.
std::string FailedBinaryRecordText(const TLoadParameters& params);
