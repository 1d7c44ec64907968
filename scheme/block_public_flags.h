#pragma once
// The block flags and type codes as models see them: one word built from the
// block's flag word (Options) and its model flags, and the kind as a type
// code (1 subsystem, 2 model, 4 input port, 8 output port, 64 bus port,
// 0 else). Description records and the flag services share both.

#include <cstdint>

class TBlock;

uint32_t PublicBlockFlags(const TBlock& block);
// For every bit of `mask`, the mapped bit takes the value's bit; the
// read-only bits (picture, simple appearance) and unmapped bits are left
// alone.
void SetPublicBlockFlags(TBlock& block, uint32_t values, uint32_t mask);
// The bit of a block kind in the kind masks models see (1 subsystem, 2
// model, 4 input, 8 output, 64 bus port); 0 for any other kind.
int32_t DescriptionBlockType(int32_t kind);
