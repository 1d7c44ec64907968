#include "connections/conn_id_text.h"

#include "foundation/hex_data.h"
#include "scheme/connection.h"

std::string Int32BytesToHex(uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return BytesToHexText(bytes, 4);
}

std::string ConnectionIdText(TConnection& connection) {
  connection.EnsureId();
  return Int32BytesToHex(connection.Id);
}
