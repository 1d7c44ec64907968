/*
 * Writes a connection or bus to a stream as a binary record: a kind byte, its id, its parent's id,
 * then a length and its text.
 */
#include "scheme_files/connection_transfer_record.h"

#include <cstdint>
#include <string>

#include "connections/plain_connection.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_transfer_stream.h"

// A false from the type or kind checks leaves the stream untouched; a later one can leave a
// partial record in it.
bool WriteConnectionTransferRecord(TConnection& connection, TBaseIO* stream,
                                   const std::string& path, TLocalMemIO& scratch) {
  auto* plain = dynamic_cast<TPlainConnection*>(&connection);
  if (plain == nullptr) return false;
  plain->EnsureId();
  const int32_t kind = plain->GetKind();
  if (kind != cnkPlain && kind != cnkBus) return false;
  // Stays 0 when there is no parent.
  uint32_t parentId = 0;
  if (plain->Parent) {
    plain->Parent->EnsureId();
    parentId = plain->Parent->Id;
  }
  if (!IOWriteByte(stream, kind == cnkPlain ? tsConnection : tsBus) ||
      !IOWriteDWord(stream, plain->Id) || !IOWriteDWord(stream, parentId))
    return false;
  // The text is built in `scratch` first because its length goes ahead of it in the stream.
  if (scratch.Buffer() && scratch.Owned())
    scratch.Seek(0);
  else
    scratch.CreateAdaptive(1024, 1024, 20000000);
  if (plain->Parent && !path.empty() &&
      !IOWriteIndentedLine(&scratch, std::string(Kw_parent) + " " + EscapeTextValue(path, true),
                           0))
    return false;
  if (!plain->SaveText(&scratch, -1, true, false)) return false;
  // The position is the length: a rewound buffer may hold older bytes beyond it.
  const int32_t length = scratch.GetPosition();
  if (!IOWriteInt(stream, length)) return false;
  return length <= 0 || stream->Write(scratch.Buffer(), length);
}
