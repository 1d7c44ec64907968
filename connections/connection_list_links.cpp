/*
 * Looks up a link in a block's link list and describes the point behind it. The list itself does
 * the searching; all three queries then pass the entry found, or null, to DescribeConnListEntry,
 * which fills the caller's record and returns the connection.
 */
#include "connections/connection_list_links.h"

#include "connections/conn_point.h"
#include "model_api/zpx_conn_records.h"
#include "model_api/record_reach.h"
#include "connections/plain_connection.h"

namespace {

// Points in link lists are connection points; connections in them are
// plain connections or buses.
TConnPoint* ConnListEntryPoint(const TConnectionList::TEntry& entry) {
  return static_cast<TConnPoint*>(entry.Link());
}

TConnection* DescribeConnListEntry(const TConnectionList::TEntry* entry,
                                   ZPX_POINTDESCRIPTION* record) {
  if (!entry) return nullptr;
  if (record && entry->Link()) {
    auto* connection = static_cast<TPlainConnection*>(entry->Connection);
    ConnListEntryPoint(*entry)->FillDescription(*record, connection, -1);
    // Owner is written only if the record's servSize covers that field, since a caller may pass a
    // shorter record.
    if (ServStructHasField(record->servSize, offsetof(ZPX_POINTDESCRIPTION, Owner),
                           sizeof record->Owner))
      record->Owner = connection;
  }
  // An entry without a point still returns its connection, with the record left as it was, so a
  // non-null result alone does not prove a filled record.
  return entry->Connection;
}

}  // namespace

TConnection* ConnListLinkAt(const TConnectionList& list, int32_t n, bool wantInput,
                            bool wantOutput, ZPX_POINTDESCRIPTION* record) {
  return DescribeConnListEntry(list.LinkAt(n, wantInput, wantOutput), record);
}

TConnection* ConnListNextLinkAfter(const TConnectionList& list, const TConnection* after,
                                   bool wantInput, ZPX_POINTDESCRIPTION* record,
                                   bool wantOutput) {
  return DescribeConnListEntry(list.NextLinkAfter(after, wantInput, wantOutput), record);
}

TConnection* DescribeConnListLink(const TConnectionList::TEntry* entry,
                                  ZPX_POINTDESCRIPTION* record) {
  return DescribeConnListEntry(entry, record);
}
