#pragma once
// An unsigned 64-bit size or file position held as two 32-bit words, the
// high word first, as the table files store them: the tools' one type.

#include "tools/common/two_dwords_size.h"

namespace lexigrid {

using TwoDwordsSize = ::TTwoDWordsSize;

}  // namespace lexigrid
