#pragma once
// After a paste that brought input port blocks or bus port blocks into a
// subsystem, the values already standing at the outside sources are passed
// once into the blocks behind those ports, so the pasted blocks see them
// before the next step of a started calculation.

class TMacroBlock;

// Only when the calculation has been started since its last reset; the
// pasted blocks are the selected children of `subsystem`. The number of
// source blocks whose values were passed.
int PassPastedPortValues(TMacroBlock* subsystem);
