#pragma once
// The program's creation of blocks by kind, which the scheme readers, the
// clipboard and the insertion commands call: subsystems, model blocks,
// input and output ports, bus ports and simple blocks.

// Installs the program's block creation (calling it again is harmless).
void InstallProgramBlockCreation();
