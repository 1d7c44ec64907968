#pragma once
// The translation file format lives with the foundation, where the tool
// programs read translation files too.
#include "foundation/interface_binary_file.h"
