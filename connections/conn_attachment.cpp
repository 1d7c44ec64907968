/*
 * Tells whether some end of a connection refers to a given bus or block, stopping at the first
 * match and skipping empty point entries.
 */
#include "connections/plain_connection.h"

bool TPlainConnection::AttachedToBus(int32_t busId) const {
  for (const auto& point : Points)
    if (point && point->RefersToBus(busId)) return true;
  return false;
}

bool TPlainConnection::AttachedToBlock(const std::string& name) const {
  for (const auto& point : Points)
    if (point && point->RefersToBlock(name)) return true;
  return false;
}
