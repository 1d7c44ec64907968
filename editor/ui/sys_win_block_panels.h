#pragma once
// Joins the block panels of the helper objects with the scheme windows:
// a panel asks the open window of its subsystem for a frame, and the
// window makes it a TBlockHelperFrame in its scroll box, answering the
// frame's questions (scheme bounds, work-area limits, messages) itself.

// Installs the panel hooks and the window's panel frames (once is enough;
// again does no harm).
void InstallSchemeWindowBlockPanels();
