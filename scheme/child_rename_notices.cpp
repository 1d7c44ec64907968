// TMacroBlock: telling the children and connections that a child or its
// variables were renamed.

#include "scheme/connection.h"
#include "scheme/macro_block.h"

void TMacroBlock::NotifyChildRenamed(const std::string& oldName, TBlock* block,
                                     const TStringPairs* varRenames,
                                     const TStringPairs* channelRenames) {
  if (!NoticesEnabled) return;
  for (TBlock* child = FirstChild; child; child = child->Next) child->ChildRenamed();
  for (TConnection* c = FirstConn; c; c = c->Next)
    c->BlockRenamed(oldName, block, varRenames, channelRenames);
}
