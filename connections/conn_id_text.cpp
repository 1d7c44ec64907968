/*
 * Writes 32-bit connection ids as fixed-width hexadecimal text and reads ids from decimal text;
 * the two forms are not inverses of each other.
 */
#include "connections/conn_id_text.h"

#include "foundation/hex_data.h"
#include "foundation/long_uid.h"
#include "foundation/text_file_stack.h"
#include "scheme/connection.h"

std::string Int32BytesToHex(uint32_t value) {
  // Shifting fixes the byte order whatever the machine: 0x12345678 gives "78563412".
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return BytesToHexText(bytes, 4);
}

std::string ConnectionIdText(TConnection& connection) { return connection.IdText(); }

uint32_t ConnIdFromText(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative || (!text.empty() && text[0] == '+')) i = 1;
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    // Capping after each digit keeps the 64-bit product from wrapping, however long the digit run.
    if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
  }
  const uint32_t bits = static_cast<uint32_t>(value);
  // Unsigned subtraction wraps modulo 2^32, so "-1294967296" gives 3000000000.
  return negative ? static_cast<uint32_t>(0u - bits) : bits;
}
