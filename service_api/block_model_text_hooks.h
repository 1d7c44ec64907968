#pragma once
// The model side of a block in scheme and block texts: the private data
// written after the "dll" line, and the model description read with the
// block ("dll", "autocomp", private data) applied once its body is read.

// Installs (or removes) the hooks; installed with the compiler-module hooks.
// Gives back whether they were installed, so a scope (TInstallScope) can put
// that back.
bool InstallBlockModelTextHooksOfModels(bool install = true);
