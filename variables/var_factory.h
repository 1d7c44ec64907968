#pragma once
// Making variables from a type letter or a type-letter string.
//
// The plain kinds are built in. The other kinds ('M' matrix, 'A' string, 'V'
// run-time type, '{' structure) are registered by their classes at start-up:
// a maker per type letter, plus the two builders that VarFromTypeString needs
// to wrap an element in a matrix and to join fields into a structure. A kind
// that is not registered makes nothing (null), like an unknown letter.

#include <string>
#include <vector>

class TVar;
class TStructHolder;  // the scheme's structure types

// Makes an empty variable (empty name) of one kind. For '{': a variable of the
// named structure type taken from `holder` (the scheme-wide holder when null);
// when the holder has no such type, null, or with `makeMissing` an empty
// structure that carries the name; with an empty name an empty structure.
using TVarKindMaker = TVar* (*)(const std::string& structTypeName, TStructHolder* holder,
                                bool makeMissing);
// A new matrix (0 x 0, not one-index) around `element`; it takes the element
// over in every case (deletes it when it fails).
using TMatrixWrapper = TVar* (*)(TVar* element);
// A new structure with empty name and type name whose fields are `fields` in
// order; it takes the fields over in every case.
using TStructBuilder = TVar* (*)(std::vector<TVar*>& fields);

// Registration points (null removes a registration).
void RegisterVarKind(char letter, TVarKindMaker maker);
void RegisterMatrixWrapper(TMatrixWrapper wrapper);
void RegisterStructBuilder(TStructBuilder builder);

// An empty variable of the type letter; null for a letter without a kind.
// Running out of memory is fatal (the out-of-memory message, then the
// out-of-memory exception). The caller owns the result.
TVar* NewVarOfType(char letter, const std::string& structTypeName, TStructHolder* holder,
                   bool makeMissing);

// Builds a variable from a type-letter string, reading from `position` and
// advancing it past what was used: 'M' wraps the following type in a matrix,
// '{' joins the following types up to '}' into a structure, any other letter
// is NewVarOfType(letter, "", null, false). Null at the end of the text, for
// an unknown letter, a structure without member or without '}', a matrix
// without element, and a type nested more than MaxVarNesting levels deep
// (var_forms.h).
TVar* VarFromTypeString(const std::string& text, size_t& position);
