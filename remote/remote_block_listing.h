#pragma once
// The block listing of command 61: the children of a subsystem in its own
// order, chosen by kind, each as a line: with prefixes "S:", "B:", "I:",
// "O:" or "P:" by its kind ("?:" else), then the path below the listed
// subsystem ("A:B:"), then the block's name. Nested listing visits every
// child subsystem in turn, listed or not.
//
// Kind mask: 0 takes every block; else bit 0 subsystems, bit 1 model
// blocks, bit 2 input ports, bit 3 output ports and bit 6 bus ports.

#include <cstdint>
#include <string>
#include <vector>

class TMacroBlock;

std::vector<std::string> ListRemoteBlocks(TMacroBlock* subsystem, uint32_t mask, bool nested,
                                          bool prefixes);
