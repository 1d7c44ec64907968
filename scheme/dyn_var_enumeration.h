#pragma once
// Walks over dynamic variables for the models: the variables a block owns
// (and, on request, those of its enclosing subsystems) and the subscribers
// of one variable.
// Variables whose type text begins with "$" (function providers and other
// reserved kinds) are never offered. A callback that throws is passed over
// and the walk goes on.

#include <cstdint>

class TBlock;
class TDVElement;
class TDVReal;
class TDVRealContainer;
struct ZPX_DYNVARLINK;

// The four callback forms of the enumerations; the first one given is used,
// in this order. A non-zero answer is counted.
struct TDynVarEnumCallbacks {
  int32_t (*Utf8)(const char* name, void* owner, void* creator, const char* type,
                  void* user) = nullptr;
  int32_t (*Wide)(const char16_t* name, void* owner, void* creator, const char16_t* type,
                  void* user) = nullptr;
  int32_t (*Utf8Ex)(void* var, const char* name, void* owner, void* creator, const char* type,
                    void* user) = nullptr;
  int32_t (*WideEx)(void* var, const char16_t* name, void* owner, void* creator,
                    const char16_t* type, void* user) = nullptr;
};

// Whether the element is of a reserved kind (its type text begins with
// "$"): never offered to a model.
bool IsReservedDynVar(const TDVElement* element);
// Offers one variable, with `owner`, to the first callback given; true when
// it answered non-zero (a callback that throws counts as a zero answer).
bool OfferDynVarToCallbacks(TDVReal* variable, TBlock* owner,
                            const TDynVarEnumCallbacks& callbacks, void* user);

// Offers every variable of the container (oldest first) with `owner`;
// returns how many calls answered non-zero.
int32_t EnumerateDynVarContainer(TDVRealContainer* container, TBlock* owner,
                                 const TDynVarEnumCallbacks& callbacks, void* user);
// The variables the block owns; with `withParents` those of every
// enclosing subsystem follow, nearest first.
int32_t EnumerateBlockDynVars(TBlock* block, bool withParents,
                              const TDynVarEnumCallbacks& callbacks, void* user);
// The variables of the subsystems enclosing a block are walked by
// TMacroBlock::EnumExternalDynVars.

// Called per subscriber of a variable with its block and its link; a zero
// answer ends the walk at that block.
using TDynVarSubscriberCallback = int32_t (*)(void* block, ZPX_DYNVARLINK* link, void* user);
// Every subscription that reaches the variable, also through placeholder
// chains, in binding order. The block at which the callback answered 0,
// else null.
TBlock* FindDynVarSubscriberBlock(TDVReal* variable, TDynVarSubscriberCallback callback,
                                  void* user);
