#pragma once
// A program-wide count of changes to where scheme objects lie: a block or a
// connection joining or leaving a subsystem, a block moving. Views that keep
// an index of object positions compare it with the count they were built at
// and rebuild when it moved on. Safe on any thread (a model may move its
// block during the calculation).

#include <cstdint>

uint64_t SchemeGeometryStamp();
void NoteSchemeGeometryChange();
