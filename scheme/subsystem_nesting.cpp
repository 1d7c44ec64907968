/*
 * Measures subsystem nesting against one limit in two ways: guard objects count the levels a
 * reading thread has open, and a walk counts those of an existing tree. Either result can be
 * reported with the message built at the end.
 */
#include "scheme/subsystem_nesting.h"

#include <utility>
#include <vector>

#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {
thread_local int32_t tOpenSubsystemLevels = 0;
}  // namespace

TSubsystemReadDepth::TSubsystemReadDepth() { ++tOpenSubsystemLevels; }
TSubsystemReadDepth::~TSubsystemReadDepth() { --tOpenSubsystemLevels; }
// The guard has already counted its own level, so the 256th subsystem still passes and the 257th
// is too deep.
bool TSubsystemReadDepth::TooDeep() const { return tOpenSubsystemLevels > kMaxSubsystemNesting; }
int32_t TSubsystemReadDepth::Current() { return tOpenSubsystemLevels; }

int32_t SubsystemNestingDepth(const TBlock* block) {
  if (!block || block->GetKind() != bkSubsystem) return 0;
  // Walked with a stack of its own: the tree to be measured may be deeper
  // than the call stack allows.
  int32_t deepest = 0;
  std::vector<std::pair<const TMacroBlock*, int32_t>> open{
      {static_cast<const TMacroBlock*>(block), 1}};
  while (!open.empty()) {
    const auto [subsystem, level] = open.back();
    open.pop_back();
    if (level > deepest) deepest = level;
    // Levels grow by one, so the result stops at 257 however deep the tree goes; that is enough to
    // tell it is over the limit.
    if (deepest > kMaxSubsystemNesting) break;
    for (const TBlock* child = subsystem->FirstChild; child; child = child->Next)
      if (child->GetKind() == bkSubsystem)
        open.emplace_back(static_cast<const TMacroBlock*>(child), level + 1);
  }
  return deepest;
}

std::string SubsystemNestingText(const std::string& prefix) {
  const std::string limit = std::to_string(kMaxSubsystemNesting);
  const std::string text = MessageServices()->Text(
      "LoadErrors", "SubsystemsTooDeep", 0,
      u"%PREFIX: подсистемы вложены глубже %d уровней");
  return ReplacePlaceholdersUtf8(text.c_str(), "%PREFIX", prefix.c_str(), "%d", limit.c_str());
}
