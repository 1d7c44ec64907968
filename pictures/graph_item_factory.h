#pragma once
// Makes a picture item of a kind code, as the readers of the picture's text
// and binary forms (and the editor's tools) need it.

#include <cstdint>

class TGraphContainer;
class TGraphItem;

// A new item of the kind appended to `owner` (may be null); null for a code
// that is no kind, or a kind this library cannot make.
TGraphItem* NewGraphItemOfKind(uint8_t kind, TGraphContainer* owner);
