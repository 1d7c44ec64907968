#pragma once
// The engine's side of the scheme's subsystem-wide calls: the scheme lock
// that notices take while the calculation runs, and the mouse calls that a
// subsystem window's dispatch makes to its own model and to its children.
// Installed with the engine's model-call gate.

void InstallEngineSchemeHooks();
