#pragma once
// The print layout every subsystem keeps, and its place in the subsystem's
// stored forms. The subsystem's own `PrintZone` is the live print zone (the
// window edits it); the layout's zone and its use flag follow it whenever
// the layout is written, and set it whenever the layout is read.

#include <cstdint>

class TBaseIO;
class TMacroBlock;
class TPrintLayout;
class TTextFileStack;

// Made with its defaults on first use, freed with the subsystem.
TPrintLayout& SubsystemPrintLayout(TMacroBlock* subsystem);

// The binary form inside the subsystem's body (the storage hooks' print
// layout calls these).
bool SaveSubsystemPrintLayoutBin(TMacroBlock* subsystem, TBaseIO* stream);
bool LoadSubsystemPrintLayoutBin(TMacroBlock* subsystem, TBaseIO* stream);
// The "print" section of the subsystem's text.
bool SaveSubsystemPrintLayoutText(TMacroBlock* subsystem, TBaseIO* stream, int32_t level);
bool LoadSubsystemPrintLayoutText(TMacroBlock* subsystem, TTextFileStack& reader);
// The page style, when a subsystem copies the editor settings of another.
void CopySubsystemPrintLayoutStyle(TMacroBlock* to, TMacroBlock* from);

// Installs (or, with false, removes) the text hooks that write and read the
// "print" section of every subsystem. Gives back whether they were
// installed, so a scope (TInstallScope) can put that back.
bool InstallSubsystemPrintLayoutText(bool install = true);
