#pragma once
// The services that lower layers call upward and that belong to the program
// as a whole, not to one window: the interface texts behind the messages,
// the variable and connection kinds, the engine's model-call gate with its
// private-data services and delayed calls, the model side of blocks, the
// block pictures of the library, the blocks' binary looks and text
// rectangles, the scheme file's own sections, the notices between
// connections, the scheme's program options and the geometry services'
// hooks that need no window. Installed once at start, before anything
// is loaded; the forms' services come on top (InstallProgramHosts of the
// forms' side), the main window's own when it is built.

// Installs every service above (calling it again is harmless).
void InstallProgramLogicHosts();

// What the start does once the settings are read, with windows or without
// (before anything is loaded): the interface words of the language (the
// general words, the variable types' words) and the undo store's size.
void SetUpProgramLogicAfterSettings();
