/*
 * Lists a subsystem in two passes per level: first the lines of its direct children, then, when
 * nested, each child subsystem with the path extended by its name. A level's own lines therefore
 * all come before those of deeper levels.
 */
#include "remote/remote_block_listing.h"

#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// Mask 5 takes subsystems and input ports. A kind without a bit of its own appears only with mask
// 0.
bool RemoteListingTakes(uint32_t mask, int32_t kind) {
  if (mask == 0) return true;
  switch (kind) {
    case bkSubsystem: return (mask & 1) != 0;
    case bkModel: return (mask & 2) != 0;
    case bkInput: return (mask & 4) != 0;
    case bkOutput: return (mask & 8) != 0;
    case bkBusPort: return (mask & 64) != 0;
    default: return false;
  }
}

const char* RemoteListingPrefix(int32_t kind) {
  switch (kind) {
    case bkSubsystem: return "S:";
    case bkModel: return "B:";
    case bkInput: return "I:";
    case bkOutput: return "O:";
    case bkBusPort: return "P:";
    default: return "?:";
  }
}

void ListRemoteBlocksUnder(TMacroBlock* subsystem, const std::string& path, uint32_t mask,
                           bool nested, bool prefixes, std::vector<std::string>& lines) {
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next) {
    const int32_t kind = child->GetKind();
    if (RemoteListingTakes(mask, kind))
      lines.push_back((prefixes ? std::string(RemoteListingPrefix(kind)) : std::string()) + path +
                      child->NameUtf8());
  }
  if (!nested) return;
  // The mask is not asked here, so mask 2 still finds model blocks inside subsystems that get no
  // line.
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem)
      ListRemoteBlocksUnder(static_cast<TMacroBlock*>(child), path + child->NameUtf8() + ":", mask,
                            nested, prefixes, lines);
}

}  // namespace

std::vector<std::string> ListRemoteBlocks(TMacroBlock* subsystem, uint32_t mask, bool nested,
                                          bool prefixes) {
  std::vector<std::string> lines;
  if (subsystem) ListRemoteBlocksUnder(subsystem, std::string(), mask, nested, prefixes, lines);
  return lines;
}
