#pragma once
// The record that describes a whole connection or bus to models. The
// caller sets servSize; fields beyond it are never written.

#include <cstdint>

class TPlainConnection;
struct ZPX_CONNDESCRIPTION;

// 0 (nothing written, no id given) when servSize does not reach NumLines;
// else the fields servSize covers, giving the id when ExtId is covered.
// Text pointers stay valid while the connection, its label and its
// parent's name stay unchanged.
int32_t FillConnDescription(TPlainConnection& connection, ZPX_CONNDESCRIPTION* record);
