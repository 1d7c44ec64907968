#pragma once
// Whether variable a may be linked with variable b by the automatic
// connection rule (a's direction decides which side receives);
// `diagnosis`, when given, receives 1 for a link made element by element.

#include <cstdint>

class TVar;

bool VarTypesCompatible(TVar* a, TVar* b, int32_t* diagnosis);
