#pragma once
// Lists of named things that have no long unique id of their own (object
// classes, class filters, line styles, structure types) own their texts in
// a translation table under a fixed name: the name's bytes stand for the id.

#include "foundation/long_uid.h"

// `uid` becomes the owner id that stands for `name` (ASCII, not empty).
void SetFixedTranslationOwner(TLongUID& uid, const char* name);
