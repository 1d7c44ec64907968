#pragma once
// The binary forms of a block's looks (picture, simple appearance) and of a
// subsystem's print layout and selection groups, written by the classes that
// own them: what binary schemes, block files, undo records and the clipboard
// carry. The program installs them at its start, with windows or without.

class TBlockStorageHooks;

// The program's storage hooks (one for the program's life).
TBlockStorageHooks& ProgramBlockStorage();
// Installs them (calling it again is harmless).
void InstallProgramBlockStorage();
