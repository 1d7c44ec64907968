#pragma once
// The record of a connection or bus in the scheme transfer stream.

#include <string>

class TBaseIO;
class TConnection;
class TLocalMemIO;

// The kind code, the id, the parent's id, the text length and the text (a
// "parent" line with `path` when the path is not empty, then the text
// form with style references); `scratch` is space for the text. False for
// a kind without a record or at the first failed write.
bool WriteConnectionTransferRecord(TConnection& connection, TBaseIO* stream,
                                   const std::string& path, TLocalMemIO& scratch);
