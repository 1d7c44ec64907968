#pragma once
// The queries of a block's link list that look at the points behind its
// entries: the n-th or next link with the description of its point for the
// service functions that enumerate a block's links.

#include <cstdint>
#include <string>

#include "scheme/connection_list.h"

class TConnection;
struct ZPX_POINTDESCRIPTION;

// TConnectionList::LinkAt and NextLinkAfter whose point, when a record is
// given, fills it (with its Owner set to the connection); the record is
// untouched when there is no such link.
TConnection* ConnListLinkAt(const TConnectionList& list, int32_t n, bool wantInput,
                            bool wantOutput, ZPX_POINTDESCRIPTION* record);
TConnection* ConnListNextLinkAfter(const TConnectionList& list, const TConnection* after,
                                   bool wantInput, ZPX_POINTDESCRIPTION* record,
                                   bool wantOutput);
// The entry's connection (null without entry); its point, when a record is
// given, fills it the same way.
TConnection* DescribeConnListLink(const TConnectionList::TEntry* entry,
                                  ZPX_POINTDESCRIPTION* record);
