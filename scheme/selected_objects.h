#pragma once
// The selected children and connections of a subsystem, in list order.
// The subsystem counts them (SelectedBlockCount, SelectedConnCount), so the
// lists are walked from their ends (where pasted and drawn objects go) back
// only until every selected one was met; one selected alone is the one the
// subsystem saw selected last.

#include <vector>

class TBlock;
class TConnection;
class TMacroBlock;

std::vector<TBlock*> SelectedBlocksOf(const TMacroBlock& subsystem);
std::vector<TConnection*> SelectedConnsOf(const TMacroBlock& subsystem);
