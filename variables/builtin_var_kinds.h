#pragma once
// Registers every variable kind this library builds beyond the plain ones:
// matrices ('M'), strings ('A'), run-time values ('V') and structures ('{').
// The program calls it once at start-up, before it loads anything; calling
// it again is harmless.
void RegisterBuiltInVarKinds();
