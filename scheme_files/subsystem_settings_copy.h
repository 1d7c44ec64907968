#pragma once
// A new subsystem taking over the editor settings of another: the
// workspace, grid, colours, fonts and print layout, and on request its
// layers and layer configurations, which go over through their binary
// record.

class TMacroBlock;

// Nothing when `from` is null or `target` itself. With `withLayers` the
// source's layers and configurations replace the target's.
void CopyEditorSettings(TMacroBlock& target, TMacroBlock* from, bool withLayers);
