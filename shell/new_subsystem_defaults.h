#pragma once
// The values every new subsystem copies while the main window runs: a
// 2000 × 2000 workspace with a hidden blue grid of 5 points that blocks
// snap to, blue anchor crosses, block names in the default font face at 7
// points 7 pixels from their block, variable names at 6 points shown and
// following the zoom, on the system window colour.

#include "scheme/scheme_program_services.h"

TEditorDefaults NewSubsystemDefaults();
