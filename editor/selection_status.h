#pragma once
// What a scheme window says about its selection: the status line's summary
// and the caption of the item that switches selected connections on or off.

#include <QString>

#include <cstdint>

class TMacroBlock;

// The switch item's caption for `on` switched-on and `off` switched-off
// selected connections: switching on when fewer are on than off.
QString ConnSwitchCaption(int32_t on, int32_t off);

// The status line for the subsystem's selection; empty when nothing is
// selected.
QString SelectionStatusText(TMacroBlock& system);
