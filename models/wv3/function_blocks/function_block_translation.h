#pragma once
// The translation pass of a block that holds one function: the text of its
// text rectangle (in the text modes) and the title of its function, which
// is written back into the block's function text.

#include <cstdint>
#include <string>

#include "userfuncs/user_vars_and_funcs.h"
#include "wv3_string.h"

namespace wv3 {

// `set` holds the block's function as read from `function`. True when a
// text changed (the caller shows the rectangle again).
bool TranslateFunctionBlockTexts(int32_t textRectMode, std::string& textRectText,
                                 TWv3UserVarsAndFuncs& set, Wv3_String& function);

}  // namespace wv3
