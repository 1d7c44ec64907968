#pragma once
// The records of interface texts live with the foundation, where the tool
// programs read translation files too.
#include "foundation/interface_records.h"
