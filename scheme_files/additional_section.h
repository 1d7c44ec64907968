#pragma once
// The "additional" part of scheme files: the workspace state of the main
// window. Text schemes carry the "additional" section (layer window,
// registered windows, window configurations); binary schemes a tail with
// the layer window and the registered windows' own data, no
// configurations.

#include <cstdint>
#include <string>

class TBaseIO;
class TTextFileStack;
class TWorkspaceHost;

// Writes the section at `level` (negative: flat text); false when a write
// failed.
bool SaveAdditionalSection(TWorkspaceHost& host, TBaseIO* stream, int32_t level);
// Reads the section after its keyword line up to its own "end"; false when
// the text ended first. Problems are listed with the prefix "Section
// additional" and never stop the reading.
bool LoadAdditionalSection(TWorkspaceHost& host, TTextFileStack& reader);

// The binary tail: bool layer window visible, int32 left, top, width and
// height, then the registered windows (int32 count; per window int32 kind,
// the key as UTF-8, int32 n and n bytes of its own data).
bool SaveAdditionalBin(TWorkspaceHost& host, TBaseIO* stream);
// With `apply` false the tail is read and dropped (the user declined it).
// Counts and lengths are checked against the bytes left.
bool LoadAdditionalBin(TWorkspaceHost* host, TBaseIO* stream, bool apply);
