#pragma once
// How the service functions turn what a model library passes into program
// objects: block handles are looked up among the live blocks before they are
// read (a freed block, a connection or a random pointer is refused without
// being touched), a null block may stand for the calling block, and the
// root subsystem the shell installs answers lookups by full name.

#include <cstdint>

class TBlock;
class TConnection;
class TMacroBlock;
class TVar;

// Which blocks a function accepts.
enum class TServiceBlockKind : int32_t {
  AnyBlock,   // any kind but 0
  Subsystem,  // kind 1 only
};

// The block `handle` designates when it is live and of an accepted kind;
// null otherwise.
TBlock* ServiceBlock(const void* handle, TServiceBlockKind accept = TServiceBlockKind::AnyBlock);
// As ServiceBlock; a null handle stands for the calling block (the model
// being called now), null when there is none.
TBlock* ServiceBlockOrCaller(const void* handle,
                             TServiceBlockKind accept = TServiceBlockKind::AnyBlock);

// The variable `handle` designates when it belongs to the variables of a
// live block (at any depth, matrix elements' descriptions included); null
// otherwise. The search walks the live blocks' variables: it serves calls
// that are not made every cycle.
TVar* ServiceVar(const void* handle);

// The root subsystem of the open scheme (null: no scheme). The shell sets it
// when a scheme opens and clears it when the scheme closes.
void SetServiceRootSystem(TMacroBlock* root);
TMacroBlock* ServiceRootSystem();

// The connection or bus `handle` designates when it belongs to a subsystem
// of the open scheme (found by walking it); null otherwise.
TConnection* ServiceConnection(const void* handle);
