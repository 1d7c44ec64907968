#pragma once
// A block's model library let go around a compile and attached again: the
// model's private data is kept in the block's auto-compile parameters while
// the library is away and handed back once the function is attached.

class TBlock;

// Keeps the model's data and detaches the library (CLEANUP, release).
void DetachBlockModelForCompile(TBlock* block);
// Attaches the block's function again when it has none: the compiled
// function of its auto-compiled model, else its own reference. Quiet:
// failures leave the block without a function.
void ReattachBlockModel(TBlock* block);
