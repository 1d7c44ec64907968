#pragma once
// The id text of a connection as dialogs and link lists name it: the four
// bytes of the id in memory order as upper-case hexadecimal digits.

#include <cstdint>
#include <string>
#include <string_view>

class TConnection;
class TTextFileStack;

// The four bytes of `value`, lowest first, as 8 hexadecimal digits.
std::string Int32BytesToHex(uint32_t value);
// The connection's id (given first when missing) as Int32BytesToHex.
std::string ConnectionIdText(TConnection& connection);
// An id as it stands in a text head line, read leniently: leading digits,
// else 0. Ids are unsigned; a "-" in front (a signed writer's form of an id
// above 2^31) gives the same 32 bits back.
uint32_t ConnIdFromText(std::string_view text);
