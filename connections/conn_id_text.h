#pragma once
// The id text of a connection as dialogs and link lists name it: the four
// bytes of the id in memory order as upper-case hexadecimal digits.

#include <cstdint>
#include <string>

class TConnection;

// The four bytes of `value`, lowest first, as 8 hexadecimal digits.
std::string Int32BytesToHex(uint32_t value);
// The connection's id (given first when missing) as Int32BytesToHex.
std::string ConnectionIdText(TConnection& connection);
