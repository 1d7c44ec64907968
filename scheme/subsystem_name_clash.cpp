// Name clashes of blocks read into a subsystem.

#include <string>

#include "foundation/block_names.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

int32_t TMacroBlock::NextDupNumber() {
  int32_t largest = 0;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    std::string stem;
    const int32_t number = SplitTrailingNumber(child->NameUtf8(), stem);
    if (stem == "_dup" && number > largest) largest = number;
  }
  return largest < 0x7FFFFFFF ? largest + 1 : largest;
}

int32_t TMacroBlock::ResolveNameClash(std::string& name, int32_t& counter, bool numbered) {
  if (numbered) {
    const std::string free = MakeUniqueBlockName(name);
    const bool unchanged = free == name;
    name = free;
    return unchanged ? 1 : 0;
  }
  if (!FindBlockByName(name)) return 1;
  if (counter < 0) counter = NextDupNumber();
  // A counter the file drove to the top of its range starts over from the
  // children, so a name is never handed out twice.
  if (counter == 0x7FFFFFFF || FindBlockByName("_dup" + std::to_string(counter)))
    counter = NextDupNumber();
  name = "_dup" + std::to_string(counter);
  if (counter < 0x7FFFFFFF) ++counter;
  return 0;
}
