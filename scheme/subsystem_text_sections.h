#pragma once
// The sections of a subsystem's text form that hold its own state: the
// layers and their configurations, the class filter states and the editor
// settings. Each writer writes its whole section at `level` (the class
// filters only while they are on and the subsystem has states); false when
// a write failed. The readers are TMacroBlock::ReadLayersText,
// ReadClassFiltersText and ReadEditorText.

#include <cstdint>

class TBaseIO;
class TMacroBlock;

bool WriteSubsystemLayersText(TMacroBlock& subsystem, TBaseIO* stream, int32_t level);
bool WriteSubsystemClassFiltersText(TMacroBlock& subsystem, TBaseIO* stream, int32_t level);
bool WriteSubsystemEditorText(TMacroBlock& subsystem, TBaseIO* stream, int32_t level);
