#pragma once
// Placeholder filling is a text helper of the foundation (the foundation's
// own messages need it without the interface texts); the interface texts'
// callers may keep including it from here.
#include "foundation/placeholders.h"
