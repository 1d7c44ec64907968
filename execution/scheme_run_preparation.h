#pragma once
// What a freshly opened scheme needs before its first cycle: every block
// that names a model gets it attached from its stored reference, then the
// links are compiled and the calculation arrays built.

#include <QStringList>

#include <cstdint>

class TMacroBlock;

// Attaches the stored model of every block of the tree that names one and
// has none attached (quietly; errors into `errors` when given). Gives the
// number of blocks that now have a model function.
int32_t AttachStoredModels(TMacroBlock* root, QStringList* errors);

// Compiles the links of the whole tree and builds the calculation arrays
// (with every model block's transfer array) anew.
void PrepareSchemeRun(TMacroBlock* root);
