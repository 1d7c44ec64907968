#pragma once
// The program's block factory for the scheme readers and the editor:
// subsystems and model blocks (every other kind is made as a model block,
// the one block class that carries a model and variables).

// Installs the factory once for the program's lifetime.
void InstallProgramBlockCreation();
