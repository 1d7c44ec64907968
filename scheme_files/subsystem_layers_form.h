#pragma once
// The layers and layer configurations of a subsystem: the "layers" section
// of its text form and its binary record (a subsystem's binary body, the
// undo images of layer edits and the settings a new subsystem takes over).

#include <cstdint>

class TBaseIO;
class TMacroBlock;
class TTextFileStack;

// The whole section at `level`; false when a write failed.
bool WriteSubsystemLayersText(TMacroBlock& subsystem, TBaseIO* stream, int32_t level);
// The section whose head line is current: the layers and configurations
// replace the subsystem's; false when the text ended inside it.
bool ReadSubsystemLayersText(TMacroBlock& subsystem, TTextFileStack& reader);

bool SaveLayersBin(TMacroBlock& subsystem, TBaseIO* stream);
// Reads the record and fits it as the text reader takes its layers (a layer
// id given again dropped, every configuration ordering exactly the layers
// there are, a current configuration when there are any).
bool LoadLayersBin(TMacroBlock& subsystem, TBaseIO* stream);
// The record as it stands.
bool ReadLayersBin(TMacroBlock& subsystem, TBaseIO* stream);
