/*
 * Translates between a block's two internal flag words and the single word models see, and turns
 * block kinds into type codes. One table drives both reading and writing, so a bit that can be
 * written reads back with the same meaning. Picture and simple appearance stand outside the table:
 * they are worked out from the block on reading and can't be set through it.
 */
#include "scheme/block_public_flags.h"

#include <iterator>

#include "scheme/block.h"

namespace {

struct TPublicBlockFlagBit {
  uint32_t Public;
  bool InModelFlags;  // else in the flag word
  uint32_t Internal;
  // The public bit is set while the internal one is clear: a block with boPositionFixed reads with
  // 0x8000 off.
  bool Inverted;
};

// The writable bits; 0x2000 (picture) and 0x4000 (simple appearance) are
// computed apart.
constexpr TPublicBlockFlagBit kPublicBlockFlagBits[] = {
    {0x00001, true, bmCycle, false},           {0x00002, false, boNameHidden, false},
    {0x00004, false, boShowCross, false},      {0x00008, true, bmDraw, false},
    {0x00010, true, bmMouse, false},           {0x00020, true, bmPass, false},
    {0x00040, false, boSizeable, false},       {0x00080, true, bmLockW, false},
    {0x00100, true, bmLockH, false},           {0x00200, true, bmSetup, false},
    {0x00400, true, bmAuto, false},            {0x00800, true, bmHint, false},
    {0x01000, true, bmKey, false},             {0x08000, false, boPositionFixed, true},
    {0x10000, false, boHiddenByModel, false},  {0x20000, false, boHidden, false},
};

}  // namespace

uint32_t PublicBlockFlags(const TBlock& b) {
  uint32_t f = 0;
  for (const TPublicBlockFlagBit& bit : kPublicBlockFlagBits) {
    const uint32_t word = bit.InModelFlags ? b.ModelFlags : b.Options;
    if (((word & bit.Internal) != 0) != bit.Inverted) f |= bit.Public;
  }
  if (b.Picture) f |= 0x2000;
  if (b.SimpleDisp) f |= 0x4000;
  return f;
}

void SetPublicBlockFlags(TBlock& b, uint32_t values, uint32_t mask) {
  for (const TPublicBlockFlagBit& bit : kPublicBlockFlagBits) {
    if (!(mask & bit.Public)) continue;
    TBlockFlagWord& word = bit.InModelFlags ? b.ModelFlags : b.Options;
    // Writing 0 under mask 0x8000 therefore sets boPositionFixed.
    const bool set = ((values & bit.Public) != 0) != bit.Inverted;
    if (set)
      word |= bit.Internal;
    else
      word &= ~bit.Internal;
  }
}

int32_t DescriptionBlockType(int32_t kind) {
  switch (kind) {
    case bkSubsystem: return 1;
    case bkModel: return 2;
    case bkInput: return 4;
    case bkOutput: return 8;
    case bkBusPort: return 64;
    default: return 0;
  }
}
