#pragma once
// After the scheme's classes or class filters changed: the layer window is
// refreshed and every subsystem of the tree forgets its cached visibility.

class TMacroBlock;

void RefreshClassVisibility(TMacroBlock* root);
