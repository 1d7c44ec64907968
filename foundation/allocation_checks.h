#pragma once
// The fatal check of an allocation whose failure the program cannot go on
// from.

// A null pointer shows the out-of-memory message and ends the program (the
// fatal out-of-memory path throws); anything else returns.
void AbortIfNull(const void* pointer);
