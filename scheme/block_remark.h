#pragma once
// TSharedBlockRem: a block's remark, held as a counted reference into the
// program's pool of block remarks (equal remarks share one entry).

#include "variables/shared_var_rem.h"

// The program's pool of block remarks.
TSharedStrPool& BlockRemarkPool();

using TSharedBlockRem = TSharedRem<&BlockRemarkPool>;
